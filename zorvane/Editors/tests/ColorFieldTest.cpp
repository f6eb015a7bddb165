/*
 * Checks a colour field first as a plain object, then through its sub-menu of RGB and HSV entries.
 * The menu tests build a browser, lay down key presses and checks in order, and call run_browser
 * last. Edits go to a separate edited colour, which the swatch shows; the field's own value and
 * its changed signal move only on Save. The fixture shares the field, the outer browser and a
 * change counter between these steps.
 */
#include "Editors/ColorField.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Data/Color.h"
#include "Menus/ColorDisplayLayer.h"
#include "Menus/Fields/UIntField.h"
#include "Menus/Menu.h"
#include "Menus/MenuBrowser.h"
#include "Menus/MenuHeaderLayer.h"
#include "Menus/tests/ScriptedScreenTest.h"
#include "pnd/testing/LogCapture.h"
#include "testsupport/ScreenProbe.h"

using Editors::ColorField;
using Rgb = ScreenProbe::Rgb;

namespace {

// The rows of the colour sub-menu.
enum Row { RED, GREEN, BLUE, HUE, SATURATION, VALUE, CANCEL, SAVE };

TEST(ColorFieldTest, KeepsOneColourObjectAndAnnouncesOnlyAnotherSpec) {
  auto none = std::make_shared<ColorField>("tint", "Tint", std::nullopt, nullptr);
  EXPECT_EQ(none->get_value_text(), "#000000");
  EXPECT_EQ(none->get_minimum_menu_value_text_length(), 7);
  EXPECT_TRUE(none->has_value());
  EXPECT_EQ(none->get_edited_color(), nullptr);

  auto given = Data::Color::create(0x12, 0x34, 0x56);
  auto field = std::make_shared<ColorField>("tint", "Tint", std::nullopt, given);
  const auto own = field->get_value();
  // The field copies the colour it is given, so later changes to the caller's object cannot reach
  // the field.
  EXPECT_NE(own, given) << "a copy";
  EXPECT_EQ(field->get_value_text(), "#123456");
  std::vector<std::string> log;
  field->signal_changed().connect([&] { log.push_back("changed"); });
  field->signal_notify().connect([&](const Quillory::Property& p) { log.push_back(p.name()); });
  field->set_value(Data::Color::create(0x12, 0x34, 0x56));
  field->set_value(Data::Color::create(0xFF, 0, 0));
  {
    LibPnd::LogCapture critical;
    field->set_value(nullptr);
    EXPECT_EQ(critical.texts(G_LOG_LEVEL_CRITICAL).size(), 1u);
  }
  field->set_field_value(Quillory::Value::from_object(Data::Color::create(0, 0, 0xFF)));
  // The whole log is compared at once, which pins the order of the two signals as well as their
  // number. Setting the same #123456 again must not add a "changed": the two that appear belong to
  // red and blue.
  EXPECT_EQ(log, (std::vector<std::string>{"value", "changed", "value", "value", "changed"}));
  EXPECT_EQ(field->get_value(), own) << "new values go into the same object";
  EXPECT_EQ(own->get_spec(), std::optional<std::string>("#0000FF"));
  EXPECT_EQ(field->get_field_value().get_object(), own);
}

class ColorMenuTest : public ScriptedScreenTest {
 public:
  // The field is the first item of the outer menu, so a single Enter opens its sub-menu. A null
  // colour makes the field start as black.
  std::shared_ptr<Menus::MenuBrowser> browse(const std::shared_ptr<Data::Color>& color) {
    field_ = std::make_shared<ColorField>("tint", "Tint", std::nullopt, color);
    auto menu = std::make_shared<Menus::Menu>("Colours");
    menu->add_item(field_);
    menu->add_item(Menus::MenuItem::create_cancel_item());
    field_->signal_changed().connect([this] { ++changes_; });
    outer_ = Menus::MenuBrowser::create(menu);
    return outer_;
  }
  std::shared_ptr<Menus::MenuBrowser> sub_browser() const {
    // Gives whichever menu browser is on top: the colour sub-menu while it is open, and outer_
    // again once it has closed. The tests use that difference to see whether the sub-menu is gone.
    return std::dynamic_pointer_cast<Menus::MenuBrowser>(helper().peek_screen_layer());
  }
  unsigned component(const char* id) const {
    auto field = std::dynamic_pointer_cast<Menus::Fields::UIntField>(
        field_->get_color_menu()->get_field(id));
    // 9999 lies outside the range of any colour component, so a missing field shows up as a failed
    // comparison.
    return field ? field->get_value() : 9999;
  }
  std::vector<unsigned> components() const {
    return {component("r"), component("g"), component("b"),
            component("h"), component("s"), component("v")};
  }
  // Selects a row of the sub-menu and types a number into its entry.
  ColorMenuTest& set(Row row, const std::string& number) {
    // Page Up returns to the first row, so the row's enum value is the number of Down presses
    // needed: VALUE is 5, counted from RED at 0.
    key(SDLK_PAGEUP);
    for (int i = 0; i < row; ++i) key(SDLK_DOWN);
    enter();
    // Four Backspaces are enough to empty the entry, since a component has at most three digits,
    // as in 255 or 360.
    for (int i = 0; i < 4; ++i) key(SDLK_BACKSPACE);
    type_text(number);
    enter().settle();
    return *this;
  }
  ColorMenuTest& pick(Row row) {
    key(SDLK_PAGEUP);
    for (int i = 0; i < row; ++i) key(SDLK_DOWN);
    enter().settle();
    return *this;
  }
  std::shared_ptr<Menus::ColorDisplayLayer> swatch() const {
    // Relies on the swatch being the last child of the sub-menu's browser; the result is null if
    // another kind of layer is there.
    return std::dynamic_pointer_cast<Menus::ColorDisplayLayer>(
        sub_browser()->get_children().back());
  }
  // Pixels of the swatch's spec line that are exactly rgb.
  int spec_pixels(const Rgb& rgb) const {
    auto layer = swatch();
    const int f = helper().get_monospaced_font_height();
    // The spec line is a strip one font height tall near the bottom of the swatch, kept inside the
    // frame. With a swatch 68 wide and 74 high and a font height of 16, g is 74 - 5 - 16 = 53, so
    // the strip starts 56 pixels down and is 62 pixels wide.
    const int g = layer->get_height() - 5 - f;
    const int x = layer->get_xpos() + 5;
    const int y = layer->get_ypos() + g + 3;
    const int width = layer->get_width() - 6;
    const int all = width * f;
    // The probe counts pixels that differ, so the matching ones are the remainder: in a strip of
    // 62 by 16, 992 minus that count.
    return all - ScreenProbe::count_not(rgb, x, y, width, f);
  }

  std::shared_ptr<ColorField> field_;
  std::shared_ptr<Menus::MenuBrowser> outer_;
  int changes_ = 0;
};

TEST_F(ColorMenuTest, RgbAndHsvFollowEachOtherAndTheSwatchShowsTheEditedColour) {
  auto browser = browse(nullptr);
  enter().check([&] {
    auto sub = sub_browser();
    ASSERT_NE(sub, outer_) << "a screen of its own";
    EXPECT_EQ(sub->get_header()->get_center(), "Tint");
    std::vector<std::string> names;
    for (int i = 0; i < field_->get_color_menu()->get_items()->size(); ++i) {
      names.push_back(field_->get_color_menu()->get_items()->get(i)->get_name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Red", "Green", "Blue", "Hue", "Saturation", "Value",
                                               "Cancel", "Save"}));
    auto layer = swatch();
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->get_id(), "color_display");
    const SDL_Rect rect = sub->get_selector_rect();
    EXPECT_EQ(layer->get_xpos(), rect.x + rect.w);
    EXPECT_EQ(layer->get_ypos(), 60);
    const int w = helper().get_monospaced_font_width(8) + 2;
    EXPECT_EQ(layer->get_width(), w);
    EXPECT_EQ(layer->get_height(), w + helper().get_monospaced_font_height() - 10);
    EXPECT_EQ(ScreenProbe::pixel(layer->get_xpos(), layer->get_ypos()), (Rgb{255, 255, 255}))
        << "the frame";
    EXPECT_GT(spec_pixels(Rgb{255, 255, 255}), 0) << "black is too dark for its own colour";
  });
  set(RED, "255").check([&] {
    // Full red alone is hue 0 at full saturation and value, so typing one RGB number must refresh
    // the three HSV rows too.
    EXPECT_EQ(components(), (std::vector<unsigned>{255, 0, 0, 0, 100, 100}));
  });
  set(GREEN, "128").check([&] {
    // With red 255, green 128 and blue 0 the hue is 60 * 128 / 255, about 30.1, shown as 30.
    EXPECT_EQ(components(), (std::vector<unsigned>{255, 128, 0, 30, 100, 100}));
    EXPECT_EQ(field_->get_edited_color()->get_spec(), std::optional<std::string>("#FF8000"));
    auto layer = swatch();
    EXPECT_EQ(ScreenProbe::pixel(layer->get_xpos() + 10, layer->get_ypos() + 10),
              (Rgb{255, 128, 0}));
    EXPECT_GT(spec_pixels(Rgb{255, 128, 0}), 0) << "the spec in the colour itself";
    EXPECT_EQ(spec_pixels(Rgb{255, 255, 255}), 0);
    EXPECT_EQ(field_->get_value_text(), "#000000") << "the field waits for Save";
    EXPECT_EQ(changes_, 0);
  });
  shot("color_field_swatch");
  set(VALUE, "50").check([&] {
    // Half of 255 is 127.5, so the expected RGB numbers come from the same conversion instead of
    // assuming a rounding direction.
    auto expected = Data::Color::create_from_hsv(30, 100, 50);
    EXPECT_EQ(components(), (std::vector<unsigned>{expected->get_red(), expected->get_green(),
                                                   expected->get_blue(), 30, 100, 50}))
        << "the hue and saturation stay as typed";
  });
  pick(SAVE).check([&] {
    EXPECT_EQ(sub_browser(), outer_);
    // Three components were edited, yet saving announces a single change.
    EXPECT_EQ(changes_, 1);
    EXPECT_EQ(field_->get_value_text(),
              Data::Color::create_from_hsv(30, 100, 50)->get_spec().value_or(""));
  });
  shot("color_field_saved_row");
  // The sub-menu has closed by now, so this Escape goes to the outer browser and lets the run end.
  escape();
  run_browser(browser);
}

TEST_F(ColorMenuTest, SaveWithoutAChangeAndCancelLeaveTheFieldAlone) {
  auto browser = browse(Data::Color::create(0x20, 0x40, 0x60));
  enter();
  // Opening and saving without an edit leaves the spec at #204060, so nothing is announced.
  pick(SAVE).check([&] { EXPECT_EQ(changes_, 0) << "saved unchanged"; });
  enter();
  set(BLUE, "255");
  pick(CANCEL).check([&] {
    EXPECT_EQ(changes_, 0);
    // Blue 255 turned the edited copy into #2040FF, while the field itself still holds 0x60 for
    // blue.
    EXPECT_EQ(field_->get_value_text(), "#204060");
    EXPECT_EQ(field_->get_edited_color()->get_spec(), std::optional<std::string>("#2040FF"))
        << "the edited copy is kept";
  });
  escape();
  run_browser(browser);
}

}  // namespace
