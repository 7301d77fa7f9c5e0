#pragma once
// Types the keys of a script; when the program waits for a key and the script
// is used up, the run ends. Headless it shows nothing; given a display (the
// terminal, say) it shows the screens there as the script plays.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "console/console_host.h"

namespace kelvane {

class ScriptedHost : public ConsoleHost {
public:
    explicit ScriptedHost(std::vector<std::string> keys, std::unique_ptr<ConsoleHost> display = nullptr)
        : keys_(keys.begin(), keys.end()), display_(std::move(display)) {}

    void present(const Console& console) override;
    std::optional<std::string> nextKey(std::chrono::milliseconds) override;
    void handleEvents() override {
        if (display_) display_->handleEvents();
    }

private:
    std::deque<std::string> keys_;
    std::unique_ptr<ConsoleHost> display_;
};

}  // namespace kelvane
