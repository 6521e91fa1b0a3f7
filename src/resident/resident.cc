/*
 * Serves the programs through hooks on the machine's video and printer and through a second screen
 * of cells in memory. Help is shown by render_text filling that buffer and swap_screen exchanging
 * it with the visible screen. A second swap brings the earlier screen back, provided nothing is
 * rendered in between, because render_text writes over the same cells. The hooks hold a pointer to
 * this object, so it must outlive their use.
 */
#include "resident/resident.h"

#include <cctype>
#include <chrono>
#include <thread>

namespace qb::resident {
namespace {

// Colour codes of the help renderer, in colour-number order.
constexpr const char* kColourCodes[16] = {"BK", "BL", "GR", "CY", "RD", "MG", "BR", "GY",
                                          "DG", "LB", "LG", "LC", "LR", "LM", "YL", "WH"};

int colour_index(char a, char b) {
  // The casts to unsigned char are needed because toupper is undefined for negative char values.
  char code[3] = {static_cast<char>(std::toupper(static_cast<unsigned char>(a))),
                  static_cast<char>(std::toupper(static_cast<unsigned char>(b))), 0};
  for (int i = 0; i < 16; ++i)
    if (code[0] == kColourCodes[i][0] && code[1] == kColourCodes[i][1]) return i;
  return -1;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool Resident::install() {
  if (installed_) return false;
  installed_ = true;
  machine_.video.set_hook([this](machine::CharRequest& r) { display_hook(r); });
  return true;
}

void Resident::display_hook(machine::CharRequest& request) const {
  // Attribute 0 means no override, and the request passes unchanged.
  if (attribute_ == 0) return;
  if (request.function != 0x09 && request.function != 0x0A) return;
  // Function 0Ah writes a character without an attribute, so it is turned into 09h, which carries
  // one.
  request.function = 0x09;
  request.attr = attribute_;
}

void Resident::swap_screen() {
  machine::Screen& screen = machine_.screen;
  // The display is off while the cells are exchanged and comes back on only after the screen is
  // marked as changed.
  machine_.video.set_display(false);
  screen.cells().swap(help_);
  screen.mark_changed();
  machine_.video.set_display(true);
}

void Resident::render_text(std::string_view text, bool monochrome) {
  monochrome_ = monochrome;
  // White on black. Cells that the text does not reach keep what the buffer held before.
  std::uint8_t attr = 0x0F;
  int cell = 0;
  int rows_left = 25;
  int column = 0;
  auto put = [&](std::uint8_t ch) {
    // The buffer holds 2000 cells; text beyond its end is dropped.
    if (cell < machine::Screen::kCells) help_[static_cast<std::size_t>(cell)] = machine::Cell{ch, attr};
    ++cell;
    ++column;
  };
  for (std::size_t i = 0; i < text.size() && cell < machine::Screen::kCells; ++i) {
    char c = text[i];
    // A carriage return fills the row with blanks in the current colours. A line of exactly 80
    // characters needs none, so no empty row follows it.
    if (c == '\r') {
      while (column < 80 && cell < machine::Screen::kCells) put(' ');
      if (--rows_left <= 0) break;
      column = 0;
      continue;
    }
    if (c != '\\') {
      put(static_cast<std::uint8_t>(c));
      continue;
    }
    if (i + 1 >= text.size()) break;
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[++i])));
    switch (letter) {
      case 'C': {
        int idx = i + 2 < text.size() ? colour_index(text[i + 1], text[i + 2]) : -1;
        // The two letters are skipped even when unknown or in monochrome, so that they never
        // appear as text.
        i += 2;
        if (!monochrome && idx >= 0) attr = static_cast<std::uint8_t>((attr & 0xF0) | idx);
        break;
      }
      case 'B': {
        int idx = i + 2 < text.size() ? colour_index(text[i + 1], text[i + 2]) : -1;
        i += 2;
        // Colours 0 to 7 go into bits 4 to 6, so BL turns 0x0F into 0x1F. DG, number 8, gives a
        // black background with the blink bit: 0x8F. A blink bit already set is kept until \N
        // clears it.
        if (!monochrome && idx >= 0 && idx <= 8)
          attr = static_cast<std::uint8_t>((attr & 0x0F) | (attr & 0x80) | (idx == 8 ? 0x80 : idx << 4));
        break;
      }
      case 'F':
        attr |= 0x80;
        break;
      case 'N':
        attr &= 0x7F;
        break;
      case 'S': {
        int hi = i + 1 < text.size() ? hex_digit(text[i + 1]) : -1;
        int lo = i + 2 < text.size() ? hex_digit(text[i + 2]) : -1;
        i += 2;
        // Two hex digits give the number of blanks: \S1A writes 26.
        if (hi >= 0 && lo >= 0)
          for (int k = 0; k < hi * 16 + lo; ++k) put(' ');
        break;
      }
      case 'E':
        // The current row is still finished: text up to the next carriage return is shown, then
        // rows_left drops to 0 and rendering ends.
        rows_left = 1;
        break;
      case '\\':
        put('\\');
        break;
      default:
        break;  // an unknown escape and its letter are skipped
    }
  }
}

void Resident::printer_retry_on() {
  machine_.printer.set_hook([this](const machine::PrinterRequest& request,
                                             const machine::Printer::Service& next) {
    std::uint8_t status = next(request);
    // Counting starts at 1 because the first try is made above, so a request is tried at most 50
    // times. At 100 ms a pause, a lasting error comes through after about 4.9 seconds of waiting.
    for (int attempt = 1; attempt < kPrinterRetries && (status & machine::printer_status::kErrorBits);
         ++attempt) {
      if (printer_retry_pause_ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(printer_retry_pause_ms));
      status = next(request);
    }
    return status;
  });
}

void Resident::printer_retry_off() { machine_.printer.set_hook(nullptr); }

}  // namespace qb::resident
