#include "machine/terminal/terminal_frontend.h"

#include <langinfo.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <climits>
#include <cstring>
#include <cwchar>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "machine/cp437.h"
#include "machine/graphics_view.h"
#include "machine/terminal/alternate_charset.h"
#include "machine/terminal/terminal_keys.h"
#include "machine/terminal/terminal_guard.h"
#include "machine/terminal/terminfo.h"

#define NCURSES_NOMACROS
#include <curses.h>

namespace qb::machine {

namespace {

constexpr int kEscDelayMs = 25;
// Ctrl-L, the key that has terminal programs draw their screen again.
constexpr std::uint8_t kRepaintKey = key_char::ctrl('L');
constexpr int kPollTimeoutMs = 1;
constexpr int kWaitForever = -1;
// A blocking read that fails this many times in a row means the input is gone.
constexpr int kMaxFailedReads = 3;
// A cursor whose shape starts in the upper half of the cell is shown as a block.
constexpr int kBlockStartBelow = 4;

// curs_set(2), "very visible", sends cvvis, which several terminals (tmux, GNU screen) do
// not take as showing the cursor: the cursor is shown in the normal visible state, and its
// shape set apart where the terminal can.
enum CursorVisibility { kHidden = 0, kVisible = 1 };
// The cursor styles of the Ss capability (DECSCUSR), blinking as the PC's cursor does.
enum CursorStyle { kNoStyle = 0, kBlinkingBlock = 1, kBlinkingUnderline = 3 };

bool same_cursor(const Cursor& a, const Cursor& b) {
  return a.row == b.row && a.col == b.col && a.visible == b.visible &&
         a.start_line == b.start_line && a.end_line == b.end_line;
}

// Whether the locale's character set has the character.
bool locale_has(wchar_t ch) {
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  return std::wcrtomb(bytes, ch, &state) != static_cast<std::size_t>(-1);
}

// One screen cell for the terminal library. With a character set other than UTF-8 the
// line drawing comes from the terminal's alternate character set, and a character the set
// lacks shows as "?".
void set_cell(const Cell& cell, const CellStyle& style, bool unicode, cchar_t& out) {
  attr_t attrs = style.attrs;
  wchar_t glyph[2] = {static_cast<wchar_t>(cp437_to_unicode(cell.ch)), L'\0'};
  if (style.hidden) {
    glyph[0] = L' ';
  } else if (!unicode) {
    if (auto letter = alternate_charset_letter(cell.ch)) {
      chtype acs = NCURSES_ACS(*letter);
      glyph[0] = static_cast<wchar_t>(acs & A_CHARTEXT);
      attrs |= acs & A_ATTRIBUTES;
    } else if (glyph[0] > 127 && !locale_has(glyph[0])) {
      glyph[0] = L'?';
    }
  }
  if (setcchar(&out, glyph, attrs, style.pair, nullptr) == ERR) {
    glyph[0] = L'?';
    setcchar(&out, glyph, attrs, style.pair, nullptr);
  }
}

// What a terminal smaller than the screen shows, cut to its width.
std::string size_notice(int cols, int lines) {
  std::string text = "Please make the window at least " + std::to_string(Screen::kCols) + "x" +
                     std::to_string(Screen::kRows) + " (it is " + std::to_string(cols) + "x" +
                     std::to_string(lines) + ")";
  if (cols >= 0 && text.size() > static_cast<std::size_t>(cols)) text.resize(static_cast<std::size_t>(cols));
  return text;
}

}  // namespace

TerminalOptions terminal_options(const char* no_color) {
  TerminalOptions options;
  options.colour = no_color == nullptr || *no_color == '\0';
  return options;
}

TerminalFrontend::TerminalFrontend(const Video& video, TerminalOptions options) : video_(video) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    throw std::runtime_error("standard input and output are not a terminal");
  }
  // The character type only: the rest of the locale (numbers above all) stays "C".
  std::setlocale(LC_CTYPE, "");
  unicode_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  terminal_guard::begin(STDOUT_FILENO);
  term_ = newterm(nullptr, stdout, stdin);
  if (term_ == nullptr) {
    terminal_guard::cancel();
    // The caller says what could not be done; this says why.
    const char* type = std::getenv("TERM");
    throw std::runtime_error(type && *type ? "unknown terminal type \"" + std::string(type) + "\" (TERM)"
                                           : std::string("TERM is not set"));
  }
  set_term(term_);
  terminal_guard::arm();
  raw();
  nonl();
  noecho();
  keypad(stdscr, TRUE);
  set_escdelay(kEscDelayMs);
  try {
    colours_.setup(options.colour);
    learn_terminal_keys(decoder_);
  } catch (...) {
    restore_terminal_now();
    delscreen(term_);
    throw;
  }
}

TerminalFrontend::~TerminalFrontend() {
  shutdown();
  if (term_ != nullptr) delscreen(term_);
}

void TerminalFrontend::shutdown() { restore_terminal_now(); }

void TerminalFrontend::beep() {
  if (terminal_taken()) ::beep();
}

void TerminalFrontend::present() { draw(false); }

void TerminalFrontend::draw(bool force) {
  if (!terminal_taken()) return;
  const Screen& text = video_.screen();
  const std::uint64_t plane_version = graphics_ ? graphics_->version() : 0;
  bool changed = !shown_version_ || *shown_version_ != text.version() || shown_plane_version_ != plane_version ||
                 !same_cursor(shown_cursor_, text.cursor);
  if (!force && !changed) return;
  // With the display switched off the picture last shown stays.
  if (!text.display_on) return;
  if (too_small()) {
    draw_size_notice();
    return;
  }
  if (notice_shown_) {
    notice_shown_ = false;
    wclear(stdscr);
  }
  shown_version_ = text.version();
  shown_plane_version_ = plane_version;
  shown_cursor_ = text.cursor;
  // In the graphics mode the plane is shown as a screen of block characters.
  const bool graphics = graphics_ && graphics_->active();
  const Screen plane_view = graphics ? graphics_screen(*graphics_) : Screen();
  const Screen& screen = graphics ? plane_view : text;

  std::array<cchar_t, Screen::kCols> line{};
  for (int r = 0; r < Screen::kRows; ++r) {
    for (int c = 0; c < Screen::kCols; ++c) {
      const Cell& cell = screen.at(r + 1, c + 1);
      set_cell(cell, colours_.style(cell.attr), unicode_, line[static_cast<std::size_t>(c)]);
    }
    wmove(stdscr, r, 0);
    wadd_wchnstr(stdscr, line.data(), Screen::kCols);
  }
  if (graphics) curs_set(kHidden);
  else draw_cursor();
  wnoutrefresh(stdscr);
  doupdate();
}

bool TerminalFrontend::too_small() const { return LINES < Screen::kRows || COLS < Screen::kCols; }

// The notice alone on the terminal; the screen is drawn whole again when it has grown.
void TerminalFrontend::draw_size_notice() {
  werase(stdscr);
  const std::string notice = size_notice(COLS, LINES);
  mvwaddnstr(stdscr, 0, 0, notice.c_str(), static_cast<int>(notice.size()));
  curs_set(kHidden);
  wnoutrefresh(stdscr);
  doupdate();
  notice_shown_ = true;
  shown_version_.reset();
}

void TerminalFrontend::draw_cursor() {
  const Cursor& cursor = video_.screen().cursor;
  int row = cursor.row - 1;
  int col = std::min(cursor.col, Screen::kCols) - 1;  // column 81: a wrap is pending
  bool inside = row >= 0 && row < LINES && col >= 0 && col < COLS;
  if (!video_.cursor_shown() || !inside) {
    curs_set(kHidden);
    return;
  }
  wmove(stdscr, row, col);
  curs_set(kVisible);
  int style = cursor.start_line < kBlockStartBelow ? kBlinkingBlock : kBlinkingUnderline;
  const char* set_style = terminfo_string("Ss");
  if (set_style != nullptr && style != shown_style_) {
    // putp writes through stdio, not the terminal library's own buffer.
    putp(tiparm(set_style, style));
    std::fflush(stdout);
    shown_style_ = style;
  }
}

bool TerminalFrontend::read_input(int timeout_ms, Input& input) {
  wtimeout(stdscr, timeout_ms);
  wint_t value = 0;
  errno = 0;
  int status = wget_wch(stdscr, &value);
  if (status == ERR) {
    if (timeout_ms == kWaitForever && errno != EINTR && ++failed_reads_ >= kMaxFailedReads) {
      throw InputExhausted();
    }
    return false;
  }
  failed_reads_ = 0;
  input.is_code = status == KEY_CODE_YES;
  input.value = static_cast<std::uint32_t>(value);
  return true;
}

std::optional<Key> TerminalFrontend::decode(const Input& input) const {
  if (input.is_code) return decoder_.decode_code(static_cast<int>(input.value));
  return decoder_.decode_char(static_cast<char32_t>(input.value));
}

std::optional<Key> TerminalFrontend::next_key(int timeout_ms) {
  Input input;
  if (pending_) {
    input = *pending_;
    pending_.reset();
  } else if (!read_input(timeout_ms, input)) {
    return std::nullopt;
  }
  if (input.is_code && input.value == static_cast<std::uint32_t>(KEY_RESIZE)) {
    wclear(stdscr);
    draw(true);
    return std::nullopt;
  }
  // Keys typed while the screen cannot be seen are not taken.
  if (too_small()) return std::nullopt;
  std::optional<Key> key = decode(input);
  if (key == Key::character(kRepaintKey)) {
    clearok(curscr, TRUE);
    draw(true);
  }
  // Terminals that send Alt as an Esc prefix send Alt-F10 as Esc and F10 together.
  if (key == Key::character(key_char::kEscape)) {
    Input next;
    if (read_input(0, next)) {
      if (decode(next) == Key::extended_key(scan::kF10)) return Key::extended_key(scan::kAltF10);
      pending_ = next;
    }
  }
  return key;
}

Key TerminalFrontend::wait_key() {
  for (;;) {
    if (!terminal_taken()) throw InputExhausted();
    present();
    if (auto key = next_key(kWaitForever)) return *key;
  }
}

std::optional<Key> TerminalFrontend::poll_key() {
  if (!terminal_taken()) return std::nullopt;
  present();
  return next_key(kPollTimeoutMs);
}

}  // namespace qb::machine
