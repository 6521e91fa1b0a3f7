/*
 * Two tests work on real book folders. The first plants an uneven HARDWARE.LDG, reads it through
 * the ledger reader and through the reader in common, writes changed settings and compares the
 * bytes. Its steps share one opened book and one file, so their order matters. The second makes
 * new books beside a posted one, then tries names that must be refused without leaving a trace.
 */
#include "ledger/hardware_file.h"

#include <gtest/gtest.h>

#include "common/handover.h"
#include "ledger/damage.h"
#include "ledger/new_system.h"
#include "utilities/tools_fixture.h"

namespace qb::tools::test {
namespace {

// A HARDWARE.LDG as another program may have left it: its own line 1 and entries 1-5,
// drive letters in small letters, a sequence with an empty entry and a fraction.
const char kHardware[] =
    " 7 \r\nACME\r\n  X  \r\n\r\n9\r\nWIDE\r\n 27 \r\n 15 \r\n\r\n 0 \r\n 0 \r\n 18.6 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n"
    "a\r\na\r\ny\r\n";

TEST(Settings, AreReadAsTheProgramsReadThemAndWrittenKeepingTheRest) {
  LedgerBook book;
  std::ofstream(book.path() / "HARDWARE.LDG", std::ios::binary | std::ios::trunc) << kHardware;
  Opened o(book.path());
  ledger::HardwareSettings s = ledger::read_hardware_file(o.m.dos).settings();
  EXPECT_FALSE(s.colour_display);  // "y" is not "Y"
  EXPECT_EQ(s.printer_sequence[0], (std::array<int, 5>{27, 15, 0, 0, 0}));
  EXPECT_EQ(s.printer_sequence[1], (std::array<int, 5>{19, 0, 0, 0, 0}));
  common::HardwareConfig programs = common::read_hardware_file(o.m.dos);
  for (int k = 0; k < 2; ++k) {
    std::string sequence;
    // A code of 0 is appended as a NUL character, so the string is five characters long and the
    // comparison covers the zeros too.
    for (int code : s.printer_sequence[static_cast<std::size_t>(k)]) sequence += static_cast<char>(code);
    EXPECT_EQ(programs.printer_sequence(k), sequence);
  }

  s.colour_display = true;
  s.printer_sequence[1] = {27, 80, 0, 0, 0};
  ledger::write_hardware_settings(o.m.dos, o.book.drives(), o.book.writer(), s);
  EXPECT_EQ(file_bytes(book.path() / "HARDWARE.LDG"),
            " 7 \r\nACME\r\n  X  \r\n\r\n9\r\nWIDE\r\n 27 \r\n 15 \r\n 0 \r\n 0 \r\n 0 \r\n 27 \r\n 80 \r\n 0 \r\n 0 \r\n 0 \r\n"
            "a\r\na\r\nY\r\n");
  EXPECT_EQ(ledger::read_hardware_file(o.m.dos).settings(), s);
  EXPECT_TRUE(common::read_hardware_file(o.m.dos).says_colour());

  s.printer_sequence[0][0] = 256;
  EXPECT_THROW(ledger::write_hardware_settings(o.m.dos, o.book.drives(), o.book.writer(), s), std::invalid_argument);
  // This file ends before its printer codes, which counts as damage and is not filled up with
  // defaults.
  std::ofstream(book.path() / "HARDWARE.LDG", std::ios::binary | std::ios::trunc) << " 1 \r\nA\r\n";
  EXPECT_THROW(ledger::read_hardware_file(o.m.dos), ledger::LedgerDamage);
  EXPECT_EQ(ledger::printer_code_name(15), "SI   CONDENSED PRINT ON");
  EXPECT_TRUE(ledger::printer_code_name(65).empty());
}

TEST(NewSystem, MakesABookBesideTheCurrentOneUnderAPlainName) {
  PostedBook posted;
  ledger::NewSystem system;
  system.company = "SECOND SHOP";
  system.year_end_month = 6;
  system.fiscal_year = 26;
  system.open_month = 7;
  for (auto [name, chart, accounts] : {std::tuple{"empty", ledger::ChartTemplate::kEmpty, 0},
                                       std::tuple{"starter", ledger::ChartTemplate::kStarter, 26},
                                       std::tuple{"from demo", ledger::ChartTemplate::kDemo, 59}}) {
    SCOPED_TRACE(name);
    system.chart = chart;
    fs::path made = ledger::start_new_system(posted.path(), name, system);
    EXPECT_EQ(made, posted.path().parent_path() / name);
    auto c = check(made);
    EXPECT_TRUE(c.sound()) << findings_text(c);
    EXPECT_EQ(c.book.chart->account_count, accounts);
    EXPECT_EQ(c.book.company->name(), "SECOND SHOP");
    EXPECT_EQ(c.book.journal->directory.open_month, 7);
    // Even the demo chart brings accounts without opening balances.
    for (const auto& r : c.book.current) EXPECT_TRUE(r.slot[0].is_zero());
  }
  // The current book and what exists are never written over; a path is no folder name.
  auto before = posted.book.snapshot();
  // The loop above has already made "empty", so it is refused here as an existing folder.
  for (const char* name : {"book", "empty", "../elsewhere", "a/b", ".hidden", ""}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(ledger::new_system_name_problem(posted.path(), name).empty());
    EXPECT_THROW(ledger::start_new_system(posted.path(), name, system), ledger::BookError);
  }
  EXPECT_EQ(posted.book.snapshot(), before);
  // Joined to the parent folder, "../elsewhere" would land one level higher, so that is where a
  // stray folder is looked for.
  EXPECT_FALSE(fs::exists(posted.path().parent_path().parent_path() / "elsewhere"));
}

}  // namespace
}  // namespace qb::tools::test
