/*
 * Finds a font file for the printed pages. It asks fontconfig for its candidates in order of
 * preference and takes the first that passes fits(), and only when none does it look at a fixed
 * Debian path. An empty path from ask_fontconfig() means nothing suitable was found, and
 * find_print_font() throws if the fixed file is absent too.
 */
#include "machine/print_font.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "machine/cp437.h"
#include "machine/drawing_libraries.h"

namespace qb::machine {

namespace {

constexpr const char* kDebianFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
constexpr const char* kFontRequests[] = {"DejaVu Sans Mono", "monospace"};

struct FcDeleter {
  void operator()(FcConfig* c) const { fontconfig().FcConfigDestroy(c); }
  void operator()(FcPattern* p) const { fontconfig().FcPatternDestroy(p); }
  void operator()(FcFontSet* s) const { fontconfig().FcFontSetDestroy(s); }
  void operator()(FcCharSet* s) const { fontconfig().FcCharSetDestroy(s); }
};
template <typename T>
using FcPtr = std::unique_ptr<T, FcDeleter>;

// Every character a printed page can hold: the code page from 32 up, less the delete code.
FcPtr<FcCharSet> printable_characters() {
  FcPtr<FcCharSet> set(fontconfig().FcCharSetCreate());
  for (int b = 32; b < 256; ++b) {
    if (b == 127) continue;
    char32_t cp = cp437_to_unicode(static_cast<std::uint8_t>(b));
    // Blanks are not drawn as shapes, so a font is not turned down for lacking one.
    if (cp != U' ') fontconfig().FcCharSetAddChar(set.get(), static_cast<FcChar32>(cp));
  }
  return set;
}

bool fits(FcPattern* font, const FcCharSet* needed) {
  int spacing = 0;
  FcBool scalable = FcFalse;
  // This will point into the font's own pattern, so it must not be destroyed here.
  FcCharSet* has = nullptr;
  const FontconfigCalls& fc = fontconfig();
  return fc.FcPatternGetInteger(font, FC_SPACING, 0, &spacing) == FcResultMatch && spacing == FC_MONO &&
         fc.FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable &&
         fc.FcPatternGetCharSet(font, FC_CHARSET, 0, &has) == FcResultMatch && fc.FcCharSetIsSubset(needed, has);
}

std::filesystem::path ask_fontconfig() {
  // A configuration of its own, released on return; the objects declared after it are destroyed
  // before it.
  FcPtr<FcConfig> config(fontconfig().FcInitLoadConfigAndFonts());
  if (!config) return {};
  FcPtr<FcCharSet> needed = printable_characters();
  for (const char* request : kFontRequests) {
    FcPtr<FcPattern> pattern(fontconfig().FcNameParse(reinterpret_cast<const FcChar8*>(request)));
    if (!pattern) continue;
    // Spacing only steers the order of the matches, so proportional fonts can still be listed and
    // fits() has to test each one.
    fontconfig().FcPatternAddInteger(pattern.get(), FC_SPACING, FC_MONO);
    fontconfig().FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    fontconfig().FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    // FcFalse keeps the list untrimmed. Trimming drops fonts that add no characters to those
    // before them, and a suitable font could be lost that way.
    FcPtr<FcFontSet> fonts(fontconfig().FcFontSort(config.get(), pattern.get(), FcFalse, nullptr, &result));
    if (!fonts) continue;
    for (int i = 0; i < fonts->nfont; ++i) {
      FcChar8* file = nullptr;
      if (fits(fonts->fonts[i], needed.get()) &&
          fontconfig().FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
        return std::filesystem::path(reinterpret_cast<const char*>(file));
    }
  }
  return {};
}

}  // namespace

std::filesystem::path find_print_font() {
  std::filesystem::path found = ask_fontconfig();
  if (!found.empty()) return found;
  std::error_code ec;
  // With the error code, an unreadable place counts as no file instead of throwing a filesystem
  // error.
  if (std::filesystem::is_regular_file(kDebianFontFile, ec)) return kDebianFontFile;
  throw std::runtime_error(std::string("no monospaced font with the characters of the reports was found; install ") +
                           kPrintFontPackage);
}

}  // namespace qb::machine
