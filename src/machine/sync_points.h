#pragma once
// The waits for the disk. Every fsync or fdatasync the file layer makes — a file's data, or a
// folder's entries after a file in it was created, renamed or removed — is one sync wait,
// counted here. Syncing can be switched off for work that is synced as a whole afterwards
// (a new book built in a staging folder) and for the benchmark's figure without syncs. A test
// may watch every sync to learn what would outlive a power loss.
#include <filesystem>

namespace qb::machine {

class SyncWatcher {
 public:
  virtual ~SyncWatcher() = default;
  // After the data of `file` reached the disk.
  virtual void file_synced(const std::filesystem::path& file) = 0;
  // After the names in `folder` (files created, renamed, removed) reached the disk.
  virtual void folder_synced(const std::filesystem::path& folder) = 0;
};

class SyncPoints {
 public:
  long waits() const { return waits_; }
  bool enabled() const { return enabled_; }
  void set_enabled(bool on) { enabled_ = on; }
  void set_watcher(SyncWatcher* watcher) { watcher_ = watcher; }

  // The file layer's side: a wait begins, and what it made durable.
  void count_wait() { ++waits_; }
  void file_synced(const std::filesystem::path& file) {
    if (watcher_) watcher_->file_synced(file);
  }
  void folder_synced(const std::filesystem::path& folder) {
    if (watcher_) watcher_->folder_synced(folder);
  }

 private:
  long waits_ = 0;
  bool enabled_ = true;
  SyncWatcher* watcher_ = nullptr;
};

}  // namespace qb::machine
