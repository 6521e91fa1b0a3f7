#include "transactions/error_cases.h"

#include <gtest/gtest.h>

#include "common/location.h"
#include "machine/dos_error.h"
#include "transactions/locations.h"
#include "transactions/tables.h"

namespace qb::transactions {
namespace {

using common::Outcome;
namespace code = machine::dos_code;

// The case table decides by the failed location and the code, in its order of cases.
TEST(TransactionsErrorCases, OrderAndAnswers) {
  machine::Machine m;
  resident::Resident r(m);
  TransactionsState st(helpers::Runtime{m, r});
  struct Case {
    common::Location where;
    int code;
    Outcome outcome;
    int status;  // the prompt's first line, 0 for none
    bool bell;
  };
  const Case cases[] = {
      {location::kOpenDataDisk, code::kDiskFull, Outcome::kRetry, message::kInsertDataDisk, false},  // case 1 first
      {location::kStartMainMenu, code::kFileNotFound, Outcome::kRetry, message::kInsertProgramDisk, false},
      {location::kPosting, code::kDiskFull, Outcome::kMenu, message::kDiskFull, true},
      {location::kPosting, code::kWriteProtected, Outcome::kRetry, message::kRemoveWriteProtect, false},
      // A write-protect failure during a help read is taken by the write-protect case first.
      {common::location::kReadHelpPage, code::kWriteProtected, Outcome::kRetry, message::kRemoveWriteProtect, false},
      {common::location::kReadHelpPage, code::kFileNotFound, Outcome::kHelpRecovery, 0, false},
      {location::kProbeDiskOne, code::kFileNotFound, Outcome::kRetry, message::kInsertProgramDisk, false},
      {location::kPrinterSetup, code::kDeviceTimeout, Outcome::kRetry, message::kPrinterOnLine, true},
      // The printer not taking a finished report is asked about as its set-up is; a disk
      // file's close is not.
      {location::kCloseReport, code::kDeviceFault, Outcome::kRetry, message::kPrinterOnLine, true},
      {location::kCloseReport, code::kFileNotFound, Outcome::kFatal, 0, false},
      {location::kReadBalance, code::kDiskNotReady, Outcome::kRetry, 0, true},
      {location::kReadBalance, code::kMediaError, Outcome::kRetry, 0, true},
      {location::kReadBalance, code::kMediaError + 1, Outcome::kFatal, 0, false},  // above 72: fatal here
      {location::kLoadCompany, code::kFileNotFound, Outcome::kFatal, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.where.line) + " / " + std::to_string(c.code));
    common::ErrorCase answer = transactions_error_case(st, c.where, c.code);
    EXPECT_EQ(answer.outcome, c.outcome);
    EXPECT_EQ(answer.prompt.status, c.status);
    EXPECT_EQ(answer.bell, c.bell);
  }
  common::ErrorCase data_disk = transactions_error_case(st, location::kOpenDataDisk, code::kFileNotFound);
  EXPECT_TRUE(data_disk.escape_choice);
  EXPECT_EQ(data_disk.prompt.escape, message::kEscToMainMenu);
}

}  // namespace
}  // namespace qb::transactions
