#pragma once
// The accounts and names a new book is given in CSV files, checked line by line. Every
// problem is a std::runtime_error naming the file and the line.
//
//   accounts: header number,title[,opening_balance]; a four-digit number 1000-8999, a
//             title of at most 38 characters, a balance with at most two decimals (debit
//             positive, blank = 0); at most 250 accounts; the balances sum to zero
//   names:    header name,address1,address2,city,state,zip[,detail1,detail2]; a name of
//             at most 28 characters; at most 500 names
//
// The files are UTF-8; texts are stored in the code page of the screen, which holds the
// accented letters of western languages (é, ü, ñ, ...). A character it cannot hold is an
// error naming the line.
#include <filesystem>
#include <vector>

#include "ledger/book_content.h"

namespace qb::ledger {

std::vector<AccountSpec> read_accounts_csv(const std::filesystem::path& file);
std::vector<NameSpec> read_names_csv(const std::filesystem::path& file);

}  // namespace qb::ledger
