#include "transactions/error_cases.h"

#include "common/message_box.h"
#include "machine/dos_error.h"
#include "transactions/locations.h"
#include "transactions/tables.h"
#include "transactions/working_files.h"

namespace qb::transactions {

using common::ErrorCase;
using common::Outcome;
using common::Prompt;

namespace {
ErrorCase with(Outcome outcome) {
  ErrorCase c;
  c.outcome = outcome;
  return c;
}
}  // namespace

ErrorCase transactions_error_case(TransactionsState& st, common::Location where, int code) {
  namespace m = message;
  if (where == location::kOpenDataDisk) {
    ErrorCase c = with(Outcome::kRetry);
    c.prompt = Prompt{m::kInsertDataDisk, m::kPressSpacebar, m::kEscToMainMenu};
    c.escape_choice = true;
    c.on_escape = [&st] { return_to_main_menu(st); };
    return c;
  }
  if (where == location::kStartMainMenu) {
    ErrorCase c = with(Outcome::kRetry);
    c.prompt = Prompt{m::kInsertProgramDisk, m::kPressSpacebar, 0};
    return c;
  }
  if (where == location::kRecoverPosting && code == machine::dos_code::kDiskFull) {
    // Finishing a change an interrupted run left behind: tried again once there is room.
    ErrorCase c = with(Outcome::kRetry);
    c.bell = true;
    c.prompt = Prompt{m::kDiskFull, m::kUseUtilitiesExtend, m::kEscToMainMenu};
    c.escape_choice = true;
    c.on_escape = [&st] { return_to_main_menu(st); };
    return c;
  }
  if (code == machine::dos_code::kDiskFull) {
    // The posting batch puts back what it wrote; the menu then reads the files again.
    ErrorCase c = with(Outcome::kMenu);
    c.bell = true;
    c.prompt = Prompt{m::kDiskFull, m::kUseUtilitiesExtend, m::kSpacebarToContinue};
    c.action = [&st] { st.reopen_after_failure = true; };
    return c;
  }
  if (code == machine::dos_code::kWriteProtected) {
    ErrorCase c = with(Outcome::kRetry);
    c.prompt = Prompt{m::kRemoveWriteProtect, m::kPressSpacebar, 0};
    return c;
  }
  if (where == common::location::kReadHelpPage) return with(Outcome::kHelpRecovery);
  if (where == location::kProbeDiskOne) {
    ErrorCase c = with(Outcome::kRetry);
    c.prompt = Prompt{m::kInsertProgramDisk, m::kPressSpacebar, 0};
    return c;
  }
  // The printer not taking a finished report is its set-up failing late: the retry hands
  // the whole report over again.
  if (where == location::kPrinterSetup ||
      (where == location::kCloseReport && machine::dos_code::printer_failure(code))) {
    ErrorCase c = with(Outcome::kRetry);
    c.bell = true;
    c.prompt = Prompt{m::kPrinterOnLine, m::kPressSpacebar, 0};
    c.action = [&st] { common::show_message_box(st.ui, m::kPrintingReport, m::kStopAndStart, m::kEscToAbort); };
    return c;
  }
  if (code == machine::dos_code::kDiskNotReady || code == machine::dos_code::kMediaError) {
    ErrorCase c = with(Outcome::kRetry);
    c.bell = true;
    return c;
  }
  return with(Outcome::kFatal);
}

}  // namespace qb::transactions
