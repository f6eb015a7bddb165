#pragma once

#include "Data/ContainerKinds.h"
#include "Data/GameList/GameListProvider.h"
#include "Data/MenuObject.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/ArrayList.h"
#include "libquillory/NamedEntity.h"

#include <sigc++/signal.h>

#include <memory>
#include <optional>
#include <string>

class Program;

namespace Data {
class GameBrowserAppearance;
}
namespace Data::GameList {
class GameFolder;
}
namespace Data::Platforms {
class PlatformProgramSettingsMap;
}
namespace Data::Programs {
class ProgramSettings;
}

// How a platform finds its games. Native belongs to the native platform alone.
enum class PlatformType { ROM = 0, CUSTOM = 1, NATIVE = 2 };
// "PlatformType": nicks rom, custom, native.
Quillory::Type quillory_type(PlatformType);

// One entry of the platform list: a ROM folder, the extensions that count as games, the programs
// that run them with their per-platform settings, and the game tree made from the folder.
// Stored as Platform/<id>, the id derived from the name.
class Platform : public Quillory::NamedEntity, public Data::MenuObject {
 public:
  using Programs = Quillory::Gee::ArrayList<std::shared_ptr<Program>>;
  using FolderAction = Data::GameList::GameListProvider::FolderAction;

  // Type rom, no folder, no extensions, an empty program list and settings map.
  Platform();
  ~Platform() override;

  // "Platform".
  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }
  static std::shared_ptr<Platform> create();

  // Native for the native platform, else the stored type.
  virtual PlatformType get_platform_type() const { return platform_type_; }
  // Rom or custom; native is a programming error and stops the program.
  void set_platform_type(PlatformType type);

  const std::shared_ptr<Data::GameBrowserAppearance>& get_appearance() const { return appearance_; }
  void set_appearance(const std::shared_ptr<Data::GameBrowserAppearance>& appearance);
  const std::optional<std::string>& get_rom_folder_root() const { return rom_folder_root_; }
  void set_rom_folder_root(const std::optional<std::string>& root);
  // Why the ROM folder cannot be listed ("Rom folder not found: <path>" and the like),
  // none when it can, when none is set or for a platform without ROM files.
  std::optional<std::string> get_rom_folder_problem() const;
  const std::optional<std::string>& get_rom_file_extensions() const { return rom_file_extensions_; }
  void set_rom_file_extensions(const std::optional<std::string>& extensions);
  // Never null.
  const std::shared_ptr<Programs>& get_programs() const { return programs_; }
  void set_programs(const std::shared_ptr<Programs>& programs);
  const std::shared_ptr<Program>& get_default_program() const { return default_program_; }
  void set_default_program(const std::shared_ptr<Program>& program);
  // Never null.
  const std::shared_ptr<Data::Platforms::PlatformProgramSettingsMap>& get_program_settings() const {
    return program_settings_;
  }
  void set_program_settings(
      const std::shared_ptr<Data::Platforms::PlatformProgramSettingsMap>& settings);

  // The very program object this platform holds for that application id (the default first),
  // or null.
  std::shared_ptr<Program> get_program(const std::string& program_id) const;
  // First non-zero of: settings, this platform's entry for the program, the program's defaults,
  // its first application; 0 for none.
  unsigned get_program_clockspeed(const Program& program,
                                  const Data::Programs::ProgramSettings* settings) const;
  // The option arguments: this platform's entry for the program (else the program's defaults)
  // with settings merged over it.
  std::string get_program_arguments(const Program& program,
                                    const Data::Programs::ProgramSettings* settings) const;

  // A ROM list over the ROM folder.
  virtual std::shared_ptr<Data::GameList::GameListProvider> create_provider();
  // Made by create_provider on first use and kept.
  const std::shared_ptr<Data::GameList::GameListProvider>& get_provider();
  void reset_provider();
  // Rescans the provider's whole tree, then emits rescanned.
  void rescan(const FolderAction& pre_scan_action = {});
  // A new provider, rescanned, then rescanned is emitted: after the platform's settings changed.
  void rebuild_folders(const FolderAction& pre_scan_action = {});
  // The provider's root folder, kept by the platform until a rescan or a new provider.
  std::shared_ptr<Data::GameList::GameFolder> get_root_folder();
  // Null for ""; the root itself when its unique id matches.
  std::shared_ptr<Data::GameList::GameFolder> get_folder_by_id(const std::string& unique_id);
  // Null for ""; the root is not compared.
  std::shared_ptr<Data::GameList::GameFolder> get_folder(const std::string& unique_name);

  sigc::signal<void()>& signal_rescanned() { return signal_rescanned_; }
  sigc::signal<void(Data::GameList::GameFolder&)>& signal_folder_scanned() {
    return signal_folder_scanned_;
  }

  // The properties in order, then default-program by hand when there is a choice to remember.
  std::shared_ptr<Quillory::Yaml::Node> build_yaml_node(
      const Quillory::Yaml::NodeBuilder& builder) const override;
  // Every key but default-program, then default-program (else the first program) last.
  bool apply_yaml_node(const Quillory::Yaml::Node& node,
                       Quillory::Yaml::NodeParser& parser) override;

 private:
  // What a stored file's platform-type goes through: native there is ignored.
  void set_stored_platform_type(PlatformType type);
  void drop_provider();

  PlatformType platform_type_ = PlatformType::ROM;
  std::shared_ptr<Data::GameBrowserAppearance> appearance_;
  std::optional<std::string> rom_folder_root_;
  std::optional<std::string> rom_file_extensions_;
  std::shared_ptr<Programs> programs_;
  std::shared_ptr<Program> default_program_;
  std::shared_ptr<Data::Platforms::PlatformProgramSettingsMap> program_settings_;
  std::shared_ptr<Data::GameList::GameListProvider> provider_;
  // The provider's root, which the provider itself does not keep.
  std::shared_ptr<Data::GameList::GameFolder> root_folder_;
  sigc::signal<void()> signal_rescanned_;
  sigc::signal<void(Data::GameList::GameFolder&)> signal_folder_scanned_;
};
