#include <SDL_ttf.h>
#include <glib.h>
#include <glibmm/miscutils.h>
#include <glibmm/spawn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DevicePaths.h"
#include "pnd/testing/TempDir.h"

namespace {

// What `cmake --install` of this build tree puts into a staging folder (DESTDIR).
class InstallFolderTest : public ::testing::Test {
 protected:
  // Installs one component of the build into the staging folder; true when cmake succeeded.
  bool install_component(const std::string& component, std::string& output) const {
    const std::vector<std::string> argv{"cmake", "--install", ZORVANE_BINARY_DIR, "--component",
                                        component};
    std::vector<std::string> env = Glib::listenv();
    std::vector<std::string> envp;
    for (const auto& name : env)
      if (name != "DESTDIR") envp.push_back(name + "=" + Glib::getenv(name));
    envp.push_back("DESTDIR=" + stage_);
    std::string err;
    int status = 0;
    Glib::spawn_sync(stage_, argv, envp, Glib::SpawnFlags::SEARCH_PATH, {}, &output, &err, &status);
    output += err;
    return g_spawn_check_wait_status(status, nullptr);
  }

  LibPnd::TempDir stage_dir_;
  const std::string& stage_ = stage_dir_.path();
};

TEST_F(InstallFolderTest, TheFontsFolderHoldsAFontTheAppearanceEditorCanOffer) {
  std::string output;
  ASSERT_TRUE(install_component("fonts", output)) << output;
  const std::filesystem::path fonts = std::filesystem::path(stage_ + ZORVANE_INSTALL_DIR) / "fonts";
  std::vector<std::string> ttf;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(fonts, error))
    if (entry.is_regular_file() && entry.path().extension() == ".ttf")
      ttf.push_back(entry.path().string());
  ASSERT_FALSE(ttf.empty()) << "no .ttf in " << fonts << ": " << output;

  // A copy of a real font, not a link or a stub: the font library opens it.
  ASSERT_EQ(TTF_Init(), 0);
  for (const auto& path : ttf) {
    EXPECT_FALSE(std::filesystem::is_symlink(path)) << path;
    TTF_Font* font = TTF_OpenFont(path.c_str(), 12);
    EXPECT_NE(font, nullptr) << path << ": " << TTF_GetError();
    if (font) TTF_CloseFont(font);
  }
  TTF_Quit();
}

}  // namespace
