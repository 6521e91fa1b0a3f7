/*
 * Runs the check, backup and restore commands on a whole book. Each command tests its argument
 * count before it touches the book, then passes its work as a callback to with_lock or with_book,
 * which keep the folder test, the lock and the turning of exceptions into a message and an exit
 * status in one place. check opens the book itself because it must go on past a log that cannot be
 * finished. backup, and a restore over an existing book, go through a BookFolder and checkpoint it
 * before copying.
 */
#include "app/tool_commands.h"

#include <functional>
#include <optional>
#include <variant>

#include "app/book.h"
#include "app/command.h"
#include "ledger/book_backup.h"
#include "ledger/book_check.h"
#include "ledger/book_folder.h"
#include "ledger/book_lock.h"
#include "ledger/damage.h"
#include "ledger/open_book.h"
#include "machine/dos_error.h"
#include "machine/machine.h"

namespace qb::app {
namespace {

namespace fs = std::filesystem;

// Locks the book, then runs `work` on a machine of its own; what cannot be read is said on
// `err`.
int with_lock(const std::string& tool, const fs::path& book, std::ostream& err,
              const std::function<int(machine::Machine&)>& work) {
  auto fail = [&](const std::string& reason) {
    err << "quillbook " << tool << ": " << reason << "\n";
    return kCannotStartStatus;
  };
  // Tested before the lock, so an unusable folder is reported as that and not as a lock that
  // failed.
  if (std::string problem = book_folder_problem(book); !problem.empty())
    return fail("cannot use the book folder " + book.string() + ": " + problem);
  auto lock = ledger::try_lock(book);
  // try_lock gives either the lock or the text of why it was refused. The variable stands outside
  // the try block, so it outlives the machine and whatever the work leaves open on it.
  if (auto* problem = std::get_if<std::string>(&lock)) return fail(*problem);
  try {
    machine::Machine machine;
    return work(machine);
  } catch (const machine::DosError& e) {
    return fail(std::string("cannot read the book: ") + e.what());
  } catch (const ledger::LedgerDamage& e) {
    return fail(std::string("cannot read the book: ") + e.what());
  } catch (const ledger::BackupError& e) {
    // A failed copy has its own status and its message goes out as it is, since the book itself
    // could be read.
    err << "quillbook " << tool << ": " << e.what() << "\n";
    return kNotMadeStatus;
  }
}

// Locks the book and finishes a pending batch, then runs `work` with the book open.
int with_book(const std::string& tool, const fs::path& book, std::ostream& err,
              const std::function<int(ledger::BookFolder&)>& work) {
  return with_lock(tool, book, err, [&](machine::Machine& machine) {
    // Built inside the callback, so errors from opening the book get with_lock's handling too, and
    // the folder is gone before the machine it uses.
    ledger::BookFolder folder(machine.dos, book);
    return work(folder);
  });
}

int check(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 1) {
    err << "quillbook check: give one book folder (usage: quillbook check BOOK)\n";
    return kCannotStartStatus;
  }
  // A change the log holds that cannot be finished is damage like any other: it is named
  // and the files are checked as they stand.
  const fs::path book = args[0];
  return with_lock("check", book, err, [&](machine::Machine& machine) {
    const ledger::Drives drives = ledger::map_book_drives(machine.dos, book);
    std::optional<ledger::LedgerDamage> unfinished;
    try {
      ledger::open_book(machine.dos, drives, ledger::unguarded);
    } catch (const ledger::LedgerDamage& e) {
      // Only damage to the log is set aside for the report; damage to another file goes on to
      // with_lock, which calls the book unreadable.
      if (e.file() != ledger::kIntentFile) throw;
      // Copied, because the report needs it after the handler has ended.
      unfinished = e;
    }
    ledger::BookCheck result = ledger::check_book(machine.dos, drives, unfinished ? &*unfinished : nullptr);
    out << "Book check of " << book.string() << "\n";
    for (const auto& line : ledger::check_report(result)) out << line << "\n";
    return result.sound() ? 0 : kDamagedBookStatus;
  });
}

int backup(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty() || args.size() > 2) {
    err << "quillbook backup: give a book folder and maybe a new folder for the backup "
           "(usage: quillbook backup BOOK [DEST])\n";
    return kCannotStartStatus;
  }
  return with_book("backup", args[0], err, [&](ledger::BookFolder& book) {
    // The copy is made from the files in the folder, so changes that are still in the log must
    // reach them first.
    book.checkpoint();
    fs::path made;
    if (args.size() == 2) {
      ledger::copy_book(book.folder(), args[1]);
      made = args[1];
    } else {
      made = ledger::back_up_book(book.folder());
    }
    out << "backed up the book " << book.folder().string() << " into " << made.string() << "\n";
    return 0;
  });
}

int restore(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 2) {
    err << "quillbook restore: give the backup and the book (usage: quillbook restore BACKUP BOOK)\n";
    return kCannotStartStatus;
  }
  std::error_code ec;
  // symlink_status does not follow links, so a link whose target is missing counts as present and
  // takes the locked path below.
  if (!fs::exists(fs::symlink_status(args[1], ec))) {
    // A lost book comes back from its backup; there is nothing to lock or keep.
    try {
      ledger::restore_book(args[0], args[1]);
    } catch (const ledger::BackupError& e) {
      err << "quillbook restore: " << e.what() << "\n";
      return kNotMadeStatus;
    }
    out << "restored the book " << args[1] << " from " << args[0] << "\n";
    return 0;
  }
  return with_book("restore", args[1], err, [&](ledger::BookFolder& book) {
    book.checkpoint();
    ledger::RestoreResult result = ledger::restore_book(args[0], book.folder());
    out << "restored the book " << book.folder().string() << " from " << args[0] << "; the book as it was is kept in "
        << result.former_book->string() << "\n";
    return 0;
  });
}

}  // namespace

int tool_command(const std::string& tool, const std::vector<std::string>& args, std::ostream& out,
                 std::ostream& err) {
  if (tool == "check") return check(args, out, err);
  if (tool == "backup") return backup(args, out, err);
  // Any other word runs as a restore, so the caller must let only the three tool names through.
  return restore(args, out, err);
}

}  // namespace qb::app
