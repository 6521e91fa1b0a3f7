#pragma once
// The records of the journal files.
//
// MASTER.JRN, length 49, record 1 = transaction_count; transaction t in record t + 1:
//   bytes 1-6 DATE (YYMMDD)   7-12 DOCUMENT # (right-justified)   13-47 MEMO
//   bytes 48-49 index entry: the record of this transaction in its month index file
// MSTPNT.JRN, length 4, record 1 unused; transaction t in record t + 1:
//   bytes 1-2 NAME (name number)   byte 3 CLEARED ("Y"/"N")   byte 4 FLAG
// Line slot k = LINEPNT.JRN record k (account index, binary integer, length 2, no header)
//             + LINE.JRN record k + 1 (amount, packed decimal, length 8; record 1 = slot_count)
// Month index file of slot s = the letter 'A' + s followed by "DATE.JRN", length 10, entry d
// in record d: transaction, first slot, lines, lowest account, highest account (binary
// integers). Transaction 0 = an empty entry.
// MONTH.JRN, 41 integer lines: open_month, open_year, then for s = 0..12 entry_count(s),
// first_transaction(s), last_transaction(s).
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/company.h"
#include "ledger/decimal.h"
#include "machine/dos.h"

namespace qb::ledger {

inline constexpr const char* kMasterFile = "MASTER.JRN";
inline constexpr const char* kMarksFile = "MSTPNT.JRN";
inline constexpr const char* kLineFile = "LINE.JRN";
inline constexpr const char* kLineAccountFile = "LINEPNT.JRN";
inline constexpr const char* kMonthFile = "MONTH.JRN";
inline constexpr const char* kJournalMarkerFile = "DATA.JRN";
inline constexpr int kMasterRecordLength = 49;
inline constexpr int kMarksRecordLength = 4;
inline constexpr int kLineRecordLength = 8;
inline constexpr int kLineAccountRecordLength = 2;
inline constexpr int kIndexRecordLength = 10;
inline constexpr int kMonthSlots = 13;
// Transaction numbers, line slots and index entries are 16-bit binary integers.
inline constexpr int kMaxJournalRecord = 32767;
inline constexpr int kMonthLines = 41;
inline constexpr int kAllAccountsAbove = 999;
inline constexpr std::size_t kDocumentWidth = 6;
inline constexpr std::size_t kMemoWidth = 35;

// "ADATE.JRN" for slot 0 .. "MDATE.JRN" for slot 12.
std::string month_index_file(int s);

// The month slot of a YYMMDD date: its month when its YYMM lies after fiscal_start, else
// 0. std::invalid_argument for a text that is no date.
int month_slot(std::string_view date, const Company& company);
// The same, the date read once; nullopt for a text that is no date.
std::optional<int> month_slot_of_date(std::string_view date, const Company& company);
// The company's fiscal_start as a YYYYMM key; std::invalid_argument when it is no YYMM.
int fiscal_start_key(const Company& company);
// month_slot_of_date with the fiscal start read once for many dates (fiscal_start_key).
std::optional<int> month_slot_of_date(std::string_view date, int fiscal_start);

struct TransactionHeader {
  std::string date;      // YYMMDD
  std::string document;  // without its padding; empty when none
  std::string memo;      // without trailing blanks
  int index_entry = 0;
};

struct TransactionMarks {
  int name = 0;
  char cleared = 'N';
  char flag = ' ';
};

struct IndexEntry {
  int transaction = 0;
  int first_slot = 0;
  int lines = 0;
  int lowest_account = 0;
  int highest_account = 0;
  bool empty() const { return transaction == 0; }
  // The account range the entry stands for; a highest account above 999 means all.
  int range_low() const { return highest_account > kAllAccountsAbove ? 0 : lowest_account; }
  int range_high() const { return highest_account > kAllAccountsAbove ? 250 : highest_account; }
  bool touches(int low, int high) const { return range_low() <= high && low <= range_high(); }
};

struct MonthDirectory {
  int open_month = 1;
  int open_year = 0;
  std::array<int, kMonthSlots> entry_count{};
  std::array<int, kMonthSlots> first_transaction{};
  std::array<int, kMonthSlots> last_transaction{};
};

machine::Bytes encode_header(const TransactionHeader& header);
TransactionHeader decode_header(const machine::Bytes& record);
// The same into `header`, whose texts keep their room; the record is 49 bytes.
void decode_header_into(std::span<const std::uint8_t> record, TransactionHeader& header);
machine::Bytes encode_marks(const TransactionMarks& marks);
TransactionMarks decode_marks(const machine::Bytes& record);
machine::Bytes encode_index_entry(const IndexEntry& entry);
IndexEntry decode_index_entry(const machine::Bytes& record);
std::vector<std::string> month_directory_lines(const MonthDirectory& directory);
// LedgerDamage for too few lines, a line that is no integer, or values out of range.
MonthDirectory parse_month_directory(const std::vector<std::string>& lines);

}  // namespace qb::ledger
