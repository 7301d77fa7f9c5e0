// The program started on a real NEC output file: its menu, its keys, quitting.
#include <gtest/gtest.h>
#include <png.h>

#include "program_runner.h"

namespace kelvane::testing {
namespace {

const std::string kTitle = "                      N E C    K E L V A N E";
const std::vector<std::string> kOptions = {
    "              " "           '2'  2D Display pattern",
    "              " "           '3'  3D Display pattern",
    "              " "           'C'  Change program defaults",
    "              " "           'Q'  Quit",
};

std::string padded(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

class MainMenu : public ::testing::Test {
protected:
    void SetUp() override {
        dir.writeDefaultConfig();
        dir.copyIn(example("dipole_3d.out"), "DIPOLE.OUT");
    }
    ProgramRun runKeys(const std::string& keys, const std::string& snapshot = "screen.txt") {
        return dir.run({"--keys=" + keys, "--snapshot=" + snapshot, "DIPOLE.OUT"});
    }
    ScratchDirectory dir;
};

// Rows 1..25 of the menu as it stands once drawn.
std::vector<std::string> expectedMenuRows() {
    std::vector<std::string> rows(25, padded(""));
    rows[3] = padded(kTitle);
    for (int i = 0; i < 4; ++i) rows[11 + i] = padded(kOptions[i]);
    rows[23] = padded("      Rev 2.1");
    return rows;
}

TEST_F(MainMenu, StandsRowForRowOnTheTextScreen) {
    const ProgramRun run = runKeys("");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(snapshotRows(dir.read("screen.txt")), expectedMenuRows());
}

TEST_F(MainMenu, IsYellowOnBlueWithFontPixels) {
    // The suffix chooses PNG whatever its case.
    const ProgramRun run = runKeys("", "MENU.PNG");
    ASSERT_EQ(run.status, 0) << run.err;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, (dir.path() / "MENU.PNG").c_str()));
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    ASSERT_EQ(image.width, 640u);
    ASSERT_EQ(image.height, 400u);
    // Text row 4 (pixel rows 48..63) holds the title in yellow; everything
    // else on it is blue, as is the whole of the empty row 1.
    auto pixel = [&](int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * 640 + x) * 3;
        return (rgb[i] << 16) | (rgb[i + 1] << 8) | rgb[i + 2];
    };
    int yellow = 0, blue = 0;
    for (int y = 48; y < 64; ++y)
        for (int x = 0; x < 640; ++x) {
            yellow += pixel(x, y) == 0xFFFF55;
            blue += pixel(x, y) == 0x0000AA;
        }
    EXPECT_GT(yellow, 100);
    EXPECT_EQ(yellow + blue, 640 * 16);
    for (int x = 0; x < 640; ++x) ASSERT_EQ(pixel(x, 5), 0x0000AA) << x;
}

TEST_F(MainMenu, KeysThatDoNothingRedrawTheMenu) {
    for (const std::string keys : {"x", "{UP}", "{F1}", "{ESC}", "{ENTER}", "{DEL}7"}) {
        SCOPED_TRACE(keys);
        const ProgramRun run = runKeys(keys);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(snapshotRows(dir.read("screen.txt")), expectedMenuRows());
    }
}

TEST_F(MainMenu, QuitsOnQOrSmallQWithTheScreenCleared) {
    for (const std::string keys : {"q", "Q", "xq", "{UP}Q"}) {
        SCOPED_TRACE(keys);
        // Keys after the quit are never read: the run ends at the quit.
        const ProgramRun run = runKeys(keys + "zzz");
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(snapshotRows(dir.read("screen.txt")), std::vector<std::string>(25, padded("")));
    }
}

TEST_F(MainMenu, SmallLetterFileNameIsUsedInCapitals) {
    const ProgramRun run = dir.run({"--info", "dipole.out"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("fileName: \"DIPOLE.OUT\"\n"), std::string::npos) << run.out;
}

TEST_F(MainMenu, FileNameWordsAreJoinedAndFoundWhateverTheirCase) {
    dir.copyIn(example("yagi3_hcut.out"), "my yagi.out");
    const ProgramRun run = dir.run({"--info", "--", "my", "yagi.out"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("fileName: \"MY YAGI.OUT\"\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("FREQUENCY= 2.8500E+01 MHZ"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace kelvane::testing
