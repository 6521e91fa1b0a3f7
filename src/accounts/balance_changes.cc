/*
 * Reads an account's records from the current, previous-year and budget files and builds the
 * batches that change them. Nothing is written here: each function returns a WriteBatch, and the
 * book changes only when the caller commits it. Reads and batches use the same paths and the
 * account index k as the record number. A change of company details may touch all three balance
 * files, the month directory and the company file, and goes into one batch so that they change
 * together.
 */
#include "accounts/balance_changes.h"

#include "accounts/balance_rules.h"
#include "ledger/damage.h"
#include "ledger/dates.h"
#include "ledger/encoding.h"
#include "ledger/files.h"

namespace qb::accounts {
namespace {

std::string data_path(const ChartBook& book, const char* name) {
  return ledger::ledger_path(name, ledger::Disk::Data, book.drives);
}

// The record count is checked before the read, so a file too short for account k is reported with
// the account and record it lacks.
machine::Bytes read_record(const ChartBook& book, const char* name, int length, int k) {
  machine::RecordFile& f = book.writer.file(data_path(book, name), length);
  ledger::require_records(f, k, "account index " + std::to_string(k) + " needs record " + std::to_string(k));
  return f.read(k);
}

// Slots are eight bytes each, one after another: slot 3 starts at byte 24. decode_at is given the
// file name and k along with each decode, so that a bad value can be traced to its record.
ledger::Slots slots_of(const char* name, int k, const machine::Bytes& record) {
  ledger::Slots slots{};
  for (int s = 0; s < ledger::kSlots; ++s)
    slots[static_cast<std::size_t>(s)] =
        ledger::decode_at(name, k, [&] { return ledger::get_decimal(record, 8 * static_cast<std::size_t>(s)); });
  return slots;
}

void put_current(ledger::WriteBatch& batch, const ChartBook& book, int k, const ledger::BalanceRecord& record) {
  batch.put_record(data_path(book, ledger::kCurrentBalanceFile), ledger::kBalanceRecordLength, k,
                   ledger::encode_balance(record));
}

// Only the slots are set; anything else in the record keeps its default value.
void put_previous(ledger::WriteBatch& batch, const ChartBook& book, int k, const ledger::Slots& balances) {
  ledger::BalanceRecord record;
  record.slot = balances;
  batch.put_record(data_path(book, ledger::kPreviousBalanceFile), ledger::kBalanceRecordLength, k,
                   ledger::encode_balance(record));
}

void put_budget(ledger::WriteBatch& batch, const ChartBook& book, int k, const ledger::Slots& budget) {
  batch.put_record(data_path(book, ledger::kBudgetFile), ledger::kBudgetRecordLength, k, ledger::encode_budget(budget));
}

// A YYMM key of a two-digit year and a month.
int yymm(int yy, int month) { return *ledger::yymm_key(ledger::yymm_text(yy, month)); }

}  // namespace

ledger::BalanceRecord read_current(const ChartBook& book, int k) {
  const machine::Bytes record = read_record(book, ledger::kCurrentBalanceFile, ledger::kBalanceRecordLength, k);
  return ledger::decode_at(ledger::kCurrentBalanceFile, k, [&] { return ledger::decode_balance(record); });
}

ledger::Slots read_previous(const ChartBook& book, int k) {
  return slots_of(ledger::kPreviousBalanceFile, k,
                  read_record(book, ledger::kPreviousBalanceFile, ledger::kBalanceRecordLength, k));
}

ledger::Slots read_budget_slots(const ChartBook& book, int k) {
  return slots_of(ledger::kBudgetFile, k, read_record(book, ledger::kBudgetFile, ledger::kBudgetRecordLength, k));
}

// A batch replaces whole records, so the current one is read and passed on with the new opening
// balance rather than built from nothing.
ledger::WriteBatch opening_balance_batch(const ChartBook& book, int k, const ledger::Decimal& opening) {
  ledger::WriteBatch batch;
  put_current(batch, book, k, with_opening(read_current(book, k), opening));
  return batch;
}

ledger::WriteBatch budget_batch(const ChartBook& book, int k, const ledger::Slots& budget) {
  ledger::WriteBatch batch;
  put_budget(batch, book, k, budget);
  return batch;
}

ledger::WriteBatch previous_year_batch(const ChartBook& book, int k, const ledger::Slots& balances) {
  ledger::WriteBatch batch;
  put_previous(batch, book, k, balances);
  return batch;
}

// accounts must be the full count of the chart: when the year end moves, records beyond it would
// keep the old slot order under the new company details.
ledger::WriteBatch company_batch(const ChartBook& book, const ledger::Company& before,
                                 const std::array<std::string, ledger::kCompanyLines + 1>& ci, int accounts) {
  const ledger::Company after = ledger::company_from_values(ci);
  ledger::WriteBatch batch;
  // The calendar month of a fiscal period depends on the year-end month, so moving the year end
  // means reordering the slots of every account in all three files. Otherwise the balance files
  // stay out of the batch.
  if (after.year_end_month != before.year_end_month) {
    const int from = before.year_end_month, to = after.year_end_month;
    // The reads see the records as they were, since the batch is not yet committed.
    for (int k = 1; k <= accounts; ++k) {
      ledger::BalanceRecord current = read_current(book, k);
      current.slot = reorder_running(current.slot, from, to);
      put_current(batch, book, k, current);
      put_previous(batch, book, k, reorder_running(read_previous(book, k), from, to));
      put_budget(batch, book, k, reorder_running(read_budget_slots(book, k), from, to));
    }
  }
  const ledger::MonthDirectory& dir = book.directory;
  const int open = yymm(dir.open_year, dir.open_month);
  const int first = yymm(after.fiscal_year, after.first_fiscal_month);
  // An open month outside the new fiscal year moves to its first month. For a year from July 26 to
  // June 27, May 26 lies before the start and becomes July 26, while November 26 stays.
  if (open < first || open > *ledger::yymm_key(after.fiscal_end)) {
    // A copy, so book.directory still holds the old month after this call; the other fields are
    // written back unchanged.
    ledger::MonthDirectory moved = dir;
    moved.open_month = after.first_fiscal_month;
    moved.open_year = after.fiscal_year;
    batch.put_text(ledger::ledger_path(ledger::kMonthFile, ledger::Disk::Journal, book.drives),
                   ledger::text_of_lines(ledger::month_directory_lines(moved)));
  }
  // Put in the batch even when neither the year end nor the open month changes, as other company
  // lines may have.
  batch.put_text(data_path(book, ledger::kCompanyFile), ledger::text_of_lines(ledger::company_lines(ci)));
  return batch;
}

}  // namespace qb::accounts
