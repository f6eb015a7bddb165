/*
 * Turns a list of programs into a string selection field. The base class works with a name alone;
 * the program is looked up by that name in programs_ on demand, so has_value() is true only while
 * the lookup succeeds. Setting the programs rebuilds the item names, so the list has to be in
 * place before a name is chosen.
 */
#include "Editors/ProgramSelectionField.h"

#include <glib.h>

#include "Data/Programs/Program.h"
#include "libquillory/ClassBuilder.h"

namespace Editors {

ProgramSelectionField::ProgramSelectionField(std::string id, std::string name,
                                             std::optional<std::string> help,
                                             const std::shared_ptr<Programs>& programs,
                                             const std::shared_ptr<Program>& selected)
    : StringSelectionField(std::move(id), std::move(name), std::move(help), {}, std::nullopt) {
  // The list goes in first, because a name can only be chosen when it is among the items.
  if (programs) set_programs(programs);
  if (selected) StringSelectionField::set_value(selected->get_name());
}

Quillory::Type ProgramSelectionField::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<ProgramSelectionField, Menus::Fields::StringSelectionField>(
          "FieldsProgramSelectionField")
          .property("selected-program", &ProgramSelectionField::get_selected_program)
          .build();
  return type;
}

void ProgramSelectionField::set_programs(const std::shared_ptr<Programs>& programs) {
  g_return_if_fail(programs != NULL);
  programs_ = programs;
  std::vector<std::string> names;
  // A null entry gets an empty name, which keeps item positions equal to list positions.
  for (const auto& program : *programs_) names.push_back(program ? program->get_name() : "");
  set_items(std::move(names));
}

bool ProgramSelectionField::choose_only_program() {
  // has_value() goes through the lookup, so a chosen name that matches no program counts as
  // nothing chosen and is replaced here.
  if (has_value() || !programs_ || programs_->size() != 1 || !programs_->get(0)) return false;
  StringSelectionField::set_value(programs_->get(0)->get_name());
  return true;
}

std::shared_ptr<Program> ProgramSelectionField::get_selected_program() const {
  const std::optional<std::string> chosen = get_value();
  if (!chosen || !programs_) return nullptr;
  for (const auto& program : *programs_)
    if (program && program->get_name() == *chosen) return program;
  return nullptr;
}

Quillory::Value ProgramSelectionField::get_field_value() const {
  return Quillory::Value::from_object(Program::static_type(), get_selected_program());
}

void ProgramSelectionField::set_field_value(const Quillory::Value& value) {
  auto program = value.get_object_as<Program>();
  change_value(program ? std::optional<std::string>(program->get_name()) : std::nullopt);
}

}  // namespace Editors
