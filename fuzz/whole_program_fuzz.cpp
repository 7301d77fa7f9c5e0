// Fuzz target: the whole program, headless, in process. One input holds a key
// script, a config.dat and a NEC output file, parted by lines "----":
//
//     KEYS\n----\nCONFIG.DAT\n----\nOUTPUT FILE
//
// Start-up, the menu, both viewers, the printer dump and the defaults editor
// run as the keys lead them. A run may end normally or stop with one of the
// program's messages; afterwards the directory may hold nothing new but
// config.dat and the printer file, and the output file must be unchanged.
#include <cstdint>
#include <fstream>
#include <sstream>

#include "console/console.h"
#include "console/program_stop.h"
#include "frontend/key_script.h"
#include "frontend/scripted_host.h"
#include "fuzz_support.h"
#include "hardcopy/printer_channel.h"
#include "settings/settings_file.h"
#include "shell/input_deck.h"
#include "shell/start_up.h"
#include "shell/viewed_file.h"

using namespace kelvane;

namespace {

constexpr std::string_view kPartEnd = "\n----\n";
constexpr std::size_t kLongestScript = 400;  // keys
constexpr std::size_t kLargestConfig = 4096;
constexpr std::size_t kLargestFile = 256 * 1024;
const std::string kOutputName = "FUZZ.OUT";
const std::string kPrinterName = "printer.prn";

// The next part of `rest`, up to the next part end or the end of the input.
std::string_view takePart(std::string_view& rest) {
    const std::size_t end = rest.find(kPartEnd);
    const std::string_view part = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + kPartEnd.size());
    return part;
}

std::string readWhole(const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest = fuzz::asText(data, size);
    const std::string_view script = takePart(rest);
    const std::string_view config = takePart(rest);
    const std::string_view output = rest;
    if (config.size() > kLargestConfig || output.size() > kLargestFile) return 0;

    std::vector<std::string> keys;
    try {
        keys = parseKeyScript(script);
    } catch (const KeyScriptError&) {
        return 0;  // the command line refuses such a script before anything runs
    }
    if (keys.size() > kLongestScript) return 0;

    static const fuzz::ScratchDirectory scratch;
    const fuzz::ScratchDirectory::Visit visit(scratch);
    fuzz::writeFile(kOutputName, output);
    fuzz::writeFile(kSettingsFileName, config);
    // An input deck would have the engine run: not what this target tries.
    if (isInputDeck(kOutputName)) return 0;

    {
        ScriptedHost host(std::move(keys));
        Console console(host);
        RunRecords records;
        PrinterChannel printer(kPrinterName);
        try {
            // As main runs it: the file named found, start-up, the menu.
            ViewedFile file = commandLineFile(kOutputName);
            prepareRun(console, records, file);
            runMainMenu(console, records, printer);
        } catch (const ProgramStop& stop) {
            fuzz::requireKnownStopMessage(stop.message());
        } catch (const ScriptEnded&) {
            // The keys are used up: a normal end.
        }
    }

    for (const std::string& name : scratch.entries()) {
        if (name != kOutputName && name != kSettingsFileName && name != kPrinterName)
            fuzz::fail("the run left a file behind: " + name);
    }
    if (readWhole(kOutputName) != output) fuzz::fail("the run changed the output file");
    return 0;
}
