#pragma once
// The graphics plane as a text terminal shows it: an 80x25 screen of half-block cells,
// each cell four plane pixels wide and eight high, its upper and lower halves in their own
// colours, and the text of the 40-column grid as real characters at its place.
#include "machine/graphics.h"
#include "machine/screen.h"

namespace qb::machine {

// Each half cell takes the colour most of its 4x4 pixels have, not counting colour 0 (the
// background) unless it has no other, so that one-pixel lines stay visible. The cell is a
// blank, an upper or lower half block or a full block (CP437 DFh, DCh, DBh) whose
// attribute keeps the background below 8. A run of n characters still shown as written
// fills the 2n cells under it, its characters placed by their anchor: from the first of
// those cells, centred in them, or ending at the last. The cursor is hidden.
Screen graphics_screen(const Graphics& plane);

}  // namespace qb::machine
