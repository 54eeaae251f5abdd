// SPDX-License-Identifier: GPL-3.0-or-later
// What every settings picture program needs: an empty SQLite archive in a temporary folder with
// S_ALL and the named system tables, and the window saved once it has been painted.
#pragma once

#include "core/Session.h"
#include "core/TDM_Conn.h"
#include "core/schema/SchemaBuilder.h"
#include "core/schema/SystemTables.h"
#include "platform/Clock.h"
#include "platform/ProgramEnd.h"
#include "platform/ScriptedPrompter.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <initializer_list>
#include <memory>

namespace pelor {

struct ScreenshotSession {
    QTemporaryDir dir;
    TDM_Conn dm;
    ScriptedPrompter prompter;
    FakeClock clock;
    ProgramEnd end;
    std::unique_ptr<Session> session;
    std::unique_ptr<SchemaBuilder> builder;

    // Connects and defines the tables; false when any step failed.
    bool Open(std::initializer_list<const char*> tables)
    {
        if (!dm.Connect(QStringLiteral("Provider=SQLite;Data Source=shot.db"), dir.path()))
            return false;
        session = std::make_unique<Session>(Session{dm, prompter, clock, end, dir.path()});
        builder = std::make_unique<SchemaBuilder>(*session);
        if (!builder->CreateCatalogTable(QStringLiteral("S_ALL")))
            return false;
        for (const char* t : tables)
            if (!DefineTable(*builder, QLatin1String(t)))
                return false;
        return true;
    }
};

// Shows the window, saves its picture to `path` after it has been painted and ends the program.
inline int SaveWhenPainted(QApplication& app, QWidget& w, const char* path)
{
    w.show();
    QTimer::singleShot(300, [&] {
        w.grab().save(QString::fromLocal8Bit(path));
        app.quit();
    });
    return app.exec();
}

}  // namespace pelor
