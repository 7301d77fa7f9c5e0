#include "floor_check.h"

#include <regex>
#include <sstream>
#include <stdexcept>

namespace kelvane::testing {
namespace {

void place(FloorTable& floors, const std::string& name, int floor) {
    if (!floors.emplace(name, floor).second)
        throw std::runtime_error(name + " is on floors " + std::to_string(floors[name]) + " and " +
                                 std::to_string(floor));
}

}  // namespace

FloorTable readFloorTable(std::istream& in) {
    static const std::regex blank(R"(\s*)"), floorLine(R"(\s*(\d+)\s*:(.*))");
    FloorTable floors;
    std::string line;
    while (std::getline(in, line)) {
        line = line.substr(0, line.find('#'));
        std::smatch parts;
        if (std::regex_match(line, blank)) continue;
        if (!std::regex_match(line, parts, floorLine))
            throw std::runtime_error("not a floor number, a colon and folders: " + line);
        std::istringstream names(parts[2].str());
        for (std::string name; names >> name;) place(floors, name, std::stoi(parts[1].str()));
    }
    return floors;
}

FloorTable readDocsFloorTable(std::istream& in) {
    static const std::regex row(R"(\|\s*(\d+)\s*\|(.*)\|\s*)"), quoted("`([^`]+)`");
    FloorTable floors;
    std::string line;
    while (std::getline(in, line) && line != "<!-- floors -->") {
    }
    bool ended = false;
    while (!ended && std::getline(in, line)) {
        ended = line == "<!-- /floors -->";
        std::smatch parts;
        if (ended || !std::regex_match(line, parts, row)) continue;
        const std::string names = parts[2].str();
        for (std::sregex_iterator n(names.begin(), names.end(), quoted), end; n != end; ++n)
            place(floors, (*n)[1].str(), std::stoi(parts[1].str()));
    }
    if (!ended) throw std::runtime_error("no table between <!-- floors --> and <!-- /floors -->");
    return floors;
}

}  // namespace kelvane::testing
