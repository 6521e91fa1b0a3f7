#pragma once
// A book folder opened for work on the whole book, by a command or by a program: drive A:
// on the folder (and the drives HARDWARE.LDG names for the data and the journal files),
// and the batch writer every change goes through, on the book's one intent file. Opening
// first finishes a batch an interrupted run left behind.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "ledger/files.h"
#include "ledger/write_batch.h"
#include "machine/dos.h"

namespace qb::ledger {

class BookFolder {
 public:
  // Maps A: to `folder` and makes it current; the drives HARDWARE.LDG names are mapped to
  // it as well where they are not mapped yet (drive A when the file cannot be read). The
  // guard runs each write of a batch (at once when none is given). DosError passes on;
  // LedgerDamage names a batch log that cannot be read or does not fit the book.
  BookFolder(machine::Dos& dos, std::filesystem::path folder, BatchWriter::Guard guard = {});
  // The book a program has open already, on its drives, through the program's own writer
  // (which has finished what the log held). REQUIRES: `writer` outlives this.
  BookFolder(machine::Dos& dos, std::filesystem::path folder, const Drives& drives, BatchWriter& writer);
  BookFolder(const BookFolder&) = delete;
  BookFolder& operator=(const BookFolder&) = delete;

  machine::Dos& dos() const { return dos_; }
  const std::filesystem::path& folder() const { return folder_; }
  const Drives& drives() const { return drives_; }
  std::string data_path(std::string_view name) const { return ledger_path(name, Disk::Data, drives_); }
  std::string journal_path(std::string_view name) const { return ledger_path(name, Disk::Journal, drives_); }
  BatchWriter& writer() { return *writer_; }
  // Every batch durable in the files and the log retired, before the folder is copied or
  // replaced.
  void checkpoint() { writer_->checkpoint(); }

 private:
  machine::Dos& dos_;
  std::filesystem::path folder_;
  Drives drives_;
  std::unique_ptr<BatchWriter> own_writer_;
  BatchWriter* writer_ = nullptr;
};

}  // namespace qb::ledger
