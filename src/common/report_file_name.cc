/*
 * Checks a report's file name against the drives, the book's files and the host's file system, and
 * repeats the name field until a name passes or the user leaves.
 */
#include "common/report_file_name.h"

#include <filesystem>
#include <system_error>

#include "common/screen.h"
#include "ledger/book_files.h"
#include "machine/dos_error.h"

namespace qb::common {

bool report_file_name_ok(const machine::Dos& dos, std::string_view name) {
  try {
    machine::DosName parsed = dos.parse(name);
    // The drive is checked before host_path is asked for a path on it.
    if (parsed.is_device() || !dos.drive_mapped(parsed.drive) || ledger::is_book_file(parsed.name)) return false;
    std::error_code ec;
    std::filesystem::file_status status = std::filesystem::status(dos.host_path(parsed), ec);
    // A new name passes, and so does an existing regular file.
    return !std::filesystem::exists(status) || std::filesystem::is_regular_file(status);
  } catch (const machine::DosError&) {
    return false;
  }
}

FieldResult enter_report_file_name(Ui& ui, const ReportFileField& field,
                                   const std::function<bool(int scan_code)>& leaves) {
  for (;;) {
    locate(ui, field.row, field.col, true);
    ui.help.help_page = field.help_page;
    FieldResult name = enter_field(ui, field.start, field.width, true);
    // Leaving is tested before the name, so a bad name cannot hold the user in the field. Enter,
    // scan code 0, is not offered to `leaves`.
    if (name.scan_code != 0 && leaves(name.scan_code)) return name;
    if (report_file_name_ok(ui.rt.machine.dos, name.text)) return name;
    bell(ui);
  }
}

}  // namespace qb::common
