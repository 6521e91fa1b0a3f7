/*
 * Plans, describes and writes the repair of the current balance records. A BookCheck becomes a
 * list of BalanceChange, and that list becomes one WriteBatch. Planning writes nothing, so a
 * refusal leaves the book as it was; repair_balances runs the steps in the order they need: check,
 * plan, backup, commit.
 */
#include "ledger/balance_repair.h"

#include "ledger/balance_rebuild.h"
#include "ledger/book_refusal.h"

namespace qb::ledger {
namespace {

std::string number(long n) { return std::to_string(n); }

std::string refusal_text(const BookCheck& check) {
  std::string text = "the journal cannot mend this book: ";
  // Findings about running balances are passed over, since the reason for a refusal lies in the
  // first finding of another area. The closing text serves a check that has none.
  for (const Finding& f : check.findings)
    if (f.area != CheckArea::kRunningBalances) return text + f.text();
  return text + "it could not be read";
}

}  // namespace

std::vector<BalanceChange> plan_balance_repair(const BookCheck& check) {
  std::vector<BalanceChange> changes;
  if (check.sound()) return changes;
  // This must come before the book's chart, journal and company are dereferenced below.
  if (!check.repairable_from_journal()) throw BookRefusal(refusal_text(check));
  const CheckedBook& b = check.book;
  const Chart& chart = *b.chart;
  auto postings = postings_by_account(b.journal->transactions, chart.account_count);
  for (int k = 1; k <= chart.account_count; ++k) {
    const BalanceRecord& before = b.current[static_cast<std::size_t>(k)];
    BalanceRecord after = rebuilt_balance(before, postings[static_cast<std::size_t>(k)], b.company->year_end_month,
                                          b.journal->transaction_count);
    // The encoded bytes are compared, so an account is listed just when its stored record would
    // change.
    if (encode_balance(after) != encode_balance(before))
      changes.push_back(BalanceChange{k, chart.account_text[static_cast<std::size_t>(k)], before, after});
  }
  return changes;
}

std::vector<std::string> describe_balance_changes(const std::vector<BalanceChange>& changes) {
  std::vector<std::string> lines;
  for (const BalanceChange& c : changes) {
    lines.push_back(c.account_text);
    // Slot 0 and last_document get no line because the rebuild keeps them as they are on file.
    for (int m = 1; m < kSlots; ++m) {
      const Decimal& was = c.before.slot[static_cast<std::size_t>(m)];
      const Decimal& now = c.after.slot[static_cast<std::size_t>(m)];
      if (was != now) lines.push_back("  balance slot " + number(m) + ": " + was.to_fixed(2) + " -> " + now.to_fixed(2));
    }
    auto bound = [&](const char* name, int was, int now) {
      if (was != now) lines.push_back(std::string("  ") + name + ": " + number(was) + " -> " + number(now));
    };
    bound("first_posting", c.before.first_posting, c.after.first_posting);
    bound("last_posting", c.before.last_posting, c.after.last_posting);
    bound("first_uncleared", c.before.first_uncleared, c.after.first_uncleared);
  }
  return lines;
}

WriteBatch balance_repair_batch(const std::vector<BalanceChange>& changes, const Drives& drives) {
  WriteBatch batch;
  // Account n is record n, so the account index serves as the record number, and the whole record
  // is replaced.
  for (const BalanceChange& c : changes)
    batch.put_record(ledger_path(kCurrentBalanceFile, Disk::Data, drives), kBalanceRecordLength, c.account,
                     encode_balance(c.after));
  return batch;
}

RepairResult repair_balances(BookFolder& book, std::optional<BackupTime> time) {
  RepairResult result;
  result.changes = plan_balance_repair(check_book(book.dos(), book.drives()));
  // Without changes the function ends here, and `backup` stays empty.
  if (result.changes.empty()) return result;
  book.checkpoint();
  // The backup has to come before the commit to hold the old records. If it throws, the commit is
  // not reached.
  result.backup = back_up_book(book.folder(), kBeforeRepairLabel, time);
  book.writer().commit(balance_repair_batch(result.changes, book.drives()));
  book.writer().checkpoint();
  return result;
}

}  // namespace qb::ledger
