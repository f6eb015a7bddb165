/*
 * Checks that looking up an editor by an object's runtime type gives exactly the editor registered
 * for that type. Both tests call register_editors() first, because the lookup relies on what it
 * registers. The first walks a table that pairs an object factory with the expected editor class,
 * through ObjectEditor and again through ObjectMenu; the second asks for an option's editor
 * through a reference to its base type.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "Data/Options/DoubleOption.h"
#include "Data/Options/FlagOption.h"
#include "Data/Options/IntegerOption.h"
#include "Data/Options/MultipleChoiceOption.h"
#include "Data/Options/OptionGrouping.h"
#include "Data/Options/OptionSet.h"
#include "Data/Options/StringOption.h"
#include "Data/Platforms/NativePlatform.h"
#include "Data/Platforms/NativePlatformCategory.h"
#include "Data/Platforms/PlatformFolder.h"
#include "Data/Preferences.h"
#include "Data/Programs/Program.h"
#include "Editors/DoubleOptionEditor.h"
#include "Editors/EditorRegistry.h"
#include "Editors/FlagOptionEditor.h"
#include "Editors/IntegerOptionEditor.h"
#include "Editors/MultipleChoiceOptionEditor.h"
#include "Editors/NativePlatformCategoryEditor.h"
#include "Editors/NativePlatformEditor.h"
#include "Editors/OptionGroupingEditor.h"
#include "Editors/PlatformEditor.h"
#include "Editors/PlatformFolderEditor.h"
#include "Editors/PreferencesEditor.h"
#include "Editors/ProgramEditor.h"
#include "Editors/StringOptionEditor.h"
#include "Menus/ObjectMenu.h"

namespace {

using namespace Data::Options;

// Every data type edited in a menu finds its own editor, a kind its kind's and not its base's.
TEST(EditorRegistryTest, EachEditedTypeGetsItsOwnEditor) {
  // Each test registers for itself, so either can run alone; in a full run this happens twice in
  // one process.
  Editors::register_editors();
  // The option factories capture this set by reference and create their options in it, so it has
  // to outlive the loop.
  auto set = OptionSet::create();
  struct Case {
    const char* name;
    std::function<std::shared_ptr<Quillory::Object>()> make;
    // A reference because type_info cannot be copied; the object that typeid refers to lives until
    // the program ends.
    const std::type_info& editor;
  };
  // Related types stand side by side on purpose, such as platform and native platform: a lookup
  // that settled for the base type would give the native one PlatformEditor and fail here.
  const Case cases[] = {
      {"preferences", [] { return std::make_shared<Data::Preferences>(); },
       typeid(Editors::PreferencesEditor)},
      {"platform", [] { return Platform::create(); }, typeid(Editors::PlatformEditor)},
      {"native platform", [] { return NativePlatform::create(); },
       typeid(Editors::NativePlatformEditor)},
      {"platform folder",
       [] { return Data::Platforms::PlatformFolder::create_root(std::string("Root")); },
       typeid(Editors::PlatformFolderEditor)},
      {"native category", [] { return Data::Platforms::NativePlatformCategory::create(); },
       typeid(Editors::NativePlatformCategoryEditor)},
      {"program", [] { return std::make_shared<Program>(); }, typeid(Editors::ProgramEditor)},
      {"integer", [&] { return IntegerOption::create(set); }, typeid(Editors::IntegerOptionEditor)},
      {"double", [&] { return DoubleOption::create(set); }, typeid(Editors::DoubleOptionEditor)},
      {"flag", [&] { return FlagOption::create(set); }, typeid(Editors::FlagOptionEditor)},
      {"string", [&] { return StringOption::create(set); }, typeid(Editors::StringOptionEditor)},
      {"multiple choice", [&] { return MultipleChoiceOption::create(set); },
       typeid(Editors::MultipleChoiceOptionEditor)},
      {"choice", [] { return MultipleChoiceOption::Choice::create(); },
       typeid(Editors::ChoiceEditor)},
      {"grouping", [&] { return OptionGrouping::create(set); },
       typeid(Editors::OptionGroupingEditor)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto object = c.make();
    auto editor = Menus::ObjectEditor::create_for(object);
    ASSERT_TRUE(editor);
    // Dereferencing makes typeid report the runtime class. The match is exact, whereas a
    // dynamic_cast would also accept a class derived from the expected editor.
    EXPECT_EQ(typeid(*editor), c.editor);
    // The editor must work on the object it was given and not on a copy, or edits would miss the
    // caller's data.
    EXPECT_EQ(editor->get_object(), object);
    // The menu receives only the object, so it has to find the editor by itself.
    Menus::ObjectMenu menu("Edit", std::nullopt, object);
    ASSERT_TRUE(menu.get_editor());
    EXPECT_EQ(typeid(*menu.get_editor()), c.editor) << "the menu edits through it";
  }
}

// The setting row of an option comes from its kind's editor, whatever the option is reached as.
TEST(EditorRegistryTest, OptionEditorOfAnOptionIsItsKinds) {
  Editors::register_editors();
  auto set = OptionSet::create();
  // Held as the base type, so nothing in the static type says it is a flag; create_for() has to go
  // by the object itself.
  std::shared_ptr<Option> option = FlagOption::create(set);
  auto editor = Editors::OptionEditor::create_for(*option);
  ASSERT_TRUE(editor);
  EXPECT_EQ(typeid(*editor), typeid(Editors::FlagOptionEditor));
}

}  // namespace
