// SPDX-License-Identifier: GPL-3.0-or-later
#include "search_fixture.h"

#include <QDir>
#include <QFile>

namespace pelor::test {

// Prepares a database for the general search on top of the rights fixture: a file table, a volume
// table, a code table, and a logged-in user. A test adds records with addFile(), gets an opened
// search from open() and fills its condition rows by caption with setRow(). didsWhere() runs a
// condition straight against the table and returns the matching keys, which gives a test something
// to compare.
void SearchDb::SetUp()
{
    RightsDb::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    defineTables({"S_TBLCODE", "S_LOG", "SEARCHHISTORY"});
    defineCatalogedTable("D_FILE3", {
        {"DID", "ID", 3, 0, 1, 1, 1, 21, 0},
        {"PID", "父ID", 3, 0, 0, 0, 1, 21, 0},
        {"STATUS", "状态", 3, 0, 0, 0, 1, 21, 0},
        {"TITLE", "题名", 1, 1000, 0, 0, 0, 0, 0},
        {"ZRZ", "责任者", 1, 100, 0, 0, 0, 0, 0},
        {"ND", "年度", 1, 8, 0, 0, 0, 0, 0},
        {"YS", "页数", 3, 0, 0, 0, 0, 0, 0},
        {"GDFS", "归档份数", 3, 0, 0, 0, 0, 0, 0},
        {"GDRQ", "归档日期", 11, 0, 0, 0, 0, 0, 0},
        {"FLH", "分类号", 1, 32, 0, 0, 0, 0, 0},
        {"MJ", "密级", 1, 16, 0, 0, 0, 0, 0},
    });
    defineCatalogedTable("D_VOL3", {
        {"DID", "ID", 3, 0, 1, 1, 1, 21, 0},
        {"TITLE", "案卷题名", 1, 254, 0, 0, 0, 0, 0},
        {"ND", "年度", 1, 8, 0, 0, 0, 0, 0},
    });
    defineCatalogedTable("P_MJ", {{"DID", "ID", 3, 0, 1, 1, 1, 21, 0},
                                  {"DM", "代码", 1, 8, 0, 0, 0, 0, 0},
                                  {"MC", "名称", 1, 16, 0, 0, 0, 0, 0}});
    // A fatal failure inside the define helpers ends only the helper, so it is checked here before
    // rows go into tables that may not exist.
    if (HasFatalFailure())
        return;
    run("INSERT INTO P_MJ(DID,DM,MC) VALUES(1,'1','秘密'),(2,'2','机密')");
    // Ties the field 密级 of D_FILE3 to P_MJ, with DM as the code and MC as the text shown: code 1
    // goes with 秘密, code 2 with 机密.
    run("INSERT INTO S_TBLCODE(DID,TBLNAME,SRCFIELDNAME,CODETBL,DESCODE,DESSHOW) VALUES(1,'D_FILE3','密级','P_MJ','DM','MC')");
    // The user has to exist before logIn() is called with the same number.
    addUser(5, 0, "clerk");
    logIn(5);
}

std::unique_ptr<GeneralSearch> SearchDb::open(const QString& table)
{
    // The local s hides the method of that name, hence this->.
    auto s = std::make_unique<GeneralSearch>(this->s());
    s->TableName = table;
    EXPECT_TRUE(s->Open()) << qPrintable(table);
    return s;
}

void SearchDb::setRow(GeneralSearch& s, const QString& caption, const QString& op, const QString& value)
{
    // Only the first row with the caption is filled in; the other rows keep what they had.
    for (DirectRow& r : s.rows())
        if (r.caption == caption) {
            r.op = op;
            r.value = value;
            return;
        }
    // Reached only if no caption matched, so a misspelt caption fails the test and does not pass
    // as a search without that condition.
    ADD_FAILURE() << "no row " << qPrintable(caption);
}

void SearchDb::addFile(int did, const QVariant& title, const QVariant& zrz, const QVariant& nd, const QVariant& ys,
                       const QVariant& gdrq, int pid)
{
    // A value left out arrives as an invalid QVariant and is replaced by a null of the column's
    // type, so that the driver can bind it. An omitted ys, for instance, becomes a null int.
    auto orNull = [](const QVariant& v, QMetaType type) { return v.isValid() ? v : QVariant(type); };
    run("INSERT INTO D_FILE3(DID,PID,STATUS,TITLE,ZRZ,ND,YS,GDRQ) VALUES(?,?,0,?,?,?,?,?)",
        {did, pid, orNull(title, QMetaType::fromType<QString>()), orNull(zrz, QMetaType::fromType<QString>()),
         orNull(nd, QMetaType::fromType<QString>()), orNull(ys, QMetaType::fromType<int>()),
         orNull(gdrq, QMetaType::fromType<QDateTime>())});
}

QList<int> SearchDb::didsWhere(const QString& condition, const QString& table)
{
    Query q(db());
    QList<int> out;
    // The condition goes into the statement as it stands, so it must be valid SQL. Sorting by DID
    // gives the keys a fixed order, which a comparison of lists needs.
    if (!q.open(QStringLiteral("SELECT DID FROM ") + table + QStringLiteral(" WHERE ") + condition
                + QStringLiteral(" ORDER BY DID"))) {
        // Recorded as a failure because the empty list returned next could otherwise be taken for
        // a search without matches.
        ADD_FAILURE() << qPrintable(condition) << ": " << qPrintable(q.lastError());
        return out;
    }
    for (; !q.eof(); q.next())
        out.append(q.integer(QStringLiteral("DID")));
    return out;
}

void SearchDb::writeProgramFile(const QString& name, const QString& text)
{
    // Replaces an existing file of that name. The text reaches the disk when f is closed on
    // leaving the function, so it can be read once the call has returned.
    QFile f(QDir(s().programDir).filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

}  // namespace pelor::test
