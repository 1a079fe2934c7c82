#pragma once
// Steps something that works in the background (the way the frame loop polls
// it) until it is done, with a generous limit so that a broken part fails its
// test instead of hanging it.
//
//   EXPECT_TRUE(test_support::PollUntil([&] { return exchange.IsDone(); }, [&] { client.Poll(); }));

#include <chrono>
#include <thread>

namespace test_support {

// Whether `done` held before `limit` passed.
template <class Done, class Step>
bool PollUntil(Done done, Step step, std::chrono::milliseconds limit = std::chrono::seconds(10),
               std::chrono::milliseconds pause = std::chrono::milliseconds(1)) {
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= giveUp) return false;
        step();
        std::this_thread::sleep_for(pause);
    }
    return true;
}

}  // namespace test_support
