/*
 * Runs the DOS file calls of a Machine against a real host folder that is made fresh for each
 * test. Drives A and B are mapped to a temporary folder and a subfolder of it, the calls go
 * through m.dos, and the outcome is read back through the same layer or as raw host bytes. Errors
 * are compared as DOS codes, which code_of takes from the thrown DosError. Faults and printer
 * states are set on the machine beforehand, so failure paths run without a failing disk or
 * printer.
 */
#include "machine/dos.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/program_names.h"
#include "machine/dos_error.h"
#include "machine/machine.h"
#include "support/temp_dir.h"

namespace qb::machine {
namespace {

using test::host_bytes;

// Gives the code of the DosError that op throws and 0 when op returns normally, so comparing with
// 0 asserts success. Other exceptions pass through and fail the test.
int code_of(const std::function<void()>& op) {
  try {
    op();
  } catch (const DosError& e) {
    return e.code();
  }
  return 0;
}

class DosTest : public ::testing::Test {
 protected:
  DosTest() {
    m.dos.map_drive('A', dir.path());
    // B lies inside A's folder, so a listing of A's root also holds the entry b; the interrupted
    // rewrite test counts it.
    m.dos.map_drive('B', dir.path() / "b");
    std::filesystem::create_directories(dir.path() / "b");
  }
  // Declared before the machine and therefore destroyed after it, so the folder is still there
  // while the machine goes away.
  test::TempDir dir;
  Machine m;
};

TEST_F(DosTest, RecordsExtendTheFileAndReadZerosPastTheEnd) {
  auto f = m.dos.open_record("B:LINE.JRN", 8);
  // Records count from 1: record 3 of 8 bytes starts at offset 16, and its 3 bytes are filled up
  // with zeros to 8.
  f->write(3, Bytes{1, 2, 3});
  EXPECT_EQ(f->record_count(), 3);
  EXPECT_EQ(f->read(3), (Bytes{1, 2, 3, 0, 0, 0, 0, 0}));
  EXPECT_EQ(f->read(1), Bytes(8, 0));
  EXPECT_EQ(f->read(9), Bytes(8, 0));
  // A block of records is the records one after the other, zeros past the end.
  Bytes block = f->read_records(3, 2);
  EXPECT_EQ(block, (Bytes{1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  f->write(1, Bytes(20, 7));  // cut to the record length
  f->close();
  std::string bytes = host_bytes(dir.path() / "b" / "LINE.JRN");
  // Three records of 8 bytes: reading record 9 and the block up to record 4 added nothing. Uncut,
  // the 20 sevens would run to offset 19 and overwrite record 3 at offset 16.
  ASSERT_EQ(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(0, 8), std::string(8, '\x07'));
  EXPECT_EQ(bytes.substr(16, 3), std::string("\x01\x02\x03"));
}

TEST_F(DosTest, AFileIsFoundUnderItsNameInAnotherCaseAndANewOneTakesTheNameAsGiven) {
  std::ofstream(dir.path() / "b" / "names2.act", std::ios::binary) << "abcd";
  std::ofstream(dir.path() / "Data.Act", std::ios::binary) << " 7 \r\n";
  auto record = m.dos.open_record("B:NAMES2.ACT", 4);
  EXPECT_EQ(record->read(1), (Bytes{'a', 'b', 'c', 'd'}));
  EXPECT_EQ(m.dos.open_input("DATA.ACT")->read_number(), 7);
  // Only a name that differs in case is taken: a longer or shorter one is another file.
  std::ofstream(dir.path() / "LINE.JRNX", std::ios::binary) << "x";
  // With kIfThere a missing file gives a null pointer; the default mode below creates the file
  // even though no record is written.
  EXPECT_EQ(m.dos.open_record("LINE.JRN", 8, RecordOpen::kIfThere), nullptr);
  m.dos.open_record("MONTH.JRN", 8)->close();
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "MONTH.JRN"));
}

TEST_F(DosTest, SequentialValuesLinesAndLineEnds) {
  auto out = m.dos.open_output("DATA.TXT");
  out->write_line(" 3 ");
  out->write_line("\"MY COMPANY\"");
  out->write_line("B,text with blanks ,  7");
  out->write_line("");
  out->write_line("-12.5");
  out->close();
  EXPECT_EQ(host_bytes(dir.path() / "DATA.TXT"),
            " 3 \r\n\"MY COMPANY\"\r\nB,text with blanks ,  7\r\n\r\n-12.5\r\n");

  auto in = m.dos.open_input("data.txt");  // names are upper-cased
  // Reading the number also uses up its line end, otherwise read_line would return an empty rest
  // of line. Quotes stay in a whole line; read_text stops at the comma and keeps the blanks before
  // it.
  EXPECT_EQ(in->read_number(), 3);
  EXPECT_EQ(in->read_line(), "\"MY COMPANY\"");
  EXPECT_EQ(in->read_text(), "B");
  EXPECT_EQ(in->read_text(), "text with blanks ");
  EXPECT_EQ(in->read_number(), 7);
  // The empty line in between is skipped on the way to the number.
  EXPECT_EQ(in->read_number(), -12.5);
  EXPECT_EQ(code_of([&] { in->read_line(); }), dos_code::kInputPastEnd);

  auto app = m.dos.open_append("DATA.TXT");
  app->write_line("more");
  app->close();
  EXPECT_TRUE(host_bytes(dir.path() / "DATA.TXT").ends_with("-12.5\r\nmore\r\n"));
}

TEST_F(DosTest, BadNamesAreError64AndNeverTouchTheHost) {
  // The names break the 8.3 form, carry a path, or lack a name or a drive letter. Both calls below
  // would create a file if the name were accepted.
  for (const char* name : {"../ESCAPE.TXT", "A:..\\X", "TOOLONGNAME.TXT", "A.B.C", "NAME.LONG",
                           "/etc/passwd", "SUB/FILE", "", "A:", "1:FILE", "WITH SPACE.TXT"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(code_of([&] { m.dos.open_output(name); }), dos_code::kBadFileName);
    EXPECT_EQ(code_of([&] { m.dos.open_record(name, 10); }), dos_code::kBadFileName);
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "b"));
  // Well-formed names get other codes: one for a file that is not there, another for a drive that
  // is not mapped.
  EXPECT_EQ(code_of([&] { m.dos.open_input("MISSING.TXT"); }), dos_code::kFileNotFound);
  EXPECT_EQ(code_of([&] { m.dos.open_input("Q:FILE.TXT"); }), dos_code::kPathNotFound);
}

TEST_F(DosTest, InjectedFaults) {
  auto f = m.dos.open_record("B:MASTER.JRN", 49);
  // The fault is keyed by the file name without its drive and reaches a file that is already open.
  // The last argument limits it to one failure; without it the fault stays until clear().
  m.faults.fail_on("MASTER.JRN", FileOp::Write, dos_code::kDiskFull, 1);
  EXPECT_EQ(code_of([&] { f->write(1, Bytes{1}); }), dos_code::kDiskFull);
  EXPECT_EQ(code_of([&] { f->write(1, Bytes{1}); }), 0);  // once only

  m.faults.fail_on("MASTER.JRN", FileOp::Write, dos_code::kWriteProtected);
  EXPECT_EQ(code_of([&] { f->write(1, Bytes{1}); }), dos_code::kWriteProtected);
  EXPECT_EQ(code_of([&] { f->write(2, Bytes{1}); }), dos_code::kWriteProtected);
  EXPECT_EQ(code_of([&] { f->read(1); }), 0);  // reads are not affected
  m.faults.clear();

  // Counting starts here: the first operation passes, the second fails, and the third passes
  // because the fault is used up.
  m.faults.fail_nth(2, dos_code::kDiskNotReady);
  EXPECT_EQ(code_of([&] { f->read(1); }), 0);
  EXPECT_EQ(code_of([&] { f->read(1); }), dos_code::kDiskNotReady);
  EXPECT_EQ(code_of([&] { f->read(1); }), 0);

  // Not done through code_of, because the operation's name is checked too and a start that
  // succeeds leaves by throwing StartProgram.
  try {
    m.faults.fail_on(common::kMainMenuProgram, FileOp::Start, dos_code::kFileNotFound, 1);
    m.loader.register_program(common::kMainMenuProgram, [] {});
    m.loader.start(common::kMainMenuProgram);
  } catch (const DosError& e) {
    EXPECT_EQ(e.code(), dos_code::kFileNotFound);
    EXPECT_EQ(e.operation(), "start");
  } catch (const StartProgram&) {
    ADD_FAILURE() << "the injected start failure did not happen";
  }
}

TEST_F(DosTest, AnInterruptedRewriteLeavesTheOldFileInPlace) {
  {
    auto out = m.dos.open_output("MONTH.JRN");
    out->write_line(" 5 ");
    out->close();
  }
  m.faults.fail_on("MONTH.JRN", FileOp::Write, dos_code::kDiskFull, 1);
  {
    auto out = m.dos.open_output("MONTH.JRN");
    EXPECT_EQ(code_of([&] { out->write_line(" 6 "); }), dos_code::kDiskFull);
  }  // abandoned without close
  EXPECT_EQ(host_bytes(dir.path() / "MONTH.JRN"), " 5 \r\n");
  // Two entries mean that the abandoned rewrite left no partial file beside the old one.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);  // MONTH.JRN and b/
}

TEST_F(DosTest, HostErrorsMapToDosCodes) {
  struct Case { int err; int code; };
  for (Case c : {Case{ENOENT, 53}, Case{ENOSPC, 61}, Case{EROFS, 70}, Case{EACCES, 70},
                 Case{EIO, 72}, Case{ENXIO, 71}})
    EXPECT_EQ(dos_code_from_errno(c.err), c.code) << c.err;
}

TEST_F(DosTest, DevicesGoToThePrinterAndTheScreen) {
  auto printer = std::make_unique<MemoryPrinter>();
  // Taken before the move: ownership passes to the channel but the object stays where it is, so
  // the reference remains valid while this sink is installed.
  const MemoryPrinter& printed = *printer;
  m.printer.set_sink(std::move(printer));
  auto lpt = m.dos.open_output("LPT1:");
  lpt->write(std::string(85, 'x'));  // the printer channel breaks lines at 80 by default
  lpt->write_line("");
  lpt->set_width(132);
  lpt->write_line(std::string(100, 'y'));
  lpt->set_width(80);
  // The column count starts again at each line end inside the text: 90 z break into 80 and 10, and
  // the 80 w fill their line exactly, with a single line end before the v.
  lpt->write("ab\r\n" + std::string(90, 'z') + "\r\n" + std::string(80, 'w'));  // one write, many lines
  lpt->write_line("v");
  lpt->close();
  ASSERT_EQ(printed.streams().size(), 1u);
  EXPECT_EQ(printed.streams()[0], std::string(80, 'x') + "\r\n" + std::string(5, 'x') + "\r\n" +
                                      std::string(100, 'y') + "\r\nab\r\n" + std::string(80, 'z') + "\r\n" +
                                      std::string(10, 'z') + "\r\n" + std::string(80, 'w') + "\r\nv\r\n");

  m.printer.simulate_status(printer_status::kOutOfPaper | printer_status::kSelected, 1);
  // The open is outside code_of, so it has to succeed with the paper out; the error comes from the
  // write.
  auto lpt2 = m.dos.open_output("LPT1:");
  EXPECT_EQ(code_of([&] { lpt2->write("a"); }), dos_code::kOutOfPaper);

  // The line end written on row 24 scrolls the window up by one, so the text ends on row 23 and
  // the cursor stays on 24.
  m.video.set_cursor(24, 1);
  auto scrn = m.dos.open_output("SCRN:");
  scrn->write_line("LAST LINE");
  EXPECT_EQ(m.screen.text_at(23, 1, 9), "LAST LINE");  // the text window scrolled
  EXPECT_EQ(m.screen.cursor.row, 24);
}

}  // namespace
}  // namespace qb::machine
