/*
 * Checks how MenuBuilder turns an object's properties into menu fields and how it collects fields
 * and actions added by hand. A Gadget supplies properties of several kinds, the builder makes a
 * field for each one it supports, and the tests read the fields back through fields() or cast the
 * returned pointer to its concrete type. Log captures cover the cases that the builder reports
 * instead of turning into a field. The Gadget's own log of writes shows that building fields reads
 * from the object without changing it.
 */
#include "Menus/MenuBuilder.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "Data/Color.h"
#include "Editors/ColorField.h"
#include "Menus/Fields/BooleanField.h"
#include "Menus/Fields/EnumField.h"
#include "Menus/Fields/IntegerField.h"
#include "Menus/Fields/ObjectField.h"
#include "Menus/Fields/StringField.h"
#include "Menus/Fields/UIntField.h"
#include "Menus/tests/GadgetFixture.h"
#include "pnd/testing/LogCapture.h"

using GadgetFixture::Gadget;
using Menus::MenuBuilder;
using Menus::Fields::MenuItemField;

namespace {

// The visible side of a field in plain values, so that a whole builder can be compared with a
// table.
struct Row {
  std::string id;
  std::string label;
  Quillory::Type kind;
  std::string text;
};

// Keeps the builder's order, which the comparison by index relies on.
std::vector<Row> rows_of(const MenuBuilder& builder) {
  std::vector<Row> rows;
  for (const auto& field : builder.fields()) {
    rows.push_back(
        {field->get_id(), field->get_name(), field->get_type(), field->get_value_text()});
  }
  return rows;
}

TEST(MenuBuilderTest, ObjectPropertiesGiveOneFieldPerKnownKindInPropertyOrder) {
  Gadget gadget;
  MenuBuilder builder;
  // Has to exist before the properties are added, or the message about the unsupported one would
  // be missed.
  LibPnd::LogCapture log;
  builder.add_object_properties(gadget);

  // Only the double is unsupported.
  const std::vector<Row> expected = {
      {"enabled", "Enabled", Menus::Fields::BooleanField::static_type(), "true"},
      {"speed", "Speed", Menus::Fields::EnumField::static_type(), "fast"},
      {"title", "Title", Menus::Fields::StringField::static_type(), ""},
      {"count", "Count", Menus::Fields::UIntField::static_type(), "3"},
      {"tint", "Tint", Editors::ColorField::static_type(), "#102030"},
      {"level", "level", Menus::Fields::IntegerField::static_type(), "2"},
      {"part", "Part", Menus::Fields::ObjectField::static_type(), "..."},
  };
  const std::vector<Row> rows = rows_of(builder);
  // Stops the test on a different count, so the loop below cannot index past the end of the
  // shorter list.
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].id, expected[i].id) << "row " << i;
    EXPECT_EQ(rows[i].label, expected[i].label) << "row " << i;
    EXPECT_EQ(rows[i].kind, expected[i].kind) << rows[i].id << " is " << rows[i].kind.name();
    EXPECT_EQ(rows[i].text, expected[i].text) << rows[i].id;
  }
  for (const auto& field : builder.fields()) {
    EXPECT_FALSE(field->get_help()) << field->get_id();
    EXPECT_FALSE(field->has_changes()) << field->get_id() << " starts unchanged";
  }
  // Compares the whole list, so a second unsupported property would fail here too. The text
  // includes a source line number and has to follow when that line in MenuBuilder moves.
  EXPECT_EQ(log.texts(G_LOG_LEVEL_DEBUG),
            (std::vector<std::string>{"MenuBuilder:118: unsupported property type: gdouble"}));
  // Properties give fields alone: a menu built only from them would have no save or cancel item
  // yet.
  EXPECT_FALSE(builder.get_has_action());
  EXPECT_EQ(builder.actions().size(), 0);
}

TEST(MenuBuilderTest, GeneratedFieldsCarryThePropertysValueAndRange) {
  Gadget gadget;
  // Done before any field is built, so the enum field must pick up the current value and not a
  // default. This call also causes the single "speed=5" entry expected at the end.
  gadget.set_speed(GadgetFixture::Speed::WARP);
  MenuBuilder builder;
  builder.add_object_properties(gadget);
  // The builder returns the base type. The cast checks the kind of field and gives access to its
  // range in one step.
  auto uint_field = std::dynamic_pointer_cast<Menus::Fields::UIntField>(
      builder.add_object_property_by_name(gadget, "count"));
  ASSERT_TRUE(uint_field);
  EXPECT_EQ(uint_field->get_min_value(), 0u) << "the declared 1..10 is not used";
  EXPECT_EQ(uint_field->get_max_value(), UINT_MAX);
  EXPECT_EQ(uint_field->get_step(), 1u);
  auto int_field = std::dynamic_pointer_cast<Menus::Fields::IntegerField>(
      builder.add_object_property_by_name(gadget, "level"));
  ASSERT_TRUE(int_field);
  // Unlike the unsigned field above, which spans 0 to UINT_MAX, this one has narrow limits, from
  // -5 to 5.
  EXPECT_EQ(int_field->get_min_value(), -5);
  EXPECT_EQ(int_field->get_max_value(), 5);
  EXPECT_EQ(int_field->get_step(), 1);
  auto enum_field = std::dynamic_pointer_cast<Menus::Fields::EnumField>(
      builder.add_object_property_by_name(gadget, "speed"));
  ASSERT_TRUE(enum_field);
  EXPECT_EQ(enum_field->get_value_text(), "warp");
  // Compares type and number together: WARP is 5, the same number that the Gadget logged.
  EXPECT_EQ(enum_field->get_field_value(),
            Quillory::Value::from_enum(GadgetFixture::quillory_type(GadgetFixture::Speed{}), 5));
  auto color_field = std::dynamic_pointer_cast<Editors::ColorField>(
      builder.add_object_property_by_name(gadget, "tint"));
  ASSERT_TRUE(color_field);
  // Compares the objects, not the shades. With a shared object, a change in the field would reach
  // the gadget at once.
  EXPECT_NE(color_field->get_value(), gadget.get_tint()) << "the field edits its own colour";
  EXPECT_EQ(gadget.log, (std::vector<std::string>{"speed=5"})) << "reading wrote nothing";
}

// A field has to show a value and write it back, so a property lacking either direction is
// refused. The result is null and nothing is added, which the final count confirms.
TEST(MenuBuilderTest, PropertiesThatCannotBeReadAndWrittenOrAreUnknownGiveNothing) {
  Gadget gadget;
  MenuBuilder builder;
  EXPECT_EQ(builder.add_object_property_by_name(gadget, "serial"), nullptr) << "read-only";
  EXPECT_EQ(builder.add_object_property_by_name(gadget, "secret"), nullptr) << "write-only";
  EXPECT_EQ(builder.add_object_property_by_name(gadget, "no-such-thing"), nullptr);
  EXPECT_EQ(builder.fields().size(), 0);
}

TEST(MenuBuilderTest, NullStringAndNullColourStillGiveFields) {
  Gadget gadget;
  gadget.set_tint(nullptr);
  MenuBuilder builder;
  auto title = std::dynamic_pointer_cast<Menus::Fields::StringField>(
      builder.add_object_property_by_name(gadget, "title"));
  ASSERT_TRUE(title);
  // The expected value is an optional that holds an empty string. An optional without a value
  // would not compare equal to it.
  EXPECT_EQ(title->get_value(), std::optional<std::string>("")) << "NULL becomes \"\"";
  auto tint = std::dynamic_pointer_cast<Editors::ColorField>(
      builder.add_object_property_by_name(gadget, "tint"));
  ASSERT_TRUE(tint);
  // A missing colour is shown as black, so the user still gets something to edit.
  EXPECT_EQ(tint->get_value_text(), "#000000");
}

TEST(MenuBuilderTest, AddedFieldsAndActionsComeBackInOrder) {
  MenuBuilder builder;
  auto first = builder.add_string("first", "First", std::string("Help"), std::string("a"));
  auto second = builder.add_int("second", "Second", std::nullopt, 4, 0, 9, 1);
  {
    // Limited to this block, which holds the two calls that are meant to fail. Together they log
    // three critical messages, and neither adds a field, as the count of two below shows.
    LibPnd::LogCapture log;
    EXPECT_EQ(builder.add_field(std::shared_ptr<MenuItemField>()), nullptr);
    EXPECT_EQ(builder.add_enum("bad", "Bad", std::nullopt, Quillory::Value::from_int(1)), nullptr)
        << "an int is no enum value";
    EXPECT_EQ(log.texts(G_LOG_LEVEL_CRITICAL).size(), 3u);
  }
  const std::vector<std::shared_ptr<MenuItemField>> fields = builder.fields().to_vector();
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_EQ(fields[0], first);
  EXPECT_EQ(fields[1], second);
  EXPECT_EQ(first->get_help(), std::optional<std::string>("Help"));
  EXPECT_FALSE(builder.get_has_action());

  // Added in an order unlike the usual one, so a builder that sorted its actions would fail.
  builder.add_cancel_item();
  builder.add_save_and_quit_item();
  builder.add_quit_item(std::string("Leave"), std::string("Goes away"));
  builder.add_save_item();
  EXPECT_TRUE(builder.get_has_action());
  std::vector<std::string> names;
  // Needed besides the names, because two of the actions are both called "Save" and differ only in
  // what they do. It also shows that equal names are kept and not merged.
  std::vector<Menus::MenuItemActionType> kinds;
  for (const auto& action : builder.actions()) {
    names.push_back(action->get_name());
    kinds.push_back(action->get_action());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Cancel", "Save", "Leave", "Save"}));
  EXPECT_EQ(kinds, (std::vector<Menus::MenuItemActionType>{
                       Menus::MenuItemActionType::CANCEL, Menus::MenuItemActionType::SAVE_AND_QUIT,
                       Menus::MenuItemActionType::QUIT, Menus::MenuItemActionType::SAVE}));
}

}  // namespace
