/*
 * Names the steps that can fail, as values handed to common::guarded together with the work to be
 * done. The balance reader passes kReadBalance, for instance, and the report output passes
 * kWriteReport or kPrinterSetup.
 */
#pragma once
// The guarded operations of the statements program; the numbers are what the fatal error
// screen shows.
#include "common/location.h"

namespace qb::statements::location {
using common::Location;
// Each number should stay unique, or two different failures would look alike on the error screen.
inline constexpr Location kReadProgramMarker{100};
inline constexpr Location kReadHardware{110};
inline constexpr Location kOpenDataDisk{120};
inline constexpr Location kRecoverPosting{125};
inline constexpr Location kLoadCompany{130};
inline constexpr Location kLoadChart{140};
inline constexpr Location kOpenJournalDisk{150};
inline constexpr Location kReadMonthFile{160};
inline constexpr Location kOpenBalances{170};
inline constexpr Location kReadBalance{200};
inline constexpr Location kLoadFormat{300};
inline constexpr Location kSaveFormat{310};
inline constexpr Location kOpenOutput{400};
inline constexpr Location kWriteReport{410};
inline constexpr Location kPrinterSetup{420};
inline constexpr Location kCloseOutput{430};
inline constexpr Location kProbeDiskOne{500};
inline constexpr Location kStartMainMenu{600};
}  // namespace qb::statements::location
