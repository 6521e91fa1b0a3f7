#pragma once
// The front end for a real terminal (ncursesw): shows the 80x25 screen at the terminal's
// top left, or the graphics plane drawn as such a screen while it is in use, and reads the
// keyboard. Only one can run at a time. The terminal is restored by shutdown(), by the
// destructor, at exit, by restore_terminal_now() and on the fatal signals.
#include <cstdint>
#include <optional>

#include "machine/frontend.h"
#include "machine/graphics.h"
#include "machine/terminal/colour_map.h"
#include "machine/terminal/key_decoder.h"
#include "machine/video.h"

struct screen;  // the terminal library's SCREEN

namespace qb::machine {

struct TerminalOptions {
  // False (NO_COLOR): no colour reaches the terminal; the screen's attributes are shown
  // as a monochrome display shows them (machine/terminal/colour_map.h).
  bool colour = true;
};
// The options the environment asks for: `no_color` is the value of NO_COLOR (nullptr when
// unset), which, set and not empty, means no colour.
TerminalOptions terminal_options(const char* no_color);

class TerminalFrontend : public Frontend {
 public:
  // Takes the terminal on standard input and output. Throws std::runtime_error when they
  // are not a terminal or the terminal type is unknown, std::logic_error when a terminal
  // front end is already running.
  explicit TerminalFrontend(const Video& video, TerminalOptions options = {});
  ~TerminalFrontend() override;
  TerminalFrontend(const TerminalFrontend&) = delete;
  TerminalFrontend& operator=(const TerminalFrontend&) = delete;

  // Shows the screen, then waits for a key. Throws InputExhausted when the terminal's
  // input has gone (hang-up) or the terminal was restored. Ctrl-L draws the whole screen
  // again (and is passed on, as the code 12 the programs know). A terminal smaller than
  // the screen shows a one-line notice asking for a larger window instead, and keys
  // typed there are dropped, until it has grown.
  Key wait_key() override;
  // Shows the screen if it changed, then takes a key if one comes within about 1 ms.
  std::optional<Key> poll_key() override;
  void beep() override;
  // Draws the screen if it changed since it was last drawn.
  void present() override;
  // The graphics plane to show while it is in use.
  void show_graphics(const Graphics& plane) { graphics_ = &plane; }
  // False when the terminal cannot show eight colours.
  bool shows_colour() const { return colours_.has_colour(); }

  // Gives the terminal back to the shell; afterwards the front end shows nothing and has
  // no keys. Idempotent.
  void shutdown();

 private:
  struct Input {
    bool is_code = false;  // a key code of the terminal library, else a character
    std::uint32_t value = 0;
  };
  void draw(bool force);
  void draw_cursor();
  bool too_small() const;
  void draw_size_notice();
  bool read_input(int timeout_ms, Input& input);
  std::optional<Key> next_key(int timeout_ms);
  std::optional<Key> decode(const Input& input) const;

  const Video& video_;
  const Graphics* graphics_ = nullptr;
  std::uint64_t shown_plane_version_ = 0;
  ::screen* term_ = nullptr;
  KeyDecoder decoder_;
  ColourMap colours_;
  bool unicode_ = true;       // the terminal's character set is UTF-8
  bool notice_shown_ = false;  // the size notice is on the terminal
  std::optional<std::uint64_t> shown_version_;
  Cursor shown_cursor_;
  int shown_style_ = 0;  // the cursor style last sent (Ss), 0 for none
  std::optional<Input> pending_;  // read after an Esc that turned out not to start Alt-F10
  int failed_reads_ = 0;
};

}  // namespace qb::machine
