#pragma once
// Finding the file a name means on a case-sensitive file system, where the
// program's capitalised file name may not match the file's own spelling.
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

// Tries each spelling exactly, in order, then each with every path component
// matched regardless of case. Returns the path found, or the first non-empty
// spelling when nothing matches (opening it then reports the missing file).
std::string locateFile(const std::vector<std::string>& spellings);

// As locateFile, but only a regular file counts, and nothing is returned
// when none is found.
std::optional<std::string> findFile(const std::vector<std::string>& spellings);

// Where a name that names no file is found with the program defaults: with
// `defaultExtension` added (a leading dot optional, any letter case) when
// the name has none, and, when the name is relative, in `defaultPath` as
// typed and with the extension. Nothing when none of these is a file.
std::optional<std::string> findWithDefaults(const std::string& name, const std::string& defaultPath,
                                            const std::string& defaultExtension);

// Several words, each an existing file, whose joined name is none: the
// shell's expansion of a pattern, say, where one file was meant.
bool namesSeveralFiles(const std::vector<std::string>& words);

}  // namespace kelvane
