#pragma once
// The journal read from a book image and held to its rules: the counts against the sizes
// of the files, the month directory against the month index files, every transaction's
// index entry and line slots, the line slots shared out without overlap or gap, and every
// transaction balanced.
#include <array>
#include <optional>
#include <vector>

#include "ledger/book_image.h"
#include "ledger/check_findings.h"
#include "ledger/company.h"
#include "ledger/journal.h"

namespace qb::ledger {

struct JournalImage {
  int transaction_count = 0;
  int slot_count = 0;
  MonthDirectory directory;
  // Transactions 1..transaction_count with their pairs; [0] is not used.
  std::vector<Transaction> transactions;
};

struct JournalLimits {
  int account_count = 0;
  int name_count = -1;  // -1: the names could not be read, so name numbers are not checked
};

// Every problem goes into `findings` (area kJournal); the journal is returned only when
// there was none.
std::optional<JournalImage> read_journal_image(const BookImage& image, const Company& company,
                                               const JournalLimits& limits, Findings& findings);

// Whether transaction `tr` posts to account k: k is its source account, or k's amounts in
// it do not sum to zero. The balances and their transaction bounds follow the postings.
bool posts_to(const Transaction& tr, int k);

}  // namespace qb::ledger
