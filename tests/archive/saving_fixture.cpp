// SPDX-License-Identifier: GPL-3.0-or-later
#include "saving_fixture.h"

#include "archive/saving/SaveSteps.h"
#include "core/schema/ArchiveTypeTables.h"

#include <iostream>

namespace pelor::test {

// Extends the workspace database with the rule tables and per-type tables that saving needs. Tests
// then add columns, marks and rules through the helpers, call open to build the workspace with its
// save steps bound, and save rows through append. TearDown releases the steps again.
void SavingDb::SetUp()
{
    WorkspaceDb::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    defineTables({"S_ZZZDSZ", "S_FWQPZ", "S_ZDDYFZB"});
    for (const char* code : {"1", "2", "3"})
        ASSERT_TRUE(CreateArchiveTypeTables(s(), QString::fromLatin1(code), QStringLiteral("类型")));
    addField("D_FILE2", "JIANH", "件号", 8);
    addField("D_FILE3", "JIANH", "件号", 8);
    // Messages raised while the tables were built are dropped, so a test sees only its own.
    prompter.clear();
}

void SavingDb::TearDown()
{
    // The steps are unbound while the workspace still exists, ahead of the base TearDown. ws is
    // null when no workspace was made.
    if (ws)
        UnbindArchiveSaveSteps(*ws);
    WorkspaceDb::TearDown();
}

void SavingDb::addField(const QString& table, const QString& field, const QString& chName, int length)
{
    run(QStringLiteral("ALTER TABLE %1 ADD %2 varchar(%3)").arg(table, field).arg(length));
    // The next free DID; an empty answer converts to 0, so the first row gets 1.
    const int did = text(QStringLiteral("SELECT MAX(DID) FROM F_%1").arg(table)).toInt() + 1;
    // NOTNULL is quoted because it is a keyword in some SQL dialects, SQLite among them.
    run(QStringLiteral("INSERT INTO F_%1(DID,FIELDNAME,CHNAME,FIELDTYPE,LENGTH,\"NOTNULL\",NOTDUP,NOTINWEB,FCATTR,FMATTR) "
                       "VALUES(?,?,?,1,?,0,0,0,0,0)")
            .arg(table),
        {did, field, chName, length});
}

void SavingDb::markField(const QString& table, const QString& field, int notNull, int notDup)
{
    run(QStringLiteral("UPDATE F_%1 SET \"NOTNULL\"=?, NOTDUP=? WHERE FIELDNAME=?").arg(table), {notNull, notDup, field});
}

void SavingDb::codeRule(int code, const QString& table, const QStringList& parts)
{
    int did = text(QStringLiteral("SELECT MAX(DID) FROM D_DHGZ%1").arg(code)).toInt();
    for (const QString& part : parts) {
        const QStringList p = part.split(QLatin1Char('|'));
        // "QZH|全部" is stored as XCFSSX 0 with QZH and 全部. A part without a bar, such as "-", is
        // stored as XCFSSX 1 with an empty XCHS. DIDs rise in the order of the parts.
        const bool connector = p.size() == 1;
        run(QStringLiteral("INSERT INTO D_DHGZ%1(DID,TBLNAME,XCFSSX,XCFS,XCHS) VALUES(?,?,?,?,?)").arg(code),
            {++did, table, connector ? 1 : 0, p[0], connector ? QString() : p[1]});
    }
}

void SavingDb::numberRule(const QString& table, const QString& group, const QString& target,
                          const QString& targetCh, int width, int allData)
{
    // Counts rows instead of taking the highest DID, so it relies on DIDs running from 1 without
    // gaps.
    const int did = count(QStringLiteral("S_ZZZDSZ")) + 1;
    run(QStringLiteral("INSERT INTO S_ZZZDSZ(DID,QZH,LIBCODE,TABLENAME,TYPE,FIELDNAME,DESTFIELDNAME,DESTFIELDCHNAME,"
                       "DESTFIELDLENGTH,ALLDATA) VALUES(?,'001',0,?,0,?,?,?,?,?)"),
        {did, table, group, target, targetCh, QString::number(width), allData});
}

void SavingDb::open(const QString& mode, const QString& table, int code, const QString& fonds)
{
    // The workspace must exist before the steps can be bound to it, and they are bound before a
    // node is chosen.
    makeWorkspace(kRoot);
    BindArchiveSaveSteps(s(), *ws);
    ASSERT_TRUE(ws->ChooseNode(mode, table, code, fonds, QString()));
}

bool SavingDb::append(ArchiveGrid& g, const QList<std::pair<QString, QVariant>>& values)
{
    if (!g.Adq().append())
        return false;
    for (const auto& [name, value] : values)
        EXPECT_TRUE(g.Adq().setValue(name, value)) << qPrintable(name);
    const bool saved = g.Adq().post();
    // The reason for a refused save is in the prompter's messages, so they are printed for the
    // test log.
    if (!saved)
        std::cerr << "not saved: " << prompter.texts().join(QStringLiteral(" | ")).toStdString() << '\n';
    return saved;
}

}  // namespace pelor::test
