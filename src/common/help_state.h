#pragma once
// The help state every program keeps: which file, which page F10 shows now, which page is
// in the resident help buffer, and how the program proves its program disk is present.
#include <functional>
#include <memory>
#include <string>

#include "common/location.h"
#include "machine/dos.h"

namespace qb::common {

// The page Alt-F10 shows from any input.
inline constexpr int kAltHelpPage = 920;

struct HelpState {
  std::string help_file = "QBK1.HLP";
  int help_page = 0;          // set by the program before every input
  int loaded_help_page = -1;  // the page rendered into the help buffer; -1: none
  int error = 0;              // the failed location when a page could not be read
  std::unique_ptr<machine::RecordFile> file;
  // The program's own program-disk check, run by the help recovery under its location
  // (the menu reads PROG.LDG, the transactions and statements programs open PROG1.LDG).
  // Empty: no check.
  std::function<void()> disk_check;
  Location disk_check_location{};
};

}  // namespace qb::common
