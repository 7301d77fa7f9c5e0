#pragma once
// Waiting in the whole-program tests: for what a terminal, an X server or a
// program is expected to show or do, never for a set time. The limit is
// generous, as a loaded machine running the sanitizer build is slow; it is
// reached only when the test fails.
#include <chrono>
#include <functional>
#include <thread>

namespace kelvane::testing {

inline constexpr std::chrono::seconds kWaitLimit{60};

// Polls until `condition` holds, for up to `limit`; true when it did.
inline bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit = kWaitLimit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

}  // namespace kelvane::testing
