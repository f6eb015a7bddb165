#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "libquillory/Yaml/Document.h"
#include "libquillory/Yaml/Events/EncodingType.h"

namespace Quillory::Yaml {

namespace Events {
class EventEmitter;
}

// Writes documents as YAML text through its own emitter, with libyaml's default settings.
// Order of use: construct, write_document once or more, flush, take the text, destroy.
class DocumentWriter {
 public:
  // The stream stays the caller's.
  explicit DocumentWriter(FILE* output,
                          Events::EncodingType encoding = Events::EncodingType::ANY_ENCODING);
  // The caller keeps sb alive until the writer is destroyed, which may still append to it.
  explicit DocumentWriter(std::string& sb,
                          Events::EncodingType encoding = Events::EncodingType::ANY_ENCODING);
  // Ends the stream if one was started; a writer that never wrote leaves libyaml untouched.
  ~DocumentWriter();
  DocumentWriter(const DocumentWriter&) = delete;
  DocumentWriter& operator=(const DocumentWriter&) = delete;

  // Throws YamlError EMIT; after a failure the writer is of no further use. Pairs whose key or
  // value writes nothing (a node of kind none) are left out whole.
  void write_document(const Document& document);
  // Throws YamlError EMIT.
  void flush();

  // The text of one document, as a file holds it (without the extra final line feed).
  static std::string write_to_string(const Document& document);

 private:
  void write_node(const Node& node);

  std::unique_ptr<Events::EventEmitter> emitter_;
  Events::EncodingType encoding_;
  bool stream_started_ = false;
};

}  // namespace Quillory::Yaml
