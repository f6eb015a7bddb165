#pragma once

#include "libvelkin/Apps/Apps.h"
#include "libvelkin/Apps/Device.h"
#include "pnd/DefaultLibrary.h"
#include "pnd/testing/LogCapture.h"
#include "pnd/testing/RecordingLibrary.h"
#include "pnd/testing/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Every test starts with an empty discovery cache, no runscript override, the recording package
// library with its configuration search path at a fresh folder, and the log captured.
class VelkinFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    library_ = LibPnd::RecordingLibrary::install();
    library_->conf_searchpath = temp_.path();
    Pandora::Apps::clear_pnd_cache();
    Pandora::Apps::unset_pndrun_path();
    Pandora::Apps::Device::reset();
  }

  void TearDown() override {
    Pandora::Apps::clear_pnd_cache();
    Pandora::Apps::unset_pndrun_path();
    Pandora::Apps::Device::reset();
    LibPnd::Library::set(nullptr);
  }

  void write_apps_conf(const std::string& text) {
    LibPnd::TempDir::write_file(temp_ / "apps.conf", text);
  }

  // An executable runscript, named by the applications configuration.
  std::string use_runscript() {
    const std::string script = temp_ / "scripts/pnd_run.sh";
    LibPnd::TempDir::write_file(script, "#!/bin/sh\nexit 0\n");
    LibPnd::TempDir::make_executable(script);
    write_apps_conf("pnd.searchpath = " + temp_.path() + "/scripts\n");
    return script;
  }

  static LibPnd::DiscoRecord record(std::optional<std::string> path,
                                    std::optional<std::string> filename,
                                    std::optional<std::string> package_id,
                                    std::optional<std::string> id) {
    LibPnd::DiscoRecord record;
    record.path = std::move(path);
    record.filename = std::move(filename);
    record.package_id = std::move(package_id);
    record.id = std::move(id);
    return record;
  }

  LibPnd::TempDir temp_;
  LibPnd::LogCapture log_;
  std::shared_ptr<LibPnd::RecordingLibrary> library_;
};
