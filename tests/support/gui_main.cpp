// SPDX-License-Identifier: GPL-3.0-or-later
// Test main for forms: a widget application (offscreen under the test command).
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
