#include "hardcopy/printer_channel.h"

#include <unistd.h>

#include "console/program_stop.h"

namespace kelvane {

std::string choosePrinterPath(const std::optional<std::string>& requested) {
    if (requested) return *requested;
    if (::access(kParallelPort, W_OK) == 0) return kParallelPort;
    return kPrinterFile;
}

void PrinterChannel::send(std::span<const std::uint8_t> bytes) {
    if (!file_) {
        file_.reset(std::fopen(path_.c_str(), "ab"));
        if (!file_) throw ProgramStop(kDeviceFault, "printer", path_);
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size() || std::fflush(file_.get()) != 0)
        throw ProgramStop(kDeviceFault, "printer", path_);
}

}  // namespace kelvane
