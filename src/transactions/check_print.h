#pragma once
// Check printing: the test checks that align the continuous forms, and a check of 42 lines
// with its voucher stub for every payment from a cash account the criteria find.
#include <string>

#include "ledger/decimal.h"
#include "ledger/names.h"
#include "common/report_sink.h"
#include "transactions/search_criteria.h"
#include "transactions/search_engine.h"
#include "transactions/state.h"

namespace qb::transactions {

// The length of a continuous check form, in lines: the check and its voucher stub.
inline constexpr int kCheckFormLines = 42;

// What one check form shows.
struct CheckData {
  std::string number;  // the document number
  std::string date;    // YYMMDD
  ledger::Decimal amount;  // the size of the payment
  std::string payee;
  ledger::Address address;  // fields 2..6: two address lines, city, state, ZIP
  std::string memo;
};

// The test check's sample data, dated `date`.
CheckData test_check(const std::string& date);
// "THE SUM****4663**DOLLARS AND **35** CENTS".
std::string sum_line(const ledger::Decimal& amount);
// The kCheckFormLines lines of a check form, each ended by CR LF.
std::string check_form(const CheckData& check, bool european);

// The test-check question, then the check run over the criteria. False when F3 at the
// question ended the run before it started (nothing more is printed, no form feed).
bool print_checks(TransactionsState& st, const SearchCriteria& criteria, common::ReportSink& out, SearchRun& run);

}  // namespace qb::transactions
