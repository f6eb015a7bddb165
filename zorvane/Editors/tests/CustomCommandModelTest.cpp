/*
 * Drives CustomCommandModel without a window: the callbacks from view() copy what the model
 * reports into the shown_* fields, so a test can compare the model's own state with what its view
 * was told. A model is built from an optional stored command, an optional stock script, a name and
 * an optional folder, and start() hands it the view before events such as text_changed() or
 * respond() are sent. Scripts to read are real files in a temporary folder made anew for each
 * test. The later tests call static functions of CustomCommandScript directly, for reading,
 * highlighting and checking ids.
 */
#include "Editors/CustomCommandModel.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <glibmm/fileutils.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "Editors/CustomCommandScript.h"

namespace fs = std::filesystem;
using Editors::CustomCommandModel;
using Editors::CustomCommandScript;

namespace {

// A record of what the model told its view, with a folder for scripts to open.
class CustomCommandModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // GLib replaces the XXXXXX with a unique suffix and gives the caller ownership of the returned
    // string, so it is copied into temp_ and then freed with g_free.
    gchar* made = g_dir_make_tmp("zorvane-command-XXXXXX", nullptr);
    temp_ = made;
    g_free(made);
  }
  void TearDown() override {
    std::error_code ignored;
    // The error_code overload reports a failed removal instead of throwing, so leftovers do not
    // fail a test. Symbolic links are removed themselves and not followed.
    fs::remove_all(temp_, ignored);
  }

  // Creates missing parent folders first, so a name may hold a subfolder, as "mnt/run.sh" does.
  // The text keeps its own length, so a NUL byte inside it reaches the file.
  std::string write(const std::string& name, const std::string& text) {
    const std::string path = temp_ + "/" + name;
    fs::create_directories(fs::path(path).parent_path());
    Glib::file_set_contents(path, text);
    return path;
  }

  // The callbacks capture the fixture by pointer, so a model must not outlive it; the tests keep
  // their models as locals for that reason.
  CustomCommandModel::View view() {
    CustomCommandModel::View calls;
    calls.set_text = [this](const std::string& text) { shown_text_ = text; };
    calls.set_stock_active = [this](bool active) { shown_stock_ = active; };
    calls.set_frame_label = [this](const std::string& label) { shown_label_ = label; };
    calls.set_buttons_visible = [this](bool visible) { shown_buttons_ = visible; };
    calls.start_terminal = [this] { terminals_++; };
    return calls;
  }

  std::string temp_;
  // No test expects "(none)", so a check of the shown text cannot pass before set_text has been
  // called.
  std::string shown_text_ = "(none)";
  bool shown_stock_ = false;
  std::string shown_label_;
  // Starts true, so the false expected after switching to page 1 can only come from a callback.
  bool shown_buttons_ = true;
  int terminals_ = 0;
};

// Crosses a stored command with a stock script. A stored command wins even when stock text exists,
// stock alone starts active, and with neither the text is the "#/bin/sh\n" template under the
// Custom label.
TEST_F(CustomCommandModelTest, StartsFromTheStockScriptOnlyWithoutAStoredCommand) {
  struct Case {
    const char* name;
    std::optional<std::string> value;
    std::optional<std::string> stock;
    bool stock_active;
    std::string text;
    std::string label;
  };
  const Case cases[] = {
      {"stock, no value", std::nullopt, "run.sh body\n", true, "run.sh body\n",
       "<b>bin/run &amp; go</b>"},
      {"stock and value", "echo mine", "run.sh body\n", false, "echo mine", "<b>Custom</b>"},
      {"no stock, no value", std::nullopt, std::nullopt, false, "#/bin/sh\n", "<b>Custom</b>"},
      {"no stock, value", "echo mine", std::nullopt, false, "echo mine", "<b>Custom</b>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case leaves this true and the fixture is shared by all cases, so a stale value
    // would otherwise leak into a case where the model sends no notification.
    shown_stock_ = false;
    // The name holds an ampersand because the label is markup: "bin/run & go" has to come out as
    // "bin/run &amp; go" between the bold tags.
    CustomCommandModel model(c.value, c.stock, "bin/run & go", temp_);
    model.start(view());
    EXPECT_EQ(model.get_stock_active(), c.stock_active);
    EXPECT_EQ(shown_stock_, c.stock_active);
    EXPECT_EQ(model.get_text(), c.text);
    EXPECT_EQ(shown_text_, c.text);
    EXPECT_EQ(model.get_frame_label(), c.label);
    EXPECT_EQ(shown_label_, c.label);
  }
}

TEST_F(CustomCommandModelTest, StockOnAndOffAndEditingTheStockText) {
  CustomCommandModel model(std::nullopt, std::string("stock\n"), "run.sh", temp_);
  model.start(view());
  ASSERT_TRUE(model.get_stock_active());

  // Editing the stock text makes it custom; the text stays.
  model.text_changed("stock\nx");
  EXPECT_FALSE(model.get_stock_active());
  EXPECT_FALSE(shown_stock_);
  EXPECT_EQ(model.get_frame_label(), "<b>Custom</b>");
  EXPECT_EQ(model.get_text(), "stock\nx");

  // Switching stock on discards the edit: "stock\nx" becomes "stock\n" again. Switching it off
  // below changes only the label and leaves the stock text as a starting point for a custom
  // command.
  model.stock_toggled(true);
  EXPECT_EQ(shown_text_, "stock\n");
  EXPECT_EQ(model.get_frame_label(), "<b>run.sh</b>");
  model.stock_toggled(false);
  EXPECT_EQ(model.get_frame_label(), "<b>Custom</b>");
  EXPECT_EQ(model.get_text(), "stock\n");
  model.text_changed("more");
  EXPECT_FALSE(model.get_stock_active());
}

// What revert() goes back to is settled by the constructor arguments: the stored command, else the
// stock script with its switch on again, else the template.
TEST_F(CustomCommandModelTest, RevertRestoresTheStoredTextElseTheStockScript) {
  {
    CustomCommandModel model(std::string("echo mine"), std::string("stock"), "run.sh", temp_);
    model.start(view());
    // Puts the stock script in place of the stored command first, so revert() has both the switch
    // and the text to restore.
    model.stock_toggled(true);
    model.revert();
    EXPECT_FALSE(model.get_stock_active());
    EXPECT_EQ(shown_text_, "echo mine");
  }
  {
    CustomCommandModel model(std::nullopt, std::string("stock"), "run.sh", temp_);
    model.start(view());
    model.text_changed("edited");
    model.revert();
    EXPECT_TRUE(model.get_stock_active());
    EXPECT_EQ(shown_text_, "stock");
  }
  {
    CustomCommandModel model(std::nullopt, std::nullopt, "run.sh", std::nullopt);
    model.start(view());
    model.text_changed("edited");
    model.revert();
    EXPECT_EQ(shown_text_, "#/bin/sh\n");
  }
}

// A successful open() acts like an edit and turns stock off. A failed one returns false and leaves
// both the model's text and the shown text as they were.
TEST_F(CustomCommandModelTest, OpenLoadsAReadableScriptAndKeepsTheTextOtherwise) {
  CustomCommandModel model(std::nullopt, std::string("stock"), "run.sh", temp_);
  model.start(view());
  EXPECT_TRUE(model.open(write("other.sh", "echo other\n")));
  EXPECT_EQ(shown_text_, "echo other\n");
  EXPECT_FALSE(model.get_stock_active());
  EXPECT_FALSE(shown_stock_);

  // The length of 5 keeps the NUL byte, since a plain literal would end at "ab". The byte e9 alone
  // is not valid UTF-8, and the last path is a folder, not a file.
  const std::string unreadable[] = {write("binary", std::string("ab\0cd", 5)),
                                    write("latin1", "caf\xe9"), temp_ + "/missing", temp_};
  for (const auto& path : unreadable) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(model.open(path));
    EXPECT_EQ(shown_text_, "echo other\n");
    EXPECT_EQ(model.get_text(), "echo other\n");
  }
}

// The result is trimmed before it is judged: "\n  stock x \n\n" gives "stock x", while "  #/bin/sh
// \n" shrinks to the template and gives none. Both accepting the stock script and cancelling give
// no result, so get_ok_given() is what tells them apart.
TEST_F(CustomCommandModelTest, OkGivesTheTrimmedTextAndNoneForStockEmptyOrTheTemplate) {
  struct Case {
    const char* name;
    std::optional<std::string> stock;
    std::optional<std::string> typed;
    bool ok;
    bool ok_given;
    std::optional<std::string> result;
  };
  const Case cases[] = {
      {"stock kept", "stock", std::nullopt, true, true, std::nullopt},
      {"stock edited", "stock", "\n  stock x \n\n", true, true, "stock x"},
      {"cleared", std::nullopt, " \n\t", true, true, std::nullopt},
      {"untouched template", std::nullopt, std::nullopt, true, true, std::nullopt},
      {"template with blanks", std::nullopt, "  #/bin/sh  \n", true, true, std::nullopt},
      {"script", std::nullopt, "#!/bin/sh\necho hi\n", true, true, "#!/bin/sh\necho hi"},
      {"cancel", std::nullopt, "echo hi", false, false, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CustomCommandModel model(std::nullopt, c.stock, "run.sh", temp_);
    model.start(view());
    // Without typed text the model keeps what start() put there, which is how the untouched stock
    // and template cases arise.
    if (c.typed) model.text_changed(*c.typed);
    model.respond(c.ok);
    EXPECT_EQ(model.get_ok_given(), c.ok_given);
    EXPECT_EQ(model.get_result(), c.result);
  }
}

TEST_F(CustomCommandModelTest, TheTerminalStartsOnceAndOnlyWithTabsAndAFolder) {
  {
    CustomCommandModel model(std::nullopt, std::string("stock"), "run.sh", temp_);
    model.start(view());
    EXPECT_TRUE(model.has_terminal());
    // Page 1 hides the buttons and starts the terminal on the first visit; page 0 brings the
    // buttons back. The second visit below must leave the count at 1.
    model.page_switched(1);
    EXPECT_FALSE(shown_buttons_);
    model.page_switched(0);
    EXPECT_TRUE(shown_buttons_);
    model.page_switched(1);
    EXPECT_EQ(terminals_, 1);
    EXPECT_EQ(model.get_terminals_started(), 1);
  }
  // These two models are never started, so the answers come from the constructor arguments alone:
  // opening needs a folder, the terminal needs a folder and a stock script.
  CustomCommandModel no_stock(std::nullopt, std::nullopt, "run.sh", temp_);
  EXPECT_TRUE(no_stock.has_open());
  EXPECT_FALSE(no_stock.has_terminal());
  CustomCommandModel no_folder(std::nullopt, std::string("stock"), "run.sh", std::nullopt);
  EXPECT_FALSE(no_folder.has_open());
  EXPECT_FALSE(no_folder.has_terminal());
}

TEST_F(CustomCommandModelTest, ReadShowsOnlyTextFilesInsideTheRoot) {
  const std::string root = temp_ + "/mnt";
  write("mnt/run.sh", "echo run\n");
  write("outside.sh", "echo outside\n");
  // One byte over the limit is refused, while limit.sh with exactly kMaxSize bytes is still read,
  // so the limit is inclusive.
  write("mnt/big.sh", std::string(CustomCommandScript::kMaxSize + 1, 'x'));
  write("mnt/limit.sh", std::string(CustomCommandScript::kMaxSize, 'x'));
  write("mnt/nul.sh", std::string("a\0b", 3));
  write("mnt/latin1.sh", "caf\xe9\n");
  // The link lies inside the root but leads out of it, so the target decides and not the path as
  // written; inner.sh is a link that stays inside and is accepted.
  fs::create_symlink(temp_ + "/outside.sh", root + "/escape.sh");
  fs::create_symlink(root + "/run.sh", root + "/inner.sh");
  fs::create_directories(root + "/folder");
  // A blocking open of a FIFO waits for a writer and none exists here, so a reader that did not
  // rule it out would hang the test.
  ASSERT_EQ(mkfifo((root + "/fifo").c_str(), 0600), 0);
  struct Case {
    const char* name;
    bool readable;
  };
  const Case cases[] = {{"run.sh", true},     {"inner.sh", true}, {"limit.sh", true},
                        {"escape.sh", false}, {"big.sh", false},  {"nul.sh", false},
                        {"latin1.sh", false}, {"missing", false}, {"folder", false},
                        {"fifo", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    auto text = CustomCommandScript::read(root + "/" + c.name, root, error);
    EXPECT_EQ(text.has_value(), c.readable) << error;
    EXPECT_EQ(error.empty(), c.readable);
  }
  std::string error;
  EXPECT_EQ(CustomCommandScript::read(root + "/inner.sh", root, error), "echo run\n");
  // The root's own path may run through a link.
  fs::create_directory_symlink(root, temp_ + "/link-to-mnt");
  // A check that resolved the file but not the root would take this script for one outside the
  // root.
  EXPECT_TRUE(
      CustomCommandScript::read(temp_ + "/link-to-mnt/run.sh", temp_ + "/link-to-mnt", error));
}

TEST(CustomCommandScriptTest, HighlightsCommentsStringsKeywordsAndVariables) {
  using Kind = CustomCommandScript::Kind;
  using Span = CustomCommandScript::Span;
  struct Case {
    const char* text;
    std::vector<Span> spans;
  };
  // Spans are half-open and count characters, not bytes: in the case with the two-byte é, $x is at
  // 10 to 12, where bytes would give 11 to 13. Variables inside double quotes get their own span
  // after the enclosing string's, while single quotes hide them. A # within a word starts no
  // comment, an escaped quote opens no string, and an unterminated string runs to the end of the
  // text.
  const Case cases[] = {
      {"#/bin/sh\n", {{0, 8, Kind::COMMENT}}},
      {"echo a#b # c", {{9, 12, Kind::COMMENT}}},
      {"if [ -x run ]; then ./run; fi",
       {{0, 2, Kind::KEYWORD}, {15, 19, Kind::KEYWORD}, {27, 29, Kind::KEYWORD}}},
      {"iffy done_ xdo", {}},
      {"echo 'a $b # c'", {{5, 15, Kind::STRING}}},
      {"echo \"a $HOME ${X}\" $1",
       {{5, 19, Kind::STRING},
        {8, 13, Kind::VARIABLE},
        {14, 18, Kind::VARIABLE},
        {20, 22, Kind::VARIABLE}}},
      {"echo \\\"no string", {}},
      {"echo \"unterminated", {{5, 18, Kind::STRING}}},
      {"echo caf\xc3\xa9 $x", {{10, 12, Kind::VARIABLE}}},
      {"echo $ alone", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CustomCommandScript::highlight(c.text), c.spans);
  }
}

TEST(CustomCommandScriptTest, OnlyIdsWithoutSeparatorsQuotesOrControlsNameAScript) {
  for (const char* id : {"emu", "emu.v2", "a-b_c"})
    EXPECT_TRUE(CustomCommandScript::is_safe_app_id(id)) << id;
  // A dot is accepted within an id, as in "emu.v2", but "." and ".." are refused as whole ids. A
  // space is refused as well, and so is the empty id.
  for (const char* id : {"", ".", "..", "../x", "a b", "a'b", "a\"b", "a\nb"})
    EXPECT_FALSE(CustomCommandScript::is_safe_app_id(id)) << id;
}

}  // namespace
