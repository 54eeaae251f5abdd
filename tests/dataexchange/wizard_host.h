// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as the conversion wizard's tests need it: one docked module at a time, shown.
#pragma once

#include "core/mainwindow/ModuleHost.h"

#include <QPointer>
#include <QToolBar>
#include <QWidget>

namespace pelor::test {

class WizardHost : public ModuleHost {
public:
    ~WizardHost() override { delete m_form; }
    QObject* CurrentModule() const override { return m_form; }
    void FreeCurrentModule() override { delete m_form; }
    bool DockModule(QObject* form, QObject* toolBar, const ModuleDockOptions&) override
    {
        auto* w = qobject_cast<QWidget*>(form);
        if (!w)
            return false;
        delete m_form;
        m_form = w;
        docked = qobject_cast<QToolBar*>(toolBar);
        w->resize(1000, 640);
        w->show();
        return true;
    }
    void CloseModule(QObject* form) override
    {
        if (form == m_form)
            delete m_form;
    }
    QObject* WindowObject() override { return nullptr; }
    QPointer<QToolBar> docked;

private:
    QPointer<QWidget> m_form;
};

}  // namespace pelor::test
