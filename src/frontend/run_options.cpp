#include "frontend/run_options.h"

#include <string_view>

namespace kelvane {

// The options and keys here are those of the manual page, docs/kelvane.1
// (a test holds the two together).
const char* const kUsageText =
    "Usage: kelvane [OPTION]... [--] [FILE...]\n"
    "Shows the radiation pattern and wire model of a NEC-2 output FILE.\n"
    "\n"
    "Options:\n"
    "  --display=MODE    auto (default: a window on a graphical display, else the\n"
    "                    terminal), window, terminal, terminal-text (graphics as\n"
    "                    braille cells) or headless\n"
    "  --keys=SCRIPT     type these keys, then end the run (headless unless a display\n"
    "                    is named); {ESC} {ENTER} {BS} {TAB} {UP} {DOWN} {LEFT}\n"
    "                    {RIGHT} {PGUP} {PGDN} {HOME} {END} {INS} {DEL} {F1}..{F10},\n"
    "                    {{} for '{'\n"
    "  --snapshot=PATH   when the run ends, write the screen: PATH.png pixels, else text\n"
    "  --printer=PATH    printer device or file (default /dev/lp0 if writable, else\n"
    "                    kelvane.prn)\n"
    "  --print-preview=PATH.png\n"
    "                    also draw each printout as the paper would show it\n"
    "  --info            read the file, print what was read, and exit\n"
    "  --help            show this, and exit\n"
    "  --version         show the version, and exit\n"
    "\n"
    "Main menu keys:\n"
    "  2                 the pattern plot\n"
    "  3                 the wire view\n"
    "  C                 change the program defaults\n"
    "  Q                 quit\n"
    "The pattern plot shows the E(theta) magnitude (the vertically polarised\n"
    "field), linearly, scaled to the largest field of either polarisation;\n"
    "config.dat's \"vp\" or \"hp\" picks the vertical-plane or horizontal-plane cut\n"
    "through the maximum (\"both\": the two). A horizontally polarised antenna (a\n"
    "Yagi lying flat, say) shows a tiny trace or none.\n"
    "Pattern plot keys:\n"
    "  P                 print the plot (again for another copy)\n"
    "  other keys        back to the menu\n"
    "Wire view keys:\n"
    "  PgUp PgDn         show the antenna smaller, larger\n"
    "  arrows            turn the view by 10 degrees\n"
    "  2 4 6 8           shift the picture down, left, right, up\n"
    "  1 3 7 9           shift the picture diagonally\n"
    "  0                 centre the picture\n"
    "  + -               highlight the next, the previous segment\n"
    "  N                 type the number of the segment to highlight\n"
    "  / *               lower, raise the current scale by a tenth\n"
    "  L S X Y Z B       next colour of the pattern, highlight, x, y and z axes,\n"
    "                    background\n"
    "  Esc               back to the menu\n"
    "Defaults editor keys:\n"
    "  T                 then H, V or B: trace horizontal, vertical or both\n"
    "  C                 then O or T: horizontal or vertical pattern cut\n"
    "  other keys        then P, A or L: plot form polar, log polar or linear\n"
    "  F                 type a new default file extension\n"
    "  P                 type a new default path\n"
    "Typed answers keys:\n"
    "  Backspace         take back the last character\n"
    "  Enter             take the answer\n"
    "\n"
    "config.dat (five defaults) is read from the current directory.\n"
    "See kelvane(1) for more.\n";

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

// A path option's value: an empty one names no file.
std::string pathValue(std::string_view value, std::string_view option) {
    if (value.empty()) throw OptionError(std::string(option) + "= needs a file name");
    return std::string(value);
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
            options.snapshot = pathValue(*v, "--snapshot");
        } else if (auto v = valueOf(argument, "--printer")) {
            options.printer = pathValue(*v, "--printer");
        } else if (auto v = valueOf(argument, "--print-preview")) {
            options.printPreview = pathValue(*v, "--print-preview");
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
