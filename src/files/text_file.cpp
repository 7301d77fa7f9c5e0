#include "files/text_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "console/program_stop.h"

namespace kelvane {

std::vector<std::string> splitLines(std::string_view content) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < content.size(); ++i) {
        const char c = content[i];
        if (c != '\n' && c != '\r') continue;
        lines.emplace_back(content.substr(start, i - start));
        if (c == '\r' && i + 1 < content.size() && content[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < content.size()) lines.emplace_back(content.substr(start));
    return lines;
}

TextFileReader::TextFileReader(const std::string& path, std::string operation, std::string shownName)
    : operation_(std::move(operation)), shownName_(std::move(shownName)) {
    std::error_code error;
    std::ifstream in;
    if (!path.empty() && !std::filesystem::is_directory(path, error))
        in.open(path, std::ios::binary);
    if (!in.is_open()) throw ProgramStop(kFileNotFound, operation_, shownName_);
    const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw ProgramStop(kFileNotFound, operation_, shownName_);
    lines_ = splitLines(content);
}

const std::string& TextFileReader::readLine() {
    if (atEnd()) throw ProgramStop(kInputPastEnd, operation_, shownName_);
    return lines_[next_++];
}

void writeTextFile(const std::string& path, const std::vector<std::string>& lines,
                   const std::string& operation) {
    std::string content;
    for (const std::string& line : lines) content += line + "\r\n";
    // Written beside the target and renamed over it, so a failed write never
    // leaves a half-written file in its place.
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) throw ProgramStop(kFileNotFound, operation, path);
        out << content;
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw ProgramStop(kDeviceFault, operation, path);
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        throw ProgramStop(kFileNotFound, operation, path);
    }
}

}  // namespace kelvane
