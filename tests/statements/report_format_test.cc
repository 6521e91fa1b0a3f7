/*
 * Loads and saves report format files on a drive B that is mapped to a temporary directory, so
 * that the bytes a test puts there are what load_format reads, and what save_format leaves can be
 * compared with them. Damaged files are told apart by the error code they raise. A second group
 * needs no files and pins how setting texts become numbers and flags.
 */
#include "statements/report_format.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "machine/dos_error.h"
#include "machine/machine.h"
#include "statements/format_settings.h"
#include "statements/text_value.h"
#include "support/temp_dir.h"

namespace qb::statements {
namespace {

class ReportFormatTest : public ::testing::Test {
 protected:
  ReportFormatTest() { machine_.dos.map_drive('B', dir_.path()); }
  void put(const std::string& name, const std::string& bytes) {
    // Binary mode keeps CR LF as given, and the temporary stream closes at the end of the
    // statement, so the bytes are written out before a load.
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  std::string get(const std::string& name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  int load_error(int report) {
    try {
      load_format(machine_.dos, 'B', report);
    } catch (const machine::DosError& e) {
      return e.code();
    }
    return 0;
  }
  // Declared before machine_, so it is destroyed after the machine whose drive B points into it.
  test::TempDir dir_;
  machine::Machine machine_;
};

std::string settings_text() {
  std::string s;
  const char* settings[] = {"   ACME, INC.", "BALANCE SHEET", "", "", "FOOT", "", "", "",
                            " 1",           "0",             "12", " 0", "", "", "N",
                            "",             "",              "N",  "Y"};
  for (const char* line : settings) s += std::string(line) + "\r\n";
  return s;
}

TEST_F(ReportFormatTest, LoadsAndRewritesTheFileByteForByte) {
  // A line count of 2, nineteen settings, then six fields for each report line; the first field of
  // line one is empty and must survive.
  std::string file = " 2 \r\n" + settings_text() +
                     "\r\nASSETS\r\n 0\r\n0\r\n0\r\n 1\r\n"
                     "x\r\n##\r\n 2\r\n1000\r\n1999\r\n-1\r\n";
  put("AFORMAT.LDG", file);
  ReportFormat f = load_format(machine_.dos, 'B', 1);
  ASSERT_EQ(f.line_count(), 2);
  EXPECT_EQ(f.setting[1], "   ACME, INC.");
  EXPECT_EQ(f.setting[9], " 1");
  EXPECT_EQ(f.setting[19], "Y");
  EXPECT_EQ(f.lines[0].field[line_field::kSpare], "");
  EXPECT_EQ(f.lines[0].field[line_field::kText], "ASSETS");
  EXPECT_EQ(f.lines[1].field[line_field::kSpare], "x");
  EXPECT_EQ(f.lines[1].field[line_field::kSign], "-1");

  save_format(machine_.dos, 'B', 2, f);
  EXPECT_EQ(get("BFORMAT.LDG"), file);
}

TEST_F(ReportFormatTest, BadFilesRaiseErrors) {
  EXPECT_EQ(load_error(3), machine::dos_code::kFileNotFound);
  // The count is judged before the report lines are read: 102 is refused as damaged, not as input
  // past end, while 101 loads below.
  put("AFORMAT.LDG", " 102 \r\n" + settings_text());
  EXPECT_EQ(load_error(1), kDamagedFormatCode);
  put("BFORMAT.LDG", "TWO\r\n" + settings_text());
  EXPECT_EQ(load_error(2), kDamagedFormatCode);
  put("DFORMAT.LDG", " 1 \r\n" + settings_text() + "\r\nLABEL\r\n");
  EXPECT_EQ(load_error(4), machine::dos_code::kInputPastEnd);
  put("EFORMAT.LDG", " 101 \r\n" + settings_text() + std::string(101 * 6, '\n'));
  EXPECT_EQ(load_error(5), 0);
  EXPECT_EQ(format_file_name('B', 6), "B:FFORMAT.LDG");
}

TEST(FormatSettings, TypedValues) {
  EXPECT_EQ(source_number(""), 1);
  EXPECT_EQ(source_number(" 0"), 1);
  EXPECT_EQ(source_number(" 2"), 2);
  EXPECT_EQ(source_number("7"), 1);
  EXPECT_EQ(compare_source_number(""), 0);
  EXPECT_EQ(compare_source_number(" 3"), 3);
  EXPECT_EQ(compare_source_number("9"), 0);
  EXPECT_EQ(month_number(""), 0);
  EXPECT_EQ(month_number("12"), 12);
  EXPECT_EQ(month_number(" 5"), 5);
  EXPECT_EQ(month_number("13"), 0);
  EXPECT_TRUE(flag_set("Y"));
  EXPECT_FALSE(flag_set("y"));
  EXPECT_FALSE(flag_set(""));
  EXPECT_EQ(account_number(""), 0);
  EXPECT_EQ(account_number("1100"), 1100);
  // Only the leading number counts: text after it is ignored, and a text without digits gives 0.
  EXPECT_EQ(text_value("1100 CASH"), 1100);
  EXPECT_EQ(text_value(" -1"), -1);
  EXPECT_EQ(text_value("2.5x"), 2.5);
  EXPECT_EQ(text_value("-"), 0);
  EXPECT_EQ(number_text(5), " 5 ");
  EXPECT_EQ(number_text(-12), "-12 ");
  EXPECT_EQ(number_text(0), " 0 ");
}

}  // namespace
}  // namespace qb::statements
