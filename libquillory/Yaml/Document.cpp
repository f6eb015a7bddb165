/*
 * Ties a root node to the implicit flag and turns that flag into the start and end events that
 * surround the root when it is written. Both events carry the same flag, so a document is implicit
 * at both ends or at neither.
 */
#include "libquillory/Yaml/Document.h"

#include <glib.h>

#include "libquillory/Yaml/EmptyDocument.h"
#include "libquillory/Yaml/Events/DocumentEnd.h"
#include "libquillory/Yaml/Events/DocumentStart.h"

namespace Quillory::Yaml {

Document::Document(std::shared_ptr<Node> root, bool is_implicit)
    : root_(std::move(root)), is_implicit_(is_implicit) {
  if (!root_) g_critical("Document::Document: assertion 'root != NULL' failed");
}

Document::~Document() = default;

// Only the implicit flag is taken over; the event's version and tag directives are not kept.
std::shared_ptr<Document> Document::from_event(std::shared_ptr<Node> root,
                                               const Events::DocumentStart& event) {
  return std::make_shared<Document>(std::move(root), event.get_is_implicit());
}

std::shared_ptr<Events::DocumentStart> Document::get_start_event() const {
  return std::make_shared<Events::DocumentStart>(
      std::nullopt, std::vector<Events::DocumentStart::TagDirective>{}, is_implicit_);
}

std::shared_ptr<Events::DocumentEnd> Document::get_end_event() const {
  return std::make_shared<Events::DocumentEnd>(is_implicit_);
}

const std::shared_ptr<Document>& Document::get_empty() {
  // The pointer is never deleted, so the document stays usable even while other statics are being
  // destroyed at exit.
  static const auto* empty = new std::shared_ptr<Document>(std::make_shared<EmptyDocument>());
  return *empty;
}

}  // namespace Quillory::Yaml
