#pragma once

#include <memory>
#include <optional>
#include <string>

#include "libquillory/Type.h"

namespace Data::Platforms {

class PlatformFolder;

// What folders and platform nodes of the platform folder tree share.
class PlatformListNode {
 public:
  using Text = std::optional<std::string>;

  // "DataPlatformsPlatformListNode".
  static Quillory::Type static_type();

  virtual ~PlatformListNode() = default;

  virtual const Text& get_name() const = 0;
  virtual void set_name(const Text& name) = 0;
  // Null at top level.
  virtual std::shared_ptr<PlatformFolder> get_parent() const = 0;

  // The name at top level, else the parent's path and the name joined as a file path is joined
  // (a "/" at the joint is not doubled).
  std::string path() const;

 protected:
  PlatformListNode() = default;
  PlatformListNode(const PlatformListNode&) = delete;
  PlatformListNode& operator=(const PlatformListNode&) = delete;
};

}  // namespace Data::Platforms
