#pragma once
// The files of a book read whole into memory, so that the check, the repair and the new
// year can go through a journal of 32,767 transactions without a read per record. A file
// that is not there is simply absent from the image; nothing is created or written.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/files.h"
#include "machine/dos.h"

namespace qb::ledger {

// A record file's bytes seen as its fixed-length records, numbered from 1.
class RecordView {
 public:
  RecordView(const std::string& bytes, int record_length) : bytes_(&bytes), length_(record_length) {}
  // Whole records only: a last record cut short does not count.
  long whole_records() const { return static_cast<long>(bytes_->size() / static_cast<std::size_t>(length_)); }
  // Record n; the bytes past the end of the file read as zeros.
  machine::Bytes record(long n) const;

 private:
  const std::string* bytes_;
  int length_;
};

class BookImage {
 public:
  // Reads every ledger file of the book: the data files (with the six report formats) on
  // the data drive, the journal files on the journal drive, and the configuration files
  // HARDWARE.LDG, PROG.LDG and PROG1.LDG on the current drive. DosError when a file that
  // is there cannot be read.
  static BookImage read(machine::Dos& dos, const Drives& drives);

  // The file's bytes, by its name without a drive ("MASTER.JRN"); nullptr when missing.
  const std::string* file(std::string_view name) const;
  RecordView records(std::string_view name, int record_length) const;
  // A text file's lines without their line ends, as the line reader splits them; none
  // when the file is missing.
  std::vector<std::string> text_lines(std::string_view name) const;
  // The files the image looked for, in the order it looked.
  const std::vector<std::string>& names() const { return names_; }

 private:
  std::map<std::string, std::string, std::less<>> files_;
  std::vector<std::string> names_;
};

}  // namespace qb::ledger
