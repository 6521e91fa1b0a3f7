/*
 * Converts the journal's records between bytes and structs, does the same for the text lines of
 * MONTH.JRN, and works out which month slot a date belongs to. Each encoder and its decoder share
 * one layout, so a change to one must be made in the other, or existing files are misread. Dates
 * are turned into integer keys first, and the slot follows from comparing such a key with the
 * fiscal start. Malformed dates come back as an empty optional or as an exception, depending on
 * the function called.
 */
#include "ledger/journal_records.h"

#include <stdexcept>

#include "ledger/damage.h"
#include "ledger/dates.h"
#include "ledger/encoding.h"
#include "ledger/files.h"

namespace qb::ledger {
namespace {
// Byte positions within a MASTER.JRN record, used for both writing and reading.
constexpr std::size_t kDateOffset = 0;
constexpr std::size_t kDateWidth = 6;
constexpr std::size_t kDocumentOffset = 6;
constexpr std::size_t kMemoOffset = 12;
constexpr std::size_t kIndexEntryOffset = 47;

// A view into the record, without a copy or a length check; the caller makes sure that the record
// is long enough and outlives the view.
std::string_view text_at(std::span<const std::uint8_t> record, std::size_t offset, std::size_t width) {
  return std::string_view(reinterpret_cast<const char*>(record.data()) + offset, width);
}

// `to` made a copy of `text` in the room it has: sized, then copied over, which costs less
// than an assignment for the many headers of a scan.
void copy_into(std::string& to, std::string_view text) {
  to.resize(text.size());
  text.copy(to.data(), text.size());
}
// The month slot of a date's YYYYMMDD key.
int month_slot_of_key(int key, int fiscal_start) {
  // Dropping the day leaves a YYYYMM number: with a start of 198712, 19880315 becomes 198803 and
  // gives slot 3, while 19871231 becomes 198712 and gives slot 0. The year plays no part above the
  // start, so a date after the fiscal year shares the slot of its month.
  const int yymm = key / 100;
  if (yymm <= fiscal_start) return 0;
  return yymm % 100;
}

}  // namespace

// Slot 0 is ADATE.JRN and slot 12 is MDATE.JRN.
std::string month_index_file(int s) {
  if (s < 0 || s >= kMonthSlots) throw std::out_of_range("month slot " + std::to_string(s) + " is outside 0..12");
  return std::string(1, static_cast<char>('A' + s)) + "DATE.JRN";
}

// Lets a scan parse the fiscal start once and pass the key on for each date.
int fiscal_start_key(const Company& company) {
  const std::optional<int> fiscal_start = yymm_key(company.fiscal_start);
  if (!fiscal_start) throw std::invalid_argument("not a YYMM date: " + company.fiscal_start);
  return *fiscal_start;
}

// A bad date gives an empty result, but a bad fiscal start throws, because it would spoil every
// date alike.
std::optional<int> month_slot_of_date(std::string_view date, const Company& company) {
  const std::optional<int> key = yymmdd_key(date);
  if (!key) return std::nullopt;
  return month_slot_of_key(*key, fiscal_start_key(company));
}

std::optional<int> month_slot_of_date(std::string_view date, int fiscal_start) {
  const std::optional<int> key = yymmdd_key(date);
  if (!key) return std::nullopt;
  return month_slot_of_key(*key, fiscal_start);
}

// For dates already known to be valid; any other throws.
int month_slot(std::string_view date, const Company& company) {
  const std::optional<int> slot = month_slot_of_date(date, company);
  if (!slot) throw std::invalid_argument("not a YYMMDD date: \"" + std::string(date) + "\"");
  return *slot;
}

machine::Bytes encode_header(const TransactionHeader& header) {
  // Blanks fill whatever the fields leave open.
  machine::Bytes record(kMasterRecordLength, ' ');
  put_text(record, kDateOffset, kDateWidth, header.date);
  put_text_right(record, kDocumentOffset, kDocumentWidth, header.document);
  put_text(record, kMemoOffset, kMemoWidth, header.memo);
  put_int(record, kIndexEntryOffset, header.index_entry);
  return record;
}

TransactionHeader decode_header(const machine::Bytes& record) {
  TransactionHeader header;
  decode_header_into(record, header);
  return header;
}

// Reuses the strings of `header`, so a scan can decode into the same one again and again. The
// padding goes from the side where encode_header puts it: the left of the document, the right of
// the memo. The date is kept at its full six characters.
void decode_header_into(std::span<const std::uint8_t> record, TransactionHeader& header) {
  // text_at does not check lengths, so this has to come before it.
  if (record.size() < kMasterRecordLength) throw std::out_of_range("field past the end of its record");
  copy_into(header.date, text_at(record, kDateOffset, kDateWidth));
  copy_into(header.document, trim_left(text_at(record, kDocumentOffset, kDocumentWidth)));
  copy_into(header.memo, trim_right(text_at(record, kMemoOffset, kMemoWidth)));
  header.index_entry = decode_int(record.subspan(kIndexEntryOffset, kIntBytes));
}

machine::Bytes encode_marks(const TransactionMarks& marks) {
  machine::Bytes record(kMarksRecordLength, ' ');
  put_int(record, 0, marks.name);
  record[2] = static_cast<std::uint8_t>(marks.cleared);
  record[3] = static_cast<std::uint8_t>(marks.flag);
  return record;
}

TransactionMarks decode_marks(const machine::Bytes& record) {
  TransactionMarks marks;
  marks.name = get_int(record, 0);
  // at() throws on a record too short to hold the marks.
  marks.cleared = static_cast<char>(record.at(2));
  marks.flag = static_cast<char>(record.at(3));
  return marks;
}

machine::Bytes encode_index_entry(const IndexEntry& entry) {
  machine::Bytes record(kIndexRecordLength, 0);
  put_int(record, 0, entry.transaction);
  put_int(record, 2, entry.first_slot);
  put_int(record, 4, entry.lines);
  put_int(record, 6, entry.lowest_account);
  put_int(record, 8, entry.highest_account);
  return record;
}

// The values are given in the order of the struct's fields. Journal::read_month_entries decodes
// the same layout on its own and has to change along with this.
IndexEntry decode_index_entry(const machine::Bytes& record) {
  return IndexEntry{get_int(record, 0), get_int(record, 2), get_int(record, 4), get_int(record, 6),
                    get_int(record, 8)};
}

// Two lines for the open month and year, then three for each of the 13 slots, 41 in all.
std::vector<std::string> month_directory_lines(const MonthDirectory& directory) {
  std::vector<std::string> lines{int_line(directory.open_month), int_line(directory.open_year)};
  for (std::size_t s = 0; s < kMonthSlots; ++s) {
    lines.push_back(int_line(directory.entry_count[s]));
    lines.push_back(int_line(directory.first_transaction[s]));
    lines.push_back(int_line(directory.last_transaction[s]));
  }
  return lines;
}

MonthDirectory parse_month_directory(const std::vector<std::string>& lines) {
  // Lines beyond the 41st are ignored.
  if (lines.size() < kMonthLines)
    throw LedgerDamage(kMonthFile, 0, "holds " + std::to_string(lines.size()) + " lines instead of 41");
  std::vector<int> values;
  for (std::size_t i = 0; i < kMonthLines; ++i) {
    auto v = parse_int_line(lines[i]);
    // Values must fit 16 bits, which also makes the cast to int below lossless.
    if (!v || *v < -32768 || *v > 32767)
      throw LedgerDamage(kMonthFile, 0, "line " + std::to_string(i + 1) + " \"" + lines[i] + "\" is no integer");
    // The first two lines are left to the narrower range checks further down.
    if (i >= 2 && *v < 0)
      throw LedgerDamage(kMonthFile, 0, "line " + std::to_string(i + 1) + " holds the negative value " + lines[i]);
    values.push_back(static_cast<int>(*v));
  }
  MonthDirectory d;
  d.open_month = values[0];
  d.open_year = values[1];
  if (d.open_month < 1 || d.open_month > 12)
    throw LedgerDamage(kMonthFile, 0, "open month " + std::to_string(d.open_month) + " is outside 1..12");
  if (d.open_year < 0 || d.open_year > 99)
    throw LedgerDamage(kMonthFile, 0, "open year " + std::to_string(d.open_year) + " is not two digits");
  for (std::size_t s = 0; s < kMonthSlots; ++s) {
    d.entry_count[s] = values[2 + 3 * s];
    d.first_transaction[s] = values[3 + 3 * s];
    d.last_transaction[s] = values[4 + 3 * s];
  }
  return d;
}

}  // namespace qb::ledger
