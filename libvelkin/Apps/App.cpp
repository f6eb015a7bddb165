/*
 * Answers questions about one discovered application from its stored record and launches it
 * through the package library. The public launch methods come in pairs, one that runs and one that
 * only returns the run line, and both go through exec_disco or exec_full. Those two look up the
 * runscript first and return no value without one, which the callers turn into -1 or an absent run
 * line.
 */
#include "libvelkin/Apps/App.h"

#include "libvelkin/Apps/Apps.h"
#include "pnd/ExecOptions.h"
#include "pnd/Library.h"

#include <glib.h>

namespace Pandora::Apps {

namespace {

// The result of a launch without a usable runscript.
constexpr int kNoRunscript = -1;

// A scoped enum has no implicit conversion to unsigned, and the library's own option bits are ORed
// onto the result.
unsigned bits(ExecOption options) { return static_cast<unsigned>(options); }

}  // namespace

App::App(const LibPnd::DiscoRecord& record) : record_(record) {}

// Reads leading blanks, one optional sign and then digits up to the first other character: "
// +600MHz" gives 600, and "fast" gives 0.
uint32_t App::get_clockspeed() const {
  if (!record_.clockspeed) return 0;
  const char* text = record_.clockspeed->c_str();
  while (g_ascii_isspace(*text)) ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  uint64_t value = 0;
  for (; g_ascii_isdigit(*text); ++text) {
    value = value * 10 + static_cast<uint64_t>(*text - '0');
    // Holding the value at one above the 32-bit maximum keeps the next multiplication well inside
    // 64 bits however many digits follow, and still marks it as too large. "99999999999" ends as
    // 4294967295.
    if (value > G_MAXUINT32) value = G_MAXUINT32 + uint64_t{1};
  }
  // A negative speed is no request at all, not a wrapped-around huge one.
  if (negative) return 0;
  return value > G_MAXUINT32 ? G_MAXUINT32 : static_cast<uint32_t>(value);
}

ExecOptionX11 App::get_exec_option_x11() const {
  // An absent option compares unequal to both texts and so ends as IGNORE.
  if (record_.exec_option_x11 == "req") return ExecOptionX11::REQUIRED;
  if (record_.exec_option_x11 == "stop") return ExecOptionX11::STOP;
  return ExecOptionX11::IGNORE;
}

std::string App::get_fullpath() const {
  // No separator is put in: "/apps/" and "x.pnd" give "/apps/x.pnd", so the path has to bring its
  // own trailing slash.
  return record_.path.value_or("") + record_.filename.value_or("");
}

std::optional<int> App::exec_disco(unsigned options, const OptString& viewer,
                                   const OptString& viewer_args) const {
  const auto runscript = get_pndrun_path();
  if (!runscript) return std::nullopt;
  if (!viewer) return LibPnd::Library::get().apps_exec_disco(*runscript, record_, options, nullptr);
  const LibPnd::ExecInfo info{*viewer, viewer_args};
  return LibPnd::Library::get().apps_exec_disco(*runscript, record_, options, &info);
}

std::optional<int> App::exec_full(const OptString& exec_command, const OptString& startdir,
                                  const OptString& arguments, uint32_t clockspeed,
                                  unsigned options) const {
  const auto runscript = get_pndrun_path();
  if (!runscript) return std::nullopt;
  return LibPnd::Library::get().apps_exec(
      *runscript, get_fullpath(), record_.id.value_or(""),
      exec_command ? *exec_command : record_.exec_command.value_or(""),
      startdir ? startdir : record_.startdir, arguments ? arguments : record_.exec_arguments,
      clockspeed != 0 ? clockspeed : get_clockspeed(), options);
}

int App::execute(ExecOption options) const {
  return exec_disco(bits(options), std::nullopt, std::nullopt).value_or(kNoRunscript);
}

App::OptString App::get_runline(ExecOption options) const {
  // This tests whether a result exists, not its value, so a library result of 0 still goes on to
  // fetch the run line. The fetch names no application and therefore has to come straight after
  // this call.
  if (!exec_disco(bits(options) | LibPnd::kExecNoRun, std::nullopt, std::nullopt)) {
    return std::nullopt;
  }
  return LibPnd::Library::get().apps_exec_runline();
}

int App::execute_viewer(const std::string& viewer, const OptString& viewer_args,
                        ExecOption options) const {
  // The has-info bit goes together with the viewer, for which exec_disco passes a filled ExecInfo
  // instead of null.
  return exec_disco(bits(options) | LibPnd::kExecHasInfo, viewer, viewer_args)
      .value_or(kNoRunscript);
}

App::OptString App::get_runline_viewer(const std::string& viewer, const OptString& viewer_args,
                                       ExecOption options) const {
  if (!exec_disco(bits(options) | LibPnd::kExecNoRun | LibPnd::kExecHasInfo, viewer, viewer_args)) {
    return std::nullopt;
  }
  return LibPnd::Library::get().apps_exec_runline();
}

int App::execute_full(const OptString& exec_command, const OptString& startdir,
                      const OptString& arguments, uint32_t clockspeed, ExecOption options) const {
  return exec_full(exec_command, startdir, arguments, clockspeed, bits(options))
      .value_or(kNoRunscript);
}

App::OptString App::get_runline_full(const OptString& exec_command, const OptString& startdir,
                                     const OptString& arguments, uint32_t clockspeed,
                                     ExecOption options) const {
  if (!exec_full(exec_command, startdir, arguments, clockspeed,
                 bits(options) | LibPnd::kExecNoRun)) {
    return std::nullopt;
  }
  return LibPnd::Library::get().apps_exec_runline();
}

}  // namespace Pandora::Apps
