// --help and the manual page list the same options and the same keys.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "program_runner.h"

namespace kelvane::testing {
namespace {

struct KeyEntry {
    std::string screen, keys, meaning;
    bool operator==(const KeyEntry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const KeyEntry& e) {
    return out << e.screen << " | " << e.keys << " | " << e.meaning;
}

struct Listing {
    std::vector<std::string> options;
    std::vector<KeyEntry> keys;
};

std::string squeezed(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// Roff text as it reads: "\-" is a minus, "\e" a backslash.
std::string unescaped(std::string text) {
    text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
    return std::regex_replace(text, std::regex(R"(\\e)"), "\\");
}

Listing fromManualPage(const std::string& page) {
    Listing listing;
    std::istringstream lines(page);
    std::string line, section, screen;
    bool afterTP = false;
    KeyEntry* open = nullptr;
    while (std::getline(lines, line)) {
        if (line.rfind(".SH ", 0) == 0) {
            section = line.substr(4), open = nullptr;
            continue;
        }
        if (line.rfind(".SS ", 0) == 0) {
            screen = line.substr(4), open = nullptr;
            continue;
        }
        if (line.rfind(".TP", 0) == 0) {
            afterTP = true, open = nullptr;
            continue;
        }
        if (section == "OPTIONS" && afterTP) {
            std::smatch name;
            // Hyphens inside an option's name may be escaped too (print\-preview).
            if (std::regex_search(line, name, std::regex(R"(\\-\\-((?:[a-z]|\\-)+))")))
                listing.options.push_back(unescaped(name[1]));
        } else if (section == "KEYS" && afterTP && line.rfind(".B ", 0) == 0) {
            listing.keys.push_back({screen, unescaped(line.substr(3)), ""});
            open = &listing.keys.back();
        } else if (section == "KEYS" && open != nullptr && !line.empty() && line[0] != '.') {
            open->meaning = squeezed(open->meaning + " " + unescaped(line));
        } else if (line.empty() || line[0] == '.') {
            open = nullptr;
        }
        afterTP = false;
    }
    return listing;
}

Listing fromHelp(const std::string& help) {
    Listing listing;
    std::istringstream lines(help);
    std::string line, screen;
    KeyEntry* open = nullptr;
    const std::regex option(R"(^  (?:-[a-zA-Z], )?--([a-z-]+))"), entry(R"(^  (\S.*?)  +(\S.*)$)"), more(R"(^ {5,}(\S.*)$)");
    while (std::getline(lines, line)) {
        std::smatch m;
        if (line.size() > 1 && line.back() == ':' && line.find(" keys:") != std::string::npos) {
            screen = line.substr(0, line.size() - 1), open = nullptr;
        } else if (std::regex_search(line, m, option)) {
            listing.options.push_back(m[1]), open = nullptr;
        } else if (!screen.empty() && open != nullptr && std::regex_match(line, m, more)) {
            open->meaning = squeezed(open->meaning + " " + std::string(m[1]));
        } else if (!screen.empty() && std::regex_match(line, m, entry)) {
            listing.keys.push_back({screen, m[1], squeezed(m[2])});
            open = &listing.keys.back();
        } else {
            open = nullptr;
            if (line.empty()) screen.clear();
        }
    }
    return listing;
}

TEST(ManualPage, ListsTheOptionsAndKeysThatHelpLists) {
    std::ifstream file(KELVANE_MANUAL_PAGE);
    ASSERT_TRUE(file) << KELVANE_MANUAL_PAGE;
    const std::string page{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    ScratchDirectory dir;
    const ProgramRun help = dir.run({"--help"});
    ASSERT_EQ(help.status, 0);

    const Listing manual = fromManualPage(page), usage = fromHelp(help.out);
    EXPECT_EQ(usage.options, manual.options);
    EXPECT_EQ(usage.keys, manual.keys);
    // Not two empty lists agreeing: every screen is there.
    EXPECT_GE(manual.options.size(), 7u);
    for (const char* screen : {"Main menu keys", "Pattern plot keys", "Wire view keys", "Defaults editor keys"}) {
        bool found = false;
        for (const KeyEntry& e : manual.keys) found = found || e.screen == screen;
        EXPECT_TRUE(found) << screen;
    }
}

}  // namespace
}  // namespace kelvane::testing
