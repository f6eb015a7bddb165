/*
 * Checks how an object gets its editor: register_named() ties a name to a type, and editor_name()
 * asks for an object's editor and reports the name it carries. The registry is reached through
 * static functions and nothing here takes an entry back, so the order of registrations and
 * expectations matters. The last test covers an object for which no editor is found.
 */
#include "Menus/ObjectEditor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Menus/MenuBuilder.h"
#include "Menus/ObjectMenu.h"
#include "Menus/tests/GadgetFixture.h"
#include "libquillory/ClassBuilder.h"

namespace {

using GadgetFixture::Gadget;

// Two levels below Gadget, so that the nearest registered ancestor can be told apart.
class Widget : public Gadget {
 public:
  static Quillory::Type static_type() {
    // The local static builds the type once, at the first call; later calls return that same type.
    static const Quillory::Type type =
        Quillory::ClassBuilder<Widget, Gadget>("TestRegistryWidget").build();
    return type;
  }
  Quillory::Type get_type() const override { return static_type(); }
};

class Knob : public Widget {
 public:
  static Quillory::Type static_type() {
    static const Quillory::Type type =
        Quillory::ClassBuilder<Knob, Widget>("TestRegistryKnob").build();
    return type;
  }
  Quillory::Type get_type() const override { return static_type(); }
};

// An editor that says which registration made it.
class NamedEditor : public Menus::ObjectEditor {
 public:
  NamedEditor(const std::shared_ptr<Quillory::Object>& object, std::string name)
      : ObjectEditor(object), name(std::move(name)) {}
  const std::string name;
};

void register_named(Quillory::Type type, const std::string& name) {
  Menus::ObjectEditor::register_editor(type,
                                       [name](const std::shared_ptr<Quillory::Object>& object) {
                                         // The name is captured by value because the factory is
                                         // kept and called after register_named() has returned.
                                         return std::make_unique<NamedEditor>(object, name);
                                       });
}

std::string editor_name(const std::shared_ptr<Quillory::Object>& object) {
  auto editor = Menus::ObjectEditor::create_for(object);
  if (!editor) return "(none)";
  // The cast separates an editor registered here from one of another class, which would read as
  // "(other)".
  auto* named = dynamic_cast<NamedEditor*>(editor.get());
  return named ? named->name : "(other)";
}

TEST(ObjectEditorTest, TheNearestRegisteredAncestorMakesTheEditor) {
  // This has to run before the first registration below: afterwards a Knob finds the editor of
  // Widget.
  EXPECT_EQ(editor_name(std::make_shared<Knob>()), "(none)") << "nothing registered yet";
  EXPECT_EQ(editor_name(nullptr), "(none)");
  register_named(Widget::static_type(), "widget");
  struct Case {
    std::shared_ptr<Quillory::Object> object;
    const char* editor;
  };
  const Case cases[] = {
      {std::make_shared<Gadget>(), "(none)"},
      {std::make_shared<Widget>(), "widget"},
      {std::make_shared<Knob>(), "widget"},
  };
  for (const auto& c : cases) EXPECT_EQ(editor_name(c.object), c.editor) << c.editor;
  // A type's own entry now wins over the inherited one, and Widget keeps its own.
  register_named(Knob::static_type(), "knob");
  EXPECT_EQ(editor_name(std::make_shared<Knob>()), "knob");
  EXPECT_EQ(editor_name(std::make_shared<Widget>()), "widget");
  register_named(Widget::static_type(), "widget again");
  EXPECT_EQ(editor_name(std::make_shared<Widget>()), "widget again") << "the last one counts";
}

TEST(ObjectEditorTest, AnObjectWithoutAnEditorIsEditedThroughItsProperties) {
  auto gadget = std::make_shared<Gadget>();
  Menus::ObjectMenu menu("Gadget", std::nullopt, gadget);
  EXPECT_FALSE(menu.get_editor());
  // The items are built here, so get_field() is asked only afterwards.
  menu.ensure_items();
  ASSERT_TRUE(menu.get_field("title"));
  menu.get_field("title")->set_value(Quillory::Value::from_string("Zap"));
  ASSERT_TRUE(menu.save());
  EXPECT_EQ(gadget->get_title(), std::optional<std::string>("Zap"));
}

}  // namespace
