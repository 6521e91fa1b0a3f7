#pragma once
// Printed pages as a PDF: each page of a job one page of the PDF, set in a monospaced font
// with the form's lines a page and half an inch of margin. 80-column pages stand upright;
// 132-column pages lie on their side (landscape), so that a wide report keeps a readable
// size. A job on plain paper has pages of the paper's size; a job on shorter forms (checks)
// has pages as tall as the form, at six lines an inch, and as wide as the paper's.
#include <memory>
#include <string>

#include "machine/printed_pages.h"

namespace qb::machine {

enum class Paper { kLetter, kA4 };

struct PageSize {
  double width = 0;  // in points (1/72 inch)
  double height = 0;
};
// The size of a page of `columns` on forms of `form_lines` lines.
PageSize page_size(Paper paper, int columns, int form_lines = kPageLines);

class PdfMaker {
 public:
  explicit PdfMaker(Paper paper = Paper::kLetter);
  ~PdfMaker();
  PdfMaker(const PdfMaker&) = delete;
  PdfMaker& operator=(const PdfMaker&) = delete;

  // The PDF of a job with pages, titled with its name. The font is found with the first
  // job (machine/print_font.h). Throws std::runtime_error when there is no font or the
  // PDF cannot be made.
  std::string make(const PrintedJob& job);

 private:
  struct Font;
  Paper paper_;
  std::unique_ptr<Font> font_;
};

}  // namespace qb::machine
