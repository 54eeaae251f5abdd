// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_fixture.h"

namespace pelor::test {

// Prepares the tables, datasets and loader that a form test runs on, then offers short helpers for
// rows, components and controls. SetUp describes one library, code 2, both to the context and to
// the loader. A test adds its rows, calls openFiles to open the grid and give the loader its
// dataset, composes the view with add and finishes with create. After that ctl finds the running
// controls by component name, and the view member records what the loader reports.
void FormDb::SetUp()
{
    ViewsDb::SetUp();
    // A skip or a failed ASSERT in the base only returns from the base's own SetUp. Without this
    // check the lines below would go on to use a database that may not be open.
    if (IsSkipped() || HasFatalFailure())
        return;
    defineTable(QStringLiteral("D_FILE2"), {
        {"DID", "ID", 3, 0, 1, 1, 1, 21, 0},
        {"PID", "PID", 3, 0, 0, 0, 1, 21, 0},
        {"DH", "档号", 1, 30, 0, 0, 0, 0, 0},
        {"TITLE", "题名", 1, 10, 0, 0, 0, 0, 0},
        {"YS", "页数", 3, 0, 0, 0, 0, 0, 0},
        {"RQ", "日期", 11, 0, 0, 0, 0, 0, 0},
        {"MJ", "密级", 1, 20, 0, 0, 0, 0, 0},
    });
    defineTable(QStringLiteral("D_VOL2"), {
        {"DID", "ID", 3, 0, 1, 1, 1, 21, 0},
        {"DH", "档号", 1, 30, 0, 0, 0, 0, 0},
        {"TITLE", "题名", 1, 100, 0, 0, 0, 0, 0},
    });
    ctx->CurLib.Code = QStringLiteral("2");
    ctx->CurLib.LibType = views::ltLibFile;
    grid = std::make_unique<GridDataSet>(db());
    // Built on *grid, so the grid has to exist first. The header declares rows after grid, so rows
    // is also destroyed first.
    rows = std::make_unique<GridFormDataSet>(*grid, QStringLiteral("D_FILE2"));
    loader = std::make_unique<views::TVFMLoader>(*ctx, &view);
    loader->LibCode = QStringLiteral("2");
    loader->LibType = views::ltLibFile;
    loader->qryType = 1;
    loader->View().ViewLibType = views::ltLibFile;
    // The Chinese aliases are the field names that add() expects. DID and PID are absent here;
    // only openFiles selects them.
    loader->View().SqlLines() = QStringList{
        QStringLiteral("SELECT"),          QStringLiteral("  DH AS \"档号\","),
        QStringLiteral("  TITLE AS \"题名\","), QStringLiteral("  YS AS \"页数\","),
        QStringLiteral("  RQ AS \"日期\","),    QStringLiteral("  MJ AS \"密级\""),
        QStringLiteral("FROM D_FILE2")};
    loader->View().Bounds = {0, 0, 599, 399};
}

void FormDb::addFile(int did, int pid, const QString& dh, const QString& title, const QVariant& pages,
                     const QVariant& date, const QString& mj)
{
    // A page count or date left out arrives as an invalid QVariant. It is swapped for a null of
    // the column's type, so the row holds NULL while the parameter still carries a type.
    run("INSERT INTO D_FILE2(DID,PID,DH,TITLE,YS,RQ,MJ) VALUES(?,?,?,?,?,?,?)",
        {did, pid, dh, title, pages.isValid() ? pages : QVariant(QMetaType(QMetaType::Int)),
         date.isValid() ? date : QVariant(QMetaType(QMetaType::QDateTime)), mj});
}

void FormDb::addVolume(int did, const QString& dh, const QString& title)
{
    run("INSERT INTO D_VOL2(DID,DH,TITLE) VALUES(?,?,?)", {did, dh, title});
}

void FormDb::addSecrecy(int did, const QString& code, const QString& name)
{
    run("INSERT INTO P_MJ(DID,MJDM,MJMC) VALUES(?,?,?)", {did, code, name});
}

void FormDb::openFiles(const QString& where)
{
    KeyedSelect s;
    s.list = QStringLiteral("DID AS \"DID\",PID AS \"PID\",DH AS \"档号\",TITLE AS \"题名\",YS AS \"页数\","
                            "RQ AS \"日期\",MJ AS \"密级\"");
    s.table = QStringLiteral("D_FILE2");
    // The caller passes the whole clause with its WHERE keyword, as the default argument in the
    // header does.
    s.where = where;
    s.orderBy = QStringLiteral("DID");
    // Each entry repeats an alias and its column from s.list and adds the field type, so the two
    // lists must be changed together.
    const QList<DataSetColumn> cols{{QStringLiteral("DID"), QStringLiteral("DID"), 3},
                                    {QStringLiteral("PID"), QStringLiteral("PID"), 3},
                                    {QStringLiteral("档号"), QStringLiteral("DH"), 1},
                                    {QStringLiteral("题名"), QStringLiteral("TITLE"), 1},
                                    {QStringLiteral("页数"), QStringLiteral("YS"), 3},
                                    {QStringLiteral("日期"), QStringLiteral("RQ"), 11},
                                    {QStringLiteral("密级"), QStringLiteral("MJ"), 1}};
    // On failure the macro returns from openFiles alone: loader->Query stays unset and the calling
    // test runs on.
    ASSERT_TRUE(grid->open(s, cols)) << qPrintable(grid->lastError());
    loader->Query = rows.get();
}

views::TComponentRecord& FormDb::add(int kind, const QString& name, const QString& field,
                                     const views::TBounds& b)
{
    auto comp = views::NewComponent(loader->View(), kind, b);
    comp->setName(name);
    if (!field.isEmpty())
        comp->setFieldName(field);
    loader->ComponentsList().push_back(std::move(comp));
    // The move has emptied comp, so the record is reached through the list. The list holds
    // pointers, so the reference stays good when later components make it grow.
    return *loader->ComponentsList().back();
}

void FormDb::create()
{
    // The SQL lines are read as they stand now; a test that wants other aliases must replace them
    // before calling create.
    loader->ParseSqlAliases();
    loader->CreateControls();
}

views::FormControl& FormDb::ctl(const QString& componentName)
{
    const int i = loader->ComponentIndex(componentName);
    // ASSERT cannot be used in a function that returns a value. A wrong name is therefore reported
    // here, and the blank static control is returned so that the test can go on without a null
    // reference.
    EXPECT_GE(i, 0) << qPrintable(componentName);
    views::FormControl* c = i < 0 ? nullptr : loader->ControlOf(loader->ComponentsList()[size_t(i)].get());
    EXPECT_TRUE(c) << qPrintable(componentName);
    static views::FormControl none;
    return c ? *c : none;
}

}  // namespace pelor::test
