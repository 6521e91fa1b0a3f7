#pragma once
// What a power loss would leave of a book folder: each file as it was when last synced.
// Watching a machine's syncs (leveldb's FaultInjectionTestEnv is the model), it keeps what
// reached the disk; cut_power() then puts every file of the folder back to that: data
// written since a file's last sync is lost, and files created since the folder's last sync
// are gone. Files are followed by inode, so a file synced under a temporary name and then
// renamed is known by its new name once the folder is synced.
//
//   qb::test::PowerLoss loss(machine, book);   // the folder as it is counts as on disk
//   ...                                          // writes and syncs through machine.dos
//   loss.cut_power();                            // the folder as the disk holds it
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "machine/machine.h"

namespace qb::test {

class PowerLoss : public machine::SyncWatcher {
 public:
  PowerLoss(machine::Machine& machine, const std::filesystem::path& folder)
      : machine_(machine), folder_(std::filesystem::absolute(folder).lexically_normal()) {
    names_ = listing();
    for (const auto& [name, inode] : names_) data_[inode] = read(folder_ / name);
    machine_.sync.set_watcher(this);
  }
  ~PowerLoss() override { machine_.sync.set_watcher(nullptr); }
  PowerLoss(const PowerLoss&) = delete;
  PowerLoss& operator=(const PowerLoss&) = delete;

  void file_synced(const std::filesystem::path& file) override {
    auto path = std::filesystem::absolute(file).lexically_normal();
    if (path.parent_path() == folder_) data_[inode(path)] = read(path);
  }
  void folder_synced(const std::filesystem::path& folder) override {
    if (std::filesystem::absolute(folder).lexically_normal() != folder_) return;
    names_ = listing();
    for (const auto& [name, ino] : names_) data_.emplace(ino, std::string());  // never synced: empty
  }

  void cut_power() {
    for (const auto& [name, ino] : listing())
      if (!names_.count(name)) std::filesystem::remove(folder_ / name);
    for (const auto& [name, ino] : names_) {
      std::ofstream out(folder_ / name, std::ios::binary | std::ios::trunc);
      out << data_[ino];
    }
  }

 private:
  static std::string read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static ino_t inode(const std::filesystem::path& path) {
    struct stat st{};
    ::stat(path.c_str(), &st);
    return st.st_ino;
  }
  std::map<std::string, ino_t> listing() const {
    std::map<std::string, ino_t> out;
    for (const auto& e : std::filesystem::directory_iterator(folder_))
      if (e.is_regular_file()) out[e.path().filename().string()] = inode(e.path());
    return out;
  }

  machine::Machine& machine_;
  std::filesystem::path folder_;
  std::map<std::string, ino_t> names_;  // the folder's names as the disk holds them
  std::map<ino_t, std::string> data_;   // each file's content as the disk holds it
};

}  // namespace qb::test
