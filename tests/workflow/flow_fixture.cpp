// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow_fixture.h"

namespace pelor::test {

// Builds in dependency order: tables, catalogue changes, rows, then the context that works on
// them. A return on the way leaves context null, so a test body that ran after a failed set-up
// would have no designer context.
void FlowDb::SetUp()
{
    RightsDb::SetUp();
    // A googletest fatal failure or skip returns only from the function it occurs in, so what
    // happened in the base SetUp has to be asked for here; the same holds after each
    // defineCatalogedTable.
    if (IsSkipped() || HasFatalFailure())
        return;
    defineTables({"S_TBLCODE"});
    run("CREATE TABLE FLOWDEF(GUID VARCHAR(32) NOT NULL PRIMARY KEY, QZH VARCHAR(32) NOT NULL, "
        "CODE VARCHAR(32) NOT NULL, NAME VARCHAR(32) NOT NULL, LIBCODE INT NOT NULL, SORTID INT NOT NULL, "
        "FILTERSQL VARCHAR(2000), FILTERCHNSQL VARCHAR(2000), KIND VARCHAR(16) NOT NULL)");
    defineCatalogedTable("D_FILE3", {
        {"DID", "ID", 3, 0, 1, 1, 1, 21, 0},
        {"TM", "题名", 1, 254, 0, 0, 0, 0, 0},
        {"MJ", "密级", 1, 16, 0, 0, 0, 0, 0},
        {"ZRZ", "责任者", 1, 64, 0, 0, 0, 0, 0},
        {"ND", "年度", 3, 0, 0, 0, 0, 0, 0},
        {"SFGK", "是否公开", 3, 0, 0, 0, 0, 0, 0},
        {"RQ", "日期", 11, 0, 0, 0, 0, 0, 0},
        {"FJ", "附件", 15, 0, 0, 0, 0, 0, 0},
        {"FLH", "分类号", 1, 32, 0, 0, 0, 0, 0},
        {"YM", "页码", 3, 0, 0, 0, 0, 0, 0},
    });
    if (HasFatalFailure())
        return;
    // Types without a column type of their own: the catalogue row says what the column is.
    run("UPDATE F_D_FILE3 SET FIELDTYPE=5 WHERE FIELDNAME='SFGK'");
    run("UPDATE F_D_FILE3 SET FIELDTYPE=8 WHERE FIELDNAME='YM'");
    defineCatalogedTable("C_MJ", {{"DID", "ID", 3, 0, 1, 1, 1, 21, 0},
                                  {"DM", "代码", 1, 8, 0, 0, 0, 0, 0},
                                  {"MC", "名称", 1, 16, 0, 0, 0, 0, 0}});
    if (HasFatalFailure())
        return;
    run("INSERT INTO C_MJ(DID,DM,MC) VALUES(1,'1','秘密'),(2,'2','机密')");
    // The second row binds 责任者 to C_NONE, a table that is not created here, while 密级 resolves
    // through DM to MC, for example '2' to 机密.
    run("INSERT INTO S_TBLCODE(DID,TBLNAME,SRCFIELDNAME,CODETBL,DESCODE,DESSHOW) "
        "VALUES(1,'D_FILE3','密级','C_MJ','DM','MC'),(2,'D_FILE3','责任者','C_NONE','DM','MC')");
    // Nulls that carry a type, so that the binding still knows the column's kind and the row gets
    // NULL instead of an empty text or 0.
    const QVariant nullText(QMetaType::fromType<QString>());
    const QVariant nullInt(QMetaType::fromType<int>());
    const QVariant nullTime(QMetaType::fromType<QDateTime>());
    const QString insert = QStringLiteral("INSERT INTO D_FILE3(DID,TM,MJ,ND,SFGK,RQ) VALUES(?,?,?,?,?,?)");
    run(insert, {1, QStringLiteral("a'b 关于档案"), QStringLiteral("机密"), 2011, 1,
                 QDateTime(QDate(2010, 5, 6), QTime(12, 0))});
    // Row 2 is null in all but its key, and row 3 has an empty but non-null title, so filters that
    // treat the two differently give different DIDs.
    run(insert, {2, nullText, nullText, nullInt, nullInt, nullTime});
    run(insert, {3, QString(""), QStringLiteral("秘密"), 2010, 0, QDateTime(QDate(2011, 1, 1), QTime(0, 0))});
    context = std::make_unique<FlowContext>(s());
}

// The context was made on the base fixture's session, so it goes first, while that session still
// exists.
void FlowDb::TearDown()
{
    context.reset();
    RightsDb::TearDown();
}

std::unique_ptr<FlowFilter> FlowDb::shownFilter(const QString& table)
{
    auto f = std::make_unique<FlowFilter>(s());
    f->SetTableName(table);
    f->Show();
    return f;
}

// A column or operator that is not offered gives index -1; the expectation records the failure but
// does not stop, and the call goes on with -1.
ConditionBuilder::Outcome FlowDb::add(FlowFilter& f, const QString& column, const QString& op,
                                      const QString& value, const QDate& date)
{
    const int field = int(f.fieldNames().indexOf(column));
    EXPECT_GE(field, 0) << qPrintable(column);
    const FieldChoice choice = f.ChooseField(field);
    const int index = int(choice.operators.indexOf(op));
    // An empty operator text is a legitimate way to add with nothing chosen, so its missing index
    // is no failure.
    if (!op.isEmpty())
        EXPECT_GE(index, 0) << qPrintable(op);
    return f.AddCondition({index, value, false, date});
}

// The filter goes into the WHERE clause as it stands, so it must be a complete SQL condition. The
// ordering makes the result comparable with a plain list such as {1, 3}.
QList<int> FlowDb::selected(const QString& filter)
{
    return dids(QStringLiteral("SELECT DID FROM D_FILE3 WHERE ") + filter + QStringLiteral(" ORDER BY DID"));
}

}  // namespace pelor::test
