/*
 * Checks the screen helpers against a simulated machine, then the small files that carry settings
 * between programs. The screen helpers set a colour override in the resident part, and later
 * printing picks it up, so a colour call affects the text that follows it. The hand-over tests
 * write files into a temporary folder mapped as drive A and read them back through the DOS layer.
 */
#include "common/screen.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/handover.h"
#include "machine/dos_error.h"
#include "support/temp_dir.h"

namespace qb::common {
namespace {

// The members must stay in this order: the resident part is built on the machine, and ui on both.
// The override is installed before a test prints.
class ScreenOps : public ::testing::Test {
 protected:
  ScreenOps() { res.install(); }
  machine::Machine m;
  resident::Resident res{m};
  Ui ui{helpers::Runtime{m, res}};
};

TEST_F(ScreenOps, ColoursByRoleAndTheHighlightPair) {
  // A background keeps its low three bits: 12 becomes 4, giving 0x4F, and 15 becomes 7, giving
  // 0x70 in the next call.
  set_colour(ui, 15, 12);
  EXPECT_EQ(res.attribute(), 0x4F);
  set_colour(ui, 0, 15);
  EXPECT_EQ(res.attribute(), 0x70);
  apply_colour(ui, ui.colours.highlight);
  EXPECT_EQ(res.attribute(), 0x4F);
  ui.colour_display = false;
  ui.colours = colour_roles(false);
  apply_colour(ui, ui.colours.highlight);
  EXPECT_EQ(res.attribute(), 0x70);
  apply_colour(ui, ui.colours.label);
  EXPECT_EQ(res.attribute(), 0x07);
  // Blinking sets the top bit of the attribute: 0x80 + 14 = 0x8E.
  blink_colour(ui, 14);
  EXPECT_EQ(res.attribute(), 0x8E);
  plain_colour(ui);
  EXPECT_EQ(res.attribute(), 0x0F);
  EXPECT_EQ(colour_roles(false, true).frame, 7);
  EXPECT_EQ(colour_roles(true).accent, 10);
}

// On this path the override stays 0 and print_at supplies the attribute itself, so the text still
// comes out in the highlight colour.
TEST_F(ScreenOps, OwnColoursLeaveTheOverrideOff) {
  ui.colour_path = ColourPath::kOwn;
  apply_colour(ui, ui.colours.highlight);
  EXPECT_EQ(res.attribute(), 0);
  print_at(ui, 3, 3, "X");
  EXPECT_EQ(m.screen.at(3, 3).attr, 0x4F);
}

// Attribute 0 means no override, not black on black.
TEST_F(ScreenOps, TextAfterColourZeroKeepsTheDisplaysOwnAttribute) {
  apply_colour(ui, 0);
  EXPECT_EQ(res.attribute(), 0);
  print_at(ui, 2, 2, "Q");
  EXPECT_EQ(m.screen.at(2, 2).attr, m.video.text_attribute);
}

TEST_F(ScreenOps, DrawBoxAndCentring) {
  apply_colour(ui, ui.colours.frame);
  draw_box(ui, 20, 28, 22, 54);
  // Columns 28 to 54 are 27 cells: two corners and 25 line characters.
  EXPECT_EQ(m.screen.text_at(20, 28, 27), "\xDA" + std::string(25, '\xC4') + "\xBF");
  EXPECT_EQ(m.screen.text_at(21, 28, 1), "\xB3");
  EXPECT_EQ(m.screen.text_at(21, 29, 1), " ");  // the inside is not blanked
  EXPECT_EQ(m.screen.text_at(22, 28, 27), "\xC0" + std::string(25, '\xC4') + "\xD9");
  EXPECT_EQ(m.screen.at(20, 29).attr, 0x0F);
  // The column is 40 less half the length, rounded down: 9 characters give 40 - 4 = 36, and 17
  // give 32.
  EXPECT_EQ(centre_column("MAIN MENU"), 36);
  EXPECT_EQ(centre_column("*** QUILLBOOK ***"), 32);
  EXPECT_EQ(centre_column("TRANSACTIONS MENU"), 32);
  EXPECT_EQ(centre_column(""), 40);
}

TEST_F(ScreenOps, ClearScreenBlanksInPlainColourAndHomes) {
  print_at(ui, 10, 10, "TEXT");
  apply_colour(ui, ui.colours.label);
  clear_screen(ui);
  EXPECT_EQ(m.screen.text_at(10, 10, 4), "    ");
  EXPECT_EQ(m.screen.at(25, 80).attr, 0x0F);
  EXPECT_EQ(m.screen.cursor.row, 1);
  EXPECT_EQ(m.screen.cursor.col, 1);
  EXPECT_EQ(res.attribute(), 0x0F);
}

TEST(Handover, HardwareFileEntriesAndPrinterSequences) {
  test::TempDir dir;
  {
    // The inner block closes the file, so its text is on disk before it is read.
    std::ofstream out(dir / "HARDWARE.LDG", std::ios::binary);
    out << " 1 \r\nA\r\nB\r\nC\r\nD\r\nE\r\n 27 \r\n 15.6\r\n\r\n 0 \r\n 1 \r\n 18 \r\n\r\n\r\n\r\n\r\n"
           "b\r\nC\r\nY,extra\r\n";
  }
  machine::Machine m;
  m.dos.map_drive('A', dir.path());
  HardwareConfig hw = read_hardware_file(m.dos);
  EXPECT_EQ(hw.first_line, 1);
  EXPECT_EQ(hw.entry[1], "A");
  // Entries 6 to 10 make this sequence: 27 is 0x1B, 15.6 rounds to 16, a blank entry gives 0, then
  // 0 and 1. Entries 11 to 15 make the next one, and the b in entry 16 is the data drive in upper
  // case.
  EXPECT_EQ(hw.printer_sequence(0), std::string("\x1B\x10\0\0\x01", 5));
  EXPECT_EQ(hw.printer_sequence(1), std::string("\x12\0\0\0\0", 5));
  EXPECT_EQ(hw.data_drive(), 'B');
  EXPECT_EQ(hw.entry[18], "Y");  // cut at the comma
  EXPECT_TRUE(hw.says_colour());
  // Just a single capital Y counts as colour; a trailing blank or a longer word does not.
  for (const char* e18 : {"y", "Y ", "YES", ""}) {
    hw.entry[18] = e18;
    EXPECT_FALSE(hw.says_colour()) << e18;
  }
  // The colour table needs a display that shows colour as well.
  hw.entry[18] = "Y";
  EXPECT_TRUE(colour_display(hw, m));
  m.equipment_byte = machine::equipment::kMonochrome;  // NO_COLOR, --mono, a terminal without colours
  EXPECT_FALSE(colour_display(hw, m));
  try {
    read_program_marker(m.dos);
    ADD_FAILURE();
  } catch (const machine::DosError& e) {
    EXPECT_EQ(e.code(), machine::dos_code::kFileNotFound);
  }
  { std::ofstream(dir / "PROG.LDG") << " 7 \r\n"; }
  EXPECT_EQ(read_program_marker(m.dos), 7);
  EXPECT_THROW(probe_disk_one(m.dos), machine::DosError);
}

// Numbers beyond an int (or no numbers at all) in the hand-over files read as 0 instead of
// overflowing the conversion.
TEST(Handover, NumbersBeyondAnIntReadAsZero) {
  test::TempDir dir;
  machine::Machine m;
  m.dos.map_drive('A', dir.path());
  // 2147483648 is one more than the largest 32-bit int, the nearest value that must be refused.
  for (const char* value : {"inf", "-inf", "nan", "1e300", "2147483648"}) {
    SCOPED_TRACE(value);
    {
      std::ofstream out(dir / "HARDWARE.LDG", std::ios::binary);
      out << " " << value << " \r\n";
      // Entries 6 and 11 are the first bytes of the two printer sequences, so both conversions
      // meet the value.
      for (int e = 1; e <= 18; ++e) out << (e == 6 || e == 11 ? value : "0") << "\r\n";
    }
    { std::ofstream(dir / "PROG.LDG") << " " << value << " \r\n"; }
    HardwareConfig hw = read_hardware_file(m.dos);
    EXPECT_EQ(hw.first_line, 0);
    EXPECT_EQ(hw.printer_sequence(0), std::string(5, '\0'));
    EXPECT_EQ(hw.printer_sequence(1), std::string(5, '\0'));
    EXPECT_EQ(read_program_marker(m.dos), 0);
  }
}

}  // namespace
}  // namespace qb::common
