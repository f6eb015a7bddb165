/*
 * Tests the menu model without a screen: the order of steps in save, cancel, validation and
 * refresh, the lazy filling of the item list, the forwarding of field signals, and the names,
 * actions and registered types of items. Most of it goes through a menu subclass whose hooks give
 * preset answers and write to a log, which its fields and signals share. A test sets the answers,
 * makes one call and compares the log, so a step that is missing, added or out of place shows up.
 * The log is held by reference and has to outlive the menu.
 */
#include "Menus/Menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Menus/MenuItem.h"
#include "Menus/MenuItemActionType.h"
#include "Menus/MenuItemSeparator.h"
#include "Menus/SubMenuItem.h"
#include "Menus/tests/MenuTestSupport.h"
#include "libquillory/Value.h"

using Menus::Menu;
using Menus::MenuItem;
using Menus::MenuItemActionType;
using MenuTestSupport::LogField;

namespace {

// A menu of two fields and a plain item, whose hooks answer as told and log what happens.
class ProtocolMenu : public Menu {
 public:
  // The two fields are created here but join the item list later, when populate_items() runs.
  // Tests can therefore set their answers before the menu reads its items. The signal handlers
  // write to the same log as the hooks, which fixes the order between a hook and the signal that
  // follows it.
  ProtocolMenu(std::vector<std::string>& log, Predicate save_predicate = {},
               Predicate cancel_predicate = {})
      : Menu("Protocol", std::nullopt, std::move(save_predicate), std::move(cancel_predicate)),
        log_(log) {
    signal_field_error().connect([this](const auto& field, int position, const std::string& text) {
      log_.push_back("field-error " + field->get_id() + " " + std::to_string(position) + " " +
                     text);
    });
    signal_saved().connect([this] { log_.push_back("saved"); });
    signal_cancelled().connect([this] { log_.push_back("cancelled"); });
    signal_finished().connect([this] { log_.push_back("finished"); });
    first = std::make_shared<LogField>("first", "First", &log_);
    second = std::make_shared<LogField>("second", "Second", &log_);
  }

  // These three are the answers of do_validation(), do_save() and do_cancel(). They start out as
  // true, so a test changes just the step that it wants to refuse.
  bool menu_check = true;
  bool save_answer = true;
  bool cancel_answer = true;
  int populate_calls = 0;
  int layer_builds = 0;
  std::shared_ptr<LogField> first;
  std::shared_ptr<LogField> second;

  bool do_validation() override {
    log_.push_back("do_validation");
    return menu_check;
  }
  bool do_save() override {
    log_.push_back("do_save");
    return save_answer;
  }
  bool do_cancel() override {
    log_.push_back("do_cancel");
    return cancel_answer;
  }
  void do_refresh(unsigned index) override {
    log_.push_back("do_refresh " + std::to_string(index));
  }
  // The plain item in the middle makes a field's place among the fields differ from its place in
  // the menu: "second" is the second field but has item index 2. Clearing and refilling the list
  // brings back the same two field objects.
  void populate_items(ItemList& items) override {
    ++populate_calls;
    items.add(first);
    items.add(std::make_shared<MenuItem>("Plain"));
    items.add(second);
  }
  // Counts the requests and returns null, which lets a test see whether a null result is kept or
  // asked for again.
  std::shared_ptr<Layers::Layer> build_additional_menu_browser_layer() override {
    ++layer_builds;
    return nullptr;
  }

 private:
  std::vector<std::string>& log_;
};

using Log = std::vector<std::string>;

// An empty predicate means that the menu gets none, which is not the same as one that answers
// false. The two valid flags set the answers of the fields' own checks, and log holds the full
// sequence expected.
struct SaveCase {
  const char* behaviour;
  std::optional<bool> predicate;
  bool first_valid;
  bool second_valid;
  bool menu_check;
  bool save_answer;
  bool result;
  Log log;
};

class MenuSaveTest : public testing::TestWithParam<SaveCase> {};

// Saving runs the predicate, the fields, the menu's own check and do_save() in that order, and the
// first stage that refuses ends it. The saved and finished signals come last and just on success,
// so a listener that closes the menu on finished does not lose unsaved input.
TEST_P(MenuSaveTest, RunsTheStepsInOrderAndSignalsOnlyOnSuccess) {
  const SaveCase& c = GetParam();
  Log log;
  Menu::Predicate predicate;
  if (c.predicate) {
    // The answer is copied into the lambda, while the log is taken by reference so that the entry
    // lands in the test's own log.
    predicate = [&log, answer = *c.predicate](Menu&) {
      log.push_back("predicate");
      return answer;
    };
  }
  auto menu = std::make_shared<ProtocolMenu>(log, predicate);
  menu->first->own_check = c.first_valid;
  menu->second->own_check = c.second_valid;
  menu->menu_check = c.menu_check;
  menu->save_answer = c.save_answer;

  EXPECT_EQ(menu->save(), c.result);
  // Comparing the whole log also proves what did not happen, such as a save after a refused check.
  EXPECT_EQ(log, c.log);
}

// In the refusing predicate case both fields are invalid too, yet the log holds just "predicate",
// so they were not even asked. In the case with two invalid fields both report, at item indexes 0
// and 2 because the plain item takes 1, and do_validation is missing.
INSTANTIATE_TEST_SUITE_P(
    Protocol, MenuSaveTest,
    testing::Values(SaveCase{"AllPass",
                             std::nullopt,
                             true,
                             true,
                             true,
                             true,
                             true,
                             {"validate first", "validate second", "do_validation", "do_save",
                              "saved", "finished"}},
                    SaveCase{"PredicatePassesFirst",
                             true,
                             true,
                             true,
                             true,
                             true,
                             true,
                             {"predicate", "validate first", "validate second", "do_validation",
                              "do_save", "saved", "finished"}},
                    SaveCase{"PredicateRefusesBeforeValidating",
                             false,
                             false,
                             false,
                             true,
                             true,
                             false,
                             {"predicate"}},
                    SaveCase{"EveryInvalidFieldReportsAndTheMenuCheckIsSkipped",
                             std::nullopt,
                             false,
                             false,
                             true,
                             true,
                             false,
                             {"validate first", "field-error first 0 first is wrong",
                              "validate second", "field-error second 2 second is wrong"}},
                    SaveCase{"MenuCheckRefuses",
                             std::nullopt,
                             true,
                             true,
                             false,
                             true,
                             false,
                             {"validate first", "validate second", "do_validation"}},
                    SaveCase{"DoSaveRefuses",
                             std::nullopt,
                             true,
                             true,
                             true,
                             false,
                             false,
                             {"validate first", "validate second", "do_validation", "do_save"}}),
    [](const testing::TestParamInfo<SaveCase>& info) { return info.param.behaviour; });

// There are no field answers here, since cancelling does not validate the input.
struct CancelCase {
  const char* behaviour;
  std::optional<bool> predicate;
  bool cancel_answer;
  bool result;
  Log log;
};

class MenuCancelTest : public testing::TestWithParam<CancelCase> {};

// Cancelling has two stages that can refuse, the predicate and then do_cancel(). When both let it
// pass, cancelled is signalled before finished.
TEST_P(MenuCancelTest, RunsThePredicateAndHookBeforeSignalling) {
  const CancelCase& c = GetParam();
  Log log;
  Menu::Predicate predicate;
  if (c.predicate) {
    predicate = [&log, answer = *c.predicate](Menu&) {
      log.push_back("predicate");
      return answer;
    };
  }
  // The save predicate comes first in the constructor, so an empty one has to fill its place.
  auto menu = std::make_shared<ProtocolMenu>(log, Menu::Predicate(), predicate);
  menu->cancel_answer = c.cancel_answer;

  EXPECT_EQ(menu->cancel(), c.result);
  EXPECT_EQ(log, c.log);
}

// A refusal at either stage leaves both signals out of the log, so listeners do not take the menu
// for closed.
INSTANTIATE_TEST_SUITE_P(
    Protocol, MenuCancelTest,
    testing::Values(
        CancelCase{"NoPredicate", std::nullopt, true, true, {"do_cancel", "cancelled", "finished"}},
        CancelCase{"PredicatePasses",
                   true,
                   true,
                   true,
                   {"predicate", "do_cancel", "cancelled", "finished"}},
        CancelCase{"PredicateRefuses", false, true, false, {"predicate"}},
        CancelCase{"DoCancelRefuses", std::nullopt, false, false, {"do_cancel"}}),
    [](const testing::TestParamInfo<CancelCase>& info) { return info.param.behaviour; });

// The failing first field does not end the loop: the second is still validated once, so the user
// sees all the wrong fields at the same time. The menu's own check is left out because it may rely
// on fields that are valid.
TEST(MenuTest, ValidationStopsNothingButFieldFailuresSkipTheMenuCheck) {
  Log log;
  auto menu = std::make_shared<ProtocolMenu>(log);
  menu->first->own_check = false;
  EXPECT_FALSE(menu->validate());
  EXPECT_EQ(menu->second->validation_calls, 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "do_validation"), 0);
}

// The first read fills the list and later reads reuse it. After clear_items() the next read calls
// populate_items() again, which raises the count to 2 while the size stays 3.
TEST(MenuTest, ItemsArePopulatedOnceUntilCleared) {
  Log log;
  auto menu = std::make_shared<ProtocolMenu>(log);
  EXPECT_EQ(menu->get_items()->size(), 3);
  EXPECT_EQ(menu->get_items()->size(), 3);
  EXPECT_EQ(menu->populate_calls, 1);
  menu->clear_items();
  EXPECT_EQ(menu->get_items()->size(), 3);
  EXPECT_EQ(menu->populate_calls, 2);
}

// The plain item between the two fields is passed over, and an unknown id gives null instead of an
// error.
TEST(MenuTest, FieldsAreTheFieldItemsInOrder) {
  Log log;
  auto menu = std::make_shared<ProtocolMenu>(log);
  std::vector<std::string> ids;
  for (const auto& field : menu->fields()) ids.push_back(field->get_id());
  EXPECT_EQ(ids, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(menu->get_field("second"), menu->second);
  EXPECT_EQ(menu->get_field("missing"), nullptr);
}

// Adding an item to a menu that was not read yet fills the list first. Otherwise the new field
// would land at 0 and the populated items would come after it.
TEST(MenuTest, AddedFieldIsIndexedAfterThePopulatedItems) {
  Log log;
  auto menu = std::make_shared<ProtocolMenu>(log);
  auto extra = std::make_shared<LogField>("extra", "Extra", &log);
  menu->add_item(extra);  // items never read before
  EXPECT_EQ(menu->populate_calls, 1);
  ASSERT_EQ(menu->get_items()->size(), 4);
  EXPECT_EQ(menu->get_items()->get(3), extra);
  // The reported index 3 shows that add_item() also connects the field's signals, as is done for
  // the populated fields.
  extra->signal_error().emit("bad");
  EXPECT_EQ(log.back(), "field-error extra 3 bad");
}

TEST(MenuTest, FieldMessagesAndClearedErrorsAreForwarded) {
  Log log;
  auto menu = std::make_shared<ProtocolMenu>(log);
  // The fields are connected to the menu when the list is filled, so without this call the signals
  // sent below would reach nobody.
  menu->ensure_items();
  std::vector<std::string> messages;
  int cleared = 0;
  menu->signal_message().connect([&](const std::string& text) { messages.push_back(text); });
  menu->signal_clear_error().connect([&] { ++cleared; });
  menu->second->signal_message().emit("hello");
  menu->first->signal_error_cleared().emit();
  EXPECT_EQ(messages, (std::vector<std::string>{"hello"}));
  EXPECT_EQ(cleared, 1);
}

// The field is shared and can outlive its menu, so the menu has to cut its connections when it is
// destroyed. A slot left behind would run on a menu that no longer exists.
TEST(MenuTest, FieldOutlivingItsMenuReportsToNobody) {
  Log log;
  std::shared_ptr<LogField> field;
  {
    auto menu = std::make_shared<ProtocolMenu>(log);
    menu->ensure_items();
    field = menu->first;
  }
  field->signal_error().emit("late");
  EXPECT_TRUE(log.empty());
}

// The hook runs before the signal, so a subclass can bring its items up to date before listeners
// look at them. Index 3 is past the last item, 2, and is still passed on unchanged; choosing a
// usable row is up to the selector.
TEST(MenuTest, RefreshEmitsTheIndexAfterTheHook) {
  Log log;
  auto menu = std::make_shared<ProtocolMenu>(log);
  menu->signal_refreshed().connect(
      [&](unsigned index) { log.push_back("refreshed " + std::to_string(index)); });
  menu->refresh(3);
  EXPECT_EQ(log, (Log{"do_refresh 3", "refreshed 3"}));
}

// Setting the title to nullopt removes it and brings the name back. The property gives the same
// fallback as the getter.
TEST(MenuTest, TitleFallsBackToTheName) {
  Menu menu("Main");
  EXPECT_EQ(menu.get_title(), "Main");
  menu.set_title("Main Menu");
  EXPECT_EQ(menu.get_title(), "Main Menu");
  menu.set_title(std::nullopt);
  EXPECT_EQ(menu.get_title(), "Main");
  EXPECT_EQ(menu.get_property("title").get_string_or_empty(), "Main");
}

// A null result is not remembered, so two requests call the build hook twice. A menu may therefore
// start to offer a layer later on.
TEST(MenuTest, NullAdditionalLayerIsAskedForAgain) {
  Log log;
  auto menu = std::make_shared<ProtocolMenu>(log);
  EXPECT_EQ(menu->get_additional_menu_browser_layer(), nullptr);
  EXPECT_EQ(menu->get_additional_menu_browser_layer(), nullptr);
  EXPECT_EQ(menu->layer_builds, 2);
}

// A menu is itself an item, which is how one menu can be added to another. is_menu_item() is false
// for a plain MenuItem, so it tells whether an item opens a further menu and not what its class
// is. The registered type names are the namespace and the class name run together.
TEST(MenuTest, MenuIsAMenuItemThatOpensAFurtherMenu) {
  Menu menu("Sub");
  EXPECT_TRUE(menu.is_menu_item());
  EXPECT_FALSE(MenuItem("Plain").is_menu_item());
  EXPECT_TRUE(Menu::static_type().is_a(MenuItem::static_type()));
  EXPECT_EQ(Menu::static_type().name(), "MenusMenu");
  EXPECT_EQ(Menus::SubMenuItem::static_type().name(), "MenusSubMenuItem");
}

// Holds a function instead of a finished item, so the item is created inside the test and not
// while the parameters are being set up.
struct ActionItemCase {
  const char* behaviour;
  std::function<std::shared_ptr<MenuItem>()> make;
  std::string name;
  MenuItemActionType action;
};

class ActionItemTest : public testing::TestWithParam<ActionItemCase> {};

// A given name wins over the display name of the action, as with "Return" for a cancel item. The
// choice of name does not affect the action.
TEST_P(ActionItemTest, TakesTheDisplayNameOnlyWithoutAName) {
  auto item = GetParam().make();
  EXPECT_EQ(item->get_name(), GetParam().name);
  EXPECT_EQ(item->get_action(), GetParam().action);
  EXPECT_TRUE(item->get_enabled());
}

// The save and quit item is also called "Save" when it gets no name, so the name alone does not
// tell these two actions apart.
INSTANTIATE_TEST_SUITE_P(
    Items, ActionItemTest,
    testing::Values(ActionItemCase{"SaveAndQuitWithoutName",
                                   [] { return MenuItem::create_save_and_quit_item(); }, "Save",
                                   MenuItemActionType::SAVE_AND_QUIT},
                    ActionItemCase{"CancelNamedReturn",
                                   [] { return MenuItem::create_cancel_item("Return"); }, "Return",
                                   MenuItemActionType::CANCEL},
                    ActionItemCase{"Cancel", [] { return MenuItem::create_cancel_item(); },
                                   "Cancel", MenuItemActionType::CANCEL},
                    ActionItemCase{"Save", [] { return MenuItem::create_save_item(); }, "Save",
                                   MenuItemActionType::SAVE},
                    ActionItemCase{"Quit", [] { return MenuItem::create_quit_item(); }, "Quit",
                                   MenuItemActionType::QUIT},
                    ActionItemCase{"NoneWithoutName",
                                   [] {
                                     // NONE has an empty display name, so without a name of its
                                     // own the item ends up with an empty one.
                                     return std::make_shared<MenuItem>(MenuItemActionType::NONE,
                                                                       std::nullopt);
                                   },
                                   "", MenuItemActionType::NONE}),
    [](const testing::TestParamInfo<ActionItemCase>& info) { return info.param.behaviour; });

// "Save" is the display name of both SAVE and SAVE_AND_QUIT, and the lookup gives SAVE. A text
// that matches nothing, such as "Nothing", gives NONE, the same result as the empty text.
TEST(MenuItemActionTypeTest, FromNameGivesTheFirstMatchingDisplayName) {
  struct {
    const char* name;
    MenuItemActionType type;
  } cases[] = {{"Save", MenuItemActionType::SAVE},
               {"Quit", MenuItemActionType::QUIT},
               {"", MenuItemActionType::NONE},
               {"Nothing", MenuItemActionType::NONE}};
  for (const auto& c : cases) {
    EXPECT_EQ(Menus::menu_item_action_type_from_name(c.name), c.type) << c.name;
  }
}

TEST(MenuItemActionTypeTest, IsRegisteredWithItsNicks) {
  Quillory::Type type = Menus::quillory_type(MenuItemActionType::NONE);
  EXPECT_EQ(type.name(), "MenusMenuItemActionType");
  // The lines below dereference this pointer, so the test has to stop here if the nick is unknown.
  ASSERT_NE(type.member_by_nick("save-and-quit"), nullptr);
  EXPECT_EQ(type.member_by_nick("save-and-quit")->name,
            "MENUS_MENU_ITEM_ACTION_TYPE_SAVE_AND_QUIT");
  // Pins the number of the member, so a change in the order of the enum that moves it shows up
  // here.
  EXPECT_EQ(type.member_by_nick("save-and-quit")->value, 4);
}

// Enabling a separator has no effect on its state, which is what keeps navigation from stopping on
// it, yet the change is still announced once. Listeners should read the state again instead of
// taking the notice for a real change.
TEST(MenuItemTest, SeparatorStaysDisabledAndStillNotifies) {
  auto separator = std::make_shared<Menus::MenuItemSeparator>();
  int notified = 0;
  separator->signal_notify().connect([&](const Quillory::Property& p) {
    // Other properties may notify through the same signal, so they are filtered out of the count.
    if (p.name() == "enabled") ++notified;
  });
  EXPECT_FALSE(separator->get_enabled());
  separator->set_enabled(true);
  EXPECT_FALSE(separator->get_enabled());
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(separator->get_name(), "");
  EXPECT_FALSE(separator->get_help());
}

// Property and getter share one state: a value set through the generic interface is seen by
// get_enabled(), and the help text given to the constructor can be read back as a property.
TEST(MenuItemTest, EnabledCanBeSetThroughItsProperty) {
  auto item = std::make_shared<MenuItem>("Plain", "help");
  EXPECT_TRUE(item->set_property("enabled", Quillory::Value::from_bool(false)));
  EXPECT_FALSE(item->get_enabled());
  EXPECT_EQ(item->get_property("help").get_string_or_empty(), "help");
}

}  // namespace
