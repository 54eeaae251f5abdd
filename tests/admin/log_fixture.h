// SPDX-License-Identifier: GPL-3.0-or-later
// The log tables of 日志管理 with rows in each, two archive types (3 without projects, 5) and two
// document libraries, over the login's database; a main window that docks the module form.
#pragma once

#include "settings_admin_fixture.h"
#include "core/mainwindow/ModuleHost.h"

#include <QPointer>
#include <QWidget>

namespace pelor::test {

class DockHost : public ModuleHost {
public:
    ~DockHost() override { delete m_form; }
    QObject* CurrentModule() const override { return m_form; }
    void FreeCurrentModule() override { delete m_form; }
    bool DockModule(QObject* form, QObject*, const ModuleDockOptions&) override
    {
        // The cast comes before the deletion, so an object that is not a widget is refused and the
        // docked form stays.
        auto* w = qobject_cast<QWidget*>(form);
        if (!w)
            return false;
        delete m_form;
        m_form = w;
        w->resize(900, 500);
        w->show();
        return true;
    }
    void CloseModule(QObject* form) override
    {
        // A form other than the docked one is left alone.
        if (form == m_form)
            delete m_form;
    }
    QObject* WindowObject() override { return nullptr; }

private:
    // The pointer turns null when the form is deleted elsewhere, so the deletes above then do
    // nothing and CurrentModule reports no module.
    QPointer<QWidget> m_form;
};

class LogDb : public SettingsAdminDb {
protected:
    void SetUp() override
    {
        SettingsAdminDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        defineTables({"S_TBLCODE", "S_XTPXZD", "S_DAWJKZDDY", "S_UPDATECRRP", "S_UPDATEEXP", "S_LOG",
                      "S_NETUTILLOG", "S_BORROW", "S_DALX", "W_WJKGL", "S_REPORT"});
        if (HasFatalFailure())
            return;
        run("DELETE FROM S_DALX");
        run("DELETE FROM W_WJKGL");
        run("INSERT INTO S_DALX(DID,CODE,CHNAME,STATUS,HASPRJ,HASVOL,HASCATTABLE,GLMS) VALUES(1,3,'文书档案',0,0,1,0,0)");
        run("INSERT INTO S_DALX(DID,CODE,CHNAME,STATUS,HASPRJ,HASVOL,HASCATTABLE,GLMS) VALUES(2,5,'科技档案',0,1,1,0,0)");
        // This type has STATUS 1 and is not among the two in use; likewise the library 子库 below
        // differs from the other two by TBLTYPE 1.
        run("INSERT INTO S_DALX(DID,CODE,CHNAME,STATUS,HASPRJ,HASVOL,HASCATTABLE,GLMS) VALUES(3,7,'停用',1,0,1,0,0)");
        run("INSERT INTO W_WJKGL(DID,WJKMC,TBLTYPE) VALUES(1,'收文',0)");
        run("INSERT INTO W_WJKGL(DID,WJKMC,TBLTYPE) VALUES(2,'发文',0)");
        run("INSERT INTO W_WJKGL(DID,WJKMC,TBLTYPE) VALUES(3,'子库',1)");
        // The administrator looking at the logs.
        addLoginUser(1, 12, "admin", "pw");
        logIn(1);
        // One counter runs through all the S_LOG rows: 1 to 12, 13 to 15, then 16 and 17. S_LOGIN
        // has its own numbers from 1.
        int did = 0;
        // 12 file rows of type 3, 3 of type 5, two approvals: 17 rows.
        for (int i = 0; i < 12; ++i)
            logRow(++did, 3, "D_FILE3", "修改");
        for (int i = 0; i < 3; ++i)
            logRow(++did, 5, "D_FILE5", "修改");
        logRow(++did, 0, "", "赋权通过");
        logRow(++did, 0, "", "赋权否决");
        // Logins at 08:01, 08:02 and 08:03 by u1 to u3, then a locked account, u4, at 08:04.
        for (int i = 1; i <= 4; ++i)
            run("INSERT INTO S_LOGIN(DID,DLLX,USERCODE,LOGINTIME) VALUES(?,?,?,?)",
                {i, i == 4 ? QStringLiteral("锁定帐户") : QStringLiteral("登录系统"), QStringLiteral("u%1").arg(i),
                 QDateTime(QDate(2026, 1, 1), QTime(8, i))});
    }
    // User and time are the same in each row, so only library, table and operation tell the rows
    // apart.
    void logRow(int did, int lib, const char* table, const char* operation)
    {
        run("INSERT INTO S_LOG(DID,LIBCODE,SRCTENNAME,OPERATION,USERCODE,OPERTIME) VALUES(?,?,?,?,?,?)",
            {did, lib, QString::fromUtf8(table), QString::fromUtf8(operation), QStringLiteral("ROOT"),
             QDateTime(QDate(2026, 1, 2), QTime(9, 0))});
    }
};

}  // namespace pelor::test
