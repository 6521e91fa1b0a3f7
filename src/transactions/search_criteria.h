#pragma once
// What a search looks for: the criteria A..K of the criteria screen, and the tests a
// transaction passes when every given criterion holds. No file and no screen here.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/decimal.h"

namespace qb::transactions {

// How the source amount is compared with criterion D.
enum class Comparison { kEqual, kAtMost, kAtLeast };  // typed "=" (or nothing), "<", ">"

struct SearchCriteria {
  std::optional<int> start_account;  // A: account index (0 = no source account)
  std::optional<int> end_account;    // B
  std::string first_date;            // C: YYMMDD; empty = not used
  std::string last_date;             //    the date after "TO" (the first one when none)
  std::optional<ledger::Decimal> amount;  // D: the typed value times its sign
  Comparison comparison = Comparison::kEqual;
  int direction = 0;                 //    the sign typed: +1, -1, or 0 for none
  std::string first_document;        // E: empty = not used
  std::string last_document;
  std::optional<int> name;           // F: name number
  std::string memo;                  // G: the start of the memo; empty = not used
  std::optional<char> flag;          // H
  std::optional<char> cleared;       // I: 'Y' or 'N'
  int first_month = 1;               // J: month slots 0..12
  int last_month = 1;
  int first_transaction = 0;         // K: 0 = not used
  int last_transaction = 0;

  // Every criterion cleared; months J = the open month to the open month.
  static SearchCriteria cleared_for(int open_month);
  bool by_transaction_numbers() const { return first_transaction != 0; }
  bool has_accounts() const { return start_account.has_value(); }
  bool needs_marks() const { return name || flag || cleared; }
  bool needs_header() const { return !first_date.empty() || !first_document.empty() || !memo.empty(); }
};

// The month slots a search by months visits, in order: from the first month counting up
// to the last, going on from 12 to 1 only when the first is higher than the last.
std::vector<int> months_to_visit(int first, int last);
// The place of a month slot in the fiscal year: 0 for slot 0 (before the year), then 1 for
// the first fiscal month up to 12 for the year-end month.
int fiscal_position(int slot, int year_end_month);

// The tests. A date range compares the dates through the century window; document numbers
// are compared as six-character right-justified texts; the memo must begin with the
// criterion text, exactly.
bool date_in_range(const SearchCriteria& c, std::string_view date);
bool document_in_range(const SearchCriteria& c, std::string_view document);
bool memo_matches(const SearchCriteria& c, std::string_view memo);
// The source amount `a` against criterion D: with a sign, "=" asks for the signed value,
// "<" and ">" compare in the direction of the sign; without a sign the size of `a` counts.
bool amount_matches(const SearchCriteria& c, const ledger::Decimal& a);
bool marks_match(const SearchCriteria& c, int name, char flag, char cleared);

// A document number as its six-character right-justified text.
std::string document_key(std::string_view document);
// The same written over the ledger::kDocumentWidth characters at `at`.
void write_document_key(char* at, std::string_view document);

}  // namespace qb::transactions
