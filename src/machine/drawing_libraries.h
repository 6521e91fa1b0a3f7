#pragma once
// cairo, fontconfig and libpng, loaded the first time a PDF or a picture is made rather than
// at every start: with what they bring along they are some twenty shared libraries, whose
// loading was most of what a start cost. Each library's functions are reached through a
// table of pointers resolved when the library is loaded; the types come from its headers.
#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <png.h>

namespace qb::machine {

#define QB_CAIRO_CALLS(X)                                                                             \
  X(cairo_create) X(cairo_destroy) X(cairo_status) X(cairo_status_to_string) X(cairo_set_font_face)   \
  X(cairo_set_font_size) X(cairo_text_extents) X(cairo_font_extents) X(cairo_set_source_rgb)          \
  X(cairo_move_to) X(cairo_show_text) X(cairo_show_page) X(cairo_surface_status) X(cairo_surface_finish) \
  X(cairo_surface_destroy) X(cairo_pdf_surface_create_for_stream) X(cairo_pdf_surface_set_size)       \
  X(cairo_pdf_surface_set_metadata) X(cairo_ft_font_face_create_for_pattern) X(cairo_font_face_status) \
  X(cairo_font_face_destroy)

#define QB_FONTCONFIG_CALLS(X)                                                                         \
  X(FcInitLoadConfigAndFonts) X(FcConfigDestroy) X(FcConfigSubstitute) X(FcDefaultSubstitute)          \
  X(FcNameParse) X(FcFontSort) X(FcFontSetDestroy) X(FcPatternCreate) X(FcPatternDestroy)              \
  X(FcPatternAddInteger) X(FcPatternAddString) X(FcPatternGetInteger) X(FcPatternGetBool)              \
  X(FcPatternGetString) X(FcPatternGetCharSet) X(FcCharSetCreate) X(FcCharSetAddChar)                 \
  X(FcCharSetIsSubset) X(FcCharSetDestroy)

#define QB_PNG_CALLS(X) X(png_image_write_to_file) X(png_image_free)

#define QB_DECLARE_CALL(name) decltype(&::name) name = nullptr;

struct CairoCalls {
  QB_CAIRO_CALLS(QB_DECLARE_CALL)
};
struct FontconfigCalls {
  QB_FONTCONFIG_CALLS(QB_DECLARE_CALL)
};
struct PngCalls {
  QB_PNG_CALLS(QB_DECLARE_CALL)
};

#undef QB_DECLARE_CALL

// Each loads its library on the first call and keeps it for the rest of the run.
// std::runtime_error, naming the library and the Debian package that holds it, when the
// library cannot be loaded or lacks a function.
const CairoCalls& cairo();
const FontconfigCalls& fontconfig();
const PngCalls& png();

}  // namespace qb::machine
