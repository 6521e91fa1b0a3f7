/*
 * Gives the utilities' screens their shared work on the whole book and the wording of its results.
 * The check and the backup both show a message box, make a checkpoint through the book's writer
 * and then call the ledger, so what they read includes the changes recorded so far. The text
 * helpers change no state.
 */
#include "utilities/book_work.h"

#include <cctype>

#include "common/message_box.h"
#include "common/notices.h"
#include "common/title_block.h"
#include "ledger/book_backup.h"
#include "ledger/dates.h"

namespace qb::utilities {
namespace {

namespace m = common::book_message;
constexpr std::size_t kScreenWidth = 80;

std::string two_digits(int v) { return std::string{static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)}; }

void checkpoint(UtilitiesState& st) {
  common::guarded(st.ui(), location::kCheckpoint, [&] { st.book.writer->checkpoint(); });
}

}  // namespace

ledger::BookCheck run_book_check(UtilitiesState& st) {
  common::show_message_box(st.ui(), m::kCheckingBook, m::kDoNotInterrupt, 0);
  checkpoint(st);
  ledger::BookCheck check;
  // The result is assigned to a variable outside the lambda, since guarded takes an action and
  // hands no value back here.
  common::guarded(st.ui(), location::kCheckBook, [&] { check = ledger::check_book(st.book.dos(), st.book.drives); });
  return check;
}

std::optional<std::filesystem::path> make_backup(UtilitiesState& st, std::string_view label, std::string& problem) {
  common::show_message_box(st.ui(), m::kMakingBackup, m::kDoNotInterrupt, 0);
  checkpoint(st);
  try {
    return ledger::back_up_book(st.folder, label);
  } catch (const ledger::BackupError& e) {
    // `problem` is set on this path alone, so the caller should look at the returned path first.
    // Exceptions other than BackupError pass through to the caller.
    problem = e.what();
    return std::nullopt;
  }
}

void show_backup_failure(UtilitiesState& st, const std::string& problem) {
  common::draw_function_heading(st.book, item_name(st.selection));
  common::show_message_line(st.ui(), 9, "** THE BACKUP COULD NOT BE MADE; NOTHING WAS CHANGED **");
  common::show_notice(st.ui(), screen_message(problem), kMenuTitle);
}

std::string screen_message(std::string_view text) {
  std::string shown = "** ";
  for (char c : text) shown += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The opening "** " and closing " **" take six columns, which leaves 74 for the text; the cut
  // comes before the closing mark so that it is still shown.
  if (shown.size() + 3 > kScreenWidth) shown.resize(kScreenWidth - 3);
  return shown + " **";
}

std::string fiscal_year_span(const ledger::Company& company, int years_on) {
  const int first_year = ledger::full_year(company.fiscal_year) + years_on;
  // A fiscal year that starts in January ends in the same calendar year, any other in the next:
  // first month 7 and fiscal year 2026 give "July 2026 TO June 2027".
  const int last_year = first_year + (company.first_fiscal_month == 1 ? 0 : 1);
  return common::month_and_year(company.first_fiscal_month, first_year % 100) + " TO " +
         common::month_and_year(company.year_end_month, last_year % 100);
}

std::string shown_day(const ledger::Company& company, int year, int month, int day) {
  const std::string dm = company.european_dates ? two_digits(day) + "/" + two_digits(month)
                                                : two_digits(month) + "/" + two_digits(day);
  return dm + "/" + std::to_string(year);
}

}  // namespace qb::utilities
