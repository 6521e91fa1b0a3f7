#pragma once
// Opening the book: every program that reads or writes the ledger files starts here, before
// it reads any of them. A change an interrupted run left in the log is finished first, so
// nothing is read half-written; the writer returned is the one way to change the book.
//
//   common::guarded(ui, location::kRecoverPosting,
//                   [&] { st.writer = ledger::open_book(st.dos(), st.drives, guard); });
//
// REQUIRES: `drives` as HARDWARE.LDG gives them. DosError passes on (guard the call: running
// it again is harmless); LedgerDamage names a log that cannot be read or does not fit the
// book, and nothing is written then.
#include <memory>

#include "ledger/files.h"
#include "ledger/write_batch.h"
#include "machine/dos.h"

namespace qb::ledger {

std::unique_ptr<BatchWriter> open_book(machine::Dos& dos, const Drives& drives, BatchWriter::Guard guard);

// A guard that runs the write once and passes every failure on, for work without screens.
void unguarded(const std::function<void()>& write);

}  // namespace qb::ledger
