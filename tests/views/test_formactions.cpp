// SPDX-License-Identifier: GPL-3.0-or-later
// Expressions, input actions and string rules of the running form, over real rows.
#include "core/Query.h"
#include "core/TDM_Conn.h"
#include "core/UserState.h"
#include "form_fixture.h"
#include "views/ActionCodes.h"
#include "views/ViewMessages.h"

#include <QThread>
#include <atomic>

using namespace pelor;
using namespace pelor::views;
using namespace pelor::test;

namespace {

// Rows are laid in SetUp but the form is not built there, so a test can first set the user state,
// switch on ForTest or define a table. Most bodies then call form() and work on two views of one
// component: comp() gives its record with the action lines, ctl() its running control with the
// text.
class FormActions : public FormDb {
protected:
    void SetUp() override
    {
        FormDb::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function. Without
        // this check the inserts below would run against a database that was never set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        addVolume(7, QStringLiteral("V-7"), QStringLiteral("卷题名"));
        // File 1 is the row form() reads, so its values are expected throughout: number DA-1,
        // title 题一 and 4 pages. File 2 brings the record count to 2.
        addFile(1, 7, QStringLiteral("DA-1"), QStringLiteral("题一"), 4);
        addFile(2, 7, QStringLiteral("DA-2"), QStringLiteral("题二"));
    }
    // The order matters: the data set is opened before the controls are created, and ReadRecord
    // comes last because it fills existing controls. Afterwards EDT_档号 holds DA-1, EDT_题名 holds 题一
    // and EDT_页数 holds 4.
    void form()
    {
        openFiles();
        add(etEdit, QStringLiteral("EDT_档号"), QStringLiteral("档号"), {10, 10, 109, 29});
        add(etEdit, QStringLiteral("EDT_题名"), QStringLiteral("题名"), {10, 40, 109, 59});
        add(etEdit, QStringLiteral("EDT_页数"), QStringLiteral("页数"), {10, 70, 109, 89});
        add(etEdit, QStringLiteral("EDT_密级"), QStringLiteral("密级"), {10, 100, 109, 119});
        create();
        loader->ReadRecord();
    }
    // The name must belong to a component already added, since the index is used unchecked. The
    // record stays owned by the loader's list, so the pointer must not be kept past
    // ClearComponents.
    TComponentRecord* comp(const QString& name)
    {
        return loader->ComponentsList()[size_t(loader->ComponentIndex(name))].get();
    }
    // The error an evaluation raises; empty when none.
    template <class F>
    QString raised(F f)
    {
        // Only ViewError is turned into a text. Any other exception passes through and fails the
        // test instead of being compared as a reason.
        try {
            f();
        } catch (const ViewError& e) {
            return e.reason();
        }
        return {};
    }
};

}  // namespace

TEST_P(FormActions, ExpressionsByTermKind)
{
    form();
    struct Case {
        const char* expr;
        const char* value;
        const char* error;
    };
    // # joins terms: $%VOL%.档号#"/"#EDT_题名 gives V-7, then the slash, then the edit's 题一. A # at
    // the very end is accepted, but an empty term between two # is an error. The words between
    // percent signs are read in either case, as %vol% and %time% show.
    const Case cases[] = {
        {"\"档号:\"#$%FILE%.档号", "档号:DA-1", ""},
        {"\"档号:\"#$%当前文件%.档号", "档号:DA-1", ""},
        {"$%vol%.题名", "卷题名", ""},
        {"$%VOL%.档号#\"/\"#EDT_题名", "V-7/题一", ""},
        {"$%VOL%.%RECORDCOUNT%", "1", ""},
        {"$%FILE%.%RECORDCOUNT%", "2", ""},
        {"$题名", "", ""},  // an archive view names its own level
        {"\"a\"#", "a", ""},
        {"\"a\"##\"b\"", "", "表达式定义有误"},
        {"\"abc", "", "表达式定义有误-引号不匹配"},
        {"\"", "", "表达式定义有误-引号不匹配"},
        {"$%PRJ%.题名", "", ""},  // no project table: an empty source
        {"$%XYZ%.题名", "", "表达式定义有误-无效的数据库名"},
        {"$%FILE%.", "", "表达式定义有误-无效的数据库域名"},
        {"$%FILE%.无此字段", "", "表达式定义有误-无效的数据库域名"},
        {"$%VOL%.无此字段", "", "表达式定义有误-无效的数据库域名"},
        {"无此组件", "", "表达式定义有误-无效的组件名"},
        {"%DATE%", "2026-01-01", ""},
        {"%time%", "09:00:00", ""},
        {"取当前时间", "2026-01-01", ""},
    };
    for (const Case& k : cases) {
        // Declared anew for each case: when the evaluation throws, the assignment never happens
        // and the value stays empty. That is why the error rows expect an empty value, and no text
        // of the case before can pass for a result.
        QString value;
        const QString error = raised([&] { value = loader->EvaluateExpression(QString::fromUtf8(k.expr)); });
        EXPECT_EQ(error, QString::fromUtf8(k.error)) << k.expr;
        EXPECT_EQ(value, QString::fromUtf8(k.value)) << k.expr;
    }
}

TEST_P(FormActions, AVolumeOfAnEmptyDataSetIsEmptyWithoutAnError)
{
    // The condition holds for no row, so there is no current file from which a volume could be
    // reached. The evaluation below is called without raised(), so an error would fail the test.
    openFiles(QStringLiteral(" WHERE 1=0 "));
    add(etEdit, QStringLiteral("EDT_题名"), QStringLiteral("题名"));
    create();
    EXPECT_EQ(loader->EvaluateExpression(QStringLiteral("$%VOL%.题名")), QString());
}

TEST_P(FormActions, TestModeGivesPlaceholdersAndReadsNothing)
{
    // Must be set before create(), since this form has no data set to read from.
    loader->ForTest = true;
    add(etEdit, QStringLiteral("EDT_题名"), QStringLiteral("题名"));
    create();  // no dataset at all
    EXPECT_EQ(loader->EvaluateExpression(QStringLiteral("$%FILE%.题名")), QStringLiteral("(题名)"));
    EXPECT_EQ(loader->EvaluateExpression(QStringLiteral("$%FILE%.%RECORDCOUNT%")), QStringLiteral("(记录条数)"));
    EXPECT_EQ(loader->EvaluateExpression(QStringLiteral("$%VOL%.档号")), QStringLiteral("(档号)"));
    // XYZ raises an invalid database name in the normal mode. Here the source word is not checked
    // and the field name alone makes the placeholder.
    EXPECT_EQ(loader->EvaluateExpression(QStringLiteral("$%XYZ%.档号")), QStringLiteral("(档号)"));
}

TEST_P(FormActions, TheUsersWords)
{
    AppState state;
    state.CurrentUser.UserName = QStringLiteral("张三");
    state.CurrentUser.UserCode = QStringLiteral("zs");
    state.CurrentUser.DeptName = QStringLiteral("档案室");
    state.CurrentUser.DeptNames = QStringLiteral("办公室档案室");
    state.CurrentUser.FondsName = QStringLiteral("某单位");
    // The session keeps only the address, so the state has to stay alive while this body evaluates
    // expressions.
    ctx->session.state = &state;
    form();
    EXPECT_EQ(loader->EvaluateExpression(QStringLiteral("登录用户名称#\"/\"#登录用户代码")), QStringLiteral("张三/zs"));
    EXPECT_EQ(loader->EvaluateExpression(QStringLiteral("当前部门信息")), QStringLiteral("档案室"));
    // The unit name and DeptNames are joined without a separator: 某单位 followed by 办公室档案室. The word
    // for the current department above takes DeptName alone.
    EXPECT_EQ(loader->EvaluateExpression(QStringLiteral("所有部门信息")), QStringLiteral("某单位办公室档案室"));
    EXPECT_EQ(loader->EvaluateExpression(QStringLiteral("当前单位信息")), QStringLiteral("某单位"));
}

TEST_P(FormActions, SumAddsTheWholeNumbers)
{
    form();
    // Each term is taken by itself, and one that is no whole number adds nothing: 3 + 4 = 7, with
    // x passed over. The terms are not joined first, which would give 3x4.
    EXPECT_EQ(loader->SumExpression(QStringLiteral("\"3\"#\"x\"#\"4\"")), QStringLiteral("7"));
    // A component term adds its current text: 4 pages of file 1 plus 10 is 14.
    EXPECT_EQ(loader->SumExpression(QStringLiteral("EDT_页数#\"10\"")), QStringLiteral("14"));
    EXPECT_EQ(loader->SumExpression(QStringLiteral("\"x\"")), QStringLiteral("0"));
    // By the grammar a bare 3 is a component name.
    EXPECT_EQ(raised([&] { loader->SumExpression(QStringLiteral("3#4")); }),
              QStringLiteral("表达式定义有误-无效的组件名"));
    // The same sum as an action: the result is written into the component handed over as the third
    // argument.
    ASSERT_TRUE(loader->ExecuteAction(acSum, QStringLiteral("\"3\"#\"x\"#\"4\""), comp(QStringLiteral("EDT_题名"))));
    EXPECT_EQ(ctl(QStringLiteral("EDT_题名")).text, QStringLiteral("7"));
}

TEST_P(FormActions, TermActionsRewriteTheComponentsValue)
{
    form();
    struct Case {
        const char* source;
        const char* line;
        const char* value;
    };
    // COPY counts from 1 and gives a result only if the whole length fits: start 4, length 2 of
    // ABCDE is DE, while start 5, length 2 is empty and not E. CHANGEINTTOSTR fills with zeros up
    // to the width and never cuts, so 42 becomes 00042 and 123456 stays. Case changes leave the
    // Chinese characters alone.
    const Case cases[] = {
        {"ABCDE", "COPY @EDT_题名 @@4 @@@2", "DE"},
        {"ABCDE", "COPY @EDT_题名 @@5 @@@2", ""},
        {"ABCDE", "COPY @EDT_题名 @@0 @@@2", ""},
        {"42", "CHANGEINTTOSTR @5 @@EDT_题名", "00042"},
        {"123456", "CHANGEINTTOSTR @5 @@EDT_题名", "123456"},
        {"ab档案cd", "UPPERCASE @EDT_题名", "AB档案CD"},
        {"AB档案Cd", "lowercase @EDT_题名", "ab档案cd"},
        {"ab", "UPPERCASE @EDT_题名#@EDT_页数", "AB4"},
    };
    for (const Case& k : cases) {
        // Both sources are set again in each pass, so no case depends on what an earlier one left
        // in them.
        ctl(QStringLiteral("EDT_题名")).text = QString::fromUtf8(k.source);
        ctl(QStringLiteral("EDT_页数")).text = QStringLiteral("4");
        comp(QStringLiteral("EDT_档号"))->OnClickParams() = QStringList{QString::fromUtf8(k.line)};
        // The action lines are looked up at the click, so they can be replaced after create(). The
        // result goes into the clicked EDT_档号, not into the component named after the @.
        loader->Click(&ctl(QStringLiteral("EDT_档号")));
        EXPECT_EQ(ctl(QStringLiteral("EDT_档号")).text, QString::fromUtf8(k.value)) << k.line;
    }
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_P(FormActions, FaultyTermsRaiseAndLeaveTheValue)
{
    form();
    struct Case {
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {"COPY @无此组件 @@1 @@@2", "表达式定义有误-无效的组件名"},
        {"COPY @EDT_题名 @@x @@@2", "“x”不是有效的整数"},
        {"UPPERCASE @EDT_题名##@EDT_题名", "表达式定义有误"},
    };
    for (const Case& k : cases) {
        comp(QStringLiteral("EDT_档号"))->OnClickParams() = QStringList{QString::fromUtf8(k.line)};
        EXPECT_EQ(raised([&] { loader->Click(&ctl(QStringLiteral("EDT_档号"))); }), QString::fromUtf8(k.error)) << k.line;
        // DA-1 comes from ReadRecord in form(). It must survive all three cases, so a term has to
        // be evaluated completely before anything is written to the control.
        EXPECT_EQ(ctl(QStringLiteral("EDT_档号")).text, QStringLiteral("DA-1")) << k.line;
    }
}

TEST_P(FormActions, StrRuleCountsTheSerialPastTheLargest)
{
    // The table goes through defineTable because STRRULE accepts only catalogued tables and
    // columns.
    defineTable(QStringLiteral("D_SERIAL"), {{"DID", "ID", 3, 0, 1, 1, 1, 21, 0}, {"CODE", "编号", 1, 30, 0, 0, 0, 0, 0}});
    form();
    // One star names the table and two the column to search. Then come the parts of the text, each
    // closed by a semicolon: ! is fixed text and ~4 a serial number of four digits.
    const QString line = QStringLiteral("STRRULE *D_SERIAL **CODE !DA-; ~4;");
    comp(QStringLiteral("EDT_档号"))->OnClickParams() = QStringList{line};
    loader->Click(&ctl(QStringLiteral("EDT_档号")));
    EXPECT_EQ(ctl(QStringLiteral("EDT_档号")).text, QStringLiteral("DA-0001"));
    run("INSERT INTO D_SERIAL(DID,CODE) VALUES(1,'DA-0007')");
    run("INSERT INTO D_SERIAL(DID,CODE) VALUES(2,'DA-0012')");
    // This row has the highest number but another prefix, so it must not count. The largest serial
    // after DA- is 12 and the next text is DA-0013; with DB-0099 included it would be DA-0100.
    run("INSERT INTO D_SERIAL(DID,CODE) VALUES(3,'DB-0099')");
    loader->Click(&ctl(QStringLiteral("EDT_档号")));
    EXPECT_EQ(ctl(QStringLiteral("EDT_档号")).text, QStringLiteral("DA-0013"));

    // A data item: the whole text for start 0, the rest from start when it is short.
    ctl(QStringLiteral("EDT_题名")).text = QStringLiteral("ABCDE");
    // Three parts make the result: the whole ABCDE, a dash, and from position 3 up to 10
    // characters, of which CDE are left. This differs from COPY, where a length beyond the end
    // gives an empty text.
    comp(QStringLiteral("EDT_档号"))->OnClickParams() =
        QStringList{QStringLiteral("STRRULE *D_SERIAL **CODE @EDT_题名 @@0 @@@0; !-; @EDT_题名 @@3 @@@10;")};
    loader->Click(&ctl(QStringLiteral("EDT_档号")));
    EXPECT_EQ(ctl(QStringLiteral("EDT_档号")).text, QStringLiteral("ABCDE-CDE"));
}

TEST_P(FormActions, TheRulesPrefixMatchesLiterally)
{
    defineTable(QStringLiteral("D_SERIAL"), {{"DID", "ID", 3, 0, 1, 1, 1, 21, 0}, {"CODE", "编号", 1, 30, 0, 0, 0, 0, 0}});
    run("INSERT INTO D_SERIAL(DID,CODE) VALUES(1,'A_%0003')");
    // In a LIKE pattern _ and % are wildcards, so an unescaped A_% would match this row and
    // A_X0070 as well. Taken literally the prefix fits only A_%0003, and the next serial is 4.
    run("INSERT INTO D_SERIAL(DID,CODE) VALUES(2,'AX%0050')");
    run("INSERT INTO D_SERIAL(DID,CODE) VALUES(3,'A_X0070')");
    form();
    comp(QStringLiteral("EDT_档号"))->OnClickParams() = QStringList{QStringLiteral("STRRULE *D_SERIAL **CODE !A_%; ~4;")};
    loader->Click(&ctl(QStringLiteral("EDT_档号")));
    EXPECT_EQ(ctl(QStringLiteral("EDT_档号")).text, QStringLiteral("A_%0004"));
}

TEST_P(FormActions, TablesAndColumnsOfAStoredViewMustBeCatalogued)
{
    defineTable(QStringLiteral("D_SERIAL"), {{"DID", "ID", 3, 0, 1, 1, 1, 21, 0}, {"CODE", "编号", 1, 30, 0, 0, 0, 0, 0}});
    // The table exists and has a CODE column but is missing from the catalogue. An error for it
    // therefore comes from the catalogue check and not from a failing statement.
    run("CREATE TABLE X_LOOSE(DID int, CODE varchar(30))");
    form();
    struct Case {
        const char* line;
        const char* error;
    };
    // The whole word has to equal one catalogued column: CODE;DROP and CODE,DID both begin with a
    // valid name and are still refused.
    const Case cases[] = {
        {"STRRULE *X_LOOSE **CODE !A; ~4;", "表达式定义有误-无效的数据库名"},
        {"STRRULE *D_SERIAL **NOPE !A; ~4;", "表达式定义有误-无效的数据库域名"},
        {"STRRULE *D_SERIAL **CODE;DROP !A; ~4;", "表达式定义有误-无效的数据库域名"},
        {"ADDINTODATABASE @EDT_题名 @@X_LOOSE &CODE", "表达式定义有误-无效的数据库名"},
        {"ADDINTODATABASE @EDT_题名 @@D_SERIAL &CODE,DID", "表达式定义有误-无效的数据库域名"},
        {"CHECKUP @X_LOOSE @@EDT_题名", "表达式定义有误-无效的数据库名"},
        // The column of 题名 (TITLE) is not one of D_SERIAL's.
        {"CHECKUP @D_SERIAL @@EDT_题名", "表达式定义有误-无效的数据库域名"},
    };
    for (const Case& k : cases) {
        comp(QStringLiteral("EDT_档号"))->OnClickParams() = QStringList{QString::fromUtf8(k.line)};
        EXPECT_EQ(raised([&] { loader->Click(&ctl(QStringLiteral("EDT_档号"))); }), QString::fromUtf8(k.error)) << k.line;
        EXPECT_EQ(ctl(QStringLiteral("EDT_档号")).text, QStringLiteral("DA-1")) << k.line;
    }
    // The error must come before any insert, so both tables are still empty.
    EXPECT_EQ(count(QStringLiteral("X_LOOSE")), 0);
    EXPECT_EQ(count(QStringLiteral("D_SERIAL")), 0);
}

TEST_P(FormActions, AddIntoDatabaseAddsAValueOnceAndNumbersTheRow)
{
    defineTable(QStringLiteral("P_WORD"), {{"DID", "ID", 3, 0, 1, 1, 1, 21, 0}, {"WORD", "词", 1, 30, 0, 0, 0, 0, 0}});
    run("INSERT INTO P_WORD(DID,WORD) VALUES(5,'旧')");
    form();
    ctl(QStringLiteral("EDT_题名")).text = QStringLiteral("新词甲乙");
    // With !1 !!2 only the first two characters of 新词甲乙 are stored, that is 新词.
    comp(QStringLiteral("EDT_档号"))->OnReturnParams() =
        QStringList{QStringLiteral("ADDINTODATABASE @EDT_题名 @@P_WORD &WORD !1 !!2")};
    // The second press finds the value already stored and adds no row, so the table holds the old
    // word and one new one. The key is swallowed both times.
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(loader->KeyPress(&ctl(QStringLiteral("EDT_档号")), TVFMLoader::kReturn));
    EXPECT_EQ(count(QStringLiteral("P_WORD")), 2);
    bool ok = false;
    // The new row is numbered one past the largest DID: 5 is taken, so it gets 6.
    EXPECT_EQ(db().scalar("SELECT DID FROM P_WORD WHERE WORD=?", {QStringLiteral("新词")}, &ok).toInt(), 6);
    EXPECT_EQ(ctl(QStringLiteral("EDT_档号")).text, QStringLiteral("DA-1"));
    // Test mode adds nothing.
    loader->ForTest = true;
    // A value not yet stored, so outside test mode the count would rise to 3.
    ctl(QStringLiteral("EDT_题名")).text = QStringLiteral("别的");
    loader->KeyPress(&ctl(QStringLiteral("EDT_档号")), TVFMLoader::kReturn);
    EXPECT_EQ(count(QStringLiteral("P_WORD")), 2);
}

TEST_P(FormActions, TwoClientsAddingTheSameValuesAddEachOnce)
{
    defineTable(QStringLiteral("P_WORD"), {{"DID", "ID", 3, 0, 1, 1, 1, 21, 0}, {"WORD", "词", 1, 30, 0, 0, 0, 0, 0}});
    constexpr int kClients = 2;
    constexpr int kWords = 25;
    std::atomic<int> ready{0};
    // Each thread writes only its own element and the main thread reads them after wait(), so no
    // lock is needed.
    QStringList errors[kClients];
    std::vector<std::unique_ptr<QThread>> threads;
    for (int i = 0; i < kClients; ++i) {
        // The index is captured by value because the loop changes it while the thread runs.
        // Everything else is captured by reference, which holds because all threads are joined
        // before these locals end.
        threads.emplace_back(QThread::create([&, i] {
            TDM_Conn conn;
            if (!conn.Connect(testDb->connString(), testDb->programDir())) {
                errors[i] << QStringLiteral("connect");
                return;
            }
            ScriptedPrompter p;
            FakeClock clk;
            ProgramEnd end;
            ViewContext c(Session{conn, p, clk, end, testDb->programDir()});
            TVFMLoader form(c);
            auto comp = NewComponent(form.View(), etEdit, {0, 0, 99, 19});
            comp->setName(QStringLiteral("EDT"));
            // Taken before the move: ownership passes to the list, but the record stays at the
            // same address.
            TComponentRecord* edit = comp.get();
            form.ComponentsList().push_back(std::move(comp));
            form.CreateControls();
            ++ready;
            // Holds each client until both have a finished form, so that their inserts really
            // overlap. Without it the first could be done with all its words before the second has
            // connected.
            while (ready < kClients)
                QThread::yieldCurrentThread();
            try {
                for (int w = 0; w < kWords; ++w) {
                    form.ControlOf(edit)->text = QStringLiteral("词%1").arg(w);
                    form.ExecuteAction(acAddIntoDatabase, QStringLiteral("@EDT @@P_WORD &WORD"), edit);
                }
            } catch (const ViewError& e) {
                errors[i] << e.message();
            }
            // Message boxes count as errors too. Without any, an empty list is appended and the
            // element stays empty.
            errors[i] << p.texts();
        }));
        threads.back()->start();
    }
    for (auto& t : threads)
        t->wait();
    for (const QStringList& e : errors)
        EXPECT_TRUE(e.isEmpty()) << qPrintable(e.join('|'));
    bool ok = false;
    // 2 clients with 25 words each make 50 attempts but may leave only 25 rows. The distinct words
    // show that none was lost, the distinct DIDs that no number was given out twice.
    EXPECT_EQ(count(QStringLiteral("P_WORD")), kWords);
    EXPECT_EQ(db().scalar("SELECT COUNT(DISTINCT WORD) FROM P_WORD", {}, &ok).toInt(), kWords);
    EXPECT_EQ(db().scalar("SELECT COUNT(DISTINCT DID) FROM P_WORD", {}, &ok).toInt(), kWords);
}

TEST_P(FormActions, CheckUpReportsAValueThatIsAlreadyStored)
{
    form();
    // The table follows @ and the component @@; the searched column is the one of the component's
    // field. The current row is searched as well, so the unchanged DA-1 is reported as present.
    comp(QStringLiteral("EDT_档号"))->OnDblClickParams() = QStringList{QStringLiteral("CHECKUP @D_FILE2 @@EDT_档号")};
    loader->DblClick(&ctl(QStringLiteral("EDT_档号")));
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("已输入的：DA-1 在库中已存在！")));
    prompter.clear();
    // An apostrophe would close a text literal in SQL. The value has to arrive as plain data: it
    // is not stored, so neither an error nor a box may appear.
    ctl(QStringLiteral("EDT_档号")).text = QStringLiteral("DA-'9");
    loader->DblClick(&ctl(QStringLiteral("EDT_档号")));
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_P(FormActions, ReturnIsSwallowedByALastJumpButNotByAnUnknownWord)
{
    form();
    TComponentRecord* c = comp(QStringLiteral("EDT_档号"));
    c->OnReturnParams() = QStringList{QStringLiteral("JUMP EDT_页数")};
    EXPECT_TRUE(loader->KeyPress(&ctl(QStringLiteral("EDT_档号")), TVFMLoader::kReturn));
    EXPECT_EQ(loader->Focused(), &ctl(QStringLiteral("EDT_页数")));
    // Only Return runs the return actions; with any other key the line is left alone and the key
    // goes on to the control.
    EXPECT_FALSE(loader->KeyPress(&ctl(QStringLiteral("EDT_档号")), 'a'));

    // Lines run in order and the last one decides about the key. The jump still moves the focus to
    // EDT_题名, then the unknown GOTO shows its box and Return is not swallowed.
    c->OnReturnParams() = QStringList{QStringLiteral("JUMP EDT_题名"), QStringLiteral("GOTO EDT_页数")};
    EXPECT_FALSE(loader->KeyPress(&ctl(QStringLiteral("EDT_档号")), TVFMLoader::kReturn));
    EXPECT_EQ(loader->Focused(), &ctl(QStringLiteral("EDT_题名")));
    EXPECT_EQ(boxesShown(QStringLiteral("不正确的VFM文件格式: GETACTCODE\r请与供应商联系")), 1);
    // CALL has no meaning here; an empty list swallows nothing.
    c->OnReturnParams() = QStringList{QStringLiteral("CALL INPUTFLB")};
    EXPECT_FALSE(loader->KeyPress(&ctl(QStringLiteral("EDT_档号")), TVFMLoader::kReturn));
    c->OnReturnParams().clear();
    EXPECT_FALSE(loader->KeyPress(&ctl(QStringLiteral("EDT_档号")), TVFMLoader::kReturn));
}

TEST_P(FormActions, SetValueAndEnteringAControl)
{
    form();
    comp(QStringLiteral("EDT_密级"))->OnActiveParams() = QStringList{QStringLiteral("SETVALUE EDT_档号#\"-\"#$%VOL%.档号")};
    // Entering evaluates the expression into the entered control, DA-1, a dash and V-7, and makes
    // that control the focused one.
    loader->Enter(&ctl(QStringLiteral("EDT_密级")));
    EXPECT_EQ(ctl(QStringLiteral("EDT_密级")).text, QStringLiteral("DA-1-V-7"));
    EXPECT_EQ(loader->Focused(), &ctl(QStringLiteral("EDT_密级")));
}

TEST_P(FormActions, GetActCodeReadsEveryWordAndItsArgument)
{
    const QStringList lines{QStringLiteral("jump EDT_题名"), QStringLiteral("SETVALUE \"a b\""),
                            QStringLiteral("SUM"), QStringLiteral("NOPE x")};
    // The position is moved on by each call, so the calls below depend on each other. The code
    // starts at -1 so that an untouched variable cannot be mistaken for acNone.
    int pos = 0, code = -1;
    QString arg;
    ASSERT_TRUE(GetActCode(prompter, lines, pos, code, arg));
    EXPECT_EQ(code, acJump);
    EXPECT_EQ(arg, QStringLiteral("EDT_题名"));
    ASSERT_TRUE(GetActCode(prompter, lines, pos, code, arg));
    EXPECT_EQ(code, acSetValue);
    // Quotes and the blank inside them are kept: the argument is handed over raw and evaluated
    // later as an expression.
    EXPECT_EQ(arg, QStringLiteral("\"a b\""));
    ASSERT_TRUE(GetActCode(prompter, lines, pos, code, arg));
    EXPECT_EQ(code, acSum);
    EXPECT_TRUE(arg.isEmpty());
    // An unknown word still returns true, with acNone and one box, so a caller can go on to the
    // next line. Past the end the code is acNone too, but the result is false; a loop has to test
    // the result, not the code.
    ASSERT_TRUE(GetActCode(prompter, lines, pos, code, arg));
    EXPECT_EQ(code, acNone);
    EXPECT_EQ(prompter.shown().size(), 1);
    EXPECT_FALSE(GetActCode(prompter, lines, pos, code, arg));
    EXPECT_EQ(code, acNone);
    for (const QString w : {QStringLiteral("CHECKUP"), QStringLiteral("UPPERCASE"), QStringLiteral("LOWERCASE"),
                            QStringLiteral("CHANGEINTTOSTR"), QStringLiteral("COPY"), QStringLiteral("ADDINTODATABASE"),
                            QStringLiteral("STRRULE"), QStringLiteral("CALL")})
        EXPECT_EQ(ActionWord(ActionCode(w)), w);
}

TEST_P(FormActions, ComboBoxesCompleteTheTypedTextOnReturn)
{
    addSecrecy(1, QStringLiteral("1"), QStringLiteral("秘密"));
    addSecrecy(2, QStringLiteral("2"), QStringLiteral("绝密"));
    openFiles();
    TComponentRecord& c = add(etComboBox, QStringLiteral("CMB"), QStringLiteral("密级"));
    c.setParamLib(QStringLiteral("密级"));
    c.setOptionExpr(QStringLiteral("$密级名称"));
    c.ValueField = QStringLiteral("密级代码");
    create();
    FormControl& combo = ctl(QStringLiteral("CMB"));
    loader->TextTyped(&combo, QStringLiteral("绝密"));
    // A text equal to an item selects it without a question, and Return is not swallowed by that.
    EXPECT_FALSE(loader->KeyPress(&combo, TVFMLoader::kReturn));
    EXPECT_EQ(combo.itemIndex, 1);
    // "密" is in 秘密: No finds that item, Yes appends the typed text.
    prompter.queueChoices({BoxAnswer::No, BoxAnswer::Yes});
    loader->TextTyped(&combo, QStringLiteral("密"));
    loader->KeyPress(&combo, TVFMLoader::kReturn);
    EXPECT_EQ(combo.itemIndex, 0);
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].caption, QStringLiteral("确认"));
    EXPECT_EQ(prompter.shown()[0].text, QStringLiteral("是追加数据\"密\"，还是查找数据\"秘密\"？\r默认为追加数据!"));
    loader->TextTyped(&combo, QStringLiteral("密"));
    loader->KeyPress(&combo, TVFMLoader::kReturn);
    ASSERT_EQ(combo.items.size(), 3);
    EXPECT_EQ(combo.itemIndex, 2);
    // The appended item has no code from the library, so its value is the typed text.
    EXPECT_EQ(loader->ControlValue(&c), QStringLiteral("密"));
}

PELOR_BOTH_BACKENDS(FormActions);
