#pragma once
// The files that make up a book, by their 8.3 names.
//
// Every file of the book (data and journal files, report formats, hand-over files, help
// files, the batch log and the lock): nothing but the book's own writers may write them,
// and a report written to disk is never given one of these names.
//
// The files a batch may write, with what a batch may do to each: the disk it lies on, its
// record length (0 for a text file, written whole) and the highest record number it can
// have. A batch, and above all one read back from the log, is checked against this table
// before anything of it is applied.
#include <array>
#include <string_view>

#include "ledger/files.h"

namespace qb::ledger {

inline constexpr std::array<const char*, 2> kHelpFiles = {"QBK1.HLP", "QBK2.HLP"};

// True when `name` (an 8.3 name without a drive, in any case) is one of the book's files.
bool is_book_file(std::string_view name);

struct BookFile {
  std::string_view name;  // "MASTER.JRN"
  Disk disk;
  int record_length;  // 0: a text file
  long max_record;    // for a text file, the largest size in bytes
};

// The entry for a file name without its drive; nullptr for a file no batch may write.
const BookFile* book_file(std::string_view name);

}  // namespace qb::ledger
