/*
 * Checks the game browser appearance editor in two ways. The first fixture scripts key presses
 * through a preferences menu, so a look travels from the stored value to the field, into the
 * editor and its preview, and back through two separate saves. Its steps are queued first and play
 * once run_preferences starts the browser; the assertions after that call see the final state. The
 * second fixture builds the menu directly and looks at its rows, fallbacks and results without a
 * key script.
 */
#include "Menus/Concrete/GameBrowserAppearanceMenu.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Browser/BrowserPreview.h"
#include "Browser/GameBrowserUI.h"
#include "Browser/HeaderLayer.h"
#include "Browser/PreviewSelector.h"
#include "Browser/StatusMessageLayer.h"
#include "Data/Color.h"
#include "Data/GameBrowserAppearance.h"
#include "Data/Preferences.h"
#include "DevicePaths.h"
#include "Editors/ColorField.h"
#include "Editors/GameBrowserAppearanceField.h"
#include "Layers/ScreenLayer.h"
#include "Menus/Fields/FileField.h"
#include "Menus/Fields/IntegerField.h"
#include "Menus/Fields/UIntField.h"
#include "Menus/MenuBrowser.h"
#include "Menus/MenuHeaderLayer.h"
#include "Menus/MenuItem.h"
#include "Menus/MenuSelector.h"
#include "Menus/ObjectMenu.h"
#include "pnd/testing/LogCapture.h"
#include "testsupport/HarnessScreen.h"
#include "testsupport/MenuScreenProbe.h"
#include "testsupport/ScriptedScreenTest.h"

using Data::Color;
using Data::GameBrowserAppearance;
using Editors::GameBrowserAppearanceField;
using Menus::Concrete::GameBrowserAppearanceMenu;
using TestSupport::selected;

namespace {

// Rows of the appearance editor.
enum Row { FONT, FONT_SIZE, ITEM_COLOR, SELECTED_COLOR, BACKGROUND_COLOR, DEFAULTS, CANCEL, SAVE };

// Keeps a missing color apart from a color that has no spec, so a failed comparison shows which of
// the two occurred.
std::string spec_of(const std::shared_ptr<Color>& color) {
  return color ? color->get_spec().value_or("<no spec>") : "<unset>";
}

// The preferences' menu as the settings side builds it: the appearance row, Save and Cancel. Its
// Save takes the field's value, as an object menu does.
class AppearanceEditorTest : public TestSupport::ScriptedScreenTest {
 public:
  // The base layer lies under the menu browsers. It is no MenuBrowser, so screen() gives null
  // while it is on top.
  AppearanceEditorTest() { helper().push_screen_layer(base_, false); }

  // Must run before keys are scripted, as their counts rest on its row order: appearance 0, Save
  // 1, Cancel 2. Down then Return saves from the first row, and Up wraps from there to Cancel. A
  // field passed in replaces the usual preferences field.
  void make_preferences(std::shared_ptr<GameBrowserAppearance> stored,
                        std::shared_ptr<GameBrowserAppearanceField> field = nullptr) {
    stored_ = std::move(stored);
    field_ = field ? field : GameBrowserAppearanceField::create_preferences_field(stored_);
    field_->signal_changed().connect([this] { ++changes_; });
    preferences_ = std::make_shared<Menus::Menu>("Preferences");
    preferences_->add_item(field_);
    preferences_->add_item(Menus::MenuItem::create_save_item());
    preferences_->add_item(Menus::MenuItem::create_cancel_item());
    // stored_ is replaced just here, so a test can tell a saved preferences menu from one that was
    // left by another way.
    preferences_->signal_saved().connect([this] { stored_ = field_->get_value(); });
  }

  void run_preferences() {
    auto browser = Menus::MenuBrowser::create(preferences_);
    run(*browser);
  }

  // The screen on top: the editor while it runs.
  std::shared_ptr<Menus::MenuBrowser> screen() const {
    return std::dynamic_pointer_cast<Menus::MenuBrowser>(helper().peek_screen_layer());
  }
  // Null as well when another menu is on top, such as the preferences or the color menu, which is
  // how the tests notice that the editor has closed.
  std::shared_ptr<GameBrowserAppearanceMenu> editor() const {
    auto browser = screen();
    return browser ? std::dynamic_pointer_cast<GameBrowserAppearanceMenu>(
                         browser->get_selector()->get_menu())
                   : nullptr;
  }
  std::shared_ptr<Browser::BrowserPreview> preview() const {
    auto menu = editor();
    return menu ? std::dynamic_pointer_cast<Browser::BrowserPreview>(
                      menu->get_additional_menu_browser_layer())
                : nullptr;
  }
  // Needs the editor on top, because editor() is dereferenced unchecked. The result is null when
  // the field has another type than F.
  template <class F>
  std::shared_ptr<F> field(const char* id) const {
    return std::dynamic_pointer_cast<F>(editor()->get_field(id));
  }

  // A pass of the loop returned to, after a key that closes a screen.
  void settle() {
    check([] {});
  }

  // Moves the selection from row from to row to with Down.
  void down(int from, int to) {
    for (int i = from; i < to; ++i) key(SDLK_DOWN);
  }

  std::shared_ptr<Layers::ScreenLayer> base_ = Layers::ScreenLayer::create("base", 0);
  std::shared_ptr<GameBrowserAppearance> stored_;
  std::shared_ptr<GameBrowserAppearanceField> field_;
  std::shared_ptr<Menus::Menu> preferences_;
  int changes_ = 0;
};

// Follows one edit through both saves: the preview reacts at once, the field changes on the
// editor's Save, and stored_ changes on the preferences' Save.
TEST_F(AppearanceEditorTest, FontSize24RedrawsThePreviewAndSaveHandsTheNewLook) {
  auto original = GameBrowserAppearance::create_default();
  make_preferences(original);
  int preview_redraws = 0;
  int small_header_height = 0;
  key(SDLK_RETURN, 13).check([&] {
    ASSERT_TRUE(editor()) << "the appearance editor is the current screen";
    EXPECT_EQ(screen()->get_header()->get_center(), "Game Browser Appearance");
    ASSERT_TRUE(preview());
    EXPECT_EQ(screen()->peek_layer(), preview()) << "the preview is shown under the menu";
    EXPECT_EQ(preview()->get_ypos(), 275);
    // Compares addresses, not contents: two looks with equal values would still have to be
    // separate objects.
    EXPECT_NE(&*preview()->get_ui(), &helper().get_game_browser_ui())
        << "the preview has a look of its own";
    // Measured at size 19 so that the later check can show the header has grown. The redraw
    // counter is connected here because the preview does not exist before the editor opens.
    small_header_height = preview()->get_header()->get_height();
    preview()->signal_changed().connect([&] { ++preview_redraws; });
  });
  shot("appearance_editor");
  key(SDLK_DOWN);
  // One press more than needed: 19 climbs through 20, 21, 22 and 23 to 24 in five presses, and the
  // sixth meets the upper limit. That is why at least five redraws are expected below.
  for (int i = 0; i < 6; ++i) key(SDLK_RIGHT);
  check([&] {
    EXPECT_EQ(field<Menus::Fields::IntegerField>("font_size")->get_value(), 24)
        << "the size stops at 24";
    const auto& ui = *editor()->get_preview_ui();
    EXPECT_EQ(ui.get_font_size(), 24);
    EXPECT_GE(preview_redraws, 5) << "each step redraws the preview";
    EXPECT_EQ(preview()->get_header()->get_height(), ui.get_font_height());
    EXPECT_GT(preview()->get_header()->get_height(), small_header_height);
    EXPECT_EQ(preview()->get_selector()->get_ypos(), 20 + 2 * ui.get_font_height());
    EXPECT_EQ(helper().get_game_browser_ui().get_font_size(), 19)
        << "the browser's own look is not touched while editing";
    EXPECT_EQ(changes_, 0) << "nothing reaches the field before Save";
  });
  shot("appearance_editor_font_24");
  // From FONT_SIZE at 1 the first Up reaches FONT at 0 and the second wraps around to SAVE at 7.
  key(SDLK_UP).key(SDLK_UP).check([&] { EXPECT_EQ(selected(*screen()), SAVE); });
  key(SDLK_RETURN, 13);
  settle();
  check([&] {
    EXPECT_FALSE(editor()) << "Save closes the editor";
    EXPECT_EQ(changes_, 1);
    ASSERT_TRUE(field_->get_value());
    // A different pointer shows that the editor worked on a copy; the check of original below
    // would fail if it had shared the object.
    EXPECT_NE(field_->get_value(), original) << "the field gets the edited copy";
    EXPECT_EQ(field_->get_value()->get_font_size(), 24);
    EXPECT_EQ(original->get_font_size(), 19) << "the stored look is not edited in place";
  });
  // The preferences are back with the appearance row selected, so one Down reaches their Save.
  key(SDLK_DOWN).key(SDLK_RETURN, 13);
  run_preferences();
  ASSERT_TRUE(stored_);
  EXPECT_EQ(stored_->get_font_size(), 24);
  EXPECT_EQ(stored_->get_font(), GameBrowserAppearance::get_default_font());
  EXPECT_EQ(spec_of(stored_->get_background_color()), "#0F3854");
}

// The two saves are independent: the field already holds size 21, yet leaving the preferences by
// Cancel must not let it reach stored_.
TEST_F(AppearanceEditorTest, CancelOfThePreferencesAfterTheEditorsSaveKeepsTheStoredLook) {
  auto stored = GameBrowserAppearance::create_default();
  stored->set_item_color(Color::create(255, 0, 0));
  make_preferences(stored);
  // Two steps to the right take the size from 19 to 21, and two Ups then wrap from the size row to
  // the editor's Save.
  key(SDLK_RETURN, 13).key(SDLK_DOWN).key(SDLK_RIGHT).key(SDLK_RIGHT);
  key(SDLK_UP).key(SDLK_UP).key(SDLK_RETURN, 13).check([&] {
    EXPECT_EQ(changes_, 1);
    EXPECT_EQ(field_->get_value()->get_font_size(), 21);
  });
  key(SDLK_UP).check([&] { EXPECT_EQ(selected(*screen()), 2) << "Cancel of the preferences"; });
  key(SDLK_RETURN, 13);
  run_preferences();
  // Compares pointers, so it fails if the saved handler ran at all. The values are checked too, in
  // case the object had been edited in place.
  EXPECT_EQ(stored_, stored) << "the preferences were not saved";
  EXPECT_EQ(stored->get_font_size(), 19);
  EXPECT_EQ(spec_of(stored->get_item_color()), "#FF0000");
}

TEST_F(AppearanceEditorTest, CancelOfTheEditorHandsNothing) {
  auto stored = GameBrowserAppearance::create_default();
  make_preferences(stored);
  key(SDLK_RETURN, 13).key(SDLK_DOWN).key(SDLK_RIGHT);
  check([&] { EXPECT_EQ(editor()->get_preview_ui()->get_font_size(), 20); });
  // Three Ups from FONT_SIZE pass FONT, wrap to SAVE and stop at CANCEL: 1, 0, 7, 6.
  key(SDLK_UP).key(SDLK_UP).key(SDLK_UP).check([&] { EXPECT_EQ(selected(*screen()), CANCEL); });
  key(SDLK_RETURN, 13);
  settle();
  check([&] {
    EXPECT_FALSE(editor());
    EXPECT_EQ(changes_, 0);
    EXPECT_EQ(field_->get_value(), stored);
  });
  // Closes the preferences as well, without which run_preferences would have no end to its script.
  key(SDLK_ESCAPE, 27);
  run_preferences();
  EXPECT_EQ(stored->get_font_size(), 19);
}

TEST_F(AppearanceEditorTest, SavingTheDefaultLookStoresNoAppearance) {
  // What the preferences hold when no appearance was ever stored.
  make_preferences(GameBrowserAppearance::create_default());
  // Up from the first row wraps straight to Save, so the look is handed over unedited. It still
  // counts as a change, since the field goes from a default object to null.
  key(SDLK_RETURN, 13).key(SDLK_UP).key(SDLK_RETURN, 13).check([&] {
    EXPECT_EQ(changes_, 1);
    EXPECT_FALSE(field_->get_value()) << "a look equal to the default is no value";
  });
  key(SDLK_DOWN).key(SDLK_RETURN, 13);
  run_preferences();
  EXPECT_FALSE(stored_);
}

TEST_F(AppearanceEditorTest, BackgroundColourGoesThroughItsTriplesAndIsSavedWithTheEffectiveLook) {
  // No look is stored here, so the colors and font expected at the end come from the default,
  // apart from the edited blue.
  make_preferences(nullptr);
  key(SDLK_RETURN, 13);
  down(FONT, BACKGROUND_COLOR);
  key(SDLK_RETURN, 13).check([&] {
    auto color_menu = screen()->get_selector()->get_menu();
    EXPECT_EQ(color_menu->get_name(), "Background Color");
  });
  shot("appearance_editor_background_color");
  // Blue 84 to 85 of #0F3854: hue, saturation and value follow, and the channels stay as set
  // (computed back from those, they would be 15, 55, 84).
  key(SDLK_DOWN).key(SDLK_DOWN).key(SDLK_RIGHT).check([&] {
    auto menu = screen()->get_selector()->get_menu();
    auto value = [&](const char* id) {
      return std::dynamic_pointer_cast<Menus::Fields::UIntField>(menu->get_field(id))->get_value();
    };
    EXPECT_EQ((std::vector<unsigned>{value("r"), value("g"), value("b")}),
              (std::vector<unsigned>{15, 56, 85}));
    // The expected hue, saturation and value are taken from a Color with the same channels, so the
    // rounding of the conversion is not repeated here.
    const auto computed = Color::create(15, 56, 85);
    EXPECT_EQ((std::vector<unsigned>{value("h"), value("s"), value("v")}),
              (std::vector<unsigned>{computed->get_hue(), computed->get_saturation(),
                                     computed->get_value()}));
  });
  // From the blue row the Ups go over green and red and wrap to the last row, where Return takes
  // the color and closes its menu.
  key(SDLK_UP).key(SDLK_UP).key(SDLK_UP).key(SDLK_RETURN, 13);
  settle();
  check([&] {
    ASSERT_TRUE(editor()) << "back in the appearance editor";
    const SDL_Color shown = editor()->get_preview_ui()->get_background_color();
    EXPECT_EQ((std::vector<int>{shown.r, shown.g, shown.b}), (std::vector<int>{15, 56, 85}))
        << "the preview's look follows at once";
    EXPECT_EQ(preview()->get_rgb_color(), editor()->get_preview_ui()->get_background_color_rgb());
  });
  // Five Ups from BACKGROUND_COLOR at 4 count down to FONT at 0 and wrap to SAVE at 7.
  key(SDLK_UP).key(SDLK_UP).key(SDLK_UP).key(SDLK_UP).key(SDLK_UP).check(
      [&] { EXPECT_EQ(selected(*screen()), SAVE); });
  key(SDLK_RETURN, 13);
  settle();
  key(SDLK_DOWN).key(SDLK_RETURN, 13);
  run_preferences();
  ASSERT_TRUE(stored_);
  EXPECT_EQ(spec_of(stored_->get_background_color()), "#0F3855");
  // These fields were never touched, yet they are stored: a saved look is complete, not merely the
  // difference from the default.
  EXPECT_EQ(spec_of(stored_->get_item_color()), "#178ECB");
  EXPECT_EQ(spec_of(stored_->get_selected_item_color()), "#FFFFFF");
  EXPECT_EQ(stored_->get_font(), GameBrowserAppearance::get_default_font());
  EXPECT_EQ(stored_->get_font_size(), 19);
}

// Starts from a look that differs from the default in size and two colors and has no font, so a
// reset shows in several fields and a stray write to the stored object would be noticed.
TEST_F(AppearanceEditorTest, DefaultsResetTheFieldsAndThePreviewAndCancelKeepsTheStoredLook) {
  auto stored = GameBrowserAppearance::create();
  stored->set_font_size(12);
  stored->set_item_color(Color::create(255, 0, 0));
  stored->set_background_color(Color::create(0, 0, 0));
  make_preferences(stored);
  key(SDLK_RETURN, 13).check([&] {
    EXPECT_EQ(editor()->get_preview_ui()->get_font_size(), 12);
    EXPECT_EQ(field<Editors::ColorField>("item_color")->get_value_text(), "#FF0000");
  });
  down(FONT, DEFAULTS);
  key(SDLK_RETURN, 13).check([&] {
    EXPECT_EQ(selected(*screen()), DEFAULTS) << "Defaults stays selected";
    EXPECT_EQ(field<Menus::Fields::IntegerField>("font_size")->get_value(), 19);
    EXPECT_EQ(field<Editors::ColorField>("item_color")->get_value_text(), "#178ECB");
    EXPECT_EQ(field<Editors::ColorField>("background_color")->get_value_text(), "#0F3854");
    const auto& ui = *editor()->get_preview_ui();
    EXPECT_EQ(ui.get_font_size(), 19);
    // The bytes come from the default specs: 0x17 is the red of #178ECB and 0x54 the blue of
    // #0F3854.
    EXPECT_EQ(ui.get_item_color().r, 0x17);
    EXPECT_EQ(ui.get_background_color().b, 0x54);
  });
  // One Down from DEFAULTS lands on CANCEL, so the reset values are dropped and the field reports
  // no change.
  key(SDLK_DOWN).key(SDLK_RETURN, 13).check([&] { EXPECT_EQ(changes_, 0); });
  // The preferences are saved this time. The field still holds the object it started with, so
  // stored_ gets the same pointer back.
  key(SDLK_DOWN).key(SDLK_RETURN, 13);
  run_preferences();
  EXPECT_EQ(stored_, stored);
  EXPECT_EQ(stored->get_font_size(), 12);
  EXPECT_EQ(spec_of(stored->get_item_color()), "#FF0000");
  // The editor displays a fallback for a missing font; opening and cancelling it must not write
  // that fallback into the look.
  EXPECT_FALSE(stored->get_font());
}

TEST_F(AppearanceEditorTest, AFieldWithoutADefaultOffersNoDefaultsAndKeepsItsValue) {
  // Built by hand because the usual preferences field brings a default along.
  make_preferences(nullptr,
                   std::make_shared<GameBrowserAppearanceField>(
                       "appearance", "Appearance", std::nullopt, std::nullopt, nullptr, nullptr));
  EXPECT_FALSE(field_->has_value());
  EXPECT_EQ(field_->get_value_text(), "");
  key(SDLK_RETURN, 13).check([&] {
    EXPECT_EQ(screen()->get_header()->get_center(), "Appearance") << "the title without one";
    // The usual eight rows less Defaults. Save is still last, so the single Up below wraps to it.
    EXPECT_EQ(editor()->get_items()->size(), 7) << "no Defaults row";
  });
  key(SDLK_UP).key(SDLK_RETURN, 13).check([&] {
    EXPECT_EQ(changes_, 1);
    ASSERT_TRUE(field_->get_value()) << "without a default the value never becomes none";
    // The same look became null in the test of the default preferences field; here it matches the
    // default and is kept as a value.
    EXPECT_TRUE(field_->get_value()->matches(*GameBrowserAppearance::create_default()));
    EXPECT_TRUE(field_->has_value());
  });
  key(SDLK_DOWN).key(SDLK_RETURN, 13);
  run_preferences();
  EXPECT_TRUE(stored_);
}

// These tests need no running browser: they set fields and call save or cancel on the menu itself,
// with the harness screen alive for the length of a test.
class AppearanceMenuTest : public ::testing::Test {
 protected:
  HarnessScreen screen_;
};

TEST_F(AppearanceMenuTest, HoldsTheFieldsInOrderOverTheInstallFolderFonts) {
  auto menu = GameBrowserAppearanceMenu::create("Appearance", GameBrowserAppearance::create(),
                                                GameBrowserAppearance::create_default());
  ASSERT_TRUE(menu);
  std::vector<std::string> names;
  for (int i = 0; i < menu->get_items()->size(); ++i) {
    names.push_back(menu->get_items()->get(i)->get_name());
  }
  // The same order as the Row enum. A row that is added or moved here shifts the key counts of the
  // scripted tests too.
  EXPECT_EQ(names,
            (std::vector<std::string>{"Font", "Font Size", "Item Color", "Selected Item Color",
                                      "Background Color", "Defaults", "Cancel", "Save"}));
  auto font = std::dynamic_pointer_cast<Menus::Fields::FileField>(menu->get_field("font"));
  ASSERT_TRUE(font);
  EXPECT_EQ(font->get_root_path(), std::string(ZORVANE_INSTALL_DIR "/fonts"));
  EXPECT_EQ(font->get_file_extensions(), std::string("ttf"));
  // The edited look is empty, so the path shown is the fallback and not a stored value.
  EXPECT_EQ(font->get_value(), GameBrowserAppearance::get_default_font());
  auto size = std::dynamic_pointer_cast<Menus::Fields::IntegerField>(menu->get_field("font_size"));
  // Minimum, maximum and step. The maximum is the 24 at which the scripted font size test stops.
  EXPECT_EQ((std::vector<int>{size->get_min_value(), size->get_max_value(), size->get_step()}),
            (std::vector<int>{10, 24, 1}));
}

// An empty default object has to count the same as a null one: having a pointer is not enough to
// get the row.
TEST_F(AppearanceMenuTest, OffersDefaultsOnlyForADefaultWithData) {
  struct Case {
    const char* why;
    std::shared_ptr<GameBrowserAppearance> default_appearance;
    bool offered;
  } cases[] = {
      {"no default", nullptr, false},
      {"an empty default", GameBrowserAppearance::create(), false},
      {"the built-in default", GameBrowserAppearance::create_default(), true},
  };
  for (const auto& c : cases) {
    auto menu = GameBrowserAppearanceMenu::create("Appearance", GameBrowserAppearance::create(),
                                                  c.default_appearance);
    bool offered = false;
    for (int i = 0; i < menu->get_items()->size(); ++i) {
      if (menu->get_items()->get(i)->get_name() == "Defaults") offered = true;
    }
    EXPECT_EQ(offered, c.offered) << c.why;
  }
}

TEST_F(AppearanceMenuTest, AFontThatDoesNotOpenKeepsThePreviewUsableAndIsSaved) {
  auto appearance = GameBrowserAppearance::create();
  auto menu = GameBrowserAppearanceMenu::create("Appearance", appearance, nullptr);
  auto preview = menu->get_additional_menu_browser_layer();
  ASSERT_TRUE(preview);
  // In place before the unopenable font is set, so log messages from that step fall within the
  // capture.
  LibPnd::LogCapture log;
  std::dynamic_pointer_cast<Menus::Fields::FileField>(menu->get_field("font"))
      ->set_value(std::string("/nonexistent/gone.ttf"));
  EXPECT_TRUE(menu->get_preview_ui()->get_font()) << "the look keeps a font";
  // Updating the preview after the failed font shows that it can still draw with the font it has.
  preview->update(false);
  ASSERT_TRUE(menu->save());
  // The path is saved as entered, even though the preview could not use it.
  EXPECT_EQ(appearance->get_font(), std::string("/nonexistent/gone.ttf"));
}

TEST_F(AppearanceMenuTest, SaveWritesTheEffectiveLookAndCancelWritesNothing) {
  auto appearance = GameBrowserAppearance::create();
  auto menu = GameBrowserAppearanceMenu::create("Appearance", appearance, nullptr);
  // Cancel is tried first because Save would fill the look and leave nothing to tell an untouched
  // object by.
  ASSERT_TRUE(menu->cancel());
  EXPECT_FALSE(appearance->has_data());
  EXPECT_EQ(appearance->get_font_size(), 0);

  ASSERT_TRUE(menu->save());
  EXPECT_EQ(appearance->get_font(), GameBrowserAppearance::get_default_font());
  EXPECT_EQ(appearance->get_font_size(), 0) << "19 is the field's starting value: not changed";
  EXPECT_EQ(spec_of(appearance->get_item_color()), "#178ECB");
  EXPECT_EQ(spec_of(appearance->get_selected_item_color()), "#FFFFFF");
  EXPECT_EQ(spec_of(appearance->get_background_color()), "#0F3854");
}

// Covers both directions of the null rule: a real look is stored as the same object, while null
// reads back from the preferences as a look that matches the default.
TEST_F(AppearanceMenuTest, ThePreferencesTakeTheFieldsValueAndNoValueAsTheDefault) {
  Data::Preferences preferences;
  auto chosen = GameBrowserAppearance::create();
  chosen->set_font_size(22);
  auto field = GameBrowserAppearanceField::create_preferences_field(preferences.get_appearance());
  field->set_value(chosen);
  ASSERT_TRUE(Menus::ObjectMenu::write_field_into(preferences, *field, nullptr));
  EXPECT_EQ(preferences.get_appearance(), chosen);

  field->set_value(nullptr);
  ASSERT_TRUE(Menus::ObjectMenu::write_field_into(preferences, *field, nullptr));
  ASSERT_TRUE(preferences.get_appearance());
  EXPECT_TRUE(preferences.get_appearance()->matches(*GameBrowserAppearance::create_default()));
}

// A null look gives no menu and exactly one critical message; the capture has to exist before
// create is called to count it.
TEST_F(AppearanceMenuTest, RefusesAMissingAppearance) {
  LibPnd::LogCapture log;
  EXPECT_FALSE(GameBrowserAppearanceMenu::create("Appearance", nullptr, nullptr));
  EXPECT_EQ(log.texts(G_LOG_LEVEL_CRITICAL).size(), 1u);
}

}  // namespace
