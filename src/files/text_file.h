#pragma once
// Reading a text file line by line. A line ends at CR LF, a lone LF or a lone
// CR; a last line without a line end is read too.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

std::vector<std::string> splitLines(std::string_view content);

class TextFileReader {
public:
    // Opens and reads `path`; stops the program with "File non trovato" when
    // it cannot. `operation` and `shownName` say where, in a stop report.
    TextFileReader(const std::string& path, std::string operation, std::string shownName);

    bool atEnd() const { return next_ >= lines_.size(); }
    // The next line; reading past the last one stops the program.
    const std::string& readLine();

private:
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
    std::string operation_;
    std::string shownName_;
};

// Writes `lines` to `path`, each ended by CR LF, replacing the file.
void writeTextFile(const std::string& path, const std::vector<std::string>& lines,
                   const std::string& operation);

}  // namespace kelvane
