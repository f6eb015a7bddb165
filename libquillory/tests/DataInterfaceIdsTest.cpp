/*
 * Settles which ids and folder names the store accepts, and checks that a refused one neither
 * creates nor changes a file. There are two degrees of strictness: an id passed to save, load or
 * remove need only be a single path element, while the entity's own id, a generated one or one
 * given to create must also keep to word characters, dots and hyphens. A save puts its own prefix
 * before the reason; load and remove report the bare reason. The path element rule and the warning
 * for ids read from files are tested as static functions, without a store.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "DataInterfaceTestSupport.h"
#include "LogCapture.h"

namespace {

using DataInterfaceTesting::expect_runtime_error;
using DataInterfaceTesting::StoreFixture;
using DemoTypes::Player;
using Quillory::DataInterface;
using Quillory::RuntimeError;

class DataInterfaceTest : public StoreFixture {};

TEST_F(DataInterfaceTest, ExplicitIdsAreUsedUnchangedWhenTheyAreSinglePathElements) {
  // Spaces, brackets and a pipe are fine in a file name. Three dots are an ordinary name too,
  // unlike "." and "..", which mean folders.
  for (const std::string id : {"Super Mario (USA) [!].smc", "pkg.id|app-1", "snes9x", "..."}) {
    Player player;
    store_->save(player, id);
    EXPECT_EQ(player.get_id(), id);
    EXPECT_TRUE(root_.exists("DemoPlayer/" + id)) << id;
  }
}

TEST_F(DataInterfaceTest, SaveRefusesIdsThatAreNoUsableFileNames) {
  // The id is looked for in the order of the first three fields: the explicit one, the entity's
  // own, then one generated from the name. An explicit "" counts as given and is refused, not
  // replaced by the next choice. The name "..." generates an empty id, so the message shows ''.
  struct Case {
    std::optional<std::string> explicit_id;
    std::optional<std::string> own_id;
    std::optional<std::string> name;
    std::string shown;
  };
  const Case cases[] = {
      {"../x", {}, {}, "../x"},
      {"a/b", {}, {}, "a/b"},
      {".", {}, {}, "."},
      {"..", {}, {}, ".."},
      {"", {}, {}, ""},
      // The entity's own and generated ids must be made of word characters, dots and hyphens.
      {{}, "a b", {}, "a b"},
      {{}, "..", {}, ".."},
      {{}, {}, std::nullopt, ""},
      {{}, {}, "...", ""},
  };
  for (const Case& c : cases) {
    Player player;
    if (c.own_id) player.set_id(*c.own_id);
    player.set_name(c.name);
    expect_runtime_error([&] { store_->save(player, c.explicit_id); }, RuntimeError::INVALID,
                         "Entity could not be saved: Invalid Entity ID: '" + c.shown + "'");
    // A refused save leaves the entity's id as it was, set or unset.
    EXPECT_EQ(player.get_id(), c.own_id);
  }
  // These are the places that "../x" and "a/b" would have reached from the root or the type
  // folder.
  EXPECT_FALSE(root_.exists("x"));
  EXPECT_FALSE(root_.exists("a"));
  EXPECT_FALSE(root_.exists("DemoPlayer/a"));
}

// The save's hidden temporary file ".<id>.tmp-XXXXXX" must fit in a file name as well: 243
// bytes is the longest id, whether given, the entity's own or generated from its name.
TEST_F(DataInterfaceTest, SaveRefusesIdsTooLongForTheirTemporaryFileAndSaysSo) {
  // The sum behind the limit: 1 byte for the leading dot, 243 for the id, 5 for ".tmp-" and 6 for
  // the random part make 255, the usual limit for a file name.
  const std::string longest(243, 'a');
  Player fits;
  store_->save(fits, longest);
  EXPECT_TRUE(root_.exists("DemoPlayer/" + longest));

  const std::string too_long = longest + "b";
  const std::string message = "Entity could not be saved: Entity ID too long for a file name: '" +
                              too_long + "' (at most 243 bytes)";
  Player given;
  expect_runtime_error([&] { store_->save(given, too_long); }, RuntimeError::INVALID, message);
  Player named;
  // The name consists of lower-case letters only, so the generated id equals it and the same
  // message is expected.
  named.set_name(too_long);
  expect_runtime_error([&] { store_->save(named); }, RuntimeError::INVALID, message);
  EXPECT_FALSE(named.get_id());
  EXPECT_FALSE(root_.exists("DemoPlayer/" + too_long));
}

TEST_F(DataInterfaceTest, FoldersAreJoinedBelowTheRoot) {
  struct Case {
    std::string folder;
    std::string file;
  };
  // An empty folder is the root itself, whereas leaving the argument out selects the type's
  // folder.
  const Case cases[] = {
      {"", "one"},
      {"GameListCache/snes/roms", "GameListCache/snes/roms/one"},
      // An absolute folder still lies below the root, as GLib joins paths.
      {"/abs", "abs/one"},
      {"trailing/", "trailing/one"},
  };
  for (const Case& c : cases) {
    Player player;
    store_->save(player, "one", c.folder);
    EXPECT_TRUE(root_.exists(c.file)) << c.folder;
    // The id does not record the folder, so a load has to name it again.
    EXPECT_TRUE(store_->load<Player>("one", c.folder)) << c.folder;
  }
}

TEST_F(DataInterfaceTest, FoldersThatStepOutOfTheirPlaceAreRefused) {
  // Each element of the path is checked, not just where the path ends: "a/./b" would stay below
  // the root and is refused all the same.
  for (const std::string folder : {"..", ".", "../outside", "a/../../b", "a/./b"}) {
    Player player;
    expect_runtime_error([&] { store_->save(player, "one", folder); }, RuntimeError::INVALID,
                         "Entity could not be saved: Invalid Entity folder: '" + folder + "'");
    expect_runtime_error([&] { store_->load<Player>("one", folder); }, RuntimeError::INVALID,
                         "Invalid Entity folder: '" + folder + "'");
  }
}

TEST_F(DataInterfaceTest, LoadRefusesIdsThatAreNoSinglePathElement) {
  // This file lies where "../secret" leads from the type folder, so without the check the load
  // could succeed.
  root_.write("secret", "name: x\n");
  for (const std::string id : {"../secret", "a/b", ".", "..", ""}) {
    expect_runtime_error([&] { store_->load<Player>(id); }, RuntimeError::INVALID,
                         "Invalid Entity ID: '" + id + "'");
  }
}

TEST(DataInterfaceIdTest, OnlyASinglePathElementIsAnId) {
  using namespace std::string_literals;
  // The ids with a NUL need the s suffix: built from a plain literal, "a\0b" would shrink to "a"
  // and be accepted.
  struct Case {
    std::string id;
    bool taken;
  };
  const Case cases[] = {
      {"", false},
      {".", false},
      {"..", false},
      {"a/b", false},
      {"/", false},
      {"trailing/", false},
      {"./../../secret.txt", false},
      {"secret\0/../x"s, false},
      {"a\0b"s, false},
      {"\0"s, false},
      {"...", true},
      {".hidden", true},
      {"..a", true},
      {"pkg|app", true},
      {"Star Ferry (USA) [!].nes", true},
      {"back\\slash", true},
  };
  // PrintToString shows a NUL as an escape, which keeps a failing case recognisable.
  for (const Case& c : cases)
    EXPECT_EQ(DataInterface::is_single_path_element(c.id), c.taken) << testing::PrintToString(c.id);
}

TEST(DataInterfaceIdTest, ARefusedIdReadFromAFileIsNamedInAWarning) {
  using namespace std::string_literals;
  LogCapture log;
  EXPECT_TRUE(DataInterface::check_read_id("Star Ferry.nes", "Reader:10", "the game", "list"));
  // An accepted id must leave the log empty.
  EXPECT_TRUE(log.messages().empty());
  EXPECT_FALSE(DataInterface::check_read_id("../../secret.txt", "Reader:10", "the game", "list"));
  // The NUL and the line break must appear escaped, as \000 and \n, so that the warning stays
  // whole and on one line.
  EXPECT_FALSE(DataInterface::check_read_id("a\0b\n"s, "Reader:12", "the folder", "cache"));
  EXPECT_EQ(log.messages(),
            (std::vector<std::string>{
                "Reader:10: skipping the game '../../secret.txt' in 'list': an id must be a "
                "single path element",
                "Reader:12: skipping the folder 'a\\000b\\n' in 'cache': an id must be a single "
                "path element"}));
}

// A NUL would end the file name early: "secret\0other" must not load the file "secret".
TEST_F(DataInterfaceTest, AnIdWithANulIsRefusedAndNamesNoOtherFile) {
  using namespace std::string_literals;
  root_.write("DemoPlayer/secret", "name: x\n");
  const std::string id = "secret\0other"s;
  EXPECT_THROW(store_->load<Player>(id), RuntimeError);
  Player player;
  EXPECT_THROW(store_->save(player, id), RuntimeError);
  EXPECT_THROW(store_->remove<Player>(id), RuntimeError);
  // Neither the save nor the removal may have touched the file named by the part before the NUL.
  EXPECT_EQ(root_.read("DemoPlayer/secret"), "name: x\n");
}

TEST_F(DataInterfaceTest, CreateValidatesTheIdAndWritesNothing) {
  EXPECT_EQ(store_->create<Player>()->get_id(), std::nullopt);
  EXPECT_EQ(store_->create<Player>("snes9x")->get_id(), "snes9x");
  // An explicit id with a space is good enough for save, but create holds it to the stricter rule.
  expect_runtime_error([&] { store_->create<Player>("a b"); }, RuntimeError::INVALID,
                       "Invalid Entity ID: 'a b'");
  expect_runtime_error([&] { store_->create<Player>(""); }, RuntimeError::INVALID,
                       "Invalid Entity ID: ''");
  EXPECT_FALSE(root_.exists("DemoPlayer"));
}

}  // namespace
