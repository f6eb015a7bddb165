#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Data/Platforms/Platform.h"
#include "Data/Programs/Program.h"
#include "Menus/Fields/StringSelectionField.h"

namespace Editors {

// One program out of a list, chosen by its name.
class ProgramSelectionField : public Menus::Fields::StringSelectionField {
 public:
  using Programs = Platform::Programs;

  // A given selected program is chosen through the value setter, so the field starts changed.
  ProgramSelectionField(std::string id, std::string name, std::optional<std::string> help,
                        const std::shared_ptr<Programs>& programs,
                        const std::shared_ptr<Program>& selected);

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  const std::shared_ptr<Programs>& get_programs() const { return programs_; }
  // The items become the programs' names; the chosen name stays chosen when it is still there.
  // Null is refused with a critical message.
  void set_programs(const std::shared_ptr<Programs>& programs);
  // With nothing chosen and exactly one program in the list, chooses that one through the value
  // setter, so the field is changed; true when it did.
  bool choose_only_program();
  // The first program with the chosen name; null when nothing is chosen or none has it.
  std::shared_ptr<Program> get_selected_program() const;

  Quillory::Value get_field_value() const override;
  // A program's name becomes the choice (a name not among the items changes nothing); null
  // clears it.
  void set_field_value(const Quillory::Value& value) override;
  bool has_value() const override { return get_selected_program() != nullptr; }

 private:
  std::shared_ptr<Programs> programs_;
};

}  // namespace Editors
