// The printer channel: which path it uses and how bytes reach it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "console/program_stop.h"
#include "hardcopy/printer_channel.h"

namespace kelvane::testing {
namespace {

namespace fs = std::filesystem;

TEST(PrinterChannel, AskedForPathWinsElseThePortOrALocalFile) {
    EXPECT_EQ(choosePrinterPath(std::string("out.prn")), "out.prn");
    const std::string fallback = choosePrinterPath(std::nullopt);
    EXPECT_EQ(fallback, fs::exists("/dev/lp0") && ::access("/dev/lp0", W_OK) == 0 ? "/dev/lp0" : "kelvane.prn");
}

TEST(PrinterChannel, AppendsBytesUnchangedAndOpensOnlyWhenUsed) {
    const fs::path path = fs::temp_directory_path() / ("kelvane-prn-" + std::to_string(::getpid()));
    std::ofstream(path, std::ios::binary) << "old";
    {
        PrinterChannel unused(path.string());
    }
    PrinterChannel printer(path.string());
    const std::vector<std::uint8_t> bytes = {0x1B, 0x33, 0x06, 0x0D, 0x0A, 0x00, 0xFF, 0x0A};
    printer.send(bytes);
    printer.send(bytes);
    std::ifstream in(path, std::ios::binary);
    const std::string content(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(content, "old" + std::string(bytes.begin(), bytes.end()) + std::string(bytes.begin(), bytes.end()));
    fs::remove(path);
}

TEST(PrinterChannel, APrinterThatCannotBeOpenedIsADeviceFault) {
    PrinterChannel printer("/no/such/dir/printer");
    const std::vector<std::uint8_t> bytes = {1};
    try {
        printer.send(bytes);
        FAIL() << "no stop";
    } catch (const ProgramStop& stop) {
        EXPECT_EQ(stop.message(), "Difetto di periferica");
    }
}

}  // namespace
}  // namespace kelvane::testing
