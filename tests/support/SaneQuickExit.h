// SPDX-License-Identifier: GPL-3.0-or-later
// A test program that scans through SANE ends without running the exit handlers. SANE's backends
// cancel their reader threads, and a thread cancelled while it held the C library's locale lock
// leaves it held: a library's exit handler that frees a locale then waits for ever, after every
// test has passed. By then each test has cleaned up after itself in its own tear-down.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace pelor::test {

class SaneQuickExit : public ::testing::Environment {
public:
    void TearDown() override
    {
        std::fflush(nullptr);
        std::_Exit(::testing::UnitTest::GetInstance()->Failed() ? 1 : 0);
    }
};

// Registered first, so torn down last.
inline ::testing::Environment* const kSaneQuickExit = ::testing::AddGlobalTestEnvironment(new SaneQuickExit);

}  // namespace pelor::test
