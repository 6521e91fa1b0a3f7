/*
 * Copies a book's folder into a new folder beside it, lists such copies, and puts one back in the
 * book's place. Each copy is built under a hidden name in the target's own parent folder, synced,
 * and only then moved to its final name by a rename. back_up_book picks a free name and hands the
 * work to copy_book; restore_book first calls back_up_book and then swaps in a hidden copy of its
 * own. Nothing is remembered between calls, so list_backups learns label and time from the folder
 * name alone, and backup_name and parse_backup_name must change together.
 */
#include "ledger/book_backup.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

#include "ledger/book_lock.h"
#include "ledger/company.h"

namespace qb::ledger {
namespace {

namespace fs = std::filesystem;

// Takes the error number as an argument because callers that clean up first must save errno before
// close or remove_all can overwrite it.
[[noreturn]] void fail(const std::string& what, const fs::path& path, int err) {
  throw BackupError(what + " " + path.string() + ": " + std::strerror(err));
}

// Waits until the file or folder at `path` is on the disk.
void sync_path(const fs::path& path, bool folder) {
  // With O_DIRECTORY the open fails when `path` is not a folder. Reading rights are enough for
  // fsync.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
  if (fd < 0) fail("cannot open", path, errno);
  if (::fsync(fd) != 0) {
    int err = errno;
    ::close(fd);
    fail("cannot sync", path, err);
  }
  ::close(fd);
}

void copy_file_bytes(const fs::path& from, const fs::path& to) {
  int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) fail("cannot read", from, errno);
  // O_EXCL makes the open fail when the name exists, so a copy never overwrites a file.
  int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (out < 0) {
    int err = errno;
    ::close(in);
    fail("cannot create", to, err);
  }
  // Never returns, since fail throws; the loops below rely on that and do not go on with a
  // negative count. It reads errno before the two closes.
  auto give_up = [&](const char* what, const fs::path& path) {
    int err = errno;
    ::close(in);
    ::close(out);
    fail(what, path, err);
  };
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = ::read(in, buffer, sizeof buffer);
    // A signal came before any byte was read, so the read is simply tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) give_up("cannot read", from);
    if (n == 0) break;
    // write may take fewer bytes than it was given: if it takes 40000 of 65536, the next round
    // starts at buffer + 40000 with the remaining 25536.
    for (ssize_t done = 0; done < n;) {
      ssize_t w = ::write(out, buffer + done, static_cast<std::size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) give_up("cannot write", to);
      done += w;
    }
  }
  ::close(in);
  // Some file systems report a failed write only at close, so the result counts for the written
  // file, though not for the one read.
  if (::close(out) != 0) fail("cannot write", to, errno);
}

// Copies the folder's files and folders (not its lock file, links or devices) into the
// new folder `to`, noting each file and folder made, folders after what they hold.
void copy_tree(const fs::path& from, const fs::path& to, std::vector<std::pair<fs::path, bool>>& made) {
  std::error_code ec;
  // create_directory returns false without an error when the folder exists already; that case is
  // turned into EEXIST, because the copy must start in an empty folder.
  if (!fs::create_directory(to, ec) || ec) fail("cannot create", to, ec ? ec.value() : EEXIST);
  // Errors land in `ec` and end the loop instead of throwing; the test after the loop reports
  // them.
  for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& source = it->path();
    if (source.filename() == kLockFileName) continue;
    // symlink_status does not follow links, so a link counts as neither file nor folder and is
    // passed over.
    fs::file_status st = it->symlink_status(ec);
    if (ec) break;
    if (fs::is_regular_file(st)) {
      copy_file_bytes(source, to / source.filename());
      made.emplace_back(to / source.filename(), false);
    } else if (fs::is_directory(st)) {
      copy_tree(source, to / source.filename(), made);
    }
  }
  if (ec) fail("cannot read the folder", from, ec.value());
  // Comes after the folder's contents so that its sync covers the names of everything made in it.
  made.emplace_back(to, true);
}

// The copy, then every file and folder of it synced: written first and synced after, the
// disk takes them in one go rather than one by one.
void copy_tree_synced(const fs::path& from, const fs::path& to) {
  std::vector<std::pair<fs::path, bool>> made;
  copy_tree(from, to, made);
  for (const auto& [path, folder] : made) sync_path(path, folder);
}

// Gives an absolute path with no trailing slash, which filename() and parent_path() need here:
// "/books/shop/" has an empty filename, so its parent path "/books/shop" is returned. Links are
// not resolved.
fs::path whole(const fs::path& path) {
  fs::path p = fs::absolute(path).lexically_normal();
  return p.filename().empty() ? p.parent_path() : p;
}

// Compares whole path components, so "/books/shop2" does not lie within "/books/shop", though the
// text starts alike. A path lies within itself. Both paths must have gone through whole().
bool lies_within(const fs::path& inner, const fs::path& outer) {
  auto [o, i] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
  return o == outer.end();
}

// Staying in the same parent keeps the later rename within one file system. For "/books/shop",
// purpose "partial" and process 4711 the result is "/books/.shop.partial-4711"; the leading dot
// keeps it from matching the prefix "shop-" in list_backups.
fs::path hidden_beside(const fs::path& folder, const std::string& purpose) {
  return folder.parent_path() / ("." + folder.filename().string() + "." + purpose + "-" + std::to_string(::getpid()));
}

// Renames without ever replacing what is at `to`.
void rename_new(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return;
  // These two errors mean that the kernel or file system does not support the flag. `to` is then
  // looked at separately, since a plain rename would replace an empty folder there.
  if (errno != EINVAL && errno != ENOSYS) fail("cannot rename to", to, errno);
  std::error_code ec;
  if (fs::exists(to, ec)) fail("cannot rename to", to, EEXIST);
  if (::rename(from.c_str(), to.c_str()) != 0) fail("cannot rename to", to, errno);
}

// An error while looking counts as "no book" and does not throw.
bool holds_book(const fs::path& folder) {
  std::error_code ec;
  return fs::is_directory(folder, ec) && fs::exists(folder / kCompanyFile, ec);
}

// Keeps the last two digits with a leading zero: 7 gives "07".
std::string two(int v) { return std::string{static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)}; }

bool digits(std::string_view text, std::size_t n) {
  return text.size() == n && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool known_label(std::string_view label) {
  for (const char* known : {kBackupLabel, kBeforeRestoreLabel, kBeforeRepairLabel})
    if (label == known) return true;
  // What follows "year-" is either four digits, as in "2026", or nine characters with a dash at
  // index 4, as in "2025-2026".
  if (label.rfind("year-", 0) != 0) return false;
  label.remove_prefix(5);
  return digits(label, 4) || (label.size() == 9 && label[4] == '-' && digits(label.substr(0, 4), 4) &&
                              digits(label.substr(5), 4));
}

// The label and time of a backup's name after "<book>-": "<label>-YYYYMMDD-HHMMSS", maybe
// followed by "-N".
std::optional<BackupInfo> parse_backup_name(const std::string& rest) {
  // Labels may hold dashes themselves, so the name is split at every dash and read from its end:
  // "before-restore-20261223-192625-2" gives before, restore, 20261223, 192625 and 2.
  std::vector<std::string> parts;
  for (std::size_t at = 0;;) {
    std::size_t dash = rest.find('-', at);
    parts.push_back(rest.substr(at, dash == std::string::npos ? std::string::npos : dash - at));
    if (dash == std::string::npos) break;
    at = dash + 1;
  }
  // A last part of one to five digits is the counter. The time has six digits and so is never
  // taken for one, and four parts are the least a name with a counter can have.
  if (parts.size() >= 4 && !parts.back().empty() && parts.back().size() < 6 &&
      std::all_of(parts.back().begin(), parts.back().end(), [](char c) { return c >= '0' && c <= '9'; }))
    parts.pop_back();
  if (parts.size() < 3) return std::nullopt;
  const std::string clock = parts[parts.size() - 1], date = parts[parts.size() - 2];
  if (!digits(clock, 6) || !digits(date, 8)) return std::nullopt;
  std::string label;
  for (std::size_t i = 0; i + 2 < parts.size(); ++i) label += (i ? "-" : "") + parts[i];
  if (!known_label(label)) return std::nullopt;
  BackupInfo info;
  info.label = label;
  // The digit checks above guarantee that stoi finds a number in each piece.
  info.time = BackupTime{std::stoi(date.substr(0, 4)), std::stoi(date.substr(4, 2)), std::stoi(date.substr(6, 2)),
                         std::stoi(clock.substr(0, 2)), std::stoi(clock.substr(2, 2)), std::stoi(clock.substr(4, 2))};
  return info;
}

}  // namespace

BackupTime backup_time_now() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  // std::tm counts years from 1900 and months from 0.
  return BackupTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

std::string backup_name(const fs::path& book, std::string_view label, const BackupTime& t) {
  return whole(book).filename().string() + "-" + std::string(label) + "-" + std::to_string(t.year) + two(t.month) +
         two(t.day) + "-" + two(t.hour) + two(t.minute) + two(t.second);
}

void copy_book(const fs::path& book_path, const fs::path& destination_path) {
  fs::path book = whole(book_path);
  fs::path destination = whole(destination_path);
  std::error_code ec;
  if (!holds_book(book)) throw BackupError("the folder " + book.string() + " holds no book");
  // symlink_status also sees a link that points nowhere, so such a name counts as taken.
  if (fs::exists(fs::symlink_status(destination, ec)))
    throw BackupError("the folder " + destination.string() + " exists already");
  // Otherwise copy_tree would meet its own output while walking the book.
  if (lies_within(destination, book)) throw BackupError("a backup cannot lie inside the book it copies");
  // An error here is not reported at once: if the parent is still missing, making the partial
  // folder in copy_tree fails.
  fs::create_directories(destination.parent_path(), ec);
  fs::path partial = hidden_beside(destination, "partial");
  // Leftovers under the same process id would make copy_tree fail with EEXIST.
  fs::remove_all(partial, ec);
  try {
    copy_tree_synced(book, partial);
    rename_new(partial, destination);
    // The rename itself is on the disk only once the parent folder is synced.
    sync_path(destination.parent_path(), true);
  } catch (...) {
    fs::remove_all(partial, ec);
    throw;
  }
}

fs::path back_up_book(const fs::path& book_path, std::string_view label, std::optional<BackupTime> time) {
  fs::path book = whole(book_path);
  std::string name = backup_name(book, label, time ? *time : backup_time_now());
  fs::path destination = book.parent_path() / name;
  std::error_code ec;
  // Two backups with one label in the same second would share a name, so the second gets "-2", the
  // next "-3", until a name is free.
  for (int n = 2; fs::exists(fs::symlink_status(destination, ec)); ++n)
    destination = book.parent_path() / (name + "-" + std::to_string(n));
  copy_book(book, destination);
  return destination;
}

std::vector<BackupInfo> list_backups(const fs::path& book_path) {
  fs::path book = whole(book_path);
  std::string prefix = book.filename().string() + "-";
  std::vector<BackupInfo> found;
  std::error_code ec;
  for (fs::directory_iterator it(book.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    // The label must be a known one, which keeps out neighbours: for the book "shop", the folder
    // "shop-old-backup-20261223-192625" yields the label "old-backup" and is dropped.
    auto info = parse_backup_name(name.substr(prefix.size()));
    if (!info || !fs::is_directory(it->symlink_status(ec)) || !holds_book(it->path())) continue;
    info->folder = it->path();
    found.push_back(*info);
  }
  auto key = [](const BackupInfo& b) {
    return std::make_tuple(b.time.year, b.time.month, b.time.day, b.time.hour, b.time.minute, b.time.second);
  };
  // Within one second the names are compared as text, largest first, so "-2" comes before the same
  // name without a counter.
  std::sort(found.begin(), found.end(), [&](const BackupInfo& a, const BackupInfo& b) {
    if (key(a) != key(b)) return key(a) > key(b);
    return a.folder.filename().string() > b.folder.filename().string();
  });
  return found;
}

RestoreResult restore_book(const fs::path& backup_path, const fs::path& book_path, std::optional<BackupTime> time) {
  fs::path backup = whole(backup_path);
  fs::path book = whole(book_path);
  std::error_code ec;
  if (!holds_book(backup)) throw BackupError("the folder " + backup.string() + " holds no book");
  // A backup inside the book would be removed together with the book's former folder.
  if (backup == book || lies_within(backup, book)) throw BackupError("a book cannot be restored from itself");
  if (!fs::exists(fs::symlink_status(book, ec))) {
    copy_book(backup, book);
    return RestoreResult{};
  }
  if (!holds_book(book)) throw BackupError("the folder " + book.string() + " holds no book");
  // Made before the book is touched; if it throws, the restore ends with the book in place.
  RestoreResult result{back_up_book(book, kBeforeRestoreLabel, time)};
  fs::path incoming = hidden_beside(book, "restoring");
  fs::remove_all(incoming, ec);
  try {
    copy_tree_synced(backup, incoming);
  } catch (...) {
    fs::remove_all(incoming, ec);
    throw;
  }
  // One rename exchanges the two folders, so that the book's name never stands empty.
  if (::renameat2(AT_FDCWD, incoming.c_str(), AT_FDCWD, book.c_str(), RENAME_EXCHANGE) != 0) {
    // EINVAL and ENOSYS mean the exchange is not supported here; two plain renames then do the
    // work. Other errors end the restore.
    if (errno != EINVAL && errno != ENOSYS) {
      int err = errno;
      fs::remove_all(incoming, ec);
      fail("cannot put the backup in the place of", book, err);
    }
    fs::path outgoing = hidden_beside(book, "replaced");
    if (::rename(book.c_str(), outgoing.c_str()) != 0) {
      int err = errno;
      fs::remove_all(incoming, ec);
      fail("cannot move aside", book, err);
    }
    if (::rename(incoming.c_str(), book.c_str()) != 0) {
      // Saved before the rename that moves the old book back, which may set errno itself.
      int err = errno;
      ::rename(outgoing.c_str(), book.c_str());
      fs::remove_all(incoming, ec);
      fail("cannot put the backup in the place of", book, err);
    }
    // After an exchange `incoming` already names the old book's folder; this makes it so on the
    // two-rename path too, for the removal below.
    incoming = outgoing;
  }
  // The swap is put on the disk before the old folder is deleted.
  sync_path(book.parent_path(), true);
  fs::remove_all(incoming, ec);  // now the book as it was, kept in result.former_book
  return result;
}

}  // namespace qb::ledger
