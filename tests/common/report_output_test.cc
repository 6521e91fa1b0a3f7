// The shared report output: which disk names a report may take, the field that asks for
// one, and the output itself on a disk file and on the printer.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/report_file_name.h"
#include "common/report_output.h"
#include "dialogue_bench.h"

namespace qb::common {
namespace {

// Four different locations let a test tell which step reported an error.
constexpr ReportLocations kWhere{Location{400}, Location{410}, Location{420}, Location{430}};
const PrinterCodes kCodes = {"<132>", "<80>"};

TEST(ReportFileName, NoDeviceNoFolderAndNoFileOfTheBook) {
  test::DialogueBench b;
  // PRINTED would pass as a plain file name, so the folder has to exist for the refusal to come
  // from the disk.
  std::filesystem::create_directory(b.dir / "PRINTED");
  b.write("OLD.RPT", "an earlier report");
  struct Case {
    const char* name;
    bool ok;
  };
  // Names are matched with their extension: ACNAME.TXT is allowed though ACNAME.ACT is not. An
  // ordinary file that already exists, such as OLD.RPT, may be chosen again.
  const std::vector<Case> cases = {
      {"INCOME.RPT", true}, {"a:report", true}, {"OLD.RPT", true}, {"ACNAME.TXT", true}, {"CACBAL.RPT", true},
      {"", false}, {"LPT1:", false}, {"SCRN:", false}, {"TOO LONG NAME", false}, {"B:X.RPT", false},
      {"PRINTED", false},  // a folder
      // the book's own files, in any case and with or without the drive
      {"CACBAL.ACT", false}, {"cacbal.act", false}, {"A:COMPINF.ACT", false}, {"DATA.ACT", false},
      {"ACNAME.ACT", false}, {"ACSORT.ACT", false}, {"PACBAL.ACT", false}, {"BACBAL.ACT", false},
      {"NAMES1.ACT", false}, {"NAMES2.ACT", false}, {"NAMSORT.ACT", false}, {"MASTER.JRN", false},
      {"MSTPNT.JRN", false}, {"LINE.JRN", false}, {"LINEPNT.JRN", false}, {"MONTH.JRN", false},
      {"DATA.JRN", false}, {"ADATE.JRN", false}, {"MDATE.JRN", false}, {"AFORMAT.LDG", false},
      {"fformat.ldg", false}, {"HARDWARE.LDG", false}, {"PROG.LDG", false}, {"PROG1.LDG", false},
      {"QBK1.HLP", false}, {"QBK2.HLP", false}, {"POSTING.JRN", false}, {".quillbook.lock", false},
  };
  for (const Case& c : cases) EXPECT_EQ(report_file_name_ok(b.machine.dos, c.name), c.ok) << c.name;
}

TEST(ReportFileName, TheFieldRingsAndAsksAgainUntilANameIsUsable) {
  test::DialogueBench b;
  // The 620 becomes the current help page, and the last value is the text the field starts with.
  const ReportFileField field{19, 41, 14, 620, "JOURNAL.RPT"};
  auto leaves = [](int scan) { return scan == machine::scan::kF3; };
  // <C-END> clears the old text first. Without it, the ten characters of MASTER.JRN over the
  // eleven of JOURNAL.RPT would leave MASTER.JRNT, which is not a book file. The two refused names
  // ring once each, and the last Enter accepts the first text.
  b.keys("<C-END>MASTER.JRN<ENTER><C-END>LPT1:<ENTER><ENTER>");
  FieldResult name = enter_report_file_name(b.ui, field, leaves);
  EXPECT_EQ(name.text, "JOURNAL.RPT") << "the field starts over from its first text";
  EXPECT_EQ(name.scan_code, 0);
  EXPECT_EQ(b.machine.beeps(), 2);

  // A key accepted by leaves ends the field even with a forbidden name in it, so a caller must
  // look at scan_code before using the text.
  b.keys("<C-END>CACBAL.ACT<F3>");
  name = enter_report_file_name(b.ui, field, leaves);
  EXPECT_EQ(name.scan_code, machine::scan::kF3) << "a leaving key is not checked";
  EXPECT_EQ(b.ui.help.help_page, 620);
}

TEST(ReportOutput, ADiskFileTakesItsNameWhenClosed) {
  test::DialogueBench b;
  auto out = ReportOutput::open(b.ui, OutputKind::Disk, "JOURNAL.RPT", kWhere, kCodes);
  ASSERT_NE(out, nullptr);
  out->printer_setup(true);
  out->write("LINE\r\n");
  // Until close() the report is not visible under its own name, so an unfinished one cannot be
  // mistaken for a complete report.
  EXPECT_FALSE(std::filesystem::exists(b.dir / "JOURNAL.RPT"));
  EXPECT_TRUE(out->close());
  // The setup sequence goes into a disk file too, ahead of the text, in the order of the calls.
  EXPECT_EQ(b.read("JOURNAL.RPT"), "<132>LINE\r\n");
}

TEST(ReportOutput, ABookFileIsNeverOpenedForAReport) {
  test::DialogueBench b;
  b.write("CACBAL.ACT", "balances");
  int seen = 0;
  // The open step checks the name itself and does not rely on the entry field. It reports a bad
  // file name through the error table, and the skip outcome chosen here makes open return null.
  b.table = [&](Location where, int code) {
    EXPECT_EQ(where, kWhere.open);
    seen = code;
    return ErrorCase::of(Outcome::kSkip);
  };
  EXPECT_EQ(ReportOutput::open(b.ui, OutputKind::Disk, "CACBAL.ACT", kWhere, kCodes), nullptr);
  EXPECT_EQ(seen, machine::dos_code::kBadFileName);
  EXPECT_EQ(b.read("CACBAL.ACT"), "balances");
}

}  // namespace
}  // namespace qb::common
