#include "hardcopy/printer_channel.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "console/interrupt_flag.h"
#include "console/program_stop.h"
#include "hardcopy/paper_preview.h"

namespace kelvane {

namespace {

// The longest a wait for the printer goes without looking for a signal that
// arrived just before it began.
constexpr std::chrono::milliseconds kSignalCheck{100};

}  // namespace

std::string choosePrinterPath(const std::optional<std::string>& requested) {
    if (requested) return *requested;
    if (::access(kParallelPort, W_OK) == 0) return kParallelPort;
    return kPrinterFile;
}

PrinterChannel::~PrinterChannel() {
    if (fd_ >= 0) ::close(fd_);
}

void PrinterChannel::send(std::span<const std::uint8_t> bytes) {
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
}

void PrinterChannel::open() {
    // Non-blocking, so a printer that takes no bytes is noticed by the wait
    // below instead of hanging the program; a plain file is always ready.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd_ < 0) throw ProgramStop(kDeviceFault, kPrinterOperation, path_);
}

void PrinterChannel::writeAll(std::span<const std::uint8_t> bytes) {
    using Clock = std::chrono::steady_clock;
    auto lastProgress = Clock::now();
    bool saidReady = false;  // the last wait ended with the device claiming to be ready
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A signal asking the program to end is acted on between any two
        // writes and within a slice of each wait, however slow the printer.
        throwIfInterrupted();
        const ssize_t written = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (written > 0) {
            done += static_cast<std::size_t>(written);
            lastProgress = Clock::now();
            continue;
        }
        if (written < 0 && errno == EINTR) continue;
        if (written == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
            throw ProgramStop(kDeviceFault, kPrinterOperation, path_);

        // The printer takes nothing just now: wait for it, up to the timeout
        // counted from the last byte it took.
        const auto waited = Clock::now() - lastProgress;
        if (waited >= timeout_) throw ProgramStop(kDeviceTimeout, kPrinterOperation, path_);
        // A driver that cannot be polled (the parallel port's) always claims
        // to be ready; pausing then keeps the wait from spinning.
        if (saidReady) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(timeout_ - waited);
        pollfd ready{fd_, POLLOUT, 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(std::min(left, kSignalCheck).count()));
        if (polled < 0 && errno != EINTR) throw ProgramStop(kDeviceFault, kPrinterOperation, path_);
        if (polled > 0 && (ready.revents & (POLLERR | POLLNVAL)) != 0)
            throw ProgramStop(kDeviceFault, kPrinterOperation, path_);
        saidReady = polled > 0;
    }
}

void PrinterChannel::flush() {
    if (pending_.empty()) return;
    if (fd_ < 0) open();
    const std::vector<std::uint8_t> bytes = std::move(pending_);
    pending_.clear();
    writeAll(bytes);
    std::string why;
    if (previewPath_ && !writePaperPreview(decodePrinterBytes(bytes), *previewPath_, &why))
        throw ProgramStop(kDeviceFault, kPreviewOperation, *previewPath_, "cannot write " + *previewPath_ + ": " + why);
}

}  // namespace kelvane
