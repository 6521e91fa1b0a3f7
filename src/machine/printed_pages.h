#pragma once
// What the printer makes of a print job: the stream of bytes read as a line printer reads
// it, into pages of text lines. The two printer control sequences of the hardware
// configuration choose 132 columns (the wide one) or 80; a form feed ends a page, and a
// page holds at most the form's length in lines before the paper moves on to the next: 66
// lines (11 inches at six lines an inch) on plain paper, fewer on shorter forms such as
// checks; carriage return, line feed, tab and backspace move the print head; any other
// control code is not printed. Bytes from 32 up are code-page characters.
#include <string>
#include <string_view>
#include <vector>

namespace qb::machine {

inline constexpr int kNarrowColumns = 80;
inline constexpr int kWideColumns = 132;
// The length of plain paper, the form of every job that does not set its own.
inline constexpr int kPageLines = 66;
inline constexpr int kLinesPerInch = 6;

// The two sequences the programs send: `wide` before a 132-column report, `narrow` before
// an 80-column one. When they are empty or the same, they tell the modes apart no longer,
// and a page is as wide as its longest line needs.
struct ControlSequences {
  std::string wide;
  std::string narrow;
};

struct PrintedPage {
  int columns = kNarrowColumns;     // 80 or 132
  std::vector<std::string> lines;  // code-page bytes, without trailing blanks; at most a form's
};

// What a job without a name is called in file names and logs.
inline constexpr const char* kUnnamedPrintJob = "PRINT";

struct PrintedJob {
  std::string name;  // what was printed ("BALSHEET"), for file names; may be empty
  int form_lines = kPageLines;  // the length of the form it was printed on
  std::vector<PrintedPage> pages;
  bool on_form() const { return form_lines != kPageLines; }
  // The job as UTF-8 text: its lines, pages separated by a form feed. On a form each page
  // ends with one, so that a printer set to the form moves on to the next form.
  std::string text() const;
};

// Reads a whole job printed on forms of `form_lines` lines (at least 1). A page with nothing
// printed on it is left out, so a job of control codes alone has no pages.
PrintedJob read_print_stream(std::string_view stream, const ControlSequences& sequences,
                             int form_lines = kPageLines);

}  // namespace qb::machine
