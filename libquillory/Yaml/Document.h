#pragma once

#include <memory>

#include "libquillory/Yaml/Node.h"

namespace Quillory::Yaml {

namespace Events {
class DocumentStart;
class DocumentEnd;
}  // namespace Events

// One YAML document: a root node; an implicit document is written without "---" and "...".
class Document {
 public:
  // A null root is refused with a critical message; the document then writes no node.
  Document(std::shared_ptr<Node> root, bool is_implicit);
  virtual ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // is_implicit from the document-start event.
  static std::shared_ptr<Document> from_event(std::shared_ptr<Node> root,
                                              const Events::DocumentStart& event);

  const std::shared_ptr<Node>& get_root() const { return root_; }
  bool get_is_implicit() const { return is_implicit_; }

  // Without version and tag directives.
  std::shared_ptr<Events::DocumentStart> get_start_event() const;
  std::shared_ptr<Events::DocumentEnd> get_end_event() const;

  // The implicit document whose root is the empty scalar.
  static const std::shared_ptr<Document>& get_empty();

 private:
  std::shared_ptr<Node> root_;
  bool is_implicit_;
};

}  // namespace Quillory::Yaml
