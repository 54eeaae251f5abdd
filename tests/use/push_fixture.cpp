// SPDX-License-Identifier: GPL-3.0-or-later
#include "push_fixture.h"

#include "core/schema/Ensure.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>

namespace pelor::test {

// Builds the push store on top of the loan database and lets a second process act as the other
// client on it. SetUp adds tables, columns and users in that order, and item makes basket records
// without touching the database. peer starts the external program on the same database, and
// peerRead and peerRequest go through it and parse what it prints.
void PushDb::SetUp()
{
    LoanDb::SetUp();
    // A skip or fatal failure in the base SetUp only returns from that call, so it has to be
    // checked before more is built on it.
    if (IsSkipped() || HasFatalFailure())
        return;
    defineTables({"S_TBLSENDINFOSET", "S_TBLSENDINFO", "S_SetDateInfo", "S_TBLREQUESTINFO"});
    if (HasFatalFailure())
        return;
    // The rights columns the schema upgrade adds to older stores.
    ASSERT_TRUE(EnsureColumn(s(), "S_TBLSENDINFO", "EFILERIGHT", "文件查阅权限", 3, 0, true));
    ASSERT_TRUE(EnsureColumn(s(), "S_TBLSENDINFO", "YYRIGHT", "预约权限", 3, 0, true));
    addUser(kA, kOffice, "a");
    addUser(kB, kAdminDept, "b");
    // Group 0 leaves c outside every group.
    addUser(kC, 0, "c");
    run("UPDATE S_USER SET USERNAME='甲' WHERE DID=?", {kA});
    run("UPDATE S_USER SET USERNAME='乙' WHERE DID=?", {kB});
    run("UPDATE S_USER SET USERNAME='丙' WHERE DID=?", {kC});
    // Changes the session's name only; no S_USER row is updated.
    state.CurrentUser.UserName = QStringLiteral("档案员");
}

void PushDb::TearDown()
{
    LoanDb::TearDown();
}

// Number and default title follow from did: item(2) gives 001-WS-1-2 and 文件2. An empty title
// counts as left out.
PushItem PushDb::item(int did, const QString& title)
{
    PushItem i;
    i.caption = QStringLiteral("文书档案");
    i.keyword = QStringLiteral("001-WS-1-%1").arg(did);
    i.title = title.isEmpty() ? QStringLiteral("文件%1").arg(did) : title;
    i.table = QStringLiteral("D_FILE3");
    i.did = did;
    return i;
}

QString PushDb::peer(const QStringList& args)
{
    const QString name = db().handle().databaseName();
    QStringList all{QStringLiteral(PELOR_COMPANION_PEER), isPostgres() ? QStringLiteral("postgres")
                                                                        : QStringLiteral("sqlite"),
                    isPostgres() ? name : QFileInfo(name).absoluteFilePath()};
    all << args;
    QProcess p;
    // Debian's interpreter, which has the database modules.
    p.start(QStringLiteral("/usr/bin/python3"), all);
    // A failed start, a run over 60 seconds or a non-zero exit code is recorded without ending the
    // test. The caller then gets an empty string, which peerRead turns into an empty array and
    // peerRequest into 0.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << "peer failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

QJsonArray PushDb::peerRead(const QString& code)
{
    return QJsonDocument::fromJson(peer({QStringLiteral("read"), code}).toUtf8()).array();
}

// The receiver is the session's current user, so the request goes to whoever is logged in at the
// call.
int PushDb::peerRequest(const QString& code, const QString& name, const QString& detail)
{
    return peer({QStringLiteral("request"), code, name, state.CurrentUser.UserCode, detail, QStringLiteral("急")})
        .toInt();
}

}  // namespace pelor::test
