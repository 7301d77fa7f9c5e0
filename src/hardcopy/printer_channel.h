#pragma once
// The byte channel to the printer: a device or a file standing in for it,
// opened for appending when the first bytes go out, bytes passed unchanged.
// Bytes are held until `flush`, which the screen dump calls at its end.
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kelvane {

inline constexpr const char* kParallelPort = "/dev/lp0";
inline constexpr const char* kPrinterFile = "kelvane.prn";
// How long a printer may refuse bytes before it counts as not responding.
inline constexpr std::chrono::milliseconds kPrinterTimeout{5000};

// The path asked for, else the parallel port when it exists and is writable,
// else a file in the current directory.
std::string choosePrinterPath(const std::optional<std::string>& requested);

class PrinterChannel {
public:
    explicit PrinterChannel(std::string path, std::chrono::milliseconds timeout = kPrinterTimeout)
        : path_(std::move(path)), timeout_(timeout) {}
    ~PrinterChannel();
    PrinterChannel(const PrinterChannel&) = delete;
    PrinterChannel& operator=(const PrinterChannel&) = delete;

    const std::string& path() const { return path_; }
    // Each flush also draws what it sent, as the paper shows it, into this PNG.
    void setPreviewPath(std::string path) { previewPath_ = std::move(path); }

    void send(std::span<const std::uint8_t> bytes);
    // Writes the held bytes. Stops the program with "Timeout di periferica"
    // when the printer accepts nothing for the timeout, with "Difetto di
    // periferica" when it cannot be opened or written.
    void flush();

private:
    void open();
    void writeAll(std::span<const std::uint8_t> bytes);

    std::string path_;
    std::chrono::milliseconds timeout_;
    std::optional<std::string> previewPath_;
    std::vector<std::uint8_t> pending_;
    int fd_ = -1;
};

}  // namespace kelvane
