#include "necfile/whole_output.h"

#include <fstream>
#include <string_view>

#include "console/program_stop.h"
#include "files/whole_file.h"
#include "necfile/nec_landmarks.h"
#include "necfile/nec_line_reader.h"

namespace kelvane {

namespace {

// The run-time line is short; whatever follows it is blank. An engine's
// reason for stopping, and the card echo after it, fit too.
constexpr std::size_t kTail = 4096;
// The banner stands within the first lines.
constexpr int kBannerLines = 16;

std::string tailOf(const std::string& path) { return readFileTail(path, kTail); }

std::string_view trimmed(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t\r\f");
    if (first == std::string_view::npos) return {};
    return line.substr(first, line.find_last_not_of(" \t\r\f") - first + 1);
}

// The last `count` lines of `text` that are not blank, in order, trimmed (a
// line ends at a CR as at a LF).
std::vector<std::string> lastLines(std::string_view text, std::size_t count) {
    std::vector<std::string> last;
    std::size_t end = text.size();
    while (last.size() < count && end > 0) {
        const std::size_t start = text.find_last_of("\r\n", end - 1);
        const std::size_t from = start == std::string_view::npos ? 0 : start + 1;
        const std::string_view line = trimmed(text.substr(from, end - from));
        if (!line.empty()) last.insert(last.begin(), std::string(line));
        if (start == std::string_view::npos) break;
        end = start;
    }
    return last;
}

std::string bannerEngineOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    for (int i = 0; i < kBannerLines && std::getline(in, line); ++i)
        if (const std::string_view engine = bannerEngine(line); !engine.empty()) return std::string(engine);
    return {};
}

}  // namespace

bool necOutputWhole(const std::string& path) {
    const std::vector<std::string> last = lastLines(tailOf(path), 1);
    return !last.empty() && last.back().find("RUN TIME") != std::string::npos;
}

std::string engineErrorOf(const std::vector<std::string>& last) {
    for (std::size_t i = last.size(); i-- > 0;) {
        if (last[i].find("ERROR") == std::string::npos && last[i].find("FAULTY") == std::string::npos) continue;
        if (last[i].back() == ':' && i + 1 < last.size()) return last[i] + " " + last[i + 1];
        return last[i];
    }
    return {};
}

std::optional<EngineStop> engineStoppedEarly(const std::string& path) {
    const std::vector<std::string> last = lastLines(tailOf(path), 3);
    if (last.empty() || last.back().find("RUN TIME") != std::string::npos) return std::nullopt;
    std::string reason = engineErrorOf(last);
    if (reason.empty()) return std::nullopt;
    return EngineStop{bannerEngineOf(path), std::move(reason)};
}

bool necOutputHoldsAResult(const std::string& path) {
    try {
        NecLineReader file(path, kIndexOperation, path);
        bool frequency = false;
        while (!file.atEnd()) {
            const std::string_view line = file.readLineView();
            if (isFrequencyLine(line)) {
                frequency = true;
            } else if (frequency && isInputParameterHeading(line)) {
                return true;
            }
        }
    } catch (const ProgramStop&) {
    }
    return false;
}

}  // namespace kelvane
