/*
 * Checks how a registered provider takes the place of the files as the source of entities of one
 * type. Once it is registered on a store, single loads, references and load_all ask its
 * get_entity, and a null answer becomes a RuntimeError instead of a fall back to the file.
 * Registration counts for the exact type and for that one store. A provider also owns a store with
 * registrations of its own, through which it loads, saves and removes files. The tests tell the
 * sources apart by comparing pointers and by counting the questions asked.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DataInterfaceTestSupport.h"
#include "libquillory/EntityProvider.h"
#include "libquillory/YamlError.h"

namespace {

using DataInterfaceTesting::expect_runtime_error;
using DataInterfaceTesting::listing;
using DataInterfaceTesting::StoreFixture;
using DemoTypes::Player;
using Quillory::Entity;
using Quillory::RuntimeError;
using Quillory::YamlError;

class DataInterfaceTest : public StoreFixture {};

// A player subtype, for providers registered per exact type.
class Captain : public Player {
 public:
  // The builder names Player as the parent, which is how "name" and "partner" in a captain's file
  // find their properties. The type name also serves as the folder name.
  static Quillory::Type static_type() {
    static const Quillory::Type type =
        Quillory::ClassBuilder<Captain, Player>("DemoCaptain").build();
    return type;
  }
  Quillory::Type get_type() const override { return static_type(); }
};

// Answers from its own table and counts the questions.
class TableProvider : public Quillory::EntityProvider {
 public:
  // The root goes to the base class for the provider's own store; the tests pass the fixture's
  // root, so both stores see the same files.
  TableProvider(Quillory::Type type, const std::string& root) : EntityProvider(type, root) {}
  static Quillory::Type static_type() {
    static const Quillory::Type type =
        Quillory::ClassBuilder<TableProvider, Quillory::EntityProvider>("DemoTableProvider")
            .build();
    return type;
  }
  Quillory::Type get_type() const override { return static_type(); }

  // The count rises before the lookup, so unanswered questions are counted as well. Null stands
  // for an unknown id, and the asking store turns it into an error.
  std::shared_ptr<Entity> get_entity(const std::string& id) override {
    ++questions;
    auto found = entities.find(id);
    return found == entities.end() ? nullptr : found->second;
  }

  std::map<std::string, std::shared_ptr<Entity>> entities;
  int questions = 0;
};

TEST_F(DataInterfaceTest, ARegisteredProviderAnswersWithoutReadingFiles) {
  auto provider = std::make_shared<TableProvider>(Player::static_type(), root_.path());
  auto cached = std::make_shared<Player>();
  cached->set_name("Cached");
  provider->entities["p"] = cached;
  store_->register_entity_provider<Player>(provider);
  // The file carries a different name on purpose: had it been read, the result could not be the
  // cached object.
  root_.write("DemoPlayer/p", "name: From file\n");

  EXPECT_EQ(store_->load<Player>("p"), cached);
  // An id unknown to the provider is INVALID, not the NOT_FOUND that a missing file gives.
  expect_runtime_error([&] { store_->load<Player>("other"); }, RuntimeError::INVALID,
                       "DemoPlayer entity not found: other");
  EXPECT_EQ(store_->get_provider(Player::static_type()), provider);
}

TEST_F(DataInterfaceTest, AProviderIsAskedOnlyForItsExactType) {
  auto provider = std::make_shared<TableProvider>(Player::static_type(), root_.path());
  store_->register_entity_provider<Player>(provider);
  root_.write("DemoCaptain/c", "name: Captain\n");

  // A Captain is a Player, yet the lookup does not climb to the parent type, so this one comes
  // from its file.
  EXPECT_EQ(store_->load<Captain>("c")->get_name(), "Captain");
  EXPECT_EQ(provider->questions, 0);
  EXPECT_EQ(store_->get_provider(Captain::static_type()), nullptr);
}

TEST_F(DataInterfaceTest, ReferencesResolveThroughTheRegisteredProvider) {
  auto provider = std::make_shared<TableProvider>(Player::static_type(), root_.path());
  auto bob = std::make_shared<Player>();
  provider->entities["bob"] = bob;
  // Bob has no file, so only the provider can resolve this reference.
  root_.write("DemoCaptain/c", "partner: bob\n");
  store_->register_entity_provider<Player>(provider);

  EXPECT_EQ(store_->load<Captain>("c")->get_partner(), bob);
  // The captain itself came from its file; the single question was for the partner.
  EXPECT_EQ(provider->questions, 1);
}

TEST_F(DataInterfaceTest, ProvidersRegisterOnTheirOwnStores) {
  auto players = std::make_shared<TableProvider>(Player::static_type(), root_.path());
  auto captains = std::make_shared<TableProvider>(Captain::static_type(), root_.path());
  auto cap = std::make_shared<Captain>();
  captains->entities["cap"] = cap;
  players->register_entity_provider<Captain>(captains);
  root_.write("DemoPlayer/p", "name: P\n");

  // The provider is not registered on its own store, so this load reads the file and leaves the
  // empty table alone.
  EXPECT_EQ(players->load("p")->get_id(), "p");
  EXPECT_EQ(players->get_data_interface().load<Captain>("cap"), cap);
  // The registration went to the store inside players and must not show in the fixture's.
  EXPECT_EQ(store_->get_provider(Captain::static_type()), nullptr);
}

TEST_F(DataInterfaceTest, LoadAllFollowsTheFolderListingAndSkipsHiddenNames) {
  for (const char* id : {"delta", "alpha", "charlie", "bravo", "echo"}) {
    Player player;
    player.set_name(id);
    store_->save(player, id);
  }
  // Neither hidden file holds a usable entity, so trying to load one would fail the whole call.
  root_.write("DemoPlayer/._alpha", "\x01\x02 resource fork");
  root_.write("DemoPlayer/.swap", "- not: [an entity");

  // Folder order depends on the file system, so the expected order is taken from a real listing
  // and not from the alphabet or the order of the saves.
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

TEST_F(DataInterfaceTest, LoadAllFailsWithTheFirstFileThatCannotBeLoaded) {
  Player good;
  store_->save(good, "good");
  root_.write("DemoPlayer/damaged", "- a sequence\n");
  // The result is drained so that the error surfaces whether it arises in the call or while
  // stepping through the entities.
  EXPECT_THROW(store_->load_all<Player>().to_vector(), YamlError);

  // Without errors, the damaged file is skipped.
  const auto entities = store_->load_all_of_type(Player::static_type(), false)->to_array();
  ASSERT_EQ(entities.size(), 1u);
  EXPECT_EQ(entities[0].get_object_as<Entity>()->get_id(), "good");
}

TEST_F(DataInterfaceTest, LoadAllOfAMissingFolderIsAFileError) {
  try {
    // The result is not read here: a missing folder has to fail in the call itself.
    store_->load_all<Player>();
    ADD_FAILURE() << "listed a missing folder";
  } catch (const Glib::FileError& error) {
    EXPECT_EQ(error.code(), Glib::FileError::NO_SUCH_ENTITY);
  }
  // With errors switched off, a missing folder counts as an empty one.
  EXPECT_FALSE(store_->load_all_of_type(Player::static_type(), false)->any());
}

TEST_F(DataInterfaceTest, LoadAllAsksTheProviderForEveryName) {
  auto provider = std::make_shared<TableProvider>(Player::static_type(), root_.path());
  auto cached = std::make_shared<Player>();
  provider->entities["one"] = cached;
  store_->register_entity_provider<Player>(provider);
  root_.write("DemoPlayer/one", "name: From file\n");
  // The folder supplies the names and the provider the entities, so the file "one" has to exist
  // although its content goes unused.
  EXPECT_EQ(store_->load_all<Player>().to_vector(), std::vector<std::shared_ptr<Player>>{cached});

  // This name is now listed but missing from the table, and the readable file behind it does not
  // help.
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
  // The table is still empty, so the entity found here must have come from the file.
  const auto all = provider->load_all_as<Player>().to_vector();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0]->get_id(), "p");
  // The removal finds the file by the id "p" that the save stored in the player.
  provider->remove(player);
  EXPECT_FALSE(root_.exists("DemoPlayer/p"));
}

}  // namespace
