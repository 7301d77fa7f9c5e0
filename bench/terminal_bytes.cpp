// Bytes the program writes to its terminal for one key, as an SSH link
// carries them: the program runs in a pseudo-terminal of a given size, which
// answers its start-up questions as a text, sixel or kitty terminal would;
// once its output has gone quiet, each key of a screen is typed and the bytes
// written until it is quiet again are counted. The counts do not depend on
// the machine's speed; the rounds show they are the same each time.
//
//   kelvane_terminal_bytes KELVANE FOLDER [ROUNDS]
//
// FOLDER holds the samples (tests/fixtures) and config.dat (examples).
// Writes one table row a case: mode, terminal, screen, key, bytes of each round.
// With KELVANE_BYTES_KEPT naming a folder, each key's bytes are kept there.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Mode {
    const char* name;
    const char* answer;  // to the kitty query, the cell size and the device attributes
};

// The cell is 8x16 pixels. A text terminal answers only the device attributes.
const Mode kModes[] = {
    {"braille", "\x1b[?62;22c"},
    {"sixel", "\x1b[6;16;8t\x1b[?62;4;22c"},
    {"kitty", "\x1b_Gi=31;OK\x1b\\\x1b[6;16;8t\x1b[?62;22c"},
};

struct Size {
    const char* name;
    unsigned short columns, lines;
};

// 80x24 of 8x16 cells (640x384 pixels) gets the 640x480 screens scaled;
// 120x40 (960x640) gets them whole, pixel for pixel.
const Size kSizes[] = {{"80x24", 80, 24}, {"120x40", 120, 40}};

struct Key {
    const char* what;
    const char* bytes;  // as xterm sends them with the keypad in application mode
};

struct Case {
    const char* screen;
    const char* file;
    const char* open;  // keys from the menu to the screen
    std::vector<Key> keys;
};

const std::vector<Case> kCases = {
    {"plot", "yagi5_near3000.out", "2", {{"F (field)", "F"}}},
    {"wire view", "yagi5_near3000.out", "3",
     {{"Left (turn)", "\x1bOD"}, {"PgUp (zoom)", "\x1b[5~"}, {"+ (next segment)", "+"}}},
    // The model with the most segments (861): a turn moves most of the picture.
    {"wire view, grid_plate", "grid_plate.out", "3", {{"Left (turn)", "\x1bOD"}, {"+ (next segment)", "+"}}},
    {"sweep chart", "invvee_sweep.out", "4", {{"Right (cursor)", "\x1bOC"}}},
};

// Reads what the program writes until it has written nothing for `quiet`
// (or `limit` passed); answers the graphics questions with `answer`.
// With `kept`, what was read is appended to it.
std::size_t drain(int master, const char* answer, std::chrono::milliseconds quiet, std::chrono::milliseconds limit,
                  std::string* kept = nullptr) {
    std::size_t count = 0;
    std::string recent;
    const auto end = Clock::now() + limit;
    while (Clock::now() < end) {
        pollfd input{master, POLLIN, 0};
        if (::poll(&input, 1, static_cast<int>(quiet.count())) <= 0) break;
        char buffer[65536];
        const ssize_t got = ::read(master, buffer, sizeof buffer);
        if (got <= 0) break;
        count += static_cast<std::size_t>(got);
        if (kept != nullptr) kept->append(buffer, static_cast<std::size_t>(got));
        recent.append(buffer, static_cast<std::size_t>(got));
        if (recent.find("\x1b[c") != std::string::npos) {
            const std::string reply = answer;
            if (::write(master, reply.data(), reply.size()) < 0) break;
            recent.clear();
        }
        if (recent.size() > 64) recent.erase(0, recent.size() - 64);
    }
    return count;
}

// The bytes each key of `c` costs, in order, in one run of the program.
std::vector<std::size_t> measure(const std::string& program, const fs::path& folder, const Mode& mode,
                                 const Size& size, const Case& c) {
    winsize window{size.lines, size.columns, static_cast<unsigned short>(size.columns * 8),
                   static_cast<unsigned short>(size.lines * 16)};
    int master = -1;
    const pid_t child = ::forkpty(&master, nullptr, nullptr, &window);
    if (child < 0) {
        std::perror("forkpty");
        std::exit(1);
    }
    if (child == 0) {
        if (::chdir(folder.c_str()) != 0) _exit(126);
        ::setenv("TERM", "xterm-256color", 1);
        ::setenv("LANG", "C.UTF-8", 1);
        ::setenv("LC_ALL", "C.UTF-8", 1);
        ::execl(program.c_str(), program.c_str(), "--display=terminal", c.file, static_cast<char*>(nullptr));
        _exit(127);
    }
    using std::chrono::milliseconds;
    drain(master, mode.answer, milliseconds(1500), milliseconds(10000));  // start-up to the menu
    std::string written;
    const auto type = [&](const std::string& keys) {
        if (::write(master, keys.data(), keys.size()) < 0) std::perror("write");
        written.clear();
        return drain(master, mode.answer, milliseconds(400), milliseconds(10000), &written);
    };
    // KELVANE_BYTES_KEPT names a folder to keep each key's bytes in.
    const char* keptFolder = std::getenv("KELVANE_BYTES_KEPT");
    std::vector<std::size_t> bytes;
    for (std::size_t k = 0; k <= c.keys.size(); ++k) {
        const std::size_t count = type(k == 0 ? c.open : c.keys[k - 1].bytes);
        if (k > 0) bytes.push_back(count);
        if (keptFolder == nullptr) continue;
        std::string name = std::string(mode.name) + "-" + size.name + "-" + c.screen + "-" +
                           (k == 0 ? std::string("open ") + c.open : c.keys[k - 1].what);
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        std::ofstream(fs::path(keptFolder) / name, std::ios::binary) << written;
    }
    ::kill(child, SIGTERM);
    drain(master, mode.answer, milliseconds(200), milliseconds(2000));
    ::close(master);
    int status = 0;
    ::waitpid(child, &status, 0);
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: kelvane_terminal_bytes KELVANE FOLDER [ROUNDS]\n";
        return 2;
    }
    const std::string program = fs::absolute(argv[1]).string();
    const fs::path folder = argv[2];
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 3;
    std::cout << "| mode | terminal | screen | key | bytes, each round |\n|---|---|---|---|---|\n";
    for (const Mode& mode : kModes)
        for (const Size& size : kSizes)
            for (const Case& c : kCases) {
                std::vector<std::vector<std::size_t>> perRound;
                for (int round = 0; round < rounds; ++round) perRound.push_back(measure(program, folder, mode, size, c));
                for (std::size_t k = 0; k < c.keys.size(); ++k) {
                    std::cout << "| " << mode.name << " | " << size.name << " | " << c.screen << " | " << c.keys[k].what
                              << " |";
                    for (const auto& round : perRound) std::cout << ' ' << (k < round.size() ? round[k] : 0);
                    std::cout << " |\n";
                }
                std::cout.flush();
            }
    return 0;
}
