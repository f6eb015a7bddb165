/*
 * Keeps a platform's settings, works out how a program is to be run on it, and gives access to its
 * game tree. The provider is made from the settings on first use and then kept, so a change of
 * settings reaches the tree only through a new provider, as rebuild_folders makes. Clock speed and
 * arguments are found by going through layers of settings, from the launch's own down to the
 * program's. Storing walks the registered properties but treats the default program apart, because
 * it is saved as an id that can be resolved only once the programs are loaded.
 */
#include "Data/Platforms/Platform.h"

#include "Data/GameBrowserAppearance.h"
#include "Data/GameList/GameFolder.h"
#include "Data/GameList/RomList.h"
#include "Data/Options/OptionSet.h"
#include "Data/Packages/AppItem.h"
#include "Data/Platforms/PlatformProgramSettingsMap.h"
#include "Data/Platforms/PlatformProvider.h"
#include "Data/Preferences.h"
#include "Data/Programs/Program.h"
#include "Data/Programs/ProgramDefaultSettings.h"
#include "Data/Programs/ProgramSettings.h"
#include "Data/Provider.h"
#include "libquillory/ClassBuilder.h"
#include "libquillory/Yaml/MappingNode.h"
#include "libquillory/Yaml/NodeBuilder.h"
#include "libquillory/Yaml/NodeParser.h"
#include "libquillory/Yaml/ScalarNode.h"

#include <dirent.h>
#include <glib.h>

#include <cerrno>

// The unnamed parameter serves only to choose this overload by its type.
Quillory::Type quillory_type(PlatformType) {
  static const Quillory::Type type =
      Quillory::EnumBuilder<PlatformType>("PlatformType")
          .value(PlatformType::ROM, "PLATFORM_TYPE_ROM", "rom")
          .value(PlatformType::CUSTOM, "PLATFORM_TYPE_CUSTOM", "custom")
          .value(PlatformType::NATIVE, "PLATFORM_TYPE_NATIVE", "native")
          .build();
  return type;
}

// Both containers exist from the start, since later code uses them without a null check.
Platform::Platform()
    : programs_(std::make_shared<Programs>()),
      program_settings_(Data::Platforms::PlatformProgramSettingsMap::create()) {}

// The tree refers back to its provider; letting the root go frees both.
Platform::~Platform() { drop_provider(); }

Quillory::Type Platform::static_type() {
  // The platform type is registered with the setter for stored values, so that a file cannot reach
  // the g_error in the public one. The provider has a getter alone, and build_yaml_node therefore
  // passes over it.
  static const Quillory::Type type =
      Quillory::ClassBuilder<Platform, Quillory::NamedEntity>("Platform")
          .implements<Data::MenuObject>()
          .property("platform-type", &Platform::get_platform_type,
                    &Platform::set_stored_platform_type)
          .property("appearance", &Platform::get_appearance, &Platform::set_appearance)
          .property("rom-folder-root", &Platform::get_rom_folder_root,
                    &Platform::set_rom_folder_root)
          .property("rom-file-extensions", &Platform::get_rom_file_extensions,
                    &Platform::set_rom_file_extensions)
          .property("programs", &Platform::get_programs, &Platform::set_programs)
          .property("default-program", &Platform::get_default_program,
                    &Platform::set_default_program)
          .property("program-settings", &Platform::get_program_settings,
                    &Platform::set_program_settings)
          .property("provider",
                    [](const Platform& platform) {
                      // Reading the provider makes it, as the getter does.
                      return const_cast<Platform&>(platform).get_provider();
                    })
          .build();
  return type;
}

std::shared_ptr<Platform> Platform::create() { return std::make_shared<Platform>(); }

// Native is an answer of the overriding class, not a value to be stored here; g_error ends the
// program before the field is touched.
void Platform::set_platform_type(PlatformType type) {
  if (type == PlatformType::NATIVE)
    g_error("Platform:30: Setting PlatformType.NATIVE is not valid.");
  platform_type_ = type;
  notify("platform-type");
}

// Ignoring the value leaves the present type as it is, so a file that says "native" still loads.
void Platform::set_stored_platform_type(PlatformType type) {
  if (type == PlatformType::NATIVE) {
    g_debug("Platform:72: ignoring platform-type native of '%s'", get_name().value_or("").c_str());
    return;
  }
  set_platform_type(type);
}

void Platform::set_appearance(const std::shared_ptr<Data::GameBrowserAppearance>& appearance) {
  appearance_ = appearance;
  notify("appearance");
}

// The checks go from the general to the particular, so that a missing folder is not reported as a
// file. A root made only of white space counts as not set and gives no problem.
std::optional<std::string> Platform::get_rom_folder_problem() const {
  if (get_platform_type() != PlatformType::ROM || !rom_folder_root_) return std::nullopt;
  const std::string& root = *rom_folder_root_;
  if (root.find_first_not_of(" \t\n\r\f\v") == std::string::npos) return std::nullopt;
  // The reason first, so that a path too long for the line cannot hide it.
  if (!g_file_test(root.c_str(), G_FILE_TEST_EXISTS)) return "Rom folder not found: " + root;
  if (!g_file_test(root.c_str(), G_FILE_TEST_IS_DIR)) return "Rom folder is a file: " + root;
  // The tests above do not show whether the folder may be read, so it is opened once to find out
  // and closed again at once.
  DIR* dir = opendir(root.c_str());
  if (!dir) return std::string("Rom folder unreadable (") + g_strerror(errno) + "): " + root;
  closedir(dir);
  return std::nullopt;
}

void Platform::set_rom_folder_root(const std::optional<std::string>& root) {
  rom_folder_root_ = root;
  notify("rom-folder-root");
}

void Platform::set_rom_file_extensions(const std::optional<std::string>& extensions) {
  rom_file_extensions_ = extensions;
  notify("rom-file-extensions");
}

// Setting the list already held keeps it but still notifies, so a change made inside the list can
// be announced this way. Null becomes a new empty list.
void Platform::set_programs(const std::shared_ptr<Programs>& programs) {
  if (programs != programs_) programs_ = programs ? programs : std::make_shared<Programs>();
  notify("programs");
}

// The program is not looked up in the program list, so the default can be one that the list does
// not hold. It may also be null.
void Platform::set_default_program(const std::shared_ptr<Program>& program) {
  default_program_ = program;
  notify("default-program");
}

// Works as set_programs does: the same map is kept and announced, and null gives a new empty map.
void Platform::set_program_settings(
    const std::shared_ptr<Data::Platforms::PlatformProgramSettingsMap>& settings) {
  if (settings != program_settings_)
    program_settings_ = settings ? settings : Data::Platforms::PlatformProgramSettingsMap::create();
  notify("program-settings");
}

// The default is asked first because it need not be in the list. A program without an application
// id does not match any text, not even an empty one.
std::shared_ptr<Program> Platform::get_program(const std::string& program_id) const {
  if (default_program_ && default_program_->get_app_id() == program_id) return default_program_;
  for (const auto& program : programs_->items())
    if (program && program->get_app_id() == program_id) return program;
  return nullptr;
}

// Zero means "not set" in each layer, so a layer cannot force the speed to 0. With 0 in settings,
// 600 in the platform's entry and 500 in the program's defaults, the result is 600; were the entry
// 0 too, it would be 500.
unsigned Platform::get_program_clockspeed(const Program& program,
                                          const Data::Programs::ProgramSettings* settings) const {
  if (settings != nullptr && settings->get_clockspeed() != 0) return settings->get_clockspeed();
  if (program.get_app_id()) {
    if (const auto* entry = program_settings_->lookup(*program.get_app_id());
        entry != nullptr && *entry && (*entry)->get_clockspeed() != 0)
      return (*entry)->get_clockspeed();
  }
  if (const auto& defaults = program.get_default_settings();
      defaults && defaults->get_clockspeed() != 0)
    return defaults->get_clockspeed();
  if (auto app = program.get_app()) return app->get_clockspeed();
  return 0;
}

// Merges into a new settings object, so neither the stored layers nor the caller's settings are
// altered. Unlike the clock speed, the arguments do not fall through from the platform's entry to
// the program's defaults.
std::string Platform::get_program_arguments(const Program& program,
                                            const Data::Programs::ProgramSettings* settings) const {
  auto merged = Data::Programs::ProgramSettings::create();
  std::optional<std::string> extra_arguments;
  const std::shared_ptr<Data::Programs::ProgramDefaultSettings>* entry = nullptr;
  if (program.get_app_id()) entry = program_settings_->lookup(*program.get_app_id());
  // A platform's entry replaces the program's defaults altogether.
  const auto& layer = entry != nullptr ? *entry : program.get_default_settings();
  if (layer) {
    merged->merge_override(*layer);
    // Extra arguments are taken from this layer only; those in the caller's settings are not read
    // here.
    extra_arguments = layer->get_extra_arguments();
  }
  // Merged last, so that the values for this launch win over the layer below.
  if (settings != nullptr) merged->merge_override(*settings);
  return program.get_options()->get_option_string_from_settings(*merged, extra_arguments);
}

// A missing name, folder or extension text is passed as "". The platform must already be owned by
// a shared pointer, as shared_from_this is used.
std::shared_ptr<Data::GameList::GameListProvider> Platform::create_provider() {
  auto self = std::static_pointer_cast<Platform>(shared_from_this());
  return std::make_shared<Data::GameList::RomList>(self, get_name().value_or(""),
                                                   rom_folder_root_.value_or(""),
                                                   rom_file_extensions_.value_or(""));
}

// If create_provider gives null, nothing is kept and the next call tries again.
const std::shared_ptr<Data::GameList::GameListProvider>& Platform::get_provider() {
  if (!provider_) provider_ = create_provider();
  return provider_;
}

// The tree refers to its provider, so the platform lets go of the tree first. The next use of
// get_provider makes a new one.
void Platform::drop_provider() {
  root_folder_.reset();
  provider_.reset();
}

void Platform::reset_provider() { drop_provider(); }

// The root returned by the rescan replaces the one held before. The signal is sent even when there
// is no provider, so listeners cannot take it as a sign that a tree exists.
void Platform::rescan(const FolderAction& pre_scan_action) {
  if (const auto& provider = get_provider()) root_folder_ = provider->rescan(pre_scan_action);
  signal_rescanned_.emit();
}

// Dropping the provider first forces create_provider to run again with the present settings;
// rescan alone would go on with the old provider.
void Platform::rebuild_folders(const FolderAction& pre_scan_action) {
  drop_provider();
  rescan(pre_scan_action);
}

// Asks the provider on each call and holds the answer here, since the provider does not keep its
// root alive itself.
std::shared_ptr<Data::GameList::GameFolder> Platform::get_root_folder() {
  const auto& provider = get_provider();
  root_folder_ = provider ? provider->get_root_folder() : nullptr;
  return root_folder_;
}

// The root is compared before the search because the search covers its descendants only.
std::shared_ptr<Data::GameList::GameFolder> Platform::get_folder_by_id(
    const std::string& unique_id) {
  if (unique_id.empty()) return nullptr;
  auto root = get_root_folder();
  if (!root) return nullptr;
  if (root->unique_id() == unique_id) return root;
  return root->get_descendant_folder_by_id(unique_id);
}

std::shared_ptr<Data::GameList::GameFolder> Platform::get_folder(const std::string& unique_name) {
  if (unique_name.empty()) return nullptr;
  auto root = get_root_folder();
  return root ? root->get_descendant_folder(unique_name) : nullptr;
}

// The properties come from get_type, which is virtual, so a derived class that does not override
// this method has its own properties stored as well.
std::shared_ptr<Quillory::Yaml::Node> Platform::build_yaml_node(
    const Quillory::Yaml::NodeBuilder& builder) const {
  auto mapping = std::make_shared<Quillory::Yaml::MappingNode>();
  for (const Quillory::Property* property : get_type().list_properties()) {
    // Leaves out properties that could not be set again on loading, and the default program, which
    // would otherwise be written as a whole object and not as an id.
    if (!property->readable_and_writable() || property->name() == "default-program") continue;
    if (property->name() == "program-settings") {
      mapping->set_scalar(property->name(), program_settings_->build_yaml_node(builder));
      continue;
    }
    builder.add_object_mapping(*mapping, *this, *property);
  }
  // With fewer than two programs nothing is written, because loading falls back to the first one.
  // With programs "a" and "b" and "b" as the default, the id "b" is stored.
  if (programs_->size() > 1 && default_program_ && default_program_->get_app_id())
    mapping->set_scalar("default-program", builder.build(*default_program_->get_app_id()));
  return mapping;
}

// The keys may stand in any order. The default program's node is only remembered during the loop,
// since its id can be matched only after "programs" has been read, even if it comes earlier in the
// file.
bool Platform::apply_yaml_node(const Quillory::Yaml::Node& node,
                               Quillory::Yaml::NodeParser& parser) {
  const auto* mapping = node.as_mapping();
  if (mapping == nullptr) return false;
  const Quillory::Yaml::Node* default_program_node = nullptr;
  for (const auto& [key, value] : mapping->pairs()) {
    const auto* key_scalar = key->as_scalar();
    if (key_scalar == nullptr) continue;
    if (key_scalar->get_value() == "default-program") {
      default_program_node = value.get();
    } else if (key_scalar->get_value() == "program-settings") {
      // Applied to the map already held, not through set_program_settings, so no
      // "program-settings" notification is sent from here.
      program_settings_->apply_yaml_node(*value, parser);
    } else {
      parser.populate_object_property(*mapping, *key, *this);
    }
  }
  if (default_program_node != nullptr) {
    if (const auto* scalar = default_program_node->as_scalar()) {
      // The loop does not stop at a match, so the last of several programs with the same id is
      // taken. The field is set directly, without a notification.
      for (const auto& program : programs_->items())
        if (program && program->get_app_id() == scalar->get_value()) default_program_ = program;
    }
  }
  // Covers both a missing key and an id that matches nothing: with programs "a" and "b", a stored
  // "x" and no default held before, "a" is chosen. A default already held stays.
  if (!default_program_ && !programs_->is_empty()) default_program_ = programs_->first();
  return true;
}
