/*
 * Translates enum values to their text names and back, with one constant table per enum serving
 * both directions. The two templates do the searching, and the public functions only choose the
 * table.
 */
#include "libvelkin/Apps/ExecOption.h"
#include "libvelkin/Apps/ExecOptionX11.h"
#include "libvelkin/Apps/ObjectFlags.h"

#include <utility>

namespace Pandora::Apps {

namespace {

// Values are compared whole, so flags are not taken apart: BLOCK | NO_X11 is 5, which no row
// holds, and the result is null.
template <typename T, size_t N>
const char* nick_of(const std::pair<T, const char*> (&table)[N], T value) {
  for (const auto& [v, nick] : table) {
    if (v == value) return nick;
  }
  return nullptr;
}

// The comparison is by text and exact, including case: "no-x11" finds NO_X11, "No-X11" finds
// nothing.
template <typename T, size_t N>
std::optional<T> value_of(const std::pair<T, const char*> (&table)[N], std::string_view nick) {
  for (const auto& [v, n] : table) {
    if (nick == n) return v;
  }
  return std::nullopt;
}

constexpr std::pair<ObjectFlags, const char*> kObjectFlags[] = {
    {ObjectFlags::NONE, "none"},           {ObjectFlags::FLAG_OVR, "flag-ovr"},
    {ObjectFlags::GENERATED, "generated"}, {ObjectFlags::CUSTOM1, "custom1"},
    {ObjectFlags::CUSTOM2, "custom2"},
};

constexpr std::pair<ExecOptionX11, const char*> kExecOptionX11[] = {
    {ExecOptionX11::IGNORE, "ignore"},
    {ExecOptionX11::REQUIRED, "required"},
    {ExecOptionX11::STOP, "stop"},
};

// A new enum value needs a row here, or it has no name and can't be read back from one.
constexpr std::pair<ExecOption, const char*> kExecOption[] = {
    {ExecOption::NONE, "none"},
    {ExecOption::BLOCK, "block"},
    {ExecOption::NO_UNION, "no-union"},
    {ExecOption::NO_X11, "no-x11"},
};

}  // namespace

const char* get_nick(ObjectFlags value) { return nick_of(kObjectFlags, value); }
std::optional<ObjectFlags> object_flags_from_nick(std::string_view nick) {
  return value_of(kObjectFlags, nick);
}

const char* get_nick(ExecOptionX11 value) { return nick_of(kExecOptionX11, value); }
std::optional<ExecOptionX11> exec_option_x11_from_nick(std::string_view nick) {
  return value_of(kExecOptionX11, nick);
}

const char* get_nick(ExecOption value) { return nick_of(kExecOption, value); }
std::optional<ExecOption> exec_option_from_nick(std::string_view nick) {
  return value_of(kExecOption, nick);
}

}  // namespace Pandora::Apps
