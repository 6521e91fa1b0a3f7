#pragma once
// The three numbered message tables of a program, shown by show_message_box: status
// (line 1), instruction (line 2) and escape (line 3). Numbers count from 1; 0 means no line.
#include <string>
#include <vector>

namespace qb::common {

struct MessageTables {
  std::vector<std::string> status{""};  // [0] unused
  std::vector<std::string> instruction{""};
  std::vector<std::string> escape{""};
};

MessageTables menu_messages();
MessageTables transactions_messages();
MessageTables statements_messages();
// The tables of the programs that keep a book's files (names, accounts, utilities).
MessageTables book_program_messages();

// Their message numbers.
namespace book_message {
inline constexpr int kReadingFiles = 1, kWritingFiles = 2, kInsertDataDisk = 3, kRemoveWriteProtect = 4,
                     kInsertProgramDisk = 5, kDiskFull = 6, kLoadingMainMenu = 7, kPrinterOnLine = 8,
                     kPrintingReport = 9, kCheckingBook = 10, kMakingBackup = 11, kWorking = 12;
inline constexpr int kDoNotInterrupt = 1, kPressSpacebar = 2, kStopAndStart = 3, kUseUtilitiesExtend = 4;
inline constexpr int kEscToMainMenu = 1, kEscToAbort = 2, kSpacebarToContinue = 3;
}  // namespace book_message

}  // namespace qb::common
