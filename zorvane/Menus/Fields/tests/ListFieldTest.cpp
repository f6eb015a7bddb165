/*
 * Covers fields whose value is a list or an object edited on a screen of its own, and the builder
 * rows that create them. The fixture supplies a screen, a base layer and a key script; keys are
 * queued first and then played while activate runs the field's editor. Two kinds of comparison
 * matter throughout: comparing pointers shows whether a field keeps the same list or object, and
 * comparing contents shows what the editor did to it. List fields work on a list of their own,
 * while object fields edit the given object in place.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "InterfaceHelper.h"
#include "Layers/Controls/ListEditor.h"
#include "Layers/Controls/StringListEditor.h"
#include "Layers/ScreenLayer.h"
#include "Menus/Fields/ListField.h"
#include "Menus/Fields/ObjectField.h"
#include "Menus/Fields/StringListField.h"
#include "Menus/Menu.h"
#include "Menus/MenuBuilder.h"
#include "Menus/MenuHeaderLayer.h"
#include "Menus/MenuSelector.h"
#include "Menus/ObjectMenu.h"
#include "Menus/tests/GadgetFixture.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/ArrayList.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/LinkedList.h"
#include "pnd/testing/LogCapture.h"
#include "testsupport/HarnessScreen.h"
#include "testsupport/KeyScript.h"

using Menus::Fields::ListField;
using Menus::Fields::ObjectField;
using Menus::Fields::StringListField;

namespace {

using Strings = Quillory::Gee::ArrayList<std::string>;
using Names = std::vector<std::string>;

std::shared_ptr<Strings> strings(Names values) {
  return std::make_shared<Strings>(std::move(values));
}

// Copies the list into a plain vector, so that tests compare contents where comparing the shared
// pointers would compare identity.
Names values(const Quillory::Gee::List<std::string>& list) {
  Names out;
  for (int i = 0; i < list.size(); ++i) out.push_back(list.get(i));
  return out;
}

class ListFieldTest : public testing::Test {
 protected:
  ListFieldTest() { screen_.helper().push_screen_layer(base_, false); }

  // Activates the field as the menu screens do, under the script so far.
  void activate(Menus::Fields::MenuItemField& field) {
    auto menu = std::make_shared<Menus::Menu>("Outer");
    auto selector = std::make_shared<Menus::MenuSelector>("selector", 100, 100, menu, 300, 40, 40);
    // The field opens its editor inside this call, so the keys meant for it have to be queued
    // beforehand.
    script_.run([&] { field.activate(*selector); });
  }
  // Queues the keys that save and close a list editor; nothing happens until activate plays the
  // script.
  void save_editor() { script_.key(SDLK_PAGEDOWN).key(SDLK_DOWN).key(SDLK_RETURN, 13); }
  // Looks at the topmost layer, so it has to be called from a script check while the editor is
  // open. The two placeholder texts tell a header without a centre text from a layer without a
  // header.
  std::string screen_title() const {
    auto screen = screen_.helper().peek_screen_layer();
    for (const auto& child : screen->get_children()) {
      if (auto header = std::dynamic_pointer_cast<Menus::MenuHeaderLayer>(child)) {
        return header->get_center().value_or("<none>");
      }
    }
    return "<no header>";
  }

  // Members are initialised in the order they are declared, and script_ takes its helper from this
  // one, so it must stay ahead of script_.
  HarnessScreen screen_;
  std::shared_ptr<Layers::ScreenLayer> base_ = Layers::ScreenLayer::create("base", 0);
  KeyScript script_{screen_.helper()};
};

TEST_F(ListFieldTest, StringListFieldEditsACopyOfTheGivenList) {
  auto given = strings({"a", "b"});
  StringListField field("names", "Names", std::string("The names"), given);
  // The pointers differ while the contents agree, which is what makes the later add to the given
  // list invisible to the field.
  EXPECT_NE(field.get_value(), given);
  EXPECT_EQ(values(*field.get_value()), (Names{"a", "b"}));
  given->add("c");
  EXPECT_EQ(values(*field.get_value()), (Names{"a", "b"})) << "the given list is not kept";
  EXPECT_EQ(field.get_value_text(), "");
  EXPECT_EQ(field.get_minimum_menu_value_text_length(), 0);
  EXPECT_TRUE(field.is_menu_item());
  EXPECT_TRUE(field.has_value());
  // The generic value wraps the field's own list and not a further copy.
  EXPECT_EQ(field.get_field_value().get_object(), field.get_value());
  EXPECT_EQ(field.get_type().name(), "MenusFieldsStringListField");
}

TEST_F(ListFieldTest, EditorTitleIdAndListFollowTheField) {
  const struct {
    std::optional<std::string> title;
    // Without a title the heading is made from the field's name, "Edit List: Names"; a given title
    // replaces the whole text.
    std::string shown;
  } cases[] = {{std::nullopt, "Edit List: Names"}, {std::string("Your names"), "Your names"}};
  for (const auto& c : cases) {
    StringListField field("names", "Names", std::nullopt, strings({"a"}), c.title);
    // This editor is built directly and not shown. The activate call below opens another one,
    // whose heading the queued check reads before Escape closes it.
    auto editor = field.get_list_editor(field.get_title());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->get_id(), "names_editor");
    EXPECT_EQ(editor->get_list(), field.get_value()) << "the field's own list";
    EXPECT_EQ(editor->get_header()->get_center(), std::optional<std::string>(c.shown));
    script_.check([&] { EXPECT_EQ(screen_title(), c.shown); }).key(SDLK_ESCAPE, 27);
    activate(field);
  }
}

TEST_F(ListFieldTest, SavedEditorChangesTheFieldCancelledOneDoesNot) {
  const struct {
    const char* name;
    bool edit;
    bool save;
    Names expected;
    bool changed;
  } cases[] = {
      {"cancelled after an edit", true, false, {"a", "b"}, false},
      {"saved after an edit", true, true, {"ax", "b"}, true},
      {"saved without an edit", false, true, {"a", "b"}, true},
  };
  for (const auto& c : cases) {
    StringListField field("names", "Names", std::nullopt, strings({"a", "b"}));
    // Keeps the pointer from before the edit, to show that saving refills this list and does not
    // swap in another.
    const auto list_before = field.get_value();
    int changes = 0;
    field.signal_changed().connect([&changes] { ++changes; });
    // Two Returns on the first row reach its text, "x" lands after the "a", and the third Return
    // accepts, giving "ax".
    if (c.edit) script_.key(SDLK_RETURN, 13).key(SDLK_RETURN, 13).type("x").key(SDLK_RETURN, 13);
    if (c.save) {
      save_editor();
    } else {
      script_.key(SDLK_ESCAPE, 27);
    }
    activate(field);
    EXPECT_EQ(values(*field.get_value()), c.expected) << c.name;
    EXPECT_EQ(field.get_value(), list_before) << c.name << ": the same list, refilled";
    EXPECT_EQ(field.has_changes(), c.changed) << c.name;
    EXPECT_EQ(changes, c.changed ? 1 : 0) << c.name;
  }
}

TEST_F(ListFieldTest, RequiredListFieldFailsWhileEmpty) {
  StringListField field("names", "Names", std::nullopt, strings({}));
  field.set_required(true);
  std::vector<std::string> errors;
  field.signal_error().connect([&errors](const std::string& e) { errors.push_back(e); });
  // The field does hold a list here, but an empty one counts as having no value, which is what the
  // required rule asks about.
  EXPECT_FALSE(field.has_value());
  EXPECT_FALSE(field.validate());
  EXPECT_EQ(errors, (Names{"Names is required."}));
  // Adding straight to the field's own list is enough to pass, with no setter called.
  field.get_value()->add("x");
  EXPECT_TRUE(field.validate());
}

TEST_F(ListFieldTest, SettersTakeTheListAndRefuseNone) {
  StringListField field("names", "Names", std::nullopt, strings({"a"}));
  std::vector<std::string> log;
  field.signal_changed().connect([&log] { log.push_back("changed"); });
  field.signal_notify().connect([&log](const Quillory::Property& p) { log.push_back(p.name()); });
  auto other = strings({"z"});
  field.set_value(other);
  EXPECT_EQ(field.get_value(), other);
  // Setting the list it already holds still emits "changed", unlike an object field, since a list
  // may have new contents behind the same pointer.
  field.set_value(other);
  {
    LibPnd::LogCapture capture;
    // A null list is refused with one critical message and the old list stays, yet the property
    // notification still goes out: it is the last "value" in the log below.
    field.set_value(nullptr);
    EXPECT_EQ(capture.texts(G_LOG_LEVEL_CRITICAL).size(), 1u);
  }
  EXPECT_EQ(field.get_value(), other);
  EXPECT_EQ(log, (Names{"changed", "value", "changed", "value", "value"}));
  auto third = strings({"q"});
  field.set_field_value(Quillory::Value::from_object(third));
  EXPECT_EQ(field.get_value(), third);
  EXPECT_EQ(log.back(), "changed") << "no notification for the value form";
}

// A list field whose lists are linked lists of ints, shown as numbers.
class NumberListField : public ListField<int> {
 public:
  NumberListField(const std::shared_ptr<ValueList>& value)
      : ListField<int>("numbers", "Numbers", std::nullopt, value, std::nullopt) {}
  // Virtual calls made in a base constructor do not reach a derived class, so the field can get a
  // list from this override only once construction is past the base.
  std::shared_ptr<ValueList> create_new_value_list() override {
    return std::make_shared<Quillory::Gee::LinkedList<int>>();
  }
  class Editor : public Layers::Controls::ListEditor<int> {
   public:
    explicit Editor(std::shared_ptr<ValueList> list)
        : ListEditor<int>("numbers_editor", "Numbers", std::nullopt, std::move(list),
                          [](const int& n) { return std::to_string(n); }) {}
    // Supplies 99 without asking on screen; returning true lets the editor insert it.
    bool create_item(const SDL_Rect&, int& value) override {
      value = 99;
      return true;
    }
    bool edit_list_item(Item&, unsigned) override { return true; }
  };
  // The nested Editor hides the base's name inside this class, so the return type has to spell out
  // the base's. The editor is handed the field's own list, which is how saving reaches the field.
  std::shared_ptr<ListField<int>::Editor> get_list_editor(
      const std::optional<std::string>&) override {
    return std::make_shared<Editor>(get_value());
  }
};

TEST_F(ListFieldTest, SubclassMakesTheFieldsOwnList) {
  auto given = std::make_shared<Quillory::Gee::ArrayList<int>>(std::vector<int>{1, 2});
  NumberListField field(given);
  ASSERT_NE(std::dynamic_pointer_cast<Quillory::Gee::LinkedList<int>>(field.get_value()), nullptr);
  EXPECT_EQ(field.get_value()->size(), 2);
  // The type name is still that of the base, as the subclass declares none of its own.
  EXPECT_EQ(field.get_type().name(), "MenusFieldsListField");
  // From the first item these keys reach the insertion that calls create_item, so 1, 2 becomes 1,
  // 99, 2.
  script_.key(SDLK_RETURN, 13).key(SDLK_DOWN).key(SDLK_DOWN).key(SDLK_RETURN, 13);
  save_editor();
  activate(field);
  ASSERT_EQ(field.get_value()->size(), 3);
  EXPECT_EQ(field.get_value()->get(1), 99);
}

TEST_F(ListFieldTest, ObjectFieldTextsAndSetters) {
  auto part = std::make_shared<GadgetFixture::Part>();
  ObjectField field("part", "Part", std::nullopt, part);
  EXPECT_EQ(field.get_value_text(), "...");
  EXPECT_EQ(field.get_minimum_menu_value_text_length(), 3);
  EXPECT_TRUE(field.has_value());
  EXPECT_FALSE(field.is_menu_item());
  EXPECT_EQ(field.get_field_value().get_object(), part);
  // The value carries the general object type, not the type of the part inside it.
  EXPECT_EQ(field.get_field_value().type(), Quillory::Object::static_type());

  std::vector<std::string> log;
  field.signal_changed().connect([&log] { log.push_back("changed"); });
  field.signal_notify().connect([&log](const Quillory::Property& p) { log.push_back(p.name()); });
  field.set_value(part);
  auto other = std::make_shared<GadgetFixture::Part>();
  field.set_value(other);
  {
    LibPnd::LogCapture capture;
    field.set_value(nullptr);
    EXPECT_EQ(capture.texts(G_LOG_LEVEL_CRITICAL).size(), 1u);
  }
  EXPECT_EQ(field.get_value(), other);
  // Setting the same part logs "value" alone, the other part logs "changed" and "value", and the
  // refused null logs a last "value".
  EXPECT_EQ(log, (Names{"value", "changed", "value", "value"}));
}

TEST_F(ListFieldTest, ObjectFieldEditsItsObjectInPlaceAndStaysUnchanged) {
  auto part = std::make_shared<GadgetFixture::Part>();
  ObjectField field("part", "Part", std::nullopt, part);
  // Rows: label, Cancel, Save.
  script_.check([&] { EXPECT_EQ(screen_title(), "Part"); });
  script_.key(SDLK_RETURN, 13).type("s").key(SDLK_RETURN, 13);
  // Two Downs go from the label past Cancel to Save.
  script_.key(SDLK_DOWN).key(SDLK_DOWN).key(SDLK_RETURN, 13);
  activate(field);
  EXPECT_EQ(part->get_label(), "wheels");
  EXPECT_EQ(field.get_value(), part);
  // The field still points to the same part, so an edit inside the part does not count as a change
  // of the field.
  EXPECT_FALSE(field.has_changes());

  // Cancelled, the object is as it was.
  script_.key(SDLK_RETURN, 13).type("!").key(SDLK_RETURN, 13).key(SDLK_DOWN).key(SDLK_RETURN, 13);
  activate(field);
  EXPECT_EQ(part->get_label(), "wheels");
}

TEST_F(ListFieldTest, SavingTheOuterMenuDoesNotWriteAnObjectEditedInPlace) {
  auto gadget = std::make_shared<GadgetFixture::Gadget>();
  auto menu = std::make_shared<Menus::ObjectMenu>("Gadget", std::nullopt, gadget);
  // The fields must exist before get_field can find one by name.
  menu->ensure_items();
  auto field = std::dynamic_pointer_cast<ObjectField>(menu->get_field("part"));
  ASSERT_NE(field, nullptr);
  script_.key(SDLK_RETURN, 13).type("s").key(SDLK_RETURN, 13);
  script_.key(SDLK_DOWN).key(SDLK_DOWN).key(SDLK_RETURN, 13);
  activate(*field);
  EXPECT_EQ(gadget->get_part()->get_label(), "wheels");
  EXPECT_TRUE(menu->save());
  // The part's label has changed but its field has not, so saving the menu has nothing to write to
  // the gadget.
  EXPECT_EQ(gadget->log, (Names{})) << "no property written";
}

TEST(MenuBuilderRowsTest, StringListAndObjectRows) {
  Menus::MenuBuilder builder;
  auto list = strings({"a"});
  auto names = builder.add_string_list("names", "Names", std::string("help"), list);
  ASSERT_NE(names, nullptr);
  EXPECT_EQ(values(*names->get_value()), (Names{"a"}));
  EXPECT_EQ(names->get_title(), std::nullopt);
  auto part = std::make_shared<GadgetFixture::Part>();
  auto object = builder.add_object("part", "Part", std::nullopt, part);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->get_value(), part);
  {
    LibPnd::LogCapture capture;
    EXPECT_EQ(builder.add_object("none", "None", std::nullopt, nullptr), nullptr);
    EXPECT_EQ(builder.add_string_list("none", "None", std::nullopt, nullptr), nullptr);
    EXPECT_EQ(capture.texts(G_LOG_LEVEL_CRITICAL).size(), 2u);
  }
  // The two refused null rows returned null and added nothing, leaving the two made before them.
  EXPECT_EQ(builder.fields().size(), 2);
}

}  // namespace
