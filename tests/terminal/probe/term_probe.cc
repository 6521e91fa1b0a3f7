// A small program for the terminal front end's tests, run inside tmux: it draws a known
// screen, shows every key it reads, and ends in the way the test asks (x: normal end,
// f: a fatal error, a: abort; or a signal from outside).
// Built only as the term_probe executable; the terminal test program leaves it out.
#ifdef QB_TERM_PROBE

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

#include "machine/machine.h"
#include "machine/terminal/final_screen_text.h"
#include "machine/terminal/terminal_frontend.h"
#include "machine/terminal/terminal_guard.h"

namespace {

using qb::machine::Cell;
using qb::machine::Screen;

void put_text(Screen& screen, int row, int col, std::string_view bytes, std::uint8_t attr) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    screen.put(row, col + static_cast<int>(i), Cell{static_cast<std::uint8_t>(bytes[i]), attr});
  }
}

void draw_test_screen(Screen& screen) {
  put_text(screen, 1, 1, "QB PROBE", 0x1E);
  put_text(screen, 2, 1, "\xC9\xCD\xCD\xCD\xCD\xBB", 0x4F);
  const struct {
    int col;
    const char* text;
    std::uint8_t attr;
  } samples[] = {{1, "CYAN", 0x03},  {10, "BROWN", 0x06}, {20, "BLINK", 0x8E},
                 {30, "MONO", 0x70}, {40, "GREY", 0x07},  {50, "LBLUE", 0x09},
                 {60, "DGREY", 0x08}, {70, "RED", 0x04}};
  for (const auto& s : samples) put_text(screen, 3, s.col, s.text, s.attr);
  put_text(screen, 4, 1, "\xF1\x10\x1A\xB3\xC4", 0x0F);
  put_text(screen, 5, 1, "PID " + std::to_string(getpid()), 0x07);
  put_text(screen, 25, 1, "ROW 25", 0x2F);
  put_text(screen, 25, 80, "Z", 0x2F);
}

void show_key(Screen& screen, int count, qb::machine::Key key) {
  char line[64];
  std::snprintf(line, sizeof line, "KEYS %03d CH %03d SCAN %03d", count, key.ch, key.scan);
  put_text(screen, 12, 1, line, 0x07);
}

// Reads keys until one of the ending keys; returns the exit status of a normal end.
int read_keys(qb::machine::Machine& machine, qb::machine::TerminalFrontend& terminal) {
  draw_test_screen(machine.screen);
  show_key(machine.screen, 0, {});
  for (int count = 1;; ++count) {
    qb::machine::Key key = terminal.wait_key();
    if (key == qb::machine::Key::character('x')) break;
    if (key == qb::machine::Key::character('f')) throw std::runtime_error("probe fatal error");
    if (key == qb::machine::Key::character('a')) std::abort();
    show_key(machine.screen, count, key);
  }
  terminal.shutdown();
  std::fputs(qb::machine::final_screen_text(machine.screen).c_str(), stdout);
  return 0;
}

}  // namespace

int main() {
  qb::machine::Machine machine;
  try {
    qb::machine::TerminalFrontend terminal(machine.video, qb::machine::terminal_options(std::getenv("NO_COLOR")));
    machine.attach(&terminal);
    try {
      return read_keys(machine, terminal);
    } catch (const std::exception& e) {
      // The fatal error path: the terminal is given back before the message is written,
      // while the front end still exists.
      qb::machine::restore_terminal_now();
      std::fprintf(stderr, "term_probe: %s\n", e.what());
      return 3;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "term_probe: %s\n", e.what());
    return 2;
  }
}

#endif  // QB_TERM_PROBE
