/*
 * Ties data types to the editors that build their menus, so that a menu can be opened for an
 * object without its caller naming the editor. Each call pairs a data type, given first, with its
 * editor class, given second. A type edited through an object menu needs its pair here before that
 * menu opens.
 */
#include "Editors/EditorRegistry.h"

#include "Editors/DoubleOptionEditor.h"
#include "Editors/FlagOptionEditor.h"
#include "Editors/IntegerOptionEditor.h"
#include "Editors/MultipleChoiceOptionEditor.h"
#include "Editors/NativePlatformCategoryEditor.h"
#include "Editors/NativePlatformEditor.h"
#include "Editors/OptionEditor.h"
#include "Editors/OptionGroupingEditor.h"
#include "Editors/PlatformEditor.h"
#include "Editors/PlatformFolderEditor.h"
#include "Editors/PreferencesEditor.h"
#include "Editors/ProgramEditor.h"
#include "Editors/StringOptionEditor.h"

namespace Editors {

void register_editors() {
  using namespace Data::Options;
  using Menus::register_editor;
  register_editor<Data::Preferences, PreferencesEditor>();
  register_editor<Platform, PlatformEditor>();
  register_editor<NativePlatform, NativePlatformEditor>();
  register_editor<Data::Platforms::PlatformFolder, PlatformFolderEditor>();
  register_editor<Data::Platforms::NativePlatformCategory, NativePlatformCategoryEditor>();
  register_editor<Program, ProgramEditor>();
  register_editor<Option, OptionEditor>();
  register_editor<IntegerOption, IntegerOptionEditor>();
  register_editor<DoubleOption, DoubleOptionEditor>();
  register_editor<FlagOption, FlagOptionEditor>();
  register_editor<StringOption, StringOptionEditor>();
  register_editor<MultipleChoiceOption, MultipleChoiceOptionEditor>();
  // A choice is an object with a menu of its own, apart from its option's. ChoiceEditor is
  // declared together with MultipleChoiceOptionEditor.
  register_editor<MultipleChoiceOption::Choice, ChoiceEditor>();
  register_editor<OptionGrouping, OptionGroupingEditor>();
}

}  // namespace Editors
