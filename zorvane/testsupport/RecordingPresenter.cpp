/*
 * Flattens status texts and dialogs into one list, which keeps their relative order; the spawning
 * result is not recorded.
 */
#include "testsupport/RecordingPresenter.h"

namespace TestSupport {

void RecordingPresenter::show_status(const std::string& text) { shown.push_back("status:" + text); }

void RecordingPresenter::show_dialog(const SpawningResult&, const std::string& title,
                                     const std::string& message) {
  shown.push_back("dialog:" + title + "|" + message);
}

}  // namespace TestSupport
