#pragma once

#include "libquillory/YamlObject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Pandora::Apps {
class App;
}

namespace Data::Packages {

class PndItem;

// One application of one package, as the catalogue keeps it.
class AppItem : public Quillory::YamlObject {
 public:
  using OptString = std::optional<std::string>;

  // What an application needs of its package; shared with the package record, so an
  // application held across a rescan still knows its package.
  struct PndIdentity {
    OptString pnd_id;
    OptString filename;
    OptString path;
  };

  // Clock speeds outside this range in package data count as none.
  static constexpr uint32_t kMaxClockspeed = 2000;

  AppItem() = default;
  // A record copied from the package library's; exec command and categories are never null.
  static std::shared_ptr<AppItem> new_from_app(const Pandora::Apps::App& app);

  // "DataPndAppItem".
  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  // The object mapping of the writable properties; filename and package-id come from the package.
  std::shared_ptr<Quillory::Yaml::Node> build_yaml_node(
      const Quillory::Yaml::NodeBuilder& builder) const override;
  bool apply_yaml_node(const Quillory::Yaml::Node& node,
                       Quillory::Yaml::NodeParser& parser) override;

  void set_pnd(const PndItem& pnd);
  bool has_pnd() const { return pnd_ != nullptr; }

  const OptString& get_id() const { return id_; }
  void set_id(OptString id);
  const OptString& get_appdata_dirname() const { return appdata_dirname_; }
  void set_appdata_dirname(OptString value);
  const OptString& get_title() const { return title_; }
  void set_title(OptString value);
  const OptString& get_description() const { return description_; }
  void set_description(OptString value);
  uint32_t get_clockspeed() const { return clockspeed_; }
  void set_clockspeed(uint32_t value);
  const OptString& get_exec_command() const { return exec_command_; }
  void set_exec_command(OptString value);
  const OptString& get_exec_arguments() const { return exec_arguments_; }
  void set_exec_arguments(OptString value);
  const OptString& get_startdir() const { return startdir_; }
  void set_startdir(OptString value);
  const OptString& get_main_category() const { return main_category_; }
  void set_main_category(OptString value);
  const OptString& get_subcategory1() const { return subcategory1_; }
  void set_subcategory1(OptString value);
  const OptString& get_subcategory2() const { return subcategory2_; }
  void set_subcategory2(OptString value);

  // The owning package's file name, pnd id and full path; fatal before set_pnd.
  const OptString& get_filename() const;
  const OptString& get_package_id() const;
  std::string get_fullpath() const;

 private:
  const PndIdentity& pnd() const;

  OptString id_;
  OptString appdata_dirname_;
  OptString title_;
  OptString description_;
  uint32_t clockspeed_ = 0;
  OptString exec_command_;
  OptString exec_arguments_;
  OptString startdir_;
  OptString main_category_;
  OptString subcategory1_;
  OptString subcategory2_;
  std::shared_ptr<const PndIdentity> pnd_;
};

}  // namespace Data::Packages
