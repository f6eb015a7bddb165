#pragma once

#include <memory>
#include <string>

namespace Quillory::Yaml {

namespace Events {
class EventEmitter;
}

// Writes one document event by event, for writers that emit their objects straight instead of
// building a node tree: the text is what DocumentWriter::write_to_string gives for the tree of the
// same events (libyaml's emitter with its default settings). Every failure is a YamlError EMIT.
class StreamWriter {
 public:
  StreamWriter();
  ~StreamWriter();
  StreamWriter(const StreamWriter&) = delete;
  StreamWriter& operator=(const StreamWriter&) = delete;

  // An implicit document in a new stream.
  void start_document();
  // Ends the document and hands over its text; the writer is of no further use.
  std::string end_document();

  // An untagged implicit mapping or sequence of any style, as the node classes make by default.
  void start_mapping();
  void end_mapping();
  void start_sequence();
  void end_sequence();

  // A string value as the node builder writes one: a plain-implicit !!str, or its !!binary form
  // when it is not UTF-8.
  void write_string(const std::string& value);
  // A plain-implicit scalar without tag, as MappingNode::set_scalar makes its keys.
  void write_key(const std::string& key);

 private:
  std::string text_;
  std::unique_ptr<Events::EventEmitter> emitter_;
};

}  // namespace Quillory::Yaml
