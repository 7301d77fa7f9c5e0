#pragma once
// Whether a NEC output file has been written to its end: both engines close
// their output with the run's time ("RUN TIME =" in the classic layout,
// "TOTAL RUN TIME:" in nec2c's), on its last line that is not blank.
#include <string>

namespace kelvane {

// False for a file that cannot be read, or whose last line is another.
bool necOutputWhole(const std::string& path);

}  // namespace kelvane
