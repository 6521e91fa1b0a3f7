/*
 * Converts balance and budget records to and from bytes, reads them singly, in blocks or from a
 * file held in memory, and does the arithmetic of running balances. The read functions first make
 * sure that the record exists and then decode it inside decode_at, which is given the file name
 * and record number. Index 0 means no account and is answered without a record. Postings find
 * their slots through posting_slots, while running_slots and period_activity are inverses that
 * both walk the months through month_of_period.
 */
#include "ledger/balances.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "ledger/damage.h"
#include "ledger/encoding.h"
#include "ledger/files.h"
#include "ledger/record_spans.h"

namespace qb::ledger {
namespace {
// These offsets count from 0, while the layout in the header counts from 1: bytes 105-112 begin at
// offset 104, right after thirteen slots of 8 bytes.
constexpr std::size_t kLastDocumentOffset = 104;
constexpr std::size_t kFirstUnclearedOffset = 112;
constexpr std::size_t kFirstPostingOffset = 114;
constexpr std::size_t kLastPostingOffset = 116;
const Decimal kBudgetLimit(100'000'000);

std::size_t slot_offset(int m) { return static_cast<std::size_t>(m) * kDecimalBytes; }

void require_account_record(machine::RecordFile& file, int n) {
  if (n < 0) throw LedgerDamage(file.name().name, 0, "account index " + std::to_string(n) + " is negative");
  require_records(file, n, "account index " + std::to_string(n) + " needs record " + std::to_string(n));
}

// decode_balance's slots as doubles, with its checks (the last document's digits too).
std::array<double, kSlots> decode_balance_amounts(ByteView record) {
  std::array<double, kSlots> amounts{};
  for (int m = 0; m < kSlots; ++m) amounts[static_cast<std::size_t>(m)] = get_decimal_double(record, slot_offset(m));
  // The value is dropped; the call is here for its check, so that this path refuses the same
  // records as decode_balance.
  get_decimal_double(record, kLastDocumentOffset);
  return amounts;
}

BalanceRecord no_account() {
  BalanceRecord none;
  none.last_posting = kNoPostingBound;
  return none;
}
}  // namespace

machine::Bytes encode_balance(const BalanceRecord& record) {
  machine::Bytes bytes(kBalanceRecordLength, 0);
  for (int m = 0; m < kSlots; ++m) put_decimal(bytes, slot_offset(m), record.slot[static_cast<std::size_t>(m)]);
  put_decimal(bytes, kLastDocumentOffset, record.last_document);
  put_int(bytes, kFirstUnclearedOffset, record.first_uncleared);
  put_int(bytes, kFirstPostingOffset, record.first_posting);
  put_int(bytes, kLastPostingOffset, record.last_posting);
  return bytes;
}

BalanceRecord decode_balance(const machine::Bytes& bytes) {
  BalanceRecord record;
  for (int m = 0; m < kSlots; ++m) record.slot[static_cast<std::size_t>(m)] = get_decimal(bytes, slot_offset(m));
  record.last_document = get_decimal(bytes, kLastDocumentOffset);
  record.first_uncleared = get_int(bytes, kFirstUnclearedOffset);
  record.first_posting = get_int(bytes, kFirstPostingOffset);
  record.last_posting = get_int(bytes, kLastPostingOffset);
  return record;
}

machine::Bytes encode_budget(const Slots& budget) {
  machine::Bytes bytes(kBudgetRecordLength, 0);
  for (int m = 0; m < kSlots; ++m) put_decimal(bytes, slot_offset(m), budget[static_cast<std::size_t>(m)]);
  return bytes;
}

Slots decode_budget(const machine::Bytes& bytes) {
  Slots budget{};
  for (int m = 0; m < kSlots; ++m) {
    Decimal v = get_decimal(bytes, slot_offset(m));
    // The limit itself is kept: 100,000,000 stays, while 100,000,000.01 of either sign becomes 0.
    budget[static_cast<std::size_t>(m)] = v.abs() > kBudgetLimit ? Decimal() : v;
  }
  return budget;
}

BalanceRecord read_balance(machine::RecordFile& file, int n) {
  if (n == 0) return no_account();
  require_account_record(file, n);
  return decode_at(file.name().name, n, [&] { return decode_balance(file.read(n)); });
}

std::vector<BalanceRecord> read_balances(machine::RecordFile& file, int first, int last) {
  std::vector<BalanceRecord> records;
  if (first == 0) records.push_back(read_balance(file, 0));
  // There is no record 0, so the block starts at 1 at the lowest. A call for 0..3 gives four
  // entries, the empty one and then records 1, 2 and 3.
  int from = std::max(first, 1);
  if (last < from) return records;
  // Records lie one after another, so the last one being there means that the earlier ones are
  // too.
  require_account_record(file, last);
  Bytes block = file.read_records(from, last - from + 1);
  for (int n = from; n <= last; ++n) {
    // Positions count from the first record read: for accounts 5..7, account 7 starts at byte 236
    // of the block.
    auto at = block.begin() + static_cast<long>(n - from) * kBalanceRecordLength;
    records.push_back(decode_at(file.name().name, n, [&] { return decode_balance(Bytes(at, at + kBalanceRecordLength)); }));
  }
  return records;
}

std::map<int, BalanceRecord> read_balances_of(machine::RecordFile& file, const std::set<int>& accounts) {
  std::map<int, BalanceRecord> out;
  std::vector<RecordSpan> spans;
  for (int n : accounts) {
    if (n <= 0) out.emplace(n, read_balance(file, n));  // no record, or damage
    else spans.push_back(RecordSpan{n, 1});
  }
  if (!spans.empty()) {
    // The first account the file holds no record for is damage, as read_balance finds it.
    const long held = static_cast<long>(file.byte_size() / file.record_length());
    // The set runs in ascending order, so the lowest missing account is the one reported, before
    // any run is read.
    for (const RecordSpan& s : spans)
      if (s.first > held) require_account_record(file, static_cast<int>(s.first));
  }
  for (const RecordSpan& run : join_spans(spans, join_gap(kBalanceRecordLength))) {
    const Bytes block = file.read_records(run.first, run.count);
    for (long n = run.first; n <= run.last(); ++n) {
      // Damage in a record that was merely read along therefore raises nothing.
      if (!accounts.count(static_cast<int>(n))) continue;  // read with the run, not decoded
      auto at = block.begin() + (n - run.first) * kBalanceRecordLength;
      out.emplace(static_cast<int>(n), decode_at(file.name().name, n, [&] {
                    return decode_balance(Bytes(at, at + kBalanceRecordLength));
                  }));
    }
  }
  return out;
}

Slots read_budget(machine::RecordFile& file, int n) {
  if (n == 0) return Slots{};
  require_account_record(file, n);
  return decode_at(file.name().name, n, [&] { return decode_budget(file.read(n)); });
}

HeldBalances::HeldBalances(machine::RecordFile& file) : file_(file) {
  const std::string all = file.read_all();
  bytes_.resize(all.size());
  // An empty vector may give a null data(), which memcpy must not get even for zero bytes.
  if (!all.empty()) std::memcpy(bytes_.data(), all.data(), all.size());
  // records() is worked out from bytes_, so the bytes must be in place first. The extra entry lets
  // account n be used directly as the index.
  balances_.resize(static_cast<std::size_t>(records()) + 1);
  budgets_.resize(static_cast<std::size_t>(records()) + 1);
}

void HeldBalances::require(int n) const {
  // Index 0 does not get this far, as the public readers return for it before they call require.
  if (n >= 1 && n <= records()) return;  // held: no message to build
  const std::string& name = file_.name().name;
  if (n < 0) throw LedgerDamage(name, 0, "account index " + std::to_string(n) + " is negative");
  require_held(name, records(), n,
               "account index " + std::to_string(n) + " needs record " + std::to_string(n));
}

ByteView HeldBalances::record_view(int n) const {
  const auto length = static_cast<std::size_t>(file_.record_length());
  // Call require first: n - 1 is converted to an unsigned type, so n = 0 would wrap to a huge
  // offset.
  return ByteView(bytes_).subspan(static_cast<std::size_t>(n - 1) * length, length);
}

Bytes HeldBalances::record(int n) const {
  const ByteView view = record_view(n);
  return Bytes(view.begin(), view.end());
}

const BalanceRecord& HeldBalances::balance(int n) {
  static const BalanceRecord none = no_account();
  if (n == 0) return none;
  require(n);
  auto& held = balances_[static_cast<std::size_t>(n)];
  // The record is decoded at the first request and kept. If decoding throws, the entry stays empty
  // and the next call tries again. The vector is not resized after construction, so returned
  // references last as long as the object.
  if (!held) held = decode_at(file_.name().name, n, [&] { return decode_balance(record(n)); });
  return *held;
}

std::array<double, kSlots> HeldBalances::balance_amounts(int n) const {
  if (n == 0) return {};  // no account: zero balances
  require(n);
  return decode_at(file_.name().name, n, [&] { return decode_balance_amounts(record_view(n)); });
}

const Slots& HeldBalances::budget(int n) {
  static const Slots none{};
  if (n == 0) return none;
  require(n);
  auto& held = budgets_[static_cast<std::size_t>(n)];
  if (!held) held = decode_at(file_.name().name, n, [&] { return decode_budget(record(n)); });
  return *held;
}

std::vector<int> posting_slots(int s, int year_end_month) {
  if (s < 0 || s > 12) throw std::out_of_range("month slot " + std::to_string(s) + " is outside 0..12");
  if (year_end_month < 1 || year_end_month > 12) throw std::out_of_range("year-end month outside 1..12");
  std::vector<int> slots;
  // A posting from before the fiscal year changes the opening balance, and with it every running
  // balance built on that.
  if (s == 0) {
    for (int m = 0; m < kSlots; ++m) slots.push_back(m);
    return slots;
  }
  // A month after the year-end month belongs to the part of the fiscal year before January, so its
  // run goes past 12 and wraps. With a June year end, slot 9 gives 9..18, that is 9..12 and then
  // 1..6; slot 3 gives 3..6.
  int last = s > year_end_month ? year_end_month + 12 : year_end_month;
  for (int j = s; j <= last; ++j) slots.push_back(j > 12 ? j - 12 : j);
  return slots;
}

void post_to_balances(BalanceRecord& record, int s, const Decimal& amount, int year_end_month) {
  for (int m : posting_slots(s, year_end_month)) record.slot[static_cast<std::size_t>(m)] += amount;
}

void unpost_from_balances(BalanceRecord& record, int s, const Decimal& amount, int year_end_month) {
  // The negated amount reaches the same slots as the posting did, so the two cancel out.
  post_to_balances(record, s, -amount, year_end_month);
}

// With year end 6, period 1 gives 6 % 12 + 1 = 7, period 6 gives 12, period 7 gives 1 and period
// 12 gives 6.
int month_of_period(int p, int year_end_month) { return (year_end_month + p - 1) % 12 + 1; }

Slots running_slots(const Decimal& start, const PeriodAmounts& activity, int year_end_month) {
  Slots slots{};
  slots[0] = start;
  Decimal total = start;
  // The walk must follow fiscal order, as each total builds on the month before. From 100 with
  // activity 10 and -5 in a year ending in June, slot 7 becomes 110 and slot 8 becomes 105.
  for (int p = 1; p <= 12; ++p) {
    total += activity[static_cast<std::size_t>(p - 1)];
    slots[static_cast<std::size_t>(month_of_period(p, year_end_month))] = total;
  }
  return slots;
}

PeriodAmounts period_activity(const Slots& slots, int year_end_month) {
  PeriodAmounts activity{};
  Decimal before = slots[0];
  for (int p = 1; p <= 12; ++p) {
    // Slots 110 and 105 after a start of 100 give back 10 and -5.
    const Decimal& now = slots[static_cast<std::size_t>(month_of_period(p, year_end_month))];
    activity[static_cast<std::size_t>(p - 1)] = now - before;
    before = now;
  }
  return activity;
}

void note_posting(BalanceRecord& record, int t, bool cleared) {
  if (record.first_posting == 0 || t < record.first_posting) record.first_posting = t;
  if (t > record.last_posting) record.last_posting = t;
  // A first_uncleared of 0 is left at 0 even for an uncleared transaction; uncleared_bound_holds
  // accepts that value.
  if (!cleared && record.first_uncleared != 0 && t < record.first_uncleared) record.first_uncleared = t;
}

}  // namespace qb::ledger
