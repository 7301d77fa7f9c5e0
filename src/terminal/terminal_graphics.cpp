#include "terminal/terminal_graphics.h"

#include <poll.h>
#include <unistd.h>

#include <string>

namespace kelvane {

namespace {

constexpr std::string_view kAttributesStart = "\x1b[?";

// The parameters of the primary device attributes answer, ESC [ ? ... c.
std::string_view attributes(std::string_view replies) {
    const auto start = replies.find(kAttributesStart);
    if (start == std::string_view::npos) return {};
    const auto first = start + kAttributesStart.size();
    const auto end = replies.find_first_not_of("0123456789;", first);
    if (end == std::string_view::npos || replies[end] != 'c') return {};
    return replies.substr(first, end - first);
}

}  // namespace

bool repliesComplete(std::string_view replies) {
    const auto start = replies.find(kAttributesStart);
    if (start == std::string_view::npos) return false;
    const auto end = replies.find_first_not_of("0123456789;", start + kAttributesStart.size());
    return end != std::string_view::npos && replies[end] == 'c';
}

TerminalGraphics graphicsFromReplies(std::string_view replies) {
    if (replies.find("\x1b_Gi=31;OK") != std::string_view::npos) return TerminalGraphics::Kitty;
    std::string_view parameters = attributes(replies);
    while (!parameters.empty()) {
        const auto semicolon = parameters.find(';');
        if (parameters.substr(0, semicolon) == "4") return TerminalGraphics::Sixel;
        if (semicolon == std::string_view::npos) break;
        parameters.remove_prefix(semicolon + 1);
    }
    return TerminalGraphics::Text;
}

std::optional<CellPixels> cellPixelsFromReplies(std::string_view replies) {
    constexpr std::string_view kStart = "\x1b[6;";
    const auto start = replies.find(kStart);
    if (start == std::string_view::npos) return std::nullopt;
    int values[2] = {0, 0};
    std::size_t at = start + kStart.size();
    for (int k = 0; k < 2; ++k) {
        const std::size_t first = at;
        while (at < replies.size() && replies[at] >= '0' && replies[at] <= '9' && values[k] < 100000)
            values[k] = values[k] * 10 + (replies[at++] - '0');
        if (at == first || at >= replies.size() || replies[at] != (k == 0 ? ';' : 't')) return std::nullopt;
        ++at;
    }
    if (values[0] <= 0 || values[1] <= 0) return std::nullopt;
    return CellPixels{values[1], values[0]};
}

TerminalGraphics detectTerminalGraphics(int inFd, int outFd, std::chrono::milliseconds limit) {
    return askTerminal(inFd, outFd, limit).graphics;
}

TerminalAnswers askTerminal(int inFd, int outFd, std::chrono::milliseconds limit) {
    for (std::string_view query = kGraphicsQuery; !query.empty();) {
        const ssize_t written = ::write(outFd, query.data(), query.size());
        if (written <= 0) return {};
        query.remove_prefix(static_cast<std::size_t>(written));
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::string replies;
    while (!repliesComplete(replies) && replies.size() < 4096) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd input{inFd, POLLIN, 0};
        if (::poll(&input, 1, static_cast<int>(left.count())) <= 0) break;
        char buffer[256];
        const ssize_t count = ::read(inFd, buffer, sizeof buffer);
        if (count <= 0) break;
        replies.append(buffer, static_cast<std::size_t>(count));
    }
    return {graphicsFromReplies(replies), cellPixelsFromReplies(replies)};
}

}  // namespace kelvane
