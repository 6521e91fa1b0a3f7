#pragma once
// Printed pages as a PDF: each page of a job one page of the PDF, set in a monospaced font
// with 66 lines a page and half an inch of margin. 80-column pages stand upright; 132-column
// pages lie on their side (landscape), so that a wide report keeps a readable size.
#include <memory>
#include <string>

#include "machine/printed_pages.h"

namespace qb::machine {

enum class Paper { kLetter, kA4 };

struct PageSize {
  double width = 0;  // in points (1/72 inch)
  double height = 0;
};
// The size of a page of `columns` on the paper.
PageSize page_size(Paper paper, int columns);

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
