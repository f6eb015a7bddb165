/*
 * Runs the three menu fields that hold an application, a category path and a package id against a
 * small fake library. The table tests build a field and compare its typed value, generic value and
 * text, and the signal tests log what each assignment raises. The activation tests put the field
 * alone in a menu and play keys at the chooser or popup it opens. Their steps must be queued on
 * the key script before activate() runs it. The fields under test and the expected objects have to
 * come from the same scan, which the fixture makes for each test.
 */
#include <glib.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Data/Packages/AppItem.h"
#include "Data/Packages/CategoryBase.h"
#include "Data/Packages/PndData.h"
#include "Data/Packages/PndItem.h"
#include "Data/Provider.h"
#include "Editors/PndAppField.h"
#include "Editors/PndCategoryField.h"
#include "Editors/PndSelectionField.h"
#include "InterfaceHelper.h"
#include "Layers/Controls/Chooser/ChooserBase.h"
#include "Layers/Controls/Chooser/ChooserSelector.h"
#include "Layers/Controls/ValueSelectorBase.h"
#include "Layers/ScreenLayer.h"
#include "Menus/ChooserHeader.h"
#include "Menus/Menu.h"
#include "Menus/MenuSelector.h"
#include "pnd/testing/LogCapture.h"
#include "testsupport/ConfigFolder.h"
#include "testsupport/HarnessScreen.h"
#include "testsupport/KeyScript.h"
#include "testsupport/PndLibraryFixture.h"

using Data::Packages::AppItem;
using Editors::PndAppField;
using Editors::PndCategoryField;
using Editors::PndSelectionField;
using Layers::Controls::Chooser::ChooserBase;
using TestSupport::FakeApp;
using Names = std::vector<std::string>;

namespace {

// With no subcategory the application sits directly in its main category, as "edit" does in
// Utility. The title is given apart from the id, so a test can tell which of the two a field
// shows.
FakeApp app(const std::string& id, const std::string& title, const std::string& category,
            const std::optional<std::string>& sub = std::nullopt) {
  FakeApp fake{id};
  fake.title = title;
  fake.main_category = category;
  fake.subcategory1 = sub;
  return fake;
}

// Game (subcategories Emulators and Shooter) and Utility; "foo" lives in two packages, and the
// scan orders the packages by id.
class PndFieldsTest : public testing::Test {
 protected:
  // The members are built before this body runs, so the config folder and the fake packages are in
  // place when the rescan reads them. The base layer goes on first and stays beneath whatever a
  // field opens.
  PndFieldsTest() {
    screen_.helper().push_screen_layer(base_, false);
    pnd_data_ = Data::rescan_pnd_data();
  }
  // The script is built on the helper inside screen_, so it has to go before the screen does.
  // Being the last member gives the same order, so keep it last if members are added.
  ~PndFieldsTest() override { script_.reset(); }

  // Both ids are needed: "foo" alone would fit the package foo.one as well as foo.two.
  std::shared_ptr<AppItem> app_of(const std::string& id, const std::string& pnd_id) const {
    return pnd_data_->get_app(id, pnd_id, Data::Packages::AppIdType::EXACT);
  }
  // The field alone in a menu, activated under the key script.
  void activate(const std::shared_ptr<Menus::Fields::MenuItemField>& field) {
    // The menu and the selector are locals that the lambda takes by reference. That works because
    // run() calls it and comes back before this method returns, which is also why callers can
    // check the field straight afterwards.
    auto menu = std::make_shared<Menus::Menu>("Outer");
    menu->add_item(field);
    auto selector = std::make_shared<Menus::MenuSelector>("selector", 100, 100, menu, 300, 40, 40);
    script_->run([&] { field->activate(*selector); });
  }
  // Gives null when the top screen layer is something else, for instance the base layer when no
  // chooser has opened.
  std::shared_ptr<ChooserBase> chooser() const {
    return std::dynamic_pointer_cast<ChooserBase>(screen_.helper().peek_screen_layer());
  }
  // Joins id, title, path and selected row so that one comparison covers the whole opening state.
  // A missing title or path becomes empty text: at the root the result is "app_chooser | Choose
  // App: Emulator |  | Game", with nothing between the two middle bars.
  std::string chooser_text() const {
    auto shown = chooser();
    if (!shown) return "<no chooser>";
    return shown->get_id() + " | " + shown->get_header()->get_title().value_or("") + " | " +
           shown->get_header()->get_path().value_or("") + " | " +
           shown->get_current_selector()->selected_item();
  }
  // Asks for the top layer, not the top screen layer as chooser() does, because this list opens as
  // a control over the current screen.
  std::shared_ptr<Layers::Controls::ValueSelectorBase> popup() const {
    return std::dynamic_pointer_cast<Layers::Controls::ValueSelectorBase>(
        screen_.helper().peek_layer());
  }

  TestSupport::ConfigFolder config_;
  // The packages are not listed in id order here, so the order that the selection field shows
  // comes from the scan. "Foo" and "Foo Two" share an id, and their titles tell which package an
  // application was taken from.
  TestSupport::PndLibraryFixture library_{{
      {"tools", "tools.pnd", {app("edit", "Editor", "Utility")}},
      {"emus",
       "emus.pnd",
       {app("snes", "Snes9x", "Game", std::string("Emulators")),
        app("quake", "Quake", "Game", std::string("Shooter"))}},
      {"foo.one", "foo1.pnd", {app("foo", "Foo", "Game", std::string("Emulators"))}},
      {"foo.two", "foo2.pnd", {app("foo", "Foo Two", "Game", std::string("Emulators"))}},
  }};
  HarnessScreen screen_;
  std::shared_ptr<Layers::ScreenLayer> base_ = Layers::ScreenLayer::create("base", 0);
  std::shared_ptr<Data::Packages::PndData> pnd_data_;
  // Its initializer calls screen_.helper(), so it must be declared after screen_.
  std::unique_ptr<KeyScript> script_ = std::make_unique<KeyScript>(screen_.helper());
};

// A pair of ids that matches nothing still gives a field, but an empty one: no text, no value and
// "" for both ids. "missing" in "emus" therefore reports an empty package id, not "emus".
TEST_F(PndFieldsTest, AppFieldHoldsTheApplicationOfThatIdInThatPackage) {
  const struct {
    std::optional<std::string> app_id;
    std::optional<std::string> pnd_id;
    std::string text, app, pnd;
  } cases[] = {
      {std::nullopt, std::nullopt, "", "", ""},
      {std::string("foo"), std::string("foo.two"), "Foo Two", "foo", "foo.two"},
      {std::string("snes"), std::string("emus"), "Snes9x", "snes", "emus"},
      {std::string("Snes"), std::string("emus"), "", "", ""},  // exact, so case counts
      {std::string("missing"), std::string("emus"), "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.app_id.value_or("<null>") + "/" + c.pnd_id.value_or("<null>"));
    auto field = PndAppField::create("app", "App", std::nullopt, c.app_id, c.pnd_id);
    ASSERT_TRUE(field);
    EXPECT_EQ(field->get_value_text(), c.text);
    EXPECT_EQ(field->has_value(), !c.app.empty());
    EXPECT_EQ(field->get_pnd_app_id(), c.app);
    EXPECT_EQ(field->get_pnd_id(), c.pnd);
    // Compares the object itself, so the generic value must carry the same application as the
    // typed getter and not an equal copy.
    EXPECT_EQ(field->get_field_value().get_object(), field->get_value());
    EXPECT_EQ(field->get_minimum_menu_value_text_length(), -1);
  }
}

// Four assignments make two changes: foo replaces snes, then null replaces foo. Setting snes again
// and setting null twice must not count.
TEST_F(PndFieldsTest, AppFieldChangesOnlyForAnotherObject) {
  auto field =
      PndAppField::create("app", "App", std::nullopt, std::string("snes"), std::string("emus"));
  // Both signals write to one log, so their order and any surplus notification are checked along
  // with their number.
  Names log;
  field->signal_changed().connect([&] { log.push_back("changed"); });
  field->signal_notify().connect([&](const Quillory::Property& p) { log.push_back(p.name()); });
  // This is the object the field already holds, since the lookup goes to the same catalogue. With
  // an object from another scan it would count as a change.
  field->set_value(app_of("snes", "emus"));
  field->set_value(app_of("foo", "foo.one"));
  // Null inside an object value is allowed and empties the field; the package id then reads "".
  field->set_field_value(Quillory::Value::from_object(AppItem::static_type(), nullptr));
  field->set_field_value(Quillory::Value::from_object(AppItem::static_type(), nullptr));
  EXPECT_EQ(log, (Names{"value", "changed", "value", "changed"}));
  EXPECT_FALSE(field->has_value());
  EXPECT_EQ(field->get_pnd_id(), "");
}

// The chooser opens in the category of the current application with that application selected. In
// the first case UP goes from Snes9x to Foo Two and RETURN takes it, which gives "foo|foo.two" and
// one change. After ESCAPE the field keeps its value and stays silent.
TEST_F(PndFieldsTest, AppFieldActivationChoosesThroughTheAppChooser) {
  const struct {
    const char* name;
    std::optional<std::string> app_id;
    std::vector<SDLKey> keys;
    std::string opens;
    std::string result;  // app|package, "" for none
    int changes;
  } cases[] = {
      {"chosen",
       std::string("snes"),
       {SDLK_UP, SDLK_RETURN},
       "app_chooser | Choose App: Emulator | Game/Emulators | Snes9x",
       "foo|foo.two",
       1},
      {"cancelled",
       std::string("snes"),
       {SDLK_UP, SDLK_ESCAPE},
       "app_chooser | Choose App: Emulator | Game/Emulators | Snes9x",
       "snes|emus",
       0},
      {"unknown id starts at the root",
       std::string("nope"),
       {SDLK_ESCAPE},
       "app_chooser | Choose App: Emulator |  | Game",
       "",
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto field =
        PndAppField::create("emulator", "Emulator", std::nullopt, c.app_id, std::string("emus"));
    int changes = 0;
    field->signal_changed().connect([&] { ++changes; });
    // Queued ahead of the keys, so it sees the chooser as it opened, before a key moves the
    // selection.
    script_->check([&] { EXPECT_EQ(chooser_text(), c.opens); });
    // Each key is sent with its character code: 13 for Return, 27 for Escape and 0 for the arrows,
    // which have none.
    for (SDLKey key : c.keys)
      script_->key(key, key == SDLK_RETURN ? 13 : key == SDLK_ESCAPE ? 27 : 0);
    activate(field);
    // The bar is added only when there is a value, so an empty field gives "" and not "|".
    EXPECT_EQ(field->get_pnd_app_id() + (field->has_value() ? "|" : "") + field->get_pnd_id(),
              c.result);
    EXPECT_EQ(changes, c.changes);
  }
}

// The text is the last part of the path, so "Game/Shooter" shows as "Shooter". Blank text is kept
// and shown as it is but does not count as a value. "Nowhere" does count as one, although no
// category is found for it, so has_value() does not promise that category() is non-null.
TEST_F(PndFieldsTest, CategoryFieldTextsAndCategory) {
  const struct {
    std::optional<std::string> value;
    std::string text;
    bool has_value;
    std::string category;  // name of the catalogue's category, "" for none
  } cases[] = {
      {std::nullopt, "", false, ""},
      {std::string(""), "", false, ""},
      {std::string("  "), "  ", false, ""},
      {std::string("Utility"), "Utility", true, "Utility"},
      {std::string("Game/Shooter"), "Shooter", true, "Shooter"},
      {std::string("Nowhere"), "Nowhere", true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.value_or("<null>"));
    auto field = PndCategoryField::create("category", "Category", std::nullopt, c.value);
    ASSERT_TRUE(field);
    EXPECT_EQ(field->get_value_text(), c.text);
    EXPECT_EQ(field->has_value(), c.has_value);
    // Compares optionals, so null and "" must come back as two different values.
    EXPECT_EQ(field->get_field_value().get_string(), c.value);
    auto category = field->category();
    EXPECT_EQ(category ? category->get_name() : std::string(), c.category);
  }
}

// Five assignments give two "changed", for Game and then Utility, but three "value" notifications.
// A notification alone therefore does not prove a new path; code that needs to know of a real
// change should listen for "changed".
TEST_F(PndFieldsTest, CategoryFieldChangesOnlyForAnotherPath) {
  auto field = PndCategoryField::create("category", "Category", std::nullopt, std::nullopt);
  Names log;
  field->signal_changed().connect([&] { log.push_back("changed"); });
  field->signal_notify().connect([&](const Quillory::Property& p) { log.push_back(p.name()); });
  field->set_value(std::nullopt);
  field->set_value(std::string("Game"));
  field->set_value(std::string("Game"));
  field->set_field_value(Quillory::Value::from_string("Game"));
  field->set_field_value(Quillory::Value::from_string("Utility"));
  EXPECT_EQ(log, (Names{"value", "changed", "value", "value", "changed"}));
  EXPECT_EQ(field->get_value(), std::optional<std::string>("Utility"));
}

// With value Game and letter S, the script types S to reach Shooter, enters it, steps down to the
// choose item and presses Return, which gives "Game/Shooter". With no letters Return falls on the
// row selected at opening and yields the same path, so nothing is reported as changed.
TEST_F(PndFieldsTest, CategoryFieldActivationChoosesThroughTheCategoryChooser) {
  const struct {
    const char* name;
    std::optional<std::string> value;
    std::string letters;  // each typed, entered and then the choose item below ".." taken
    SDLKey last;
    std::string opens;
    std::optional<std::string> result;
    int changes;
  } cases[] = {
      {"subcategory chosen", std::string("Game"), "S", SDLK_RETURN,
       "category_chooser | Choose Category: Genre | Game | ", std::string("Game/Shooter"), 1},
      {"same category again", std::string("Game/Emulators"), "", SDLK_RETURN,
       "category_chooser | Choose Category: Genre | Game/Emulators | ",
       std::string("Game/Emulators"), 0},
      {"cancelled", std::string("Game"), "", SDLK_ESCAPE,
       "category_chooser | Choose Category: Genre | Game | ", std::string("Game"), 0},
      {"none starts at the root", std::nullopt, "U", SDLK_RETURN,
       "category_chooser | Choose Category: Genre |  | ", std::string("Utility"), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto field = PndCategoryField::create("genre", "Genre", std::nullopt, c.value);
    int changes = 0;
    field->signal_changed().connect([&] { ++changes; });
    script_->check([&] { EXPECT_EQ(chooser_text(), c.opens); });
    // The step down is needed because the selection is on ".." after entering a category; without
    // it the next Return would act on that row.
    for (char letter : c.letters) {
      script_->type(std::string(1, letter)).key(SDLK_RETURN, 13).key(SDLK_DOWN);
    }
    // Only Return and Escape occur as the last key, so two character codes are enough here.
    script_->key(c.last, c.last == SDLK_RETURN ? 13 : 27);
    activate(field);
    EXPECT_EQ(field->get_value(), c.result);
    EXPECT_EQ(changes, c.changes);
  }
}

// "None" has index 0 and the packages follow by id: emus 1, foo.one 2, foo.two 3, tools 4. A value
// that matches no package falls back to index 0, where text and value are "" and not "None". The
// package "emus" has two applications and is still listed once.
TEST_F(PndFieldsTest, SelectionFieldListsEveryPackageOnceAfterNone) {
  const struct {
    std::optional<std::string> value;
    int index;
    std::string text;
  } cases[] = {
      {std::nullopt, 0, ""},
      {std::string("None"), 0, ""},  // a package id is looked for after "None" only
      {std::string("missing"), 0, ""},
      {std::string("foo.one"), 2, "foo.one"},
      {std::string("tools"), 4, "tools"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.value_or("<null>"));
    auto field = PndSelectionField::create("pnd", "Package", std::nullopt, pnd_data_, c.value);
    ASSERT_TRUE(field);
    EXPECT_EQ(field->get_entries(), (Names{"None", "emus", "foo.one", "foo.two", "tools"}));
    EXPECT_EQ(field->get_selected_index(), c.index);
    EXPECT_EQ(field->get_value_text(), c.text);
    EXPECT_EQ(field->get_value(), c.text);
    EXPECT_EQ(field->has_value(), c.index > 0);
    // There is no package object at index 0, so the result has to be tested for null before use.
    auto pnd = field->get_selected_pnd();
    EXPECT_EQ(pnd ? pnd->get_pnd_id().value_or("") : std::string(), c.text);
    EXPECT_EQ(field->get_minimum_menu_value_text_length(), -1);
  }
}

// Stepping stops at both ends and returns false there without a change. From "foo.two" one step
// reaches "tools", the last entry, so the set and the step make two changes and the second step
// adds none.
TEST_F(PndFieldsTest, SelectionFieldStepsAndSetsWithoutWrapping) {
  auto field = PndSelectionField::create("pnd", "Package", std::nullopt, pnd_data_, std::nullopt);
  int changes = 0;
  field->signal_changed().connect([&] { ++changes; });
  EXPECT_FALSE(field->select_previous());
  EXPECT_EQ(changes, 0);
  field->set_value(std::string("foo.two"));
  EXPECT_TRUE(field->select_next());
  EXPECT_FALSE(field->select_next());
  EXPECT_EQ(field->get_value(), "tools");
  EXPECT_EQ(changes, 2);
  // Neither "" nor an unknown id moves the selection off "tools": the count stays at 2, while a
  // detour over "None" would have raised it.
  field->set_value(std::string(""));
  field->set_value(std::string("tools"));
  field->set_field_value(Quillory::Value::from_string("unknown"));
  EXPECT_EQ(changes, 2);
  // Naming the first entry is what empties the field, and it counts as a change.
  field->set_field_value(Quillory::Value::from_string("None"));
  EXPECT_EQ(field->get_selected_index(), 0);
  EXPECT_EQ(changes, 3);
  // LEFT and RIGHT reach the steps through the field base.
  SDL_KeyboardEvent right{};
  // The braces zero the rest of the event, so no modifier is held. RIGHT then goes from "None" to
  // "emus".
  right.type = SDL_KEYDOWN;
  right.keysym.sym = SDLK_RIGHT;
  EXPECT_TRUE(field->process_keydown_event(right));
  EXPECT_EQ(field->get_value(), "emus");
}

// Null is treated as a caller's mistake: it logs one critical message and leaves the selection
// alone. To empty the field, set "None" instead.
TEST_F(PndFieldsTest, SelectionFieldRefusesANullValue) {
  auto field =
      PndSelectionField::create("pnd", "Package", std::nullopt, pnd_data_, std::string("emus"));
  int changes = 0;
  field->signal_changed().connect([&] { ++changes; });
  {
    // The block limits the capture to the one call that is expected to log.
    LibPnd::LogCapture critical;
    field->set_value(std::nullopt);
    EXPECT_EQ(critical.texts(G_LOG_LEVEL_CRITICAL).size(), 1u);
  }
  EXPECT_EQ(field->get_value(), "emus");
  EXPECT_EQ(changes, 0);
}

// The popup starts on the current package, row 1 for "emus". Two steps down reach row 3,
// "foo.two", and Return takes it. Return on the starting row closes the popup without a change,
// and so does Escape after a move.
TEST_F(PndFieldsTest, SelectionFieldActivationPicksInAPopupOnTheValueCell) {
  const struct {
    const char* name;
    std::vector<SDLKey> keys;
    std::string result;
    int changes;
  } cases[] = {
      {"picked", {SDLK_DOWN, SDLK_DOWN, SDLK_RETURN}, "foo.two", 1},
      {"same row", {SDLK_RETURN}, "emus", 0},
      {"cancelled", {SDLK_DOWN, SDLK_ESCAPE}, "emus", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto field =
        PndSelectionField::create("pnd", "Package", std::nullopt, pnd_data_, std::string("emus"));
    int changes = 0;
    field->signal_changed().connect([&] { ++changes; });
    // A failed ASSERT leaves only this lambda, so the queued keys still play and the test goes on
    // to the checks below.
    script_->check([&] {
      auto shown = popup();
      ASSERT_TRUE(shown);
      EXPECT_EQ(shown->get_id(), "pnd_selector");
      EXPECT_EQ(shown->get_selected_index(), 1u);
      // Five rows are "None" and the four packages of the fixture.
      EXPECT_EQ(shown->get_item_count(), 5u);
    });
    for (SDLKey key : c.keys)
      script_->key(key, key == SDLK_RETURN ? 13 : key == SDLK_ESCAPE ? 27 : 0);
    activate(field);
    EXPECT_EQ(field->get_value(), c.result);
    EXPECT_EQ(changes, c.changes);
  }
}

}  // namespace
