#pragma once
// Changes to a book made by a test, through the batch writer as the programs make them.
//
//   ledger::WriteBatch batch;
//   batch.put_record("A:CACBAL.ACT", ledger::kBalanceRecordLength, 2, ledger::encode_balance(r));
//   qb::test::commit_to_book(book.path(), batch);
#include <filesystem>

#include "ledger/open_book.h"
#include "machine/machine.h"

namespace qb::test {

// Commits the batch to the book in `folder` (its files on drive A:) and retires the log.
inline void commit_to_book(const std::filesystem::path& folder, const ledger::WriteBatch& batch) {
  machine::Machine m;
  m.dos.map_drive('A', folder);
  auto writer = ledger::open_book(m.dos, ledger::Drives{}, ledger::unguarded);
  writer->commit(batch);
  writer->checkpoint();
}

}  // namespace qb::test
