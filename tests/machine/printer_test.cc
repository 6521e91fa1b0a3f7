// The printer sinks: a job reaches the spool file or the printer command whole, only when
// the LPT1: channel is closed, and a job the printer did not take is sent again by the
// next close; a job given up is never printed.
#include "machine/printer.h"

#include <gtest/gtest.h>


#include "machine/dos_error.h"
#include "machine/machine.h"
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

struct PrinterTest : ::testing::Test {
  test::TempDir dir;
  Machine m;
  std::filesystem::path out = dir / "out.txt";
};

TEST_F(PrinterTest, ACommandThatFailsGetsTheWholeJobAgainAtTheNextClose) {
  // Fails the first time (and prints something, which must not reach the screen), then
  // prints.
  const std::string flag = (dir / "tried").string();
  m.printer.set_sink(std::make_unique<CommandSink>("if [ -e '" + flag + "' ]; then cat > '" + out.string() +
                                                   "'; else echo noise; touch '" + flag + "'; exit 1; fi"));
  auto lpt = m.dos.open_output("LPT1:");
  lpt->write_line("PAGE ONE");
  lpt->write("\f");
  testing::internal::CaptureStdout();
  EXPECT_EQ(close_code(*lpt), dos_code::kDeviceFault);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_FALSE(std::filesystem::exists(out));
  EXPECT_EQ(close_code(*lpt), 0);
  EXPECT_EQ(host_bytes(out), "PAGE ONE\r\n\f");
}

TEST_F(PrinterTest, ACommandThatDoesNotReadItsJobFailsWithoutEndingTheProgram) {
  // More than a pipe holds, so the write meets a closed pipe.
  m.printer.set_sink(std::make_unique<CommandSink>("exit 0"));
  auto lpt = m.dos.open_output("LPT1:");
  lpt->set_width(0);
  lpt->write(std::string(1 << 20, 'x'));
  EXPECT_EQ(close_code(*lpt), dos_code::kDeviceFault);
}

TEST_F(PrinterTest, TheSpoolFileGetsAJobWholeOrNotAtAll) {
  auto spool = dir / "spool" / "printer-output.txt";
  m.printer.set_sink(std::make_unique<SpoolSink>(spool));
  auto lpt = m.dos.open_output("LPT1:");
  lpt->write_line("FIRST");
  EXPECT_EQ(close_code(*lpt), dos_code::kDeviceFault) << "its folder is missing";
  std::filesystem::create_directory(dir / "spool");
  EXPECT_EQ(close_code(*lpt), 0);
  lpt = m.dos.open_output("LPT1:");
  lpt->write_line("SECOND");
  EXPECT_EQ(host_bytes(spool), "FIRST\r\n") << "nothing before the job ends";
  lpt->close();
  EXPECT_EQ(host_bytes(spool), "FIRST\r\nSECOND\r\n");
}

TEST_F(PrinterTest, AJobGivenUpIsNotPrintedWithTheNextOne) {
  auto spool = dir / "spool.txt";
  m.printer.set_sink(std::make_unique<SpoolSink>(spool));
  m.dos.open_output("LPT1:")->write_line("ABANDONED");  // never closed
  auto lpt = m.dos.open_output("LPT1:");
  lpt->write_line("NEXT");
  lpt->close();
  EXPECT_EQ(host_bytes(spool), "NEXT\r\n");
}

}  // namespace
}  // namespace qb::machine
