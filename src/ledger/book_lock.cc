/*
 * Takes an exclusive lock on a file in the book folder without waiting for it. try_lock hands the
 * locked descriptor to a BookLock, which owns it from then on; closing the descriptor releases the
 * lock, and the file itself stays in the folder.
 */
#include "ledger/book_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qb::ledger {

BookLock& BookLock::operator=(BookLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    // The source must give up the descriptor, or its destructor would close the lock just moved.
    other.fd_ = -1;
  }
  return *this;
}

BookLock::~BookLock() {
  if (fd_ >= 0) ::close(fd_);
}

std::variant<BookLock, std::string> try_lock(const std::filesystem::path& folder) {
  auto path = folder / kLockFileName;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return "cannot open the lock file " + path.string() + ": " + std::strerror(errno);
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    // close can overwrite errno, so the reason is saved first.
    int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) return "the book " + folder.string() + " is in use by another copy of the program";
    return "cannot lock the book " + folder.string() + ": " + std::strerror(err);
  }
  return BookLock(fd);
}

}  // namespace qb::ledger
