#include "libvelkin/Config/Config.h"

#include "VelkinFixture.h"

#include <glib/gstdio.h>
#include <glibmm/fileutils.h>
#include <glibmm/keyfile.h>
#include <gmock/gmock.h>

#include <functional>

namespace Config = Pandora::Config;
using Config::NotifyLogLevel;
using ::testing::ElementsAre;

namespace {

class ConfigTest : public VelkinFixture {
 protected:
  void write_desktop_conf(const std::string& text) {
    LibPnd::TempDir::write_file(temp_ / "desktop.conf", text);
  }

  // The code and message of the key-file error that loading the applications configuration throws.
  static std::pair<int, std::string> apps_load_error() {
    try {
      Config::get_config_apps();
    } catch (const Glib::KeyFileError& error) {
      return {error.code(), error.what()};
    }
    return {-1, "no error"};
  }
};

using AppsGetter = std::function<std::string(const Config::AppsConfigFile&)>;

const struct {
  const char* key;
  AppsGetter get;
  const char* fallback;
} kAppsKeys[] = {
    {"autodiscovery.searchpath", &Config::AppsConfigFile::get_searchpath,
     "/media/*/pandora/apps:/usr/pandora/apps"},
    {"overrides.searchpath", &Config::AppsConfigFile::get_overrides_searchpath, "~/pxml-overrides"},
    {"autodiscovery.notifypath", &Config::AppsConfigFile::get_notify_path,
     "/media:/media/*/pandora/apps:/usr/pandora/apps"},
    {"pnd.searchpath", &Config::AppsConfigFile::get_runscript_searchpath, "/usr/pandora/scripts"},
    {"pnd.runscript", &Config::AppsConfigFile::get_runscript_filename, "pnd_run.sh"},
};

TEST_F(ConfigTest, AppsKeysReadAsStoredOrAsTheirDefaultWhenMissingOrEmpty) {
  for (const auto& k : kAppsKeys) {
    write_apps_conf("");
    EXPECT_EQ(k.get(*Config::get_config_apps()), k.fallback) << k.key;
    write_apps_conf(std::string(k.key) + " =\n");
    EXPECT_EQ(k.get(*Config::get_config_apps()), k.fallback) << k.key;
    write_apps_conf(std::string(k.key) + " = ~/mine:/media/*/x\n");
    EXPECT_EQ(k.get(*Config::get_config_apps()), "~/mine:/media/*/x") << k.key;
  }
}

TEST_F(ConfigTest, AppsSettersChangeTheValueAndMarkTheFileChanged) {
  write_apps_conf("");
  auto config = Config::get_config_apps();
  config->set_searchpath("/a");
  config->set_overrides_searchpath("/b");
  config->set_notify_path("/c");
  config->set_notify_log_level(NotifyLogLevel::WARNINGS);
  EXPECT_EQ(config->get_searchpath(), "/a");
  EXPECT_EQ(config->get_overrides_searchpath(), "/b");
  EXPECT_EQ(config->get_notify_path(), "/c");
  EXPECT_EQ(config->get_notify_log_level(), NotifyLogLevel::WARNINGS);
  EXPECT_TRUE(config->is_dirty());
}

TEST_F(ConfigTest, TheNotifyLogLevelIsClampedToTheLevels) {
  const struct {
    const char* stored;
    NotifyLogLevel expected;
  } cases[] = {{nullptr, NotifyLogLevel::DEBUG}, {"7", NotifyLogLevel::ERRORS},
               {"-5", NotifyLogLevel::DEBUG},    {"1", NotifyLogLevel::REGULAR},
               {"3", NotifyLogLevel::ERRORS},    {"loud", NotifyLogLevel::DEBUG}};
  for (const auto& c : cases) {
    write_apps_conf(c.stored ? std::string("pndnotifyd.loglevel = ") + c.stored + "\n" : "");
    EXPECT_EQ(Config::get_config_apps()->get_notify_log_level(), c.expected)
        << (c.stored ? c.stored : "(missing)");
  }
}

TEST_F(ConfigTest, DesktopKeysReadAsStoredOrAsTheirDefault) {
  using Getter = std::function<std::string(const Config::DesktopConfigFile&)>;
  const struct {
    const char* key;
    Getter get;
    const char* fallback;
  } cases[] = {
      {"desktop.searchpath", &Config::DesktopConfigFile::get_searchpath,
       "/media/*/pandora/desktop:/usr/pandora/apps"},
      {"desktop.dotdesktoppath", &Config::DesktopConfigFile::get_dotdesktop_path,
       "~/.applications"},
      {"desktop.iconpath", &Config::DesktopConfigFile::get_icons_path, "~/.applications"},
      {"menu.dotdesktoppath", &Config::DesktopConfigFile::get_menu_dotdesktop_path, ""},
      {"menu.iconpath", &Config::DesktopConfigFile::get_menu_icons_path, "~/.applications"},
      {"menu.searchpath", &Config::DesktopConfigFile::get_menu_searchpath, ""},
  };
  for (const auto& c : cases) {
    write_desktop_conf("");
    EXPECT_EQ(c.get(*Config::get_config_desktop()), c.fallback) << c.key;
    write_desktop_conf(std::string(c.key) + " = /x/*\n");
    EXPECT_EQ(c.get(*Config::get_config_desktop()), "/x/*") << c.key;
  }
}

TEST_F(ConfigTest, TheFileIsTakenFromTheFirstFolderOfTheSearchPathThatHoldsIt) {
  LibPnd::TempDir::make_folder(temp_ / "first");
  LibPnd::TempDir::write_file(temp_ / "second/apps.conf", "pnd.runscript = second.sh\n");
  library_->conf_searchpath = temp_ / "first:" + temp_ / "second";
  const auto config = Config::get_config_apps();
  EXPECT_EQ(config->get_fullpath(), temp_ / "second/apps.conf");
  EXPECT_EQ(config->get_runscript_filename(), "second.sh");
}

TEST_F(ConfigTest, AnUnreadableFileEndsTheSearchWithAParseError) {
  LibPnd::TempDir::write_file(temp_ / "first/apps.conf", "no equals sign here\n");
  LibPnd::TempDir::write_file(temp_ / "second/apps.conf", "pnd.runscript = second.sh\n");
  library_->conf_searchpath = temp_ / "first:" + temp_ / "second";
  EXPECT_EQ(apps_load_error(),
            std::make_pair(static_cast<int>(Glib::KeyFileError::PARSE),
                           "Error parsing config file '" + temp_ / "first/apps.conf" + "'."));
}

TEST_F(ConfigTest, ConstructionErrorsAreKeyFileErrorsWithTheirTexts) {
  library_->conf_searchpath = "/nowhere/a:/nowhere/b";
  EXPECT_EQ(apps_load_error(),
            std::make_pair(static_cast<int>(Glib::KeyFileError::NOT_FOUND),
                           std::string("No config file named 'apps.conf' was found in the "
                                       "searchpath '/nowhere/a:/nowhere/b'.")));

  library_->filenames = {{4, "desktop.conf"}};
  EXPECT_EQ(apps_load_error(),
            std::make_pair(static_cast<int>(Glib::KeyFileError::KEY_NOT_FOUND),
                           std::string("No config filename was found for the given file id.")));
}

TEST_F(ConfigTest, OnlyTheFirstSixFileNamesAreLookedAtAndTheFirstMatchWins) {
  write_apps_conf("");
  LibPnd::TempDir::write_file(temp_ / "other.conf", "");
  library_->filenames = {{9, "a"}, {9, "b"},         {9, "c"},         {9, "d"},
                         {9, "e"}, {2, "apps.conf"}, {2, "other.conf"}};
  EXPECT_EQ(Config::get_config_apps()->get_fullpath(), temp_ / "apps.conf");

  library_->filenames.insert(library_->filenames.begin(), {9, "z"});
  EXPECT_EQ(apps_load_error().first, static_cast<int>(Glib::KeyFileError::KEY_NOT_FOUND));
}

TEST_F(ConfigTest, TheRunscriptPathIsLookedUpOnceUntilARunscriptSetting) {
  LibPnd::TempDir::write_file(temp_ / "scripts/one.sh", "");
  LibPnd::TempDir::write_file(temp_ / "scripts/two.sh", "");
  write_apps_conf("pnd.searchpath = " + temp_ / "scripts" + "\npnd.runscript = one.sh\n");
  auto config = Config::get_config_apps();

  EXPECT_EQ(config->get_runscript_path(), temp_ / "scripts/one.sh");
  g_remove((temp_ / "scripts/one.sh").c_str());
  EXPECT_EQ(config->get_runscript_path(), temp_ / "scripts/one.sh");
  EXPECT_EQ(library_->count("locate_filename"), 1u);

  config->set_runscript_filename("two.sh");
  EXPECT_EQ(config->get_runscript_path(), temp_ / "scripts/two.sh");
  config->set_runscript_searchpath("/nowhere");
  EXPECT_EQ(config->get_runscript_path(), Pandora::Apps::Device::get_default_runscript());
}

TEST_F(ConfigTest, WritingWithoutChangesSucceedsWithoutTouchingTheFile) {
  write_apps_conf("# a comment that a rewrite would drop\npnd.runscript = x.sh\n");
  EXPECT_TRUE(Config::get_config_apps()->write());
  EXPECT_EQ(library_->count("conf_write"), 0u);
  EXPECT_EQ(Glib::file_get_contents(temp_ / "apps.conf"),
            "# a comment that a rewrite would drop\npnd.runscript = x.sh\n");
}

TEST_F(ConfigTest, AFailedWriteLeavesTheChangesPending) {
  write_apps_conf("");
  auto config = Config::get_config_apps();
  config->set_searchpath("/cards");
  library_->write_succeeds = false;
  EXPECT_FALSE(config->write());
  EXPECT_TRUE(config->is_dirty());

  library_->write_succeeds = true;
  EXPECT_TRUE(config->write());
  EXPECT_FALSE(config->is_dirty());
  EXPECT_THAT(library_->written.at(temp_ / "apps.conf"),
              ElementsAre(LibPnd::ConfHandle::Entry{"autodiscovery.searchpath", "/cards"}));
}

TEST_F(ConfigTest, ValuesAreWrittenBackToTheFileTheyCameFrom) {
  LibPnd::Library::set(nullptr);
  auto library = std::make_shared<LibPnd::DefaultLibrary>(
      LibPnd::DefaultLibrary::Settings{temp_.path(), temp_ / "mnt", "df"});
  LibPnd::Library::set(library);
  write_apps_conf("pnd.runscript = x.sh\n");
  auto config = Config::get_config_apps();
  config->set_notify_log_level(NotifyLogLevel::ERRORS);
  config->set_runscript_filename("y.sh");
  ASSERT_TRUE(config->write());
  EXPECT_EQ(Glib::file_get_contents(temp_ / "apps.conf"),
            "pnd.runscript = y.sh\npndnotifyd.loglevel = 3\n");
}

}  // namespace
