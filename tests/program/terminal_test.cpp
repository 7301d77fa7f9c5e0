// The program on a real terminal: run in a tmux pane, read back from the
// pane, ended every way a run can end, with the terminal left as it was.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kMenuTitle = "                      N E C    K E L V A N E";
const std::string kNecFileName = "DIPOLE.OUT";

struct CommandResult {
    int status = -1;
    std::string output;
};

CommandResult runShell(const std::string& command) {
    CommandResult result;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return result;
    char buffer[4096];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, count);
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

std::string trimmedRight(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n')) text.pop_back();
    return text;
}

// The NEC output file the terminal runs load: a bundled example.
fs::path necSample() { return fs::path(KELVANE_EXAMPLES) / "dipole_3d.out"; }

// True when any SGR sequence (ESC [ ... m) in `text` carries `parameter`.
bool hasGraphicRendition(const std::string& text, const std::string& parameter) {
    std::size_t at = 0;
    while ((at = text.find("\x1b[", at)) != std::string::npos) {
        const std::size_t end = text.find_first_not_of("0123456789;", at + 2);
        if (end == std::string::npos) return false;
        if (text[end] == 'm') {
            std::stringstream parameters(text.substr(at + 2, end - at - 2));
            std::string item;
            while (std::getline(parameters, item, ';'))
                if (item == parameter) return true;
        }
        at = end;
    }
    return false;
}

class TerminalPane : public ::testing::Test {
protected:
    void SetUp() override {
        if (runShell("command -v tmux").status != 0) GTEST_SKIP() << "tmux is not installed";
        const fs::path sample = necSample();

        std::string pattern = (fs::temp_directory_path() / "kelvane-terminal-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        directory_ = pattern;
        fs::copy_file(sample, directory_ / kNecFileName);
        writeFile("config.dat", "polar\r\nvp\r\nHRP\r\n\r\nOUT\r\n");
        // No status line, so the pane is the whole 80x25 window; a finished
        // program's pane stays, with its exit status, to be looked at.
        writeFile("tmux.conf", "set -g status off\nset -g remain-on-exit on\n");
    }

    // Each pane gets a tmux server of its own: a server just killed may still
    // be going away, and a new one on its socket then fails to start.
    void useNewServer() {
        static int serial = 0;
        socket_ = "kelvane-terminal-" + std::to_string(::getpid()) + "-" + std::to_string(++serial);
    }

    void TearDown() override {
        if (!socket_.empty()) runShell(tmux() + " kill-server");
        if (!directory_.empty()) {
            std::error_code ignored;
            fs::remove_all(directory_, ignored);
        }
    }

    void writeFile(const std::string& name, const std::string& content) const {
        std::ofstream(directory_ / name, std::ios::binary) << content;
    }

    std::string tmux() const { return "env -u TMUX tmux -L " + quoted(socket_); }

    // The shell command that runs kelvane with `arguments` after --display=terminal.
    std::string programCommand(const std::string& arguments) const {
        return "env TERM=" + term_ + " LANG=C.UTF-8 " + quoted(KELVANE_BINARY) + " --display=" + display_ + " " +
               arguments;
    }

    // Runs `command` in a fresh 80x25 pane, in the scratch directory.
    void startShell(const std::string& command) {
        useNewServer();
        const CommandResult result = runShell("cd " + quoted(directory_.string()) + " && " + tmux() +
                                              " -f tmux.conf new-session -d -s run -x 80 -y " +
                                              std::to_string(lines_) + " " +
                                              quoted(command));
        ASSERT_EQ(result.status, 0) << result.output;
    }

    // kelvane itself is the pane's process, so its pid is the pane's.
    void start(const std::string& arguments) { startShell("exec " + programCommand(arguments)); }

    std::string tmuxOutput(const std::string& arguments) const {
        return runShell(tmux() + " " + arguments).output;
    }

    // Captured pane lines, blanks at the end of each removed.
    std::vector<std::string> capturedLines(const std::string& captureArguments) const {
        std::vector<std::string> lines;
        std::stringstream text(tmuxOutput("capture-pane -p " + captureArguments + " -t run"));
        std::string line;
        while (std::getline(text, line)) lines.push_back(trimmedRight(line));
        return lines;
    }

    // What the pane shows, one string per line.
    std::vector<std::string> screen() const { return capturedLines(""); }

    std::string screenLine(std::size_t index) const {
        const std::vector<std::string> lines = screen();
        return index < lines.size() ? lines[index] : std::string{};
    }

    bool screenShows(const std::string& text) const {
        for (const std::string& line : screen())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    // A pane property, e.g. "pane_dead", as tmux formats it.
    std::string paneValue(const std::string& name) const {
        return trimmedRight(tmuxOutput("display-message -p -t run " + quoted("#{" + name + "}")));
    }

    // Polls until `condition` holds, for up to ten seconds.
    static bool eventually(const std::function<bool()>& condition) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return condition();
    }

    bool menuShown() const { return screenLine(3) == kMenuTitle; }

    // kelvane run by a shell that shows its exit status in the pane once it
    // has ended (tmux itself does not always learn the status of a pane's process).
    void startReportingStatus(const std::string& arguments) {
        startShell("exec bash -c " + quoted(programCommand(arguments) + "; echo exit status $?"));
    }

    // Every line the pane has shown, those scrolled off the top included.
    std::vector<std::string> everyLine() const { return capturedLines("-S -"); }

    // The exit status the shell showed, or "" while kelvane runs.
    std::string reportedStatus() const {
        const std::string label = "exit status ";
        for (const std::string& line : everyLine())
            if (line.rfind(label, 0) == 0) return line.substr(label.size());
        return {};
    }

    // kelvane's pid: the one child of the pane's shell.
    pid_t programPid() const {
        const std::string shell = paneValue("pane_pid");
        std::ifstream children("/proc/" + shell + "/task/" + shell + "/children");
        long pid = 0;
        children >> pid;
        return static_cast<pid_t>(pid);
    }

    void sendKeys(const std::string& keys) const { runShell(tmux() + " send-keys -t run " + keys); }

    fs::path directory_;
    std::string socket_;
    std::string term_ = "tmux-256color";  // the terminal type kelvane is told it runs on
    std::string display_ = "terminal";     // kelvane's --display
    int lines_ = 25;                       // the pane's height; it is 80 columns wide
};

TEST_F(TerminalPane, ShowsTheMenuYellowOnBlueOnTheAlternateScreen) {
    for (const char* display : {"terminal", "terminal-text"}) {
        SCOPED_TRACE(display);
        display_ = display;
        start(kNecFileName);
        ASSERT_TRUE(eventually([&] { return menuShown(); })) << testing::PrintToString(screen());
        const std::vector<std::string> lines = screen();
        ASSERT_GE(lines.size(), 24u);
        EXPECT_EQ(lines[11], "                         '2'  2D Display pattern");
        EXPECT_EQ(lines[14], "                         'Q'  Quit");
        EXPECT_EQ(lines[23], "      Rev 2.1");
        EXPECT_EQ(paneValue("alternate_on"), "1");
        EXPECT_EQ(paneValue("keypad_cursor_flag"), "1");

        const std::string coloured = tmuxOutput("capture-pane -e -p -t run");
        EXPECT_TRUE(hasGraphicRendition(coloured, "93")) << "bright yellow text";
        EXPECT_TRUE(hasGraphicRendition(coloured, "44")) << "blue background";
        runShell(tmux() + " kill-server");
    }
}

// The text of a captured line, one character per terminal column.
std::u32string columnsOf(const std::string& utf8) {
    std::u32string text;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + k < utf8.size(); ++k) c = (c << 6) | (utf8[i + k] & 0x3F);
        text += c;
        i += static_cast<std::size_t>(length);
    }
    return text;
}

bool isBraille(char32_t c) { return c >= U'\u2801' && c <= U'\u28FF'; }

// Graphics screens drawn straight on the console by the test driver: texts
// stay texts, drawings become braille cells in their colours.
TEST_F(TerminalPane, GraphicsScreensShowTextsAsTextsAndDrawingsAsBrailleCells) {
    lines_ = 43;  // the 640x350 screen has 43 rows
    startShell("exec env TERM=tmux-256color LANG=C.UTF-8 " + quoted(KELVANE_SCREEN_DRIVER) + " terminal");
    ASSERT_TRUE(eventually([&] { return screenLine(0) == "IMPEDANCE= 7.38E+01 +j 4.21E+01"; }))
        << testing::PrintToString(screen());
    EXPECT_EQ(screenLine(29), std::string(53, ' ') + "P to print , <ESC> to exit");
    int braille = 0;
    for (std::size_t line = 1; line < 29; ++line)
        for (char32_t c : columnsOf(screenLine(line))) braille += isBraille(c);
    EXPECT_GT(braille, 300) << "the grid's rings and radials";
    const std::string coloured = tmuxOutput("capture-pane -e -p -t run");
    EXPECT_TRUE(hasGraphicRendition(coloured, "93")) << "the yellow ring";
    EXPECT_TRUE(hasGraphicRendition(coloured, "37")) << "the light grey grid";

    sendKeys("n");
    ASSERT_TRUE(eventually([&] {
        const std::u32string line = columnsOf(screenLine(1));
        return line.size() >= 79 && line.substr(67, 12) == U"AXIS LENGTH:";
    })) << testing::PrintToString(screen());
    EXPECT_EQ(columnsOf(screenLine(33)).substr(67), U"  <ESC>");
    // The dark grey picture area holds the light red and light cyan lines.
    const std::u32string middle = columnsOf(screenLine(18));  // pixel row 150
    int lineCells = 0;
    for (std::size_t column = 2; column < 56 && column < middle.size(); ++column) lineCells += isBraille(middle[column]);
    EXPECT_GT(lineCells, 50) << "the horizontal line across the picture";
    const std::string panel = tmuxOutput("capture-pane -e -p -t run");
    EXPECT_TRUE(hasGraphicRendition(panel, "100")) << "dark grey background";
    EXPECT_TRUE(hasGraphicRendition(panel, "91")) << "light red line";
    EXPECT_TRUE(hasGraphicRendition(panel, "96")) << "light cyan line";

    sendKeys("n");
    ASSERT_TRUE(eventually([&] { return screenLine(4) == "         TEXT SCREEN"; })) << testing::PrintToString(screen());
    for (const std::string& line : screen())
        for (char32_t c : columnsOf(line)) ASSERT_FALSE(isBraille(c)) << "the text screen is text";
    sendKeys("q");
    EXPECT_TRUE(eventually([&] { return paneValue("pane_dead") == "1"; }));
    EXPECT_EQ(paneValue("alternate_on"), "0");
}

TEST_F(TerminalPane, ExtendedKeysRedrawTheMenuAndLeaveItRunning) {
    start(kNecFileName);
    ASSERT_TRUE(eventually([&] { return menuShown(); }));
    sendKeys("Down Up Left Right PageUp PageDown Home End IC DC F1 F10 Escape x");
    // A key the menu does not know redraws it; the program waits for the next.
    sendKeys("z");
    ASSERT_TRUE(eventually([&] { return menuShown(); }));
    EXPECT_EQ(paneValue("pane_dead"), "0");
    EXPECT_EQ(screenLine(14), "                         'Q'  Quit");
}

TEST_F(TerminalPane, ATooSmallTerminalGetsANoticeUntilItGrows) {
    start(kNecFileName);
    ASSERT_TRUE(eventually([&] { return menuShown(); }));
    runShell(tmux() + " resize-window -t run -x 60 -y 10");
    ASSERT_TRUE(eventually([&] { return screenLine(0) == "Enlarge the terminal to 80x25 (it is 60x10)"; }))
        << testing::PrintToString(screen());
    EXPECT_FALSE(screenShows("K E L V A N E"));
    runShell(tmux() + " resize-window -t run -x 80 -y 24");
    ASSERT_TRUE(eventually([&] { return screenLine(0) == "Enlarge the terminal to 80x25 (it is 80x24)"; }))
        << testing::PrintToString(screen());
    runShell(tmux() + " resize-window -t run -x 80 -y 25");
    ASSERT_TRUE(eventually([&] {
        return menuShown() && screenLine(13) == "                         'C'  Change program defaults";
    })) << testing::PrintToString(screen());
    // The program goes on behind the notice: a key typed then is acted on.
    runShell(tmux() + " resize-window -t run -x 60 -y 10");
    ASSERT_TRUE(eventually([&] { return screenShows("Enlarge the terminal"); }));
    sendKeys("q");
    EXPECT_TRUE(eventually([&] { return paneValue("pane_dead") == "1"; }));
}

TEST_F(TerminalPane, ATerminalThatCannotPlaceTheCursorIsRefused) {
    term_ = "dumb";
    startReportingStatus(kNecFileName);
    ASSERT_TRUE(eventually([&] { return !reportedStatus().empty(); })) << testing::PrintToString(everyLine());
    const std::vector<std::string> lines = everyLine();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("kelvane: cannot use the terminal: TERM=dumb cannot place the cursor", 0), 0u)
        << lines[0];
    EXPECT_EQ(reportedStatus(), "2");
}

TEST_F(TerminalPane, TypesAndEditsTheFileNameAtThePrompt) {
    start("");
    const std::string prompt = "Enter filename? ";
    ASSERT_TRUE(eventually([&] { return screenShows(trimmedRight(prompt)); })) << testing::PrintToString(screen());
    sendKeys("DIPOLE.OUX");
    ASSERT_TRUE(eventually([&] { return screenShows(prompt + "DIPOLE.OUX"); }));
    // Arrows are extended keys, which the prompt passes over; Backspace takes
    // back the last character.
    sendKeys("Left Down BSpace T");
    ASSERT_TRUE(eventually([&] { return screenShows(prompt + kNecFileName); }))
        << testing::PrintToString(screen());
    sendKeys("Enter");
    EXPECT_TRUE(eventually([&] { return menuShown(); })) << testing::PrintToString(screen());
}

class TerminalWaysOut : public TerminalPane {
public:
    void pressQ() const { sendKeys("q"); }
    void typeCtrlC() const { sendKeys("C-c"); }
    void typeCtrlBackslash() const { sendKeys("'C-\\'"); }
    void sendSignal(int signal) const {
        const pid_t pid = programPid();
        ASSERT_GT(pid, 0);
        ::kill(pid, signal);
    }
};

TEST_F(TerminalWaysOut, EveryEndRestoresTheTerminal) {
    using Act = std::function<void(const TerminalWaysOut&)>;
    struct Way {
        const char* name;
        Act act;
        int status;
    };
    const Way interrupt = {"Ctrl-C interrupts", [](const TerminalWaysOut& t) { t.typeCtrlC(); }, 128 + SIGINT};
    const Way endingWays[] = {
        interrupt,
        {"SIGTERM ends it", [](const TerminalWaysOut& t) { t.sendSignal(SIGTERM); }, 128 + SIGTERM},
        {"SIGHUP (the terminal closed) ends it", [](const TerminalWaysOut& t) { t.sendSignal(SIGHUP); },
         128 + SIGHUP},
        {"Ctrl-\\ (SIGQUIT) ends it", [](const TerminalWaysOut& t) { t.typeCtrlBackslash(); }, 128 + SIGQUIT},
    };
    const Way quit = {"q quits", [](const TerminalWaysOut& t) { t.pressQ(); }, 0};
    // Each screen: how it is started and reached, and a text it shows once there.
    struct Screen {
        const char* name;
        std::string arguments;
        std::string keys;
        std::string shows;
    };
    const Screen menu = {"the menu", kNecFileName, "", "N E C    K E L V A N E"};
    const Screen screens[] = {
        menu,
        {"the pattern plot", kNecFileName, "2", "P to print , <ESC> to exit"},
        {"the wire view", kNecFileName, "3", "PGUP/PGDN"},
        {"the defaults editor", kNecFileName, "C", "Hit key for option"},
        {"the file-name prompt", "", "", "Enter filename?"},
    };
    struct Case {
        Screen screen;
        Way way;
        const char* term = "tmux-256color";
    };
    std::vector<Case> cases = {{menu, quit}};
    for (const Screen& screen : screens)
        for (const Way& way : endingWays) cases.push_back({screen, way});
    // The Linux console has no alternate screen: leaving clears the one screen there is.
    cases.push_back({menu, quit, "linux"});
    cases.push_back({menu, interrupt, "linux"});
    lines_ = 43;  // tall enough for every screen: the wire view has 43 text rows
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.way.name) + " at " + c.screen.name + " on " + c.term);
        // Nothing is left from the last run: its server goes, the next run starts one of its own.
        if (!socket_.empty()) runShell(tmux() + " kill-server");
        term_ = c.term;
        const bool alternateScreen = term_ != "linux";
        startReportingStatus(c.screen.arguments);
        if (!c.screen.keys.empty()) {
            ASSERT_TRUE(eventually([&] { return menuShown(); })) << testing::PrintToString(screen());
            sendKeys(c.screen.keys);
        }
        ASSERT_TRUE(eventually([&] { return screenShows(c.screen.shows); })) << testing::PrintToString(screen());
        ASSERT_EQ(paneValue("alternate_on"), alternateScreen ? "1" : "0");
        c.way.act(*this);
        ASSERT_TRUE(eventually([&] { return !reportedStatus().empty(); }))
            << testing::PrintToString(everyLine());
        EXPECT_EQ(reportedStatus(), std::to_string(c.way.status));
        // Back on the normal screen with the cursor keys in their usual mode:
        // a program killed outright would leave both switched.
        EXPECT_EQ(paneValue("alternate_on"), "0");
        EXPECT_EQ(paneValue("keypad_cursor_flag"), "0");
        EXPECT_FALSE(screenShows(c.screen.shows));
    }
}

TEST_F(TerminalPane, ErrorStopIsReportedOnTheRestoredTerminal) {
    startReportingStatus("NOSUCH.OUT");
    ASSERT_TRUE(eventually([&] { return !reportedStatus().empty(); })) << testing::PrintToString(everyLine());
    const std::vector<std::string> lines = everyLine();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "kelvane: File non trovato in loadPatternFile, file NOSUCH.OUT");
    // The advice after it, wrapped over the pane's rows.
    EXPECT_EQ(lines[1].rfind("kelvane: NOSUCH.OUT was not found", 0), 0u) << lines[1];
    EXPECT_NE(std::find(lines.begin(), lines.end(), "exit status 1"), lines.end())
        << testing::PrintToString(lines);
    EXPECT_EQ(paneValue("alternate_on"), "0");
}

}  // namespace
