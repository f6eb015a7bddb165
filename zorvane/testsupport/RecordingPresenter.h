#pragma once

#include <string>
#include <vector>

#include "Browser/GameBrowserLaunch.h"

namespace TestSupport {

// Remembers what the browser would show: "status:<text>" and "dialog:<title>|<message>".
class RecordingPresenter : public Browser::Presenter {
 public:
  void show_status(const std::string& text) override;
  void show_dialog(const SpawningResult& result, const std::string& title,
                   const std::string& message) override;

  std::vector<std::string> shown;
};

}  // namespace TestSupport
