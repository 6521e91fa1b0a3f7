/*
 * Drives the resident help module against an emulated machine: the display hook that recolours
 * output, the renderer that turns escaped text into a help buffer of 80 by 25 cells, the swap of
 * that buffer with the screen, the printer guard and the break switch. Each test builds its own
 * machine and module, so no state passes between tests. Within a test the buffer persists from one
 * render to the next, and some checks depend on that.
 */
#include "resident/resident.h"

#include <gtest/gtest.h>

#include "machine/dos_error.h"

namespace qb::resident {
namespace {

using machine::Cell;
using machine::CharRequest;

TEST(Resident, InstallsOnceAndTheDisplayHookAppliesTheOverride) {
  machine::Machine m;
  Resident r(m);
  EXPECT_TRUE(r.install());
  EXPECT_FALSE(r.install());  // already resident: the first copy stays

  // Function 0Ah writes a character and keeps the cell's attribute, while 09h also writes the
  // attribute given, so the override has to change the function as well as the attribute.
  CharRequest req{0x0A, 'A', 0x00, 1};
  r.display_hook(req);  // override 0 changes nothing
  EXPECT_EQ(req.function, 0x0A);
  r.set_attribute(0x4F);
  r.display_hook(req);
  EXPECT_EQ(req.function, 0x09);
  EXPECT_EQ(req.attr, 0x4F);

  // Through the display service: both requests and text output take the override.
  m.video.set_cursor(5, 5);
  m.video.write_chars(CharRequest{0x0A, 'A', 0x00, 1});
  EXPECT_EQ(m.screen.at(5, 5), (Cell{'A', 0x4F}));
  // write_chars leaves the cursor at 5, 5, so B lands on A's cell; print moves it on, which is why
  // C is looked for at 5, 6.
  m.video.print("B");
  EXPECT_EQ(m.screen.at(5, 5), (Cell{'B', 0x4F}));
  r.set_attribute(0);
  m.video.print("C");
  EXPECT_EQ(m.screen.at(5, 6), (Cell{'C', 0x07}));  // the display's own attribute
}

// Row and column count from 1 over a flat buffer of 80-cell rows: row 2, column 3 is cell 82.
std::string row_chars(const machine::Screen::Cells& cells, int row, int from, int n) {
  std::string s;
  for (int c = from; c < from + n; ++c) s += static_cast<char>(cells[static_cast<std::size_t>((row - 1) * 80 + c - 1)].ch);
  return s;
}
std::uint8_t attr_at(const machine::Screen::Cells& cells, int row, int col) {
  return cells[static_cast<std::size_t>((row - 1) * 80 + col - 1)].attr;
}

TEST(Resident, RendererEscapes) {
  machine::Machine m;
  Resident r(m);
  // The s escape takes two hex digits: 1B gives 27 blanks and puts X in column 28, then 0a gives
  // 10 and puts Y in column 39. A doubled backslash prints one, and the q escape prints nothing.
  r.render_text("\\s1BX\\s0aY\r\\clcC\\bdgD\\F\\NE\\\\\\qZ\r", false);
  const auto& b = r.help_buffer();
  EXPECT_EQ(row_chars(b, 1, 1, 28), std::string(27, ' ') + "X");
  EXPECT_EQ(row_chars(b, 1, 29, 11), std::string(10, ' ') + "Y");
  EXPECT_EQ(attr_at(b, 1, 80), 0x0F);
  EXPECT_EQ(row_chars(b, 2, 1, 5), "CDE\\Z");
  EXPECT_EQ(attr_at(b, 2, 1), 0x0B);  // light cyan
  EXPECT_EQ(attr_at(b, 2, 2), 0x8B);  // DG background sets blink and background 0
  EXPECT_EQ(attr_at(b, 2, 3), 0x0B);  // \F then \N
  r.render_text("\\clcM\\bdgN\r", true);  // monochrome ignores colour escapes
  EXPECT_EQ(attr_at(r.help_buffer(), 1, 1), 0x0F);
  EXPECT_EQ(attr_at(r.help_buffer(), 1, 2), 0x0F);
  r.render_text("\\bdgQ\r", false);
  EXPECT_EQ(attr_at(r.help_buffer(), 1, 1), 0x8F);  // 0Fh becomes 8Fh
}

TEST(Resident, RendererStopsAtTheEndEscapeAnd25RowsAndKeepsLaterRows) {
  machine::Machine m;
  Resident r(m);
  std::string many;
  for (int i = 0; i < 30; ++i) many += "L" + std::to_string(i) + "\r";
  r.render_text(many, false);
  EXPECT_EQ(row_chars(r.help_buffer(), 25, 1, 3), "L24");
  r.render_text("ONE\rTWO\\e MORE\rTHREE\r", false);
  // The end escape takes effect only when its row is finished: MORE still reaches row 2, and THREE
  // is dropped.
  EXPECT_EQ(row_chars(r.help_buffer(), 2, 1, 8), "TWO MORE");
  EXPECT_EQ(row_chars(r.help_buffer(), 3, 1, 3), "L2 ");  // not rendered: keeps what it held
}

TEST(Resident, RendererNeverRunsPastTheHelpBuffer) {
  machine::Machine m;
  Resident r(m);
  // One endless row: without a stop it would run past the 4000-byte buffer.
  std::string text(5000, 'x');
  // The 2000 cells are full by now, so these two runs of 255 blanks must not overwrite the last x.
  text += "\\sFF\\sFF";
  r.render_text(text, false);
  EXPECT_EQ(r.help_buffer().back().ch, 'x');
}

TEST(Resident, SwapScreenExchangesBothWays) {
  machine::Machine m;
  Resident r(m);
  m.video.print("PROGRAM");
  r.render_text("HELP\r", false);
  // The buffer now holds the program's screen, so the same call brings it back.
  r.swap_screen();
  EXPECT_EQ(m.screen.text_at(1, 1, 4), "HELP");
  r.swap_screen();
  EXPECT_EQ(m.screen.text_at(1, 1, 7), "PROGRAM");
  EXPECT_TRUE(m.screen.display_on);
}

TEST(Resident, EachPrinterRetryOnInstallsTheGuardAndEachOffRemovesIt) {
  machine::Machine m;
  m.printer.set_sink(std::make_unique<machine::MemoryPrinter>());
  Resident r(m);
  r.printer_retry_pause_ms = 0;
  for (int round = 0; round < 2; ++round) {
    r.printer_retry_on();
    EXPECT_TRUE(r.printer_guard_on());
    m.printer.simulate_status(machine::printer_status::kTimeOut, 3);
    long before = m.printer.service_calls();
    auto status = m.printer.request({machine::PrinterRequest::kPrint, "x"});
    EXPECT_EQ(status & machine::printer_status::kErrorBits, 0) << "round " << round;
    // Three time-outs and then the good answer make 4 service calls, all within one request.
    EXPECT_EQ(m.printer.service_calls() - before, 4);
    r.printer_retry_off();
    EXPECT_FALSE(r.printer_guard_on());
  }
  // Without the guard an error reaches the caller; a printer that never answers is given up on.
  m.printer.simulate_status(machine::printer_status::kOutOfPaper, 1);
  EXPECT_NE(m.printer.request({machine::PrinterRequest::kStatus, ""}) & machine::printer_status::kOutOfPaper, 0);
  r.printer_retry_on();
  // The count -1 makes the time-out permanent; the guard's tries are bounded, so the request still
  // returns, with the error.
  m.printer.simulate_status(machine::printer_status::kTimeOut, -1);
  EXPECT_NE(m.printer.request({machine::PrinterRequest::kStatus, ""}) & machine::printer_status::kTimeOut, 0);
}

TEST(Resident, BreakOffAndOn) {
  machine::Machine m;
  Resident r(m);
  r.break_off();
  EXPECT_FALSE(m.keyboard.break_enabled);
  r.break_on();
  EXPECT_TRUE(m.keyboard.break_enabled);
}

}  // namespace
}  // namespace qb::resident
