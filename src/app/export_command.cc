/*
 * Exports a book as a journal or as CSV files. The words become a Request, the folder is settled
 * and locked, the book is read into a BookSnapshot, and the output is made from that snapshot
 * alone, so a book that cannot be read leaves no output behind. Failures travel as exceptions to
 * export_command: a UsageError is told with the usage line, a Refusal brings its own exit status.
 */
#include "app/export_command.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <variant>

#include "app/book.h"
#include "common/handover.h"
#include "export/csv_export.h"
#include "export/ledger_journal.h"
#include "ledger/book_lock.h"
#include "ledger/book_snapshot.h"
#include "ledger/damage.h"
#include "ledger/open_book.h"
#include "machine/dos_error.h"
#include "machine/machine.h"

namespace qb::app {
namespace {

namespace fs = std::filesystem;

constexpr int kExported = 0;
constexpr int kFailed = 1;
constexpr int kUsageStatus = 2;

constexpr const char* kUsage = "usage: quillbook export [BOOK] --ledger [FILE] | --csv FOLDER";

constexpr const char* kHelp =
    "  --ledger [FILE]  a journal that ledger and hledger read, to FILE or to standard output:\n"
    "                   accounts by number and title, payees from the names, cleared marks,\n"
    "                   the opening balances as the first entry\n"
    "  --csv FOLDER     chart.csv, names.csv, transactions.csv, lines.csv and balances.csv\n"
    "                   (UTF-8, header rows) in FOLDER, which is made when missing\n"
    "Without BOOK the default book is exported.\n";

struct Request {
  std::optional<std::string> book;
  bool ledger = false;
  std::optional<std::string> file;  // --ledger FILE; none: standard output
  std::optional<std::string> csv_folder;
};

struct Refusal : std::runtime_error {
  Refusal(int status, const std::string& what) : std::runtime_error(what), status(status) {}
  int status;
};

// A command line that is wrong: told with the usage line.
struct UsageError : std::invalid_argument {
  using std::invalid_argument::invalid_argument;
};

Request parse(const std::vector<std::string>& args) {
  Request r;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // The next word is the option's value unless it begins with "--", so a lone "-" counts as one.
    // In "--ledger out.txt books" FILE is out.txt and BOOK is books, but "--ledger books" makes
    // books the FILE and exports the default book.
    bool has_value = i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0;
    if (a == "--ledger") {
      r.ledger = true;
      if (has_value) r.file = args[++i];
    } else if (a == "--csv") {
      if (!has_value) throw UsageError("--csv needs a folder");
      r.csv_folder = args[++i];
    } else if (a.rfind("--", 0) == 0) {
      throw UsageError("unknown option " + a);
    } else if (r.book) {
      throw UsageError("more than one book folder given: " + *r.book + " and " + a);
    } else {
      r.book = a;
    }
  }
  // Both sides are true when both forms are asked for and false when neither is, so equality means
  // the choice is not exactly one.
  if (r.ledger == r.csv_folder.has_value()) throw UsageError("give either --ledger or --csv");
  return r;
}

fs::path book_folder(const Request& r) {
  if (r.book) return *r.book;
  // The default folder is only looked up, not prepared as a run of the system does, so an export
  // does not create a demo book.
  auto path = default_book_path(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (!path) throw Refusal(kUsageStatus, "no book folder given and neither XDG_DATA_HOME nor HOME is set");
  return *path;
}

// The drives of the book as HARDWARE.LDG names them, all on the book folder.
ledger::Drives map_book(machine::Dos& dos, const fs::path& book) {
  // Drive A must be mapped and current before the hardware settings are read, since they come from
  // the book itself. If they name B for data and C for the journal, both letters are then put on
  // the same folder; a letter already mapped is left alone.
  dos.map_drive('A', book);
  dos.set_current_drive('A');
  common::HardwareConfig hardware = common::read_hardware_file(dos);
  ledger::Drives drives{hardware.data_drive(), hardware.journal_drive()};
  for (char letter : {drives.data, drives.journal})
    if (!dos.drive_mapped(letter)) dos.map_drive(letter, book);
  return drives;
}

ledger::BookSnapshot read_book(const fs::path& book) {
  machine::Machine machine;
  try {
    ledger::Drives drives = map_book(machine.dos, book);
    // A change an interrupted run left in the log is finished first, as every program does.
    ledger::open_book(machine.dos, drives, ledger::unguarded);
    return ledger::read_book_snapshot(machine.dos, drives);
  } catch (const ledger::LedgerDamage& e) {
    throw Refusal(kFailed, "the book " + book.string() + " is damaged (" + e.what() + "); nothing was exported");
  } catch (const machine::DosError& e) {
    throw Refusal(kFailed, "cannot read the book " + book.string() + " (" + e.what() + "); nothing was exported");
  }
}

// The journal to a file, written under a temporary name and then renamed.
void write_journal_file(const ledger::BookSnapshot& snapshot, const fs::path& file) {
  fs::path partial = file;
  // The suffix goes after the whole name: out.txt is written as out.txt.partial in the same
  // folder, so the rename stays within one file system and an earlier out.txt is kept until the
  // new one is complete.
  partial += ".partial";
  std::error_code ec;
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (out) exports::write_ledger_journal(snapshot, out);
    // The flush pushes out what is still buffered, so that a full disk shows here and not after
    // the rename. The enclosing block closes the stream before the file is renamed.
    if (!out || !out.flush()) {
      fs::remove(partial, ec);
      throw Refusal(kFailed, "cannot write " + file.string());
    }
  }
  fs::rename(partial, file, ec);
  if (ec) {
    fs::remove(partial, ec);
    throw Refusal(kFailed, "cannot write " + file.string() + ": " + ec.message());
  }
}

int run_export(const std::vector<std::string>& args, std::ostream& out) {
  Request request = parse(args);
  fs::path book = book_folder(request);
  if (std::string problem = book_folder_problem(book); !problem.empty())
    throw Refusal(kUsageStatus, "cannot open the book folder " + book.string() + ": " + problem);
  // Read under the book's lock, so that no posting is half made while it is read.
  auto lock = ledger::try_lock(book);
  // try_lock gives either the lock or the reason it was refused. The lock variable lives to the
  // end of the function, so the output is written under it too.
  if (auto* problem = std::get_if<std::string>(&lock))
    throw Refusal(kUsageStatus, "the book " + book.string() + " cannot be used: " + *problem);
  ledger::BookSnapshot snapshot = read_book(book);

  if (request.csv_folder) {
    try {
      exports::write_csv_files(snapshot, *request.csv_folder);
    } catch (const std::exception& e) {
      throw Refusal(kFailed, e.what());
    }
    out << "exported the book " << book.string() << " to " << *request.csv_folder << "\n";
  } else if (request.file && *request.file != "-") {
    write_journal_file(snapshot, *request.file);
    out << "exported the book " << book.string() << " to " << *request.file << "\n";
  } else {
    // Reached without FILE or with "-". The journal is built in memory first, so an exception
    // while it is made leaves no half journal on standard output; no closing message follows, as
    // it would end up in the journal.
    std::ostringstream text;
    exports::write_ledger_journal(snapshot, text);
    out << text.str();
    if (!out.flush()) throw Refusal(kFailed, "cannot write the journal to standard output");
  }
  return kExported;
}

}  // namespace

int export_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Help is given only when it is the sole word; beside others, --help is refused by parse as
  // unknown and -h is taken as a BOOK.
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    out << kUsage << "\n" << kHelp;
    return kExported;
  }
  try {
    return run_export(args, out);
  } catch (const UsageError& e) {
    err << "quillbook export: " << e.what() << " (" << kUsage << ")\n";
    return kUsageStatus;
  } catch (const Refusal& e) {
    err << "quillbook export: " << e.what() << "\n";
    return e.status;
  }
}

}  // namespace qb::app
