#pragma once
// The guarded operations of the transactions program; the numbers are what the fatal error
// screen shows.
#include "common/location.h"

namespace qb::transactions::location {
using common::Location;
inline constexpr Location kReadHardware{100};
inline constexpr Location kOpenHelp{110};
inline constexpr Location kOpenDataDisk{120};
inline constexpr Location kLoadCompany{130};
inline constexpr Location kLoadChart{140};
inline constexpr Location kLoadNames{150};
inline constexpr Location kOpenJournal{160};
inline constexpr Location kOpenBalances{170};
inline constexpr Location kRecoverPosting{180};
inline constexpr Location kReadTransaction{200};
inline constexpr Location kReadBalance{210};
inline constexpr Location kPosting{300};
inline constexpr Location kWriteWorkingState{310};
inline constexpr Location kWriteNames{320};
inline constexpr Location kProbeDiskOne{400};
inline constexpr Location kPrinterSetup{500};
inline constexpr Location kPrintLine{510};
inline constexpr Location kOpenReport{520};
inline constexpr Location kCloseReport{530};
inline constexpr Location kReadAddress{540};
// A report's output (common::ReportOutput): closing a printed report hands the job to the
// printer, and a printer that does not take it is treated as a failed printer set-up.
inline constexpr common::ReportLocations kReportOutput{kOpenReport, kPrintLine, kPrinterSetup, kCloseReport};
inline constexpr Location kStartMainMenu{600};
}  // namespace qb::transactions::location
