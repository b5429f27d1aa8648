// The saver's timer callback enters the gate on a system thread while the window, on the UI thread,
// closes it and waits before it releases what the callback uses. Round after round, closing at a
// different moment of the callbacks' loop: once CloseAndWait returns nothing is inside, nothing gets
// in, and what the callbacks touched may be released without a race (ThreadSanitizer sees the plain
// fields below).

#include "platform/win/CallbackGate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

constexpr int Rounds = 200;
constexpr int CallbackThreads = 2;
// Entries each callback thread still tries after the close, to show that none gets in.
constexpr int AttemptsAfterClose = 200;

// What the window owns and releases in FormDestroy: plain fields, guarded only by the gate.
struct WindowResources {
    bool Released = false;
};

TEST(CallbackGateStressTest, AfterCloseAndWaitNothingIsInsideAndNothingEnters)
{
    for (int round = 0; round < Rounds; ++round) {
        CallbackGate gate;
        WindowResources resources;
        std::atomic<int> inside { 0 };
        std::atomic<int> attempts { 0 };
        std::atomic<int> enteredAfterRelease { 0 };
        std::atomic<bool> stop { false };

        std::vector<std::thread> callbacks;
        for (int t = 0; t < CallbackThreads; ++t) {
            callbacks.emplace_back([&] {
                while (!stop) {
                    attempts.fetch_add(1);
                    CallbackGateScope scope(gate);
                    if (!scope)
                        continue;
                    inside.fetch_add(1);
                    // Reading Released here races with the owner's write unless the gate orders them.
                    if (resources.Released)
                        enteredAfterRelease.fetch_add(1);
                    // A callback now and then lingers inside, so that closing must wait for it.
                    if (attempts.load() % 16 == 0)
                        std::this_thread::yield();
                    inside.fetch_sub(1);
                }
            });
        }
        // Let the callbacks run for a while that differs from round to round.
        const int runBeforeClose = 1 + round % 97;
        while (attempts.load() < runBeforeClose)
            std::this_thread::yield();

        gate.CloseAndWait();
        EXPECT_EQ(inside.load(), 0) << "round " << round;
        // FormDestroy releases what the tick used; a callback let in now would race with this.
        resources.Released = true;
        const int closedAt = attempts.load();
        while (attempts.load() < closedAt + AttemptsAfterClose * CallbackThreads)
            std::this_thread::yield();
        stop = true;
        for (std::thread& callback : callbacks)
            callback.join();

        ASSERT_EQ(enteredAfterRelease.load(), 0) << "round " << round;
        EXPECT_FALSE(gate.Enter()) << "round " << round;
    }
}

} // namespace
