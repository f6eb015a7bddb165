/*
 * Tests a store that keeps each entity as a text file, by default in a folder named after its type
 * below a root folder. Every fixture test gets a fresh temporary root with a store over it, and
 * plants or inspects files there directly, so the store's reading and writing are also checked
 * from outside. Small helpers stand in for collaborators: a provider that answers from a table, a
 * watcher for names created in a folder and a collector of debug messages. Refusals are mostly
 * compared by exact code and message, so rewording an error in the library means changing it here
 * too.
 */
#include <gio/gio.h>
#include <giomm/error.h>
#include <glib/gstdio.h>
#include <glibmm/fileutils.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>

#include "DemoEntities.h"
#include "LogCapture.h"
#include "libquillory/EntityProvider.h"
#include "libquillory/RuntimeError.h"
#include "libquillory/YamlError.h"

namespace {

using DemoTypes::Player;
using Quillory::DataInterface;
using Quillory::Entity;
using Quillory::RuntimeError;
using Quillory::YamlError;

// A player subtype, for providers registered per exact type.
class Captain : public Player {
 public:
  // The type is built on the first call and kept in a function-local static, so later calls return
  // the same one. Its name is also the folder the store uses: captains are read from
  // "DemoCaptain/<id>".
  static Quillory::Type static_type() {
    static const Quillory::Type type =
        Quillory::ClassBuilder<Captain, Player>("DemoCaptain").build();
    return type;
  }
  // Without this override a captain would report Player's type, and lookups by exact type could
  // not tell the two apart.
  Quillory::Type get_type() const override { return static_type(); }
};

// Answers from its own table and counts the questions.
class TableProvider : public Quillory::EntityProvider {
 public:
  TableProvider(Quillory::Type type, const std::string& root) : EntityProvider(type, root) {}
  static Quillory::Type static_type() {
    static const Quillory::Type type =
        Quillory::ClassBuilder<TableProvider, Quillory::EntityProvider>("DemoTableProvider")
            .build();
    return type;
  }
  Quillory::Type get_type() const override { return static_type(); }

  // A miss is counted as well, since the counter goes up before the lookup. The null returned for
  // an unknown id is what the store turns into its "entity not found" error.
  std::shared_ptr<Entity> get_entity(const std::string& id) override {
    ++questions;
    auto found = entities.find(id);
    return found == entities.end() ? nullptr : found->second;
  }

  // Filled directly by the tests. The stored pointer itself is handed out, so a test can compare
  // pointers to prove that an entity came from here and not from a file.
  std::map<std::string, std::shared_ptr<Entity>> entities;
  int questions = 0;
};

// An entity with a property whose value no file can hold.
class Unwritable : public Quillory::NamedEntity {
 public:
  // The property "odd" has a default-constructed type and an empty value, which the writer has no
  // form for, so saving such an entity fails after the id and folder have already been accepted.
  static Quillory::Type static_type() {
    static const Quillory::Type type =
        Quillory::ClassBuilder<Unwritable, Quillory::NamedEntity>("DemoUnwritable")
            .value_property(
                "odd", Quillory::Type(), [](const Unwritable&) { return Quillory::Value(); },
                [](Unwritable&, Quillory::Value&&) {})
            .build();
    return type;
  }
  Quillory::Type get_type() const override { return static_type(); }
};

// The names created in a folder while it lives: what a save writes before its rename.
class CreatedNames {
 public:
  // The folder must exist before the watch is added. Non-blocking mode lets names() stop when the
  // queue is empty instead of waiting for the next event. Only creations are watched: a rename
  // into the folder counts as a move and adds no name.
  explicit CreatedNames(const std::string& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    EXPECT_GE(inotify_add_watch(fd_, folder.c_str(), IN_CREATE), 0);
  }
  ~CreatedNames() { close(fd_); }
  // A copy would share the descriptor, and both destructors would close it.
  CreatedNames(const CreatedNames&) = delete;
  CreatedNames& operator=(const CreatedNames&) = delete;

  // Reading takes the events off the queue, so a second call returns only names created since the
  // first.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    // The kernel writes event structs into this buffer and the loop reads them in place, hence the
    // alignment.
    alignas(inotify_event) char buffer[4096];
    for (ssize_t length; (length = read(fd_, buffer, sizeof buffer)) > 0;) {
      for (ssize_t at = 0; at < length;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->len > 0) found.emplace_back(event->name);
        // Events vary in size: len counts the name with its padding NULs. With a 16-byte header
        // and a name field of 32 bytes, the next event starts 48 bytes further on.
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return found;
  }

 private:
  int fd_;
};

// Collects the debug messages while it lives.
class DebugLog {
 public:
  DebugLog() { previous_ = g_log_set_default_handler(&DebugLog::handle, this); }
  // The handler was given a pointer to this object, so it has to be taken out before the object
  // goes away.
  ~DebugLog() { g_log_set_default_handler(previous_, nullptr); }
  DebugLog(const DebugLog&) = delete;
  DebugLog& operator=(const DebugLog&) = delete;
  const std::vector<std::string>& messages() const { return messages_; }

 private:
  // A static function, because GLib calls it through a plain function pointer and passes the
  // object as user data. The level is a set of bits that can carry flags besides the level itself,
  // so it is tested with a mask. Messages of other levels are dropped while the object lives.
  static void handle(const gchar*, GLogLevelFlags level, const gchar* message, gpointer self) {
    if (level & G_LOG_LEVEL_DEBUG) static_cast<DebugLog*>(self)->messages_.push_back(message);
  }
  GLogFunc previous_;
  std::vector<std::string> messages_;
};

class DataInterfaceTest : public ::testing::Test {
 protected:
  // Declared before the store, which needs its path. Members are destroyed in reverse order, so
  // the store is released before the folder is deleted.
  DemoTypes::TempDir root_;
  std::shared_ptr<DataInterface> store_ = std::make_shared<DataInterface>(root_.path());
};

// Expects a RuntimeError of that code and message from call.
template <class F>
void expect_runtime_error(F&& call, RuntimeError::Code code, const std::string& message) {
  // Other exception types are not caught here and fail the test through the framework. A mismatch
  // is recorded without stopping, so the loops over cases go on to the next one.
  try {
    call();
    ADD_FAILURE() << "no error, expected: " << message;
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.code(), code);
    EXPECT_EQ(error.what(), message);
  }
}

TEST_F(DataInterfaceTest, SavesTheWorkedExampleByteForByteAndLoadsItBack) {
  auto ann = DemoTypes::make_ann();
  // Ann's file holds only "partner: bob", so bob needs a file of his own for the load below to
  // resolve him.
  store_->save(*ann->get_partner());
  store_->save(*ann);

  // Ann had no id before the save; it was generated from her name "Ann".
  EXPECT_EQ(ann->get_id(), "ann");
  EXPECT_EQ(root_.read("DemoPlayer/ann"), DemoTypes::ann_file_text());

  auto loaded = store_->load<Player>("ann");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->get_id(), "ann");
  EXPECT_EQ(loaded->get_name(), "Ann");
  EXPECT_EQ(loaded->get_level(), 3);
  // An exact comparison is right here: the file holds 0.10000000000000001, whose 17 significant
  // digits read back as the same double as 0.1.
  EXPECT_EQ(loaded->get_ratio(), 0.1);
  EXPECT_EQ(loaded->get_mode(), DemoTypes::Mode::FAST);
  EXPECT_EQ(loaded->get_motto(), "a: b");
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
  // The generated id is the name in lower case without its space.
  EXPECT_EQ(player.get_id(), "supernintendo");
  EXPECT_TRUE(root_.exists("DemoPlayer/supernintendo"));
}

TEST_F(DataInterfaceTest, ExplicitIdsAreUsedUnchangedWhenTheyAreSinglePathElements) {
  // A given id may hold spaces, brackets and bars, which an entity's own id may not. Three dots
  // are an ordinary file name; only "." and ".." have a special meaning.
  for (const std::string id : {"Super Mario (USA) [!].smc", "pkg.id|app-1", "snes9x", "..."}) {
    Player player;
    store_->save(player, id);
    EXPECT_EQ(player.get_id(), id);
    EXPECT_TRUE(root_.exists("DemoPlayer/" + id)) << id;
  }
}

TEST_F(DataInterfaceTest, SaveRefusesIdsThatAreNoUsableFileNames) {
  // A save takes the given id first, then the entity's own, then one generated from its name. The
  // field shown is the id the message quotes: the name "..." generates an empty id, so nothing
  // stands between the quotes.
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
  // Taken from the folder DemoPlayer, "../x" would have landed here in the root, and "a/b" would
  // have made a folder "a" below DemoPlayer.
  EXPECT_FALSE(root_.exists("x"));
  EXPECT_FALSE(root_.exists("a"));
  EXPECT_FALSE(root_.exists("DemoPlayer/a"));
}

// The save's hidden temporary file ".<id>.tmp-XXXXXX" must fit in a file name as well: 243
// bytes is the longest id, whether given, the entity's own or generated from its name.
TEST_F(DataInterfaceTest, SaveRefusesIdsTooLongForTheirTemporaryFileAndSaysSo) {
  // A file name holds at most 255 bytes. The temporary name adds a dot, ".tmp-" and six
  // characters, 1 + 5 + 6 = 12, which leaves 255 - 12 = 243 for the id.
  const std::string longest(243, 'a');
  Player fits;
  store_->save(fits, longest);
  EXPECT_TRUE(root_.exists("DemoPlayer/" + longest));

  // At 244 bytes the id alone would still fit in a file name, but its temporary name would need
  // 256.
  const std::string too_long = longest + "b";
  const std::string message = "Entity could not be saved: Entity ID too long for a file name: '" +
                              too_long + "' (at most 243 bytes)";
  Player given;
  expect_runtime_error([&] { store_->save(given, too_long); }, RuntimeError::INVALID, message);
  Player named;
  // The name is all lower-case letters, so the id generated from it is the same string and the
  // same message is expected.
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
  // An empty folder means the root itself, which differs from giving no folder: then the type's
  // own folder is used.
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
    EXPECT_TRUE(store_->load<Player>("one", c.folder)) << c.folder;
  }
}

TEST_F(DataInterfaceTest, FoldersThatStepOutOfTheirPlaceAreRefused) {
  // Any "." or ".." element is refused, wherever the path ends up: "a/../../b" leaves the root,
  // while "a/./b" would stay inside it and is refused all the same.
  for (const std::string folder : {"..", ".", "../outside", "a/../../b", "a/./b"}) {
    Player player;
    expect_runtime_error([&] { store_->save(player, "one", folder); }, RuntimeError::INVALID,
                         "Entity could not be saved: Invalid Entity folder: '" + folder + "'");
    // A load checks the folder before looking for the file, so the error is INVALID and not
    // NOT_FOUND. Only the save puts its own words before the message.
    expect_runtime_error([&] { store_->load<Player>("one", folder); }, RuntimeError::INVALID,
                         "Invalid Entity folder: '" + folder + "'");
  }
}

TEST_F(DataInterfaceTest, ANewRootFolderIsMadeByTheFirstSave) {
  DataInterface store(root_.file("not/yet"));
  EXPECT_EQ(store.get_root_folder(), root_.file("not/yet"));
  // Making the store touches nothing on disk; the save below creates both missing levels, "not"
  // and "yet".
  EXPECT_FALSE(root_.exists("not"));
  Player player;
  store.save(player, "p", "");
  EXPECT_TRUE(root_.exists("not/yet/p"));
}

TEST_F(DataInterfaceTest, SaveKeepsTheOldFileWhenTheEntityCannotBeWritten) {
  root_.write("DemoUnwritable/u", "name: old\n");
  Unwritable entity;
  // The message ends after the colon because the property's type is a default one without a name
  // to show.
  expect_runtime_error([&] { store_->save(entity, "u"); }, RuntimeError::INVALID,
                       "Unsupported type: ");
  EXPECT_EQ(root_.read("DemoUnwritable/u"), "name: old\n");
  // The given id is taken over only once the save has succeeded.
  EXPECT_EQ(entity.get_id(), std::nullopt);
}

TEST_F(DataInterfaceTest, SaveReplacesTheOldFileWhole) {
  Player player;
  player.set_motto(std::string(500, 'm'));
  store_->save(player, "p");
  // The second text is much shorter than the first, so writing over the old file without cutting
  // it would leave part of the 500 letters behind.
  player.set_motto("short");
  store_->save(player);
  EXPECT_EQ(store_->load<Player>("p")->get_motto(), "short");
  EXPECT_EQ(player.get_id(), "p");
}

TEST_F(DataInterfaceTest, LoadingAMissingIdIsNotFound) {
  expect_runtime_error([&] { store_->load<Player>("nobody"); }, RuntimeError::NOT_FOUND,
                       "DemoPlayer 'nobody' not found.");
}

TEST_F(DataInterfaceTest, LoadRefusesIdsThatAreNoSinglePathElement) {
  // Seen from DemoPlayer, "../secret" names this existing file, so the load could succeed if the
  // id were not refused.
  root_.write("secret", "name: x\n");
  for (const std::string id : {"../secret", "a/b", ".", "..", ""}) {
    expect_runtime_error([&] { store_->load<Player>(id); }, RuntimeError::INVALID,
                         "Invalid Entity ID: '" + id + "'");
  }
}

TEST(DataInterfaceIdTest, OnlyASinglePathElementIsAnId) {
  using namespace std::string_literals;
  struct Case {
    std::string id;
    bool taken;
  };
  // Only the exact names "." and ".." are refused among the dotted ones. A backslash is an
  // ordinary character in a file name here. The ids with a NUL need the s suffix, since a plain
  // literal would end at the NUL and test a shorter id.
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
  for (const Case& c : cases)
    EXPECT_EQ(DataInterface::is_single_path_element(c.id), c.taken) << testing::PrintToString(c.id);
}

TEST(DataInterfaceIdTest, ARefusedIdReadFromAFileIsNamedInAWarning) {
  using namespace std::string_literals;
  LogCapture log;
  EXPECT_TRUE(DataInterface::check_read_id("Star Ferry.nes", "Reader:10", "the game", "list"));
  EXPECT_TRUE(log.messages().empty());
  EXPECT_FALSE(DataInterface::check_read_id("../../secret.txt", "Reader:10", "the game", "list"));
  // The NUL and the line feed appear escaped in the warning as \000 and \n, so the id can neither
  // cut the message short nor break its line.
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
  // This is the file that would be opened if the id reached a C function that stops at the NUL.
  root_.write("DemoPlayer/secret", "name: x\n");
  const std::string id = "secret\0other"s;
  EXPECT_THROW(store_->load<Player>(id), RuntimeError);
  Player player;
  EXPECT_THROW(store_->save(player, id), RuntimeError);
  EXPECT_THROW(store_->remove<Player>(id), RuntimeError);
  EXPECT_EQ(root_.read("DemoPlayer/secret"), "name: x\n");
}

TEST_F(DataInterfaceTest, AFileThatIsNoEntityMappingIsAParseError) {
  // The empty text and the lone comment hold no document at all, the scalar and the sequence hold
  // one of the wrong kind, and the last is broken YAML. All count as parse errors.
  const std::string texts[] = {"just a scalar\n", "- a\n- sequence\n", "", "# only a comment\n",
                               "key: [unclosed\n"};
  for (const std::string& text : texts) {
    root_.write("DemoPlayer/damaged", text);
    try {
      store_->load<Player>("damaged");
      ADD_FAILURE() << "loaded: " << text;
    } catch (const YamlError& error) {
      EXPECT_EQ(error.code(), YamlError::PARSE) << text;
    }
  }
}

TEST_F(DataInterfaceTest, AFileThatCannotBeReadIsAFileErrorNotNotFound) {
  // Something that exists but cannot be read as a file.
  g_mkdir_with_parents(root_.file("DemoPlayer/folder").c_str(), 0700);
  // A missing file would raise a RuntimeError, which this catch does not take, so confusing the
  // two cases fails the test.
  try {
    store_->load<Player>("folder");
    ADD_FAILURE() << "loaded a folder";
  } catch (const Glib::FileError& error) {
    EXPECT_NE(error.code(), Glib::FileError::NO_SUCH_ENTITY);
  }
}

TEST_F(DataInterfaceTest, AFileWithoutReadPermissionIsAFileError) {
  if (geteuid() == 0) {
    GTEST_SKIP() << "permissions do not stop root";
  }
  root_.write("DemoPlayer/locked", "name: x\n");
  // The fixture can still clean up: deleting a file needs write permission on its folder, not on
  // the file.
  g_chmod(root_.file("DemoPlayer/locked").c_str(), 0);
  EXPECT_THROW(store_->load<Player>("locked"), Glib::FileError);
}

TEST_F(DataInterfaceTest, OnlyTheFirstDocumentOfAFileIsRead) {
  root_.write("DemoPlayer/two", "name: First\n---\nname: Second\n");
  EXPECT_EQ(store_->load<Player>("two")->get_name(), "First");
}

TEST_F(DataInterfaceTest, ARegisteredProviderAnswersWithoutReadingFiles) {
  auto provider = std::make_shared<TableProvider>(Player::static_type(), root_.path());
  auto cached = std::make_shared<Player>();
  cached->set_name("Cached");
  provider->entities["p"] = cached;
  store_->register_entity_provider<Player>(provider);
  // The planted file has another name in it, so a store that read it instead of asking the
  // provider would be noticed.
  root_.write("DemoPlayer/p", "name: From file\n");

  EXPECT_EQ(store_->load<Player>("p"), cached);
  // A provider's null answer is reported as INVALID, while a missing file without a provider is
  // NOT_FOUND.
  expect_runtime_error([&] { store_->load<Player>("other"); }, RuntimeError::INVALID,
                       "DemoPlayer entity not found: other");
  EXPECT_EQ(store_->get_provider(Player::static_type()), provider);
}

TEST_F(DataInterfaceTest, AProviderIsAskedOnlyForItsExactType) {
  auto provider = std::make_shared<TableProvider>(Player::static_type(), root_.path());
  store_->register_entity_provider<Player>(provider);
  root_.write("DemoCaptain/c", "name: Captain\n");

  // Captain derives from Player, yet the provider registered for Player is not asked: the captain
  // comes from the file and the question count stays at zero.
  EXPECT_EQ(store_->load<Captain>("c")->get_name(), "Captain");
  EXPECT_EQ(provider->questions, 0);
  EXPECT_EQ(store_->get_provider(Captain::static_type()), nullptr);
}

TEST_F(DataInterfaceTest, ReferencesResolveThroughTheRegisteredProvider) {
  auto provider = std::make_shared<TableProvider>(Player::static_type(), root_.path());
  auto bob = std::make_shared<Player>();
  provider->entities["bob"] = bob;
  root_.write("DemoCaptain/c", "partner: bob\n");
  store_->register_entity_provider<Player>(provider);

  // The property partner is declared as a Player, so the reference asks Player's provider although
  // the owner is a Captain. There is no file for bob, and the single question counted below is the
  // one for him.
  EXPECT_EQ(store_->load<Captain>("c")->get_partner(), bob);
  EXPECT_EQ(provider->questions, 1);
}

TEST_F(DataInterfaceTest, ProvidersRegisterOnTheirOwnStores) {
  auto players = std::make_shared<TableProvider>(Player::static_type(), root_.path());
  auto captains = std::make_shared<TableProvider>(Captain::static_type(), root_.path());
  auto cap = std::make_shared<Captain>();
  captains->entities["cap"] = cap;
  players->register_entity_provider<Captain>(captains);
  root_.write("DemoPlayer/p", "name: P\n");

  // The table of players is empty, so this entity can only have come from the file: a provider's
  // load reads its own store and not its table.
  EXPECT_EQ(players->load("p")->get_id(), "p");
  EXPECT_EQ(players->get_data_interface().load<Captain>("cap"), cap);
  EXPECT_EQ(store_->get_provider(Captain::static_type()), nullptr);
}

// The names of a folder in the order the file system lists them.
std::vector<std::string> listing(const std::string& path) {
  // Glib::Dir leaves out "." and ".." but reports other hidden names, so callers filter those
  // themselves or use them to spot leftovers.
  std::vector<std::string> names;
  Glib::Dir dir(path);
  for (std::string name : dir) names.push_back(std::move(name));
  return names;
}

TEST_F(DataInterfaceTest, LoadAllFollowsTheFolderListingAndSkipsHiddenNames) {
  for (const char* id : {"delta", "alpha", "charlie", "bravo", "echo"}) {
    Player player;
    player.set_name(id);
    store_->save(player, id);
  }
  // Neither hidden file holds a readable entity, so an attempt to load one would fail the test
  // with an error.
  root_.write("DemoPlayer/._alpha", "\x01\x02 resource fork");
  root_.write("DemoPlayer/.swap", "- not: [an entity");

  // The expected order is taken from the folder itself, because file systems list names in
  // differing orders, not necessarily sorted.
  std::vector<std::string> expected;
  for (const std::string& name : listing(root_.file("DemoPlayer"))) {
    if (name.front() != '.') expected.push_back(name);
  }
  std::vector<std::string> ids;
  for (const std::shared_ptr<Player>& player : store_->load_all<Player>()) {
    EXPECT_EQ(player->get_name(), player->get_id());
    ids.push_back(*player->get_id());
  }
  EXPECT_EQ(ids, expected);
}

// A save killed between writing its temporary file and the rename leaves that file beside the
// entity's; it holds a whole entity, so only its name keeps the next start from loading it.
TEST_F(DataInterfaceTest, TheTemporaryFileOfAnUnfinishedSaveIsNeverLoaded) {
  Player player;
  player.set_name("Nes");
  store_->save(player, "nes");
  std::vector<std::string> temporary;
  {
    // The save above has already made the folder, which the watch needs. The block ends the watch
    // before the test plants files of its own.
    CreatedNames created(root_.file("DemoPlayer"));
    store_->save(player, "nes");
    for (const std::string& name : created.names()) {
      if (name != "nes") temporary.push_back(name);
    }
  }
  // An assertion that stops the test, since front() on an empty vector is undefined.
  ASSERT_EQ(temporary.size(), 1u) << "one temporary file per save";
  const std::string leftover = temporary.front();
  // Recreates the state after a save was killed: a complete entity under the very name the store
  // chose, so the test does not depend on how such names are formed.
  root_.write("DemoPlayer/" + leftover, root_.read("DemoPlayer/nes"));
  // Hidden names that are no save's leftovers stay untouched.
  root_.write("DemoPlayer/.nes.damaged", "name: [unclosed\n");
  root_.write("DemoPlayer/._nes", "\x01\x02 resource fork");

  DebugLog log;
  std::vector<std::string> ids;
  for (const std::shared_ptr<Player>& loaded : store_->load_all<Player>()) {
    ids.push_back(loaded->get_id().value_or(""));
  }
  EXPECT_EQ(ids, std::vector<std::string>{"nes"});
  // Listing the type's folder deletes the leftover as well as skipping it, and says so in a debug
  // message that names the file.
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
  // The save is kept as a function so that entities and plain text, which take different calls and
  // folders, go through the same checks.
  struct Case {
    const char* what;
    const char* folder;
    std::function<void()> save;
  };
  Player player;
  const Case cases[] = {
      {"save", "DemoPlayer", [&] { store_->save(player, "nes"); }},
      {"save_text", "Cache/nes", [&] { store_->save_text("nes", "Cache/nes", "- a"); }},
  };
  for (const Case& c : cases) {
    const std::string folder = std::string(c.folder) + "/";
    const std::vector<std::string> own = {".nes.tmp-a1B2c3", ".nes.tmp-zzzzzz"};
    // The first two are no save's leftovers, and the next two have a suffix of the wrong form:
    // "abc" is too short and "abc12!" has a character that is neither letter nor digit. The last
    // four would belong to the ids "nesx", "ne", ".nes" and "snes".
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
  // The listing includes hidden names, so a temporary file left behind would show up beside
  // "blocked".
  EXPECT_EQ(listing(root_.file("DemoPlayer")), std::vector<std::string>{"blocked"});
}

TEST_F(DataInterfaceTest, LoadAllFailsWithTheFirstFileThatCannotBeLoaded) {
  Player good;
  store_->save(good, "good");
  root_.write("DemoPlayer/damaged", "- a sequence\n");
  EXPECT_THROW(store_->load_all<Player>().to_vector(), YamlError);

  // Without errors, the damaged file is skipped.
  const auto entities = store_->load_all_of_type(Player::static_type(), false)->to_array();
  ASSERT_EQ(entities.size(), 1u);
  EXPECT_EQ(entities[0].get_object_as<Entity>()->get_id(), "good");
}

TEST_F(DataInterfaceTest, LoadAllOfAMissingFolderIsAFileError) {
  try {
    // The result is not used, so the error has to come from the call itself and not from a later
    // walk through the entities.
    store_->load_all<Player>();
    ADD_FAILURE() << "listed a missing folder";
  } catch (const Glib::FileError& error) {
    EXPECT_EQ(error.code(), Glib::FileError::NO_SUCH_ENTITY);
  }
  EXPECT_FALSE(store_->load_all_of_type(Player::static_type(), false)->any());
}

TEST_F(DataInterfaceTest, LoadAllAsksTheProviderForEveryName) {
  auto provider = std::make_shared<TableProvider>(Player::static_type(), root_.path());
  auto cached = std::make_shared<Player>();
  provider->entities["one"] = cached;
  store_->register_entity_provider<Player>(provider);
  root_.write("DemoPlayer/one", "name: From file\n");
  // The folder supplies the names and the provider the entities: the file "one" is listed, but its
  // content is not used.
  EXPECT_EQ(store_->load_all<Player>().to_vector(), std::vector<std::shared_ptr<Player>>{cached});

  root_.write("DemoPlayer/two", "name: From file\n");
  try {
    store_->load_all<Player>();
    ADD_FAILURE() << "the provider had no entity two";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.what(), std::string("DemoPlayer entity not found: two"));
  }
}

TEST_F(DataInterfaceTest, AProviderLoadsAllOfItsTypeFromItsOwnStore) {
  auto provider = std::make_shared<TableProvider>(Player::static_type(), root_.path());
  Player player;
  provider->save(player, "p");
  EXPECT_TRUE(root_.exists("DemoPlayer/p"));
  // The provider's table is still empty, so the entity found here was read back from the file.
  const auto all = provider->load_all_as<Player>().to_vector();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0]->get_id(), "p");
  provider->remove(player);
  EXPECT_FALSE(root_.exists("DemoPlayer/p"));
}

TEST_F(DataInterfaceTest, RemoveDeletesTheFileAndTheEntityKeepsItsId) {
  Player player;
  store_->save(player, "p");
  store_->remove(player);
  EXPECT_FALSE(root_.exists("DemoPlayer/p"));
  // Since the id stays, a later save without one would write to the same file name again.
  EXPECT_EQ(player.get_id(), "p");
}

TEST_F(DataInterfaceTest, RemoveByTypeAndIdNeedsNoEntity) {
  Player renamed;
  renamed.set_name("New Name");
  store_->save(renamed, "oldname");
  // A rename: save under the new id first, then remove the old file.
  store_->save(renamed, renamed.generate_id());
  // The second save gave the entity the id "newname", so removing it through the entity would
  // delete the new file. The old one has to be named by type and id.
  store_->remove<Player>("oldname");
  EXPECT_FALSE(root_.exists("DemoPlayer/oldname"));
  EXPECT_EQ(store_->load<Player>("newname")->get_name(), "New Name");
}

TEST_F(DataInterfaceTest, RemoveFailures) {
  Player unsaved;
  expect_runtime_error([&] { store_->remove(unsaved); }, RuntimeError::INVALID,
                       "Invalid attempt to delete unsaved DemoPlayer entity.");
  Player elsewhere;
  // Removing an entity looks only in its type's folder, so one saved elsewhere is not found there
  // and its file stays.
  store_->save(elsewhere, "e", "Elsewhere");
  expect_runtime_error([&] { store_->remove(elsewhere); }, RuntimeError::NOT_FOUND,
                       "DemoPlayer entity 'e' not found for deletion.");
  EXPECT_TRUE(root_.exists("DemoPlayer"));
  EXPECT_TRUE(root_.exists("Elsewhere/e"));
  // From DemoPlayer the first id would reach the file saved above; the last check shows that it
  // was refused before anything was deleted.
  for (const std::string id : {"../Elsewhere/e", ".", ".."}) {
    expect_runtime_error([&] { store_->remove<Player>(id); }, RuntimeError::INVALID,
                         "Invalid Entity ID: '" + id + "'");
  }
  EXPECT_TRUE(root_.exists("Elsewhere/e"));
}

TEST_F(DataInterfaceTest, ADeletionFailureIsPassedOnAsGioError) {
  // Writing a file below it makes "full" a folder, and a folder with content cannot be deleted as
  // a file would be.
  root_.write("DemoPlayer/full/inside", "x");
  try {
    store_->remove<Player>("full");
    ADD_FAILURE() << "removed a folder that is not empty";
  } catch (const Gio::Error& error) {
    EXPECT_EQ(error.code(), Gio::Error::NOT_EMPTY);
  }
}

TEST_F(DataInterfaceTest, CreateValidatesTheIdAndWritesNothing) {
  EXPECT_EQ(store_->create<Player>()->get_id(), std::nullopt);
  EXPECT_EQ(store_->create<Player>("snes9x")->get_id(), "snes9x");
  // The id becomes the entity's own, so the narrower rule of word characters, dots and hyphens
  // applies. Given to a save instead, an id with a space would be accepted.
  expect_runtime_error([&] { store_->create<Player>("a b"); }, RuntimeError::INVALID,
                       "Invalid Entity ID: 'a b'");
  expect_runtime_error([&] { store_->create<Player>(""); }, RuntimeError::INVALID,
                       "Invalid Entity ID: ''");
  EXPECT_FALSE(root_.exists("DemoPlayer"));
}

}  // namespace
