/*
 * Loads a book's files into memory once and then serves them as raw bytes, fixed-length records or
 * text lines without going back to the disk. Reading walks the data, journal and configuration
 * files in a fixed order and keeps bytes only for those that exist. A RecordView points into the
 * image's own bytes, so the image must outlive it.
 */
#include "ledger/book_image.h"


#include "ledger/balances.h"
#include "ledger/book_writer.h"
#include "ledger/chart.h"
#include "ledger/company.h"
#include "ledger/hardware_file.h"
#include "ledger/journal_records.h"
#include "ledger/names.h"
#include "ledger/report_formats.h"

namespace qb::ledger {
namespace {

// Stands in for a missing file. RecordView keeps a pointer to its bytes, so a local string in
// records() would leave it dangling.
const std::string kEmpty;

std::vector<std::string> data_files() {
  std::vector<std::string> names{kCompanyFile,         kDataMarkerFile, kAccountFile, kAccountOrderFile,
                                 kCurrentBalanceFile,  kPreviousBalanceFile, kBudgetFile, kNamesFile,
                                 kAddressFile,         kNameOrderFile};
  for (int r = 1; r <= kReportCount; ++r) names.push_back(format_file_name('A', r).substr(2));
  return names;
}

std::vector<std::string> journal_files() {
  std::vector<std::string> names{kMonthFile, kMasterFile, kMarksFile, kLineFile, kLineAccountFile};
  for (int s = 0; s < kMonthSlots; ++s) names.push_back(month_index_file(s));
  names.push_back(kJournalMarkerFile);
  return names;
}

// The file's bytes as they are, in one read: record files are binary, and the text reader
// would stop at a byte 1Ah.
std::string read_bytes(machine::Dos& dos, const std::string& path) {
  return dos.open_record(path, 1, machine::RecordOpen::kExisting)->read_all();
}

}  // namespace

machine::Bytes RecordView::record(long n) const {
  machine::Bytes out(static_cast<std::size_t>(length_), 0);
  if (n < 1) return out;
  // Record 3 of length 20 starts at byte 40; in a file of 50 bytes it gets 10 bytes from the file
  // and 10 zeros. A number below 1 gives a record of zeros.
  std::size_t at = static_cast<std::size_t>(n - 1) * static_cast<std::size_t>(length_);
  for (std::size_t i = 0; i < out.size() && at + i < bytes_->size(); ++i)
    out[i] = static_cast<std::uint8_t>((*bytes_)[at + i]);
  return out;
}

BookImage BookImage::read(machine::Dos& dos, const Drives& drives) {
  BookImage image;
  auto take = [&](const std::string& name, const std::string& path) {
    // The name is noted before the test for existence, so names() lists missing files as well.
    image.names_.push_back(name);
    if (dos.exists(path)) image.files_[name] = read_bytes(dos, path);
  };
  for (const auto& name : data_files()) take(name, ledger_path(name, Disk::Data, drives));
  for (const auto& name : journal_files()) take(name, ledger_path(name, Disk::Journal, drives));
  // These names carry no drive, so the caller must have made the book's drive current first.
  for (const char* name : {kHardwareFile, kProgramMarkerFile, kProgramDiskOneFile}) take(name, name);
  return image;
}

const std::string* BookImage::file(std::string_view name) const {
  auto it = files_.find(name);
  return it == files_.end() ? nullptr : &it->second;
}

RecordView BookImage::records(std::string_view name, int record_length) const {
  const std::string* bytes = file(name);
  return RecordView(bytes ? *bytes : kEmpty, record_length);
}

std::vector<std::string> BookImage::text_lines(std::string_view name) const {
  std::vector<std::string> lines;
  const std::string* bytes = file(name);
  if (!bytes) return lines;
  machine::Faults no_faults;
  machine::InputFile in(*bytes, machine::DosName{'A', std::string(name), ""}, no_faults);
  while (!in.at_end()) lines.push_back(in.read_line());
  return lines;
}

}  // namespace qb::ledger
