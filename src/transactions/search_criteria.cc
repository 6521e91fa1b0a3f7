/*
 * Decides whether the parts of a transaction meet the search criteria, and which month slots a
 * search visits and in what order. Each test passes at once when its criterion is not given, so a
 * caller can join them all with "and". Dates and document numbers are turned into comparable keys
 * first, and a range without an upper end means just its first value.
 */
#include "transactions/search_criteria.h"

#include <algorithm>

#include "ledger/dates.h"
#include "ledger/journal_records.h"

namespace qb::transactions {

SearchCriteria SearchCriteria::cleared_for(int open_month) {
  SearchCriteria c;
  c.first_month = c.last_month = open_month;
  return c;
}

// From 11 to 2 the order is 11, 12, 1, 2; from 3 to 5 it is 3, 4, 5.
std::vector<int> months_to_visit(int first, int last) {
  std::vector<int> months;
  if (first <= last) {
    for (int m = first; m <= last; ++m) months.push_back(m);
  } else {
    for (int m = first; m <= 12; ++m) months.push_back(m);
    for (int m = 1; m <= last; ++m) months.push_back(m);
  }
  return months;
}

int fiscal_position(int slot, int year_end_month) {
  if (slot == 0) return 0;
  int first = year_end_month == 12 ? 1 : year_end_month + 1;
  // With a year ending in month 6 the first fiscal month is 7: slot 7 gives 0 + 1 = 1, and slot 6
  // gives (6 - 7 + 12) % 12 + 1 = 12. Adding 12 keeps the remainder from going negative.
  return (slot - first + 12) % 12 + 1;
}

bool date_in_range(const SearchCriteria& c, std::string_view date) {
  if (c.first_date.empty()) return true;
  auto key = ledger::yymmdd_key(date);
  auto low = ledger::yymmdd_key(c.first_date);
  auto high = ledger::yymmdd_key(c.last_date.empty() ? c.first_date : c.last_date);
  // A date that yields no key fails the test, whichever of the three it is.
  return key && low && high && *low <= *key && *key <= *high;
}

std::string document_key(std::string_view document) {
  std::string out(ledger::kDocumentWidth, ' ');
  write_document_key(out.data(), document);
  return out;
}

void write_document_key(char* at, std::string_view document) {
  const std::string_view text = document.substr(0, std::min(document.size(), ledger::kDocumentWidth));
  const std::size_t blanks = ledger::kDocumentWidth - text.size();
  std::fill_n(at, blanks, ' ');
  text.copy(at + blanks, text.size());
}

bool document_in_range(const SearchCriteria& c, std::string_view document) {
  if (c.first_document.empty()) return true;
  std::string key = document_key(document);
  std::string last = c.last_document.empty() ? c.first_document : c.last_document;
  // Right-justifying makes text order agree with number order: "    99" sorts before "   100"
  // because a blank is lower than a digit.
  return document_key(c.first_document) <= key && key <= document_key(last);
}

bool memo_matches(const SearchCriteria& c, std::string_view memo) {
  if (c.memo.empty()) return true;
  // The memo as it lies in its field, blank-padded, so that trailing blanks typed count.
  std::string field(memo.substr(0, std::min(memo.size(), ledger::kMemoWidth)));
  field.resize(ledger::kMemoWidth, ' ');
  // "RENT " finds a stored "RENT", whose field goes on in blanks, but not "RENTAL". A criterion
  // longer than the field finds nothing.
  return field.compare(0, c.memo.size(), c.memo) == 0 && c.memo.size() <= field.size();
}

bool amount_matches(const SearchCriteria& c, const ledger::Decimal& a) {
  if (!c.amount) return true;
  const ledger::Decimal& value = *c.amount;
  if (c.direction != 0) {
    ledger::Decimal sa = c.direction < 0 ? -a : a;
    // With a minus sign both sides are negated, so sizes are compared: for -50 and ">", an amount
    // of -80 passes as 80 >= 50, while -20 and +80 fail.
    ledger::Decimal sc = c.direction < 0 ? -value : value;
    switch (c.comparison) {
      case Comparison::kEqual: return a == value;
      case Comparison::kAtMost: return sa <= sc;
      case Comparison::kAtLeast: return sa >= sc;
    }
  }
  switch (c.comparison) {
    case Comparison::kEqual: return a.abs() == value;
    case Comparison::kAtMost: return a.abs() <= value;
    case Comparison::kAtLeast: return a.abs() >= value;
  }
  return false;
}

bool marks_match(const SearchCriteria& c, int name, char flag, char cleared) {
  return (!c.name || *c.name == name) && (!c.flag || *c.flag == flag) && (!c.cleared || *c.cleared == cleared);
}

}  // namespace qb::transactions
