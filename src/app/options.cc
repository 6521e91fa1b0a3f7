#include "app/options.h"

#include <stdexcept>

namespace qb::app {

const char* usage_text() {
  return "usage: quillbook [BOOK]\n"
         "       quillbook --keys FILE [--screens OUT] [--attributes] [BOOK]\n"
         "       quillbook new ...\n"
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
         "\n"
         "  check           check every file of BOOK against the rules of the files; exit\n"
         "                  status 0 for a sound book, 1 for a damaged one, 2 when it\n"
         "                  cannot be read\n"
         "  backup          copy BOOK into a new folder beside it, named for the book, the\n"
         "                  date and the time (or into the new folder DEST)\n"
         "  restore         put the backup BACKUP in the place of BOOK, after a backup of\n"
         "                  BOOK as it was\n"
         "\n"
         "Exit status: 0 after EXIT, 1 after a fatal error, 2 when the system cannot\n"
         "start, 3 when the key script ended first, 130 after Ctrl-Break.\n";
}

Options parse_options(const std::vector<std::string>& args) {
  Options o;
  if (!args.empty() && args[0] == "new") {
    o.new_book = true;
    o.new_args.assign(args.begin() + 1, args.end());
    return o;
  }
  if (!args.empty() && (args[0] == "check" || args[0] == "backup" || args[0] == "restore")) {
    o.tool = args[0];
    o.tool_args.assign(args.begin() + 1, args.end());
    return o;
  }
  auto value = [&](std::size_t& i) -> std::string {
    if (i + 1 >= args.size()) throw std::invalid_argument(args[i] + " needs a value");
    return args[++i];
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--version") o.version = true;
    else if (a == "--keys") o.keys = value(i);
    else if (a == "--screens") o.screens = value(i);
    else if (a == "--attributes") o.attributes = true;
    else if (a.size() > 1 && a[0] == '-') throw std::invalid_argument("unknown option " + a);
    else if (o.book) throw std::invalid_argument("more than one book folder given");
    else o.book = a;
  }
  if ((o.screens || o.attributes) && !o.keys)
    throw std::invalid_argument("--screens and --attributes need --keys");
  return o;
}

}  // namespace qb::app
