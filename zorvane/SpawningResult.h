#pragma once

#include <memory>
#include <optional>
#include <string>

// The outcome of one launch: the command line that ran (without the clock-speed wrapper), its
// captured output and wait status, or the text of a failure before any process ran.
class SpawningResult {
 public:
  // A process that ran; exit_status is its wait status (exit code times 256 for a normal exit).
  static std::shared_ptr<SpawningResult> create(bool success, const std::string& command_line,
                                                const std::string& standard_output,
                                                const std::string& standard_error, int exit_status);
  // A failure before any command existed: no command line, exit status -1.
  static std::shared_ptr<SpawningResult> create_error(const std::string& error);
  // A command line that could not be parsed or started.
  static std::shared_ptr<SpawningResult> create_error_with_command_line(
      const std::string& error, const std::string& command_line);

  SpawningResult(const SpawningResult&) = delete;
  SpawningResult& operator=(const SpawningResult&) = delete;

  bool get_success() const { return success_; }
  int get_exit_status() const { return exit_status_; }
  const std::optional<std::string>& get_error_message() const { return error_message_; }
  const std::string& get_command_line() const { return command_line_; }
  const std::optional<std::string>& get_standard_output() const { return standard_output_; }
  const std::optional<std::string>& get_standard_error() const { return standard_error_; }

  // True when a process ran and ended with expected_exit_code, given either as its wait status
  // or, for a normal exit, as the exit code itself. Error results match nothing.
  bool matches_exit_code(unsigned expected_exit_code) const;

  // The whole result as a framed block of text, for logs.
  std::string get_verbose_result_message() const;

  // The dialog message for a launched game: "\t<i>%s</i>" with the name escaped for markup.
  static std::string get_game_message(const std::string& game_name);

  // Shows the result in a modal desktop dialog (message is Pango markup) and returns when it is
  // closed. Without a display the result is logged instead and false is returned.
  bool show_result_dialog(const std::optional<std::string>& title,
                          const std::string& message) const;

 private:
  SpawningResult(bool success, std::string command_line, std::optional<std::string> standard_output,
                 std::optional<std::string> standard_error,
                 std::optional<std::string> error_message, int exit_status);

  std::string command_line_;
  std::optional<std::string> standard_output_;
  std::optional<std::string> standard_error_;
  std::optional<std::string> error_message_;
  bool success_;
  int exit_status_;
};
