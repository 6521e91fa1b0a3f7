#pragma once
// The steps the utilities' screens share when they work on the whole book: the check, the
// backup made before a change, and the ledger's reasons put as the screens word them.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "ledger/book_check.h"
#include "utilities/state.h"

namespace qb::utilities {

// Every change made durable, then the check of the whole book, under "CHECKING THE BOOK".
ledger::BookCheck run_book_check(UtilitiesState& st);

// A backup of the whole book beside it under "MAKING A BACKUP", labelled `label`; nothing
// and the reason in `problem` when it cannot be made.
std::optional<std::filesystem::path> make_backup(UtilitiesState& st, std::string_view label, std::string& problem);

// On the function's screen, drawn again: the backup could not be made, why, and a key back
// to the menu.
void show_backup_failure(UtilitiesState& st, const std::string& problem);

// A text of the ledger's ("the folder needs a name") as a screen line: in capitals, between
// "** " and " **", cut to the screen's width.
std::string screen_message(std::string_view text);

// "January 2026 TO December 2026": the months of the fiscal year `years_on` years after the
// company's.
std::string fiscal_year_span(const ledger::Company& company, int years_on = 0);

// A date and time as the company shows dates: "12/31/2026" or "31/12/2026".
std::string shown_day(const ledger::Company& company, int year, int month, int day);

}  // namespace qb::utilities
