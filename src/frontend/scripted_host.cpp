#include "frontend/scripted_host.h"

#include "frontend/interrupt.h"

namespace kelvane {

void ScriptedHost::present(const Console& console) {
    if (display_) display_->present(console);
}

std::optional<std::string> ScriptedHost::nextKey(std::chrono::milliseconds) {
    throwIfInterrupted();
    if (keys_.empty()) throw ScriptEnded{};
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}

}  // namespace kelvane
