// The printer sinks: a job reaches the printer whole, only when the LPT1: channel is
// closed, and a job the printer did not take is sent again by the next close; a job given
// up is never printed. The PDF folder and the printer command as the user meets them: files
// named by what and when, a command's output in the log and not on the screen, a command
// that fails once or stops reading early.
#include "machine/printer.h"

#include <gtest/gtest.h>

#include <fstream>

#include "machine/command_printer.h"
#include "machine/dos_error.h"
#include "machine/machine.h"
#include "machine/pdf_folder_printer.h"
#include "support/fixed_time.h"
#include "support/temp_dir.h"

namespace qb::machine {
namespace {

using test::host_bytes;

int close_code(OutputFile& out) {
  try {
    out.close();
  } catch (const DosError& e) {
    return e.code();
  }
  return 0;
}

using test::fixed_time;

struct PrinterTest : ::testing::Test {
  // Prints `text` as one job named `name`; the close's DOS error code, 0 when it went.
  int print(const std::string& name, const std::string& text) {
    lpt = m.dos.open_output("LPT1:");
    m.printer.name_job(name);
    lpt->write(text);
    return close_code(*lpt);
  }
  std::string log() const { return host_bytes(dir / "PRINTED" / "printer.log"); }

  test::TempDir dir;
  Machine m;
  std::unique_ptr<OutputFile> lpt;
};

TEST_F(PrinterTest, AJobGoesWholeAtTheCloseAndARefusedOneGoesAgainAtTheNextClose) {
  auto printer = std::make_unique<MemoryPrinter>();
  MemoryPrinter& printed = *printer;
  m.printer.set_sink(std::move(printer));
  m.dos.open_output("LPT1:")->write_line("ABANDONED");  // never closed: given up
  printed.refuse(1);
  auto out = m.dos.open_output("LPT1:");
  m.printer.name_job("REPORT");
  out->write_line("PAGE ONE");
  EXPECT_TRUE(printed.jobs().empty()) << "nothing before the job ends";
  EXPECT_EQ(close_code(*out), dos_code::kDeviceFault);
  EXPECT_EQ(close_code(*out), 0);
  ASSERT_EQ(printed.jobs().size(), 1u);
  EXPECT_EQ(printed.jobs()[0].name, "REPORT");
  EXPECT_EQ(printed.jobs()[0].text(), "PAGE ONE\n");
}

TEST_F(PrinterTest, AFormLengthHoldsForItsJobAndItsRetriesAndTheNextJobIsOnPlainPaper) {
  auto printer = std::make_unique<MemoryPrinter>();
  MemoryPrinter& printed = *printer;
  m.printer.set_sink(std::move(printer));
  std::string fifty;
  for (int i = 1; i <= 50; ++i) fifty += "L" + std::to_string(i) + "\r\n";
  {
    auto given_up = m.dos.open_output("LPT1:");
    m.printer.set_form_length(42);
    given_up->write(fifty);
  }
  EXPECT_EQ(print("", fifty), 0);
  printed.refuse(1);
  lpt = m.dos.open_output("LPT1:");
  m.printer.set_form_length(42);
  lpt->write(fifty);
  EXPECT_EQ(close_code(*lpt), dos_code::kDeviceFault);
  EXPECT_EQ(close_code(*lpt), 0) << "sent again on the same forms";
  EXPECT_EQ(print("", fifty), 0);
  ASSERT_EQ(printed.jobs().size(), 3u);
  for (std::size_t plain : {0u, 2u}) {
    SCOPED_TRACE("job " + std::to_string(plain + 1));
    EXPECT_EQ(printed.jobs()[plain].form_lines, kPageLines);
    EXPECT_EQ(printed.jobs()[plain].pages.size(), 1u);
  }
  EXPECT_EQ(printed.jobs()[1].form_lines, 42);
  ASSERT_EQ(printed.jobs()[1].pages.size(), 2u);
  EXPECT_EQ(printed.jobs()[1].pages[1].lines.front(), "L43");
}

TEST_F(PrinterTest, ThePrinterReadsEachJobWithTheControlSequencesItIsGivenThen) {
  auto printer = std::make_unique<MemoryPrinter>();
  MemoryPrinter& printed = *printer;
  m.printer.set_sink(std::move(printer));
  ControlSequences codes{"\x0F", "\x12"};
  m.printer.set_control_sequences([&] { return codes; });
  print("", "\x0FWIDE\r\n");
  codes.wide = "\x0E";  // changed between the jobs
  print("", "\x0FNARROW\r\n\x0ESECOND\r\n");
  ASSERT_EQ(printed.jobs().size(), 2u);
  EXPECT_EQ(printed.jobs()[0].pages[0].columns, kWideColumns);
  EXPECT_EQ(printed.jobs()[1].pages[0].columns, kWideColumns);
  EXPECT_EQ(printed.jobs()[1].text(), "NARROW\nSECOND\n") << "the old code is now only a control code";
}

TEST_F(PrinterTest, EachJobBecomesAPdfFileNamedByWhatAndWhen) {
  auto printer = std::make_unique<PdfFolderPrinter>(dir / "PRINTED", Paper::kLetter);
  PdfFolderPrinter& pdf = *printer;
  pdf.set_clock(fixed_time);
  m.printer.set_sink(std::move(printer));
  EXPECT_EQ(print("BALSHEET", "ASSETS\r\n\f"), 0);
  EXPECT_EQ(print("BALSHEET", "AGAIN\r\n"), 0);
  EXPECT_EQ(print("", "\x12\0\0\0\0"), 0) << "a job of set-up codes alone makes no file";
  ASSERT_EQ(pdf.written().size(), 2u);
  EXPECT_EQ(pdf.written()[0], dir / "PRINTED" / "BALSHEET-20261223-143005.pdf");
  EXPECT_EQ(pdf.written()[1], dir / "PRINTED" / "BALSHEET-20261223-143005-2.pdf");
  EXPECT_EQ(host_bytes(pdf.written()[0]).substr(0, 5), "%PDF-");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "PRINTED"), {}), 2) << "no partial files";
}

TEST_F(PrinterTest, AFolderThatCannotBeMadeRefusesTheJobUntilItCan) {
  { std::ofstream(dir / "PRINTED") << "a file in the folder's place"; }
  m.printer.set_sink(std::make_unique<PdfFolderPrinter>(dir / "PRINTED", Paper::kA4));
  EXPECT_EQ(print("TRIALBAL", "TOTAL\r\n"), dos_code::kDeviceFault);
  EXPECT_NE(m.printer.sink()->error().find("PRINTED"), std::string::npos) << m.printer.sink()->error();
  std::filesystem::remove(dir / "PRINTED");
  EXPECT_EQ(close_code(*lpt), 0) << "the same job, sent again";
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "PRINTED"), {}), 1);
}

TEST_F(PrinterTest, ACommandThatFailsOnceGetsTheWholeJobAgainAndItsOutputGoesToTheLog) {
  // Fails the first time, saying so on both outputs (which must not reach the screen),
  // then takes the job.
  const std::string flag = (dir / "tried").string();
  const std::string out = (dir / "out.pdf").string();
  m.printer.set_sink(std::make_unique<CommandPrinter>(
      "if [ -e '" + flag + "' ]; then cat > '" + out + "'; echo request queued; else echo noise; echo offline >&2; touch '" +
          flag + "'; exit 1; fi",
      CommandInput::kPdf, Paper::kLetter, dir / "PRINTED" / "printer.log"));
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_EQ(print("JOURNAL", "PAGE ONE\r\n\f"), dos_code::kDeviceFault);
  EXPECT_FALSE(std::filesystem::exists(out));
  EXPECT_EQ(close_code(*lpt), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(host_bytes(out).substr(0, 5), "%PDF-");
  const std::string text = log();
  for (const char* part : {"JOURNAL (1 page, PDF) to: if [", "noise\noffline\n",
                           "JOURNAL (1 page, PDF) not printed: the command exited with status 1\n",
                           "request queued\n", "JOURNAL (1 page, PDF) printed\n"})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  EXPECT_NE(m.printer.sink()->error().find("exited with status 1"), std::string::npos);
}

TEST_F(PrinterTest, ACommandCanBeGivenPlainText) {
  const std::string out = (dir / "out.txt").string();
  m.printer.set_sink(std::make_unique<CommandPrinter>("cat > '" + out + "'", CommandInput::kText, Paper::kLetter,
                                                      dir / "PRINTED" / "printer.log"));
  EXPECT_EQ(print("CHECKS", "\x07\xDA\xC4\xBF\r\n\f\r\nTWO\r\n"), 0);
  EXPECT_EQ(host_bytes(out), "┌─┐\n\f\nTWO\n");
}

TEST_F(PrinterTest, ACommandThatStopsReadingEarlyFailsWithoutEndingTheProgram) {
  // Much more than a pipe holds, in text and as a PDF (whose pages are compressed: the
  // letters vary), so that the write meets a closed pipe.
  std::string pages;
  unsigned seed = 1;
  for (int line = 0; line < 3000; ++line) {
    for (int c = 0; c < 70; ++c) {
      seed = seed * 1103515245u + 12345u;
      pages += static_cast<char>('A' + (seed >> 16) % 26);
    }
    pages += "\r\n";
  }
  for (CommandInput input : {CommandInput::kPdf, CommandInput::kText}) {
    m.printer.set_sink(std::make_unique<CommandPrinter>("head -c 100 > /dev/null", input, Paper::kLetter,
                                                        dir / "PRINTED" / "printer.log"));
    EXPECT_EQ(print("LONG", pages), dos_code::kDeviceFault);
    EXPECT_NE(log().find("not printed: the command ended before it had read the whole job"), std::string::npos)
        << log();
  }
}

}  // namespace
}  // namespace qb::machine
