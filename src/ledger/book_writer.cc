/*
 * Creates a complete book from a BookContent, one group of files after another, with a journal
 * that has no transactions yet. An account or name gets its index from its place in the content's
 * vectors, counted from 1, and the record files and sort orders all rely on that same numbering.
 * Files with a leading count or placeholder record hold item n in record n + 1; the balance,
 * budget and order files hold it in record n. The functions keep no state between them, so the
 * content must not change during the run.
 */
#include "ledger/book_writer.h"

#include "helpers/text_order.h"
#include "ledger/balances.h"
#include "ledger/chart.h"
#include "ledger/company.h"
#include "ledger/encoding.h"
#include "ledger/files.h"
#include "ledger/journal_records.h"
#include "ledger/names.h"
#include "ledger/report_formats.h"
#include "ledger/write_batch.h"

namespace qb::ledger {
namespace {

// Data and journal files share drive A:, so the two path helpers below differ only in the disk
// they ask for.
const Drives kBookDrives{'A', 'A'};

std::string data_path(std::string_view name) { return ledger_path(name, Disk::Data, kBookDrives); }
std::string journal_path(std::string_view name) { return ledger_path(name, Disk::Journal, kBookDrives); }

// Holds for 0..99 only: 7 gives "07", but 100 would put the character after '9' in the first
// place.
std::string two_digits(int v) { return std::string{static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)}; }

// A record file holding exactly these records, 1 onwards (none: an empty file).
void write_records(machine::Dos& dos, const std::string& path, int length, const std::vector<machine::Bytes>& records) {
  auto file = dos.open_record(path, length);
  for (std::size_t i = 0; i < records.size(); ++i) file->write(static_cast<long>(i) + 1, records[i]);
  file->close();
}

// The count goes into the first integer of the record and the rest stays zero. It fills record 1
// of a file whose items start at record 2, and a count of 0 marks such a file as having no items.
machine::Bytes count_record(int length, int count) {
  machine::Bytes record(static_cast<std::size_t>(length), 0);
  put_int(record, 0, count);
  return record;
}

void write_company(machine::Dos& dos, const BookContent& book) {
  // The month after the year-end month, which becomes the first month of the trend line: 3 gives
  // 4, and 12 wraps to 1.
  int first_month = book.year_end_month == 12 ? 1 : book.year_end_month + 1;
  std::vector<std::string> ci{book.company};
  ci.insert(ci.end(), book.company_details.begin(), book.company_details.end());
  ci.insert(ci.end(), {book.european_dates ? "E" : "", book.cents_entry ? "C" : "", std::to_string(first_month),
                       two_digits(book.year_end_month),
                       two_digits(book.fiscal_year), book.budget_in_use ? "Y" : "N"});
  // Index 0 stays unused, as company_lines expects, so each value moves up by one. The second
  // bound keeps surplus values from running past the array.
  std::array<std::string, kCompanyLines + 1> values{};
  for (std::size_t i = 0; i < ci.size() && i < kCompanyLines; ++i) values[i + 1] = ci[i];
  write_text_lines(dos, data_path(kCompanyFile), company_lines(values));
  write_text_lines(dos, data_path(kDataMarkerFile), {int_line(1)});
}

void write_chart(machine::Dos& dos, const BookContent& book) {
  int count = static_cast<int>(book.accounts.size());
  std::vector<machine::Bytes> records{count_record(kAccountRecordLength, count)};
  // The blank entry keeps account n at index n; build_chart replaces it with its own text for
  // index 0.
  std::vector<std::string> texts{""};
  for (const auto& a : book.accounts) {
    records.push_back(encode_account(a.number, a.title));
    // The title must start at the sixth character for build_chart to sort by it, which takes a
    // four-digit number: "1100 CHECKING" has its title at offset 5.
    texts.push_back(std::to_string(a.number) + " " + a.title);
  }
  write_records(dos, data_path(kAccountFile), kAccountRecordLength, records);
  write_text_lines(dos, data_path(kAccountOrderFile), account_order_lines(build_chart(texts)));
}

void write_balances(machine::Dos& dos, const BookContent& book) {
  std::vector<machine::Bytes> current, previous, budget;
  for (const auto& a : book.accounts) {
    BalanceRecord now;
    // Nothing is posted yet, so each running balance equals the opening: an opening of 250 puts
    // 250 in every slot. Filling only the first slot would leave the later months without the
    // amount brought forward.
    now.slot.fill(a.opening);
    now.last_document = a.last_document;
    current.push_back(encode_balance(now));
    BalanceRecord before;
    before.slot = a.previous;
    previous.push_back(encode_balance(before));
    budget.push_back(encode_budget(a.budget));
  }
  write_records(dos, data_path(kCurrentBalanceFile), kBalanceRecordLength, current);
  write_records(dos, data_path(kPreviousBalanceFile), kBalanceRecordLength, previous);
  write_records(dos, data_path(kBudgetFile), kBudgetRecordLength, budget);
}

void write_names(machine::Dos& dos, const BookContent& book) {
  int count = static_cast<int>(book.names.size());
  // The blank name holds record 1 so that name n lies in record n + 1, the same place as its
  // address, whose file has the count in record 1.
  std::vector<machine::Bytes> texts{encode_name("")};
  std::vector<machine::Bytes> addresses{count_record(kAddressRecordLength, count)};
  std::vector<std::string> sort_texts{""};
  for (const auto& n : book.names) {
    texts.push_back(encode_name(n.name));
    addresses.push_back(encode_address(n.address));
    sort_texts.push_back(n.name);
  }
  write_records(dos, data_path(kNamesFile), kNameRecordLength, texts);
  write_records(dos, data_path(kAddressFile), kAddressRecordLength, addresses);
  // Index 0 of the texts is a placeholder, so positions 1..count of the result hold the name
  // indices in sorted order. They are written from record 1, with no leading record.
  auto order = helpers::sort_index(sort_texts, count);
  std::vector<machine::Bytes> order_records;
  for (int i = 1; i <= count; ++i) {
    machine::Bytes record(kNameOrderRecordLength, 0);
    put_int(record, 0, order[static_cast<std::size_t>(i)]);
    order_records.push_back(record);
  }
  write_records(dos, data_path(kNameOrderFile), kNameOrderRecordLength, order_records);
}

void write_journal(machine::Dos& dos, const BookContent& book) {
  // The directory needs only the open month and year; its other fields keep their defaults, as no
  // month has any transactions.
  MonthDirectory directory;
  directory.open_month = book.open_month;
  directory.open_year = book.open_year;
  write_text_lines(dos, journal_path(kMonthFile), month_directory_lines(directory));
  write_records(dos, journal_path(kMasterFile), kMasterRecordLength, {count_record(kMasterRecordLength, 0)});
  // One zero record stands where the master file has its count, so the marks of transaction n can
  // lie in record n + 1. The line account and month index files have no such leading record and
  // start empty.
  write_records(dos, journal_path(kMarksFile), kMarksRecordLength, {machine::Bytes(kMarksRecordLength, 0)});
  write_records(dos, journal_path(kLineFile), kLineRecordLength, {count_record(kLineRecordLength, 0)});
  write_records(dos, journal_path(kLineAccountFile), kLineAccountRecordLength, {});
  for (int s = 0; s < kMonthSlots; ++s) write_records(dos, journal_path(month_index_file(s)), kIndexRecordLength, {});
  write_records(dos, journal_path(kIntentFile), 1, {});  // the batch writer's log, empty: retired
  write_text_lines(dos, journal_path(kJournalMarkerFile), {int_line(1)});
}

void write_program_files(machine::Dos& dos) {
  // These paths name the drive themselves, so changing kBookDrives would not move these files.
  write_text_lines(dos, std::string("A:") + kHardwareFile, HardwareFile::for_new_book().lines());
  write_text_lines(dos, std::string("A:") + kProgramMarkerFile, {int_line(1)});
  write_text_lines(dos, std::string("A:") + kProgramDiskOneFile, {int_line(1)});
}

}  // namespace

void write_book(machine::Dos& dos, const BookContent& book) {
  write_company(dos, book);
  write_chart(dos, book);
  write_balances(dos, book);
  write_names(dos, book);
  write_journal(dos, book);
  // Reports are numbered from 1, and each default layout is derived from the book's own content. A
  // write that throws ends the run here, and the files already written stay on the drive.
  for (int r = 1; r <= kReportCount; ++r) save_format(dos, kBookDrives.data, r, default_format(r, book));
  write_program_files(dos);
}

}  // namespace qb::ledger
