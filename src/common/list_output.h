#pragma once
// Printing a list of the book (the names with their addresses, the chart of accounts) to
// the printer, a disk file or the screen: the choice of output on the program's screen,
// then the pages, each under its heading.
//
// The messages are those of the book programs' tables (book_message); the output is a
// ReportOutput (common/report_output.h) under the list locations of common/location.h.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/report_output.h"
#include "common/ui.h"

namespace qb::common {

struct ListOutput {
  OutputKind kind = OutputKind::Printer;
  std::string file;  // the disk file (for the printer, the name of the printed job)
};

inline constexpr ReportLocations kListLocations{location::kOpenListOutput, location::kWriteList,
                                                location::kListPrinterSetup, location::kCloseListOutput};

// On a screen the caller drew: at `row`, "OUTPUT TO" and PRINTER, DISK, SCREEN at columns
// 21, 31 and 41, the current one highlighted. Any key but Enter, F2 and F3 moves to the
// next one (Left to the one before); Enter takes it. DISK then asks for the file name on
// the next row ("FILENAME: " at column 31, 14 characters at 41, `default_file` offered); a
// name that report_file_name_ok (common/report_file_name.h) refuses rings the bell. F2 or
// F3 gives nothing.
std::optional<ListOutput> choose_list_output(Ui& ui, int row, const std::string& default_file, int device_help,
                                             int file_help);

struct ListPages {
  std::string title;                 // centred on each page's first line, the page number at the end
  std::string company;               // centred on the second line
  std::vector<std::string> heading;  // the column headings after an empty line
};

// Lines on a printed or disk page, heading included; a screen page is a screenful.
inline constexpr int kListPageLines = 55;
inline constexpr int kScreenPageLines = 23;

// The start message (the printer reminder for the printer), a key (Esc: nothing is
// printed), then the pages. The space bar pauses, Esc stops. The printer first gets its
// 80-column set-up; printed and disk pages end with a form feed, a screen page waits for a
// key.
void print_list(Ui& ui, const ListOutput& output, const ListPages& pages, const std::vector<std::string>& lines,
                const PrinterCodes& codes);

}  // namespace qb::common
