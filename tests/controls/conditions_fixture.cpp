// SPDX-License-Identifier: GPL-3.0-or-later
#include "conditions_fixture.h"

#include "core/schema/SystemTables.h"

namespace pelor::test {

// Sets up the file table D_FILE3 with four rows of chosen content and wraps a ConditionBuilder so
// that tests can name columns and operators by their shown text. A test takes a builder from
// builder(), enters conditions with add(), and runs the resulting SQL through countWhere or
// didsWhere to see which rows it selects. SetUp stops early when the base was skipped or a table
// could not be made, and it stores the clerk before logging him in.
void ConditionsDb::SetUp()
{
    RightsDb::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    defineTables({"S_TBLCODE", "S_LOG"});
    defineCatalogedTable("D_FILE3", {
        {"DID", "ID", 3, 0, 1, 1, 1, 21, 0},
        {"PID", "父ID", 3, 0, 0, 0, 1, 21, 0},
        {"STATUS", "状态", 3, 0, 0, 0, 1, 21, 0},
        {"QZH", "全宗号", 1, 16, 0, 0, 0, 21, 0},
        {"TITLE", "题名", 1, 1000, 0, 0, 0, 0, 0},
        {"YS", "页数", 3, 0, 0, 0, 0, 0, 0},
        {"GDFS", "归档份数", 3, 0, 0, 0, 0, 0, 0},
        {"JE", "金额", 6, 0, 0, 0, 0, 0, 0},
        {"FLH", "分类号", 1, 32, 0, 0, 0, 0, 0},
        {"MJ", "密级", 1, 16, 0, 0, 0, 0, 0},
        {"GDRQ", "归档日期", 11, 0, 0, 0, 0, 0, 0},
        {"SFGK", "是否公开", 3, 0, 0, 0, 0, 0, 0},
        {"DZWJ", "电子文件", 15, 0, 0, 0, 0, 0, 0},
    });
    if (HasFatalFailure())
        return;
    // The Boolean type has no column type of its own; its catalogue row says what it is.
    run("UPDATE F_D_FILE3 SET FIELDTYPE=5 WHERE FIELDNAME='SFGK'");
    defineCatalogedTable("P_MJ", {{"DID", "ID", 3, 0, 1, 1, 1, 21, 0},
                                  {"DM", "代码", 1, 8, 0, 0, 0, 0, 0},
                                  {"MC", "名称", 1, 16, 0, 0, 0, 0, 0}});
    if (HasFatalFailure())
        return;
    run("INSERT INTO P_MJ(DID,DM,MC) VALUES(1,'1','秘密'),(2,'2','机密')");
    // Ties the column 密级 to the code table P_MJ, with DM as the code and MC as the text to show,
    // so code 1 goes with 秘密 and 2 with 机密.
    run("INSERT INTO S_TBLCODE(DID,TBLNAME,SRCFIELDNAME,CODETBL,DESCODE,DESSHOW) VALUES(1,'D_FILE3','密级','P_MJ','DM','MC')");
    addUser(5, 0, "clerk");
    run("UPDATE S_USER SET USERNAME='张三' WHERE DID=5");
    logIn(5);
    // The rows cover the edge cases: an apostrophe in the title and a time of day in the date (1),
    // nulls (2), an empty title and a negative number (3), another STATUS (4). YS>0 selects 1 and
    // 4, YS<=0 selects 3, and row 2 matches neither because its YS is null.
    addFile(1, QStringLiteral("a'b 关于档案"), 10, QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    addFile(2, QVariant(), QVariant());
    // An empty string that is not null, so this title differs from the null one of row 2.
    addFile(3, QString(""), -5);
    addFile(4, QStringLiteral("x"), 20, QDateTime(QDate(2024, 3, 6), QTime(8, 0)), 1);
}

void ConditionsDb::addFile(int did, const QVariant& title, const QVariant& ys, const QVariant& gdrq, int status)
{
    // A QVariant made from a type alone is null but still carries that type, so a value left out
    // is bound as a typed null.
    const QVariant nullText(QMetaType::fromType<QString>());
    const QVariant nullInt(QMetaType::fromType<int>());
    const QVariant nullTime(QMetaType::fromType<QDateTime>());
    run("INSERT INTO D_FILE3(DID,PID,STATUS,QZH,TITLE,YS,GDRQ) VALUES(?,-1,?,'1',?,?,?)",
        {did, status, title.isValid() ? title : nullText, ys.isValid() ? ys : nullInt,
         gdrq.isValid() ? gdrq : nullTime});
}

std::unique_ptr<ConditionBuilder> ConditionsDb::builder(const BuilderRules& rules, const QString& initial, bool log)
{
    auto b = std::make_unique<ConditionBuilder>(s(), rules);
    b->SetContext(QStringLiteral("D_FILE3"), initial, log);
    b->Show();
    return b;
}

// The operator's index counts within the list of the chosen field, so ChooseField has to run
// before the look-up. An unknown name gives -1 and a recorded failure; the function returns a
// value, which rules out the ASSERT macros.
ConditionBuilder::Outcome ConditionsDb::add(ConditionBuilder& b, const QString& column, const QString& op,
                                            const QString& value, const QDate& date, bool codeChosen)
{
    const int field = int(b.fieldNames().indexOf(column));
    EXPECT_GE(field, 0) << qPrintable(column);
    const FieldChoice choice = b.ChooseField(field);
    const int index = int(choice.operators.indexOf(op));
    EXPECT_GE(index, 0) << qPrintable(op);
    return b.AddCondition({index, value, codeChosen, date});
}

int ConditionsDb::countWhere(const QString& condition)
{
    bool ok = false;
    // The ok flag tells a count of 0 from a statement that did not run.
    const int n = db().scalar(QStringLiteral("SELECT COUNT(*) FROM D_FILE3 WHERE ") + condition, {}, &ok).toInt();
    if (!ok) {
        ADD_FAILURE() << qPrintable(condition) << ": " << qPrintable(db().lastError());
        return -1;
    }
    return n;
}

QList<int> ConditionsDb::didsWhere(const QString& condition)
{
    return dids(QStringLiteral("SELECT DID FROM D_FILE3 WHERE ") + condition + QStringLiteral(" ORDER BY DID"));
}

}  // namespace pelor::test
