#pragma once
// The balance files: CACBAL.ACT (current year), PACBAL.ACT (previous year), BACBAL.ACT
// (budget). Account n is record n; there is no header.
//
// CACBAL.ACT / PACBAL.ACT record, length 118:
//   bytes 1-104    balance slots 0..12 (packed decimal each; slot m at bytes 8m+1..8m+8)
//   bytes 105-112  last_document (packed decimal)
//   bytes 113-114  first_uncleared   115-116 first_posting   117-118 last_posting
// BACBAL.ACT record, length 104: the thirteen budget slots in the same running form.
//
// Slot 0 is the beginning of the fiscal year, slot m the running balance at the end of
// calendar month m.
#include <array>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "ledger/decimal.h"
#include "ledger/encoding.h"
#include "machine/dos.h"

namespace qb::ledger {

inline constexpr const char* kCurrentBalanceFile = "CACBAL.ACT";
inline constexpr const char* kPreviousBalanceFile = "PACBAL.ACT";
inline constexpr const char* kBudgetFile = "BACBAL.ACT";
inline constexpr int kBalanceRecordLength = 118;
inline constexpr int kBudgetRecordLength = 104;
inline constexpr int kSlots = 13;
inline constexpr int kNoPostingBound = 32000;

using Slots = std::array<Decimal, kSlots>;
// The activity of each month of a fiscal year, in fiscal order (period 1 first).
using PeriodAmounts = std::array<Decimal, 12>;

struct BalanceRecord {
  Slots slot{};
  Decimal last_document;
  int first_uncleared = 0;
  int first_posting = 0;
  int last_posting = 0;
};

machine::Bytes encode_balance(const BalanceRecord& record);
BalanceRecord decode_balance(const machine::Bytes& bytes);
machine::Bytes encode_budget(const Slots& budget);
// A budget amount whose magnitude is above 10^8 reads as 0.
Slots decode_budget(const machine::Bytes& bytes);

// Index 0 gives zero balances with the bounds 0 and 32000 and does not touch the file. A
// record the file does not hold is damage.
BalanceRecord read_balance(machine::RecordFile& file, int n);
// Accounts first..last in one read (index 0 as read_balance gives it).
std::vector<BalanceRecord> read_balances(machine::RecordFile& file, int first, int last);
Slots read_budget(machine::RecordFile& file, int n);
// The records of these accounts, read in joined runs (a few reads rather than one an
// account), with read_balance's checks.
std::map<int, BalanceRecord> read_balances_of(machine::RecordFile& file, const std::set<int>& accounts);

// A balance file read whole in one read and kept in memory, for a reader that visits many of
// its records (the statements, the ACCOUNTS report): each record is decoded when first asked
// for and kept, with the checks and the damage of read_balance and read_budget.
class HeldBalances {
 public:
  // Reads the whole file (DosError passes on).
  explicit HeldBalances(machine::RecordFile& file);
  const BalanceRecord& balance(int n);
  // The slots of balance(n) as doubles (each the double its Decimal gives), with the same
  // checks and damage, decoded from the held bytes at each call and not kept.
  std::array<double, kSlots> balance_amounts(int n) const;
  const Slots& budget(int n);
  const machine::RecordFile& file() const { return file_; }
  // The whole records the file holds.
  long records() const { return static_cast<long>(bytes_.size() / static_cast<std::size_t>(file_.record_length())); }

 private:
  Bytes record(int n) const;
  ByteView record_view(int n) const;
  void require(int n) const;
  machine::RecordFile& file_;
  Bytes bytes_;
  std::vector<std::optional<BalanceRecord>> balances_;
  std::vector<std::optional<Slots>> budgets_;
};

// The slots a posting dated in month slot `s` reaches: all thirteen for slot 0, else s and
// every later month of the fiscal year that ends in `year_end_month`.
std::vector<int> posting_slots(int s, int year_end_month);
void post_to_balances(BalanceRecord& record, int s, const Decimal& amount, int year_end_month);
void unpost_from_balances(BalanceRecord& record, int s, const Decimal& amount, int year_end_month);
// The calendar month of fiscal period p (1..12) of a year ending in `year_end_month`.
int month_of_period(int p, int year_end_month);
// The running form of a year: slot 0 = `start`, then each month's slot the one before it
// in fiscal order plus that month's activity.
Slots running_slots(const Decimal& start, const PeriodAmounts& activity, int year_end_month);
// Each month's activity back from the running form: its slot less the slot before it in
// fiscal order (slot 0 before the first month).
PeriodAmounts period_activity(const Slots& slots, int year_end_month);

// Widens first_posting / last_posting to transaction t; lowers a non-zero first_uncleared
// to t when the transaction is not cleared.
void note_posting(BalanceRecord& record, int t, bool cleared);

}  // namespace qb::ledger
