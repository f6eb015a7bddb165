#pragma once

#include "Data/GameList/GameFolderCache.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace Quillory {
class DataInterface;
}

namespace Data::GameList {

// Writes the game-list cache files that scans make. While the application core lends its idle
// time (set_scheduler), a scan only queues its folder's file, so the screen that asked for the
// folder is drawn first; the files are then written one per idle pass, and at the latest before
// the file is read, before its platform's cache is replaced by a rescan, and when the data
// provider is released. Each file is written whole, through the store's temporary file.
class GameFolderCacheWriter : public std::enable_shared_from_this<GameFolderCacheWriter> {
 public:
  // One step of the queued work: writes one file; false once nothing is left.
  using Step = std::function<bool()>;
  // Asks for step to be called in idle time until it returns false.
  using Scheduler = std::function<void(Step step)>;

  explicit GameFolderCacheWriter(std::shared_ptr<Quillory::DataInterface> store);
  GameFolderCacheWriter(const GameFolderCacheWriter&) = delete;
  GameFolderCacheWriter& operator=(const GameFolderCacheWriter&) = delete;

  // The process's scheduler; without one (the default) every file is written at once.
  static void set_scheduler(Scheduler scheduler);
  static bool has_scheduler();
  // The writer of the process-wide data provider.
  static GameFolderCacheWriter& get();

  // Writes the file "children" of folder (relative to the store) or queues it, taking the place of
  // a file of that folder queued before.
  void save(const std::string& folder, GameFolderCache::Subfolders subfolders,
            std::shared_ptr<const GameRecords> games);
  // Writes the file queued first; false when none is queued.
  bool write_next();
  // Writes the file queued for folder, if there is one.
  void write(const std::string& folder);
  void write_all();
  // Forgets the files queued for folder and every folder below it: their folder is going.
  void discard_below(const std::string& folder);

  bool is_queued(const std::string& folder) const;
  std::size_t get_queued_count() const { return queued_.size(); }

 private:
  struct Entry {
    std::string folder;
    GameFolderCache::Subfolders subfolders;
    std::shared_ptr<const GameRecords> games;
  };

  // A failure is a debug line, and the older file goes, so that the next start scans again.
  void write_now(const Entry& entry);

  std::shared_ptr<Quillory::DataInterface> store_;
  // In the order queued; a few at a time.
  std::deque<Entry> queued_;
};

}  // namespace Data::GameList
