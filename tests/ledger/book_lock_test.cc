/*
 * Checks that try_lock gives a book folder to one holder at a time, within a process and across
 * processes, and again after release.
 */
#include "ledger/book_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/temp_dir.h"

namespace qb::ledger {
namespace {

TEST(BookLock, OneHolderAtATime) {
  test::TempDir dir;
  auto first = try_lock(dir.path());
  ASSERT_TRUE(std::holds_alternative<BookLock>(first)) << std::get<std::string>(first);
  auto second = try_lock(dir.path());
  ASSERT_TRUE(std::holds_alternative<std::string>(second));
  EXPECT_NE(std::get<std::string>(second).find("in use"), std::string::npos);

  // Another process is refused too.
  pid_t child = fork();
  // _exit skips destructors, so the child leaves the folder it shares with the parent alone.
  if (child == 0) _exit(std::holds_alternative<std::string>(try_lock(dir.path())) ? 0 : 1);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  // Assigning the text destroys the BookLock held in the variant, which must free the folder.
  first = std::string("released");
  EXPECT_TRUE(std::holds_alternative<BookLock>(try_lock(dir.path())));
}

}  // namespace
}  // namespace qb::ledger
