#pragma once
// The system's program files: the loader registers each program under its name, and the
// programs start one another by it.
namespace qb::common {

inline constexpr const char* kTitleProgram = "GREETP";
inline constexpr const char* kMainMenuProgram = "LDGMENUP.LDG";
inline constexpr const char* kTransactionsProgram = "ENTRYP.LDG";
inline constexpr const char* kStatementsProgram = "STMTSP.LDG";
inline constexpr const char* kNamesProgram = "PAYEEP.LDG";
inline constexpr const char* kAccountsProgram = "CHARTP.LDG";
inline constexpr const char* kUtilitiesProgram = "TOOLSP.LDG";

}  // namespace qb::common
