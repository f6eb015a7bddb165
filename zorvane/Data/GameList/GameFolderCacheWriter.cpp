/*
 * Puts off writing the child lists of scanned folders. Saving a folder queues an entry, and the
 * first entry in an empty queue hands the scheduler a callback that writes one file a call, oldest
 * first, until the queue is empty. With no scheduler set, a save writes at once. The queue holds
 * at most one entry a folder and has no lock, so saves, the callback and the other calls must not
 * run at the same time.
 */
#include "Data/GameList/GameFolderCacheWriter.h"

#include "Data/Provider.h"
#include "libquillory/DataInterface.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <glibmm/error.h>
#include <glibmm/miscutils.h>

#include <algorithm>

namespace Data::GameList {

namespace {

// Never destroyed, like the other process-wide services; the application core sets and clears it.
GameFolderCacheWriter::Scheduler& scheduler() {
  static auto* instance = new GameFolderCacheWriter::Scheduler();
  return *instance;
}

}  // namespace

GameFolderCacheWriter::GameFolderCacheWriter(std::shared_ptr<Quillory::DataInterface> store)
    : store_(std::move(store)) {}

// An empty function makes later saves write at once; entries already queued stay queued.
void GameFolderCacheWriter::set_scheduler(Scheduler scheduler_function) {
  scheduler() = std::move(scheduler_function);
}

bool GameFolderCacheWriter::has_scheduler() { return static_cast<bool>(scheduler()); }

GameFolderCacheWriter& GameFolderCacheWriter::get() {
  return Data::Provider::instance()->get_cache_writer();
}

void GameFolderCacheWriter::save(const std::string& folder, GameFolderCache::Subfolders subfolders,
                                 std::shared_ptr<const GameRecords> games) {
  // The records are shared, not copied, until the write, which dereferences them, so games must
  // not be null.
  Entry entry{folder, std::move(subfolders), std::move(games)};
  const Scheduler& schedule = scheduler();
  if (!schedule) {
    // A file queued before this scheduler went away would otherwise land later, over this one.
    queued_.erase(std::remove_if(queued_.begin(), queued_.end(),
                                 [&](const Entry& queued) { return queued.folder == folder; }),
                  queued_.end());
    write_now(entry);
    return;
  }
  auto found = std::find_if(queued_.begin(), queued_.end(),
                            [&](const Entry& queued) { return queued.folder == folder; });
  // The newer lists take the old entry's place in the queue, and the callback asked for earlier
  // covers them.
  if (found != queued_.end()) {
    *found = std::move(entry);
    return;
  }
  // Taken before the push, after which the queue is never empty. Saving A, B, then A again
  // schedules once and leaves two entries, so the callback returns true, then false.
  const bool first = queued_.empty();
  queued_.push_back(std::move(entry));
  if (first) {
    // The weak pointer lets the writer be destroyed while a callback is pending; the callback then
    // returns false.
    schedule([weak = weak_from_this()] {
      auto writer = weak.lock();
      if (!writer) return false;
      writer->write_next();
      return !writer->queued_.empty();
    });
  }
}

bool GameFolderCacheWriter::write_next() {
  if (queued_.empty()) return false;
  Entry entry = std::move(queued_.front());
  queued_.pop_front();
  write_now(entry);
  return true;
}

void GameFolderCacheWriter::write(const std::string& folder) {
  auto found = std::find_if(queued_.begin(), queued_.end(),
                            [&](const Entry& queued) { return queued.folder == folder; });
  if (found == queued_.end()) return;
  Entry entry = std::move(*found);
  queued_.erase(found);
  write_now(entry);
}

void GameFolderCacheWriter::write_all() {
  while (write_next()) {
  }
}

void GameFolderCacheWriter::discard_below(const std::string& folder) {
  // With the slash, discarding "x/ab" also drops "x/ab/c" but keeps "x/abc".
  const std::string below = folder + "/";
  queued_.erase(std::remove_if(queued_.begin(), queued_.end(),
                               [&](const Entry& entry) {
                                 return entry.folder == folder ||
                                        entry.folder.compare(0, below.size(), below) == 0;
                               }),
                queued_.end());
}

bool GameFolderCacheWriter::is_queued(const std::string& folder) const {
  return std::any_of(queued_.begin(), queued_.end(),
                     [&](const Entry& queued) { return queued.folder == folder; });
}

// A Glib::Error from the save stops here, so callers never learn of it. Once the old file is gone,
// load returns false and the folder is scanned again.
void GameFolderCacheWriter::write_now(const Entry& entry) {
  const std::string& folder = entry.folder;
  try {
    GameFolderCache::save(*store_, folder, entry.subfolders, *entry.games);
  } catch (const Glib::Error& error) {
    g_debug("GameFolder:113: Error saving cache for folder '%s': %s", folder.c_str(), error.what());
    // An older file would show children that are no longer there.
    const std::string path =
        Glib::build_filename(store_->get_root_folder(), folder, GameFolderCache::FILE_NAME);
    if (g_file_test(path.c_str(), G_FILE_TEST_EXISTS)) g_remove(path.c_str());
  }
}

}  // namespace Data::GameList
