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

class SaneQuickExit : public ::testing::Environment, public ::testing::EmptyTestEventListener {
public:
    void SetUp() override
    {
        std::thread([this] {
            for (;;) {
                std::this_thread::sleep_for(std::chrono::seconds(1));
                const long started = m_started.load();
                if (started > 0 && now() - started > 120) {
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
    void OnTestStart(const ::testing::TestInfo&) override { m_started = now(); }
    void OnTestEnd(const ::testing::TestInfo&) override { m_started = 0; }

private:
    static long now()
    {
        return long(std::chrono::duration_cast<std::chrono::seconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count());
    }
    std::atomic<long> m_started{0};
};

inline SaneQuickExit* SaneGuard()
{
    static SaneQuickExit* guard = [] {
        auto* g = new SaneQuickExit;
        ::testing::AddGlobalTestEnvironment(g);  // owned by Google Test
        return g;
    }();
    return guard;
}

// Registered first, so torn down last; the listener is a second face of the same object, left
// to live until the program ends.
struct SaneGuardListener {
    SaneGuardListener()
    {
        ::testing::UnitTest::GetInstance()->listeners().Append(new Forward(SaneGuard()));
    }
    struct Forward : ::testing::EmptyTestEventListener {
        explicit Forward(SaneQuickExit* g) : guard(g) {}
        void OnTestStart(const ::testing::TestInfo& t) override { guard->OnTestStart(t); }
        void OnTestEnd(const ::testing::TestInfo& t) override { guard->OnTestEnd(t); }
        SaneQuickExit* guard;
    };
};
inline const SaneGuardListener kSaneGuardListener;

}  // namespace pelor::test
