#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Quillory::Yaml {

namespace Events {
class EventParser;
}

// Reads one document of YAML text event by event, for readers that fill their objects straight
// from the text instead of from a node tree. It refuses what the document reader refuses (damaged
// text, aliases, nesting deeper than DocumentReader::MAX_DEPTH, a stream without a document), each
// a YamlError PARSE, and gives scalars the values the document reader's nodes hold.
class StreamReader {
 public:
  // What the current event is: the start of a node, or the end of the collection being read.
  enum class Kind { SCALAR, SEQUENCE, MAPPING, END };

  // Not copied: the caller keeps the text alive and unchanged.
  explicit StreamReader(std::string_view yaml);
  ~StreamReader();
  StreamReader(const StreamReader&) = delete;
  StreamReader& operator=(const StreamReader&) = delete;

  // Onto the root node of the first document.
  void start_document();
  // From the end of the root node's document onto the next document or the stream's end, where
  // the document reader also reads, so a damaged text there fails here too.
  void end_document();

  Kind get_kind() const { return kind_; }
  // The current scalar's value, up to its first NUL; a !!binary scalar's is its bytes.
  std::string get_scalar() const;
  // Whether the current scalar carries the tag !!null.
  bool is_null() const;

  // Past the current event: past a scalar, into a collection, or out of the collection at its END.
  void next();
  // Past the current node, whole.
  void skip();

 private:
  void advance();

  std::unique_ptr<Events::EventParser> parser_;
  Kind kind_ = Kind::END;
  // The collections open around the current event.
  int depth_ = 0;
};

}  // namespace Quillory::Yaml
