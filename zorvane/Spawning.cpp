/*
 * Launches configured programs and packaged applications as child processes, waits for them and
 * turns the outcome into a SpawningResult. A configured program has its clock speed, arguments,
 * game link and command settled first, then takes one of two roads. A package command without
 * premount goes through the package library's run line, while a custom command or a premount
 * request mounts the package here and starts the command directly. Both roads end in a blocking
 * spawn, and the temporary game link depends on that: it is made shortly before the launch and
 * removed once the child has ended. Launches share the mount set, the game-link folder on disk and
 * a wrapper path looked up once.
 */
#include "Spawning.h"

#include "Data/Packages/AppItem.h"
#include "Data/Packages/MountSet.h"
#include "Data/Platforms/Platform.h"
#include "Data/Programs/Program.h"
#include "Data/Provider.h"
#include "DevicePaths.h"
#include "SpawningResult.h"
#include "libvelkin/Apps/Apps.h"

#include <fcntl.h>
#include <glib.h>
#include <glib/gstdio.h>
#include <glibmm/fileutils.h>
#include <glibmm/miscutils.h>
#include <glibmm/shell.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <memory>
#include <string_view>

namespace {

constexpr const char* kGameLinkFolder = ZORVANE_GAME_LINK_DIR;
constexpr const char* kGamePlaceholder = "%g";
constexpr const char* kWrapperScript = "scripts/cpuspeed_change_exec_wrapper.sh";
// Octal rwxrwxr-x. The custom script is started directly as a program, so it needs its execute
// bits.
constexpr mode_t kScriptMode = 0775;

// Declared apart from its definition to carry the printf attribute, which lets the compiler check
// arguments against the format. A std::string must be passed as c_str().
std::string format(const char* format, ...) G_GNUC_PRINTF(1, 2);
std::string format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  gchar* text = g_strdup_vprintf(format, args);
  va_end(args);
  std::string result(text);
  g_free(text);
  return result;
}

std::shared_ptr<SpawningResult> error(const std::string& message) {
  return SpawningResult::create_error(message);
}

// A launch that would run the package's command, or enter its start folder, outside the package.
std::shared_ptr<SpawningResult> refused(const std::string& fullpath, const std::string& problem) {
  return error(format("Refusing to run pnd '%s': %s.", fullpath.c_str(), problem.c_str()));
}

// The bytes a game path is linked for. Paths are bytes, not text: a file name in another
// encoding needs its link just as much.
constexpr const char* kLinkBytes = " '\"";

// Each run of blanks and quotes in name as one '_'.
std::string replace_link_bytes(const std::string& name) {
  // The flag in_run remembers whether the previous byte was replaced, so a run yields a single
  // '_'. For example "My  Game's.zip" becomes "My_Game_s.zip": the two blanks give one '_', the
  // quote another.
  std::string result;
  bool in_run = false;
  for (char c : name) {
    const bool linked = std::string_view(kLinkBytes).find(c) != std::string_view::npos;
    if (!linked)
      result += c;
    else if (!in_run)
      result += '_';
    in_run = linked;
  }
  return result;
}

// Absent, empty and whitespace-only texts all count as blank. An empty string needs no test of its
// own, since find_first_not_of returns npos for it.
bool is_blank(const std::optional<std::string>& text) {
  return !text || text->find_first_not_of(" \t\n\r\v\f") == std::string::npos;
}

// An id that names a file or folder inside its package's folders and nothing else.
bool is_safe_name(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    // Where char is signed, bytes from 0x80 up would be negative and fall below 0x20. The cast
    // keeps names in UTF-8 or another 8-bit encoding acceptable, while control bytes and 0x7f are
    // refused.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '/' || c == ' ' || c == '\'' || c == '"' || byte < 0x20 || byte == 0x7f) return false;
  }
  return true;
}

std::string replace_all(std::string text, const std::string& from, const std::string& to) {
  // The search resumes behind the inserted text, so a replacement that itself contains the
  // searched text is not expanded again. With "%g" replaced by "a%gb" the next search starts at
  // offset 4 and finds nothing. The text searched for must not be empty, or the loop would not
  // end.
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Split as a shell would, without running one; a text of nothing but blanks or a comment holds
// no argument.
std::vector<std::string> split_arguments(const std::string& text) {
  if (is_blank(text)) return {};
  try {
    return Glib::shell_parse_argv(text);
  } catch (const Glib::ShellError& error) {
    // GLib reports a text without any words, such as a lone comment, as an error; here it is just
    // an empty list. Other errors, such as an unmatched quote, go on to the caller, which has to
    // catch them.
    if (error.code() == Glib::ShellError::EMPTY_STRING) return {};
    throw;
  }
}

std::string join_command_line(const std::string& command,
                              const std::optional<std::string>& arguments) {
  return arguments ? command + " " + *arguments : command;
}

// The reverse of split_arguments: each argument is shell-quoted, so splitting the joined text
// again gives back the same list, including arguments with blanks or quotes.
std::string quote_arguments(const std::vector<std::string>& argv) {
  std::string text;
  for (const auto& arg : argv) {
    if (!text.empty()) text += ' ';
    text += Glib::shell_quote(arg);
  }
  return text;
}

bool exists_without_following(const std::string& path) {
  struct stat info;
  // lstat looks at the entry itself, so a symbolic link counts as existing even when its target is
  // gone. A test that follows links would miss it.
  return g_lstat(path.c_str(), &info) == 0;
}

}  // namespace

std::optional<std::string> Spawning::prepare_game_link_folder(const std::string& folder) {
  struct stat info;
  // The link itself is examined, not its target; otherwise the symbolic link test below could
  // never succeed.
  if (g_lstat(folder.c_str(), &info) != 0) {
    // After creating the folder its data is read again, because the type, owner and mode checks
    // below need info filled in from what is now at the path.
    if (g_mkdir_with_parents(folder.c_str(), 0700) != 0 || g_lstat(folder.c_str(), &info) != 0)
      return format("unable to create directory '%s'", folder.c_str());
  }
  if (S_ISLNK(info.st_mode))
    return format("game link folder '%s' is a symbolic link", folder.c_str());
  if (!S_ISDIR(info.st_mode)) return format("unable to create directory '%s'", folder.c_str());
  if (info.st_uid != getuid())
    return format("game link folder '%s' is not owned by the current user", folder.c_str());
  // The mask covers the setuid, setgid and sticky bits as well as the permissions, so a folder
  // with mode 01700 is also set back to 0700.
  if ((info.st_mode & 07777) != 0700) {
    // Another user who may write here could swap a game's link while it is being launched.
    // Changed through a descriptor of the folder itself, never through a link put in its place.
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    int code = 0;
    // The owner is checked again on the opened folder, since the path may have come to name
    // something else after the lstat above. When open fails, fstat is not called and errno still
    // belongs to open.
    if (fd < 0 || fstat(fd, &info) != 0) {
      code = errno;
    } else if (info.st_uid != getuid()) {
      // This branch returns before the shared close below, so it has to close the descriptor
      // itself.
      close(fd);
      return format("game link folder '%s' is not owned by the current user", folder.c_str());
    } else if (fchmod(fd, 0700) != 0) {
      // Saved at once, because the close that follows may change errno before the message is
      // built.
      code = errno;
    }
    if (fd >= 0) close(fd);
    if (code != 0)
      return format("unable to make game link folder '%s' private (mode 0700): %s", folder.c_str(),
                    g_strerror(code));
  }
  return std::nullopt;
}

// The launcher.

Spawning::Launcher& Spawning::get_launcher() {
  // Created on the first call and deliberately left on the heap, so no destructor runs at exit and
  // references handed out stay valid for the life of the process.
  static auto* launcher = new Launcher();
  return *launcher;
}

std::shared_ptr<SpawningResult> Spawning::Launcher::spawn_platform_program(
    Platform& platform, Program& program, bool premount,
    const std::shared_ptr<Data::Programs::ProgramSettings>& settings,
    const std::optional<std::string>& game_path) {
  // The settings are lent as a raw pointer, null when there are none. The caller's shared_ptr
  // outlives the call, and the call returns after the child has ended.
  return Spawning::spawn_platform_program(platform, program, premount, settings.get(), game_path);
}

std::shared_ptr<SpawningResult> Spawning::Launcher::spawn_program(
    Program& program, bool premount,
    const std::shared_ptr<Data::Programs::ProgramSettings>& settings,
    const std::optional<std::string>& game_path) {
  return Spawning::spawn_program(program, premount, settings.get(), game_path);
}

std::shared_ptr<SpawningResult> Spawning::Launcher::spawn_app(const Data::Packages::AppItem& app,
                                                              bool fail_on_exit_status) {
  return Spawning::spawn_app(app, fail_on_exit_status);
}

std::shared_ptr<SpawningResult> Spawning::Launcher::new_error_result(const std::string& message) {
  return SpawningResult::create_error(message);
}

// Entry points.

std::shared_ptr<SpawningResult> Spawning::spawn_platform_program(
    Platform& platform, Program& program, bool premount,
    const Data::Programs::ProgramSettings* settings, const std::optional<std::string>& game_path) {
  // A non-null platform makes spawn_program_internal check membership and take the platform's
  // clock speed and arguments; spawn_program passes null to skip both.
  return spawn_program_internal(program, premount, settings, game_path, &platform);
}

std::shared_ptr<SpawningResult> Spawning::spawn_program(
    Program& program, bool premount, const Data::Programs::ProgramSettings* settings,
    const std::optional<std::string>& game_path) {
  return spawn_program_internal(program, premount, settings, game_path, nullptr);
}

std::shared_ptr<SpawningResult> Spawning::spawn_app(const Data::Packages::AppItem& app,
                                                    bool fail_on_nonzero_exit) {
  const auto& appdata = app.get_appdata_dirname();
  // An empty appdata name counts as none, as it does for mounting.
  const std::string unique_id = appdata && !appdata->empty() ? *appdata : app.get_id().value_or("");
  // A missing command is handed on as an empty string, while a missing start folder or argument
  // string stays absent.
  return spawn_app_wrapper(app.get_fullpath(), app.get_package_id(), unique_id,
                           app.get_exec_command().value_or(""), app.get_startdir(),
                           app.get_exec_arguments(), app.get_clockspeed(), fail_on_nonzero_exit);
}

std::string Spawning::get_custom_command_script_name(const Data::Packages::AppItem& app) {
  // The id goes into the file name unchecked. spawn_program_internal tests it with is_safe_name
  // before using the name, and another caller that builds a path from it must do likewise.
  return format("zorvane-custom-run_%s.sh", app.get_id().value_or("").c_str());
}

std::optional<std::string> Spawning::get_game_link_path(const std::string& game_path) {
  // The whole path is tested, folders included, but the link is named after the last component
  // alone. "/roms/My Game.zip" gets a link called "My_Game.zip", and "/my roms/a.zip" one called
  // "a.zip". A path without blanks or quotes needs no link and is passed as it is.
  if (game_path.find_first_of(kLinkBytes) == std::string::npos) return std::nullopt;
  const std::string name = replace_link_bytes(Glib::path_get_basename(game_path));
  return std::string(kGameLinkFolder) + "/" + name;
}

const std::string& Spawning::get_wrapper_path() {
  // The choice is made on the first call and kept, so a script installed later is not noticed. The
  // fallback is relative to the current folder, which is why spawn_app_wrapper_direct makes it
  // absolute.
  static const auto* path = [] {
    const std::string installed = Glib::build_filename(ZORVANE_INSTALL_DIR, kWrapperScript);
    return new std::string(Glib::file_test(installed, Glib::FileTest::EXISTS) ? installed
                                                                              : kWrapperScript);
  }();
  return *path;
}

// The road of a configured program.

std::shared_ptr<SpawningResult> Spawning::spawn_program_internal(
    Program& program, bool premount, const Data::Programs::ProgramSettings* settings,
    const std::optional<std::string>& game_path, Platform* platform) {
  const std::string& name = program.get_name();
  if (platform) {
    auto held = platform->get_program(program.get_app_id().value_or(""));
    // Compares identity, not ids: the platform must hold this very object. Another Program with
    // the same id is refused, as is an id the platform does not know.
    if (held.get() != &program) {
      return error(format("Program '%s' not found on platform '%s'.", name.c_str(),
                          platform->get_name().value_or("").c_str()));
    }
  }

  auto app = program.get_app();
  if (!app) return error(format("No pnd app found for program '%s'.", name.c_str()));
  const std::string app_id = app->get_id().value_or("");
  const auto& appdata_dirname = app->get_appdata_dirname();
  const auto& exec_command = app->get_exec_command();
  const auto& startdir = app->get_startdir();

  const unsigned clockspeed = platform ? platform->get_program_clockspeed(program, settings)
                                       : program.get_clockspeed(settings);
  std::optional<std::string> arguments = platform
                                             ? platform->get_program_arguments(program, settings)
                                             : program.get_arguments(settings);
  // The package's own arguments serve as the default when the settings yield none. An empty string
  // counts as none, so it cannot be used to suppress them.
  if (!arguments || arguments->empty()) arguments = app->get_exec_arguments();

  // From here on game is what the program is given, either the link or the path itself, while
  // game_path remains the target the link points to. A set link_path means that a link must be
  // made and later removed.
  std::optional<std::string> link_path;
  std::optional<std::string> game;
  if (game_path) {
    link_path = get_game_link_path(*game_path);
    game = link_path ? link_path : game_path;
  }

  // A custom command that is not blank takes precedence over the package's command, which may then
  // be missing.
  const bool custom = !is_blank(program.get_custom_command());
  if (!custom && (!exec_command || exec_command->empty()))
    return error(format("No command specified for program '%s'.", name.c_str()));
  // The id becomes part of a script name inside the appdata folder, so one holding a slash or a
  // blank has to be stopped before the name is built.
  if (custom && !is_safe_name(app_id))
    return error(
        format("Unsafe application id '%s' for program '%s'.", app_id.c_str(), name.c_str()));
  const std::string command = custom ? get_custom_command_script_name(*app) : *exec_command;
  // A custom command is the front end's own script in appdata; the package's must stay inside it.
  if (!custom) {
    if (auto problem = Pandora::Apps::find_outside_package(command, startdir))
      return refused(app->get_fullpath(), *problem);
  }

  // Splitting comes before any link or mount is made, so a malformed argument string returns
  // without leaving anything to undo. The error result still carries the command line for display.
  const Arguments args = build_arguments(arguments, game);
  if (args.parse_error) {
    return SpawningResult::create_error_with_command_line(*args.parse_error,
                                                          join_command_line(command, args.text));
  }

  // Without premount a package command is left to the library's run line. A custom command takes
  // the mounted road even without premount, because its script has to be written to appdata first.
  if (!custom && !premount) {
    if (link_path) {
      if (auto problem = create_game_symlink(*game_path, *link_path))
        return error("game setup: " + *problem);
    }
    // The package library splits the argument string again; quoting keeps the game one argument.
    const std::optional<std::string> library_arguments =
        game ? std::optional<std::string>(quote_arguments(args.argv)) : arguments;
    auto result =
        spawn_app_wrapper(app->get_fullpath(), app->get_package_id(),
                          appdata_dirname && !appdata_dirname->empty() ? *appdata_dirname : app_id,
                          *exec_command, startdir, library_arguments, clockspeed, true);
    // The call above has waited for the child, so the link is no longer needed. It is removed
    // whether the launch succeeded or not.
    if (link_path) remove_game_symlink(*link_path);
    return result;
  }

  auto mountset = Data::pnd_mountset();
  const std::string pnd_id = app->get_package_id().value_or("");
  // A package that is already mounted is used as it stands; mount is called just when the mount
  // set has no mount for it.
  const bool was_mounted = mountset->is_mounted(pnd_id);
  if (!was_mounted && !mountset->mount(app_id, pnd_id))
    return error(format("Unable to mount pnd for id '%s'.", app_id.c_str()));

  const std::string mount_id = mountset->get_mount_id(pnd_id).value_or("");
  // A missing mount id was turned into an empty string above, which is_safe_name refuses, so this
  // covers absent as well as malformed ids.
  if (!is_safe_name(mount_id)) return error(format("Unsafe mount id '%s'.", mount_id.c_str()));
  const std::string mount_folder = mountset->get_mounted_path(pnd_id).value_or("");
  // Mounted, the package's links are followed: a payload may hold links to anywhere.
  if (!custom) {
    if (auto problem = Pandora::Apps::find_outside_mounted_package(
            mount_folder, app->get_fullpath(), command, startdir))
      return refused(app->get_fullpath(), *problem);
  }

  if (custom) {
    const auto appdata_path = mountset->get_appdata_path(pnd_id);
    if (!appdata_path) return error(format("appdata path not found for '%s'", mount_id.c_str()));
    if (!Glib::file_test(*appdata_path, Glib::FileTest::EXISTS))
      return error(format("appdata path does not exist: %s", appdata_path->c_str()));
    // The script is written below the appdata path but started further down as mount_folder plus
    // command. The launch therefore relies on the mounted folder showing the files of appdata.
    const std::string script_path = *appdata_path + command;
    const std::string& text = *program.get_custom_command();
    try {
      // Rewritten whenever it differs, so an edited command is never shadowed by an old script.
      bool current = false;
      if (Glib::file_test(script_path, Glib::FileTest::IS_REGULAR)) {
        try {
          // If the old script cannot be read, current stays false and the script is written anew
          // instead of failing the launch here.
          current = Glib::file_get_contents(script_path) == text;
        } catch (const Glib::FileError&) {
        }
      }
      if (!current) Glib::file_set_contents(script_path, text);
      // The mode is set on each launch, even when the text was already current, so a script that
      // lost its execute bits works again.
      if (g_chmod(script_path.c_str(), kScriptMode) != 0) {
        const int code = errno;
        // Thrown as a FileError so that a failed mode change ends in the same handler, with the
        // same message form, as a failed write.
        throw Glib::FileError(Glib::FileError::Code(g_file_error_from_errno(code)),
                              g_strerror(code));
      }
    } catch (const Glib::FileError& failure) {
      return error(format("Unable to save %s: %s", script_path.c_str(), failure.what()));
    }
  }

  // The link is made last, after the steps that can return early. Nothing between here and its
  // removal returns, so a new early exit below would have to remove the link too.
  if (link_path) {
    if (auto problem = create_game_symlink(*game_path, *link_path))
      return error("game setup: " + *problem);
  }

  // The command lies in the mount folder, as the package library runs it, whatever the start
  // folder; the start folder is where it runs.
  std::string working_directory = mount_folder;
  // The start folder belongs to the package's own command; a custom script runs in the mount
  // folder itself.
  if (!custom && !is_blank(startdir))
    working_directory = Glib::build_filename(working_directory, *startdir);

  auto result = spawn_app_wrapper_direct(
      working_directory, mount_folder + G_DIR_SEPARATOR_S + command, command, args, clockspeed);
  if (link_path) remove_game_symlink(*link_path);
  return result;
}

Spawning::Arguments Spawning::build_arguments(const std::optional<std::string>& arguments,
                                              const std::optional<std::string>& game) {
  // Two forms are built side by side: text for the recorded command line, and argv for the
  // process. With "-f %g" and the game "/r/a.zip" the text is "-f /r/a.zip" and argv holds "-f"
  // and "/r/a.zip". Without a placeholder the game is added at the end of both.
  Arguments args;
  if (!game) {
    args.text = arguments;
  } else if (arguments && arguments->find(kGamePlaceholder) != std::string::npos) {
    args.text = replace_all(*arguments, kGamePlaceholder, *game);
  } else {
    args.text = arguments.value_or("") + " " + *game;
  }

  // The game goes in after splitting, so that it stays one argument whatever it holds.
  try {
    // The raw string is split with the placeholder still in it. Splitting after the insertion
    // would let the shell rules alter the game path, for instance by dropping a backslash, which
    // is not among the bytes that call for a link.
    args.argv = split_arguments(arguments.value_or(""));
  } catch (const Glib::ShellError& failure) {
    args.parse_error = failure.what();
    return args;
  }
  if (game) {
    bool placed = false;
    for (auto& arg : args.argv) {
      if (arg.find(kGamePlaceholder) == std::string::npos) continue;
      // The placeholder may be just part of an argument, as in "--rom=%g", and may occur more than
      // once; all occurrences are filled in.
      arg = replace_all(arg, kGamePlaceholder, *game);
      placed = true;
    }
    if (!placed) args.argv.push_back(*game);
  }
  return args;
}

// Game links.

std::optional<std::string> Spawning::create_game_symlink(const std::string& game_path,
                                                         const std::string& symlink_path) {
  // Checked for each link, not once per process, since the folder may have been removed or had its
  // mode changed between launches.
  if (auto problem = prepare_game_link_folder(kGameLinkFolder)) return problem;
  // Not following links: a dangling link left by an earlier run is replaced too.
  if (exists_without_following(symlink_path) && g_remove(symlink_path.c_str()) != 0) {
    const int code = errno;
    return format("unable to create symbolic link '%s' => '%s': %s", symlink_path.c_str(),
                  game_path.c_str(), g_strerror(code));
  }
  if (symlink(game_path.c_str(), symlink_path.c_str()) != 0) {
    // errno is copied before the message is built, because the calls made while formatting may
    // overwrite it.
    const int code = errno;
    return format("unable to create symbolic link '%s' => '%s': %s", symlink_path.c_str(),
                  game_path.c_str(), g_strerror(code));
  }
  return std::nullopt;
}

void Spawning::remove_game_symlink(const std::string& symlink_path) {
  // A failure is merely logged: the game has already run, and its result should not turn into an
  // error over a leftover link, which the next launch using that name replaces.
  if (g_remove(symlink_path.c_str()) != 0) {
    const int code = errno;
    g_debug("Spawning:149: unable to delete symbolic link '%s': %s", symlink_path.c_str(),
            g_strerror(code));
  }
}

// Starting processes.

std::shared_ptr<SpawningResult> Spawning::spawn_app_wrapper(
    const std::string& fullpath, const std::optional<std::string>& pnd_id,
    const std::string& unique_id, const std::string& command,
    const std::optional<std::string>& startdir, const std::optional<std::string>& arguments,
    unsigned clockspeed, bool fail_on_nonzero_exit) {
  if (!Glib::file_test(fullpath, Glib::FileTest::EXISTS))
    return error("pnd not found: " + fullpath);
  // The package library would refuse these too, without saying why; the runscript follows links.
  if (auto problem = Pandora::Apps::find_outside_package(command, startdir))
    return refused(fullpath, *problem);

  // The runscript mounts and unmounts by itself; the mount set must not keep a stale record.
  if (pnd_id) {
    auto mountset = Data::pnd_mountset();
    // A failed unmount does not stop the launch; it is logged and the run line is tried anyway.
    if (mountset->is_mounted(*pnd_id) && !mountset->unmount(*pnd_id))
      g_debug("Spawning: unable to unmount '%s' before its run line", pnd_id->c_str());
  }

  const auto runline = Pandora::Apps::get_app_runline(
      fullpath, unique_id, command, startdir, arguments, 0, Pandora::Apps::ExecOption::NONE);
  if (!runline) return error(format("Unable to get run line for pnd '%s'.", fullpath.c_str()));

  std::vector<std::string> argv;
  std::string command_line = *runline;
  // Zero means no clock speed change. Otherwise the wrapper comes first and receives the speed and
  // then the real command: for 600, argv starts with the wrapper path and "600", followed by the
  // words of the run line. The recorded command line shows this prefix too, unlike the one from
  // spawn_app_wrapper_direct.
  if (clockspeed != 0) {
    argv = {get_wrapper_path(), std::to_string(clockspeed)};
    command_line = format("%s %u %s", get_wrapper_path().c_str(), clockspeed, runline->c_str());
  }
  try {
    for (auto& arg : split_arguments(*runline)) argv.push_back(std::move(arg));
  } catch (const Glib::ShellError& failure) {
    return SpawningResult::create_error_with_command_line(failure.what(), command_line);
  }
  if (argv.empty()) return error(format("Unable to get run line for pnd '%s'.", fullpath.c_str()));
  // The run line's first word may be a bare command name, so PATH is searched. The child starts in
  // the current folder, where a relative wrapper path still resolves.
  return run(argv, nullptr, true, command_line, fail_on_nonzero_exit);
}

std::shared_ptr<SpawningResult> Spawning::spawn_app_wrapper_direct(
    const std::string& working_directory, const std::string& program, const std::string& command,
    const Arguments& arguments, unsigned clockspeed) {
  const std::string command_line = join_command_line(command, arguments.text);
  // The program is its own argument 0, never split out of the command line. With a clock speed
  // the wrapper runs it in the same folder as without one.
  std::vector<std::string> argv;
  if (clockspeed != 0) {
    const std::string& wrapper = get_wrapper_path();
    // The child changes to working_directory before it executes the wrapper, so a relative path
    // would be looked up in the package. It is resolved against the current folder first.
    argv = {Glib::path_is_absolute(wrapper)
                ? wrapper
                : Glib::build_filename(Glib::get_current_dir(), wrapper),
            std::to_string(clockspeed)};
  }
  argv.push_back(program);
  argv.insert(argv.end(), arguments.argv.begin(), arguments.argv.end());
  return run(argv, working_directory.c_str(), false, command_line, true);
}

std::shared_ptr<SpawningResult> Spawning::run(const std::vector<std::string>& argv,
                                              const char* working_directory, bool search_path,
                                              const std::string& command_line,
                                              bool fail_on_nonzero_exit) {
  std::vector<char*> c_argv;
  // Pointers into argv's strings, not copies, so argv must stay unchanged until the spawn returns.
  // The const_cast merely fits GLib's parameter type, and the closing null marks the end of the
  // list.
  for (const auto& arg : argv) c_argv.push_back(const_cast<char*>(arg.c_str()));
  c_argv.push_back(nullptr);

  gchar* out = nullptr;
  gchar* err = nullptr;
  gint status = 0;
  GError* failure = nullptr;
  const auto flags = search_path ? G_SPAWN_SEARCH_PATH : G_SPAWN_DEFAULT;
  // Blocks until the child has ended, collecting both output streams in memory. A false return
  // means that no usable result exists, for instance because the program was not found; a program
  // that ran and failed still returns true and is judged by its status.
  if (!g_spawn_sync(working_directory, c_argv.data(), nullptr, flags, nullptr, nullptr, &out, &err,
                    &status, &failure)) {
    std::string message = failure ? failure->message : "unable to start the process";
    g_clear_error(&failure);
    return SpawningResult::create_error_with_command_line(message, command_line);
  }
  // From here the holders own the buffers GLib allocated and release them on return, also if
  // building the result throws. The result receives std::string copies.
  std::unique_ptr<gchar, decltype(&g_free)> out_holder(out, &g_free);
  std::unique_ptr<gchar, decltype(&g_free)> err_holder(err, &g_free);
  // The status is a raw wait status, not an exit code: exit code 1 arrives as 256, death by signal
  // 9 as 9 or, with a core dump, more. Both are above zero and count as failure, unless the caller
  // asked to ignore the status.
  const bool success = !fail_on_nonzero_exit || status <= 0;
  return SpawningResult::create(success, command_line, out ? out : "", err ? err : "", status);
}
