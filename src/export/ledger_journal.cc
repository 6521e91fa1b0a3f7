/*
 * Writes a book as journal text. JournalWriter reads and sorts the dates, formats the opening
 * entry and the transactions into body_, and only then sends the heading and body_ to the stream,
 * so a date that makes date_of throw leaves the stream untouched. names_ holds the account names
 * under the same index as account_text; index 0 takes what an entry leaves out of balance. body_
 * and no_source_used_ are not reset, so one writer serves one write() call.
 */
#include "export/ledger_journal.h"

#include <algorithm>
#include <sstream>

#include "export/figures.h"
#include "ledger/damage.h"
#include "ledger/dates.h"

namespace qb::exports {
namespace {

using ledger::Decimal;

constexpr std::size_t kAccountColumn = 44;  // postings: the account, then the amount
constexpr std::size_t kAmountWidth = 14;

// `text` with runs of blanks made one, none at either end, and `from` made `to`, as UTF-8.
std::string plain(std::string_view text, char from, char to) {
  // The work is done on code page bytes, one per character, and converted last. A blank is kept
  // only after a non-blank, so at most one is left to drop at the end.
  std::string bytes;
  for (char c : text) {
    if (c == from) c = to;
    if (c == '\t') c = ' ';
    if (c == ' ' && (bytes.empty() || bytes.back() == ' ')) continue;
    bytes += c;
  }
  if (!bytes.empty() && bytes.back() == ' ') bytes.pop_back();
  return book_text(bytes);
}

std::string date_of(const ledger::JournalTransaction& tr) {
  auto date = ledger::iso_date(tr.header.date);
  if (!date)
    throw ledger::LedgerDamage(ledger::kMasterFile, tr.number + 1, "the date \"" + tr.header.date + "\" is no day of the calendar");
  return *date;
}

class JournalWriter {
 public:
  JournalWriter(const ledger::BookSnapshot& book, std::ostream& out) : book_(book), out_(out) {
    for (int k = 0; k <= book.chart.account_count; ++k)
      names_.push_back(ledger_account_name(book.chart.account_text[static_cast<std::size_t>(k)]));
  }

  // The entries first, so that the heading can declare "0000 NO SOURCE ACCOUNT" when they
  // use it.
  void write() {
    std::vector<const ledger::JournalTransaction*> order;
    for (const auto& tr : book_.transactions) order.push_back(&tr);
    // dates runs parallel to book_.transactions, not to order; the lambda finds a date by the
    // transaction's offset in that vector, so it takes only pointers into it.
    std::vector<std::string> dates(book_.transactions.size());
    for (std::size_t i = 0; i < dates.size(); ++i) dates[i] = date_of(book_.transactions[i]);
    auto date = [&](const ledger::JournalTransaction* tr) -> const std::string& {
      return dates[static_cast<std::size_t>(tr - book_.transactions.data())];
    };
    // ISO dates sort as text in calendar order, and the stable sort keeps the book's order within
    // a day.
    std::stable_sort(order.begin(), order.end(), [&](auto* a, auto* b) { return date(a) < date(b); });

    std::string opening_date = *ledger::iso_date(book_.fiscal_month(1) + "01");
    // With a fiscal year from 2026-01-01 and a first transaction on 2025-12-30, the opening entry
    // is dated 2025-12-30.
    if (!order.empty()) opening_date = std::min(opening_date, date(order.front()));
    write_opening(opening_date);
    for (const auto* tr : order) write_transaction(*tr, date(tr));
    write_heading();
    out_ << body_.str();
  }

 private:
  void write_heading() {
    out_ << "; " << book_text(book_.company.name()) << "\n"
         << "; The journal of the fiscal year from " << *ledger::iso_date(book_.fiscal_month(1) + "01") << " to "
         << *ledger::iso_date(book_.fiscal_month(12) + last_day(book_.fiscal_month(12))) << ", exported by QUILLBOOK.\n"
         << "; Accounts are named by number and title; debits are positive, credits negative.\n\n";
    for (int k = no_source_used_ ? 0 : 1; k <= book_.chart.account_count; ++k)
      out_ << "account " << names_[static_cast<std::size_t>(k)] << "\n";
    // The tag of the flag comments, declared for ledger --pedantic.
    out_ << "tag flag\n\n";
  }

  // iso_date gives nothing for a day the month lacks, so the first day that passes is the last
  // one; February outside leap years falls through to 28.
  static std::string last_day(const std::string& yymm) {
    for (const char* day : {"31", "30", "29"})
      if (ledger::iso_date(yymm + day)) return day;
    return "28";
  }

  void write_opening(const std::string& date) {
    std::vector<Decimal> opening = book_.opening_balances();
    bool any = std::any_of(opening.begin(), opening.end(), [](const Decimal& a) { return !a.is_zero(); });
    if (!any) return;
    body_ << date << " * Opening balances\n";
    Decimal sum;
    for (int k : book_.chart.number_order) {
      if (k == 0 || opening[static_cast<std::size_t>(k)].is_zero()) continue;
      posting(names_[static_cast<std::size_t>(k)], opening[static_cast<std::size_t>(k)]);
      sum += opening[static_cast<std::size_t>(k)];
    }
    balance_out(sum);
    body_ << "\n";
  }

  void write_transaction(const ledger::JournalTransaction& tr, const std::string& date) {
    const std::string& name_text = book_.names.name_text[static_cast<std::size_t>(tr.marks.name)];
    std::string name = ledger_description(name_text);
    std::string memo = ledger_description(tr.header.memo);
    std::string document = ledger_description(tr.header.document);
    // A parenthesis inside the document would end the code early, so "10(4)3" is written as 1043.
    document.erase(std::remove_if(document.begin(), document.end(), [](char c) { return c == '(' || c == ')'; }),
                   document.end());
    const std::string& description = name.empty() ? memo : name;
    body_ << date;
    if (tr.marks.cleared == 'Y') body_ << " *";
    // A description that starts like a mark or a code follows a code, if only an empty one.
    if (!document.empty() || (!description.empty() && std::string_view("*!(").find(description[0]) != std::string_view::npos))
      body_ << " (" << document << ")";
    if (!description.empty()) body_ << " " << description;
    body_ << "\n";
    // Without a name the memo is already the description and is not repeated.
    if (!name.empty() && !memo.empty()) body_ << "    ; " << memo << "\n";
    if (tr.marks.flag != ' ' && tr.marks.flag != 0)
      body_ << "    ; flag: " << book_text(std::string(1, tr.marks.flag)) << "\n";
    Decimal sum;
    for (const auto& p : tr.pairs) {
      // A pair of +50 on account 0 and one of -50 on another account post only the -50 here; sum
      // is then -50 and balance_out posts +50 to names_[0].
      if (p.account == 0) continue;
      posting(names_[static_cast<std::size_t>(p.account)], p.amount);
      sum += p.amount;
    }
    balance_out(sum);
    body_ << "\n";
  }

  // What the accounts of an entry leave out of balance.
  void balance_out(const Decimal& sum) {
    if (sum.is_zero()) return;
    posting(names_[0], -sum);
    no_source_used_ = true;
  }

  void posting(const std::string& account, const Decimal& amount) {
    std::string amount_shown = amount_text(amount);
    body_ << "    " << account;
    // Code points, not bytes, line the amounts up.
    std::size_t shown = static_cast<std::size_t>(
        std::count_if(account.begin(), account.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    // A 28-character account and "-212.50" get 16 + 7 = 23 blanks, so the amount ends at column 4
    // + 44 + 14 = 62. Longer texts push the amount to the right, but two blanks stay, since a
    // single one would count as part of the account name.
    std::size_t pad = shown < kAccountColumn ? kAccountColumn - shown : 0;
    pad += amount_shown.size() < kAmountWidth ? kAmountWidth - amount_shown.size() : 0;
    body_ << std::string(std::max<std::size_t>(pad, 2), ' ') << amount_shown << "\n";
  }

  const ledger::BookSnapshot& book_;
  std::ostream& out_;
  std::ostringstream body_;
  bool no_source_used_ = false;
  std::vector<std::string> names_;  // account index -> account name
};

}  // namespace

std::string ledger_account_name(std::string_view account_text) { return plain(account_text, ':', '.'); }

std::string ledger_description(std::string_view text) { return plain(text, ';', ','); }

void write_ledger_journal(const ledger::BookSnapshot& book, std::ostream& out) { JournalWriter(book, out).write(); }

}  // namespace qb::exports
