// SPDX-License-Identifier: GPL-3.0-or-later
// Opening an entry form of 150 fields (the controls created, the row read, the initial values
// applied; ten combo boxes on two parameter libraries) beside building and filling the same
// widgets by hand from the same row, and showing the next row beside filling them by hand, on
// SQLite and (when the test command's PostgreSQL server is reachable: PELOR_PG_HOST/PORT/USER/
// DATABASE) on PostgreSQL. Widgets are drawn offscreen.
#include "BenchConnection.h"
#include "controls/grid/GridFormDataSet.h"
#include "core/Query.h"
#include "core/TDM_Conn.h"
#include "core/schema/SchemaBuilder.h"
#include "platform/ProgramEnd.h"
#include "platform/ScriptedPrompter.h"
#include "views/TVFMLoader.h"
#include "views/forms/TVFMForm.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace pelor;
using namespace pelor::views;

namespace {

// Times opening a 150-field entry form, and moving it to another row, beside hand-written widgets
// that show the same data. Each benchmark builds a Store with fresh tables and an open grid, and
// places the grid on its first row before timing starts. The form side goes from loaderOf through
// CreateControls and ReadRecord; the hand side goes from buildByHand to fillByHand, with an
// optional catalogue lookup in describeByHand. Both take field names, places and library choices
// from the same small index functions, so a change there reaches both sides.
constexpr int kFields = 150;
constexpr int kCombos = 10;
constexpr int kLibRows = 20;

QString field(int i) { return QStringLiteral("F%1").arg(i); }
QString chName(int i) { return QStringLiteral("字段%1").arg(i); }
// Even fields use P_A and odd ones P_B, so the ten combo boxes split five and five.
QString lib(int i) { return i % 2 ? QStringLiteral("P_B") : QStringLiteral("P_A"); }
QString libCh(int i) { return i % 2 ? QStringLiteral("乙库") : QStringLiteral("甲库"); }
// The last ten fields, 140 to 149, are combo boxes; the rest are edits.
bool isCombo(int i) { return i >= kFields - kCombos; }
// Fields fill three columns of 50 rows. Field 73 is the 24th row of the second column, at top 592
// and left 310. The lowest row starts at 1216, which stays inside the form's height of 1300.
int rowOf(int i) { return 40 + 24 * (i % 50); }
int colOf(int i) { return 10 + 300 * (i / 50); }

// Everything one benchmark run needs. Members are destroyed in reverse order, so row goes before
// the grid it reads from, the grid before the connection, and the temporary directory last. Keep
// that order when adding members.
struct Store {
    QTemporaryDir dir;
    TDM_Conn dm;
    ScriptedPrompter prompter;
    FakeClock clock;
    ProgramEnd end;
    std::unique_ptr<ViewContext> ctx;
    std::unique_ptr<GridDataSet> grid;
    std::unique_ptr<GridFormDataSet> row;
    bool ok = false;

    Session session() { return Session{dm, prompter, clock, end, dir.path()}; }
};

// Builds the tables from nothing on each call. The drops come first because a PostgreSQL database
// keeps the tables of an earlier run, and their failures are ignored because a new database has
// none.
bool makeTables(Store& s)
{
    Database& db = s.dm.DBServer;
    for (const char* t : {"D_FILE1", "F_D_FILE1", "P_A", "F_P_A", "P_B", "F_P_B", "S_ALL"})
        db.exec(QStringLiteral("DROP TABLE ") + QLatin1String(t));
    SchemaBuilder builder(s.session());
    if (!builder.CreateCatalogTable(QStringLiteral("S_ALL")))
        return false;
    // More fields than the builder takes at once: the table and its catalogue by hand.
    QString columns = QStringLiteral("DID int NOT NULL PRIMARY KEY");
    for (int i = 0; i < kFields; ++i)
        columns += QLatin1Char(',') + field(i) + QStringLiteral(" varchar(50)");
    if (!db.exec(QStringLiteral("CREATE TABLE D_FILE1 (") + columns + QLatin1Char(')'))
        || !db.exec(QStringLiteral("CREATE TABLE F_D_FILE1 (DID int, FIELDNAME varchar(32), CHNAME varchar(64), "
                                   "FIELDTYPE int, LENGTH int, FCATTR int)")))
        return false;
    // One catalogue row per field ties the column name to its Chinese name, for instance F0 to
    // 字段0.
    for (int i = 0; i < kFields; ++i)
        if (!db.exec(QStringLiteral("INSERT INTO F_D_FILE1 VALUES(?,?,?,1,50,0)"), {i + 1, field(i), chName(i)}))
            return false;
    for (int l = 0; l < 2; ++l) {
        // Without this the second library would be created with the first one's definitions as
        // well as its own.
        builder.ClearFieldDefs();
        builder.AddFieldDef({"DID", "ID", 3, 0, 1, 1, 1, 21, 0});
        builder.AddFieldDef({"DM", "代码", 1, 10, 0, 0, 0, 0, 0});
        builder.AddFieldDef({"MC", "名称", 1, 40, 0, 0, 0, 0, 0});
        // The update gives the library the Chinese name and the type 2 by which findLibraries
        // looks it up in S_ALL.
        if (!builder.CreateCatalogedTable(lib(l), libCh(l), 1, 2, QStringLiteral("F_") + lib(l), QStringLiteral("DID"))
            || !db.exec(QStringLiteral("UPDATE S_ALL SET TBLCHNAME=?, TBLTYPE=2 WHERE TBLENNAME=?"), {libCh(l), lib(l)}))
            return false;
        for (int r = 1; r <= kLibRows; ++r)
            if (!db.exec(QStringLiteral("INSERT INTO ") + lib(l) + QStringLiteral("(DID,DM,MC) VALUES(?,?,?)"),
                         {r, QString::number(r), QStringLiteral("名称%1").arg(r)}))
                return false;
    }
    // Two rows are enough for the next-row benchmarks, which go back and forth between them.
    for (int r = 1; r <= 2; ++r) {
        QString cols = QStringLiteral("DID");
        QString marks = QStringLiteral("?");
        QVariantList values{r};
        for (int i = 0; i < kFields; ++i) {
            cols += QLatin1Char(',') + field(i);
            marks += QStringLiteral(",?");
            // A combo field stores a code from 1 to 20, so it is always found in its library.
            // Field 140 holds 2 in the first row and 3 in the second, which makes each row change
            // move the combo box as well. Edits get texts such as 值0-1.
            values << (isCombo(i) ? QString::number((i + r) % kLibRows + 1) : QStringLiteral("值%1-%2").arg(i).arg(r));
        }
        if (!db.exec(QStringLiteral("INSERT INTO D_FILE1(") + cols + QStringLiteral(") VALUES(") + marks + QLatin1Char(')'), values))
            return false;
    }
    return true;
}

// Never returns null: after a failure the Store comes back with ok false and the database's
// message is logged. Callers must test ok before they use grid or row, since neither is made when
// the connection or the tables fail.
std::unique_ptr<Store> store(bool postgres)
{
    auto s = std::make_unique<Store>();
    if (!s->dm.Connect(bench::BenchConnString(postgres), s->dir.path()) || !makeTables(*s)) {
        qWarning("%s", qPrintable(s->dm.DBServer.lastError()));
        return s;
    }
    s->ctx = std::make_unique<ViewContext>(s->session());
    s->grid = std::make_unique<GridDataSet>(s->dm.DBServer);
    KeyedSelect sel;
    sel.list = QStringLiteral("DID AS \"DID\"");
    // DID takes column 0 of the grid, which is why fillByHand reads field i from column i + 1.
    QList<DataSetColumn> cols{{QStringLiteral("DID"), QStringLiteral("DID"), 3}};
    for (int i = 0; i < kFields; ++i) {
        // The Chinese name serves as the column alias, the same name the form's components carry
        // as their field name.
        sel.list += QLatin1Char(',') + field(i) + QStringLiteral(" AS \"") + chName(i) + QLatin1Char('"');
        cols.append({chName(i), field(i), 1});
    }
    sel.table = QStringLiteral("D_FILE1");
    sel.where = QStringLiteral(" WHERE 1=1 ");
    sel.orderBy = QStringLiteral("DID");
    s->ok = s->grid->open(sel, cols);
    if (!s->ok)
        qWarning("%s", qPrintable(s->grid->lastError()));
    s->row = std::make_unique<GridFormDataSet>(*s->grid, QStringLiteral("D_FILE1"));
    return s;
}

// The view of the form: a label and an edit or a combo box per field.
std::unique_ptr<TVFMLoader> loaderOf(Store& s)
{
    // The loader keeps a plain pointer to the Store's row and is built on its context, so the
    // Store has to outlive it.
    auto l = std::make_unique<TVFMLoader>(*s.ctx);
    l->LibCode = QStringLiteral("1");
    l->LibType = ltLibFile;
    l->qryType = 1;
    TViewRecord& v = l->View();
    v.ViewLibType = ltLibFile;
    v.SqlLines() << QStringLiteral("SELECT");
    // Gives one line per field, such as F0 AS "字段0", with a comma after each but the last.
    // ParseSqlAliases is called further down, once all the lines are in place.
    for (int i = 0; i < kFields; ++i)
        v.SqlLines() << QStringLiteral("  ") + field(i) + QStringLiteral(" AS \"") + chName(i)
                            + (i + 1 < kFields ? QStringLiteral("\",") : QStringLiteral("\""));
    v.SqlLines() << QStringLiteral("FROM D_FILE1");
    v.Bounds = {0, 0, 899, 1299};
    for (int i = 0; i < kFields; ++i) {
        // Right and bottom edges are inclusive here: a label from 10 to 89 is the 80 pixels wide
        // that buildByHand passes to setGeometry. The form's bounds of 899 and 1299 likewise mean
        // 900 by 1300.
        auto label = NewComponent(v, etLabel, {colOf(i), rowOf(i), colOf(i) + 79, rowOf(i) + 19});
        label->setName(QStringLiteral("LBL_") + chName(i));
        label->setCaption(chName(i));
        l->ComponentsList().push_back(std::move(label));
        auto c = NewComponent(v, isCombo(i) ? etComboBox : etEdit, {colOf(i) + 85, rowOf(i), colOf(i) + 284, rowOf(i) + 19});
        c->setName(QStringLiteral("EDT_") + chName(i));
        c->setFieldName(chName(i));
        // The combo box shows the library's 名称 while the record holds its 代码, so both columns have
        // to be named.
        if (isCombo(i)) {
            c->setParamLib(libCh(i));
            c->setOptionExpr(QStringLiteral("$名称"));
            c->ValueField = QStringLiteral("代码");
        }
        l->ComponentsList().push_back(std::move(c));
    }
    l->ParseSqlAliases();
    l->Query = s.row.get();
    return l;
}

// Builds the view description, panel and controls anew in each iteration, then reads the record
// and applies the initial values. Tearing them down falls inside the timing as well, as it does
// for the hand-built form.
void BM_FormOpen(benchmark::State& state)
{
    auto s = store(state.range(0) == 1);
    if (!s->ok) {
        state.SkipWithError("no database");
        return;
    }
    s->grid->first();
    // Taken after the tables are filled and the grid is open, so the counter covers only the
    // statements of the loop.
    const quint64 statements = s->dm.DBServer.statementCount();
    for (auto _ : state) {
        auto loader = loaderOf(*s);
        TVFMForm panel;
        panel.resize(900, 1300);
        panel.attach(*loader);
        loader->CreateControls();
        loader->ReadRecord();
        loader->ApplyInitialValues();
        benchmark::DoNotOptimize(panel.children().size());
        // The panel is declared after the loader and so is destroyed first. Detaching it here
        // keeps the loader from holding a view that is gone.
        loader->setView(nullptr);
    }
    // kAvgIterations divides the difference by the number of iterations, giving statements per
    // opened form.
    state.counters["statements"] = benchmark::Counter(double(s->dm.DBServer.statementCount() - statements),
                                                      benchmark::Counter::kAvgIterations);
    // Any message put to the user marks the run as failed, since a form that reports a problem has
    // not done the work being compared.
    if (!s->prompter.shown().isEmpty())
        state.SkipWithError(qPrintable(s->prompter.texts().first()));
}

// The panel owns the widgets as their Qt parent, so the pointers are valid only as long as it
// lives. Edits and combos are each kept in field order, and codes runs parallel to combos;
// fillByHand depends on both.
struct HandForm {
    std::unique_ptr<QWidget> panel;
    std::vector<QLineEdit*> edits;
    std::vector<QComboBox*> combos;
    std::vector<std::vector<QString>> codes;  // the code of each combo item
};

// The combo items of a library: the names shown, the codes kept beside them.
void readLibrary(Database& db, const QString& table, QStringList& names, std::vector<QString>& codes)
{
    Query q(db);
    q.open(QStringLiteral("SELECT * FROM ") + table);
    for (; !q.eof(); q.next()) {
        // Name and code are appended together, so a position in one list fits the other in
        // whatever order the rows arrive.
        names << q.text(QStringLiteral("MC"));
        codes.push_back(q.text(QStringLiteral("DM")));
    }
}

// Writes the grid's current row into the widgets. Two counters walk the edits and the combos
// separately: field 139 is the last edit, number 139, and field 140 is combo 0.
void fillByHand(HandForm& f, GridDataSet& grid)
{
    int e = 0, c = 0;
    for (int i = 0; i < kFields; ++i) {
        const QString value = grid.value(i + 1).toString();
        if (!isCombo(i)) {
            f.edits[size_t(e++)]->setText(value);
            continue;
        }
        const auto& codes = f.codes[size_t(c)];
        // The stored code's position in the list is also the item's index, so code 2 in second
        // place selects index 1. A code that is not found gives -1, which leaves nothing selected.
        const auto at = std::find(codes.begin(), codes.end(), value);
        f.combos[size_t(c++)]->setCurrentIndex(at == codes.end() ? -1 : int(at - codes.begin()));
    }
}

HandForm buildByHand(Store& s)
{
    HandForm f;
    f.panel = std::make_unique<QWidget>();
    f.panel->resize(900, 1300);
    QStringList names[2];
    std::vector<QString> codes[2];
    // Each library is read once and its lists are shared by five combo boxes, which keeps this to
    // two selects per form.
    for (int l = 0; l < 2; ++l)
        readLibrary(s.dm.DBServer, lib(l), names[l], codes[l]);
    const QFont font(QStringLiteral("宋体"), 11);
    for (int i = 0; i < kFields; ++i) {
        auto* label = new QLabel(chName(i), f.panel.get());
        // Labels take the odd numbers and combo boxes the even ones, so field 140 has C281 and
        // C282.
        label->setObjectName(QStringLiteral("C%1").arg(2 * i + 1));
        label->setGeometry(colOf(i), rowOf(i), 80, 20);
        label->setFont(font);
        const QRect r(colOf(i) + 85, rowOf(i), 200, 20);
        if (isCombo(i)) {
            auto* combo = new QComboBox(f.panel.get());
            combo->setObjectName(QStringLiteral("C%1").arg(2 * i + 2));
            combo->setEditable(true);
            combo->setGeometry(r);
            combo->setFont(font);
            combo->addItems(names[i % 2]);
            f.combos.push_back(combo);
            f.codes.push_back(codes[i % 2]);
        } else {
            auto* edit = new QLineEdit(f.panel.get());
            edit->setObjectName(QStringLiteral("Edt_") + field(i));
            edit->setGeometry(r);
            edit->setFont(font);
            // Matches the varchar(50) of the column.
            edit->setMaxLength(50);
            f.edits.push_back(edit);
        }
    }
    // Filling comes last, because it indexes the finished lists of edits and combos.
    fillByHand(f, *s.grid);
    return f;
}

// The plain lower bound for BM_FormOpen: the same widgets and values, without any view
// description.
void BM_HandOpen(benchmark::State& state)
{
    auto s = store(state.range(0) == 1);
    if (!s->ok) {
        state.SkipWithError("no database");
        return;
    }
    s->grid->first();
    const quint64 statements = s->dm.DBServer.statementCount();
    for (auto _ : state) {
        HandForm f = buildByHand(*s);
        benchmark::DoNotOptimize(f.panel->children().size());
    }
    state.counters["statements"] = benchmark::Counter(double(s->dm.DBServer.statementCount() - statements),
                                                      benchmark::Counter::kAvgIterations);
}

// The view the form opens, by the shortest path: each component's kind, name, caption or field,
// place, font and library in a plain list, and the field aliases read from the view's select
// list. The entry form builds the same from its view model; the hand build has it in its code.
struct HandComponent {
    // Holds a label or an input alike; library and option stay empty for anything but a combo box.
    int kind = 0;
    QString name, text, library, option;
    QRect place;
    QFont font;
};

struct HandLibrary {
    QString table, nameColumn, codeColumn;
};

struct HandView {
    std::vector<HandComponent> components;
    std::vector<std::pair<QString, QString>> aliases;  // alias, expression
    std::vector<HandLibrary> libraries;
};

// Each library's table from the catalogue (both in one select) and the columns of its 名称 and 代码
// from its field catalogue, as the combo boxes need them.
void findLibraries(Store& s, HandView& v)
{
    // Runs three selects, one on S_ALL and one on each library's field catalogue. The libraries
    // come in whatever order the database returns them, so position 0 need not be P_A.
    Database& db = s.dm.DBServer;
    Query q(db);
    q.open(QStringLiteral("SELECT TBLCHNAME,TBLENNAME FROM S_ALL WHERE TBLTYPE=2 AND TBLCHNAME IN (?,?)"),
           {libCh(0), libCh(1)});
    // All table names are collected before the next loop, which opens new selects on the same
    // Query.
    for (; !q.eof(); q.next())
        v.libraries.push_back({q.value(1).toString().trimmed(), {}, {}});
    for (HandLibrary& l : v.libraries) {
        q.open(QStringLiteral("SELECT FIELDNAME,CHNAME FROM F_") + l.table + QStringLiteral(" WHERE FCATTR<21"));
        for (; !q.eof(); q.next()) {
            const QString ch = q.value(1).toString().trimmed();
            if (ch == QStringLiteral("名称"))
                l.nameColumn = q.value(0).toString().trimmed();
            else if (ch == QStringLiteral("代码"))
                l.codeColumn = q.value(0).toString().trimmed();
        }
    }
}

HandView describeByHand(Store& s)
{
    HandView v;
    findLibraries(s, v);
    // Room for a label and an input per field, 300 in all, so the vector never moves its contents
    // while it grows.
    v.components.reserve(2 * kFields);
    const QFont font(QStringLiteral("宋体"), 11);
    QString select = QStringLiteral("SELECT ");
    for (int i = 0; i < kFields; ++i) {
        v.components.push_back({etLabel, QStringLiteral("LBL_") + chName(i), chName(i), {}, {},
                                QRect(colOf(i), rowOf(i), 80, 20), font});
        v.components.push_back({isCombo(i) ? etComboBox : etEdit, QStringLiteral("EDT_") + chName(i), chName(i),
                                isCombo(i) ? libCh(i) : QString(), isCombo(i) ? QStringLiteral("$名称") : QString(),
                                QRect(colOf(i) + 85, rowOf(i), 200, 20), font});
        select += field(i) + QStringLiteral(" AS \"") + chName(i) + (i + 1 < kFields ? QStringLiteral("\",") : QStringLiteral("\""));
    }
    select += QStringLiteral(" FROM D_FILE1");
    const qsizetype from = select.indexOf(QLatin1String(" FROM "));
    // The 7 skips "SELECT " and the length stops before " FROM ". Splitting at commas works
    // because neither names nor aliases contain one. The views point into select, which must stay
    // unchanged until the loop ends.
    for (const QStringView item : QStringView(select).mid(7, from - 7).split(QLatin1Char(','))) {
        // For F0 AS "字段0" the separator is found at 2, so the left part gives the expression F0
        // and the part from 6 on gives the alias, stripped of its quotes.
        const qsizetype as = item.lastIndexOf(QLatin1String(" AS "));
        if (as >= 0)
            v.aliases.emplace_back(item.mid(as + 4).trimmed().toString().remove(QLatin1Char('"')),
                                   item.left(as).trimmed().toString());
    }
    return v;
}

// The hand build with the view it stands for described beside it, and the libraries' tables and
// columns looked up in the catalogue: the floor of the entry form's open, which reads all of them
// as data.
void BM_HandOpenWithView(benchmark::State& state)
{
    auto s = store(state.range(0) == 1);
    if (!s->ok) {
        state.SkipWithError("no database");
        return;
    }
    s->grid->first();
    const quint64 statements = s->dm.DBServer.statementCount();
    for (auto _ : state) {
        HandView v = describeByHand(*s);
        HandForm f = buildByHand(*s);
        // Makes sure that the lookup really found both libraries and a name column, so an empty
        // result can't pass for a fast one.
        if (v.libraries.size() != 2 || v.libraries[0].nameColumn.isEmpty())
            state.SkipWithError("libraries not found in the catalogue");
        benchmark::DoNotOptimize(v.components.data());
        benchmark::DoNotOptimize(f.panel->children().size());
    }
    state.counters["statements"] = benchmark::Counter(double(s->dm.DBServer.statementCount() - statements),
                                                      benchmark::Counter::kAvgIterations);
}

// Opens the form once, outside the timing; the loop covers only the move in the grid and
// ReadRecord into the existing controls.
void BM_FormNextRow(benchmark::State& state)
{
    auto s = store(state.range(0) == 1);
    if (!s->ok) {
        state.SkipWithError("no database");
        return;
    }
    s->grid->first();
    auto loader = loaderOf(*s);
    TVFMForm panel;
    panel.attach(*loader);
    loader->CreateControls();
    loader->ReadRecord();
    for (auto _ : state) {
        // With two rows, next succeeds from the first and fails from the second, where first takes
        // over. Each iteration therefore shows a different row from the one before.
        if (!s->grid->next())
            s->grid->first();
        loader->ReadRecord();
    }
    // Needed for the same reason as in BM_FormOpen: the panel is destroyed before the loader.
    loader->setView(nullptr);
    if (!s->prompter.shown().isEmpty())
        state.SkipWithError(qPrintable(s->prompter.texts().first()));
}

// Moves through the rows exactly as BM_FormNextRow does, but sets the widgets through fillByHand.
void BM_HandNextRow(benchmark::State& state)
{
    auto s = store(state.range(0) == 1);
    if (!s->ok) {
        state.SkipWithError("no database");
        return;
    }
    s->grid->first();
    HandForm f = buildByHand(*s);
    for (auto _ : state) {
        if (!s->grid->next())
            s->grid->first();
        fillByHand(f, *s->grid);
    }
}

}  // namespace

BENCHMARK(BM_HandOpen)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandOpenWithView)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormOpen)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
// A row change is reported in microseconds, while opening a form is reported in milliseconds.
BENCHMARK(BM_HandNextRow)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FormNextRow)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // Offscreen is only the default here, so a platform set in the environment is kept. It has to
    // be settled before QApplication is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
