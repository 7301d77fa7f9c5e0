#pragma once
// Shows nothing and types the keys of a script; when the program waits for a
// key and the script is used up, the run ends.
#include <deque>
#include <string>
#include <vector>

#include "console/console_host.h"

namespace kelvane {

class HeadlessHost : public ConsoleHost {
public:
    explicit HeadlessHost(std::vector<std::string> keys) : keys_(keys.begin(), keys.end()) {}

    void present(const Console&) override {}
    std::optional<std::string> nextKey(std::chrono::milliseconds) override;

private:
    std::deque<std::string> keys_;
};

}  // namespace kelvane
