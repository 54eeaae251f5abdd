// SPDX-License-Identifier: GPL-3.0-or-later
// What the window tests of the settings share: a named child that must be there, and a main
// window that holds no module.
#pragma once

#include "core/mainwindow/ModuleHost.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace pelor::test {

template <class W>
W* child(QWidget* window, const char* name)
{
    W* w = window->findChild<W*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

class NoHost : public ModuleHost {
public:
    QObject* CurrentModule() const override { return nullptr; }
    void FreeCurrentModule() override {}
    bool DockModule(QObject*, QObject*, const ModuleDockOptions&) override { return false; }
    void CloseModule(QObject*) override {}
    QObject* WindowObject() override { return nullptr; }
};

}  // namespace pelor::test
