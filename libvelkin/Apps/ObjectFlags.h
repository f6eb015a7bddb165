#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Pandora::Apps {

// The flags of a discovery record ("PandoraAppsObjectFlags").
enum class ObjectFlags : uint32_t {
  NONE = 0,
  FLAG_OVR = 1,
  GENERATED = 2,
  CUSTOM1 = 0x40000000,
  CUSTOM2 = 0x80000000,
};

constexpr ObjectFlags operator|(ObjectFlags a, ObjectFlags b) {
  return static_cast<ObjectFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr ObjectFlags operator&(ObjectFlags a, ObjectFlags b) {
  return static_cast<ObjectFlags>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}

// "none", "flag-ovr", "generated", "custom1", "custom2"; null for a combination.
const char* get_nick(ObjectFlags value);
std::optional<ObjectFlags> object_flags_from_nick(std::string_view nick);

}  // namespace Pandora::Apps
