#pragma once

#include <memory>
#include <optional>
#include <string>

#include "libquillory/YamlObject.h"

namespace Quillory {

// An object stored as a file of its own, named by its id. The id is not part of the file's
// contents (its property is read-only, so the builder never writes it).
class Entity : public YamlObject {
 public:
  // "QuilloryEntity", abstract; property "id" (read-only string).
  static Type static_type();
  Type get_type() const override { return static_type(); }

  // Null until the entity was saved, loaded or created with an id.
  const std::optional<std::string>& get_id() const { return id_; }
  // Replaces the id and notifies "id". The entity store is its one caller.
  void set_id(std::string id);

  // The id to save under when the entity has none. Abstract: a critical message, and null.
  virtual std::optional<std::string> generate_id() const;

  // The instance's type name.
  std::string get_yaml_tag() const override;
  // An untagged-in-the-text mapping of every readable and writable property.
  std::shared_ptr<Yaml::Node> build_yaml_node(const Yaml::NodeBuilder& builder) const override;
  // A mapping is applied key by key (true, whatever single keys did); any other node gives false
  // and changes nothing.
  bool apply_yaml_node(const Yaml::Node& node, Yaml::NodeParser& parser) override;

 protected:
  Entity() = default;

 private:
  std::optional<std::string> id_;
};

}  // namespace Quillory
