#include "frontend/headless_host.h"

#include "frontend/interrupt.h"

namespace kelvane {

std::optional<std::string> HeadlessHost::nextKey(std::chrono::milliseconds) {
    throwIfInterrupted();
    if (keys_.empty()) throw ScriptEnded{};
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}

}  // namespace kelvane
