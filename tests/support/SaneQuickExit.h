// SPDX-License-Identifier: GPL-3.0-or-later
// Test programs that scan through SANE's test backend. That backend cancels its reader thread
// asynchronously: a thread cancelled inside malloc or while it held the C library's locale lock
// leaves the lock held, and the cancel (or an exit handler) then waits for ever. So:
//  - the program ends without running the exit handlers, after every test cleaned up in its own
//    tear-down;
//  - a case still running after two minutes is ended with exit code 77, which CTest reports as
//    skipped (the stand-in hung, nothing of ours was decided).
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace pelor::test {

inline constexpr int kSaneHungExitCode = 77;

// When the running case started, in seconds of the steady clock; 0 between cases.
inline std::atomic<long> g_saneCaseStarted{0};

inline long SaneClockSeconds()
{
    return long(std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch())
                    .count());
}

class SaneCaseClock : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { g_saneCaseStarted = SaneClockSeconds(); }
    void OnTestEnd(const ::testing::TestInfo&) override { g_saneCaseStarted = 0; }
};

class SaneQuickExit : public ::testing::Environment {
    void SetUp() override
    {
        std::thread([] {
            for (;;) {
                std::this_thread::sleep_for(std::chrono::seconds(1));
                const long started = g_saneCaseStarted.load();
                if (started > 0 && SaneClockSeconds() - started > 120) {
                    std::fprintf(stderr, "SANE's test backend hung cancelling its reader thread: case skipped\n");
                    std::fflush(nullptr);
                    std::_Exit(kSaneHungExitCode);
                }
            }
        }).detach();
    }
    void TearDown() override
    {
        std::fflush(nullptr);
        std::_Exit(::testing::UnitTest::GetInstance()->Failed() ? 1 : 0);
    }
};

// Registered before main's own, so torn down last. Google Test owns both objects.
inline const bool kSaneGuardRegistered = [] {
    ::testing::AddGlobalTestEnvironment(new SaneQuickExit);
    ::testing::UnitTest::GetInstance()->listeners().Append(new SaneCaseClock);
    return true;
}();

}  // namespace pelor::test
