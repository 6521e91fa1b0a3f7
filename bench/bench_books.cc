/*
 * Makes the books the benchmarks run on, each at its first request, and keeps them for the rest of
 * the process. The first call of demo_book or full_journal_book makes a book below the run's
 * folder and remembers its path in a function-local static, which later calls return. The full
 * book starts as a created demo book whose journal, balance and month files are then overwritten
 * with generated records, without any posting. Both books are shared, so a benchmark that posts
 * works on a copy from copy_book.
 */
#include "bench_books.h"

#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/book.h"
#include "app/help_files.h"
#include "ledger/account_classes.h"
#include "ledger/balances.h"
#include "ledger/book_creator.h"
#include "ledger/chart.h"
#include "ledger/encoding.h"
#include "ledger/files.h"
#include "ledger/journal_records.h"
#include "machine/machine.h"

namespace qb::bench {
namespace {

namespace fs = std::filesystem;

// The process id in the name keeps concurrent runs apart. The destructor passes an error code, so
// a failed removal cannot throw out of it.
struct Folder {
  fs::path path = fs::temp_directory_path() / ("quillbook-bench-" + std::to_string(::getpid()));
  Folder() {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// The fixed December 2026 matches the open month and year that fill_journal puts in the month
// directory.
ledger::BookOptions demo_options() {
  ledger::BookOptions o;
  o.demo = true;
  o.today = std::pair{2026, 12};
  o.extra_files = {{"QBK1.HLP", std::string(app::embedded_help_file(1))},
                   {"QBK2.HLP", std::string(app::embedded_help_file(2))}};
  return o;
}

// Records laid end to end, record 1 first, as one file.
void write_file(const fs::path& path, const std::vector<machine::Bytes>& records) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const auto& r : records) out.write(reinterpret_cast<const char*>(r.data()), static_cast<std::streamsize>(r.size()));
  // Flushing before the test brings out a failed write of buffered bytes here; the stream's
  // destructor would swallow it.
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

machine::Bytes count_record(int length, int count) {
  machine::Bytes r(static_cast<std::size_t>(length), 0);
  ledger::put_int(r, 0, count);
  return r;
}

// `count` transactions spread over the twelve months of the fiscal year 2026, in date
// order, each a source account with the amount 0 in one line slot.
void fill_journal(const fs::path& book, int count) {
  machine::Machine machine;
  machine.dos.map_drive('A', book);
  ledger::Chart chart = ledger::load_chart(machine.dos, ledger::Drives{});
  // Holds chart positions from 1, not account numbers. It must not be empty, because the loop
  // below takes t modulo its size.
  std::vector<int> sources;
  for (int k = 1; k <= chart.account_count; ++k)
    if (ledger::is_source_account_number(chart.account_number(k))) sources.push_back(k);

  // Master, marks and amounts begin with an extra record, so transaction t is their record t + 1;
  // the account file has none, so there it is record t.
  std::vector<machine::Bytes> master{count_record(ledger::kMasterRecordLength, count)};
  std::vector<machine::Bytes> marks{machine::Bytes(ledger::kMarksRecordLength, 0)};
  std::vector<machine::Bytes> amounts{count_record(ledger::kLineRecordLength, count)};
  std::vector<machine::Bytes> accounts;
  std::array<std::vector<machine::Bytes>, ledger::kMonthSlots> index;
  ledger::MonthDirectory directory;
  directory.open_month = 12;
  directory.open_year = 26;
  std::vector<ledger::BalanceRecord> balances;
  auto cacbal = machine.dos.open_record("A:CACBAL.ACT", ledger::kBalanceRecordLength);
  for (int k = 1; k <= chart.account_count; ++k) balances.push_back(ledger::read_balance(*cacbal, k));
  cacbal->close();

  for (int t = 1; t <= count; ++t) {
    // With 32,767 transactions, t = 2731 gives 32760 / 32767 = 0 and month 1, and t = 2732 gives
    // 32772 / 32767 = 1 and month 2.
    int month = 1 + static_cast<int>(static_cast<long>(t - 1) * 12 / count);
    int source = sources[static_cast<std::size_t>(t) % sources.size()];
    char date[16];
    std::snprintf(date, sizeof date, "26%02d%02d", month, 1 + t % 28);
    auto& entries = index[static_cast<std::size_t>(month)];
    // The transaction's place in its month, from 1, is stored in its header and doubles as the
    // month's entry count.
    int d = static_cast<int>(entries.size()) + 1;
    master.push_back(ledger::encode_header({date, std::to_string(t % 100000), "JOURNAL ENTRY " + std::to_string(t), d}));
    marks.push_back(ledger::encode_marks({0, 'N', ' '}));
    amounts.push_back(machine::Bytes(ledger::kLineRecordLength, 0));
    machine::Bytes account(ledger::kLineAccountRecordLength, 0);
    ledger::put_int(account, 0, source);
    accounts.push_back(account);
    entries.push_back(ledger::encode_index_entry({t, t, 0, source, source}));
    directory.entry_count[static_cast<std::size_t>(month)] = d;
    if (directory.first_transaction[static_cast<std::size_t>(month)] == 0)
      directory.first_transaction[static_cast<std::size_t>(month)] = t;
    directory.last_transaction[static_cast<std::size_t>(month)] = t;
    // Chart positions start at 1, the vector at 0.
    ledger::BalanceRecord& b = balances[static_cast<std::size_t>(source - 1)];
    if (b.first_posting == 0) b.first_posting = t;
    b.last_posting = t;
  }
  write_file(book / "MASTER.JRN", master);
  write_file(book / "MSTPNT.JRN", marks);
  write_file(book / "LINE.JRN", amounts);
  write_file(book / "LINEPNT.JRN", accounts);
  for (int s = 0; s < ledger::kMonthSlots; ++s)
    write_file(book / ledger::month_index_file(s), index[static_cast<std::size_t>(s)]);
  std::vector<machine::Bytes> records;
  for (const auto& b : balances) records.push_back(ledger::encode_balance(b));
  write_file(book / "CACBAL.ACT", records);
  ledger::write_text_lines(machine.dos, "A:MONTH.JRN", ledger::month_directory_lines(directory));
}

}  // namespace

const fs::path& bench_folder() {
  static const Folder folder;
  return folder.path;
}

const fs::path& demo_book() {
  static const fs::path book = [] {
    fs::path p = bench_folder() / "demo";
    app::create_new_book(p, demo_options());
    return p;
  }();
  return book;
}

const fs::path& full_journal_book() {
  static const fs::path book = [] {
    fs::path p = bench_folder() / "full";
    ledger::create_book(p, demo_options());
    fill_journal(p, kFullJournal);
    return p;
  }();
  return book;
}

// The old copy goes first because fs::copy reports an error for a file that already exists, and
// stale files would stay.
void copy_book(const fs::path& book, const fs::path& copy) {
  fs::remove_all(copy);
  fs::copy(book, copy, fs::copy_options::recursive);
}

}  // namespace qb::bench
