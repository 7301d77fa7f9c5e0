#pragma once
// Finding the file a name means on a case-sensitive file system, where the
// program's capitalised file name may not match the file's own spelling.
#include <string>
#include <vector>

namespace kelvane {

// Tries each spelling exactly, in order, then each with every path component
// matched regardless of case. Returns the path found, or the first non-empty
// spelling when nothing matches (opening it then reports the missing file).
std::string locateFile(const std::vector<std::string>& spellings);

}  // namespace kelvane
