#pragma once
// The files of the book that a batch may write, with what a batch may do to each: the disk
// it lies on, its record length (0 for a text file, written whole) and the highest record
// number it can have. A batch, and above all one read back from the log, is checked against
// this table before anything of it is applied.
#include <string_view>

#include "ledger/files.h"

namespace qb::ledger {

struct BookFile {
  std::string_view name;  // "MASTER.JRN"
  Disk disk;
  int record_length;  // 0: a text file
  long max_record;    // for a text file, the largest size in bytes
};

// The entry for a file name without its drive; nullptr for a file no batch may write.
const BookFile* book_file(std::string_view name);

}  // namespace qb::ledger
