#pragma once
// Creates a new book: a folder holding every data, journal, report format and
// configuration file, ready for the programs. The book is built whole in a staging folder
// beside it, synced, and only then renamed into place, so a book that is there is complete.
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ledger/book_content.h"

namespace qb::ledger {

struct BookOptions {
  std::optional<std::string> company;  // "MY COMPANY", or the demo company
  int year_end_month = 12;
  std::optional<int> fiscal_year;  // two digits; from today when not given
  std::optional<int> open_month;   // from today (or the first fiscal month of a given year)
  std::optional<std::filesystem::path> accounts_csv;
  // The chart itself (opening balances and all), instead of a CSV file or the starter chart.
  std::optional<std::vector<AccountSpec>> chart;
  std::optional<std::filesystem::path> names_csv;
  bool demo = false;
  bool day_first = false;    // dates shown and typed DD/MM/YY
  bool cents_entry = false;  // an amount typed without a point is in cents
  // The first check number offered for each cash account (its last document number is one
  // less); from 1 when not given.
  std::optional<long> first_check;
  // Further files to place in the book (8.3 name, bytes), such as the help files.
  std::vector<std::pair<std::string, std::string>> extra_files;
  // Today as (full year, month); the system clock when not set.
  std::optional<std::pair<int, int>> today;
  // More work on the book while it is still in the staging folder (the demo year).
  std::function<void(const std::filesystem::path& staging)> fill;
};

class BookError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// BookError for bad options or input (naming the file and line) and for a folder that
// exists and is not empty; nothing is left behind then.
void create_book(const std::filesystem::path& folder, const BookOptions& options);

}  // namespace qb::ledger
