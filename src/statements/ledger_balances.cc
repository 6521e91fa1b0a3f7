#include "statements/ledger_balances.h"

#include "common/errors.h"
#include "ledger/balances.h"
#include "statements/locations.h"
#include "statements/statement_tables.h"

namespace qb::statements {
namespace {

bool valid_slot(int slot) { return slot >= 0 && slot < ledger::kSlots; }

template <class SlotArray>
std::array<double, 13> to_doubles(const SlotArray& slots) {
  std::array<double, 13> out{};
  for (int s = 0; s < ledger::kSlots; ++s) out[static_cast<std::size_t>(s)] = slots[static_cast<std::size_t>(s)].to_double();
  return out;
}

}  // namespace

LedgerBalances::Amounts LedgerBalances::read_record(int source, int account) {
  Amounts amounts{};
  common::guarded(ui_, location::kReadBalance, [&] {
    switch (source) {
      case kCurrent:
        if (files_.current) amounts = to_doubles(ledger::read_balance(*files_.current, account).slot);
        break;
      case kBudget:
        if (files_.budget) amounts = to_doubles(ledger::read_budget(*files_.budget, account));
        break;
      case kPrevious:
        if (files_.previous) amounts = to_doubles(ledger::read_balance(*files_.previous, account).slot);
        break;
      default: break;
    }
  });
  return amounts;
}

double LedgerBalances::balance_amount(int source, int account, int slot) {
  if (source < kCurrent || source > kPrevious) return 0.0;
  Amounts& last = last_[static_cast<std::size_t>(source)];
  last = read_record(source, account);
  return valid_slot(slot) ? last[static_cast<std::size_t>(slot)] : 0.0;
}

double LedgerBalances::slot_amount(int source, int slot) {
  if (source < kCurrent || source > kPrevious || !valid_slot(slot)) return 0.0;
  return last_[static_cast<std::size_t>(source)][static_cast<std::size_t>(slot)];
}

}  // namespace qb::statements
