// SPDX-License-Identifier: GPL-3.0-or-later
// Test main: a Qt application object (the SQL drivers and codecs need one), then GoogleTest.
#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
