#include "frontend/option_table.h"

#include <algorithm>

namespace kelvane {

namespace {

// Names and help are parted by at least two blanks.
constexpr std::size_t kNamesWidth = 16;
constexpr std::string_view kHelpIndent = "                    ";

const OptionDeclaration* declarationNamed(const OptionTable& table, std::string_view name) {
    const auto found = std::find_if(table.begin(), table.end(), [name](const OptionDeclaration& option) {
        return option.name == name || (!option.shortName.empty() && option.shortName == name);
    });
    return found == table.end() ? nullptr : &*found;
}

std::string namesOf(const OptionDeclaration& option) {
    std::string names = option.shortName.empty() ? "" : std::string(option.shortName) + ", ";
    names += option.name;
    if (!option.placeholder.empty()) names += "=" + std::string(option.placeholder);
    return names;
}

}  // namespace

std::size_t parseOptionWords(const OptionTable& table, const std::vector<std::string>& arguments,
                             RunOptions& options) {
    std::size_t i = 0;
    for (; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--") return i + 1;
        // A lone "-" is a name; any other word starting with '-' is an option.
        if (argument.size() < 2 || argument.front() != '-') break;
        const std::size_t equals = argument.find('=');
        const OptionDeclaration* option = declarationNamed(table, argument.substr(0, equals));
        const bool valueGiven = equals != std::string_view::npos;
        if (option == nullptr || valueGiven != !option->placeholder.empty())
            throw OptionError("unknown option '" + std::string(argument) + "'");
        option->set(options, valueGiven ? argument.substr(equals + 1) : std::string_view{});
    }
    return i;
}

std::string optionHelpLines(const OptionTable& table) {
    std::string lines;
    for (const OptionDeclaration& option : table) {
        const std::string names = namesOf(option);
        lines += "  " + names;
        bool first = names.size() <= kNamesWidth;
        if (first) lines += std::string(kNamesWidth + 2 - names.size(), ' ');
        else lines += "\n";
        for (std::string_view line : option.help) {
            if (!first) lines += kHelpIndent;
            lines += std::string(line) + "\n";
            first = false;
        }
    }
    return lines;
}

}  // namespace kelvane
