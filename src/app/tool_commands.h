#pragma once
// The commands that work on a whole book without starting the system:
//
//   quillbook check BOOK            the book check; 0 sound, 1 damaged, 2 unreadable
//   quillbook backup BOOK [DEST]    a backup beside the book, or into the new folder DEST
//   quillbook restore BACKUP BOOK   the backup put in the book's place, after a backup
//
// Each takes the book's lock first, so none of them runs while the book is in use, and
// finishes a batch an interrupted run left behind before it reads the book.
#include <ostream>
#include <string>
#include <vector>

namespace qb::app {

// The exit statuses besides 0 (done) and kCannotStartStatus (a wrong command line, or a
// book that cannot be used: no such folder, in use, unreadable).
inline constexpr int kDamagedBookStatus = 1;  // check: the book is damaged
inline constexpr int kNotMadeStatus = 1;      // backup, restore: the copy could not be made

// `tool` is "check", "backup" or "restore"; args are the words after it.
int tool_command(const std::string& tool, const std::vector<std::string>& args, std::ostream& out,
                 std::ostream& err);

}  // namespace qb::app
