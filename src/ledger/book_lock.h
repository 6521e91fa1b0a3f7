#pragma once
// One program at a time on a book: an exclusive lock on a file in the book folder, held
// for as long as the BookLock lives and released by the system when the process ends.
#include <filesystem>
#include <string>
#include <variant>

namespace qb::ledger {

// Dotted and longer than 8.3, so no name typed in the program can reach it.
inline constexpr const char* kLockFileName = ".quillbook.lock";

class BookLock {
 public:
  BookLock(BookLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  BookLock& operator=(BookLock&& other) noexcept;
  BookLock(const BookLock&) = delete;
  BookLock& operator=(const BookLock&) = delete;
  ~BookLock();

 private:
  friend std::variant<BookLock, std::string> try_lock(const std::filesystem::path& folder);
  explicit BookLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

// The lock, or a text saying why it could not be had (another process holds it, or the
// folder cannot be written).
std::variant<BookLock, std::string> try_lock(const std::filesystem::path& folder);

}  // namespace qb::ledger
