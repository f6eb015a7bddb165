#pragma once

#include <optional>
#include <string>

#include "libquillory/Yaml/Events/EventType.h"
#include "libquillory/Yaml/Events/Mark.h"

struct yaml_event_s;

namespace Quillory::Yaml::Events {

// The object form of one libyaml event. Events made by the plain constructors carry no marks;
// events made from a parsed raw event report that event's marks.
class Event {
 public:
  virtual ~Event();
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  const std::optional<Mark>& get_start() const { return start_; }
  const std::optional<Mark>& get_end() const { return end_; }
  EventType get_event_type() const { return event_type_; }

  // +1 for events that open a stream, document or collection, -1 for those that close one.
  virtual int get_nesting_increase() const = 0;

  // Overwrites raw with this event's libyaml form. The caller owns the result: it deletes it
  // with yaml_event_delete or hands it to an emitter. A value libyaml refuses (text that is not
  // UTF-8) leaves raw all zero, of type no-event, which the emitter then fails on.
  virtual void create_raw_event(yaml_event_s& raw) const = 0;

  virtual std::string to_string() const;

  // The registered type name, e.g. "QuilloryYamlEventsScalar".
  virtual const char* get_type_name() const = 0;
  static const char* type_name() { return "QuilloryYamlEventsEvent"; }

 protected:
  // Restricts the unchecked raw constructors to the classes' own from_raw factories.
  struct FromRaw {
    explicit FromRaw() = default;
  };

  explicit Event(EventType event_type);
  explicit Event(const yaml_event_s& raw);

  // The precondition of every from_raw factory: a critical message and false for a wrong type.
  static bool check_raw_type(const yaml_event_s& raw, int expected, const char* function,
                             const char* expected_name);

 private:
  std::optional<Mark> start_;
  std::optional<Mark> end_;
  EventType event_type_;
};

}  // namespace Quillory::Yaml::Events
