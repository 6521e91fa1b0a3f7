/*
 * Builds a new book folder from a set of options. Gathering comes first: the content is put
 * together and checked in memory, so bad options are refused before anything is written to disk.
 * The content is then written into a staging folder beside the target, synced as a whole and
 * renamed into place. Errors from gathering or writing reach the caller as BookError, and a failed
 * write takes the staging folder with it.
 */
#include "ledger/book_creator.h"

#include "ledger/account_classes.h"

#include <unistd.h>

#include <chrono>

#include "ledger/book_input.h"
#include "ledger/chart.h"
#include "ledger/book_writer.h"
#include "ledger/chart.h"
#include "ledger/demo_book.h"
#include "machine/cp437.h"
#include "machine/machine.h"

namespace qb::ledger {
namespace {

namespace fs = std::filesystem;
constexpr std::size_t kCompanyNameWidth = 40;

// The system clock counts in UTC, so the year and month are those of UTC, not of the local time
// zone.
std::pair<int, int> clock_today() {
  auto days = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  std::chrono::year_month_day ymd{days};
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month()))};
}

void check_range(int value, int low, int high, const char* what) {
  if (value < low || value > high)
    throw BookError(std::string(what) + " " + std::to_string(value) + " is outside " + std::to_string(low) + ".." +
                    std::to_string(high));
}

// Sets the fiscal year and the open month with its year.
void place_in_time(BookContent& book, const BookOptions& options) {
  int m0 = book.year_end_month;
  // The fiscal year starts in the month after the year end: year-end month 6 gives 7, while 12
  // wraps round to 1.
  int first = m0 == 12 ? 1 : m0 + 1;
  auto [year, month] = options.today ? *options.today : clock_today();
  if (options.fiscal_year) {
    check_range(*options.fiscal_year, 0, 99, "fiscal year");
    book.fiscal_year = *options.fiscal_year;
    // With a given fiscal year, today's month plays no part; the book opens at the start of that
    // year unless a month was asked for.
    book.open_month = options.open_month ? *options.open_month : first;
  } else {
    book.open_month = options.open_month ? *options.open_month : month;
    // The fiscal year holding the open month of this calendar year.
    bool started_last_year = m0 != 12 && book.open_month <= m0;
    // A fiscal year is numbered by the calendar year it starts in. With year-end month 6 and March
    // 2025 open, 3 <= 6 means it started in 2024, so the result is 24.
    book.fiscal_year = ((year - (started_last_year ? 1 : 0)) % 100 + 100) % 100;
  }
  check_range(book.open_month, 1, 12, "open month");
  bool in_second_calendar_year = m0 != 12 && book.open_month < first;
  // Months before the first fiscal month fall in the next calendar year. Fiscal year 99 with
  // year-end month 6 and open month 3 gives (99 + 1) % 100 = 0.
  book.open_year = (book.fiscal_year + (in_second_calendar_year ? 1 : 0)) % 100;
}

BookContent gather(const BookOptions& options) {
  check_range(options.year_end_month, 1, 12, "year-end month");
  if (options.demo && (options.accounts_csv || options.names_csv || options.chart))
    throw BookError("--demo brings its own accounts and names; it cannot be combined with --accounts or --names");
  BookContent book = options.demo ? demo_book(options.year_end_month) : BookContent{};
  if (!options.demo) {
    book.company = "MY COMPANY";
    book.year_end_month = options.year_end_month;
    if (options.chart && options.accounts_csv) throw BookError("a book's chart comes from one place, not two");
    book.accounts = options.chart          ? *options.chart
                    : options.accounts_csv ? read_accounts_csv(*options.accounts_csv)
                                           : starter_accounts();
    if (book.accounts.size() > static_cast<std::size_t>(kMaxAccounts))
      throw BookError("a chart holds at most " + std::to_string(kMaxAccounts) + " accounts");
    if (options.names_csv) book.names = read_names_csv(*options.names_csv);
  }
  if (options.company) {
    machine::StoredText name = machine::utf8_to_stored_text(*options.company);
    if (!name.ok()) throw BookError("the company name holds " + name.unheld + ", which the code page of the book cannot hold");
    book.company = name.bytes;
  }
  // The length is taken after the conversion, so it counts bytes in the code page and not the
  // longer UTF-8 form. The default name and the demo's pass through the same check.
  if (book.company.empty() || book.company.size() > kCompanyNameWidth)
    throw BookError("the company name must have 1 to " + std::to_string(kCompanyNameWidth) + " characters");
  // The options can only switch these two settings on; leaving them out does not undo what the
  // demo book sets.
  book.european_dates = book.european_dates || options.day_first;
  book.cents_entry = book.cents_entry || options.cents_entry;
  if (options.first_check) {
    if (options.demo) throw BookError("--demo brings its own check numbers; it cannot be combined with --first-check");
    // A document number has six characters.
    if (*options.first_check < 1 || *options.first_check > 999'999)
      throw BookError("first check number " + std::to_string(*options.first_check) + " is outside 1..999999");
    // The book stores the last number used, not the next one: a first check of 1001 is kept as
    // 1000, and 1 as 0.
    for (auto& a : book.accounts)
      if (is_cash_account(a.number)) a.last_document = Decimal(static_cast<long long>(*options.first_check - 1));
  }
  // This must come last, as it reads the year-end month set above.
  place_in_time(book, options);
  return book;
}

fs::path staging_folder(const fs::path& folder) {
  // The same parent keeps the later rename within one directory, and the process id keeps two runs
  // apart: /books/acme in process 812 is staged in /books/.acme.new-812.
  return folder.parent_path() / ("." + folder.filename().string() + ".new-" + std::to_string(::getpid()));
}

// Writes the book into the staging folder, then syncs all of it at once: the files are
// not synced one by one while they are written.
void write_into(const fs::path& staging, const BookContent& book, const BookOptions& options) {
  machine::Machine machine;
  machine.dos.map_drive('A', staging);
  machine.sync.set_enabled(false);
  write_book(machine.dos, book);
  for (const auto& [name, bytes] : options.extra_files) {
    auto out = machine.dos.open_output(std::string("A:") + name);
    out->write(bytes);
    out->close();
  }
  // The caller's extra work runs before the sync below, so its files are made durable together
  // with the rest.
  if (options.fill) options.fill(staging);
  machine.sync.set_enabled(true);
  machine.dos.sync_drive('A');
}

}  // namespace

void create_book(const fs::path& requested, const BookOptions& options) {
  fs::path folder = fs::absolute(requested).lexically_normal();
  // A path typed with a trailing slash has an empty file name. Without this step the staging
  // folder would land inside the book folder itself.
  if (folder.filename().empty()) folder = folder.parent_path();
  std::error_code ec;
  if (fs::exists(folder, ec)) {
    if (!fs::is_directory(folder, ec)) throw BookError(folder.string() + " exists and is not a folder");
    if (!fs::is_empty(folder, ec)) throw BookError("the folder " + folder.string() + " already exists and is not empty");
  }
  BookContent book;
  try {
    book = gather(options);
  } catch (const BookError&) {
    throw;
  } catch (const std::exception& e) {
    throw BookError(e.what());
  }

  fs::path staging = staging_folder(folder);
  try {
    fs::create_directories(folder.parent_path());
    // A killed run may have left a folder under a process id that is now in use again; its files
    // must not mix with the new book.
    fs::remove_all(staging);
    fs::create_directory(staging);
    write_into(staging, book, options);
    // If something was put into the folder after the check above, the rename fails and the catch
    // below cleans up.
    fs::rename(staging, folder);  // replaces an empty folder of that name
    machine::SyncPoints sync;
    // The new name is an entry in the parent folder, so the parent has to be synced for the rename
    // to last.
    machine::sync_host_folder(folder.parent_path(), sync);
  } catch (const std::exception& e) {
    // The error code form keeps a failed cleanup from replacing the error being reported.
    fs::remove_all(staging, ec);
    throw BookError("cannot create the book " + folder.string() + ": " + e.what());
  }
}

}  // namespace qb::ledger
