/*
 * Checks a book's files area by area and gathers the problems as findings, so that one damaged
 * file does not hide trouble in the next. BookChecker::run keeps a fixed order because later steps
 * use what earlier ones put into check_.book: the balance files need the chart, the journal needs
 * the company and the chart, and the running balances need the current balances and the journal. A
 * step that cannot load its part leaves it empty, and the steps that depend on it return early.
 * check_report turns the finished result into wrapped lines of text.
 */
#include "ledger/book_check.h"

#include <map>

#include "helpers/text_order.h"
#include "ledger/balance_rebuild.h"
#include "ledger/book_image.h"
#include "ledger/dates.h"
#include "ledger/encoding.h"
#include "ledger/hardware_file.h"
#include "ledger/report_format_file.h"
#include "machine/dos_error.h"

namespace qb::ledger {
namespace {

constexpr std::size_t kTitleOffset = 5;  // the title starts at the sixth character of an account text

std::string number(long n) { return std::to_string(n); }

// Meant for a single run, which moves the result out. Some steps decode records from the image
// taken at construction, while others call the book's ordinary loaders through dos_. LedgerDamage
// becomes a finding; DosError is caught only in formats() and otherwise reaches the caller.
class BookChecker {
 public:
  BookChecker(machine::Dos& dos, const Drives& drives)
      : dos_(dos), drives_(drives), image_(BookImage::read(dos, drives)) {}

  BookCheck run(const LedgerDamage* unfinished_change) {
    if (unfinished_change)
      damage(CheckArea::kChangeLog, unfinished_change->file(), 0,
             "the change an interrupted run left here cannot be finished (" + unfinished_change->problem() +
                 "); the other files are checked as they stand");
    files_are_there();
    configuration();
    company();
    chart();
    names();
    formats();
    balance_files();
    journal();
    running_balances();
    // The findings gather in findings_ during the steps, so list and counts are taken over only
    // after the last step.
    check_.findings = findings_.list();
    check_.problem_count = findings_.count();
    check_.running_balance_problems = findings_.count_in(CheckArea::kRunningBalances);
    return std::move(check_);
  }

 private:
  CheckedBook& book() { return check_.book; }
  bool has(std::string_view name) const { return image_.file(name) != nullptr; }
  void damage(CheckArea area, std::string file, long record, std::string problem) {
    findings_.add(area, std::move(file), record, std::move(problem));
  }

  // Absent files are reported here, so later steps such as configuration() and names() just return
  // when has() is false, without a second finding.
  void files_are_there() {
    for (const auto& name : image_.names())
      if (!has(name)) damage(CheckArea::kFiles, name, 0, "the file is missing");
  }

  void configuration() {
    if (!has(kHardwareFile)) return;
    try {
      // The parsed value is dropped; only whether parsing throws matters.
      HardwareFile::parse_text(*image_.file(kHardwareFile));
    } catch (const LedgerDamage& e) {
      findings_.add(CheckArea::kConfiguration, e);
    }
  }

  void company() {
    if (has(kDataMarkerFile)) {
      auto lines = image_.text_lines(kDataMarkerFile);
      if (lines.empty() || !parse_int_line(lines[0]))
        damage(CheckArea::kCompany, kDataMarkerFile, 0, "its first line holds no integer");
    }
    if (!has(kCompanyFile)) return;
    try {
      // When this throws, book().company stays empty and journal() leaves a note instead of
      // reading the journal.
      book().company = load_company(dos_, drives_);
    } catch (const LedgerDamage& e) {
      findings_.add(CheckArea::kCompany, e);
    }
  }

  // Compares neighbours at positions 1 to account_count, so charts of no or one account pass, as
  // do equal keys. `from` is where the compared text begins: kTitleOffset for titles, 0 for whole
  // texts, which start with the number.
  void order_is_sorted(const Chart& chart, const std::vector<int>& order, std::size_t from, const char* which) {
    auto key = [&](int p) {
      const std::string& text = chart.account_text[static_cast<std::size_t>(order[static_cast<std::size_t>(p)])];
      // substr throws when its start lies past the end, so a text shorter than `from` yields an
      // empty key instead.
      return std::string_view(text).substr(std::min(from, text.size()));
    };
    for (int p = 1; p < chart.account_count; ++p)
      if (helpers::compare_text(key(p), key(p + 1)) > 0)
        damage(CheckArea::kChart, kAccountOrderFile, 0,
               std::string("the ") + which + " puts " +
                   chart.account_text[static_cast<std::size_t>(order[static_cast<std::size_t>(p)])] + " before " +
                   chart.account_text[static_cast<std::size_t>(order[static_cast<std::size_t>(p + 1)])]);
  }

  // The accounts of ACNAME.ACT alone, for checking the rest of the book when ACSORT.ACT
  // is damaged or missing.
  std::optional<Chart> accounts_alone() {
    RecordView file = image_.records(kAccountFile, kAccountRecordLength);
    int count = get_int(file.record(1), 0);
    // Record 1 holds the count and account n lies in record n + 1, so 120 accounts need at least
    // 121 whole records.
    if (file.whole_records() < 1 || count < 0 || count > kMaxAccounts || file.whole_records() < count + 1L)
      return std::nullopt;
    // A filler at index 0, so that account n sits at texts[n].
    std::vector<std::string> texts{""};
    try {
      for (int n = 1; n <= count; ++n) texts.push_back(decode_account(file.record(n + 1)));
    } catch (const LedgerDamage&) {
      // One unreadable account gives up the whole chart, because leaving it out would shift the
      // index of every account after it.
      return std::nullopt;
    }
    return build_chart(texts);
  }

  void chart() {
    if (!has(kAccountFile)) return;
    try {
      // Without the order file the chart is built from the accounts alone. The checks further down
      // are skipped, since they would test an order that does not come from the file.
      if (!has(kAccountOrderFile)) {
        book().chart = accounts_alone();
        return;
      }
      book().chart = load_chart(dos_, drives_);
    } catch (const LedgerDamage& e) {
      findings_.add(CheckArea::kChart, e);
      // The damage is on the list already; the accounts may still be readable and let the balance
      // files and the journal be checked.
      book().chart = accounts_alone();
      return;
    }
    const Chart& c = *book().chart;
    std::map<int, int> seen;
    for (int n = 1; n <= c.account_count; ++n) {
      // emplace keeps the first index when a number repeats. If accounts 3 and 7 share a number,
      // the finding is on record 8 and names index 3; a third such account is also reported
      // against index 3.
      auto [it, fresh] = seen.emplace(c.account_number(n), n);
      if (!fresh)
        damage(CheckArea::kChart, kAccountFile, n + 1,
               "account number " + c.account_text[static_cast<std::size_t>(n)].substr(0, 4) +
                   " is given to account index " + number(it->second) + " as well");
    }
    order_is_sorted(c, c.title_order, kTitleOffset, "title order");
    order_is_sorted(c, c.number_order, 0, "number order");
  }

  void names() {
    // The names are loaded from all three files together, so one absent file ends this step and
    // leaves book().names empty.
    if (!has(kNamesFile) || !has(kAddressFile) || !has(kNameOrderFile)) return;
    try {
      book().names = load_names(dos_, drives_);
    } catch (const LedgerDamage& e) {
      findings_.add(CheckArea::kNames, e);
      return;
    }
    const Names& n = *book().names;
    RecordView addresses = image_.records(kAddressFile, kAddressRecordLength);
    for (int i = 1; i <= n.name_count; ++i) {
      // The try stands inside the loop so that one bad address does not keep the rest from being
      // checked. Address i lies in record i + 1.
      try {
        decode_address(addresses.record(i + 1));
      } catch (const LedgerDamage& e) {
        damage(CheckArea::kNames, kAddressFile, i + 1, e.problem());
      }
    }
    // The finding carries p, the place in the order, not the index of a name. Equal names may
    // stand in either order.
    for (int p = 1; p < n.name_count; ++p) {
      const std::string& a = n.name_text[static_cast<std::size_t>(n.name_order[static_cast<std::size_t>(p)])];
      const std::string& b = n.name_text[static_cast<std::size_t>(n.name_order[static_cast<std::size_t>(p + 1)])];
      if (helpers::compare_text(a, b) > 0)
        damage(CheckArea::kNames, kNameOrderFile, p, "the alphabetical order puts " + a + " before " + b);
    }
  }

  void formats() {
    for (int r = 1; r <= kReportCount; ++r) {
      std::string name = format_file_name(drives_.data, r);
      // The first two characters, the drive, are cut off because the image knows files by bare
      // name.
      if (!has(name.substr(2))) continue;
      try {
        // The loaded format is not kept. Its damage arrives as a DosError, whose code is put into
        // words below.
        load_format(dos_, drives_.data, r);
      } catch (const machine::DosError& e) {
        std::string why = e.code() == machine::dos_code::kInputPastEnd ? "it ends early"
                          : e.code() == kDamagedFormatCode             ? "its line count is no number 0..101"
                                                                       : "DOS error " + number(e.code());
        damage(CheckArea::kFormats, name.substr(2), 0, "cannot be read as a report format: " + why);
      }
    }
  }

  // Returns records 1 to `accounts` with [0] unused, or an empty vector when the file is too short
  // or a record is damaged. A chart without accounts gives one unused element, which does not
  // count as empty. Records beyond the chart raise no finding.
  std::vector<BalanceRecord> balance_records(const char* name, int accounts) {
    std::vector<BalanceRecord> records;
    RecordView file = image_.records(name, kBalanceRecordLength);
    if (file.whole_records() < accounts) {
      damage(CheckArea::kBalanceFiles, name, 0, "the chart has " + number(accounts) +
                                                    " accounts, but the file holds only " +
                                                    number(file.whole_records()) + " balance records");
      return records;
    }
    records.resize(static_cast<std::size_t>(accounts) + 1);
    bool whole = true;
    for (int k = 1; k <= accounts; ++k) {
      try {
        records[static_cast<std::size_t>(k)] = decode_balance(file.record(k));
      } catch (const LedgerDamage& e) {
        damage(CheckArea::kBalanceFiles, name, k, e.problem());
        whole = false;
      }
    }
    // A damaged record would otherwise stay in the vector with default values and be added up and
    // compared by running_balances().
    if (!whole) records.clear();
    return records;
  }

  void balance_files() {
    // Without the chart there is no number of accounts to hold the files against.
    if (!book().chart) return;
    int accounts = book().chart->account_count;
    if (has(kCurrentBalanceFile)) book().current = balance_records(kCurrentBalanceFile, accounts);
    if (has(kPreviousBalanceFile)) book().previous = balance_records(kPreviousBalanceFile, accounts);
    if (!has(kBudgetFile)) return;
    RecordView budget = image_.records(kBudgetFile, kBudgetRecordLength);
    if (budget.whole_records() < accounts) {
      damage(CheckArea::kBalanceFiles, kBudgetFile, 0, "the chart has " + number(accounts) +
                                                           " accounts, but the file holds only " +
                                                           number(budget.whole_records()) + " budget records");
      return;
    }
    // Budget records are decoded only to find damage; nothing of them goes into the result.
    for (int k = 1; k <= accounts; ++k) {
      try {
        decode_budget(budget.record(k));
      } catch (const LedgerDamage& e) {
        damage(CheckArea::kBalanceFiles, kBudgetFile, k, e.problem());
      }
    }
  }

  void journal() {
    if (!book().company || !book().chart) {
      check_.notes.push_back("The journal was not checked: it cannot be read without the company record and the chart.");
      return;
    }
    JournalLimits limits;
    limits.account_count = book().chart->account_count;
    // -1 says that the names could not be loaded, as distinct from 0, a list without names.
    limits.name_count = book().names ? book().names->name_count : -1;
    // Problems go straight into findings_, and running_balances() relies on the journal being
    // empty when it is damaged.
    book().journal = read_journal_image(image_, *book().company, limits, findings_);
  }

  void running_balances() {
    const auto& current = book().current;
    if (current.empty()) return;
    Decimal total;
    // Amounts carry signs, so openings of 500.00 and -500.00 cancel out. This test needs no
    // journal and so comes before the journal is asked for.
    for (std::size_t k = 1; k < current.size(); ++k) total += current[k].slot[0];
    if (!total.is_zero())
      damage(CheckArea::kOpeningBalances, kCurrentBalanceFile, 0,
             "the beginning balances (slot 0) sum to " + total.to_fixed(2) + " over the chart, not to zero");
    if (!book().journal) {
      check_.notes.push_back("The running balances were not compared with the journal, which is damaged.");
      return;
    }
    const JournalImage& j = *book().journal;
    // The company and the chart are certainly there: the journal is read only when both are.
    const Chart& c = *book().chart;
    // Indexed by account from 1, like the balance records. An account may yield several problems,
    // each its own finding under kRunningBalances, the area whose count decides whether the
    // journal can mend the book.
    auto postings = postings_by_account(j.transactions, c.account_count);
    for (int k = 1; k <= c.account_count; ++k)
      for (const std::string& problem : balance_problems(current[static_cast<std::size_t>(k)],
                                                         postings[static_cast<std::size_t>(k)],
                                                         book().company->year_end_month, j.transaction_count))
        damage(CheckArea::kRunningBalances, kCurrentBalanceFile, k,
               "(" + c.account_text[static_cast<std::size_t>(k)] + ") " + problem);
  }

  machine::Dos& dos_;
  Drives drives_;
  BookImage image_;
  Findings findings_;
  BookCheck check_;
};

// `text` cut into lines of at most `width`, at blanks where it can; lines after the first
// are indented by `indent`.
void wrap(const std::string& text, std::size_t width, std::size_t indent, std::vector<std::string>& out) {
  std::string rest = text;
  std::string lead;
  // With width 10 and indent 2, "alpha beta gamma" is cut at the blank at index 10 into "alpha
  // beta" and "  gamma". `width` must be greater than `indent`, or a continued line has no room
  // and the loop makes no progress.
  while (lead.size() + rest.size() > width) {
    std::size_t room = width - lead.size();
    std::size_t cut = rest.rfind(' ', room);
    // With no usable blank the word itself is cut, so that each round takes something off `rest`.
    if (cut == std::string::npos || cut == 0) cut = room;
    out.push_back(lead + rest.substr(0, cut));
    rest = rest.substr(cut);
    while (!rest.empty() && rest.front() == ' ') rest.erase(rest.begin());
    lead.assign(indent, ' ');
  }
  out.push_back(lead + rest);
}

}  // namespace

BookCheck check_book(machine::Dos& dos, const Drives& drives, const LedgerDamage* unfinished_change) {
  return BookChecker(dos, drives).run(unfinished_change);
}

std::vector<std::string> check_report(const BookCheck& check, std::size_t width) {
  std::vector<std::string> out;
  const CheckedBook& b = check.book;
  if (b.company) {
    const Company& c = *b.company;
    std::string first = c.fiscal_start, last = c.fiscal_end;
    int first_month = c.first_fiscal_month;
    // fiscal_start begins with a two-digit year. When the fiscal year starts in month 1 the year
    // shown is one later: "25" gives full_year(25) + 1, while for month 7 it gives full_year(25).
    int first_year = full_year(std::stoi(first.substr(0, 2))) + (first_month == 1 ? 1 : 0);
    // fiscal_end has the year in its first two characters and the month in the next two, so "2612"
    // is shown as month 12 of full_year(26).
    wrap(c.name() + ", fiscal year " + (first_month < 10 ? "0" : "") + number(first_month) + "/" + number(first_year) +
             " to " + last.substr(2, 2) + "/" + number(full_year(std::stoi(last.substr(0, 2)))),
         width, 2, out);
  }
  // Only the parts that could be loaded are named, with a comma before a part when something
  // precedes it.
  std::string counts;
  if (b.chart) counts += number(b.chart->account_count) + " accounts";
  if (b.journal) {
    counts += (counts.empty() ? "" : ", ") + number(b.journal->transaction_count) + " transactions, " +
              number(b.journal->slot_count) + " line slots";
    const MonthDirectory& d = b.journal->directory;
    counts += ", open month " + std::string(d.open_month < 10 ? "0" : "") + number(d.open_month) + "/" +
              number(full_year(d.open_year));
  }
  if (b.names) counts += (counts.empty() ? "" : ", ") + number(b.names->name_count) + " names";
  if (!counts.empty()) wrap(counts, width, 2, out);
  out.emplace_back();
  for (const Finding& f : check.findings) wrap(f.text(), width, 4, out);
  for (const std::string& note : check.notes) wrap(note, width, 2, out);
  // The blank line before the verdict appears only when findings or notes were printed; otherwise
  // the one above serves.
  if (!check.findings.empty() || !check.notes.empty()) out.emplace_back();
  // Notes do not count against the book: the verdict rests on problem_count, which may be larger
  // than the number of findings listed above it.
  if (check.sound())
    out.push_back("No damage found.");
  else
    out.push_back(number(check.problem_count) + (check.problem_count == 1 ? " problem" : " problems") + " found.");
  return out;
}

}  // namespace qb::ledger
