/*
 * Builds the text lines of the activity reports: headings, transaction lines, account lines and
 * balances. The append functions extend a caller's string, so a line can be put together in one
 * buffer, while the others return a string of their own. Fixed-width fields are written over
 * blanks made beforehand, and the amount columns follow from shared widths, so a changed width has
 * to be carried through the line builders and both heading texts.
 */
#include "transactions/report_lines.h"

#include <algorithm>

#include "common/format_amount.h"
#include "ledger/dates.h"
#include "ledger/journal_records.h"
#include "transactions/entry_rules.h"
#include "transactions/search_criteria.h"
#include "transactions/tables.h"

namespace qb::transactions::report {
namespace {

constexpr int kColumnGap = 13;  // the blanks that move an amount from DEBIT to CREDIT
constexpr int kAccountLineIndent = 22;  // where an account's lines start

// Parsed on first use and then kept, so the pattern text is not parsed again for each amount. This
// pattern has no place for a sign; the DEBIT or CREDIT column shows it instead.
const common::NumberPattern& amount_pattern() {
  static const common::NumberPattern pattern = common::NumberPattern::parse("########,.##");
  return pattern;
}
const common::NumberPattern& balance_pattern() {
  // The final minus in the pattern gives a negative balance its sign after the digits.
  static const common::NumberPattern pattern = common::NumberPattern::parse("########,.##-");
  return pattern;
}
const common::NumberPattern& number_pattern() {
  static const common::NumberPattern pattern = common::NumberPattern::parse("#####");
  return pattern;
}

void append_amount(std::string& out, const ledger::Decimal& a) {
  common::append_amount_exact(out, amount_pattern(), a.coefficient(), a.exponent());
}
void append_balance(std::string& out, const ledger::Decimal& balance) {
  common::append_amount_exact(out, balance_pattern(), balance.coefficient(), balance.exponent());
}

std::string amount_text(const ledger::Decimal& a) {
  std::string out;
  append_amount(out, a);
  return out;
}

void append_blanks(std::string& out, int n) { out.append(static_cast<std::size_t>(std::max(n, 0)), ' '); }

// `text`, cut to `width`, over the blanks at `at`.
void place(char* at, std::string_view text, int width) {
  text.copy(at, std::min(text.size(), static_cast<std::size_t>(std::max(width, 0))));
}

// `length` more characters of `out`, all blanks; returns the first of them.
char* blank_room(std::string& out, std::size_t length) {
  const std::size_t start = out.size();
  out.resize(start + length, ' ');
  return out.data() + start;
}

// `text` padded with blanks or cut to exactly `width` characters, at the end of `out`.
void append_fit(std::string& out, std::string_view text, int width) {
  place(blank_room(out, static_cast<std::size_t>(std::max(width, 0))), text, width);
}

}  // namespace

std::string blanks(int n) { return std::string(static_cast<std::size_t>(std::max(n, 0)), ' '); }

std::string fit(std::string_view text, int width) {
  std::string out;
  append_fit(out, text, width);
  return out;
}

// A text of 21 characters gets (121 - 21) / 2 = 50 blanks; one longer than 121 gets none.
std::string centring(std::string_view text) { return blanks((121 - static_cast<int>(text.size())) / 2); }

std::string balance_text(const ledger::Decimal& balance) {
  std::string out;
  append_balance(out, balance);
  return out;
}

void append_placed_amount(std::string& out, const ledger::Decimal& amount,
                          const std::optional<ledger::Decimal>& balance) {
  if (amount.is_negative()) {
    append_blanks(out, kColumnGap);
    append_amount(out, amount.abs());
  } else {
    append_amount(out, amount);
    append_blanks(out, kColumnGap);
  }
  if (balance) {
    out += ' ';
    append_balance(out, *balance);
  }
}

namespace {

// Where the fields of a transaction line start, counted from the end of its number, and
// the line's length from there; what lies between them stays blank.
namespace after_number {
constexpr std::size_t kDate = 1;
constexpr std::size_t kDocument = kDate + kShownDateWidth + 1;
// An account starts 5 characters before a name but is 5 wider (32 against 27), so both end in the
// same column, one blank before the memo.
constexpr std::size_t kAccount = kDocument + ledger::kDocumentWidth + 1;
constexpr int kAccountWidth = 32;
constexpr std::size_t kName = kDocument + ledger::kDocumentWidth + 6;
constexpr int kNameWidth = 27;
constexpr std::size_t kMemo = kName + kNameWidth + 1;
constexpr int kMemoWidth = 28;
constexpr std::size_t kFlag = kMemo + kMemoWidth + 2;
constexpr std::size_t kCleared = kFlag + 4;
// With a date of 8 characters and a document of 6, this is 86. After a 5-digit number the line
// then ends at 91, the same as an account line's 22 + 69, so amounts appended to either start in
// one column.
constexpr std::size_t kLength = kCleared + 2;
}  // namespace after_number

constexpr int kAccountLineTextWidth = 69;

}  // namespace

void append_transaction_line(std::string& out, const TransactionLine& line, bool european) {
  namespace at = after_number;
  common::append_amount_exact(out, number_pattern(), line.number, 0);
  // Taken after the number is appended, and nothing is appended while `rest` is in use. The
  // offsets count from the number's end, so a longer number would shift the whole line instead of
  // being overwritten.
  char* const rest = blank_room(out, at::kLength);
  write_shown_date(rest + at::kDate, line.date, european);
  write_document_key(rest + at::kDocument, line.document);
  if (line.account) place(rest + at::kAccount, line.name_or_account, at::kAccountWidth);
  else place(rest + at::kName, line.name_or_account, at::kNameWidth);
  place(rest + at::kMemo, line.memo, at::kMemoWidth);
  rest[at::kFlag] = line.flag;
  rest[at::kCleared] = line.cleared;
}

void append_account_line(std::string& out, std::string_view account_text, const ledger::Decimal& amount,
                         const std::optional<ledger::Decimal>& balance) {
  char* const line = blank_room(out, kAccountLineIndent + kAccountLineTextWidth);
  // Has to come before the amounts are appended, as that may move the buffer `line` points into.
  place(line + kAccountLineIndent, account_text, kAccountLineTextWidth);
  append_placed_amount(out, amount, balance);
}

std::string opening_line(std::string_view account_text, const ledger::Decimal& opening) {
  // 22 + 95 puts the balance at offset 117, where account lines have theirs (91 + 25 + 1). Text
  // longer than 95 gets no padding and pushes the balance to the right.
  return blanks(kAccountLineIndent) + std::string(account_text) + blanks(95 - static_cast<int>(account_text.size())) +
         balance_text(opening);
}

std::string exceptions_line(const ledger::Decimal& difference, const ledger::Decimal& month_balance) {
  std::string out = blanks(55) + "EXCEPTIONS";
  // 55 + 10 + 39 = 104 places a negative difference under CREDIT, and 55 + 10 + 26 = 91 a positive
  // one under DEBIT. Both reach 116 before the blank and the balance.
  if (difference.is_negative()) out += blanks(39) + amount_text(difference.abs());
  else out += blanks(26) + amount_text(difference) + blanks(13);
  return out + " " + balance_text(month_balance);
}

std::string column_heading(bool balance) {
  std::string out =
      "TRANS   DATE    DOC#  A/C#       NAME/ACCOUNT                     MEMO              FLG CLR    DEBIT       CREDIT";
  if (balance) out += "      BALANCE";
  return out + " ";
}

std::string column_rule(bool balance) {
  std::string out =
      "----- -------- ------ ---- --------------------------- ---------------------------- --- --- ----------- ------------";
  if (balance) out += " ------------";
  // With a balance, this last blank stands under the place of the balance's trailing minus.
  return out + " ";
}

std::string report_date_text(std::string_view yymmdd, bool european) {
  auto key = ledger::yymmdd_key(yymmdd);
  // A date that gives no key yields an empty text instead of an error.
  if (!key) return "";
  // For "870305" the key 870305 gives year 87 and month 3. The day "05" is cut from the text,
  // which keeps its leading zero.
  int year = *key / 10000;
  int month = *key / 100 % 100;
  std::string day(yymmdd.substr(4, 2));
  // Indexed by the month number itself, with no 1 subtracted, so the table's entry 0 is not
  // January.
  const std::string& name = tables().month_names[static_cast<std::size_t>(month)];
  if (european) return day + " " + name + ", " + std::to_string(year);
  return name + " " + day + ", " + std::to_string(year);
}

}  // namespace qb::transactions::report
