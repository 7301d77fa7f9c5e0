#pragma once
// The graphics screen printed as 8-pin single-density bit images: 190 bands
// of three screen columns each, right-hand side first, so the picture comes
// out a quarter turn round. Colours 5, 14 and 15 print; the rest is blank.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kelvane {

class Console;
class PrinterChannel;

inline constexpr int kFirstBand = 150;
inline constexpr int kLastBand = -39;
inline constexpr int kBandRows = 460;          // screen rows 10 to 469
inline constexpr int kBandFirstRow = 10;
inline constexpr int kBandFirstColumn = 90;    // of band 0; band Y starts at 90 + 3Y
inline constexpr std::size_t kBandBytes = 471;
// The screen pixels a dump holds: columns 0 to 542, rows 10 to 469.
inline constexpr int kPrintedLeft = 0;
inline constexpr int kPrintedRight = kBandFirstColumn + 3 * kFirstBand + 2;
inline constexpr int kPrintedTop = kBandFirstRow;
inline constexpr int kPrintedBottom = kBandFirstRow + kBandRows - 1;
inline constexpr std::size_t kDumpBytes = kBandBytes * (kFirstBand - kLastBand + 1);  // 89,490

// Whether a pixel of this colour prints as a dot.
bool isPrintingColour(int colour);

// The whole printer byte stream for what the screen shows now.
std::vector<std::uint8_t> screenDumpBytes(const Console& console);

// Sends that stream to the printer and flushes it.
void dumpScreenToPrinter(const Console& console, PrinterChannel& printer);

}  // namespace kelvane
