/*
 * Turns the accounts and names CSV files into the specs a new book is built from, stopping at the
 * first problem. Both readers take the same path: the file is split into rows, the header is
 * checked, then each row is validated and its texts are converted to the code page before their
 * lengths are measured. Conditions on the accounts as a whole, such as balances that sum to zero,
 * are tested after the last row.
 */
#include "ledger/book_input.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "helpers/text_order.h"
#include "ledger/account_classes.h"
#include "ledger/chart.h"
#include "ledger/csv.h"
#include "machine/cp437.h"

namespace qb::ledger {
namespace {
constexpr long long kLargestOpening = 1'000'000'000'000;  // 10^12: fits every report column

[[noreturn]] void fail(const std::filesystem::path& file, int line, const std::string& problem) {
  throw std::runtime_error(file.string() + (line > 0 ? " line " + std::to_string(line) : "") + ": " + problem);
}

// Columns after the first `required` ones may be left off at the end but not skipped: with 2 of 3
// required, number,title passes and number,opening_balance fails at the second field.
void check_header(const std::filesystem::path& file, const std::vector<CsvRow>& rows,
                  const std::vector<std::string>& expected, std::size_t required) {
  std::string wanted;
  for (const auto& e : expected) wanted += (wanted.empty() ? "" : ",") + e;
  bool ok = !rows.empty() && rows.front().line == 1 && rows.front().fields.size() >= required &&
            rows.front().fields.size() <= expected.size();
  // Testing ok first also keeps rows.front() from being reached when the file has no rows.
  for (std::size_t i = 0; ok && i < rows.front().fields.size(); ++i)
    ok = helpers::compare_text(rows.front().fields[i], expected[i]) == 0;
  if (!ok) fail(file, 1, "expected the header line " + wanted);
}

// The text as the files store it, in the code page.
std::string stored(const std::filesystem::path& file, int line, const std::string& what, const std::string& text) {
  machine::StoredText t = machine::utf8_to_stored_text(text);
  if (!t.ok()) {
    // The converter's wording tells the two failures apart: when it speaks of UTF-8, the message
    // leaves out the text itself. A change to that wording would change which message is given.
    if (t.unheld.find("UTF-8") != std::string::npos) fail(file, line, what + " holds " + t.unheld);
    fail(file, line, what + " \"" + text + "\" holds " + t.unheld + ", which the code page of the book cannot hold");
  }
  return t.bytes;
}

}  // namespace

std::vector<AccountSpec> read_accounts_csv(const std::filesystem::path& file) {
  auto rows = read_csv(file);
  check_header(file, rows, {"number", "title", "opening_balance"}, 2);
  std::vector<AccountSpec> accounts;
  std::map<int, int> seen;  // account number -> line
  Decimal total;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const auto& row = rows[r];
    const auto& f = row.fields;
    if (f.size() < 2 || f.size() > 3) fail(file, row.line, "expected 2 or 3 fields, found " + std::to_string(f.size()));
    // Checking for exactly four digits first matters because stoi would accept text such as 12ab,
    // and four digits cannot overflow an int.
    if (f[0].size() != 4 || !std::all_of(f[0].begin(), f[0].end(), [](char c) { return c >= '0' && c <= '9'; }))
      fail(file, row.line, "account number \"" + f[0] + "\" is not four digits");
    int number = std::stoi(f[0]);
    if (!is_account_number(number))
      fail(file, row.line, "account number " + f[0] + " is outside " + std::to_string(kAccountNumbers.from) + "-" +
                               std::to_string(kAccountNumbers.to));
    if (auto it = seen.find(number); it != seen.end())
      fail(file, row.line, "account number " + f[0] + " already appears on line " + std::to_string(it->second));
    // Keeping the line lets a later duplicate name the place where the number first appeared.
    seen[number] = row.line;
    if (f[1].empty()) fail(file, row.line, "the title of account " + f[0] + " is empty");
    std::string title = stored(file, row.line, "the title", f[1]);
    if (title.size() > kTitleWidth)
      fail(file, row.line, "the title \"" + f[1] + "\" is longer than " + std::to_string(kTitleWidth) + " characters");
    AccountSpec a;
    a.number = number;
    a.title = title;
    // A missing or blank third field leaves the opening balance at zero.
    if (f.size() == 3 && !f[2].empty()) {
      auto v = Decimal::parse(f[2]);
      // Rounding to two places must change nothing: 12.30 passes and 12.345 is refused. The limit
      // applies to debits and credits alike, and 10^12 itself is already too large.
      if (!v || v->rounded(2) != *v || v->abs() >= Decimal(kLargestOpening))
        fail(file, row.line, "opening balance \"" + f[2] + "\" is not an amount in cents below 10^12");
      a.opening = *v;
    }
    total += a.opening;
    accounts.push_back(a);
    // Testing after the push makes the first row over the limit the one that is named.
    if (accounts.size() > static_cast<std::size_t>(kMaxAccounts))
      fail(file, row.line, "more than " + std::to_string(kMaxAccounts) + " accounts");
  }
  if (accounts.empty()) fail(file, 0, "holds no accounts");
  // Debits are positive and credits negative, so a balanced chart cancels out: 500.00 in one
  // account needs -500.00 spread over others.
  if (!total.is_zero()) fail(file, 0, "the opening balances sum to " + total.to_fixed(2) + ", not to zero");
  return accounts;
}

// Unlike the accounts, a file with only a header is accepted, and a name may appear twice.
std::vector<NameSpec> read_names_csv(const std::filesystem::path& file) {
  auto rows = read_csv(file);
  const std::vector<std::string> header{"name", "address1", "address2", "city", "state", "zip", "detail1", "detail2"};
  check_header(file, rows, header, 1);
  std::vector<NameSpec> names;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const auto& row = rows[r];
    if (row.fields.size() > header.size())
      fail(file, row.line,
           "expected at most " + std::to_string(header.size()) + " fields, found " + std::to_string(row.fields.size()));
    std::vector<std::string> f;
    for (std::size_t i = 0; i < row.fields.size(); ++i)
      f.push_back(stored(file, row.line, i == 0 ? "the name" : "the field " + header[i], row.fields[i]));
    if (f[0].empty()) fail(file, row.line, "the name is empty");
    if (f[0].size() > kNameWidth)
      fail(file, row.line, "the name \"" + row.fields[0] + "\" is longer than " + std::to_string(kNameWidth) + " characters");
    NameSpec n;
    n.name = f[0];
    std::size_t used = 0;
    for (std::size_t i = 1; i < kAddressFields + 1; ++i) {
      // Fields left off at the end of a row are stored as empty.
      std::string text = i < f.size() ? f[i] : "";
      n.address[i - 1] = text;
      // An empty field still takes up one character of the shared area: fields of 4, 0 and 9
      // characters use 4 + 1 + 9 = 14.
      used += std::max<std::size_t>(text.size(), 1);
    }
    if (used > kAddressArea)
      fail(file, row.line, "the address fields of \"" + f[0] + "\" are longer than " +
                               std::to_string(kAddressArea - 2) + " characters together");
    names.push_back(n);
    if (names.size() > static_cast<std::size_t>(kMaxNames))
      fail(file, row.line, "more than " + std::to_string(kMaxNames) + " names");
  }
  return names;
}

}  // namespace qb::ledger
