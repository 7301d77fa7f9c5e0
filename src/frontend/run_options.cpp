#include "frontend/run_options.h"

#include <string_view>

namespace kelvane {

const char* const kUsageText =
    "Usage: kelvane [--display=auto|window|terminal|headless] [--keys=SCRIPT]\n"
    "               [--snapshot=PATH] [--printer=PATH] [--info] [--help] [--version]\n"
    "               [--] [FILE...]\n"
    "\n"
    "Shows the radiation pattern and wire model of a NEC-2 output FILE.\n"
    "  --display=MODE   auto (default), window, terminal or headless\n"
    "  --keys=SCRIPT    type these keys, then end the run (implies headless);\n"
    "                   {ESC} {ENTER} {BS} {TAB} {UP} {DOWN} {LEFT} {RIGHT} {PGUP}\n"
    "                   {PGDN} {HOME} {END} {INS} {DEL} {F1}..{F10}, {{} for '{'\n"
    "  --snapshot=PATH  when the run ends, write the screen: PATH.png pixels, else text\n"
    "  --printer=PATH   printer device or file (default /dev/lp0 if writable, else kelvane.prn)\n"
    "  --info           read the file, print what was read, and exit\n"
    "config.dat (five defaults) is read from the current directory.\n";

namespace {

std::optional<std::string_view> valueOf(std::string_view argument, std::string_view option) {
    if (argument.size() > option.size() && argument.substr(0, option.size()) == option &&
        argument[option.size()] == '=')
        return argument.substr(option.size() + 1);
    return std::nullopt;
}

DisplayChoice parseDisplay(std::string_view name) {
    if (name == "auto") return DisplayChoice::Auto;
    if (name == "window") return DisplayChoice::Window;
    if (name == "terminal") return DisplayChoice::Terminal;
    if (name == "terminal-text") return DisplayChoice::TerminalText;
    if (name == "headless") return DisplayChoice::Headless;
    throw OptionError("unknown display '" + std::string(name) + "'");
}

}  // namespace

RunOptions parseRunOptions(const std::vector<std::string>& arguments) {
    RunOptions options;
    std::size_t i = 0;
    bool displayNamed = false;
    for (; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--") {
            ++i;
            break;
        }
        if (argument.size() < 2 || argument.substr(0, 2) != "--") break;
        if (auto v = valueOf(argument, "--display")) {
            options.display = parseDisplay(*v);
            displayNamed = true;
        } else if (auto v = valueOf(argument, "--keys")) {
            options.keys = std::string(*v);
        } else if (auto v = valueOf(argument, "--snapshot")) {
            options.snapshot = std::string(*v);
        } else if (auto v = valueOf(argument, "--printer")) {
            options.printer = std::string(*v);
        } else if (argument == "--info") {
            options.info = true;
        } else if (argument == "--help") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else {
            throw OptionError("unknown option '" + std::string(argument) + "'");
        }
    }
    for (std::size_t first = i; i < arguments.size(); ++i) {
        if (i > first) options.commandLineText += ' ';
        options.commandLineText += arguments[i];
    }
    if (options.keys && !displayNamed) options.display = DisplayChoice::Headless;
    return options;
}

DisplayChoice resolveDisplay(const RunOptions& options, bool windowAvailable, bool onTerminal) {
    if (options.display != DisplayChoice::Auto) return options.display;
    if (windowAvailable) return DisplayChoice::Window;
    return onTerminal ? DisplayChoice::Terminal : DisplayChoice::Headless;
}

}  // namespace kelvane
