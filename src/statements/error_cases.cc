/*
 * Picks the answer to a failure from the place where it happened and its error code. The tests run
 * from special to general and the first match wins, so moving one can change the answer to a
 * failure that fits several. The result only describes prompts, outcomes and follow-up steps;
 * those steps hold a reference to the state, which must outlive them.
 */
#include "statements/error_cases.h"

#include "machine/dos_error.h"
#include "statements/locations.h"
#include "statements/program_files.h"
#include "statements/program_tables.h"

namespace qb::statements {

using common::ErrorCase;
using common::Outcome;
namespace code = machine::dos_code;

ErrorCase statements_error_case(StatementsState& st, common::Location where, int c) {
  namespace m = message;
  if (where == location::kStartMainMenu)
    return ErrorCase::retry().with_prompt(m::kInsertProgramDisk, m::kPressSpacebar);
  if (where == location::kOpenDataDisk)
    return ErrorCase::retry()
        .with_prompt(m::kInsertDataDisk, m::kPressSpacebar, m::kEscForMenu)
        .with_escape(Outcome::kMenu, [&st] { return_to_main_menu(st); });
  // Esc gives the output up: the guarded write returns false and the report stops.
  if (where == location::kPrinterSetup || code::printer_failure(c))
    return ErrorCase::retry()
        .with_prompt(m::kPrinterReady, m::kPressSpacebar, m::kEscForMenu)
        .with_escape(Outcome::kSkip);
  // Stands before the disk probe test, so a write-protected disk met there gets this prompt and
  // not the one for the program disk.
  if (c == code::kWriteProtected) return ErrorCase::retry().with_prompt(m::kRemoveWriteProtect, m::kPressSpacebar);
  if (where == common::location::kReadHelpPage) return ErrorCase::of(Outcome::kHelpRecovery);
  if (where == location::kProbeDiskOne)
    return ErrorCase::retry().with_prompt(m::kInsertProgramDisk, m::kPressSpacebar);
  // Must precede the general disk-full case, which offers no retry.
  if (where == location::kRecoverPosting && c == code::kDiskFull)
    return ErrorCase::retry()
        .with_prompt(m::kDiskFull, m::kUseUtilitiesExtend, m::kEscForMenu)
        .with_escape(Outcome::kMenu, [&st] { return_to_main_menu(st); });
  if (c == code::kDiskFull)
    return ErrorCase::of(Outcome::kMenu)
        .with_prompt(m::kDiskFull, m::kUseUtilitiesExtend, m::kEscForMenu)
        .then([&st] { open_balance_files(st); });
  // Codes above kWriteProtected can be tried again after a bell; the remaining lower ones are
  // fatal.
  if (c > code::kWriteProtected) return ErrorCase::retry().with_bell();
  return ErrorCase::fatal();
}

}  // namespace qb::statements
