/*
 * Draws a job's text pages with cairo and returns the finished PDF as bytes in a string. make()
 * opens a stream surface whose output append_to_string() collects, then sizes, draws and ends one
 * PDF page for each printed page. Cairo objects carry their own error status, which check() turns
 * into an exception.
 */
#include "machine/pdf_pages.h"

#include <algorithm>
#include <stdexcept>

#include "machine/cp437.h"
#include "machine/drawing_libraries.h"
#include "machine/print_font.h"

namespace qb::machine {

namespace {

constexpr double kPointsPerInch = 72;
constexpr double kMargin = kPointsPerInch / 2;
constexpr PageSize kLetter{8.5 * kPointsPerInch, 11 * kPointsPerInch};
constexpr PageSize kA4{595.28, 841.89};
constexpr const char* kCreator = "QUILLBOOK";

void check(cairo_status_t status) {
  if (status != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error(std::string("cannot make the PDF: ") + cairo().cairo_status_to_string(status));
}

cairo_status_t append_to_string(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo().cairo_surface_destroy(s); }
  void operator()(cairo_t* c) const { cairo().cairo_destroy(c); }
};

}  // namespace

struct PdfMaker::Font {
  explicit Font(const std::filesystem::path& file) {
    FcPattern* pattern = fontconfig().FcPatternCreate();
    fontconfig().FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(file.c_str()));
    fontconfig().FcPatternAddInteger(pattern, FC_INDEX, 0);
    face = cairo().cairo_ft_font_face_create_for_pattern(pattern);
    fontconfig().FcPatternDestroy(pattern);
    cairo_status_t status = cairo().cairo_font_face_status(face);
    // When a constructor throws, the destructor does not run, so the face is released here first.
    if (status != CAIRO_STATUS_SUCCESS) {
      cairo().cairo_font_face_destroy(face);
      throw std::runtime_error("cannot use the font " + file.string() + ": " + cairo().cairo_status_to_string(status));
    }
  }
  ~Font() { cairo().cairo_font_face_destroy(face); }
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  cairo_font_face_t* face = nullptr;
};

PageSize page_size(Paper paper, int columns, int form_lines) {
  PageSize upright = paper == Paper::kA4 ? kA4 : kLetter;
  PageSize size = columns <= kNarrowColumns ? upright : PageSize{upright.height, upright.width};
  // A form of 42 lines is 42 * 72 / 6 = 504 points tall; the width stays that of the paper as
  // turned for the columns.
  if (form_lines != kPageLines) size.height = form_lines * kPointsPerInch / kLinesPerInch;
  return size;
}

PdfMaker::PdfMaker(Paper paper) : paper_(paper) {}
PdfMaker::~PdfMaker() = default;

std::string PdfMaker::make(const PrintedJob& job) {
  // The font is kept for later jobs. If loading it throws, font_ stays null and the next job tries
  // again.
  if (!font_) font_ = std::make_unique<Font>(find_print_font());
  // Declared before the surface, because the surface writes into this string and may still do so
  // while it is being destroyed.
  std::string pdf;
  const PageSize first =
      page_size(paper_, job.pages.empty() ? kNarrowColumns : job.pages.front().columns, job.form_lines);
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
      cairo().cairo_pdf_surface_create_for_stream(append_to_string, &pdf, first.width, first.height));
  check(cairo().cairo_surface_status(surface.get()));
  if (!job.name.empty())
    cairo().cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, job.name.c_str());
  cairo().cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, kCreator);
  std::unique_ptr<cairo_t, SurfaceDeleter> cr(cairo().cairo_create(surface.get()));
  cairo().cairo_set_font_face(cr.get(), font_->face);

  for (const PrintedPage& page : job.pages) {
    const PageSize size = page_size(paper_, page.columns, job.form_lines);
    // Cairo takes a new page size only before anything is drawn on that page, so this comes first
    // in the loop.
    cairo().cairo_pdf_surface_set_size(surface.get(), size.width, size.height);
    // The lines share the height between the margins; the font is as large as lets the
    // page's columns fit the width and the lines stay apart.
    cairo().cairo_set_font_size(cr.get(), 1);
    cairo_text_extents_t em{};
    cairo().cairo_text_extents(cr.get(), "M", &em);
    // Upright Letter with 66 lines gives (792 - 72) / 66 = 10.9 points a line.
    const double pitch = (size.height - 2 * kMargin) / job.form_lines;
    // At size 1 the advance of "M" is the column width per point of font size. With an advance of
    // 0.6, 80 columns on upright Letter would allow 540 / 48 = 11.25 points, so the pitch of 10.9
    // is the limit.
    const double font_size = std::min(pitch, (size.width - 2 * kMargin) / (page.columns * em.x_advance));
    cairo().cairo_set_font_size(cr.get(), font_size);
    cairo_font_extents_t font{};
    cairo().cairo_font_extents(cr.get(), &font);
    // Centres the font's height in the line: with pitch 12, ascent 8 and descent 2, one point is
    // left above and below, and the baseline lies 9 points down.
    const double baseline = (pitch + font.ascent - font.descent) / 2;
    cairo().cairo_set_source_rgb(cr.get(), 0, 0, 0);
    for (std::size_t i = 0; i < page.lines.size(); ++i) {
      if (page.lines[i].empty()) continue;
      cairo().cairo_move_to(cr.get(), kMargin, kMargin + static_cast<double>(i) * pitch + baseline);
      cairo().cairo_show_text(cr.get(), cp437_to_utf8(page.lines[i]).c_str());
    }
    cairo().cairo_show_page(cr.get());
  }
  // A cairo context keeps its first error and ignores later drawing, so one check covers the whole
  // loop.
  check(cairo().cairo_status(cr.get()));
  cr.reset();
  // Finishing writes the remaining PDF data into the string, so the status is checked again before
  // the string is returned.
  cairo().cairo_surface_finish(surface.get());
  check(cairo().cairo_surface_status(surface.get()));
  return pdf;
}

}  // namespace qb::machine
