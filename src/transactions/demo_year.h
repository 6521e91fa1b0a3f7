#pragma once
// Fills a new demo book with its sample year.
#include <filesystem>

namespace qb::transactions {

// Records the demo company's transactions from the first month of the fiscal year up to
// the open month into the freshly created demo book in `book`, each through the posting
// of the transactions program, so that the journal, the balances, the counts and the month
// directory agree as if they had been typed. std::runtime_error when the book already
// holds transactions; DosError and LedgerDamage from the files pass on. The postings do not
// wait for the disk: REQUIRES a book still being built, synced as a whole afterwards
// (create_book's staging folder).
void add_demo_year(const std::filesystem::path& book);

}  // namespace qb::transactions
