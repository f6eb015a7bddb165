/*
 * Drives ObjectMenu over test gadgets, by scripted keys on a screen and by direct calls. In the
 * scripted tests the key and check calls only queue steps; edit() or run_browser() then starts the
 * modal loop, which plays them one per idle pass. The gadget's log lists validation, writes and
 * saving in order, so most expectations compare that whole list. Values written by a save that
 * then fails must be put back when the menu is left, and several tests end the menu in different
 * ways to check it.
 */
#include "Menus/ObjectMenu.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Menus/Fields/StringField.h"
#include "Menus/Fields/StringSelectionField.h"
#include "Menus/MenuBrowserItem.h"
#include "Menus/MenuBuilder.h"
#include "Menus/MenuHeaderLayer.h"
#include "Menus/MenuMessageLayer.h"
#include "Menus/ObjectBrowserItem.h"
#include "Menus/tests/GadgetFixture.h"
#include "Menus/tests/MenuTestSupport.h"
#include "Menus/tests/ScriptedScreenTest.h"
#include "pnd/testing/LogCapture.h"

using GadgetFixture::EditableGadget;
using GadgetFixture::Gadget;
using Menus::MenuBrowser;
using Menus::ObjectMenu;

namespace {

// The rows of a gadget's menu.
enum Row { ENABLED, SPEED, TITLE, COUNT, TINT, LEVEL, PART, CANCEL, SAVE };

using Log = std::vector<std::string>;

// The key helpers queue steps, while browser(), error() and selected() read the live screen at
// once. Call those three inside a check() step, when the loop is running and the menu is open.
class ObjectMenuTest : public ScriptedScreenTest {
 public:
  // The menu browser that edit() put on the screen.
  std::shared_ptr<MenuBrowser> browser() const {
    // Null when the top screen layer is no menu browser; error() and selected() use the result
    // without testing it.
    return std::dynamic_pointer_cast<MenuBrowser>(helper().peek_screen_layer());
  }
  std::optional<std::string> error() const { return browser()->get_status()->get_error(); }
  int selected() const { return browser()->get_selector()->get_selected_index(); }
  // Moves the selection down to a row from the first.
  ObjectMenuTest& go_to(Row row) {
    // Starting from the first row makes the number of DOWN keys equal to the Row value, wherever
    // the selection was: COUNT takes three.
    key(SDLK_PAGEUP);
    for (int i = 0; i < row; ++i) key(SDLK_DOWN);
    return *this;
  }
  ObjectMenuTest& save() {
    go_to(SAVE).enter();
    return *this;
  }
  bool edit(const std::shared_ptr<Quillory::Object>& object) {
    bool saved = false;
    // Blocks until the menu closes and plays everything queued so far, so a test queues its script
    // before calling edit() and looks at the result after it.
    run([&] { saved = ObjectMenu::edit("Gadget", object); });
    return saved;
  }
};

TEST_F(ObjectMenuTest, SaveValidatesThenWritesOnlyTheChangedFieldsThenSavesTheObject) {
  auto gadget = std::make_shared<EditableGadget>();
  check([&] {
    EXPECT_EQ(browser()->get_header()->get_center(), "Gadget");
    EXPECT_EQ(browser()->get_selector()->get_item_count(), 9u);
  });
  key(SDLK_RIGHT);  // enabled: true -> false
  go_to(SPEED).key(SDLK_RIGHT);
  // The first Enter opens the entry and the second ends it; settle() gives the entry's loop a pass
  // to return before the next key is sent to the menu.
  go_to(TITLE).enter().type_text("Zap").enter().settle();
  // Count goes from 3 to 4, to 5 and back to 4. The log below holds a single write of the final 4,
  // not one for each step.
  go_to(COUNT).key(SDLK_RIGHT).key(SDLK_RIGHT).key(SDLK_LEFT);
  check([&] { EXPECT_TRUE(gadget->log.empty()) << "nothing reaches the object before Save"; });
  shot("object_menu_edited");
  save();
  EXPECT_TRUE(edit(gadget));
  // Fields come in row order, each with its "apply" line before its write. Tint, level and part
  // were not touched and so leave no line at all.
  EXPECT_EQ(gadget->log,
            (Log{"validate_menu", "apply enabled", "enabled=false", "apply speed", "speed=5",
                 "apply title", "title=Zap", "apply count", "count=4", "save_object"}));
  EXPECT_EQ(gadget->get_speed(), GadgetFixture::Speed::WARP);
  EXPECT_EQ(gadget->releases, 2) << "after the edit and when the menu goes";
}

TEST_F(ObjectMenuTest, RefusedWriteFailsTheSaveOnItsFieldAndCancelPutsBackEarlierWrites) {
  auto gadget = std::make_shared<EditableGadget>();
  go_to(TITLE).enter().type_text("Zap").enter().settle();
  // The field offers the whole unsigned range; the property takes 1 to 10 only.
  go_to(COUNT).key(SDLK_LEFT).key(SDLK_LEFT).key(SDLK_LEFT);
  // Three LEFT keys take Count from 3 to 0, which the field accepts and the property refuses.
  save();
  check([&] {
    // Stops this step if the menu has closed, since error() and selected() below would otherwise
    // go through a null browser.
    ASSERT_TRUE(browser());
    EXPECT_EQ(error(), std::optional<std::string>("Count could not be set."));
    EXPECT_EQ(selected(), SAVE) << "the menu stays open";
    EXPECT_EQ(gadget->get_count(), 3u);
    EXPECT_EQ(gadget->get_title(), std::optional<std::string>("Zap")) << "written before";
  });
  shot("object_menu_refused_write");
  escape();
  // The capture must exist before edit(), because the queued save and cancel only run in there.
  LibPnd::LogCapture warnings;
  EXPECT_FALSE(edit(gadget));
  EXPECT_EQ(gadget->get_title(), std::nullopt) << "put back by the cancel";
  EXPECT_EQ(gadget->get_count(), 3u);
  // "apply count" has no "count=" line after it because the write was refused. The last line is
  // the cancel undoing the title, and an undo adds no "apply" line.
  EXPECT_EQ(gadget->log,
            (Log{"validate_menu", "apply title", "title=Zap", "apply count", "title=<null>"}))
      << "save_object never ran";
  EXPECT_TRUE(warnings.texts(G_LOG_LEVEL_WARNING).empty()) << "a refusal is no warning";
}

TEST_F(ObjectMenuTest, FailedSaveObjectKeepsTheMenuOpenAndCancelLeavesTheObjectAsItWas) {
  auto gadget = std::make_shared<EditableGadget>();
  gadget->save_answer = false;
  auto tint = gadget->get_tint();
  key(SDLK_RIGHT);
  // Level starts at 2, so three keys reach 5 and the fourth leaves it there. Unlike Count, this
  // field stops at the property's own limit, and the save gets past its write.
  go_to(LEVEL).key(SDLK_RIGHT).key(SDLK_RIGHT).key(SDLK_RIGHT).key(SDLK_RIGHT);
  save();
  check([&] {
    EXPECT_EQ(error(), std::optional<std::string>("The gadget could not be saved."));
    EXPECT_EQ(selected(), SAVE);
    EXPECT_FALSE(gadget->get_enabled()) << "written before save_object ran";
    EXPECT_EQ(gadget->get_level(), 5) << "stepped up to the property's maximum";
  });
  // Leaves through the Cancel row, where the refused-write test uses Escape; both must put the
  // values back.
  go_to(CANCEL).enter();
  EXPECT_FALSE(edit(gadget));
  EXPECT_TRUE(gadget->get_enabled());
  EXPECT_EQ(gadget->get_level(), 2);
  EXPECT_EQ(gadget->get_tint(), tint) << "an unchanged field is never written";
  // Writes ran enabled, then level; the undo runs level, then enabled.
  EXPECT_EQ(gadget->log, (Log{"validate_menu", "apply enabled", "enabled=false", "apply level",
                              "level=5", "save_object", "level=2", "enabled=true"}))
      << "put back last write first";
}

TEST_F(ObjectMenuTest, SaveThatSucceedsAfterAFailedOneKeepsTheValues) {
  auto gadget = std::make_shared<EditableGadget>();
  gadget->save_answer = false;
  key(SDLK_RIGHT);
  save();
  // Runs between the two attempts: the first save has already failed, and the next one will be
  // accepted.
  check([&] { gadget->save_answer = true; });
  // The selection is still on the Save row after the failure, so Enter alone saves again.
  enter();
  EXPECT_TRUE(edit(gadget));
  EXPECT_FALSE(gadget->get_enabled());
  // With save_object as the last line, no write followed it: the values kept for an undo were not
  // put back when the menu closed.
  EXPECT_EQ(gadget->log.back(), "save_object");
}

TEST_F(ObjectMenuTest, LoopEndedByQuitAllAfterAFailedSavePutsTheValuesBack) {
  auto gadget = std::make_shared<EditableGadget>();
  gadget->save_answer = false;
  key(SDLK_RIGHT);
  save();
  check([&] {
    EXPECT_FALSE(gadget->get_enabled());
    // Ends the loop without Cancel or Escape, so the undo cannot depend on either of them being
    // used.
    helper().signal_quit_all().emit();
  });
  EXPECT_FALSE(edit(gadget));
  EXPECT_TRUE(gadget->get_enabled());
}

TEST_F(ObjectMenuTest, FailedMenuValidationWritesNothing) {
  auto gadget = std::make_shared<EditableGadget>();
  gadget->validate_answer = false;
  key(SDLK_RIGHT);
  save();
  check([&] { EXPECT_EQ(error(), std::optional<std::string>("The gadget is not ready.")); });
  escape();
  EXPECT_FALSE(edit(gadget));
  // Validation comes before the first write, so a refusal there leaves nothing to undo: no "apply"
  // line, and no "enabled=true" on the way out.
  EXPECT_EQ(gadget->log, (Log{"validate_menu"}));
}

TEST_F(ObjectMenuTest, FieldTheObjectTakesItselfGetsNoPropertyWrite) {
  auto gadget = std::make_shared<EditableGadget>();
  // The gadget claims the title for itself but does not store it. That is why "apply title" has no
  // "title=" line after it and the title is still unset at the end.
  gadget->takes = {"title"};
  go_to(TITLE).enter().type_text("Own").enter().settle();
  go_to(COUNT).key(SDLK_RIGHT);
  save();
  EXPECT_TRUE(edit(gadget));
  EXPECT_EQ(gadget->log,
            (Log{"validate_menu", "apply title", "apply count", "count=4", "save_object"}));
  EXPECT_EQ(gadget->get_title(), std::nullopt);
}

TEST_F(ObjectMenuTest, PlainObjectGetsItsChangedPropertiesWrittenByName) {
  auto gadget = std::make_shared<Gadget>();
  go_to(TITLE).enter().type_text("Plain").enter().settle();
  save();
  EXPECT_TRUE(edit(gadget));
  // A plain Gadget has no editor, so the validation, apply and save_object lines of the other
  // tests are absent and the property write is all that is logged.
  EXPECT_EQ(gadget->log, (Log{"title=Plain"}));
}

TEST_F(ObjectMenuTest, PlainObjectRefusingAWriteKeepsTheMenuOpenToo) {
  auto gadget = std::make_shared<Gadget>();
  key(SDLK_RIGHT);
  go_to(COUNT);
  for (int i = 0; i < 8; ++i) key(SDLK_RIGHT);  // 3 -> 11, past the property's 10
  save();
  check([&] {
    EXPECT_EQ(error(), std::optional<std::string>("Count could not be set."));
    EXPECT_FALSE(gadget->get_enabled());
  });
  escape();
  EXPECT_FALSE(edit(gadget));
  // Enabled was written before Count was refused, and the second line is its undo. The refused 11
  // leaves no line.
  EXPECT_EQ(gadget->log, (Log{"enabled=false", "enabled=true"}));
}

TEST_F(ObjectMenuTest, EscapeAnswersNotSavedAndTheBrowserItemSignalsTheOutcome) {
  auto gadget = std::make_shared<EditableGadget>();
  auto item = std::make_shared<Menus::ObjectBrowserItem>("Gadget", std::nullopt, gadget);
  EXPECT_TRUE(item->is_menu_item());
  Log log;
  // The handlers share one list, so the expectations check the order across the signals as well:
  // the property notification first, then the outcome, then "finished".
  item->signal_cancelled().connect([&] { log.push_back("cancelled"); });
  item->signal_saved().connect([&] { log.push_back("saved"); });
  item->signal_finished().connect([&] { log.push_back("finished"); });
  item->signal_notify().connect(
      [&](const Quillory::Property& p) { log.push_back("notify " + p.name()); });
  auto top = std::make_shared<Menus::Menu>("Top");
  top->add_item(item);
  auto browser = MenuBrowser::create(top);
  // Enter opens the gadget's menu from the top one and Escape closes it; settle() lets the inner
  // loop return, so that the item has signalled before the check.
  enter().escape().settle().check([&] {
    EXPECT_EQ(log, (Log{"notify was-saved", "cancelled", "finished"}));
    EXPECT_FALSE(item->get_was_saved());
    // Emptied so that the second opening is compared on its own.
    log.clear();
  });
  // The local variable hides the member function of the same name, hence this->. The local is the
  // top menu's browser, while the member gives the one now on the screen.
  enter().check([&] { EXPECT_EQ(this->browser()->get_header()->get_center(), "Gadget"); });
  save().settle().check([&] {
    EXPECT_EQ(log, (Log{"notify was-saved", "saved", "finished"}));
    EXPECT_TRUE(item->get_was_saved());
  });
  // Closes the top menu itself; without it the loop would go on after the script's end and be
  // stopped as a failure.
  escape();
  run_browser(browser);
}

TEST_F(ObjectMenuTest, RefreshedByTheObjectRedrawsTheSameFieldsAndSelectsFromItsIndex) {
  auto gadget = std::make_shared<EditableGadget>();
  auto menu = std::make_shared<ObjectMenu>("Gadget", std::nullopt, gadget);
  // Taken before the browser runs, to be compared with the fields after the refresh: building the
  // menu anew would give other items.
  const auto before = menu->fields().to_vector();
  auto browser = MenuBrowser::create(menu);
  key(SDLK_RIGHT).check([&] {
    EXPECT_EQ(browser->get_selector()->get_selected_index(), 0);
    // The emitted number is the row to select, here moving the selection from 0 to 2.
    gadget->signal_refreshed().emit(2);
  });
  check([&] {
    EXPECT_EQ(menu->fields().to_vector(), before) << "the same field items";
    EXPECT_EQ(browser->get_selector()->get_selected_index(), 2);
  });
  escape();
  run_browser(browser);
}

TEST_F(ObjectMenuTest, WithoutActionItemsTheRowsAreTheFieldsThenCancelThenSave) {
  auto menu =
      std::make_shared<ObjectMenu>("Gadget", std::string("Help"), std::make_shared<Gadget>());
  std::vector<std::string> names;
  for (int i = 0; i < menu->get_items()->size(); ++i) {
    names.push_back(menu->get_items()->get(i)->get_name());
  }
  // This is the order of the Row enum, which go_to() counts on: a new or moved row has to change
  // both.
  EXPECT_EQ(names, (std::vector<std::string>{"Enabled", "Speed", "Title", "Count", "Tint", "level",
                                             "Part", "Cancel", "Save"}));
  EXPECT_EQ(menu->get_help(), std::optional<std::string>("Help"));
}

// An object whose menu is one field and its own action.
class OneFieldObject : public Gadget, public Data::MenuObject {
 public:
  static Quillory::Type static_type() {
    static const Quillory::Type type =
        Quillory::ClassBuilder<OneFieldObject, Gadget>("TestOneFieldObject")
            .implements<Data::MenuObject>()
            .build();
    return type;
  }
  Quillory::Type get_type() const override { return static_type(); }
  // The field of the object's latest menu, kept by its editor until the fields are released.
  std::shared_ptr<Menus::Fields::StringField> title_field;
};

class OneFieldEditor : public Menus::TypedObjectEditor<OneFieldObject> {
 public:
  using TypedObjectEditor::TypedObjectEditor;
  void build_menu(Menus::MenuBuilder& builder) override {
    // The object shares ownership of the field, which lets a test reach it without going through
    // the menu.
    edited().title_field = builder.add_string("title", "Name", std::nullopt, edited().get_title());
    // Adding an action item of its own is what keeps the default Cancel and Save rows out: the
    // menu then has two rows, not three or four.
    builder.add_save_and_quit_item();
  }
  // Drops the object's share, so a field of a finished menu is not mistaken for a current one.
  void release_fields() override { edited().title_field.reset(); }
};

TEST_F(ObjectMenuTest, ActionItemsOfTheBuilderReplaceCancelAndSave) {
  auto object = std::make_shared<OneFieldObject>();
  auto menu = std::make_shared<ObjectMenu>("One", std::nullopt, object);
  ASSERT_EQ(menu->get_items()->size(), 2);
  EXPECT_EQ(menu->get_items()->get(0), object->title_field);
  EXPECT_EQ(menu->get_items()->get(1)->get_action(), Menus::MenuItemActionType::SAVE_AND_QUIT);
}

// An object whose one field is disabled and has nothing chosen.
class DisabledChoiceObject : public Gadget, public Data::MenuObject {
 public:
  static Quillory::Type static_type() {
    static const Quillory::Type type =
        Quillory::ClassBuilder<DisabledChoiceObject, Gadget>("TestDisabledChoiceObject")
            .implements<Data::MenuObject>()
            .build();
    return type;
  }
  Quillory::Type get_type() const override { return static_type(); }
};

class DisabledChoiceEditor : public Menus::TypedObjectEditor<DisabledChoiceObject> {
 public:
  using TypedObjectEditor::TypedObjectEditor;
  void build_menu(Menus::MenuBuilder& builder) override {
    // No choice is preselected, so validation has something to complain about although the field
    // is disabled.
    builder.add_string_selection("title", "Pick", std::nullopt, {"a", "b"}, std::nullopt)
        ->set_enabled(false);
  }
};

// The test objects' editors, registered before any test runs as the application core registers
// its own at start-up.
[[maybe_unused]] const bool editors_registered = [] {
  // Runs while the file's globals are initialized; the flag exists to carry this initializer and
  // is not read.
  GadgetFixture::EditableGadgetEditor::register_editor();
  Menus::register_editor<OneFieldObject, OneFieldEditor>();
  Menus::register_editor<DisabledChoiceObject, DisabledChoiceEditor>();
  return true;
}();

TEST_F(ObjectMenuTest, DisabledFieldStillTakesPartInValidation) {
  auto object = std::make_shared<DisabledChoiceObject>();
  auto menu = std::make_shared<ObjectMenu>("Disabled", std::nullopt, object);
  std::vector<std::string> errors;
  menu->signal_field_error().connect([&](const std::shared_ptr<Menus::Fields::MenuItemField>&, int,
                                         const std::string& text) { errors.push_back(text); });
  // Fails on the missing choice alone: being disabled does not exempt a field from validation.
  EXPECT_FALSE(menu->save());
  EXPECT_EQ(errors, (std::vector<std::string>{"Pick not selected."}));
  EXPECT_FALSE(menu->get_was_saved());
}

TEST_F(ObjectMenuTest, BrowserItemReleasesTheFieldsAndBuildsFreshOnesAfterEachOpening) {
  auto object = std::make_shared<OneFieldObject>();
  auto item = ObjectMenu::get_browser_item("Object", std::nullopt, std::string("Edits it"), object);
  ASSERT_TRUE(item);
  EXPECT_EQ(item->get_name(), "Object");
  EXPECT_EQ(item->get_help(), std::optional<std::string>("Edits it"));
  auto menu = std::dynamic_pointer_cast<ObjectMenu>(item->get_menu());
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->get_title(), "Object") << "no title: the name";
  menu->ensure_items();
  // Holding the old field keeps it alive, so the later comparison cannot be fooled by a new field
  // placed at the same address.
  auto first = object->title_field;
  ASSERT_TRUE(first);
  first->set_value(std::string("Renamed"));
  // Saving by a direct call ends the opening just as the screen would, which includes releasing
  // the fields.
  ASSERT_TRUE(menu->save());
  EXPECT_EQ(object->get_title(), std::optional<std::string>("Renamed"));
  EXPECT_FALSE(object->title_field) << "released after the opening";
  // Builds a second set of fields, whose title starts from the object's new value.
  menu->ensure_items();
  ASSERT_TRUE(object->title_field);
  EXPECT_NE(object->title_field, first);
  EXPECT_EQ(object->title_field->get_value(), std::optional<std::string>("Renamed"));
}

TEST_F(ObjectMenuTest, CancelAfterAFailedSavePutsTheValuesBackAtOnce) {
  auto gadget = std::make_shared<EditableGadget>();
  gadget->save_answer = false;
  auto item = ObjectMenu::get_browser_item("Gadget", std::nullopt, std::nullopt, gadget);
  auto menu = std::dynamic_pointer_cast<ObjectMenu>(item->get_menu());
  menu->ensure_items();
  auto title = std::dynamic_pointer_cast<Menus::Fields::StringField>(menu->get_field("title"));
  ASSERT_TRUE(title);
  title->set_value(std::string("Zap"));
  // The title is written before save_object refuses, so the object holds "Zap" until the cancel.
  EXPECT_FALSE(menu->save());
  EXPECT_EQ(gadget->get_title(), std::optional<std::string>("Zap"));
  EXPECT_TRUE(menu->cancel());
  EXPECT_EQ(gadget->get_title(), std::nullopt) << "the menu lives on in its item";
  EXPECT_FALSE(menu->get_was_saved());
  // Only the cancel has released the fields: the failed save kept them for another try, and the
  // menu itself is still alive. edit() counts two because its menu goes as well.
  EXPECT_EQ(gadget->releases, 1);
}

TEST(ObjectMenuWriteTest, IntegersAndEnumValuesBothWriteIntoAnEnumProperty) {
  Gadget gadget;
  MenuTestSupport::LogField as_int("speed", "Speed");
  // The field hands over a plain int, and 5 is the number of WARP.
  as_int.value = 5;
  EXPECT_TRUE(ObjectMenu::write_field_into(gadget, as_int, nullptr));
  EXPECT_EQ(gadget.get_speed(), GadgetFixture::Speed::WARP);
  as_int.value = 4;  // no member has it
  std::vector<std::string> errors;
  as_int.signal_error().connect([&](const std::string& text) { errors.push_back(text); });
  EXPECT_FALSE(ObjectMenu::write_field_into(gadget, as_int, nullptr));
  EXPECT_EQ(errors, (std::vector<std::string>{"Speed could not be set."}));
  // The refused 4 leaves the value of the earlier write in place.
  EXPECT_EQ(gadget.get_speed(), GadgetFixture::Speed::WARP);
}

TEST(ObjectMenuWriteTest, PropertiesThatCannotTakeTheValueAreRefused) {
  Gadget gadget;
  struct Case {
    const char* id;
    const char* why;
  };
  for (const Case& c : {Case{"serial", "read-only"}, Case{"nothing", "no such property"},
                        Case{"part", "an int is no object"}}) {
    MenuTestSupport::LogField field(c.id, "Field");
    field.value = 1;
    std::vector<std::string> errors;
    field.signal_error().connect([&](const std::string& text) { errors.push_back(text); });
    EXPECT_FALSE(ObjectMenu::write_field_into(gadget, field, nullptr)) << c.why;
    EXPECT_EQ(errors, (std::vector<std::string>{"Field could not be set."})) << c.why;
  }
  // The refusals come before the gadget logs a write, for all three cases.
  EXPECT_TRUE(gadget.log.empty());
}

}  // namespace
