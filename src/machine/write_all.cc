/*
 * Hands the unwritten rest to write(2) again until nothing remains.
 */
#include "machine/write_all.h"

#include <unistd.h>

#include <cerrno>

namespace qb::machine {

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    // Zero also stops the loop, which might otherwise spin without progress.
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace qb::machine
