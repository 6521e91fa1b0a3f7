#pragma once
// The book as CSV files (UTF-8, a header row each, RFC 4180 quoting) in one folder:
//
//   chart.csv         number,title,opening_balance     (the opening balances of the ledger
//                                                      export; `quillbook new --accounts` reads it)
//   names.csv         name,address1,address2,city,state,zip,detail1,detail2
//                                                      (`quillbook new --names` reads it)
//   transactions.csv  number,date,document,name,memo,cleared,flag
//   lines.csv         transaction,line,account,title,amount   (line 0: the source account)
//   balances.csv      number,title,beginning,YYYY-MM x 12 (running balances at each month's
//                     end, in fiscal order)
//
// Dates are YYYY-MM-DD, amounts debit positive with a "." and no thousands separators.
#include <filesystem>
#include <string>
#include <vector>

#include "ledger/book_snapshot.h"

namespace qb::exports {

struct CsvFile {
  std::string name;
  std::string content;
};

// The five files' names and contents.
std::vector<CsvFile> csv_files(const ledger::BookSnapshot& book);
// Writes them into `folder` (made when missing); each file is written under a temporary
// name and then renamed, so a file there is always whole. std::runtime_error on failure.
void write_csv_files(const ledger::BookSnapshot& book, const std::filesystem::path& folder);

}  // namespace qb::exports
