/*
 * Drains inotify events into a list of created names. The constructor opens the descriptor and
 * adds the watch; only_other_than() filters one names() call, so either call uses up the events it
 * reads.
 */
#include "libquillory/testing/CreatedNames.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace TestSupport {

CreatedNames::CreatedNames(const std::string& folder)
    : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
  EXPECT_GE(inotify_add_watch(fd_, folder.c_str(), IN_CREATE), 0) << folder;
}

CreatedNames::~CreatedNames() { close(fd_); }

std::vector<std::string> CreatedNames::names() const {
  std::vector<std::string> found;
  alignas(inotify_event) char buffer[4096];
  // The descriptor is non-blocking, so read gives -1 once the queue is empty and the loop ends
  // instead of waiting.
  for (ssize_t length; (length = read(fd_, buffer, sizeof buffer)) > 0;) {
    for (ssize_t at = 0; at < length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if (event->len > 0) found.emplace_back(event->name);
      // The name after the header has variable length, padding included.
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  return found;
}

std::string CreatedNames::only_other_than(const std::string& except) const {
  std::vector<std::string> others;
  for (auto& name : names()) {
    if (name != except) others.push_back(std::move(name));
  }
  EXPECT_EQ(others.size(), 1u);
  return others.empty() ? std::string() : others.front();
}

}  // namespace TestSupport
