#include "settings/settings_file.h"

#include "console/console.h"
#include "files/text_file.h"
#include "settings/defaults_editor.h"

namespace kelvane {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Takes comma- and line-separated values from a file, one after another.
class ValueReader {
public:
    explicit ValueReader(TextFileReader& file) : file_(file) {}

    std::string next() {
        if (!inLine_) {
            line_ = file_.readLine();  // stops the program past the end
            position_ = 0;
            inLine_ = true;
        }
        while (position_ < line_.size() && isBlank(line_[position_])) ++position_;

        std::string value;
        std::size_t restFrom = position_;
        const bool quoted = position_ < line_.size() && line_[position_] == '"';
        if (quoted) {
            const auto close = line_.find('"', position_ + 1);
            const auto end = close == std::string::npos ? line_.size() : close;
            value = line_.substr(position_ + 1, end - position_ - 1);
            restFrom = close == std::string::npos ? line_.size() : close + 1;
        }
        // A comma ends the value and the next one follows on the same line;
        // after a closing quote anything up to the comma is passed over.
        const auto comma = line_.find(',', restFrom);
        if (!quoted) value = line_.substr(position_, comma == std::string::npos ? std::string::npos
                                                                               : comma - position_);
        if (comma == std::string::npos) {
            inLine_ = false;
        } else {
            position_ = comma + 1;
        }
        return value;
    }

private:
    TextFileReader& file_;
    std::string line_;
    std::size_t position_ = 0;
    bool inLine_ = false;
};

}  // namespace

Settings readSettingsValues(TextFileReader& file) {
    ValueReader values(file);
    Settings settings;
    settings.plotForm = values.next();
    settings.traceSelect = values.next();
    settings.patternCut = values.next();
    settings.defaultPath = values.next();
    settings.defaultExtension = values.next();
    return settings;
}

std::string settingsFileText(const std::string& value) {
    const bool needsQuotes = value.find(',') != std::string::npos ||
                             (!value.empty() && (isBlank(value.front()) || value.front() == '"'));
    return needsQuotes ? '"' + value + '"' : value;
}

void configureSettings(Console& console, std::string& mode, Settings& settings) {
    console.clearScreen();
    {
        // Closed before the editor writes the file anew.
        TextFileReader file(kSettingsFileName, "configureSettings", kSettingsFileName);
        settings = readSettingsValues(file);
    }
    if (mode == "C") runDefaultsEditor(console, mode, settings);
}

void writeSettingsFile(const Settings& settings) {
    writeTextFile(kSettingsFileName,
                  {settingsFileText(settings.plotForm), settingsFileText(settings.traceSelect),
                   settingsFileText(settings.patternCut), settingsFileText(settings.defaultPath),
                   settingsFileText(settings.defaultExtension)},
                  "writeSettingsFile");
}

}  // namespace kelvane
