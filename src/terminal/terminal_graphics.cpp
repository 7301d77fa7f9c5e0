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

TerminalGraphics detectTerminalGraphics(int inFd, int outFd, std::chrono::milliseconds limit) {
    for (std::string_view query = kGraphicsQuery; !query.empty();) {
        const ssize_t written = ::write(outFd, query.data(), query.size());
        if (written <= 0) return TerminalGraphics::Text;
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
    return graphicsFromReplies(replies);
}

}  // namespace kelvane
