#include "settings/settings_file.h"

#include <cstdlib>
#include <filesystem>

#include "console/console.h"
#include "console/program_stop.h"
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

    // Whether a value follows: after a comma on the line, or on a line of its own.
    bool more() const { return inLine_ || !file_.atEnd(); }

private:
    TextFileReader& file_;
    std::string line_;
    std::size_t position_ = 0;
    bool inLine_ = false;
};

}  // namespace

Settings builtInSettings() { return {"polar", "vp", "HRP", "", "OUT"}; }

SettingsLocation chooseSettingsFile(const char* xdgConfigHome, const char* home) {
    namespace fs = std::filesystem;
    std::error_code error;
    // Any entry at all counts, a dangling link too: it stops the run as a
    // file that cannot be read, rather than being passed over.
    if (fs::exists(fs::symlink_status(kSettingsFileName, error))) return {kSettingsFileName, true};
    fs::path folder;
    // A relative XDG_CONFIG_HOME is to be ignored, as the XDG rules say.
    if (xdgConfigHome != nullptr && *xdgConfigHome == '/') folder = xdgConfigHome;
    else if (home != nullptr && *home != '\0') folder = fs::path(home) / ".config";
    if (folder.empty()) return {kSettingsFileName, false, true};
    const fs::path user = folder / "kelvane" / kSettingsFileName;
    return {user.string(), fs::exists(fs::symlink_status(user, error))};
}

SettingsLocation findSettingsFile() { return chooseSettingsFile(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")); }

Settings readSettingsValues(TextFileReader& file) {
    ValueReader values(file);
    Settings settings;
    settings.plotForm = values.next();
    settings.traceSelect = values.next();
    settings.patternCut = values.next();
    settings.defaultPath = values.next();
    settings.defaultExtension = values.next();
    if (values.more()) settings.defaultField = values.next();
    return settings;
}

std::string settingsFileText(const std::string& value) {
    const bool needsQuotes = value.find(',') != std::string::npos ||
                             (!value.empty() && (isBlank(value.front()) || value.front() == '"'));
    return needsQuotes ? '"' + value + '"' : value;
}

namespace {

bool isOneOf(const std::string& path, const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        std::error_code unlike;
        if (!file.empty() && std::filesystem::equivalent(path, file, unlike)) return true;
    }
    return false;
}

}  // namespace

bool settingsFileIsOneOf(const std::vector<std::string>& viewed) {
    const SettingsLocation where = findSettingsFile();
    return where.exists && isOneOf(where.path, viewed);
}

void configureSettings(Console& console, std::string& mode, Settings& settings,
                       const std::vector<std::string>& viewed) {
    console.clearScreen();
    const SettingsLocation where = findSettingsFile();
    const bool viewedFile = where.exists && isOneOf(where.path, viewed);
    if (where.exists && !viewedFile) {
        // Closed before the editor writes the file anew.
        TextFileReader file(where.path, kSettingsReadOperation, where.path);
        settings = readSettingsValues(file);
    } else {
        settings = builtInSettings();
    }
    if (mode != "C") return;
    if (viewedFile)
        runDefaultsEditor(console, mode, settings, where.path,
                          {"cannot write " + where.path + ": it is the file being viewed", StopCause::ViewedFile});
    else if (where.homeless)
        runDefaultsEditor(console, mode, settings, where.path,
                          {"cannot make config.dat: neither HOME nor XDG_CONFIG_HOME is set, so there is no "
                           "folder of yours to keep it in",
                           StopCause::NoConfigFolder});
    else
        runDefaultsEditor(console, mode, settings, where.path);
}

void writeSettingsFile(const Settings& settings, const std::string& path) {
    // The user's config folder may not be there yet; a folder that cannot be
    // made is reported by the write.
    std::error_code ignored;
    if (const auto folder = std::filesystem::path(path).parent_path(); !folder.empty())
        std::filesystem::create_directories(folder, ignored);
    std::vector<std::string> lines = {settingsFileText(settings.plotForm), settingsFileText(settings.traceSelect),
                                      settingsFileText(settings.patternCut), settingsFileText(settings.defaultPath),
                                      settingsFileText(settings.defaultExtension)};
    if (settings.defaultField) lines.push_back(settingsFileText(*settings.defaultField));
    writeTextFile(path, lines, kSettingsWriteOperation);
}

}  // namespace kelvane
