// Soak run: a long stream of random keys through every screen of the whole
// program, headless and in one process, on one NEC output file. The run must
// never stop, and its memory must not grow once the first part is over:
// resident size and (under AddressSanitizer) live heap bytes are sampled every
// thousand keys and compared with the largest seen in the first part.
//
//     kelvane_soak FILE [KEYS] [SEED]
//
// Runs in a fresh temporary directory (config.dat from the examples, the
// printer to /dev/null); exit status 0 when both hold.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/console_host.h"
#include "console/keys.h"
#include "console/program_stop.h"
#include "hardcopy/printer_channel.h"
#include "shell/start_up.h"

// Present only in a sanitizer build: the heap bytes in use right now.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace {

namespace fs = std::filesystem;
using namespace kelvane;

constexpr long kSampleEvery = 1000;

// Keys that lead to, act in and leave every screen, the menu's own most often
// (so every screen is entered again and again), with a rare Q that quits.
// No exponent letter: a typed segment number such as "9E999" is beyond the
// double range and stops the program with "Overflow", as it should.
std::vector<std::string> keyPool() {
    std::vector<std::string> pool;
    for (int i = 0; i < 6; ++i) {
        for (const char* key : {"2", "3", "C", "\x1b", "\x1b"}) pool.emplace_back(key);
    }
    for (const char* key : {"P", "p", "T", "H", "V", "B", "O", "F", "n", "+", "-", "/", "*", "0", "1", "4", "6",
                            "7", "8", "9", "L", "S", "X", "Y", "Z", "l", "a", ",", "\"", " ", ".", "\r", "\r",
                            "\b", "\t", "q", "]", "[", "N", "4", "4"}) {
        pool.emplace_back(key);
    }
    for (int scan : {keys::kScanUp, keys::kScanDown, keys::kScanLeft, keys::kScanRight, keys::kScanPageUp,
                     keys::kScanPageDown, keys::kScanHome, keys::kScanEnd, keys::kScanDelete, keys::kScanF1 + 7}) {
        pool.push_back(keys::extended(scan));
    }
    return pool;
}

struct Sample {
    long keys;
    long residentKb;
    long heapKb;  // -1 without a sanitizer
};

long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

long heapKb() {
    if (__sanitizer_get_current_allocated_bytes == nullptr) return -1;
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
}

// Random keys until `limit` have been given, then the run ends as a used-up
// key script does.
class RandomKeyHost : public ConsoleHost {
public:
    RandomKeyHost(long limit, unsigned seed) : limit_(limit), random_(seed), pool_(keyPool()) {}

    void present(const Console& console) override { mode_ = console.mode(); }
    std::optional<std::string> nextKey(std::chrono::milliseconds) override {
        if (given_ == limit_) throw ScriptEnded{};
        ++keysByMode_[mode_];
        if (++given_ % kSampleEvery == 0) samples_.push_back({given_, residentKb(), heapKb()});
        return pool_[std::uniform_int_distribution<std::size_t>(0, pool_.size() - 1)(random_)];
    }

    long given() const { return given_; }
    const std::vector<Sample>& samples() const { return samples_; }
    // Keys read on each screen mode: 0 text (menu, editor, prompts), 12 the
    // pattern plot, 9 the wire view.
    const std::map<int, long>& keysByMode() const { return keysByMode_; }

private:
    long limit_;
    long given_ = 0;
    std::mt19937 random_;
    std::vector<std::string> pool_;
    std::vector<Sample> samples_;
    int mode_ = 0;
    std::map<int, long> keysByMode_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: kelvane_soak FILE [KEYS] [SEED]\n";
        return 2;
    }
    const fs::path source = fs::absolute(argv[1]);
    const long keyCount = argc > 2 ? std::stol(argv[2]) : 100000;
    const unsigned seed = argc > 3 ? static_cast<unsigned>(std::stoul(argv[3])) : 1;

    std::string scratch = (fs::temp_directory_path() / "kelvane-soak-XXXXXX").string();
    if (::mkdtemp(scratch.data()) == nullptr || ::chdir(scratch.c_str()) != 0) {
        std::cerr << "kelvane_soak: cannot make a working directory\n";
        return 2;
    }
    fs::copy_file(source, "SOAK.OUT");
    std::ofstream("config.dat", std::ios::binary) << "polar\r\nboth\r\nVRP\r\n\r\nOUT\r\n";

    RandomKeyHost host(keyCount, seed);
    int status = 0;
    long menuRuns = 0;
    {
        Console console(host);
        RunRecords records;
        PrinterChannel printer("/dev/null");
        try {
            ViewedFile file = commandLineFile("SOAK.OUT");
            prepareRun(console, records, file);
            // A Q at the menu quits; the soak goes on with a new menu.
            for (;;) {
                ++menuRuns;
                records.state.menuKey.clear();
                runMainMenu(console, records, printer);
            }
        } catch (const ScriptEnded&) {
        } catch (const ProgramStop& stop) {
            std::cerr << "kelvane_soak: stopped after " << host.given() << " keys: " << stop.message() << " "
                      << stop.place() << "\n";
            status = 1;
        }
    }
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(scratch);

    // The first part: the first tenth of the keys, at least one sample.
    const std::vector<Sample>& samples = host.samples();
    const std::size_t firstPart = std::max<std::size_t>(1, samples.size() / 10);
    long firstResident = 0, firstHeap = -1, lastResident = 0, lastHeap = -1;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (i < firstPart) {
            firstResident = std::max(firstResident, samples[i].residentKb);
            firstHeap = std::max(firstHeap, samples[i].heapKb);
        } else {
            lastResident = std::max(lastResident, samples[i].residentKb);
            lastHeap = std::max(lastHeap, samples[i].heapKb);
        }
    }
    std::cout << "seed " << seed << ", keys " << host.given() << ", menu runs " << menuRuns << ", samples "
              << samples.size() << "\n";
    for (const auto& [mode, count] : host.keysByMode())
        std::cout << "  keys read in screen mode " << mode << ": " << count << "\n";
    for (std::size_t i = 0; i < samples.size(); i += std::max<std::size_t>(1, samples.size() / 10))
        std::cout << "  after " << samples[i].keys << " keys: resident " << samples[i].residentKb
                  << " KB, heap " << samples[i].heapKb << " KB\n";
    std::cout << "largest in the first part: resident " << firstResident << " KB, heap " << firstHeap << " KB\n"
              << "largest after it:          resident " << lastResident << " KB, heap " << lastHeap << " KB\n";
    // Both swing a little with the screen the keys are on (a typed answer, a
    // model read for the wire view; the sanitizer's allocator caches and
    // quarantine for the resident size). A leak of even one byte a key over
    // 100,000 keys is beyond the heap's allowance.
    constexpr long kResidentSlackKb = 4096;
    constexpr long kHeapSlackKb = 64;
    if (lastResident > firstResident + kResidentSlackKb || lastHeap > firstHeap + kHeapSlackKb) {
        std::cout << "memory grew after the first part\n";
        status = 1;
    }
    for (int mode : {0, 9, 12}) {
        if (host.keysByMode().count(mode) == 0) {
            std::cout << "no key was read in screen mode " << mode << "\n";
            status = 1;
        }
    }
    std::cout << (status == 0 ? "soak passed" : "soak FAILED") << std::endl;
    return status;
}
