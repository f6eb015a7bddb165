/*
 * Drives the entity store through save, load and remove, then compares its answers with the files
 * found directly below root_. The fixture supplies both store_ and root_, so a test can plant a
 * damaged, locked or leftover file and watch how the store treats it. Failures arrive in distinct
 * forms: RuntimeError for a bad request or a missing entity, YamlError for bad content,
 * Glib::FileError for trouble with reading or replacing a file, and Gio::Error for a failed
 * deletion. Later tests follow the hidden temporary file that a save writes before its rename, and
 * the clean-up of those that were left behind.
 */
#include <giomm/error.h>
#include <glib/gstdio.h>
#include <glibmm/fileutils.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "DataInterfaceTestSupport.h"
#include "libquillory/YamlError.h"
#include "libquillory/testing/CreatedNames.h"

namespace {

using DataInterfaceTesting::expect_runtime_error;
using DataInterfaceTesting::listing;
using DataInterfaceTesting::StoreFixture;
using DemoTypes::Player;
using Quillory::DataInterface;
using Quillory::RuntimeError;
using Quillory::YamlError;

// TEST_F takes the suite name from the fixture class, so this empty subclass exists for its name.
class DataInterfaceTest : public StoreFixture {};

// An entity with a property whose value no file can hold.
class Unwritable : public Quillory::NamedEntity {
 public:
  // The getter of "odd" yields an empty Value under an empty Type, which is what makes a save of
  // this entity fail. Its setter drops what it is given.
  static Quillory::Type static_type() {
    static const Quillory::Type type =
        Quillory::ClassBuilder<Unwritable, Quillory::NamedEntity>("DemoUnwritable")
            .value_property(
                "odd", Quillory::Type(), [](const Unwritable&) { return Quillory::Value(); },
                [](Unwritable&, Quillory::Value&&) {})
            .build();
    return type;
  }
  // Without this override the store would take the entity for its base type, and the test's
  // "DemoUnwritable" folder would not be the one in use.
  Quillory::Type get_type() const override { return static_type(); }
};

// Collects the debug messages while it lives.
class DebugLog {
 public:
  // GLib returns the handler that was in force, which the destructor needs in order to put it
  // back. It also keeps this object's address as user data.
  DebugLog() { previous_ = g_log_set_default_handler(&DebugLog::handle, this); }
  ~DebugLog() { g_log_set_default_handler(previous_, nullptr); }
  // A copy would restore the handler a second time, while GLib went on writing to the first
  // object.
  DebugLog(const DebugLog&) = delete;
  DebugLog& operator=(const DebugLog&) = delete;
  const std::vector<std::string>& messages() const { return messages_; }

 private:
  static void handle(const gchar*, GLogLevelFlags level, const gchar* message, gpointer self) {
    // The level is a set of bits that can carry flags besides the level itself, hence the mask
    // instead of a comparison. Messages of other levels are dropped without being printed.
    if (level & G_LOG_LEVEL_DEBUG) static_cast<DebugLog*>(self)->messages_.push_back(message);
  }
  GLogFunc previous_;
  std::vector<std::string> messages_;
};

TEST_F(DataInterfaceTest, SavesTheWorkedExampleByteForByteAndLoadsItBack) {
  auto ann = DemoTypes::make_ann();
  // Loading ann follows her partner reference, so bob needs a file of his own before the load
  // below.
  store_->save(*ann->get_partner());
  store_->save(*ann);

  EXPECT_EQ(ann->get_id(), "ann");
  EXPECT_EQ(root_.read("DemoPlayer/ann"), DemoTypes::ann_file_text());

  auto loaded = store_->load<Player>("ann");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->get_id(), "ann");
  EXPECT_EQ(loaded->get_name(), "Ann");
  EXPECT_EQ(loaded->get_level(), 3);
  // Exact equality is intended: the number's text must read back as the very same double.
  EXPECT_EQ(loaded->get_ratio(), 0.1);
  EXPECT_EQ(loaded->get_mode(), DemoTypes::Mode::FAST);
  EXPECT_EQ(loaded->get_motto(), "a: b");
  // An unset optional must come back unset, not as an empty string.
  EXPECT_EQ(loaded->get_note(), std::nullopt);
  EXPECT_EQ(loaded->get_tags()->items(), (std::vector<std::string>{"x", "y z"}));
  EXPECT_EQ(loaded->get_limits()->size(), 1);
  EXPECT_EQ(loaded->get_limits()->get("hp"), 10);
  ASSERT_TRUE(loaded->get_partner());
  EXPECT_EQ(loaded->get_partner()->get_id(), "bob");
  EXPECT_EQ(loaded->get_partner()->get_name(), "Bob");
}

TEST_F(DataInterfaceTest, SavingANewNamedEntityMakesItsTypeFolderAndSetsTheGeneratedId) {
  Player player;
  player.set_name("Super Nintendo");
  store_->save(player);
  // The id comes from the name, with the space dropped and the letters in lower case, and the save
  // stores it in the entity.
  EXPECT_EQ(player.get_id(), "supernintendo");
  EXPECT_TRUE(root_.exists("DemoPlayer/supernintendo"));
}

TEST_F(DataInterfaceTest, ANewRootFolderIsMadeByTheFirstSave) {
  DataInterface store(root_.file("not/yet"));
  EXPECT_EQ(store.get_root_folder(), root_.file("not/yet"));
  // Constructing a store touches no disk; the missing folders appear with the first save.
  EXPECT_FALSE(root_.exists("not"));
  Player player;
  // An empty folder argument means the root itself, so the file is "p" and not "DemoPlayer/p".
  store.save(player, "p", "");
  EXPECT_TRUE(root_.exists("not/yet/p"));
}

TEST_F(DataInterfaceTest, SaveKeepsTheOldFileWhenTheEntityCannotBeWritten) {
  root_.write("DemoUnwritable/u", "name: old\n");
  Unwritable entity;
  expect_runtime_error([&] { store_->save(entity, "u"); }, RuntimeError::INVALID,
                       "Unsupported type: ");
  EXPECT_EQ(root_.read("DemoUnwritable/u"), "name: old\n");
  // The entity takes the explicit id only once the save has succeeded.
  EXPECT_EQ(entity.get_id(), std::nullopt);
}

TEST_F(DataInterfaceTest, SaveReplacesTheOldFileWhole) {
  Player player;
  // The first text is far longer than the second, so overwriting in place without truncating would
  // leave some of the 500 letters behind.
  player.set_motto(std::string(500, 'm'));
  store_->save(player, "p");
  player.set_motto("short");
  // No id is passed here: the first save gave the entity the id "p", which leads back to the same
  // file.
  store_->save(player);
  EXPECT_EQ(store_->load<Player>("p")->get_motto(), "short");
  EXPECT_EQ(player.get_id(), "p");
}

TEST_F(DataInterfaceTest, LoadingAMissingIdIsNotFound) {
  expect_runtime_error([&] { store_->load<Player>("nobody"); }, RuntimeError::NOT_FOUND,
                       "DemoPlayer 'nobody' not found.");
}

TEST_F(DataInterfaceTest, AFileThatIsNoEntityMappingIsAParseError) {
  // The first four parse but hold no mapping, as a scalar, a sequence or nothing at all; the last
  // is broken syntax. Callers get the same PARSE code for both kinds.
  const std::string texts[] = {"just a scalar\n", "- a\n- sequence\n", "", "# only a comment\n",
                               "key: [unclosed\n"};
  for (const std::string& text : texts) {
    root_.write("DemoPlayer/damaged", text);
    try {
      store_->load<Player>("damaged");
      // ADD_FAILURE records the fault and goes on, so the remaining texts are still tried.
      ADD_FAILURE() << "loaded: " << text;
    } catch (const YamlError& error) {
      EXPECT_EQ(error.code(), YamlError::PARSE) << text;
    }
  }
}

TEST_F(DataInterfaceTest, AFileThatCannotBeReadIsAFileErrorNotNotFound) {
  // Something that exists but cannot be read as a file.
  g_mkdir_with_parents(root_.file("DemoPlayer/folder").c_str(), 0700);
  try {
    store_->load<Player>("folder");
    ADD_FAILURE() << "loaded a folder";
  } catch (const Glib::FileError& error) {
    // NO_SUCH_ENTITY would tell the caller that the id is free, although something occupies its
    // place.
    EXPECT_NE(error.code(), Glib::FileError::NO_SUCH_ENTITY);
  }
}

TEST_F(DataInterfaceTest, AFileWithoutReadPermissionIsAFileError) {
  if (geteuid() == 0) {
    GTEST_SKIP() << "permissions do not stop root";
  }
  root_.write("DemoPlayer/locked", "name: x\n");
  g_chmod(root_.file("DemoPlayer/locked").c_str(), 0);
  EXPECT_THROW(store_->load<Player>("locked"), Glib::FileError);
}

TEST_F(DataInterfaceTest, OnlyTheFirstDocumentOfAFileIsRead) {
  // The "---" line begins a second YAML document, which is ignored without an error.
  root_.write("DemoPlayer/two", "name: First\n---\nname: Second\n");
  EXPECT_EQ(store_->load<Player>("two")->get_name(), "First");
}

// A save killed between writing its temporary file and the rename leaves that file beside the
// entity's; it holds a whole entity, so only its name keeps the next start from loading it.
TEST_F(DataInterfaceTest, TheTemporaryFileOfAnUnfinishedSaveIsNeverLoaded) {
  Player player;
  player.set_name("Nes");
  store_->save(player, "nes");
  std::vector<std::string> temporary;
  {
    // The folder exists already from the save above, so the names gathered here come from the
    // second save alone.
    TestSupport::CreatedNames created(root_.file("DemoPlayer"));
    store_->save(player, "nes");
    for (const std::string& name : created.names()) {
      // The final name may be reported too, because the rename makes it appear in the folder; what
      // remains is the temporary name.
      if (name != "nes") temporary.push_back(name);
    }
  }
  ASSERT_EQ(temporary.size(), 1u) << "one temporary file per save";
  const std::string leftover = temporary.front();
  root_.write("DemoPlayer/" + leftover, root_.read("DemoPlayer/nes"));
  // Hidden names that are no save's leftovers stay untouched.
  root_.write("DemoPlayer/.nes.damaged", "name: [unclosed\n");
  root_.write("DemoPlayer/._nes", "\x01\x02 resource fork");

  DebugLog log;
  std::vector<std::string> ids;
  // Listing the folder does two jobs: it yields the entities and deletes leftovers of cut-off
  // saves, with a debug message naming the deleted file. The log must therefore be in place before
  // this call.
  for (const std::shared_ptr<Player>& loaded : store_->load_all<Player>()) {
    ids.push_back(loaded->get_id().value_or(""));
  }
  EXPECT_EQ(ids, std::vector<std::string>{"nes"});
  EXPECT_FALSE(root_.exists("DemoPlayer/" + leftover)) << leftover;
  EXPECT_TRUE(root_.exists("DemoPlayer/.nes.damaged"));
  EXPECT_TRUE(root_.exists("DemoPlayer/._nes"));
  const auto mentions = [&](const std::string& message) {
    return message.find(leftover) != std::string::npos;
  };
  EXPECT_TRUE(std::any_of(log.messages().begin(), log.messages().end(), mentions));
  EXPECT_EQ(store_->list_ids("DemoPlayer"), std::vector<std::string>{"nes"});
}

// A folder that is never listed (the root's own files, a game-list cache folder) is cleared of a
// file's cut-off saves by its next save, for that file only: other ids' leftovers and hidden files
// stay.
TEST_F(DataInterfaceTest, ASaveRemovesTheLeftoversOfItsOwnFileOnly) {
  struct Case {
    const char* what;
    const char* folder;
    std::function<void()> save;
  };
  Player player;
  // The two ways of saving must clean up alike, in a type folder and in a nested one. The lambdas
  // only run in the loop, after the leftovers have been planted.
  const Case cases[] = {
      {"save", "DemoPlayer", [&] { store_->save(player, "nes"); }},
      {"save_text", "Cache/nes", [&] { store_->save_text("nes", "Cache/nes", "- a"); }},
  };
  for (const Case& c : cases) {
    const std::string folder = std::string(c.folder) + "/";
    // A leftover is a dot, the id, ".tmp-" and exactly six letters or digits.
    const std::vector<std::string> own = {".nes.tmp-a1B2c3", ".nes.tmp-zzzzzz"};
    // Near misses for the id "nes": "abc" is too short, "abc12!" has a character that is no letter
    // or digit, and the last four belong to the ids "nesx", "ne", ".nes" and "snes". A looser
    // match would delete another file's data.
    const std::vector<std::string> kept = {
        ".nes.damaged",     "._nes",          ".nes.tmp-abc",     ".nes.tmp-abc12!",
        ".nesx.tmp-abc123", ".ne.tmp-abc123", "..nes.tmp-abc123", ".snes.tmp-abc123"};
    for (const std::string& name : own) root_.write(folder + name, "nes: half\n");
    for (const std::string& name : kept) root_.write(folder + name, "other\n");

    DebugLog log;
    c.save();
    EXPECT_TRUE(root_.exists(folder + "nes")) << c.what;
    for (const std::string& name : own) {
      EXPECT_FALSE(root_.exists(folder + name)) << c.what << " " << name;
      const auto mentions = [&](const std::string& message) {
        return message.find(folder + name) != std::string::npos;
      };
      EXPECT_TRUE(std::any_of(log.messages().begin(), log.messages().end(), mentions))
          << c.what << " " << name;
    }
    for (const std::string& name : kept) {
      EXPECT_TRUE(root_.exists(folder + name)) << c.what << " " << name;
    }
  }
}

TEST_F(DataInterfaceTest, AFailedSaveLeavesNoTemporaryFile) {
  // A folder in the file's place: the rename cannot replace it.
  g_mkdir_with_parents(root_.file("DemoPlayer/blocked/inside").c_str(), 0700);
  Player player;
  EXPECT_THROW(store_->save(player, "blocked"), Glib::FileError);
  EXPECT_EQ(player.get_id(), std::nullopt);
  // The listing includes hidden names, so this equality also shows that no ".blocked.tmp-" file
  // remains.
  EXPECT_EQ(listing(root_.file("DemoPlayer")), std::vector<std::string>{"blocked"});
}

TEST_F(DataInterfaceTest, RemoveDeletesTheFileAndTheEntityKeepsItsId) {
  Player player;
  store_->save(player, "p");
  store_->remove(player);
  EXPECT_FALSE(root_.exists("DemoPlayer/p"));
  // Keeping the id lets a later save without an explicit id write the same file again.
  EXPECT_EQ(player.get_id(), "p");
}

TEST_F(DataInterfaceTest, RemoveByTypeAndIdNeedsNoEntity) {
  Player renamed;
  renamed.set_name("New Name");
  store_->save(renamed, "oldname");
  // A rename: save under the new id first, then remove the old file.
  store_->save(renamed, renamed.generate_id());
  // The entity carries the id "newname" by now, so the old file can only be named by type and id.
  store_->remove<Player>("oldname");
  EXPECT_FALSE(root_.exists("DemoPlayer/oldname"));
  EXPECT_EQ(store_->load<Player>("newname")->get_name(), "New Name");
}

TEST_F(DataInterfaceTest, RemoveFailures) {
  Player unsaved;
  expect_runtime_error([&] { store_->remove(unsaved); }, RuntimeError::INVALID,
                       "Invalid attempt to delete unsaved DemoPlayer entity.");
  Player elsewhere;
  store_->save(elsewhere, "e", "Elsewhere");
  // The removal looks in the type's own folder and does not remember that the entity was saved to
  // "Elsewhere".
  expect_runtime_error([&] { store_->remove(elsewhere); }, RuntimeError::NOT_FOUND,
                       "DemoPlayer entity 'e' not found for deletion.");
  EXPECT_TRUE(root_.exists("DemoPlayer"));
  EXPECT_TRUE(root_.exists("Elsewhere/e"));
  // Joined to "DemoPlayer", the first id would reach the file saved above, so the refusal has to
  // come before the path is used.
  for (const std::string id : {"../Elsewhere/e", ".", ".."}) {
    expect_runtime_error([&] { store_->remove<Player>(id); }, RuntimeError::INVALID,
                         "Invalid Entity ID: '" + id + "'");
  }
  EXPECT_TRUE(root_.exists("Elsewhere/e"));
}

TEST_F(DataInterfaceTest, ADeletionFailureIsPassedOnAsGioError) {
  // Writing "inside" turns "full" into a folder with content, which GIO refuses to delete.
  root_.write("DemoPlayer/full/inside", "x");
  try {
    store_->remove<Player>("full");
    ADD_FAILURE() << "removed a folder that is not empty";
  } catch (const Gio::Error& error) {
    EXPECT_EQ(error.code(), Gio::Error::NOT_EMPTY);
  }
}

}  // namespace
