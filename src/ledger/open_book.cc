/*
 * Creates the book's writer and finishes its recovery before returning it; if recovery throws, no
 * writer is handed out.
 */
#include "ledger/open_book.h"

namespace qb::ledger {

std::unique_ptr<BatchWriter> open_book(machine::Dos& dos, const Drives& drives, BatchWriter::Guard guard) {
  auto writer = std::make_unique<BatchWriter>(dos, drives, std::move(guard));
  writer->recover();
  return writer;
}

void unguarded(const std::function<void()>& write) { write(); }

}  // namespace qb::ledger
