/*
 * Sorts the command line into Options for quillbook_command. A command word in first place ends
 * the parsing at once and its words are passed on unread; otherwise the words are taken as options
 * and one book folder for running the system. Nothing is opened or checked on disk here, and an
 * error leaves as an exception, so no half-filled Options is returned.
 */
#include "app/options.h"

#include <stdexcept>

namespace qb::app {

// A single literal joined from its lines, so the pointer stays valid for the whole run and is not
// freed.
const char* usage_text() {
  return "usage: quillbook [--mono] [BOOK]\n"
         "       quillbook --keys FILE [--screens OUT] [--attributes] [--graphs DIR] [--mono] [BOOK]\n"
         "       quillbook new BOOK [options]\n"
         "       quillbook export [BOOK] --ledger [FILE] | --csv FOLDER\n"
         "       quillbook check BOOK\n"
         "       quillbook backup BOOK [DEST]\n"
         "       quillbook restore BACKUP BOOK\n"
         "       quillbook --help | --version\n"
         "\n"
         "Runs the QUILLBOOK bookkeeping system on the book folder BOOK (drive A:), or on\n"
         "the default book in $XDG_DATA_HOME/quillbook (~/.local/share/quillbook), which is\n"
         "prepared on first use.\n"
         "\n"
         "  --keys FILE     run without a terminal, typing the keys of the script FILE\n"
         "                  (text, and named keys such as <ENTER> <ESC> <F10> <A-F10>)\n"
         "  --screens OUT   write every screen the system waited on to OUT, then the last\n"
         "                  screen, separated by lines holding only a form feed\n"
         "  --attributes    with --screens: add each screen's attributes in hexadecimal\n"
         "  --graphs DIR    write a picture (PNG) of every graph drawn into DIR\n"
         "  --mono          run as on a monochrome display, which cannot show graphs\n"
         "\n"
         "In a terminal, a picture of every graph drawn goes into the GRAPHS folder of\n"
         "the book.\n"
         "\n"
         "quillbook new BOOK makes a new book (quillbook new --help lists its options);\n"
         "quillbook export writes a book as a journal for ledger and hledger, or as CSV\n"
         "files (quillbook export --help). quillbook check BOOK checks every file of the\n"
         "book and exits 0 for a sound book, 1 for a damaged one, 2 when it cannot read\n"
         "it; quillbook backup BOOK copies the book into a new folder beside it named for\n"
         "the book, the date and the time (or into the new folder DEST); quillbook restore\n"
         "BACKUP BOOK backs up the book as it is and puts BACKUP in its place. None of\n"
         "them runs on a book that another copy of quillbook has open.\n"
         "\n"
         "Exit status: 0 after EXIT, 1 after a fatal error, 2 when the system cannot\n"
         "start, 3 when the key script ended first, 130 after Ctrl-Break.\n";
}

Options parse_options(const std::vector<std::string>& args) {
  Options o;
  const std::pair<const char*, Command> commands[] = {{"new", Command::kNew},       {"export", Command::kExport},
                                                      {"check", Command::kCheck},   {"backup", Command::kBackup},
                                                      {"restore", Command::kRestore}};
  // Only the first word can name a command. "quillbook new" is therefore the command, with no
  // words after it, while "quillbook ./new" and "quillbook --mono new" run the system on a folder
  // called new.
  for (const auto& [name, command] : commands)
    if (!args.empty() && args[0] == name) {
      o.command = command;
      o.command_args.assign(args.begin() + 1, args.end());
      return o;
    }
  // Takes the index by reference so that the loop goes on after the value. The next word is taken
  // even if it begins with a dash: "--keys --mono" reads a script called "--mono".
  auto value = [&](std::size_t& i) -> std::string {
    if (i + 1 >= args.size()) throw std::invalid_argument(args[i] + " needs a value");
    return args[++i];
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Help does not end the loop, so a wrong word after it is still refused. When an option with a
    // value is repeated, the last one counts.
    if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--version") o.version = true;
    else if (a == "--keys") o.keys = value(i);
    else if (a == "--screens") o.screens = value(i);
    else if (a == "--attributes") o.attributes = true;
    else if (a == "--graphs") o.graphs = value(i);
    else if (a == "--mono") o.mono = true;
    else if (a.size() > 1 && a[0] == '-') throw std::invalid_argument("unknown option " + a);
    else if (o.book) throw std::invalid_argument("more than one book folder given");
    else o.book = a;
  }
  // Checked after the loop because the options may come in either order: "--screens OUT --keys
  // FILE" is as good as the reverse. These three act only on a headless run, which --keys alone
  // asks for.
  if ((o.screens || o.attributes || o.graphs) && !o.keys)
    throw std::invalid_argument("--screens, --attributes and --graphs need --keys");
  return o;
}

}  // namespace qb::app
