#pragma once

#include <memory>

#include "Data/Platforms/PlatformListNode.h"
#include "libquillory/Object.h"

class Platform;

namespace Data::Platforms {

// One platform standing in a platform folder; a platform may stand in several folders.
class PlatformNode : public Quillory::Object, public PlatformListNode {
 public:
  // platform must not be null; parent may be.
  PlatformNode(std::shared_ptr<Platform> platform, const std::shared_ptr<PlatformFolder>& parent);
  static std::shared_ptr<PlatformNode> create(std::shared_ptr<Platform> platform,
                                              const std::shared_ptr<PlatformFolder>& parent);

  // "DataPlatformsPlatformNode"; properties "name", "platform" and "parent".
  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  const std::shared_ptr<Platform>& get_platform() const { return platform_; }

  // The platform's name.
  const Text& get_name() const override;
  // Not supported: a programming error that stops the program.
  void set_name(const Text& name) override;
  std::shared_ptr<PlatformFolder> get_parent() const override { return parent_.lock(); }

 private:
  // Weak: the folder owns its nodes.
  std::weak_ptr<PlatformFolder> parent_;
  std::shared_ptr<Platform> platform_;
};

}  // namespace Data::Platforms
