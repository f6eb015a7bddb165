#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Editors {

// What the custom command dialog does, apart from its widgets: the editor's text, the stock
// toggle and the frame label, the buttons of each page, the one terminal, and the result. The
// dialog forwards the user's actions here and shows what the view callbacks tell it.
class CustomCommandModel {
 public:
  // Calls that bring the widgets in line; the view does not report them back as user actions.
  struct View {
    std::function<void(const std::string&)> set_text;
    std::function<void(bool)> set_stock_active;
    std::function<void(const std::string&)> set_frame_label;
    std::function<void(bool)> set_buttons_visible;
    std::function<void()> start_terminal;
  };

  // stock_script is shown only with a stock_name (the application's command); open and the
  // terminal need the mount folder.
  CustomCommandModel(std::optional<std::string> value, std::optional<std::string> stock_script,
                     std::string stock_name, std::optional<std::string> mount_folder);
  CustomCommandModel(const CustomCommandModel&) = delete;
  CustomCommandModel& operator=(const CustomCommandModel&) = delete;

  // Connects the view and puts the starting text in: the stock script when there is one and no
  // stored value, else the value or the template.
  void start(View view);

  bool has_stock() const { return stock_script_.has_value(); }
  bool has_open() const { return mount_folder_.has_value(); }
  // The terminal page comes with the tabs, which only a stock script brings.
  bool has_terminal() const { return has_stock() && mount_folder_.has_value(); }
  const std::optional<std::string>& get_mount_folder() const { return mount_folder_; }
  bool get_stock_active() const { return stock_active_; }
  const std::string& get_text() const { return text_; }
  const std::string& get_frame_label() const { return frame_label_; }
  bool get_buttons_visible() const { return buttons_visible_; }
  int get_terminals_started() const { return terminals_started_; }

  // The user's actions.
  void stock_toggled(bool active);
  void text_changed(const std::string& text);
  void revert();
  // The file's text replaces the editor's when it can be shown; false leaves everything as it was.
  bool open(const std::string& path);
  void page_switched(int page);
  // OK (true) or anything else.
  void respond(bool ok);

  bool get_ok_given() const { return ok_given_; }
  // After OK: none for the stock command, else the text to store.
  const std::optional<std::string>& get_result() const { return result_; }

 private:
  void set_stock(bool active);
  void set_text(const std::string& text);

  std::optional<std::string> value_;
  std::optional<std::string> stock_script_;
  std::string stock_name_;
  std::optional<std::string> mount_folder_;
  View view_;
  std::string text_;
  std::string frame_label_;
  bool stock_active_ = false;
  bool buttons_visible_ = true;
  int terminals_started_ = 0;
  bool ok_given_ = false;
  std::optional<std::string> result_;
};

}  // namespace Editors
