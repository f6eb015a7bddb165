#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "libquillory/Yaml/Document.h"

namespace Quillory::Yaml {

namespace Events {
class EventParser;
}

// Parses YAML text into node trees, one document at a time. Every failure is a YamlError PARSE.
class DocumentReader {
 public:
  // Deeper nesting is refused instead of exhausting the stack.
  static constexpr int MAX_DEPTH = 256;

  // The stream stays the caller's, who closes it after destroying the reader.
  explicit DocumentReader(FILE* input);
  // The reader keeps the text: a view of the caller's would dangle once a temporary is gone.
  explicit DocumentReader(std::string yaml);
  ~DocumentReader();
  DocumentReader(const DocumentReader&) = delete;
  DocumentReader& operator=(const DocumentReader&) = delete;

  // The next document. A stream without a further document (an empty or truncated file, one
  // of comments only) is a failure like any damaged text. After a failure every call fails
  // again with the same message.
  std::shared_ptr<Document> read_document();
  // Every remaining document; none for a stream without documents.
  std::vector<std::shared_ptr<Document>> read_all_documents();

 private:
  void check_not_failed() const;
  void advance();
  std::shared_ptr<Node> read_node(int depth);
  std::shared_ptr<Document> read_next_document();

  // Before the parser, which reads it until it is destroyed.
  std::string text_;
  std::unique_ptr<Events::EventParser> parser_;
  // Set by the first failure of any kind: the stream position is lost from then on.
  std::optional<std::string> failure_;
};

}  // namespace Quillory::Yaml
