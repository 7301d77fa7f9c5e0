#pragma once
// The console's pixels as an image a terminal draws at full resolution:
// sixel (DEC's six-pixel bands, 16 palette registers) or the kitty graphics
// protocol (a PNG sent in base64 chunks). Pure: they only build the bytes.
#include <string>

namespace kelvane {

class Console;

struct IndexedPicture;

// A sixel image of the whole screen, from DCS to ST, drawn at the cursor.
std::string sixelImage(const Console& console);
std::string sixelImage(const IndexedPicture& picture);

// A kitty graphics command that shows the whole screen at the cursor, as
// image 1, replacing an earlier image 1; the cursor does not move. With
// `columns` and `lines` not 0 the terminal scales it to that many cells,
// below the text written over it.
std::string kittyImage(const Console& console, int columns = 0, int lines = 0);

// Removes every kitty image from the screen.
std::string kittyDeleteImages();

}  // namespace kelvane
