/*
 * Supplies test objects that record what a menu does to them. A plain Gadget can be edited through
 * its properties, while an EditableGadget goes through EditableGadgetEditor, which takes its
 * answers from the gadget and appends to the gadget's own log. Editor calls and property writes
 * thus land in one list, in the order they happened. The editor must be registered before the menu
 * is made, because ObjectMenu looks it up in its constructor.
 */
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Data/Color.h"
#include "Data/MenuObject.h"
#include "Menus/Fields/MenuItemField.h"
#include "Menus/Menu.h"
#include "Menus/ObjectEditor.h"
#include "libquillory/ClassBuilder.h"

// Objects with a property of every kind the menu builder knows, and some it does not.
namespace GadgetFixture {

// The values have a gap, so value and position differ: WARP is the third choice, at index 2, but
// its value is 5.
enum class Speed { SLOW = 0, FAST = 1, WARP = 5 };

// The unnamed parameter only selects the overload for Speed; its value is not read.
inline Quillory::Type quillory_type(Speed) {
  static const Quillory::Type type = Quillory::EnumBuilder<Speed>("TestGadgetSpeed")
                                         .value(Speed::SLOW, "slow")
                                         .value(Speed::FAST, "fast")
                                         .value(Speed::WARP, "warp")
                                         .build();
  return type;
}

// What a gadget holds as its object property.
class Part : public Quillory::Object {
 public:
  static Quillory::Type static_type() {
    static const Quillory::Type type =
        Quillory::ClassBuilder<Part, Quillory::Object>("TestGadgetPart")
            .property("label", &Part::get_label, &Part::set_label)
            .build();
    return type;
  }
  Quillory::Type get_type() const override { return static_type(); }
  const std::string& get_label() const { return label_; }
  void set_label(std::string label) { label_ = std::move(label); }

 private:
  std::string label_ = "wheel";
};

// Every setter logs "property=value", so a test sees which writes reached the object.
class Gadget : public Quillory::Object {
 public:
  static Quillory::Type static_type() {
    // The nicks include one with leading blanks and one that is nothing but blanks. count is
    // limited to 1..10 and level to -5..5, and their starting values 3 and 2 lie inside. serial
    // has no setter and secret no getter, so neither is both readable and writable.
    static const Quillory::Type type =
        Quillory::ClassBuilder<Gadget, Quillory::Object>("TestGadget")
            .property("enabled", &Gadget::get_enabled, &Gadget::set_enabled, {.nick = "Enabled"})
            .property("speed", &Gadget::get_speed, &Gadget::set_speed, {.nick = "Speed"})
            .property("title", &Gadget::get_title, &Gadget::set_title, {.nick = "  Title"})
            .property("count", &Gadget::get_count, &Gadget::set_count,
                      {.nick = "Count", .uint_range = Quillory::UIntRange{1, 10}})
            .property("tint", &Gadget::get_tint, &Gadget::set_tint, {.nick = "Tint"})
            .property("level", &Gadget::get_level, &Gadget::set_level,
                      {.nick = "   ", .int_range = Quillory::IntRange{-5, 5}})
            .property("part", &Gadget::get_part, &Gadget::set_part, {.nick = "Part"})
            .property("ratio", &Gadget::get_ratio, &Gadget::set_ratio, {.nick = "Ratio"})
            .property("serial", &Gadget::get_serial, {.nick = "Serial"})
            .write_only_property("secret", &Gadget::set_secret, {.nick = "Secret"})
            .build();
    return type;
  }
  Quillory::Type get_type() const override { return static_type(); }

  bool get_enabled() const { return enabled_; }
  void set_enabled(bool value) {
    enabled_ = value;
    log.push_back(std::string("enabled=") + (value ? "true" : "false"));
  }
  Speed get_speed() const { return speed_; }
  void set_speed(Speed value) {
    speed_ = value;
    // Logs the number rather than the registered name: WARP gives "speed=5".
    log.push_back("speed=" + std::to_string(static_cast<int>(value)));
  }
  const std::optional<std::string>& get_title() const { return title_; }
  void set_title(std::optional<std::string> value) {
    title_ = std::move(value);
    // Read from the member because value has been moved from. No title logs "title=<null>", an
    // empty one "title=".
    log.push_back("title=" + title_.value_or("<null>"));
  }
  unsigned get_count() const { return count_; }
  void set_count(unsigned value) {
    count_ = value;
    log.push_back("count=" + std::to_string(value));
  }
  const std::shared_ptr<Data::Color>& get_tint() const { return tint_; }
  void set_tint(std::shared_ptr<Data::Color> value) {
    tint_ = std::move(value);
    // A null tint logs "tint=<null>", which keeps it apart from a color without a spec, logged as
    // "tint=".
    log.push_back("tint=" + (tint_ ? tint_->get_spec().value_or("") : std::string("<null>")));
  }
  int get_level() const { return level_; }
  void set_level(int value) {
    level_ = value;
    log.push_back("level=" + std::to_string(value));
  }
  const std::shared_ptr<Part>& get_part() const { return part_; }
  void set_part(std::shared_ptr<Part> value) {
    part_ = std::move(value);
    // The entry carries no value, so a test has to ask get_part() which part was set.
    log.push_back("part");
  }
  double get_ratio() const { return ratio_; }
  // Writes to ratio and secret add no log entry, so a test has to check them some other way.
  void set_ratio(double value) { ratio_ = value; }
  std::string get_serial() const { return "SN-1"; }
  void set_secret(std::string value) { secret_ = std::move(value); }

  // Starts empty, since the initial values come from member initializers and not from setters.
  // Values put back by a cancel pass through the setters too: count changed from 3 to 7 and then
  // undone logs "count=7", "count=3".
  std::vector<std::string> log;

 private:
  bool enabled_ = true;
  Speed speed_ = Speed::FAST;
  std::optional<std::string> title_;
  unsigned count_ = 3;
  std::shared_ptr<Data::Color> tint_ = Data::Color::create(0x10, 0x20, 0x30);
  int level_ = 2;
  std::shared_ptr<Part> part_ = std::make_shared<Part>();
  double ratio_ = 0.5;
  std::string secret_;
};

// A gadget edited through its own editor (EditableGadgetEditor); the editor's answers are set on
// the gadget by the test, its calls logged there.
class EditableGadget : public Gadget, public Data::MenuObject {
 public:
  static Quillory::Type static_type() {
    // Deriving from Gadget's type brings in its properties. Being a MenuObject as well, the gadget
    // also has its refreshed signal connected by ObjectMenu.
    static const Quillory::Type type =
        Quillory::ClassBuilder<EditableGadget, Gadget>("TestEditableGadget")
            .implements<Data::MenuObject>()
            .build();
    return type;
  }
  Quillory::Type get_type() const override { return static_type(); }

  bool validate_answer = true;
  bool save_answer = true;
  // Ids of the fields the gadget takes itself.
  std::set<std::string> takes;
  int releases = 0;
};

// The editor of an EditableGadget: answers and logs on the gadget.
class EditableGadgetEditor : public Menus::TypedObjectEditor<EditableGadget> {
 public:
  using TypedObjectEditor::TypedObjectEditor;

  // Makes it the editor of every EditableGadget.
  static void register_editor() { Menus::register_editor<EditableGadget, EditableGadgetEditor>(); }

  // True makes apply_menu skip the property write. With "count" in takes, a changed count logs
  // only "apply count" and get_count() keeps its old value; otherwise "apply count" is followed by
  // the setter's "count=7".
  bool apply_changed_field(Menus::Menu&, Menus::Fields::MenuItemField& field) override {
    edited().log.push_back("apply " + field.get_id());
    return edited().takes.count(field.get_id()) > 0;
  }
  bool validate_menu(Menus::Menu& menu) override {
    edited().log.push_back("validate_menu");
    if (!edited().validate_answer) menu.signal_error().emit("The gadget is not ready.");
    return edited().validate_answer;
  }
  // Comes after the field writes. With save_answer false and count changed from 3 to 7, a save
  // followed by a cancel logs "apply count", "count=7", "save_object", "count=3".
  bool save_object(Menus::Menu& menu) override {
    edited().log.push_back("save_object");
    if (!edited().save_answer) menu.signal_error().emit("The gadget could not be saved.");
    return edited().save_answer;
  }
  // Counted apart from the log, so releases do not disturb an expected sequence. One
  // ObjectMenu::edit can add two: one when the browser ends and one from the menu's destructor.
  void release_fields() override { ++edited().releases; }
};

}  // namespace GadgetFixture
