/*
 * Builds a small configuration out of the data model's own classes, saves it through
 * Quillory::DataInterface and checks the resulting text against the installed copy in the source
 * tree. write_seed works from the leaves up, programs before platforms and platforms before folder
 * nodes, because each later object is handed the earlier ones. The test then goes through
 * kSeedFiles, so that list decides what is compared.
 */
#include <giomm/init.h>
#include <glib.h>
#include <glibmm/miscutils.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Data/GameBrowserAppearance.h"
#include "Data/Platforms/NativePlatform.h"
#include "Data/Platforms/NativePlatformCategory.h"
#include "Data/Platforms/Platform.h"
#include "Data/Platforms/PlatformFolder.h"
#include "Data/Platforms/PlatformFolderData.h"
#include "Data/Platforms/PlatformNode.h"
#include "Data/Preferences.h"
#include "Data/Programs/Program.h"
#include "DevicePaths.h"
#include "libquillory/DataInterface.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/ArrayList.h"
#include "testsupport/HarnessTree.h"

// The install folder's seed configuration (share/zorvane) is written by the data model: this
// test writes it again into a temporary folder and compares the files. After a deliberate change
// of the seed or of the file format, ZORVANE_WRITE_SEED=1 makes the test write share/zorvane.

namespace {

using Data::Platforms::NativePlatformCategory;
using Data::Platforms::PlatformFolder;
using Data::Platforms::PlatformFolderData;
using Data::Platforms::PlatformNode;

// Paths relative to both the temporary configuration folder and share/zorvane. A file that
// write_seed newly saves needs an entry here, or the test passes without looking at it.
const char* const kSeedFiles[] = {
    "Program/nes-emulator", "Program/snes-emulator", "Platform/nes", "Platform/snes",
    "native_platform",      "platform_folders",      "preferences"};

std::shared_ptr<Program> make_program(const std::string& app_id, const std::string& name) {
  auto program = std::make_shared<Program>();
  program->set_app_id(app_id);
  program->set_name(name);
  return program;
}

std::shared_ptr<Platform> make_platform(const std::string& name, const std::string& folder,
                                        const std::string& extensions,
                                        const std::shared_ptr<Program>& program) {
  auto platform = Platform::create();
  platform->set_name(name);
  platform->set_rom_folder_root(folder);
  platform->set_rom_file_extensions(extensions);
  auto programs = std::make_shared<Platform::Programs>();
  programs->add(program);
  platform->set_programs(programs);
  return platform;
}

// Programs and platforms are saved without a file name and are expected at paths such as
// Program/nes-emulator and Platform/nes. The other three objects are given their file name by the
// caller.
void write_seed(const std::string& root) {
  Quillory::DataInterface store(root);
  auto nes_emulator = make_program("nes-emulator", "NES Emulator");
  auto snes_emulator = make_program("snes-emulator", "SNES Emulator");
  store.save(*nes_emulator);
  store.save(*snes_emulator);
  auto nes = make_platform("NES", "/media/sd/roms/nes", "nes, zip", nes_emulator);
  auto snes = make_platform("SNES", "/media/sd/roms/snes", "smc, sfc, zip", snes_emulator);
  store.save(*nes);
  store.save(*snes);

  auto native = NativePlatform::create();
  auto categories =
      std::make_shared<Quillory::Gee::ArrayList<std::shared_ptr<NativePlatformCategory>>>();
  categories->add(NativePlatformCategory::create(std::string("Game")));
  native->set_categories(categories);
  store.save(*native, std::string("native_platform"), std::string());

  auto folders = PlatformFolderData::create();
  auto consoles = PlatformFolder::create_root(std::string("Consoles"));
  auto nodes = std::make_shared<Quillory::Gee::ArrayList<std::shared_ptr<PlatformNode>>>();
  // Each node is given its parent folder, so consoles has to exist before its nodes and receives
  // the list of them afterwards.
  nodes->add(PlatformNode::create(nes, consoles));
  nodes->add(PlatformNode::create(snes, consoles));
  consoles->set_platforms(nodes);
  auto top = std::make_shared<Quillory::Gee::ArrayList<std::shared_ptr<PlatformFolder>>>();
  top->add(consoles);
  folders->set_folders(top);
  store.save(*folders, std::string("platform_folders"), std::string());

  // Every look value unset: the built-in defaults apply on the device.
  Data::Preferences preferences;
  preferences.set_appearance(Data::GameBrowserAppearance::create());
  store.save(preferences, std::string("preferences"), std::string());
}

// Takes the length from GLib instead of stopping at a zero byte, so the comparison covers the
// whole file. A file that cannot be read gives "<missing>", which the test has already ruled out
// for the generated text.
std::string read(const std::string& path) {
  gchar* text = nullptr;
  gsize length = 0;
  if (!g_file_get_contents(path.c_str(), &text, &length, nullptr)) return "<missing>";
  std::string result(text, length);
  g_free(text);
  return result;
}

TEST(StartupSeed, TheInstalledSeedIsWhatTheDataModelWrites) {
  Gio::init();
  HarnessTree tree;
  write_seed(tree.config_dir());
  const std::string shipped = std::string(ZORVANE_SOURCE_DIR) + "/share/zorvane";
  // Only the presence of the variable counts: ZORVANE_WRITE_SEED=0 makes the test write as well.
  const bool write = g_getenv("ZORVANE_WRITE_SEED") != nullptr;
  for (const char* file : kSeedFiles) {
    std::string made = tree.read_config_file(file);
    ASSERT_NE(made, "<missing>") << file;
    std::string target = Glib::build_filename(shipped, file);
    if (write) {
      g_mkdir_with_parents(Glib::path_get_dirname(target).c_str(), 0755);
      ASSERT_TRUE(g_file_set_contents(target.c_str(), made.data(), made.size(), nullptr));
    }
    // In write mode this reads back what was just written. Otherwise a mismatch does not end the
    // loop, so one run names every differing file.
    EXPECT_EQ(read(target), made) << file;
  }
}

}  // namespace
