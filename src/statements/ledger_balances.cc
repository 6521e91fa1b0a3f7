/*
 * Serves balances from memory after one guarded read of each file. A request goes from
 * balance_amount through read_record, which picks the file of the source, to amounts, which loads
 * the file if needed and decodes the record on first use. The record is then kept per source, so
 * slot_amount depends on an earlier balance_amount for the same source and gives 0 before one.
 */
#include "statements/ledger_balances.h"

#include "common/errors.h"
#include "statements/locations.h"
#include "statements/statement_tables.h"

namespace qb::statements {
namespace {

bool valid_slot(int slot) { return slot >= 0 && slot < ledger::kSlots; }

std::array<double, 13> to_doubles(const ledger::Slots& slots) {
  std::array<double, 13> out{};
  for (int s = 0; s < ledger::kSlots; ++s) out[static_cast<std::size_t>(s)] = slots[static_cast<std::size_t>(s)].to_double();
  return out;
}

}  // namespace

const LedgerBalances::Amounts& LedgerBalances::amounts(int source, machine::RecordFile& file, int account) {
  Held& held = held_[static_cast<std::size_t>(source)];
  // Comparing the file object itself makes a replaced file drop the old balances along with their
  // decoded amounts.
  if (!held.file || &held.file->file() != &file) {
    // The one read of the file, under the error handler; a failed read that is retried
    // reads it again.
    held.file.reset();
    common::guarded(ui_, location::kReadBalance, [&] { held.file = std::make_unique<ledger::HeldBalances>(file); });
    // One entry more than there are records lets the account record number serve directly as the
    // index.
    held.amounts.assign(held.file ? static_cast<std::size_t>(held.file->records()) + 1 : 0, std::nullopt);
    if (!held.file) {
      // A read that was given up yields zeros, and as no file is held, the next request tries the
      // read again.
      scratch_ = Amounts{};
      return scratch_;
    }
  }
  auto decode = [&] {
    return source == kBudget ? to_doubles(held.file->budget(account)) : held.file->balance_amounts(account);
  };
  // An account the file holds no record for is damage, which the held file reports.
  if (account < 0 || static_cast<std::size_t>(account) >= held.amounts.size()) {
    scratch_ = decode();
    return scratch_;
  }
  auto& amounts = held.amounts[static_cast<std::size_t>(account)];
  // An empty entry means not yet decoded, which keeps it distinct from a record whose amounts are
  // all zero.
  if (!amounts) amounts = decode();
  return *amounts;
}

const LedgerBalances::Amounts& LedgerBalances::read_record(int source, int account) {
  machine::RecordFile* file = source == kCurrent  ? files_.current.get()
                              : source == kBudget ? files_.budget.get()
                                                  : files_.previous.get();
  if (file) return amounts(source, *file, account);
  scratch_ = Amounts{};
  return scratch_;
}

double LedgerBalances::balance_amount(int source, int account, int slot) {
  if (source < kCurrent || source > kPrevious) return 0.0;
  Amounts& last = last_[static_cast<std::size_t>(source)];
  // The amounts are copied because the reference may point to scratch_, which a later request
  // overwrites. The record is kept even when the slot asked for is out of range and 0 is returned.
  last = read_record(source, account);
  return valid_slot(slot) ? last[static_cast<std::size_t>(slot)] : 0.0;
}

double LedgerBalances::slot_amount(int source, int slot) {
  if (source < kCurrent || source > kPrevious || !valid_slot(slot)) return 0.0;
  return last_[static_cast<std::size_t>(source)][static_cast<std::size_t>(slot)];
}

}  // namespace qb::statements
