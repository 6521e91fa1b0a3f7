/*
 * Reads a journal out of a book image and adds a finding for each rule it breaks. The directory,
 * the counts and the file sizes come first, and a failure there ends the reading, because the
 * later steps address records by those numbers. After that, problems are gathered across all
 * months and transactions instead of stopping at the first. Index entries are read before the
 * headers that point to them, and each transaction claims its line slots, so that the slots nobody
 * claimed can be found last.
 */
#include "ledger/journal_image.h"

#include <algorithm>

#include "ledger/dates.h"
#include "ledger/encoding.h"

namespace qb::ledger {
namespace {

std::string number(long n) { return std::to_string(n); }

// The reading of one journal: each check adds its findings and says whether the reading
// can go on.
class JournalReader {
 public:
  JournalReader(const BookImage& image, const Company& company, const JournalLimits& limits, Findings& findings)
      : image_(image), company_(company), limits_(limits), findings_(findings) {}

  // The count of findings is compared with the one at the start, so findings already there from
  // other checks do not reject this journal. The result is moved out of the reader, which
  // therefore serves for one reading only.
  std::optional<JournalImage> read() {
    int before = findings_.count();
    // The order matters: the index files are measured against the directory, and each step runs
    // only when the one before it succeeded.
    if (!read_directory() || !read_counts() || !index_files_hold_their_entries()) return std::nullopt;
    read_entries();
    read_transactions();
    find_unused_slots();
    if (findings_.count() != before) return std::nullopt;
    return std::move(journal_);
  }

 private:
  void damage(const std::string& file, long record, std::string problem) {
    findings_.add(CheckArea::kJournal, file, record, std::move(problem));
  }

  // A MONTH.JRN the image does not hold ends the reading without a finding from here; one that
  // does not parse ends it with the parser's damage as the finding.
  bool read_directory() {
    if (!image_.file(kMonthFile)) return false;
    try {
      journal_.directory = parse_month_directory(image_.text_lines(kMonthFile));
    } catch (const LedgerDamage& e) {
      findings_.add(CheckArea::kJournal, e);
      return false;
    }
    const MonthDirectory& d = journal_.directory;
    std::string open = yymm_text(d.open_year, d.open_month);
    // The start month itself is outside and the end month inside: with 8712 and 8812, the months
    // 8801 to 8812 pass. The reading goes on after this finding, since no later step uses the open
    // month.
    if (compare_yymm(open, company_.fiscal_start) <= 0 || compare_yymm(open, company_.fiscal_end) > 0)
      damage(kMonthFile, 0, "the open month " + open.substr(2, 2) + "/" + number(full_year(d.open_year)) +
                                " lies outside the fiscal year that COMPINF.ACT gives");
    return true;
  }

  // A count in record 1 of `name` and the records it asks of the file and of its partner.
  bool count_fits(const char* name, int length, int& count, const char* what, const char* partner,
                  int partner_length, long partner_records_beyond) {
    RecordView file = image_.records(name, length);
    if (!image_.file(name) || !image_.file(partner)) return false;
    if (file.whole_records() < 1) {
      damage(name, 0, "holds no header record with the count of " + std::string(what));
      return false;
    }
    // `count` is a field of `journal_`, so it is set even when a check below fails; read() then
    // stops before using it.
    count = get_int(file.record(1), 0);
    if (count < 0) {
      damage(name, 1, "the count of " + std::string(what) + " " + number(count) + " is negative");
      return false;
    }
    // Both size checks run from here on, so a count too large for both files gives a finding for
    // each.
    bool fits = true;
    // The count record comes on top: 20 transactions need 21 records.
    if (file.whole_records() < count + 1L) {
      damage(name, 1, "counts " + number(count) + " " + what + ", but the file holds only " +
                          number(file.whole_records() - 1) + " after its header record");
      fits = false;
    }
    // The partner's need depends on whether it has a leading record too: 20 transactions need 21
    // records in MSTPNT.JRN, 20 line slots need 20 in LINEPNT.JRN. A count of 0 needs none, so an
    // empty partner file fits.
    long wanted = count == 0 ? 0 : count + partner_records_beyond;
    long held = image_.records(partner, partner_length).whole_records();
    if (held < wanted) {
      damage(partner, 0, std::string(name) + " counts " + number(count) + " " + what + ", which need " +
                             number(wanted) + " records here, but the file holds only " + number(held));
      fits = false;
    }
    return fits;
  }

  bool read_counts() {
    // Both results are taken before they are combined; joining the calls with && would hide
    // trouble in the line files whenever the transaction count is bad.
    bool master = count_fits(kMasterFile, kMasterRecordLength, journal_.transaction_count, "transactions",
                             kMarksFile, kMarksRecordLength, 1);
    bool lines = count_fits(kLineFile, kLineRecordLength, journal_.slot_count, "line slots", kLineAccountFile,
                            kLineAccountRecordLength, 0);
    return master && lines;
  }

  // Goes through every month even after a failure, so one pass reports each file that is too
  // short. A file with more records than the directory counts is accepted.
  bool index_files_hold_their_entries() {
    bool ok = true;
    for (int s = 0; s < kMonthSlots; ++s) {
      std::string name = month_index_file(s);
      if (!image_.file(name)) {
        ok = false;
        continue;
      }
      int entries = journal_.directory.entry_count[static_cast<std::size_t>(s)];
      long held = image_.records(name, kIndexRecordLength).whole_records();
      if (held < entries) {
        damage(name, 0, "MONTH.JRN counts " + number(entries) + " entries for this month, but the file holds only " +
                            number(held));
        ok = false;
      }
    }
    return ok;
  }

  // Keeps every entry, empty and damaged ones too, so that entry d of a month stays at position d
  // - 1, where find_entry looks for it.
  void read_entries() {
    // One place more than there are transactions, because they are numbered from 1.
    owners_.assign(static_cast<std::size_t>(journal_.transaction_count) + 1, {});
    for (int s = 0; s < kMonthSlots; ++s) {
      std::string name = month_index_file(s);
      RecordView file = image_.records(name, kIndexRecordLength);
      auto& entries = entries_[static_cast<std::size_t>(s)];
      int first = journal_.directory.first_transaction[static_cast<std::size_t>(s)];
      int last = journal_.directory.last_transaction[static_cast<std::size_t>(s)];
      for (int d = 1; d <= journal_.directory.entry_count[static_cast<std::size_t>(s)]; ++d) {
        IndexEntry e = decode_index_entry(file.record(d));
        entries.push_back(e);
        if (e.empty()) continue;
        if (e.transaction < 0 || e.transaction > journal_.transaction_count) {
          damage(name, d, "names transaction " + number(e.transaction) + ", beyond the " +
                              number(journal_.transaction_count) + " transactions recorded");
          // -1 marks an entry whose damage is already reported; find_entry then drops the
          // transaction without a second finding.
          entries.back().transaction = -1;
          continue;
        }
        // `lines` does not count the source slot, so a transaction takes lines + 1 slots: first
        // slot 10 with 2 lines uses 10..12 and needs a slot count of at least 12. read_pairs
        // relies on this check for its indexing.
        if (e.lines < 0 || e.first_slot < 1 || e.first_slot + e.lines > journal_.slot_count) {
          damage(name, d, "line slots " + number(e.first_slot) + ".." + number(e.first_slot + e.lines) +
                              " of transaction " + number(e.transaction) + " lie outside the " +
                              number(journal_.slot_count) + " line slots in use");
          entries.back().transaction = -1;
          continue;
        }
        // The fault is laid to MONTH.JRN, so the entry itself stays valid and is still recorded as
        // naming its transaction.
        if (e.transaction < first || e.transaction > last)
          damage(kMonthFile, 0, "the transaction range " + number(first) + ".." + number(last) + " of " + name +
                                    " leaves out transaction " + number(e.transaction) + " of its entry " + number(d));
        owners_[static_cast<std::size_t>(e.transaction)].push_back(std::make_pair(s, d));
      }
    }
  }

  // A transaction that fails a check needed by the next step is left at its default in
  // `transactions`; the finding already made keeps such a journal from being returned.
  void read_transactions() {
    RecordView master = image_.records(kMasterFile, kMasterRecordLength);
    RecordView marks = image_.records(kMarksFile, kMarksRecordLength);
    journal_.transactions.assign(static_cast<std::size_t>(journal_.transaction_count) + 1, Transaction{});
    slot_owner_.assign(static_cast<std::size_t>(journal_.slot_count) + 1, 0);
    for (int t = 1; t <= journal_.transaction_count; ++t) {
      Transaction tr;
      tr.number = t;
      // Transaction t is in record t + 1 of both files, after the count record.
      tr.header = decode_header(master.record(t + 1));
      tr.marks = decode_marks(marks.record(t + 1));
      if (tr.marks.cleared != 'Y' && tr.marks.cleared != 'N')
        damage(kMarksFile, t + 1, "the cleared mark of transaction " + number(t) + " is neither Y nor N");
      // Name 0 passes, and a negative one is reported even when the number of names is unknown.
      // With 40 names, 0..40 pass.
      if (tr.marks.name < 0 || (limits_.name_count >= 0 && tr.marks.name > limits_.name_count))
        damage(kMarksFile, t + 1, "transaction " + number(t) + " names name number " + number(tr.marks.name) +
                                      ", which is not on file");
      if (!yymmdd_key(tr.header.date)) {
        damage(kMasterFile, t + 1, "the date \"" + tr.header.date + "\" of transaction " + number(t) +
                                       " is no YYMMDD date");
        // Without a valid date there is no month slot, and month_slot below would throw.
        continue;
      }
      if (after_fiscal_year(tr.header.date, company_))
        damage(kMasterFile, t + 1, "transaction " + number(t) + " is dated " + tr.header.date +
                                       ", after the end of the fiscal year");
      tr.slot = month_slot(tr.header.date, company_);
      // The entry tells which line slots to read, so there are no pairs to check without it.
      if (!find_entry(tr)) continue;
      read_pairs(tr);
      journal_.transactions[static_cast<std::size_t>(t)] = std::move(tr);
    }
  }

  // The month index entry MASTER.JRN points to, which must be the transaction's only one.
  bool find_entry(Transaction& tr) {
    const int t = tr.number;
    const int d = tr.header.index_entry;
    const auto& entries = entries_[static_cast<std::size_t>(tr.slot)];
    std::string name = month_index_file(tr.slot);
    // Runs before the header's own entry is looked at, so stray entries are reported even when
    // that one turns out to be unusable.
    for (const auto& [s, other] : owners_[static_cast<std::size_t>(t)])
      if (s != tr.slot || other != d)
        damage(month_index_file(s), other, "a second entry for transaction " + number(t) + ", which MASTER.JRN files as entry " +
                                               number(d) + " of " + name);
    // Entry numbers start at 1; this check keeps the d - 1 below within the vector.
    if (d < 1 || d > static_cast<int>(entries.size())) {
      damage(kMasterFile, t + 1, "transaction " + number(t) + " points to entry " + number(d) + " of " + name +
                                     ", which holds " + number(static_cast<long>(entries.size())) + " entries");
      return false;
    }
    tr.entry = entries[static_cast<std::size_t>(d - 1)];
    if (tr.entry.transaction == -1) return false;  // the entry's own damage is reported
    if (tr.entry.transaction != t) {
      damage(kMasterFile, t + 1, "transaction " + number(t) + " points to entry " + number(d) + " of " + name +
                                     ", which " + (tr.entry.empty() ? std::string("is empty")
                                                                     : "belongs to transaction " + number(tr.entry.transaction)));
      return false;
    }
    return true;
  }

  // Needs `tr.entry` as find_entry left it, with its slots already known to lie within the count.
  void read_pairs(Transaction& tr) {
    RecordView amounts = image_.records(kLineFile, kLineRecordLength);
    RecordView accounts = image_.records(kLineAccountFile, kLineAccountRecordLength);
    const int t = tr.number;
    Decimal sum;
    // The loop runs at least once, for the source slot. A pair with account 0 counts as well and
    // pulls `lowest` down to 0.
    int lowest = 9999, highest = 0;
    for (int i = 0; i <= tr.entry.lines; ++i) {
      int k = tr.entry.first_slot + i;
      int& owner = slot_owner_[static_cast<std::size_t>(k)];
      if (owner != 0)
        damage(kLineAccountFile, k, "line slot " + number(k) + " belongs to transaction " + number(owner) +
                                        " and to transaction " + number(t));
      // The later transaction takes the slot over, so a third one claiming it is reported against
      // the second.
      owner = t;
      Pair p;
      p.account = get_int(accounts.record(k), 0);
      if (p.account < 0 || p.account > limits_.account_count)
        damage(kLineAccountFile, k, "account index " + number(p.account) + " of transaction " + number(t) +
                                        " is beyond the chart of " + number(limits_.account_count) + " accounts");
      try {
        p.amount = get_decimal(amounts.record(k + 1), 0);
      } catch (const LedgerDamage& e) {
        // The pair keeps its default amount and still enters the sum, so the account and the
        // remaining slots are checked as usual.
        damage(kLineFile, k + 1, "the amount of transaction " + number(t) + ": " + e.problem());
      }
      sum += p.amount;
      lowest = std::min(lowest, p.account);
      highest = std::max(highest, p.account);
      tr.pairs.push_back(p);
    }
    std::string name = month_index_file(tr.slot);
    if (!sum.is_zero())
      damage(kLineFile, 0, "the amounts of transaction " + number(t) + " sum to " + sum.to_string() + ", not to zero");
    // The entry's range may be wider than the accounts used but not narrower: 3..9 covers a
    // transaction reaching 4..9, while 5..9 leaves out account 4. An entry whose highest account
    // is above kAllAccountsAbove is not held to a range.
    if (tr.entry.highest_account <= kAllAccountsAbove &&
        (tr.entry.lowest_account > lowest || tr.entry.highest_account < highest))
      damage(name, tr.header.index_entry, "the account range " + number(tr.entry.lowest_account) + ".." +
                                              number(tr.entry.highest_account) + " leaves out accounts of transaction " +
                                              number(t) + ", which reaches " + number(lowest) + ".." + number(highest));
    tr.old_amounts = per_account_sums(tr.pairs);
    tr.debit = !tr.pairs.front().amount.is_negative();
  }

  // Has to follow read_transactions, which fills `slot_owner_`. Neighbouring free slots make one
  // finding: with 10 slots and only 7, 9 and 10 free, it reports slot 7 and then 9..10. Slots of a
  // transaction dropped before read_pairs show up here as well.
  void find_unused_slots() {
    for (int k = 1; k <= journal_.slot_count; ++k) {
      if (slot_owner_[static_cast<std::size_t>(k)] != 0) continue;
      int end = k;
      while (end < journal_.slot_count && slot_owner_[static_cast<std::size_t>(end + 1)] == 0) ++end;
      damage(kLineFile, 0, (k == end ? "line slot " + number(k) + " belongs" : "line slots " + number(k) + ".." + number(end) + " belong") +
                               " to no transaction, though LINE.JRN counts them as in use");
      // The loop's ++k then moves on to the slot after the run.
      k = end;
    }
  }

  // The image, the company and the findings are held by reference and must outlive the reader.
  const BookImage& image_;
  const Company& company_;
  JournalLimits limits_;
  Findings& findings_;
  JournalImage journal_;
  // By month slot; entry d is at d - 1.
  std::array<std::vector<IndexEntry>, kMonthSlots> entries_;
  std::vector<std::vector<std::pair<int, int>>> owners_;  // by transaction: (slot, entry) naming it
  std::vector<int> slot_owner_;                           // by line slot: the transaction using it
};

}  // namespace

std::optional<JournalImage> read_journal_image(const BookImage& image, const Company& company,
                                               const JournalLimits& limits, Findings& findings) {
  return JournalReader(image, company, limits, findings).read();
}

// The source account counts whatever its sum: +10 and -10 on it still post. Another account with
// +4 and -4 does not. Account 0 stands for no account and is never posted to. `old_amounts` must
// already match the pairs.
bool posts_to(const Transaction& tr, int k) {
  if (k < 1) return false;
  if (!tr.pairs.empty() && tr.pairs.front().account == k) return true;
  // Each account has one sum in the list, so the first match decides.
  for (const Pair& p : tr.old_amounts)
    if (p.account == k) return !p.amount.is_zero();
  return false;
}

}  // namespace qb::ledger
