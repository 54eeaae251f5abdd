// SPDX-License-Identifier: GPL-3.0-or-later
// What the topic windows' tests share: a main window that docks one module at a time, opening a
// navigation item through the registry, a small picture for S_TB and letting events run.
#pragma once

#include "core/mainwindow/ModuleHost.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "core/mainwindow/NavigationTable.h"

#include <QApplication>
#include <QBuffer>
#include <QIcon>
#include <QImage>
#include <QPointer>
#include <QWidget>

namespace pelor::test {

class TopicDockHost : public ModuleHost {
public:
    ~TopicDockHost() override { delete m_form; }
    QObject* CurrentModule() const override { return m_form; }
    void FreeCurrentModule() override { delete m_form; }
    bool DockModule(QObject* form, QObject* bar, const ModuleDockOptions&) override
    {
        delete m_form;
        m_form = qobject_cast<QWidget*>(form);
        toolBar = bar;
        m_form->resize(1100, 640);
        m_form->show();
        return true;
    }
    void CloseModule(QObject* form) override
    {
        if (form == m_form)
            delete m_form;
    }
    QObject* WindowObject() override { return nullptr; }
    QObject* toolBar = nullptr;

private:
    QPointer<QWidget> m_form;
};

// Calls the entry of the navigation item with this caption, as the main window does.
inline bool CallNavigationItem(ModuleRegistry& registry, Session& s, ModuleHost& host, const QString& caption)
{
    for (const NavPanelDef& panel : NavigationTable())
        for (const NavItemDef& i : panel.items)
            if (i.caption == caption)
                return registry.Call(i.entry, s, host, i.entryArgument());
    return false;
}

inline QByteArray PngOfColour(Qt::GlobalColor colour)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

inline QColor ColourOfIcon(const QIcon& icon) { return icon.pixmap(4, 4).toImage().pixelColor(1, 1); }

inline void Settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

}  // namespace pelor::test
