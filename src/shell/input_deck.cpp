#include "shell/input_deck.h"

#include <array>
#include <string_view>

#include "console/console.h"
#include "console/interrupt_flag.h"
#include "console/letter_case.h"
#include "console/message_line.h"
#include "console/program_stop.h"
#include "files/whole_file.h"
#include "files/text_file.h"
#include "files/file_lookup.h"
#include "shell/deck_split.h"
#include "shell/engine_run.h"
#include "shell/nec_engine.h"

namespace kelvane {

namespace {

namespace fs = std::filesystem;

// The NEC-2 cards: geometry, then program control.
constexpr std::array<std::string_view, 34> kCardNames = {
    "CM", "CE", "GA", "GC", "GE", "GF", "GH", "GM", "GR", "GS", "GW", "GX", "SC", "SM", "SP", "CP", "EK",
    "EN", "EX", "FR", "GD", "GN", "KH", "LD", "NE", "NH", "NT", "NX", "PQ", "PT", "RP", "TL", "WG", "XQ",
};
// Decks open with their cards; an output file shows its banner by then.
constexpr int kMostLeadingBlankLines = 100;

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char capital(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool beginsWithCardName(std::string_view line) {
    if (line.size() < 2 || (line.size() > 2 && isLetter(line[2]))) return false;
    const std::string first = {capital(line[0]), capital(line[1])};
    for (std::string_view name : kCardNames)
        if (first == name) return true;
    return false;
}

// How many parts of a sweep a process runs when the output is written as
// they end: parts of a few frequencies, so that the first are shown soon.
constexpr int kPartsAProcess = 8;
// How often the screen is kept alive while the engine runs.
constexpr int kTickMilliseconds = 40;

// "Running nec2c on DECK ..." on text row `row` of the console (0: at the
// cursor, to be taken away again).
class Saying {
public:
    Saying(Console& console, const std::string& deck, int row)
        : console_(console),
          text_("Running nec2c on " + fs::path(deck).filename().string() + " ..."),
          row_(row),
          cursorRow_(console.cursorRow()),
          cursorColumn_(console.cursorColumn()) {
        if (row > 0) {
            drawMessageLine(console, row, text_);
        } else {
            console.writeText(text_);
        }
        console.keepShown();
    }
    void takeAway() {
        // Written over with blanks in the same colours, the line is as it was.
        if (row_ > 0) return;
        console_.moveCursor(cursorRow_, cursorColumn_);
        console_.writeText(std::string(text_.size(), ' '));
        console_.moveCursor(cursorRow_, cursorColumn_);
    }

private:
    Console& console_;
    std::string text_;
    int row_;
    int cursorRow_, cursorColumn_;
};

bool newer(const std::string& path, const std::string& than) {
    std::error_code a, b;
    const auto pathTime = fs::last_write_time(path, a);
    const auto thanTime = fs::last_write_time(than, b);
    return !a && !b && pathTime > thanTime;
}

}  // namespace

bool isInputDeck(const std::string& path) {
    std::error_code error;
    if (path.empty() || !fs::is_regular_file(path, error)) return false;
    try {
        // The bounded line reader, so a file with a huge first line costs no
        // memory; its first lines are read a page at a time, not a long
        // output's first 128 KB.
        constexpr std::size_t kPageRead = 4096;
        TextFileReader in(path, "isInputDeck", path, kPageRead);
        for (int i = 0; i < kMostLeadingBlankLines && !in.atEnd(); ++i) {
            const std::string& line = in.readLine();
            if (line.find_first_not_of(" \t") == std::string::npos) continue;
            return beginsWithCardName(line);
        }
    } catch (const ProgramStop&) {
        // Unreadable: not taken for a deck; the NEC reader reports it as usual.
    }
    return false;
}

fs::path deckOutputPath(const fs::path& deck) {
    fs::path output = deck;
    output.replace_extension(".out");
    // A deck that is itself named .out keeps its name; its output goes beside it.
    if (output == deck) output += ".out";
    return output;
}

std::string deckOfOutput(const std::string& output) {
    fs::path deck = output;
    if (deck.extension() != ".out" && deck.extension() != ".OUT") return {};
    deck.replace_extension(".nec");
    const std::string found = locateFile({deck.string()});
    std::error_code error;
    return fs::is_regular_file(found, error) && isInputDeck(found) ? found : std::string();
}

void runDeckOnScreen(Console& console, const std::string& deck, const std::string& output,
                     const std::string& shownName, int row, int jobs, const EngineCommand& engine) {
    Saying saying(console, deck, row);
    try {
        runNecEngine(deck, output, shownName, [&] { console.keepShown(); }, engine, jobs);
    } catch (const ProgramStop&) {
        saying.takeAway();
        throw;
    }
    saying.takeAway();
}

std::shared_ptr<EngineRun> runDeckAsItComes(Console& console, const std::string& deck, const std::string& output,
                                            const std::string& shownName, int jobs, const EngineCommand& engine,
                                            long least) {
    std::vector<DeckShare> shares = jobs > 1 ? splitDeck(readWholeFile(deck), jobs * kPartsAProcess)
                                             : std::vector<DeckShare>{};
    if (shares.size() > 1) {
        Saying saying(console, deck, 0);
        auto run = std::make_shared<EngineRun>(deck, output, shownName, engine, jobs, std::move(shares), true);
        try {
            for (;;) {
                const EngineRun::Step step = run->step(kTickMilliseconds);
                throwIfInterrupted();
                if (step == EngineRun::Step::Done) run.reset();
                if (step == EngineRun::Step::RunWhole) break;
                if (!run || (step == EngineRun::Step::Written && run->frequenciesDone() >= least)) {
                    saying.takeAway();
                    return run;
                }
                console.keepShown();
            }
        } catch (const ProgramStop&) {
            saying.takeAway();
            throw;
        }
        saying.takeAway();
        // Given up, the output as it was: the deck is run whole.
        run.reset();
        jobs = 1;
    }
    runDeckOnScreen(console, deck, output, shownName, 0, jobs, engine);
    return nullptr;
}

void resolveInputDeck(ViewedFile& file, AppState& state, Console& console, int jobs,
                      const EngineCommand& engine, std::shared_ptr<EngineRun>* asItComes, long least) {
    const std::string& named = file.path;
    if (!isInputDeck(named)) {
        const std::string deck = deckOfOutput(named);
        if (!deck.empty() && newer(deck, named)) {
            const std::string warning = deck + " is newer than " + named + ": name the deck to run it again";
            state.messageLine = warning;
            state.warnings.push_back(warning);
        }
        return;
    }
    const std::string output = deckOutputPath(named).string();

    std::error_code missing, unreadable;
    const auto outputTime = fs::last_write_time(output, missing);
    const auto deckTime = fs::last_write_time(named, unreadable);
    if (missing || (!unreadable && outputTime < deckTime)) {
        if (asItComes) {
            *asItComes = runDeckAsItComes(console, named, output, file.shownName, jobs, engine, least);
        } else {
            runDeckOnScreen(console, named, output, file.shownName, 0, jobs, engine);
        }
    }

    file = {.path = output, .typedName = output, .shownName = toCapitals(output), .deck = named};
}

}  // namespace kelvane
