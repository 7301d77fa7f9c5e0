#include "settings/defaults_editor.h"

#include <initializer_list>

#include "console/console.h"
#include "console/keys.h"
#include "console/program_stop.h"
#include "settings/settings_file.h"

namespace kelvane {

namespace {

constexpr const char* kTypedValueMode = "@";

void writeBlankLines(Console& console, int count) {
    for (int i = 0; i < count; ++i) console.writeLine();
}

// The second 14-column print zone: column 15.
void writeInSecondZone(Console& console, const std::string& text) {
    console.moveToNextZone();
    console.writeLine(text);
}

void writeFirstScreen(Console& console, const Settings& settings) {
    console.clearScreen();
    writeBlankLines(console, 4);
    writeInSecondZone(console, "          The existing configuation is....");
    writeBlankLines(console, 1);
    writeInSecondZone(console, "        'T'race to be plotted is " + settings.traceSelect);
    writeBlankLines(console, 5);
    writeInSecondZone(console, "          Hit key for option");
}

// Option lines from the third print zone (column 29); an empty entry stands
// for an empty line, which is not indented.
void writeOptionScreen(Console& console, std::initializer_list<const char*> lines) {
    for (const char* line : lines) {
        if (*line != '\0') {
            console.moveToNextZone();
            console.moveToNextZone();
        }
        console.writeLine(line);
    }
}

// The second key's effect, whichever screen it was pressed on.
void applySecondKey(const std::string& key, Settings& settings) {
    if (key == "P") settings.plotForm = "polar";
    else if (key == "A") settings.plotForm = "lpolar";
    else if (key == "L") settings.plotForm = "linear";
    else if (key == "H") settings.traceSelect = "hp";
    else if (key == "V") settings.traceSelect = "vp";
    else if (key == "B") settings.traceSelect = "both";
    else if (key == "O") settings.patternCut = "HRP";
    else if (key == "T") settings.patternCut = "VRP";
}

}  // namespace

void runDefaultsEditor(Console& console, std::string& mode, Settings& settings, const std::string& settingsPath,
                       const WriteRefusal& refused) {
    writeFirstScreen(console, settings);
    std::string firstKey = keys::toUpper(console.waitKey());
    mode.clear();

    if (firstKey == "F" || firstKey == "P") {
        mode = kTypedValueMode;
        std::string& target = firstKey == "F" ? settings.defaultExtension : settings.defaultPath;
        const char* prompt = firstKey == "F" ? "Enter new default file extension" : "Enter new default path";
        firstKey.clear();
        // readLine asks again while the answer is refused (a bare comma).
        target = console.readLine(prompt, ItemKind::Text).text;
    }

    console.clearScreen();
    writeBlankLines(console, 1);
    if (firstKey == "T")
        writeOptionScreen(console, {"'H'orizontal", "'V'ertical", "'B'oth", "", "Hit key for option "});
    else if (firstKey == "C")
        writeOptionScreen(console, {"H'o'rizontal radiation pattern", "Ver't'ical radiation pattern", "",
                                    "Hit key for option "});

    if (mode.empty()) mode = keys::toUpper(console.waitKey());
    applySecondKey(mode, settings);
    if (!refused.reason.empty())
        throw ProgramStop(kDeviceFault, kSettingsWriteOperation, settingsPath, refused.reason).withCause(refused.cause);
    writeSettingsFile(settings, settingsPath);
}

}  // namespace kelvane
