#pragma once
// Snapshots of the console: the text grid as a text file, the pixels as PNG.
#include <cstdint>
#include <string>

namespace kelvane {

class Console;

// One line per text row, each exactly 80 characters, lines ended by LF.
std::string textSnapshot(const Console& console);

// Writes the snapshot `path` asks for: PNG pixels for a name ending in
// ".png" in any case of letters, the text grid otherwise. Returns false when
// the file can't be written (a FIFO, device or folder is not even opened),
// with the reason in `why`; a part written is removed.
bool writeSnapshot(const Console& console, const std::string& path, std::string* why = nullptr);

bool writePngSnapshot(const Console& console, const std::string& path, std::string* why = nullptr);

// The pixels as a 16-colour palette PNG file's bytes (empty if encoding
// failed, with libpng's complaint in `why`; libpng never writes it itself).
std::string pngImage(const Console& console, std::string* why = nullptr);

// The same for any picture of `width` x `height` PC colours, row by row.
std::string pngImage(int width, int height, const std::uint8_t* pixels, std::string* why = nullptr);

}  // namespace kelvane
