#pragma once
// The repair of CACBAL.ACT from the journal, for a book whose only damage is there: slot 0
// (the opening balance plus the postings dated before the fiscal year) is kept, the month
// slots are rebuilt from it and the journal's postings in fiscal order, and the bounds
// first_posting, last_posting and first_uncleared are rebuilt where they do not hold.
// last_document stays. The changed records go to the book as one batch, after a backup.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ledger/balances.h"
#include "ledger/book_backup.h"
#include "ledger/book_check.h"
#include "ledger/book_folder.h"

namespace qb::ledger {

struct BalanceChange {
  int account = 0;           // account index
  std::string account_text;  // "1100 CHECKING"
  BalanceRecord before;
  BalanceRecord after;
};

// What the repair changes, from a check that found only damage the journal can mend.
// BookRefusal for any other check (a sound book gives no changes).
std::vector<BalanceChange> plan_balance_repair(const BookCheck& check);

// The changes as lines a person can read: the account, then each changed value with what
// it was and what it becomes.
std::vector<std::string> describe_balance_changes(const std::vector<BalanceChange>& changes);

// The batch that writes the rebuilt records into CACBAL.ACT of the book on `drives`.
WriteBatch balance_repair_batch(const std::vector<BalanceChange>& changes, const Drives& drives);

struct RepairResult {
  std::vector<BalanceChange> changes;      // none: the book was sound
  std::optional<std::filesystem::path> backup;  // the book as it was before the repair
};

// Checks the book; when CACBAL.ACT is out of step with the journal, backs the book up
// ("before-repair") and writes the rebuilt records as one batch. BookRefusal, with nothing
// written, when the book has damage of another kind.
RepairResult repair_balances(BookFolder& book, std::optional<BackupTime> time = std::nullopt);

}  // namespace qb::ledger
