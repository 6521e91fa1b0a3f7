#pragma once
// Where the ledger files are and how their records, counts and text lines are reached.
//
// Data-disk files (.ACT and the report formats) carry the data drive's prefix, journal
// files (.JRN) the journal drive's, both from HARDWARE.LDG entries 16 and 17. Four record
// files keep a count in bytes 1-2 of record 1 (MASTER.JRN, LINE.JRN, NAMES2.ACT,
// ACNAME.ACT); entity n then lies in record n + 1.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/dos.h"

namespace qb::ledger {

struct Drives {
  char data = 'A';
  char journal = 'A';
};

enum class Disk { Data, Journal };

// "B:MASTER.JRN".
std::string ledger_path(std::string_view name, Disk disk, const Drives& drives);

// A ledger file of the book, opened without ever creating it: one missing from its drive is
// LedgerDamage (a new book has every file); a failure to open it is DosError.
std::unique_ptr<machine::RecordFile> open_ledger_file(machine::Dos& dos, std::string_view path, int record_length);
std::unique_ptr<machine::InputFile> open_ledger_text(machine::Dos& dos, std::string_view path);

// The count in bytes 1-2 of record 1.
int read_count(machine::RecordFile& file);
// Records first .. last of the file in one read, handed in turn to each(n, record), the
// record in a buffer used again for the next one (zeros for records past the end).
template <class Each>
void for_each_record(machine::RecordFile& file, long first, long last, Each&& each) {
  if (last < first) return;
  const machine::Bytes block = file.read_records(first, last - first + 1);
  const auto length = static_cast<std::size_t>(file.record_length());
  machine::Bytes record(length);
  for (long n = first; n <= last; ++n) {
    auto at = block.begin() + static_cast<long>(static_cast<std::size_t>(n - first) * length);
    std::copy(at, at + static_cast<long>(length), record.begin());
    each(n, record);
  }
}

// LedgerDamage unless the file holds at least `records` records; `what` says why they
// should be there ("MASTER.JRN counts 12 transactions").
void require_records(machine::RecordFile& file, long records, const std::string& what);
// The same for a file of the name `file` whose whole records number `held` (a last record
// cut short is as missing as one never written).
void require_held(const std::string& file, long long held, long records, const std::string& what);

// LedgerDamage naming the file when it is not there: a book file that is missing is damage,
// never an empty file.
void require_file(machine::Dos& dos, std::string_view path);

// All lines of a ledger text file, without their line ends; a missing file is LedgerDamage.
std::vector<std::string> read_text_lines(machine::Dos& dos, std::string_view path);
// Replaces the file with these lines, each ended by CR LF (for files outside the ledger's
// batches: a new book, hand-over files).
void write_text_lines(machine::Dos& dos, std::string_view path, const std::vector<std::string>& lines);
// The lines as a text file's content.
std::string text_of_lines(const std::vector<std::string>& lines);

// An integer line as the files write it: " 3 ", "-3 ".
std::string int_line(long value);
// Blanks around the number are skipped; nullopt when the line holds no integer.
std::optional<long> parse_int_line(std::string_view line);
// The whole part of the numeric value at the start of a text: leading blanks, a sign,
// digits ("0123" is 123, "12A" is 12, "" is 0); held below 1,000,000.
long whole_value(std::string_view text);
// A text in double quotes, and back: the reader drops the first and last character.
std::string quote_line(std::string_view text);
std::string unquote_line(std::string_view line);

}  // namespace qb::ledger
