// The defaults editor's config.dat write as users who share it, may not write
// it, or cannot write its folder: the file keeps its owner, group and mode, a
// file the user may not write is left alone with a device fault and a line
// saying why, and links are followed as far as the system follows them.
// The other users are played with setpriv, which needs root: elsewhere the
// cases that need them skip.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "program_runner.h"

namespace kelvane::testing {
namespace {

namespace fs = std::filesystem;

const std::string kStartingConfig = "linear\nboth\nVRP\nC:\\NEC\nOUT\n";
// What the keys "CTV" (trace: vertical) make of it.
const std::string kEditedConfig = "linear\r\nvp\r\nVRP\r\nC:\\NEC\r\nOUT\r\n";

constexpr uid_t kUser = 65534;  // the one running the program
constexpr gid_t kSharedGroup = 5000;  // a group it is a member of
constexpr uid_t kOtherUser = 1234;
constexpr const char* kSetpriv = "/usr/bin/setpriv";

struct Ownership {
    uid_t owner;
    gid_t group;
    mode_t mode;
};

Ownership ownershipOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0);
    return {status.st_uid, status.st_gid, status.st_mode & 07777};
}

bool canPlayOtherUsers() { return ::geteuid() == 0 && ::access(kSetpriv, X_OK) == 0; }

class ConfigPermissions : public ::testing::Test {
protected:
    void SetUp() override {
        dir.write("config.dat", kStartingConfig);
        dir.copyIn(example("dipole_3d.out"), "DIPOLE.OUT");
    }
    ProgramRun edit(bool asUser) const {
        const std::vector<std::string> arguments = {"--keys=CTV", "DIPOLE.OUT"};
        if (!asUser) return dir.run(arguments);
        std::vector<std::string> wrapped = {"--reuid=" + std::to_string(kUser), "--regid=" + std::to_string(kUser),
                                            "--groups=" + std::to_string(kSharedGroup), KELVANE_BINARY};
        wrapped.insert(wrapped.end(), arguments.begin(), arguments.end());
        return dir.run(kSetpriv, wrapped);
    }
    std::vector<std::string> folderContents() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename();
            if (name != ".stdout" && name != ".stderr") names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    ScratchDirectory dir;
};

const std::string kDeviceFault = "kelvane: Difetto di periferica in writeSettingsFile, file config.dat\n";

TEST_F(ConfigPermissions, TheFileKeepsItsOwnerGroupAndModeOrIsLeftAloneWithAReason) {
    if (!canPlayOtherUsers()) GTEST_SKIP() << "needs root and setpriv to play other users";
    struct Case {
        const char* what;
        bool asUser;  // run as kUser (member of kSharedGroup), else as root
        Ownership file;
        mode_t folderMode;  // the folder is root's
        bool written;
        std::string err;  // how standard error begins
    };
    const std::string readOnly = kDeviceFault + "kelvane: cannot write config.dat: the file is read-only\n";
    const Case cases[] = {
        {"group-shared file, writable folder", true, {kOtherUser, kSharedGroup, 0660}, 0777, true, ""},
        {"group-shared file, folder not writable", true, {kOtherUser, kSharedGroup, 0660}, 0755, true, ""},
        {"group-shared file with set-group-ID", true, {kOtherUser, kSharedGroup, 02660}, 0777, true, ""},
        {"own file in a folder not writable", true, {kUser, kUser, 0600}, 0755, true, ""},
        {"own file, group of another", true, {kUser, 0, 0640}, 0777, true, ""},
        {"own file, writable folder", true, {kUser, kUser, 0604}, 0777, true, ""},
        {"own read-only file", true, {kUser, kUser, 0444}, 0777, false, readOnly},
        {"another user's file, readable only", true, {kOtherUser, kOtherUser, 0644}, 0777, false, readOnly},
        {"group file, group may only read", true, {kOtherUser, kSharedGroup, 0640}, 0777, false, readOnly},
        {"root edits a shared file", false, {kOtherUser, kSharedGroup, 0660}, 0755, true, ""},
        {"root and a file with no write bit", false, {kOtherUser, kSharedGroup, 0444}, 0755, false, readOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path config = dir.path() / "config.dat";
        dir.write("config.dat", kStartingConfig);
        ASSERT_EQ(::chown(config.c_str(), c.file.owner, c.file.group), 0);
        ASSERT_EQ(::chmod(config.c_str(), c.file.mode), 0);
        ASSERT_EQ(::chmod(dir.path().c_str(), c.folderMode), 0);

        const ProgramRun run = edit(c.asUser);

        ::chmod(dir.path().c_str(), 0755);
        EXPECT_EQ(run.status, c.written ? 0 : 1);
        // The stop and its reason first (a line of advice may follow them).
        if (c.err.empty()) {
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_EQ(run.err.substr(0, c.err.size()), c.err);
        }
        EXPECT_EQ(dir.read("config.dat"), c.written ? kEditedConfig : kStartingConfig);
        const Ownership after = ownershipOf(config);
        EXPECT_EQ(after.owner, c.file.owner);
        EXPECT_EQ(after.group, c.file.group);
        EXPECT_EQ(after.mode, c.file.mode) << std::oct << after.mode;
        EXPECT_EQ(folderContents(), (std::vector<std::string>{"DIPOLE.OUT", "config.dat"})) << "nothing left beside it";
    }
}

TEST_F(ConfigPermissions, ANewConfigInAFolderNotWritableIsNotMadeAndTheStopSaysWhy) {
    if (!canPlayOtherUsers()) GTEST_SKIP() << "needs root and setpriv to play other users";
    // No config.dat here: the editor makes the one in the user's config
    // folder, which is root's and not writable.
    fs::remove(dir.path() / "config.dat");
    const fs::path folder = dir.path() / "home" / ".config" / "kelvane";
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms(0555));
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    const ProgramRun run =
        dir.run(kSetpriv, {"--reuid=" + std::to_string(kUser), "--regid=" + std::to_string(kUser), "--clear-groups",
                           "/usr/bin/env", "HOME=" + (dir.path() / "home").string(), "XDG_CONFIG_HOME=",
                           KELVANE_BINARY, "--keys=CTV", "DIPOLE.OUT"});
    ::chmod(dir.path().c_str(), 0755);
    const std::string config = (folder / "config.dat").string();
    EXPECT_EQ(run.status, 1);
    const std::string begins = "kelvane: Difetto di periferica in writeSettingsFile, file " + config +
                               "\nkelvane: cannot write " + config + ": its folder is not writable\n";
    EXPECT_EQ(run.err.substr(0, begins.size()), begins);
    EXPECT_FALSE(fs::exists(folder / "config.dat"));
}

TEST_F(ConfigPermissions, LinksAreFollowedAsFarAsTheSystemFollowsThem) {
    // The system follows 40 links in one name: a chain that long is read at
    // start-up and written by the editor; one link more is read by neither.
    fs::create_directories(dir.path() / "real");
    dir.write("real/config.dat", kStartingConfig);
    fs::remove(dir.path() / "config.dat");
    const auto makeChain = [&](int links, const std::string& end) {
        std::string previous = end;
        for (int i = 1; i <= links; ++i) {
            const std::string name = i == links ? "config.dat" : "link" + std::to_string(i);
            fs::remove(dir.path() / name);
            fs::create_symlink(previous, dir.path() / name);
            previous = name;
        }
    };
    makeChain(40, "real/config.dat");
    const ProgramRun run = dir.run({"--keys=CTV", "DIPOLE.OUT"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(dir.read("real/config.dat"), kEditedConfig);
    EXPECT_TRUE(fs::is_symlink(dir.path() / "config.dat"));

    makeChain(41, "real/config.dat");
    const ProgramRun tooMany = dir.run({"--keys=CTV", "DIPOLE.OUT"});
    EXPECT_EQ(tooMany.status, 1);
    EXPECT_EQ(dir.read("real/config.dat"), kEditedConfig) << "left as the first run wrote it";
}

TEST_F(ConfigPermissions, AHardLinkedFileStaysOneFile) {
    fs::create_hard_link(dir.path() / "config.dat", dir.path() / "shared.dat");
    const ProgramRun run = dir.run({"--keys=CTV", "DIPOLE.OUT"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(dir.read("shared.dat"), kEditedConfig);
    EXPECT_EQ(fs::hard_link_count(dir.path() / "config.dat"), 2u);
}

}  // namespace
}  // namespace kelvane::testing

namespace kelvane::testing {
namespace {

// A config.dat that is the file being viewed, or the deck it came from,
// through a link: never read as settings, never written by the editor.
TEST(ConfigIsTheViewedFile, ItIsNeitherReadNorWritten) {
    struct Case {
        const char* named;   // the file named on the command line
        const char* target;  // what config.dat links to
    };
    for (const Case& c : {Case{"view.out", "view.out"}, Case{"dipole.nec", "dipole.nec"}}) {
        SCOPED_TRACE(c.target);
        ScratchDirectory dir;
        dir.copyIn(example("dipole_3d.out"), "view.out");
        dir.copyIn(example("dipole.nec"), "dipole.nec");
        fs::create_symlink(c.target, dir.path() / "config.dat");
        const std::string before = dir.read(c.target);

        // Read: the built-in defaults, said on standard error.
        const ProgramRun shown = dir.run({"--keys=2", "--snapshot=plot.txt", c.named});
        EXPECT_EQ(shown.status, 0) << shown.err;
        EXPECT_NE(shown.err.find("config.dat is the file being viewed: the built-in settings are used"),
                  std::string::npos)
            << shown.err;
        EXPECT_NE(dir.read("plot.txt").find("Vertical"), std::string::npos) << "the built-in trace";

        // The editor's write: refused, the file as it was.
        const ProgramRun edited = dir.run({"--keys=CTH", c.named});
        EXPECT_EQ(edited.status, 1);
        EXPECT_NE(edited.err.find("Difetto di periferica in writeSettingsFile, file config.dat"), std::string::npos)
            << edited.err;
        EXPECT_NE(edited.err.find("never written as config.dat"), std::string::npos) << edited.err;
        EXPECT_EQ(dir.read(c.target), before);
        EXPECT_TRUE(fs::is_symlink(dir.path() / "config.dat"));
    }
}

// No config.dat here and no home to keep one in: the editor makes none in
// the folder the program was started from; the stop says why and what to
// do. A config.dat made here is then the one read and rewritten.
TEST(ConfigWithoutAHome, TheEditorRefusesToMakeOneHere) {
    ScratchDirectory dir;
    dir.copyIn(example("dipole_3d.out"), "view.out");
    dir.setEnvironment("HOME", "");  // as unset: no home to use (XDG_CONFIG_HOME is never passed on)
    const ProgramRun edited = dir.run({"--keys=CTH", "view.out"});
    EXPECT_EQ(edited.status, 1);
    EXPECT_NE(edited.err.find("Difetto di periferica in writeSettingsFile, file config.dat"), std::string::npos)
        << edited.err;
    EXPECT_NE(edited.err.find("neither HOME nor XDG_CONFIG_HOME is set"), std::string::npos) << edited.err;
    EXPECT_NE(edited.err.find("make config.dat in this folder"), std::string::npos) << edited.err;
    EXPECT_FALSE(fs::exists(dir.path() / "config.dat"));

    dir.writeDefaultConfig();
    const ProgramRun here = dir.run({"--keys=CTH", "view.out"});
    EXPECT_EQ(here.status, 0) << here.err;
    EXPECT_EQ(dir.read("config.dat").substr(0, 11), "polar\r\nhp\r\n");
}

}  // namespace
}  // namespace kelvane::testing
