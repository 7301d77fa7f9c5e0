#include "shell/output_join.h"

#include <cstdio>
#include <string_view>

namespace kelvane {

namespace {

// The line a frequency block opens with, and how the card echoes begin.
constexpr std::string_view kBlockOpening = "--------- FREQUENCY --------";
constexpr std::string_view kCardEcho = "DATA CARD No:";
// A single run leaves two blank lines between one frequency's block and the next.
constexpr std::string_view kBetweenBlocks = "\n\n";

std::string_view trimmed(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

struct Parts {
    std::string_view head;    // up to the first block
    std::string_view blocks;  // the frequency blocks
    std::string_view ending;  // from the EN card's echo
};

std::optional<Parts> partsOf(std::string_view text) {
    std::size_t firstBlock = std::string_view::npos, lastBlock = std::string_view::npos;
    std::size_t ending = std::string_view::npos;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = trimmed(text.substr(at, end - at));
        if (line == kBlockOpening) {
            if (firstBlock == std::string_view::npos) firstBlock = at;
            lastBlock = at;
        } else if (lastBlock != std::string_view::npos && line.starts_with(kCardEcho)) {
            ending = at;
        }
        at = end + 1;
    }
    if (firstBlock == std::string_view::npos || ending == std::string_view::npos || ending < lastBlock) return std::nullopt;
    return Parts{text.substr(0, firstBlock), text.substr(firstBlock, ending - firstBlock), text.substr(ending)};
}

// The head with its FR card's echo counting `frequencies`: the count is the
// echo's second whole number after the card's name, right-aligned in its field.
std::optional<std::string> headCounting(std::string_view head, long frequencies) {
    std::string text(head);
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line(text.data() + at, end - at);
        const std::size_t echo = line.find(kCardEcho);
        if (echo != std::string_view::npos) {
            std::size_t cursor = line.find_first_not_of(' ', echo + kCardEcho.size());
            cursor = line.find(' ', cursor);  // past the card's number
            const std::size_t name = line.find_first_not_of(' ', cursor);
            if (name != std::string_view::npos && line.substr(name, 2) == "FR") {
                std::size_t fieldStart = name + 2;
                const std::size_t firstNumber = line.find_first_not_of(' ', fieldStart);
                fieldStart = line.find(' ', firstNumber);
                const std::size_t count = line.find_first_not_of(' ', fieldStart);
                const std::size_t countEnd = line.find(' ', count);
                if (count == std::string_view::npos || countEnd == std::string_view::npos) return std::nullopt;
                const int width = static_cast<int>(countEnd - fieldStart);
                char field[32];
                const int written = std::snprintf(field, sizeof field, "%*ld", width, frequencies);
                if (written != width) return std::nullopt;  // wider than the engine's field
                text.replace(at + fieldStart, countEnd - fieldStart, field);
                return text;
            }
        }
        at = end + 1;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> joinPartOutputs(const std::vector<std::string>& outputs, long frequencies) {
    std::vector<Parts> parts;
    for (const std::string& output : outputs) {
        const std::optional<Parts> found = partsOf(output);
        if (!found) return std::nullopt;
        parts.push_back(*found);
    }
    if (parts.empty()) return std::nullopt;
    std::optional<std::string> joined = headCounting(parts.front().head, frequencies);
    if (!joined) return std::nullopt;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) *joined += kBetweenBlocks;
        *joined += parts[i].blocks;
    }
    *joined += parts.back().ending;
    return joined;
}

}  // namespace kelvane
