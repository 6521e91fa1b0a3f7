#pragma once
// Starting a new system: a new book in a new folder beside the current one, made by the
// same book creator as `quillbook new`. Its folder name is typed by the user, so it must
// be a plain folder name: no path, nothing hidden, nothing that exists already.
#include <filesystem>
#include <string>
#include <string_view>

#include "ledger/book_creator.h"

namespace qb::ledger {

enum class ChartTemplate {
  kEmpty,    // no accounts: the accounts program makes the chart
  kStarter,  // the small chart `quillbook new` gives
  kDemo,     // the demo company's chart, every balance 0
};

struct NewSystem {
  std::string company;
  int year_end_month = 12;
  int fiscal_year = 0;  // two digits
  int open_month = 1;
  ChartTemplate chart = ChartTemplate::kEmpty;
};

// Empty when `name` can name a new book folder beside `book`, else why not.
std::string new_system_name_problem(const std::filesystem::path& book, std::string_view name);

// Creates the book and returns its folder. BookError for a name that cannot be used or
// options the creator refuses; nothing is left behind then. `extra_files` as in
// BookOptions (the help files).
std::filesystem::path start_new_system(const std::filesystem::path& book, std::string_view name,
                                       const NewSystem& system,
                                       std::vector<std::pair<std::string, std::string>> extra_files = {});

}  // namespace qb::ledger
