#pragma once
// The name of a report's disk file: which names a report may be written to, and the field
// that asks for one. Every program's DISK output takes its name through here.
#include <functional>
#include <string>
#include <string_view>

#include "common/keys.h"
#include "common/ui.h"
#include "machine/dos.h"

namespace qb::common {

// True when a report may be written to `name`: a valid file name (not a device) on a
// mapped drive, not one of the book's own files (ledger/book_files.h) and not a folder.
bool report_file_name_ok(const machine::Dos& dos, std::string_view name);

struct ReportFileField {
  int row = 1;
  int col = 1;
  int width = 14;
  int help_page = 0;
  std::string start;  // what the field shows first, e.g. "JOURNAL.RPT"
};

// Asks for a report's disk file name in the field, upper-cased. A name that
// report_file_name_ok refuses, or none, rings the bell and the field is asked again.
// Returns the accepted name (scan_code 0 for Enter, else the key that ended the field),
// or the field's result as it stands when `leaves` takes its ending key as leaving.
FieldResult enter_report_file_name(Ui& ui, const ReportFileField& field,
                                   const std::function<bool(int scan_code)>& leaves);

}  // namespace qb::common
