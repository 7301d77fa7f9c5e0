// config.dat on a disk that fills up while the defaults editor rewrites it:
// the old file stays whole, nothing half-written is left beside it, and the
// program stops with its device-fault message. The full disk is a small tmpfs,
// mounted only where the test may mount (as root); elsewhere the test skips.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "program_runner.h"

namespace kelvane::testing {
namespace {

namespace fs = std::filesystem;

const std::string kOldConfig = "linear\r\nboth\r\nVRP\r\nC:\\NEC\r\nOUT\r\n";

// A tmpfs of a few pages mounted on `path` for the test's length.
class SmallDisk {
public:
    explicit SmallDisk(fs::path path) : path_(std::move(path)) {
        fs::create_directories(path_);
        mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=64k") == 0;
        if (!mounted_) why_ = std::strerror(errno);
    }
    ~SmallDisk() {
        if (mounted_) ::umount(path_.c_str());
    }
    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }

    // Writes a file that takes all the space left.
    void fill() const {
        std::ofstream filler(path_ / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
        }
    }

private:
    fs::path path_;
    bool mounted_ = false;
    std::string why_;
};

// The names in a folder, sorted.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FullDisk, TheEditorsWriteLeavesTheOldConfigWholeAndStopsWithADeviceFault) {
    ScratchDirectory dir;
    const SmallDisk disk(dir.path() / "disk");
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.why();

    // config.dat is a link into the small disk: the program writes beside
    // the link's target, so only that write meets the full disk.
    {
        std::ofstream old(dir.path() / "disk" / "config.dat", std::ios::binary);
        old << kOldConfig;
    }
    fs::create_symlink(dir.path() / "disk" / "config.dat", dir.path() / "config.dat");
    dir.copyIn(example("dipole_3d.out"), "DIPOLE.OUT");
    disk.fill();

    const ProgramRun run = dir.run({"--keys=CTV", "DIPOLE.OUT"});

    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "kelvane: Difetto di periferica in writeSettingsFile, file config.dat\n"
              "kelvane: config.dat could not be written: check that config.dat and its folder may be written and "
              "that the disk is not full\n");
    EXPECT_EQ(dir.read("config.dat"), kOldConfig);
    EXPECT_EQ(namesIn(dir.path() / "disk"), (std::vector<std::string>{"config.dat", "filler"}))
        << "no temporary file is left";
}

TEST(FullDisk, AnEngineOutputCutShortByAFullDiskLeavesTheOldOutputInPlace) {
    ScratchDirectory dir;
    const SmallDisk disk(dir.path() / "disk");
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.why();
    dir.writeDefaultConfig();
    // The engine's output of this deck is larger than the whole disk.
    fs::copy_file(example("dipole.nec"), dir.path() / "disk" / "dipole.nec");
    const std::string oldOutput = "an old output\r\n";
    {
        std::ofstream old(dir.path() / "disk" / "dipole.out", std::ios::binary);
        old << oldOutput;
    }
    fs::last_write_time(dir.path() / "disk" / "dipole.out",
                        fs::last_write_time(dir.path() / "disk" / "dipole.nec") - std::chrono::seconds(60));

    const ProgramRun run = dir.run({"--keys=q", "disk/dipole.nec"});

    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "kelvane: File non trovato in runNecEngine, file disk/dipole.nec\n"
              "kelvane: nec2c on disk/dipole.nec exited with status 0: its output ends before its run-time line "
              "(is the disk full?)\n"
              "kelvane: nec2c's output of disk/dipole.nec was cut short, the old output kept: make room on the disk "
              "and run the deck again\n");
    EXPECT_EQ(dir.read("disk/dipole.out"), oldOutput);
    EXPECT_EQ(namesIn(dir.path() / "disk"), (std::vector<std::string>{"dipole.nec", "dipole.out"}))
        << "no temporary file is left";
}

}  // namespace
}  // namespace kelvane::testing
