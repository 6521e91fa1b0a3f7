/*
 * Closes a fiscal year and opens the next as one batch. plan_new_year checks the book and the
 * chosen account, then NewYearBuilder fills the plan: first the carried journal, then the
 * balances, whose posting links need the renumbered transactions, then the company and month
 * files, which need their count. Planning leaves the files alone; start_new_year takes the backup
 * between planning and committing, so a refusal or a failed backup leaves the old year in place.
 */
#include "ledger/new_year.h"

#include <algorithm>

#include "helpers/text_order.h"
#include "ledger/account_classes.h"
#include "ledger/balance_rebuild.h"
#include "ledger/book_check.h"
#include "ledger/book_refusal.h"
#include "ledger/dates.h"
#include "ledger/encoding.h"
#include "ledger/journal_records.h"

namespace qb::ledger {
namespace {

constexpr const char* kRetainedEarningsTitle = "RETAINED EARNINGS";
constexpr std::size_t kTitleOffset = 5;  // the title starts at the sixth character of an account text

// Requires 0..99; a larger value would give a first character that is not a digit.
std::string two_digits(int v) { return std::string{static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)}; }

std::string month_text(int month, int yy) { return two_digits(month) + "/" + std::to_string(full_year(yy)); }

// The closing year's label: "year-2026", or "year-2025-2026" across two calendar years.
std::string closing_label(const Company& c) {
  // When the first fiscal month is January, fiscal_start lies in the year before, hence the 1
  // added. With full_year(25) = 2025, a start in 25 and an end in 26 give "year-2026" for a
  // January year, but "year-2025-2026" for one beginning in July.
  int first = full_year(std::stoi(c.fiscal_start.substr(0, 2))) + (c.first_fiscal_month == 1 ? 1 : 0);
  int last = full_year(std::stoi(c.fiscal_end.substr(0, 2)));
  return "year-" + std::to_string(first) + (first == last ? "" : "-" + std::to_string(last));
}

// A transaction not cleared yet with a line on a cash account: the next reconciliation
// must still see it.
bool uncleared_cash(const Transaction& tr, const Chart& chart) {
  return tr.marks.cleared != 'Y' && std::any_of(tr.pairs.begin(), tr.pairs.end(), [&](const Pair& p) {
           return is_cash_account(chart.account_number(p.account));
         });
}

// A transaction can meet both conditions; it is carried once but counted under both headings of
// the plan.
bool carried_over(const Transaction& tr, const Chart& chart) { return tr.marks.flag == '@' || uncleared_cash(tr, chart); }

// The book as the check read it, for a new year: sound, at its year-end month.
const BookCheck& require_year_end(const BookCheck& check) {
  // Comes first because company and journal are dereferenced below, which only a sound check
  // allows. The result is the caller's own object, so that object must outlive its use.
  if (!check.sound()) {
    std::string first = check.findings.empty() ? "it cannot be read" : check.findings.front().text();
    throw BookRefusal("the book is damaged (" + first + "); repair it or restore a backup before a new year");
  }
  const Company& c = *check.book.company;
  const MonthDirectory& d = check.book.journal->directory;
  if (d.open_month != c.year_end_month)
    throw BookRefusal("the open month is " + month_text(d.open_month, d.open_year) +
                      "; a new year starts from the year-end month " + two_digits(c.year_end_month));
  return check;
}

// Holds references into the checked book, which must stay alive until build returns. build moves
// the plan out, so a builder serves for one call.
class NewYearBuilder {
 public:
  NewYearBuilder(BookFolder& book, const CheckedBook& checked, int retained)
      : book_(book), company_(*checked.company), chart_(*checked.chart), journal_(*checked.journal),
        current_(checked.current) {
    plan_.retained_earnings = retained;
  }

  NewYearPlan build() {
    // The order matters: close_balances reads carried_, and the month directory reads
    // plan_.carried, both filled by carry_journal.
    carry_journal();
    close_balances();
    write_company_and_directory();
    return std::move(plan_);
  }

 private:
  std::string data(std::string_view name) const { return book_.data_path(name); }
  std::string journal(std::string_view name) const { return book_.journal_path(name); }

  machine::Bytes header_with_count(const char* name, int length, int count) {
    // Starts from the record on file so that only the count at its front changes and the other
    // bytes stay.
    machine::Bytes record = book_.writer().file(journal(name), length).read(1);
    put_int(record, 0, count);
    return record;
  }

  void carry_journal() {
    std::vector<const Transaction*> kept;
    for (const Transaction& tr : journal_.transactions)
      if (tr.number != 0 && carried_over(tr, chart_)) kept.push_back(&tr);
    // Stable, so transactions of the same date keep their journal order and the new numbers follow
    // it.
    std::stable_sort(kept.begin(), kept.end(), [](const Transaction* a, const Transaction* b) {
      return *yymmdd_key(a->header.date) < *yymmdd_key(b->header.date);
    });
    WriteBatch& batch = plan_.batch;
    int slot = 0;
    for (const Transaction* old : kept) {
      Transaction tr = *old;
      tr.number = static_cast<int>(carried_.size()) + 1;
      // Their dates precede the new year, so they belong to month slot 0, whatever slot they had
      // before.
      tr.slot = 0;
      tr.header.index_entry = tr.number;
      // The starting values are reversed so that the first pair replaces both. These are account
      // indexes in the chart, not account numbers.
      int lowest = 9999, highest = 0;
      for (const Pair& p : tr.pairs) {
        lowest = std::min(lowest, p.account);
        highest = std::max(highest, p.account);
      }
      tr.entry = IndexEntry{tr.number, slot + 1, static_cast<int>(tr.pairs.size()) - 1, lowest, highest};
      // The master and marks files hold transaction n in record n + 1, while the index file has no
      // header and holds it in record n.
      batch.put_record(journal(kMasterFile), kMasterRecordLength, tr.number + 1, encode_header(tr.header));
      batch.put_record(journal(kMarksFile), kMarksRecordLength, tr.number + 1, encode_marks(tr.marks));
      batch.put_record(journal(month_index_file(0)), kIndexRecordLength, tr.number, encode_index_entry(tr.entry));
      for (const Pair& p : tr.pairs) {
        ++slot;
        machine::Bytes account(kLineAccountRecordLength, 0);
        put_int(account, 0, p.account);
        machine::Bytes amount(kLineRecordLength, 0);
        put_decimal(amount, 0, p.amount);
        // The amount goes one record further than its account, because record 1 of the line file
        // holds the count and the line account file has no such record.
        batch.put_record(journal(kLineFile), kLineRecordLength, slot + 1, amount);
        batch.put_record(journal(kLineAccountFile), kLineAccountRecordLength, slot, account);
      }
      if (tr.marks.flag == '@') ++plan_.carried_automatic;
      if (uncleared_cash(tr, chart_)) ++plan_.carried_uncleared;
      carried_.push_back(std::move(tr));
    }
    const int n = static_cast<int>(carried_.size());
    plan_.carried = n;
    // The counts must agree with the lengths cut below. Two transactions with five lines leave 3
    // master and marks records, 6 line records, 5 line accounts and 2 entries in index file 0.
    batch.put_record(journal(kMasterFile), kMasterRecordLength, 1, header_with_count(kMasterFile, kMasterRecordLength, n));
    batch.put_record(journal(kLineFile), kLineRecordLength, 1, header_with_count(kLineFile, kLineRecordLength, slot));
    batch.cut_file(journal(kMasterFile), kMasterRecordLength, n + 1);
    batch.cut_file(journal(kMarksFile), kMarksRecordLength, n + 1);
    batch.cut_file(journal(kLineFile), kLineRecordLength, slot + 1);
    batch.cut_file(journal(kLineAccountFile), kLineAccountRecordLength, slot);
    // The other month index files are emptied, since no carried transaction lies in a month of the
    // new year.
    for (int s = 0; s < kMonthSlots; ++s)
      batch.cut_file(journal(month_index_file(s)), kIndexRecordLength, s == 0 ? n : 0);
  }

  void close_balances() {
    const int count = chart_.account_count;
    const auto m0 = static_cast<std::size_t>(company_.year_end_month);
    std::vector<Decimal> opening(static_cast<std::size_t>(count) + 1);
    Decimal closed;  // the income and expense balances, closed into retained earnings
    for (int k = 1; k <= count; ++k) {
      // The slot of the year-end month holds the balance at closing. Income and expense accounts
      // leave their `opening` element untouched, which starts them at zero.
      const Decimal& closing = current_[static_cast<std::size_t>(k)].slot[m0];
      if (is_income_or_expense_account(chart_.account_number(k))) closed += closing;
      else opening[static_cast<std::size_t>(k)] = closing;
    }
    const auto r = static_cast<std::size_t>(plan_.retained_earnings);
    // Read before the addition, so the plan can show the account on both sides of the closing.
    // Balances are debit positive: income of -1000 and expenses of 600 make `closed` -400,
    // retained earnings of -2000 become -2400, and net income is reported as 400.
    plan_.retained_before = opening[r];
    opening[r] += closed;
    plan_.retained_after = opening[r];
    plan_.net_income = -closed;

    // An unused element in front puts transaction n at index n, matching its number.
    std::vector<Transaction> numbered(1);
    numbered.insert(numbered.end(), carried_.begin(), carried_.end());
    auto bounds = postings_by_account(numbered, count);
    WriteBatch& batch = plan_.batch;
    for (int k = 1; k <= count; ++k) {
      const BalanceRecord& old = current_[static_cast<std::size_t>(k)];
      // Only the slots and the last document are taken over. The posting links stay at their
      // defaults, because the transactions they pointed to are renumbered or gone.
      BalanceRecord previous;
      previous.slot = old.slot;
      previous.last_document = old.last_document;
      batch.put_record(data(kPreviousBalanceFile), kBalanceRecordLength, k, encode_balance(previous));
      BalanceRecord next;
      // Each slot gets the same figure because nothing is posted in the new year yet. Carried
      // transactions are not added: their effect is already in the closing balance.
      next.slot.fill(opening[static_cast<std::size_t>(k)]);
      next.last_document = old.last_document;
      const AccountPostings& p = bounds[static_cast<std::size_t>(k)];
      // The links use the new transaction numbers, so the old record's values cannot be kept here.
      next.first_posting = p.first;
      next.last_posting = p.last;
      next.first_uncleared = p.first_uncleared;
      batch.put_record(data(kCurrentBalanceFile), kBalanceRecordLength, k, encode_balance(next));
    }
    batch.cut_file(data(kPreviousBalanceFile), kBalanceRecordLength, count);
    batch.cut_file(data(kCurrentBalanceFile), kBalanceRecordLength, count);
  }

  void write_company_and_directory() {
    // Wraps within two digits: 99 is followed by 0, written as "00".
    plan_.new_fiscal_year = (company_.fiscal_year + 1) % 100;
    plan_.open_month = company_.first_fiscal_month;
    plan_.open_year = plan_.new_fiscal_year;  // the fiscal year is the year of its first month
    plan_.closing_label = closing_label(company_);

    // Works on a copy in which only entry 12, the fiscal year, changes, so the other company lines
    // are written back with their old values.
    auto ci = company_.ci;
    ci[12] = two_digits(plan_.new_fiscal_year);
    std::string company;
    for (const auto& line : company_lines(ci)) company += line + "\r\n";
    plan_.batch.put_text(data(kCompanyFile), company);

    MonthDirectory d;
    d.open_month = plan_.open_month;
    d.open_year = plan_.open_year;
    d.entry_count[0] = plan_.carried;
    // An empty journal is marked by 0 for both first and last; otherwise the carried transactions
    // run from 1 to their count.
    d.first_transaction[0] = plan_.carried > 0 ? 1 : 0;
    d.last_transaction[0] = plan_.carried;
    std::string directory;
    for (const auto& line : month_directory_lines(d)) directory += line + "\r\n";
    plan_.batch.put_text(journal(kMonthFile), directory);
  }

  BookFolder& book_;
  const Company& company_;
  const Chart& chart_;
  const JournalImage& journal_;
  const std::vector<BalanceRecord>& current_;
  std::vector<Transaction> carried_;
  NewYearPlan plan_;
};

}  // namespace

int propose_retained_earnings(const Chart& chart) {
  int highest = 0;
  for (int p = 1; p <= chart.account_count; ++p) {
    // Walks the chart in account-number order, so the first matching title is the one with the
    // lowest number. The result is the chart index k, not the account number.
    int k = chart.number_order[static_cast<std::size_t>(p)];
    std::string_view text = chart.account_text[static_cast<std::size_t>(k)];
    if (text.size() > kTitleOffset && helpers::compare_text(text.substr(kTitleOffset), kRetainedEarningsTitle) == 0)
      return k;
    // Only remembers a candidate, because a RETAINED EARNINGS title further on still wins. With
    // 3000 and 3900 and no such title, 3900 is proposed.
    int number = chart.account_number(k);
    if (number >= 3000 && number <= 3999 && (highest == 0 || number > chart.account_number(highest))) highest = k;
  }
  return highest;
}

NewYearPlan plan_new_year(BookFolder& book, int retained_earnings) {
  // Kept in a local variable because `b`, `chart` and the builder all refer into it.
  BookCheck check = check_book(book.dos(), book.drives());
  const CheckedBook& b = require_year_end(check).book;
  const Chart& chart = *b.chart;
  // The index range is tested first, so account_number is not asked about an index outside the
  // chart. This also turns away the 0 that propose_retained_earnings returns when it finds
  // nothing.
  if (retained_earnings < 1 || retained_earnings > chart.account_count ||
      !kBalanceSheetAccounts.contains(chart.account_number(retained_earnings)))
    throw BookRefusal("the year's net income can be closed only into an account of the balance sheet (1000-3999)");
  return NewYearBuilder(book, b, retained_earnings).build();
}

NewYearResult start_new_year(BookFolder& book, int retained_earnings, std::optional<BackupTime> time) {
  // Planning comes first so that a refusal is thrown before a backup is made.
  NewYearResult result{plan_new_year(book, retained_earnings), {}};
  // The checkpoint must precede the backup, which works from the book's folder, and the backup
  // must precede the commit, which replaces the closing year's journal and balances.
  book.checkpoint();
  result.backup = back_up_book(book.folder(), result.plan.closing_label, time);
  book.writer().commit(result.plan.batch);
  book.writer().checkpoint();
  return result;
}

}  // namespace qb::ledger
