// The program among hostile or careless surroundings: a printer that takes a
// byte now and then while signals arrive, picture files that are no files or
// are the file being viewed, standard output that cannot be written, names
// with control characters in them, a file size limit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "program_runner.h"

namespace kelvane::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class HostileEnvironment : public ::testing::Test {
protected:
    void SetUp() override {
        dir.writeDefaultConfig();
        dir.copyIn(example("dipole_3d.out"), "DIPOLE.OUT");
    }
    std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n') + 1); }
    ScratchDirectory dir;
};

// A printer that takes a page of bytes every half second: the dump of a
// screen (89,490 bytes) would take several seconds after the pipe first fills.
class SlowPrinter {
public:
    explicit SlowPrinter(const fs::path& fifo) {
        ::mkfifo(fifo.c_str(), 0600);
        reader_ = std::thread([this, fifo] {
            const int descriptor = ::open(fifo.c_str(), O_RDONLY);
            char page[4096];
            for (ssize_t got; (got = ::read(descriptor, page, sizeof page)) > 0;) {
                taken_ += got;
                if (!draining_) std::this_thread::sleep_for(500ms);
            }
            ::close(descriptor);
        });
    }
    ~SlowPrinter() {
        draining_ = true;  // what is left in the pipe is read at once
        reader_.join();
    }
    long taken() const { return taken_; }

private:
    std::atomic<bool> draining_{false};
    std::atomic<long> taken_{0};
    std::thread reader_;
};

constexpr long kDumpBytes = 89490;

// True once `signal` sent to process `pid` is no longer pending: its handler
// has been entered (or the process is gone).
bool taken(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    const unsigned long long bit = 1ULL << (signal - 1);
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("SigPnd:", 0) == 0 || line.rfind("ShdPnd:", 0) == 0)
            if (std::stoull(line.substr(line.find(':') + 1), nullptr, 16) & bit) return false;
    }
    return true;
}

// The first `count` lines of `text`, each with its line end.
std::string firstLines(const std::string& text, int count) {
    std::size_t end = 0;
    for (int i = 0; i < count && end != std::string::npos; ++i) {
        end = text.find('\n', end);
        if (end != std::string::npos) ++end;
    }
    return text.substr(0, end);
}

TEST_F(HostileEnvironment, ASignalDuringASlowPrinterDumpEndsTheRunWithTheFirstSignal) {
    struct Case {
        int first;
        int second;
    };
    for (const Case& c : {Case{SIGTERM, SIGINT}, Case{SIGINT, SIGTERM}, Case{SIGHUP, SIGINT}, Case{SIGQUIT, SIGTERM}}) {
        SCOPED_TRACE(strsignal(c.first));
        const fs::path fifo = dir.path() / ("printer" + std::to_string(c.first));
        SlowPrinter printer(fifo);
        const RunningProgram program = dir.start({"--keys=2P", "--printer=" + fifo.string(), "DIPOLE.OUT"});
        // The printer has taken its first bytes and the program waits on it.
        ASSERT_TRUE(eventually([&] { return printer.taken() > 0; }));
        ::kill(program.pid(), c.first);
        // The second only once the first is taken: both pending at once, the
        // lower-numbered one would come first.
        ASSERT_TRUE(eventually([&] { return taken(program.pid(), c.first); }));
        ::kill(program.pid(), c.second);
        const ProgramRun run = program.finish();
        EXPECT_FALSE(run.signalled);
        EXPECT_EQ(run.status, 128 + c.first);
        EXPECT_EQ(run.err, "");
        EXPECT_LT(printer.taken(), kDumpBytes) << "the dump was not left to finish";
    }
}

TEST_F(HostileEnvironment, ASignalWhileTheEngineRunsEndsTheEngineAndTheRun) {
    // An engine that writes part of its output and then takes its time.
    fs::create_directories(dir.path() / "bin");
    dir.write("bin/nec2c",
              "#!/bin/sh\n"
              "echo 'part of an output' > \"${2#-o}\"\n"
              "echo $$ > engine.pid\n"
              "sleep 20\n"
              "echo done > engine.finished\n");
    fs::permissions(dir.path() / "bin" / "nec2c", fs::perms(0755));
    dir.write("slow.nec", "CM a deck\nCE\nGW 1 5 0 0 -1 0 0 1 .001\nGE\nEX 0 1 3 0 1\nFR 0 1 0 0 14\nEN\n");
    const std::string path = std::getenv("PATH");
    ::setenv("PATH", ((dir.path() / "bin").string() + ":" + path).c_str(), 1);
    const RunningProgram program = dir.start({"--keys=q", "slow.nec"});
    ::setenv("PATH", path.c_str(), 1);
    ASSERT_TRUE(eventually([&] { return fs::exists(dir.path() / "engine.pid"); }));
    ::kill(program.pid(), SIGTERM);
    const ProgramRun run = program.finish();
    EXPECT_FALSE(run.signalled);
    EXPECT_EQ(run.status, 128 + SIGTERM);
    EXPECT_EQ(run.err, "");
    EXPECT_FALSE(fs::exists(dir.path() / "slow.out")) << "a part of an output is never taken for one later";
    EXPECT_FALSE(fs::exists(dir.path() / "engine.finished")) << "the engine was ended, not waited for";
    const pid_t engine = std::stoi(dir.read("engine.pid"));
    EXPECT_NE(::kill(engine, 0), 0) << "the engine is gone";
}

TEST_F(HostileEnvironment, APictureFileThatIsNoFileOrIsTheViewedFileIsAUsageError) {
    ::mkfifo((dir.path() / "fifo").c_str(), 0600);
    dir.copyIn(example("dipole_3d.out"), "viewed.txt");
    fs::create_symlink("DIPOLE.OUT", dir.path() / "alias.out");
    dir.write("deck.nec", "CM a deck\nCE\nGW 1 5 0 0 -1 0 0 1 .001\nGE\nEX 0 1 3 0 1\nFR 0 1 0 0 14\nRP 0 1 1 1000 90 0 0 0\nEN\n");
    struct Case {
        std::vector<std::string> arguments;
        std::string err;  // its refusal line
    };
    const std::string notAFile = ", not a file a picture can be written to\n";
    const Case cases[] = {
        {{"--snapshot=fifo", "DIPOLE.OUT"}, "kelvane: --snapshot: fifo is a FIFO" + notAFile},
        {{"--print-preview=fifo", "DIPOLE.OUT"}, "kelvane: --print-preview: fifo is a FIFO" + notAFile},
        {{"--snapshot=/dev/null", "DIPOLE.OUT"}, "kelvane: --snapshot: /dev/null is a device" + notAFile},
        {{"--print-preview=.", "DIPOLE.OUT"}, "kelvane: --print-preview: . is a folder" + notAFile},
        {{"--print-preview=DIPOLE.OUT", "DIPOLE.OUT"}, "kelvane: --print-preview: DIPOLE.OUT is the file being viewed\n"},
        {{"--snapshot=viewed.txt", "viewed.txt"}, "kelvane: --snapshot: viewed.txt is the file being viewed\n"},
        {{"--printer=alias.out", "DIPOLE.OUT"}, "kelvane: --printer: alias.out is DIPOLE.OUT, the file being viewed\n"},
        {{"--print-preview=alias.out", "DIPOLE.OUT"}, "kelvane: --print-preview: alias.out is DIPOLE.OUT, the file being viewed\n"},
        {{"--print-preview=DIPOLE.OUT", "dipole.out"}, "kelvane: --print-preview: DIPOLE.OUT is the file being viewed\n"},
        {{"--print-preview=deck.nec", "deck.nec"}, "kelvane: --print-preview: deck.nec is the file being viewed\n"},
        {{"--print-preview=deck.out", "deck.nec"}, "kelvane: --print-preview: deck.out is the file being viewed\n"},
        {{"--keys=viewed.txt{ENTER}Q", "--snapshot=viewed.txt"}, "kelvane: --snapshot: viewed.txt is the file being viewed\n"},
        {{"--keys=broken.txt{ENTER}", "--snapshot=broken.txt"}, "kelvane: --snapshot: broken.txt is the file being viewed\n"},
        {{"--snapshot=", "DIPOLE.OUT"}, "kelvane: --snapshot= needs a file name\n"},
        {{"--printer=", "DIPOLE.OUT"}, "kelvane: --printer= needs a file name\n"},
        {{"--print-preview=", "DIPOLE.OUT"}, "kelvane: --print-preview= needs a file name\n"},
    };
    // A file whose reading stops start-up part way: it ends before its pattern table.
    const std::string whole = dir.read("viewed.txt");
    dir.write("broken.txt", whole.substr(0, whole.find("RADIATION PATTERNS")));
    const std::string broken = dir.read("broken.txt");
    const std::string viewed = dir.read("viewed.txt");
    const std::string dipole = dir.read("DIPOLE.OUT");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        std::vector<std::string> arguments = c.arguments;
        if (arguments.front().rfind("--keys", 0) != 0) arguments.insert(arguments.begin(), "--keys=Q");
        const ProgramRun run = dir.run(arguments);
        EXPECT_EQ(run.status, 2);
        // The first line, or after the stop of a start-up that ended part way.
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    }
    EXPECT_EQ(dir.read("viewed.txt"), viewed);
    EXPECT_EQ(dir.read("broken.txt"), broken);
    EXPECT_EQ(dir.read("DIPOLE.OUT"), dipole);
    EXPECT_FALSE(fs::exists(dir.path() / "deck.out")) << "the engine never ran for a refused run";
    EXPECT_EQ(fs::status(dir.path() / "fifo").type(), fs::file_type::fifo);
}

// The default printer file is no more allowed to be the viewed file than a
// named one: printing would append to the file being read.
TEST_F(HostileEnvironment, TheDefaultPrinterFileIsNeverTheViewedFile) {
    if (::access("/dev/lp0", W_OK) == 0) GTEST_SKIP() << "the default printer is /dev/lp0 here";
    dir.copyIn(example("dipole_3d.out"), "kelvane.prn");
    const std::string viewed = dir.read("kelvane.prn");
    const std::string refusal = "the printer file kelvane.prn is the file being viewed: name another printer with "
                                "--printer=FILE\n";
    const ProgramRun named = dir.run({"--keys=2P", "kelvane.prn"});
    EXPECT_EQ(named.status, 2);
    EXPECT_EQ(firstLines(named.err, 1), "kelvane: " + refusal);
    EXPECT_EQ(dir.read("kelvane.prn"), viewed);

    // Through a link, as the viewed name; and with --printer the run goes ahead.
    fs::create_symlink("kelvane.prn", dir.path() / "view.out");
    const ProgramRun linked = dir.run({"--keys=2P", "view.out"});
    EXPECT_EQ(linked.status, 2);
    EXPECT_EQ(firstLines(linked.err, 1), "kelvane: the printer file kelvane.prn is view.out, the file being viewed: "
                                         "name another printer with --printer=FILE\n");
    EXPECT_EQ(dir.read("kelvane.prn"), viewed);
    const ProgramRun elsewhere = dir.run({"--keys=2P", "--printer=paper.prn", "view.out"});
    EXPECT_EQ(elsewhere.status, 0) << elsewhere.err;
    EXPECT_EQ(dir.read("kelvane.prn"), viewed);
    EXPECT_TRUE(fs::exists(dir.path() / "paper.prn"));
}

TEST_F(HostileEnvironment, APreviewThatCannotBeWrittenIsOneStopReport) {
    const ProgramRun run = dir.run({"--keys=2P", "--printer=out.prn", "--print-preview=no/such/folder/paper.png", "DIPOLE.OUT"});
    EXPECT_EQ(run.status, 1);
    // The stop and its reason (a line of advice follows), every line the program's own.
    EXPECT_EQ(firstLines(run.err, 2),
              "kelvane: Difetto di periferica in printPreview, file no/such/folder/paper.png\n"
              "kelvane: cannot write no/such/folder/paper.png: No such file or directory\n");
    for (const std::string& line : snapshotRows(run.err)) EXPECT_EQ(line.rfind("kelvane: ", 0), 0u) << line;
}

// Runs the program in the scratch folder with a file size limit of `bytes`.
ProgramRun runWithSizeLimit(const ScratchDirectory& dir, rlim_t bytes, const std::vector<std::string>& arguments) {
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit limit{bytes, bytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The runner opens its output files before the limit matters: they stay small.
        _exit(dir.run(arguments).status);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ProgramRun run;
    run.status = WEXITSTATUS(status);
    run.err = dir.read(".stderr");
    return run;
}

TEST_F(HostileEnvironment, AWritePastTheFileSizeLimitIsAWriteErrorAndLeavesNoPart) {
    const ProgramRun snapshot = runWithSizeLimit(dir, 1000, {"--keys=Q", "--snapshot=screen.txt", "DIPOLE.OUT"});
    EXPECT_EQ(snapshot.status, 1);
    EXPECT_EQ(snapshot.err, "kelvane: cannot write snapshot screen.txt: File too large\n");
    EXPECT_FALSE(fs::exists(dir.path() / "screen.txt"));

    const ProgramRun preview =
        runWithSizeLimit(dir, 2000, {"--keys=2P", "--printer=/dev/null", "--print-preview=paper.png", "DIPOLE.OUT"});
    EXPECT_EQ(preview.status, 1);
    EXPECT_EQ(firstLines(preview.err, 2),
              "kelvane: Difetto di periferica in printPreview, file paper.png\n"
              "kelvane: cannot write paper.png: File too large\n");
    EXPECT_FALSE(fs::exists(dir.path() / "paper.png"));
}

TEST_F(HostileEnvironment, AConfigWriteCutShortByTheSizeLimitLeavesTheOldFile) {
    // The new text (CR LF line ends) is longer than the old (LF): a limit
    // between the two sizes stops the write part way, whether it goes to a
    // temporary file or, for a file with a second hard link, in place.
    const std::string old = "linear\nboth\nVRP\nC:\\NEC\nOUT\n";
    for (const bool hardLinked : {false, true}) {
        SCOPED_TRACE(hardLinked ? "in place" : "replaced");
        fs::remove(dir.path() / "other.dat");
        dir.write("config.dat", old);
        if (hardLinked) fs::create_hard_link(dir.path() / "config.dat", dir.path() / "other.dat");
        const ProgramRun run = runWithSizeLimit(dir, old.size() + 2, {"--keys=CTV", "DIPOLE.OUT"});
        EXPECT_EQ(run.status, 1);
        // (Standard error is cut short by the same limit: only the status tells.)
        EXPECT_EQ(dir.read("config.dat"), old);
        if (hardLinked) {
            EXPECT_EQ(fs::hard_link_count(dir.path() / "config.dat"), 2u);
        }
        for (const auto& entry : fs::directory_iterator(dir.path()))
            EXPECT_NE(entry.path().filename().string().rfind(".config.dat.", 0), 0u) << "a temporary file was left";
    }
}

// Runs the program with standard output set up by `prepare` in the child.
ProgramRun runWithOutput(const ScratchDirectory& dir, const std::vector<std::string>& arguments,
                         void (*prepare)()) {
    const fs::path err = dir.path() / "err.txt";
    const pid_t child = ::fork();
    if (child == 0) {
        if (::chdir(dir.path().c_str()) != 0) _exit(127);
        const int errFile = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(errFile, 2);
        ::close(errFile);
        const int in = ::open("/dev/null", O_RDONLY);
        ::dup2(in, 0);
        ::close(in);
        prepare();
        std::vector<std::string> argv{KELVANE_BINARY};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        std::vector<char*> pointers;
        for (std::string& a : argv) pointers.push_back(a.data());
        pointers.push_back(nullptr);
        ::execv(pointers[0], pointers.data());
        _exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ProgramRun run;
    run.signalled = WIFSIGNALED(status);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.err = dir.read("err.txt");
    return run;
}

void outputToFullDevice() {
    const int full = ::open("/dev/full", O_WRONLY);
    ::dup2(full, 1);
}
void outputClosed() { ::close(1); }

TEST_F(HostileEnvironment, OutputThatCannotBeWrittenEndsWithStatusOne) {
    if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    struct Case {
        const char* what;
        void (*prepare)();
        std::string why;
    };
    const Case outputs[] = {{"/dev/full", outputToFullDevice, "No space left on device"},
                            {"closed", outputClosed, "Bad file descriptor"}};
    for (const Case& output : outputs) {
        for (const std::vector<std::string>& arguments :
             {std::vector<std::string>{"--help"}, {"--version"}, {"--info", "DIPOLE.OUT"},
              {"--currents-csv", "DIPOLE.OUT"}, {"--pattern-csv", "DIPOLE.OUT"}}) {
            SCOPED_TRACE(std::string(output.what) + " " + arguments.front());
            const ProgramRun run = runWithOutput(dir, arguments, output.prepare);
            EXPECT_FALSE(run.signalled);
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.err, "kelvane: cannot write to standard output: " + output.why + "\n");
        }
    }
}

void errorClosed() { ::close(2); }

TEST_F(HostileEnvironment, AFileOpenedWithStandardErrorClosedNeverTakesItsPlace) {
    // The printer file stays open to the end; a report said then must not
    // land in it.
    const ProgramRun run =
        runWithOutput(dir, {"--keys=2PQ", "--printer=out.prn", "--snapshot=no/such/screen.txt", "DIPOLE.OUT"}, errorClosed);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(dir.read("out.prn").size(), 89490u);
    EXPECT_EQ(dir.read("out.prn").find("kelvane"), std::string::npos);
}

TEST_F(HostileEnvironment, NamesOnStandardErrorShowControlCharactersEscaped) {
    struct Case {
        std::vector<std::string> arguments;
        std::string err;
    };
    const Case cases[] = {
        {{"--keys=Q", "no\x1b]0;owned\a.out"}, "kelvane: File non trovato in loadPatternFile, file no\\x1b]0;owned\\a.out\n"},
        {{"--keys=Q", "a.out\nkelvane: forged"}, "kelvane: File non trovato in loadPatternFile, file a.out\\nkelvane: forged\n"},
        {{"--keys=Q", "caf\xE9\x1b[2J.out"}, "kelvane: File non trovato in loadPatternFile, file caf\xEF\xBF\xBD\\x1b[2J.out\n"},
        {{"--keys={F\x1b[2J}"}, "kelvane: unknown key name {F\\x1b[2J} in key script\n"},
        {{"--display=\x1b[31m"}, "kelvane: unknown display '\\x1b[31m'\n"},
        {{"--keys=Q", "--snapshot=no/such/\r.txt", "DIPOLE.OUT"},
         "kelvane: cannot write snapshot no/such/\\r.txt: No such file or directory\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        const ProgramRun run = dir.run(c.arguments);
        EXPECT_NE(run.status, 0);
        EXPECT_EQ(firstLine(run.err), c.err);
        for (const char byte : run.err) {
            if (byte == '\n') continue;
            EXPECT_FALSE(static_cast<unsigned char>(byte) < 0x20 || byte == 0x7F) << "raw control byte " << int(byte);
        }
        EXPECT_EQ(run.err.find("\nkelvane: forged"), std::string::npos);
    }
}

}  // namespace
}  // namespace kelvane::testing
