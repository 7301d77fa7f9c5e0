// Menu choice "2" on real NEC output files: the plot as a snapshot, printing
// to the printer file, the print preview, and the way back to the menu.
#include <gtest/gtest.h>
#include <png.h>

#include <unistd.h>

#include <filesystem>

#include "program_runner.h"

namespace kelvane::testing {
namespace {

const std::string kPrompt = std::string(53, ' ') + "P to print , <ESC> to exit ";
constexpr std::uint32_t kMagenta = 0xAA00AA, kYellow = 0xFFFF55, kWhite = 0xFFFFFF, kBlack = 0;

std::string trimmed(std::string row) { return row.substr(0, row.find_last_not_of(' ') + 1); }

struct Picture {
    unsigned width = 0, height = 0;
    std::vector<png_byte> rgb;
    std::uint32_t at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return (rgb[i] << 16) | (rgb[i + 1] << 8) | rgb[i + 2];
    }
    int count(std::uint32_t colour, int x0, int x1, int y0, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += at(x, y) == colour;
        return n;
    }
};

Picture readPng(const std::filesystem::path& path) {
    Picture picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return picture;
    image.format = PNG_FORMAT_RGB;
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) return {};
    picture.width = image.width, picture.height = image.height;
    return picture;
}

class PatternPlotProgram : public ::testing::Test {
protected:
    void useSample(const std::filesystem::path& sample, const std::string& traceSelect = "vp") {
        dir.write("config.dat", "polar\r\n" + traceSelect + "\r\nHRP\r\n\r\nOUT\r\n");
        dir.copyIn(sample, "SAMPLE.OUT");
    }
    ProgramRun run(const std::vector<std::string>& options) {
        std::vector<std::string> arguments = options;
        arguments.push_back("SAMPLE.OUT");
        return dir.run(arguments);
    }
    ScratchDirectory dir;
};

TEST_F(PatternPlotProgram, PlotsRealSamples) {
    for (const auto& sample : {example("dipole_3d.out"), example("vert_quarter_pgnd.out"),
                               example("yagi3_hcut.out"), fixture("yagi5_near3000.out"),
                               fixture("invvee_sweep.out")}) {
        SCOPED_TRACE(sample.filename().string());
        useSample(sample);
        ProgramRun result = run({"--keys=2", "--snapshot=plot.png"});
        ASSERT_EQ(result.status, 0) << result.err;
        const Picture plot = readPng(dir.path() / "plot.png");
        ASSERT_EQ(plot.width, 640u);
        ASSERT_EQ(plot.height, 480u);
        EXPECT_EQ(plot.at(120, 240), kMagenta);  // outer ring, left
        EXPECT_EQ(plot.at(300, 240), kMagenta);  // inner ring, left
        EXPECT_EQ(plot.count(kWhite, 0, 640, 80, 432), 0);  // no horizontal cut

        result = run({"--keys=2", "--snapshot=plot.txt"});
        ASSERT_EQ(result.status, 0) << result.err;
        const std::vector<std::string> rows = snapshotRows(dir.read("plot.txt"));
        ASSERT_EQ(rows.size(), 30u);
        EXPECT_EQ(rows[1].substr(0, 11), "IMPEDANCE= ");
        EXPECT_EQ(rows[3].substr(0, 11), "FREQUENCY= ");
        EXPECT_EQ(rows[4].substr(0, 12), "NORM. GAIN= ");
        EXPECT_EQ(trimmed(rows[27]), "Vertical");
        EXPECT_EQ(trimmed(rows[28]), "Horizontal");
        EXPECT_EQ(rows[29], kPrompt);
    }
}

TEST_F(PatternPlotProgram, TheDipolesCutsAsExpected) {
    // The dipole lies along y. Its vertical cut (first angle 0 to 180, drawn
    // on the right half) has its largest values straight up and down; the
    // horizontal cut (at the first angle 0 of its E(theta) peak) is the
    // figure eight with its maxima on the outer ring at phi 90 and 270, up and
    // down, as phi 0 lies towards the x mark at the right.
    useSample(example("dipole_3d.out"), "vp");
    ProgramRun result = run({"--keys=2", "--snapshot=vp.png"});
    ASSERT_EQ(result.status, 0) << result.err;
    const Picture vertical = readPng(dir.path() / "vp.png");
    EXPECT_EQ(vertical.at(320, 40), kYellow);
    EXPECT_GT(vertical.count(kYellow, 321, 640, 80, 432), 200);
    EXPECT_EQ(vertical.count(kYellow, 0, 319, 80, 432), 0);
    EXPECT_EQ(vertical.at(320, 240), kYellow);  // it passes the centre at 90 degrees

    useSample(example("dipole_3d.out"), "hp");
    result = run({"--keys=2", "--snapshot=hp.png"});
    ASSERT_EQ(result.status, 0) << result.err;
    const Picture horizontal = readPng(dir.path() / "hp.png");
    EXPECT_EQ(horizontal.at(320, 40), kWhite);
    EXPECT_EQ(horizontal.at(320, 440), kWhite);
    EXPECT_GT(horizontal.count(kWhite, 0, 640, 40, 240), 200);
    EXPECT_GT(horizontal.count(kWhite, 0, 640, 240, 441), 200);
    EXPECT_EQ(horizontal.count(kWhite, 500, 640, 80, 432), 0);  // nothing near the x mark
    EXPECT_EQ(horizontal.count(kYellow, 0, 640, 80, 432), 0);
}

TEST_F(PatternPlotProgram, TwoDumpsThenBackToTheMenu) {
    useSample(example("dipole_3d.out"), "both");
    const ProgramRun result =
        run({"--keys=2pp{ESC}", "--printer=out.prn", "--print-preview=paper.png", "--snapshot=menu.txt"});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string printed = dir.read("out.prn");
    ASSERT_EQ(printed.size(), 2 * 89490u);
    EXPECT_EQ(printed.substr(0, 89490), printed.substr(89490));
    EXPECT_EQ(printed.substr(0, 9), "\x1B\x33\x06\r\n\x1B\x4B\xCC\x01");
    int dots = 0;  // data bytes with dots in the first dump
    for (std::size_t band = 0; band < 190; ++band)
        for (std::size_t i = 0; i < 460; ++i) dots += printed[band * 471 + 9 + i] != 0;
    EXPECT_GT(dots, 1000);

    const std::vector<std::string> menu = snapshotRows(dir.read("menu.txt"));
    ASSERT_EQ(menu.size(), 25u);
    EXPECT_EQ(trimmed(menu[3]), "                      N E C    K E L V A N E");

    // The paper: 460 dot columns of 6 pixels; the screen's top edge runs
    // down its left side and the screen's left edge is at its foot, so the
    // start of the texts on rows 2 to 5 is at the bottom left, and nothing
    // (left of the outer ring) stands beside them.
    const Picture paper = readPng(dir.path() / "paper.png");
    ASSERT_EQ(paper.width, 460u * 6);
    EXPECT_GE(paper.height, 190u * 20);  // 12/216 inch, 20 pixels, a band
    const int foot = static_cast<int>(paper.height) * 5 / 6;
    EXPECT_GT(paper.count(kBlack, 0, 6 * 70, foot, paper.height), 1000);
    EXPECT_EQ(paper.count(kBlack, 6 * 70, 6 * 400, foot, paper.height), 0);
}

TEST_F(PatternPlotProgram, LeavingThePlotThenQuittingEndsCleanly) {
    useSample(example("dipole_3d.out"));
    const ProgramRun result = run({"--keys=2{ESC}q", "--snapshot=end.txt", "--printer=out.prn"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    std::string blank;
    for (int row = 0; row < 25; ++row) blank += std::string(80, ' ') + "\n";
    EXPECT_EQ(dir.read("end.txt"), blank);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "out.prn"));
}

TEST_F(PatternPlotProgram, APrinterThatCannotBeReachedStopsTheProgram) {
    useSample(example("dipole_3d.out"));
    const ProgramRun result = run({"--keys=2p", "--printer=/no/such/dir/out.prn"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "kelvane: Difetto di periferica in dumpScreenToPrinter, file /no/such/dir/out.prn\n"
              "kelvane: the printer /no/such/dir/out.prn could not be written: check that it is connected and yours "
              "to write to, or print to a file with --printer=FILE\n");
}

TEST_F(PatternPlotProgram, WithoutAPrinterTheBytesGoToAFileHere) {
    if (::access("/dev/lp0", W_OK) == 0) GTEST_SKIP() << "a parallel port is here: it would print";
    useSample(example("dipole_3d.out"));
    const ProgramRun result = run({"--keys=2p"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(dir.read("kelvane.prn").size(), 89490u);
}

}  // namespace
}  // namespace kelvane::testing
