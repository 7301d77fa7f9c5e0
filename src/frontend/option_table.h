#pragma once
// An option of the command line declared once: its names, the value it
// takes, its help and what it does to the run's options. The parser and
// --help's option lines are both made from a table of them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/run_options.h"

namespace kelvane {

struct OptionDeclaration {
    std::string_view name = {};         // "--z0"
    std::string_view shortName = {};    // "-h"; empty for none
    std::string_view placeholder = {};  // "OHMS": given as --z0=OHMS; empty for an option without a value
    std::vector<std::string_view> help = {};  // its lines in --help
    // Takes the value (empty for an option without one) into the options;
    // a bad value is an OptionError saying why.
    std::function<void(RunOptions&, std::string_view value)> set = {};
};

using OptionTable = std::vector<OptionDeclaration>;

// The program's options, in --help's order; each report's option and help
// come from its row of the reports' table (shell/report_table.h).
const OptionTable& runOptionTable();

// Reads the options at the front of `arguments` into `options`: each word
// starting with '-' (but a lone "-") up to the first that does not, or up
// to "--". A word no declaration takes (an unknown name, a value given to
// an option without one or none to an option that needs one) is an
// OptionError. Returns the index of the first word after the options.
std::size_t parseOptionWords(const OptionTable& table, const std::vector<std::string>& arguments,
                             RunOptions& options);

// The table's lines in --help: each option's names (and value) in the first
// 18 columns, its help from column 21; names too long for that on a line of
// their own.
std::string optionHelpLines(const OptionTable& table);

}  // namespace kelvane
