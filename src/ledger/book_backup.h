#pragma once
// Backups of a book: a copy of the whole book folder in a new folder beside it, named for
// the book, what it was made for and the date and time ("shop-backup-20261223-192625"),
// and the way back from one.
//
// A backup is written under a hidden temporary name, every file and folder of it synced,
// and only then renamed to its own name, so that a backup that shows its name is whole.
// The book's lock file stays out of it. A backup is a book like any other.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qb::ledger {

class BackupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A moment as backups are named by it (local time).
struct BackupTime {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};
BackupTime backup_time_now();

inline constexpr const char* kBackupLabel = "backup";
inline constexpr const char* kBeforeRestoreLabel = "before-restore";
inline constexpr const char* kBeforeRepairLabel = "before-repair";
// The backup a new year makes is labelled for the closing year: "year-2026", or
// "year-2025-2026" for a fiscal year across two calendar years.

struct BackupInfo {
  std::filesystem::path folder;
  std::string label;  // what it was made for: "backup", "year-2026", "before-restore"
  BackupTime time;
};

// "<book folder name>-<label>-YYYYMMDD-HHMMSS". The label is small letters, digits and
// dashes.
std::string backup_name(const std::filesystem::path& book, std::string_view label, const BackupTime& time);

// Copies the whole book into the new folder `destination`, which must not exist yet.
// BackupError when it does or when the copy cannot be made; nothing is left behind then.
void copy_book(const std::filesystem::path& book, const std::filesystem::path& destination);

// A backup beside the book, named by backup_name (with "-2", "-3", ... when a backup of that
// name exists already); returns its folder.
std::filesystem::path back_up_book(const std::filesystem::path& book, std::string_view label = kBackupLabel,
                                   std::optional<BackupTime> time = std::nullopt);

// The whole backups of the book that lie beside it, newest first.
std::vector<BackupInfo> list_backups(const std::filesystem::path& book);

struct RestoreResult {
  // The backup of the book as it was before the restore; none when there was no book.
  std::optional<std::filesystem::path> former_book;
};

// Puts the backup in the place of the book: first a backup of the book as it is (labelled
// "before-restore"), then a synced copy of the backup beside the book, exchanged with the
// book in one rename; the book's former folder is then removed. Where the book's folder
// does not exist (a lost book), the backup is copied there. The caller holds the book's
// lock and has closed its files. BackupError when `backup` holds no book, is the book
// itself or lies inside it, when the book's folder holds no book, or when a step fails
// (the book then stays as it was).
RestoreResult restore_book(const std::filesystem::path& backup, const std::filesystem::path& book,
                           std::optional<BackupTime> time = std::nullopt);

}  // namespace qb::ledger
