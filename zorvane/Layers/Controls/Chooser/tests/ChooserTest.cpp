/*
 * Drives the file and folder choosers with keys, as a user would, over a temporary folder tree and
 * a harness screen. A test queues its keys with their checks and then calls run(), which blocks
 * until a key ends it. Meanwhile an idle function runs the check of the key sent before and then
 * pushes the next one, so a check sees the chooser while it is still open. The last key queued has
 * to end the run, or the test would hang. Assertions after run() look at the list and path the
 * chooser stopped on.
 */
#include <giomm/init.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Layers/Controls/Chooser/FileSelector.h"
#include "Layers/Controls/Chooser/FolderSelector.h"
#include "Layers/Controls/FileChooser.h"
#include "Layers/Controls/FolderChooser.h"
#include "Layers/ScreenLayer.h"
#include "testsupport/GameListTempDir.h"
#include "testsupport/HarnessScreen.h"
#include "testsupport/HarnessSession.h"
#include "testsupport/ScreenProbe.h"
#include "testsupport/ScreenShot.h"

using Layers::Controls::FileChooser;
using Layers::Controls::FolderChooser;
using Layers::Controls::Chooser::ChooserBase;
using Layers::Controls::Chooser::ChooserSelector;
using Layers::Controls::Chooser::FileSelector;
using Layers::Controls::Chooser::FolderSelector;

namespace {

// A key and the check to run once the chooser has handled it.
struct Step {
  SDL_Event event;
  std::function<void()> check;
};

class ChooserTest : public testing::Test {
 protected:
  ChooserTest() {
    // giomm has to be initialised before its wrappers are used, so this comes ahead of any
    // chooser.
    Gio::init();
    screen_.helper().push_screen_layer(base_, false);
    dir_.write_file("roms/z.smc");
    dir_.write_file("roms/a.smc");
    dir_.write_file("roms/B.smc");
    dir_.write_file("roms/readme.txt");
    // The two dotted names must stay out of the lists, although .hidden.smc has the wanted
    // extension.
    dir_.write_file("roms/.hidden.smc");
    dir_.make_folder("roms/.cache");
    dir_.make_folder("roms/A");
    // abc and abd share a first letter so that typing it twice has somewhere to go; xyz gives a
    // letter with a single match.
    dir_.write_file("roms/b/abc.smc");
    dir_.write_file("roms/b/abd.smc");
    dir_.write_file("roms/b/xyz.smc");
    dir_.make_folder("roms/b/deep");
    // roms2 begins with the same text as roms but lies outside it, so comparing paths by plain
    // prefix would take it for a folder inside the root.
    dir_.write_file("roms2/other.smc");
  }
  // The idle function uses members of this fixture and must not outlive them.
  ~ChooserTest() override { screen_.helper().disconnect_idle_function("feed_keys"); }

  std::string root() const { return dir_ / "roms"; }

  // Keys for the next run, one per pass of the loop (it drains what was queued before it ran).
  void key(SDLKey sym, uint16_t unicode = 0, SDLMod mod = KMOD_NONE,
           std::function<void()> check = {}) {
    steps_.push_back({HarnessSession::key_event(SDL_KEYDOWN, sym, mod, unicode), std::move(check)});
    screen_.helper().connect_idle_function("feed_keys", [this] {
      // steps_[fed_ - 1] is the key sent on the pass before, which the loop has handled by now.
      // Its check runs before the next key can change anything. Idle passes go on after the keys
      // run out, and checked_ keeps the last check from running again on each of them.
      if (fed_ > 0 && steps_[fed_ - 1].check && !checked_[fed_ - 1]) {
        checked_[fed_ - 1] = true;
        steps_[fed_ - 1].check();
      }
      if (fed_ < steps_.size()) SDL_PushEvent(&steps_[fed_++].event);
    });
    // resize keeps the marks already set, so more keys can be queued after a run, as the test with
    // several starting paths does.
    checked_.resize(steps_.size(), false);
  }
  void letter(char c, std::function<void()> check = {}) {
    // A capital is sent as a keyboard would send it: 'A' becomes the key 'a' with left Shift held
    // and the unicode value 65. Other characters go out unchanged with no modifier.
    key(static_cast<SDLKey>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c), static_cast<uint16_t>(c),
        c >= 'A' && c <= 'Z' ? KMOD_LSHIFT : KMOD_NONE, std::move(check));
  }

  // Gives the rows in display order, with the go-back and choose rows included when the list has
  // them.
  static std::vector<std::string> names(ChooserSelector& selector) {
    std::vector<std::string> shown;
    for (unsigned i = 0; i < selector.get_item_count(); ++i) {
      shown.push_back(selector.get_item_name(static_cast<int>(i)));
    }
    return shown;
  }
  static std::string selected(const ChooserBase& chooser) {
    return chooser.get_current_selector()->selected_item();
  }
  // The header's path is optional and is read here without a test, so call this only once a folder
  // has been shown.
  static std::string path(const ChooserBase& chooser) { return *chooser.get_header()->get_path(); }

  HarnessScreen screen_;
  std::shared_ptr<Layers::ScreenLayer> base_ = Layers::ScreenLayer::create("base", 0);
  GameListTempDir dir_;
  // checked_[i] belongs to steps_[i], and fed_ counts the steps already pushed. When fed_ equals
  // steps_.size() after a run, no key was left unsent because the chooser closed early.
  std::vector<Step> steps_;
  std::vector<bool> checked_;
  std::size_t fed_ = 0;
};

// Logs the status line as each list starts and ends its reading.
class RecordingFileChooser : public FileChooser {
 public:
  using FileChooser::FileChooser;
  std::vector<std::string> log;

 protected:
  void on_selector_scanning(ChooserSelector& selector) override {
    FileChooser::on_selector_scanning(selector);
    log.push_back(get_status_message().value_or("<none>"));
  }
  void on_selector_scanned(ChooserSelector& selector) override {
    FileChooser::on_selector_scanned(selector);
    log.push_back(get_status_message().value_or("<none>"));
  }
};

TEST_F(ChooserTest, FileChooserListsFoldersCaselessThenMatchingFilesByteOrder) {
  auto chooser = std::make_shared<FileChooser>("file_chooser", "Choose a ROM", "smc", root());
  std::vector<std::string> shown;
  key(SDLK_ESCAPE, 27, KMOD_NONE);
  auto result = chooser->run(root());
  EXPECT_EQ(result, std::nullopt);
  // Folders are ordered without regard to case, files by byte value: 'B' is 66, 'a' 97 and 'z'
  // 122. readme.txt fails the extension filter.
  EXPECT_EQ(names(*chooser->get_current_selector()),
            (std::vector<std::string>{"A/", "b/", "B.smc", "a.smc", "z.smc"}));
  EXPECT_TRUE(chooser->get_current_selector()->get_is_root());
  // run() has taken its own layer off again, which leaves the one pushed by the fixture on top.
  EXPECT_EQ(screen_.helper().peek_screen_layer(), base_);
}

TEST_F(ChooserTest, PatternThatDoesNotCompileListsEveryFile) {
  // The bracket is never closed, so this is no valid expression. The filter is then dropped and
  // readme.txt appears, but hidden names still stay out.
  auto chooser = std::make_shared<FileChooser>("file_chooser", "Choose", "(a", root());
  // Home leaves the chooser without a result, as Escape does.
  key(SDLK_HOME);
  EXPECT_EQ(chooser->run(std::nullopt), std::nullopt);
  EXPECT_EQ(names(*chooser->get_current_selector()),
            (std::vector<std::string>{"A/", "b/", "B.smc", "a.smc", "readme.txt", "z.smc"}));
}

TEST_F(ChooserTest, StartingFileOpensItsFolderWithTheFileSelected) {
  auto chooser = std::make_shared<FileChooser>("file_chooser", "Choose", "smc", root());
  key(SDLK_RETURN, 13);
  // The starting file is already selected, so a single Return gives it back.
  EXPECT_EQ(chooser->run(dir_ / "roms/b/abd.smc"), dir_ / "roms/b/abd.smc");
  EXPECT_EQ(path(*chooser), dir_ / "roms/b");
}

TEST_F(ChooserTest, FirstRunKeysOpenTheNearestFolderInsideTheRoot) {
  // A missing file opens its folder on the first row, as no row has its name. A missing folder is
  // climbed out of until one exists, so gone/deeper ends at roms/b. Paths outside the root open
  // the root itself, and "roms/../roms2" counts as outside because the dots are resolved first.
  const struct {
    std::string key;
    std::string path;
    std::string selected;
  } cases[] = {
      {dir_ / "roms/b/gone.smc", dir_ / "roms/b", ".."},
      {dir_ / "roms/b/gone/deeper/x.smc", dir_ / "roms/b", ".."},
      {dir_ / "roms2/other.smc", dir_ / "roms", "A/"},
      {dir_ / "roms/../roms2", dir_ / "roms", "A/"},
      {"/etc/passwd", dir_ / "roms", "A/"},
  };
  for (const auto& c : cases) {
    // Each case needs a new chooser, because the starting path is tested on the first run.
    auto chooser = std::make_shared<FileChooser>("file_chooser", "Choose", "smc", root());
    key(SDLK_ESCAPE, 27);
    EXPECT_EQ(chooser->run(c.key), std::nullopt);
    EXPECT_EQ(path(*chooser), c.path) << c.key;
    EXPECT_EQ(selected(*chooser), c.selected) << c.key;
  }
}

TEST_F(ChooserTest, TypingRepeatsWithinTheRunAndIsCaseSensitive) {
  auto chooser = std::make_shared<FileChooser>("file_chooser", "Choose", "smc", root());
  auto expect_selected = [&chooser](const char* name) {
    return [&chooser, name] { EXPECT_EQ(selected(*chooser), name); };
  };
  // The list opens on "..". The first a finds abc, the second goes on to abd, and the third goes
  // round to abc, as xyz does not match.
  letter('a', expect_selected("abc.smc"));
  letter('a', expect_selected("abd.smc"));
  letter('a', expect_selected("abc.smc"));
  // No name starts with a capital A, so the selection stays where it was.
  letter('A', expect_selected("abc.smc"));
  key(SDLK_DOWN, 0, KMOD_NONE, expect_selected("abd.smc"));
  // The search goes on from the row that Down reached: after abd the next match is abc again.
  letter('a', expect_selected("abc.smc"));
  // Shift does not stop a letter, but a shifted move is ignored.
  key(SDLK_DOWN, 0, KMOD_LSHIFT, expect_selected("abc.smc"));
  letter('x', expect_selected("xyz.smc"));
  key(SDLK_RETURN, 13);
  EXPECT_EQ(chooser->run(dir_ / "roms/b"), dir_ / "roms/b/xyz.smc");
  EXPECT_EQ(fed_, steps_.size());
}

TEST_F(ChooserTest, EnteringAFolderSelectsGoBackAndGoingBackSelectsTheFolderLeft) {
  auto chooser = std::make_shared<FileChooser>("file_chooser", "Choose", "smc", root());
  // Case matters here: b selects the folder "b/" and not the file B.smc.
  letter('b');
  key(SDLK_RETURN, 13, KMOD_NONE, [&] {
    EXPECT_EQ(path(*chooser), dir_ / "roms/b");
    EXPECT_EQ(selected(*chooser), "..");
    // The white bar of the selected row sits at the top of the list.
    EXPECT_EQ(ScreenProbe::pixel(Layers::Controls::Chooser::ChooserBase::SELECTOR_XPOS + 20,
                                 chooser->get_selector_ypos() + 2),
              ScreenProbe::from_sdl(screen_.helper().get_white_color()));
    ScreenShot::save_step("chooser_file_entered_folder");
  });
  // Return on ".." goes up, and the folder just left is selected again so that the user keeps
  // their place.
  key(SDLK_RETURN, 13, KMOD_NONE, [&] {
    EXPECT_EQ(path(*chooser), root());
    EXPECT_EQ(selected(*chooser), "b/");
  });
  // End opens the selected folder, as Return does.
  key(SDLK_END, 0, KMOD_NONE, [&] { EXPECT_EQ(path(*chooser), dir_ / "roms/b"); });
  key(SDLK_ESCAPE, 27);
  EXPECT_EQ(chooser->run(std::nullopt), std::nullopt);
}

TEST_F(ChooserTest, EachFolderIsReadOncePerChooser) {
  auto chooser = std::make_shared<FileChooser>("file_chooser", "Choose", "smc", root());
  std::vector<std::string> first;
  letter('b');
  key(SDLK_RETURN, 13, KMOD_NONE, [&] {
    first = names(*chooser->get_current_selector());
    // The new file would pass the filter, so a second reading of the folder would show it. The
    // next visit must give the old rows instead.
    dir_.write_file("roms/b/new.smc");
  });
  key(SDLK_RETURN, 13);  // ".." back to the root, "b/" selected
  key(SDLK_RETURN, 13, KMOD_NONE,
      [&] { EXPECT_EQ(names(*chooser->get_current_selector()), first); });
  key(SDLK_ESCAPE, 27);
  chooser->run(root());
  EXPECT_EQ(first, (std::vector<std::string>{"..", "deep/", "abc.smc", "abd.smc", "xyz.smc"}));
  EXPECT_EQ(fed_, steps_.size());
}

TEST_F(ChooserTest, FolderStartedInIsNotReadAgainWhenEnteredFromAbove) {
  auto chooser = std::make_shared<RecordingFileChooser>("file_chooser", "Choose", "smc", root());
  // The run starts inside b on "..", so the first Return goes up. The starting path and the path
  // of the row "b/" have to lead to the same stored list, or b would be read twice.
  key(SDLK_RETURN, 13, KMOD_NONE, [&] { dir_.write_file("roms/b/new.smc"); });  // up to the root
  key(SDLK_RETURN, 13, KMOD_NONE, [&] {
    EXPECT_EQ(path(*chooser), dir_ / "roms/b");
    // An index of -1 means that no row has that name.
    EXPECT_EQ(chooser->get_current_selector()->get_index_of_item_named("new.smc"), -1);
  });
  key(SDLK_ESCAPE, 27);
  chooser->run(dir_ / "roms/b");
  EXPECT_EQ(chooser->log.size(), 4u);  // b and the root, each read once
  EXPECT_EQ(fed_, steps_.size());
}

TEST_F(ChooserTest, ReadingAFolderShowsItInTheStatusLineOncePerFolder) {
  auto chooser = std::make_shared<RecordingFileChooser>("file_chooser", "Choose", "smc", root());
  letter('b');
  key(SDLK_RETURN, 13);
  key(SDLK_RETURN, 13);
  key(SDLK_ESCAPE, 27);
  chooser->run(root());
  // Two folders are read, the root and b, with two entries each. The second Return goes back to
  // the root, whose rows are already there, and so adds no entry.
  EXPECT_EQ(chooser->log, (std::vector<std::string>{"Reading directory...", "<none>",
                                                    "Reading directory...", "<none>"}));
}

TEST_F(ChooserTest, MovesWrapAndPagesStopAtTheEnds) {
  auto chooser = std::make_shared<FileChooser>("file_chooser", "Choose", "smc", root());
  auto expect_selected = [&chooser](const char* name) {
    return [&chooser, name] { EXPECT_EQ(selected(*chooser), name); };
  };
  // The rows are A/, b/, B.smc, a.smc and z.smc. Up from the first goes round to the last, and
  // Down from there returns to the first.
  key(SDLK_UP, 0, KMOD_NONE, expect_selected("z.smc"));
  key(SDLK_DOWN, 0, KMOD_NONE, expect_selected("A/"));
  key(SDLK_DOWN, 0, KMOD_NONE, expect_selected("b/"));
  key(SDLK_PAGEDOWN, 0, KMOD_NONE, expect_selected("z.smc"));
  key(SDLK_PAGEDOWN, 0, KMOD_NONE, expect_selected("b/"));
  key(SDLK_PAGEUP, 0, KMOD_NONE, expect_selected("A/"));
  key(SDLK_PAGEUP, 0, KMOD_NONE, expect_selected("b/"));
  key(SDLK_RIGHT, 0, KMOD_NONE, expect_selected("z.smc"));
  // Pressing Right again on the last row stays there, where Down would go round.
  key(SDLK_RIGHT, 0, KMOD_NONE, expect_selected("z.smc"));
  key(SDLK_LEFT, 0, KMOD_NONE, expect_selected("A/"));
  key(SDLK_ESCAPE, 27);
  EXPECT_EQ(chooser->run(root()), std::nullopt);
  EXPECT_EQ(fed_, steps_.size());
}

TEST_F(ChooserTest, FolderChooserStartsOnTheChooseItemAndReturnsTheListedFolder) {
  auto chooser = std::make_shared<FolderChooser>("folder_chooser", "Choose a folder", root());
  // In the root the choose item is the first row and is already selected, so Return alone picks
  // the root.
  key(SDLK_RETURN, 13);
  EXPECT_EQ(chooser->run(root()), root());
  // Folder names have no trailing slash in this list, and files are left out.
  EXPECT_EQ(names(*chooser->get_current_selector()),
            (std::vector<std::string>{"(Choose this folder)", "A", "b"}));
}

TEST_F(ChooserTest, FolderChooserOpensFoldersAndChoosesInside) {
  auto chooser = std::make_shared<FolderChooser>("folder_chooser", "Choose a folder", root());
  // Two moves down from the choose item pass A and reach b.
  key(SDLK_DOWN);
  key(SDLK_DOWN);
  key(SDLK_RETURN, 13, KMOD_NONE, [&] {
    EXPECT_EQ(path(*chooser), dir_ / "roms/b");
    EXPECT_EQ(names(*chooser->get_current_selector()),
              (std::vector<std::string>{"..", "(Choose this folder)", "deep"}));
    EXPECT_EQ(selected(*chooser), "..");
  });
  // Inside b the selection starts on "..", so one move down reaches the choose item. Enter on the
  // keypad then accepts it like Return.
  key(SDLK_DOWN);
  key(SDLK_KP_ENTER, 13);
  EXPECT_EQ(chooser->run(std::nullopt), dir_ / "roms/b");
}

TEST_F(ChooserTest, FolderChooserStartingBelowTheRootSelectsTheChooseItem) {
  auto chooser = std::make_shared<FolderChooser>("folder_chooser", "Choose a folder", root());
  key(SDLK_RETURN, 13);
  // The missing folder gives way to its nearest existing parent, deep. Return picks deep at once,
  // so the choose item was selected and not the ".." above it.
  EXPECT_EQ(chooser->run(dir_ / "roms/b/deep/gone"), dir_ / "roms/b/deep");
}

TEST_F(ChooserTest, RootWithATrailingSlashHasNoGoBackItem) {
  // "roms/" and "roms" are one folder. Comparing them as plain text would make the root look like
  // a folder below it and offer a way up.
  auto chooser = std::make_shared<FolderChooser>("folder_chooser", "Choose", root() + "/");
  key(SDLK_ESCAPE, 27);
  EXPECT_EQ(chooser->run(root() + "/"), std::nullopt);
  EXPECT_TRUE(chooser->get_current_selector()->get_is_root());
  EXPECT_EQ(names(*chooser->get_current_selector()).front(), "(Choose this folder)");
}

TEST_F(ChooserTest, MissingRootFallsBackToTheTopFolder) {
  // The constructor alone settles the root, so no keys and no run are needed.
  FolderChooser chooser("folder_chooser", "Choose", dir_ / "missing");
  EXPECT_EQ(chooser.get_root_path(), "/");
}

TEST_F(ChooserTest, HeaderShowsTheEndOfALongPath) {
  auto header = std::make_shared<Menus::ChooserHeader>("header");
  auto& helper = screen_.helper();
  header->set_text("Title", "/" + std::string(200, 'x') + "/END", false);
  // The path's last characters sit at the right edge of the header.
  const int path_y = helper.get_monospaced_font_height() + 5;
  // Counts the pixels that are not black in the last 20 columns of the path line; a single one
  // shows that text reaches the edge.
  const int lit =
      ScreenProbe::count_not(ScreenProbe::Rgb{0, 0, 0}, Menus::ChooserHeader::WIDTH - 20, path_y,
                             20, helper.get_monospaced_small_font_height(), header->get_surface());
  EXPECT_GT(lit, 0);
}

}  // namespace
