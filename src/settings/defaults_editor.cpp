#include "settings/defaults_editor.h"

#include <initializer_list>
#include <span>
#include <vector>

#include "console/console.h"
#include "console/key_list.h"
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

// A second key and the default it sets.
struct ValueKey {
    const char* key;
    const char* word;  // what it sets, for the key list
    void (*set)(Settings&);
};

constexpr ValueKey kFormKeys[] = {
    {"P", "polar", [](Settings& s) { s.plotForm = "polar"; }},
    {"A", "log polar", [](Settings& s) { s.plotForm = "lpolar"; }},
    {"L", "linear", [](Settings& s) { s.plotForm = "linear"; }},
};
constexpr ValueKey kTraceKeys[] = {
    {"H", "horizontal", [](Settings& s) { s.traceSelect = "hp"; }},
    {"V", "vertical", [](Settings& s) { s.traceSelect = "vp"; }},
    {"B", "both", [](Settings& s) { s.traceSelect = "both"; }},
};
constexpr ValueKey kCutKeys[] = {
    {"O", "horizontal", [](Settings& s) { s.patternCut = "HRP"; }},
    {"T", "vertical", [](Settings& s) { s.patternCut = "VRP"; }},
};
// After "E" alone: the field the screens draw unless --field says otherwise.
constexpr ValueKey kFieldKeys[] = {
    {"T", "E(theta)", [](Settings& s) { s.defaultField = "theta"; }},
    {"P", "E(phi)", [](Settings& s) { s.defaultField = "phi"; }},
    {"O", "total", [](Settings& s) { s.defaultField = "total"; }},
};

// A first key: what it changes, and the second keys that follow it (none
// for a typed value).
struct FirstKey {
    const char* key;
    const char* word;
    std::span<const ValueKey> then;
};

constexpr const char* kOtherFirstKeys = "other keys";
constexpr FirstKey kFirstKeys[] = {
    {"T", "trace to plot", kTraceKeys},
    {"C", "pattern cut", kCutKeys},
    {"F", "type a new default file extension", {}},
    {"P", "type a new default path", {}},
    {"E", "default field", kFieldKeys},
    {kOtherFirstKeys, "plot form", kFormKeys},
};

// The second key's effect after any first key but "E", whichever screen it
// was pressed on: each of the plot form's, the trace's and the cut's keys.
void applySecondKey(const std::string& key, Settings& settings) {
    for (const auto& keys : {std::span<const ValueKey>(kFormKeys), std::span<const ValueKey>(kTraceKeys),
                             std::span<const ValueKey>(kCutKeys)})
        for (const ValueKey& value : keys)
            if (key == value.key) return value.set(settings);
}

void applyFieldKey(const std::string& key, Settings& settings) {
    for (const ValueKey& value : kFieldKeys)
        if (key == value.key) return value.set(settings);
}

// The first screen's keys, each with the second keys that follow it.
std::vector<KeyListLine> editorKeyList() {
    std::vector<KeyListLine> lines;
    for (const FirstKey& first : kFirstKeys) {
        std::string word = first.word;
        for (std::size_t i = 0; i < first.then.size(); ++i)
            word += std::string(i == 0 ? ": then " : ", ") + first.then[i].key + " " + first.then[i].word;
        lines.push_back({first.key, word});
    }
    return lines;
}

}  // namespace

void runDefaultsEditor(Console& console, std::string& mode, Settings& settings, const std::string& settingsPath,
                       const WriteRefusal& refused) {
    writeFirstScreen(console, settings);
    std::string firstKey = keys::toUpper(console.waitKey());
    // "?" shows the keys until the next key, which brings the screen back.
    while (firstKey == kKeyListKey) {
        drawKeyList(console, kEditorKeysTitle, editorKeyList());
        console.waitKey();
        writeFirstScreen(console, settings);
        firstKey = keys::toUpper(console.waitKey());
    }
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
    else if (firstKey == "E")
        writeOptionScreen(console, {"E('T'heta)", "E('P'hi)", "T'o'tal field", "", "Hit key for option "});

    if (mode.empty()) mode = keys::toUpper(console.waitKey());
    if (firstKey == "E") applyFieldKey(mode, settings);
    else applySecondKey(mode, settings);
    if (!refused.reason.empty())
        throw ProgramStop(kDeviceFault, kSettingsWriteOperation, settingsPath, refused.reason).withCause(refused.cause);
    writeSettingsFile(settings, settingsPath);
}

}  // namespace kelvane
