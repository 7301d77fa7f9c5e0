#include "necfile/whole_output.h"

#include <fstream>
#include <string_view>

namespace kelvane {

namespace {

// The run-time line is short; whatever follows it is blank.
constexpr std::streamoff kTail = 4096;

}  // namespace

bool necOutputWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size <= 0) return false;
    const std::streamoff from = size > kTail ? size - kTail : 0;
    in.seekg(from);
    std::string tail(static_cast<std::size_t>(size - from), '\0');
    in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
    const std::string_view text(tail.data(), static_cast<std::size_t>(in.gcount()));
    const std::size_t lastMark = text.find_last_not_of(" \t\r\n\f");
    if (lastMark == std::string_view::npos) return false;
    const std::size_t lineStart = text.find_last_of("\r\n", lastMark);
    const std::string_view last = text.substr(lineStart == std::string_view::npos ? 0 : lineStart + 1);
    return last.find("RUN TIME") != std::string_view::npos;
}

}  // namespace kelvane
