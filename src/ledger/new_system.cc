/*
 * Makes a new book in a folder beside the current one. The name check answers with a reason as
 * text, empty when the name will do; start_new_system runs it first and throws that same text as
 * BookError. Only then is the chosen chart turned into creator options, and create_book does the
 * writing.
 */
#include "ledger/new_system.h"

#include <cctype>

#include "ledger/demo_book.h"

namespace qb::ledger {
namespace {

namespace fs = std::filesystem;
constexpr std::size_t kLongestName = 64;

// The demo company's accounts with nothing on them.
std::vector<AccountSpec> demo_chart(int year_end_month) {
  std::vector<AccountSpec> accounts;
  for (const AccountSpec& a : demo_book(year_end_month).accounts) {
    // Only number and title are copied, so balances and the rest stay at AccountSpec's defaults.
    AccountSpec blank;
    blank.number = a.number;
    blank.title = a.title;
    accounts.push_back(blank);
  }
  return accounts;
}

}  // namespace

std::string new_system_name_problem(const fs::path& book, std::string_view name) {
  if (name.empty()) return "the folder needs a name";
  if (name.size() > kLongestName) return "a folder name has at most " + std::to_string(kLongestName) + " characters";
  if (name.front() == '.') return "a folder name cannot start with a dot";
  // Unsigned, because std::isalnum is undefined for the negative values a plain char can hold.
  // Slashes and colons fail here, which keeps the name a single path component.
  for (unsigned char c : name)
    if (!(std::isalnum(c) || c == '-' || c == '_' || c == ' ' || c == '.'))
      return "a folder name holds only letters, digits, blanks and . - _";
  std::error_code ec;
  fs::path folder = fs::absolute(book).lexically_normal().parent_path() / std::string(name);
  // symlink_status does not follow links, so a link whose target is gone still counts as taken.
  if (fs::exists(fs::symlink_status(folder, ec))) return "a folder or file named " + std::string(name) + " exists already";
  return {};
}

fs::path start_new_system(const fs::path& book, std::string_view name, const NewSystem& system,
                          std::vector<std::pair<std::string, std::string>> extra_files) {
  if (std::string problem = new_system_name_problem(book, name); !problem.empty()) throw BookError(problem);
  fs::path folder = fs::absolute(book).lexically_normal().parent_path() / std::string(name);
  BookOptions options;
  options.company = system.company;
  options.year_end_month = system.year_end_month;
  options.fiscal_year = system.fiscal_year;
  options.open_month = system.open_month;
  // kStarter matches neither test: options.chart stays unset and the creator's default applies.
  if (system.chart == ChartTemplate::kEmpty) options.chart = std::vector<AccountSpec>{};
  if (system.chart == ChartTemplate::kDemo) options.chart = demo_chart(system.year_end_month);
  options.extra_files = std::move(extra_files);
  create_book(folder, options);
  return folder;
}

}  // namespace qb::ledger
