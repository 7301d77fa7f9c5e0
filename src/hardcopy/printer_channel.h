#pragma once
// The byte channel to the printer: a device or a file standing in for it,
// opened for appending on the first byte sent, bytes passed unchanged.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace kelvane {

inline constexpr const char* kParallelPort = "/dev/lp0";
inline constexpr const char* kPrinterFile = "kelvane.prn";

// The path asked for, else the parallel port when it exists and is writable,
// else a file in the current directory.
std::string choosePrinterPath(const std::optional<std::string>& requested);

class PrinterChannel {
public:
    explicit PrinterChannel(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    // Stops the program with a device fault when the bytes can't be written.
    void send(std::span<const std::uint8_t> bytes);

private:
    std::string path_;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_{nullptr, std::fclose};
};

}  // namespace kelvane
