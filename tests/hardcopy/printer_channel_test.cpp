// The printer channel: which path it uses, how bytes reach it, and how a
// printer that fails or does not respond stops the program.
#include <gtest/gtest.h>
#include <png.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "console/program_stop.h"
#include "hardcopy/printer_channel.h"

namespace kelvane::testing {
namespace {

namespace fs = std::filesystem;

fs::path scratchPath(const std::string& name) {
    // The name carries the process id, so parallel runs get separate scratch files.
    return fs::temp_directory_path() / ("kelvane-" + name + "-" + std::to_string(::getpid()));
}

// Failures surface only at flush, as a ProgramStop whose message is returned; a flush that
// succeeds gives "no stop".
std::string stopMessage(PrinterChannel& printer) {
    try {
        printer.flush();
    } catch (const ProgramStop& stop) {
        return stop.message();
    }
    return "no stop";
}

TEST(PrinterChannel, AskedForPathWinsElseThePortOrALocalFile) {
    EXPECT_EQ(choosePrinterPath(std::string("out.prn")), "out.prn");
    const std::string fallback = choosePrinterPath(std::nullopt);
    // The expectation repeats the fallback rule, port if it exists and is writable, else a local
    // file, so it holds on any machine.
    EXPECT_EQ(fallback, fs::exists("/dev/lp0") && ::access("/dev/lp0", W_OK) == 0 ? "/dev/lp0" : "kelvane.prn");
}

// The channel appends to the file ("old" stays) and passes every byte unchanged, NUL, 0xFF, CR and
// LF included.
TEST(PrinterChannel, AppendsBytesUnchangedOnFlushAndOpensOnlyWhenUsed) {
    const fs::path path = scratchPath("prn");
    std::ofstream(path, std::ios::binary) << "old";
    {
        PrinterChannel unused(path.string());
        // Flushing with nothing sent leaves the file as it was, as the later "old" check shows.
        unused.flush();  // nothing held: the file is not touched
    }
    auto content = [&] {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    PrinterChannel printer(path.string());
    const std::vector<std::uint8_t> bytes = {0x1B, 0x33, 0x06, 0x0D, 0x0A, 0x00, 0xFF, 0x0A};
    const std::string text(bytes.begin(), bytes.end());
    printer.send(bytes);
    printer.send(bytes);
    // send only holds the bytes; the file changes only at flush.
    EXPECT_EQ(content(), "old");
    printer.flush();
    EXPECT_EQ(content(), "old" + text + text);
    printer.send(bytes);
    printer.flush();
    // A later flush appends only the bytes sent since the previous one.
    EXPECT_EQ(content(), "old" + text + text + text);
    fs::remove(path);
}

TEST(PrinterChannel, APrinterThatCannotBeOpenedOrWrittenIsADeviceFault) {
    const std::vector<std::uint8_t> bytes = {1};
    // The missing directory fails when the file is opened; /dev/full opens but rejects every
    // write. Both give the same message.
    for (const char* path : {"/no/such/dir/printer", "/dev/full"}) {
        SCOPED_TRACE(path);
        PrinterChannel printer(path);
        printer.send(bytes);
        EXPECT_EQ(stopMessage(printer), "Difetto di periferica");
    }
}

TEST(PrinterChannel, APrinterThatTakesNoBytesTimesOut) {
    // A pipe whose reader never reads: it fills, then accepts nothing more.
    const fs::path path = scratchPath("fifo");
    fs::remove(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    // A non-blocking read end opens at once and lets the channel open the FIFO for writing. It
    // never reads, so 1 MiB cannot all go through.
    const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    // The second argument is how long the channel waits for the printer to take bytes before
    // stopping with a timeout.
    PrinterChannel printer(path.string(), std::chrono::milliseconds(100));
    printer.send(std::vector<std::uint8_t>(1 << 20, 0x55));
    EXPECT_EQ(stopMessage(printer), "Timeout di periferica");
    ::close(reader);
    fs::remove(path);
}

// With no reader on the FIFO at all, the failure is reported as a device fault, not as a timeout.
TEST(PrinterChannel, APrinterWithNoOneListeningIsADeviceFault) {
    const fs::path path = scratchPath("fifo-alone");
    fs::remove(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    PrinterChannel printer(path.string(), std::chrono::milliseconds(100));
    printer.send(std::vector<std::uint8_t>{1, 2, 3});
    EXPECT_EQ(stopMessage(printer), "Difetto di periferica");
    fs::remove(path);
}

// Once a preview path is set, each flush also writes the bytes, read back as paper, to a PNG at
// that path.
TEST(PrinterChannel, EachFlushAlsoDrawsThePreview) {
    const fs::path path = scratchPath("prn-preview"), preview = scratchPath("preview.png");
    PrinterChannel printer(path.string());
    printer.setPreviewPath(preview.string());
    // One bit image of two columns: the top pin, then the bottom pin.
    printer.send(std::vector<std::uint8_t>{0x1B, 0x4B, 0x02, 0x00, 0x80, 0x01});
    printer.flush();
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, preview.c_str()));
    image.format = PNG_FORMAT_GRAY;
    std::vector<png_byte> grey(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, grey.data(), 0, nullptr));
    // 2 columns of 6 pixels; 8 pin rows of 5 pixels (+ a margin of one).
    ASSERT_EQ(image.width, 12u);
    ASSERT_EQ(image.height, 45u);
    auto at = [&](int x, int y) { return grey[static_cast<std::size_t>(y) * image.width + x]; };
    // A printed dot reads as 0 (black) and bare paper as 255.
    EXPECT_EQ(at(0, 0), 0);     // top pin, first column
    EXPECT_EQ(at(5, 4), 0);
    EXPECT_EQ(at(6, 0), 255);   // second column: nothing at the top
    EXPECT_EQ(at(6, 35), 0);    // ... its bottom pin (row 7 x 5)
    EXPECT_EQ(at(0, 35), 255);
    EXPECT_EQ(at(0, 20), 255);

    // A preview that cannot be written stops the program like a printer fault, even though the
    // printer file itself can be written.
    PrinterChannel broken(path.string());
    broken.setPreviewPath("/no/such/dir/preview.png");
    broken.send(std::vector<std::uint8_t>{0x0D});
    EXPECT_EQ(stopMessage(broken), "Difetto di periferica");
    fs::remove(path);
    fs::remove(preview);
}

}  // namespace
}  // namespace kelvane::testing
