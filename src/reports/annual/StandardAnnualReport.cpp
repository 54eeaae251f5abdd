// SPDX-License-Identifier: GPL-3.0-or-later
#include "StandardAnnualReport.h"

#include "core/Database.h"
#include "core/FieldLengths.h"
#include "core/DbRoutines.h"
#include "core/Lookups.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/RowNumbers.h"
#include "core/Session.h"
#include "core/UserState.h"
#include "platform/FileChoice.h"
#include "platform/exchange/Workbook.h"

#include <QFileInfo>
#include <QSet>

#include <cmath>

namespace pelor {

namespace {

// Turns one annual report workbook into at most one row in each of three linked tables. The work
// has two phases: reading the mapped fields and their cells fills a LevelRow per level and the
// text lengths are checked, and only then does a transaction insert the rows from the top level
// down, the number of each becoming the PID of the next. Failures travel upward as false or an
// empty optional, with the text in *error. Only the outermost action shows boxes, and it replaces
// the detailed text by one general message.
struct Level {
    const char* prefix;  // the table is prefix + code
    int sheet;
    const char* codeColumn;
    const char* nameColumn;
};

const Level kLevels[] = {
    {"D_PRJ", 1, "PRJCODE", "PRJNAME"},
    {"D_VOL", 2, "KEYWORD", "TITLE"},
    {"D_FILE", 3, "KEYWORD", "TITLE"},
};

// A level's row as it is to be written: its table, its mapped columns and their values.
struct LevelRow {
    QString table;
    QStringList columns;
    QVariantList values;
};

// Returns false so that a caller can report and leave in one statement; with a null error the text
// is dropped.
bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// The row and column of a mapped Chinese name: after "nb", the number up to the first "_" and
// the number after it.
bool cellOfName(const QString& chName, int* row, int* column)
{
    // The first two characters are cut unseen, the caller having tested them: "nb12_3" leaves
    // "12_3", which gives row 12 and column 3.
    const QString rest = chName.mid(2);
    const qsizetype bar = rest.indexOf(QLatin1Char('_'));
    if (bar < 0)
        return false;
    bool rowOk = false, columnOk = false;
    *row = rest.left(bar).toInt(&rowOk);
    *column = rest.mid(bar + 1).toInt(&columnOk);
    // "nb1_2_3" fails because "2_3" is not a number, and "nb0_1" fails on the range. Both outputs
    // may already be overwritten when this returns false.
    return rowOk && columnOk && *row >= 1 && *row <= kSheetRows && *column >= 1 && *column <= kSheetColumns;
}

// Everything the level writes, read before the transaction begins: the mapped fields and the
// values of their cells.
bool prepareLevel(Session& session, const Workbook& book, const Level& level, int typeCode, LevelRow& out,
                  QString* error)
{
    out.table = QLatin1String(level.prefix) + QString::number(typeCode);
    const auto fields = ReadAnnualReportFields(session, out.table, error);
    if (!fields)
        return false;
    // Looked up even when no field is mapped, so a workbook lacking one of the three sheets fails
    // although that level would write no row.
    const Sheet* sheet = book.sheet(level.sheet);
    if (!sheet)
        return fail(error, QStringLiteral("工作簿中没有第%1个工作表").arg(level.sheet));
    // Starts with the columns the INSERT names by itself, so that a mapped field cannot name one
    // of them again. The comparison is in upper case: a field "Title" collides with TITLE.
    QSet<QString> taken;
    for (const char* fixed : {"DID", "PID", "QZH", "STATUS", "ATTR", "ATTREX", level.codeColumn, level.nameColumn})
        taken.insert(QLatin1String(fixed));
    for (const AnnualReportField& f : *fields) {
        // One column named twice is refused by most servers; refused alike everywhere.
        if (taken.contains(f.fieldName.toUpper()))
            return fail(error, QStringLiteral("字段 %1 重复").arg(f.fieldName));
        taken.insert(f.fieldName.toUpper());
        const auto number = AnnualCellNumber(*sheet, f.row, f.column);
        if (!number)
            return fail(error, QStringLiteral("第%1个工作表第%2行第%3列不是数字: %4")
                                   .arg(level.sheet)
                                   .arg(f.row)
                                   .arg(f.column)
                                   .arg(sheet->text(f.row, f.column)));
        // Columns and values grow together; the INSERT pairs them by position.
        out.columns << f.fieldName;
        out.values << (f.fieldType == 3 ? QVariant(*number) : QVariant(QString::number(*number)));
    }
    return true;
}

}  // namespace

// A failed query, no row, a null code and a code that is not a whole number all give none. The
// ORDER BY keeps the choice stable when several types bear the name.
std::optional<int> AnnualReportTypeCode(Session& session)
{
    bool ok = false;
    const QVariant code = session.db().scalar(
        QStringLiteral("SELECT CODE FROM S_DALX WHERE CHNAME=? ORDER BY DID"), {kAnnualTypeName}, &ok);
    if (!ok || code.isNull())
        return std::nullopt;
    bool isNumber = false;
    const int c = code.toString().trimmed().toInt(&isNumber);
    return isNumber ? std::optional<int>(c) : std::nullopt;
}

std::optional<QList<AnnualReportField>> ReadAnnualReportFields(Session& session, const QString& table,
                                                                QString* error)
{
    // The table name is joined into the SQL text, where no bound parameter can stand, so it has to
    // be a plain identifier first.
    if (!IsPlainIdentifier(table)) {
        fail(error, QStringLiteral("表名 %1 不合法").arg(table));
        return std::nullopt;
    }
    Query q(session.db());
    if (!q.open(QStringLiteral("SELECT FIELDNAME, CHNAME, FIELDTYPE FROM F_") + table
                + QStringLiteral(" ORDER BY DID"))) {
        fail(error, q.lastError());
        return std::nullopt;
    }
    QList<AnnualReportField> fields;
    for (; !q.eof(); q.next()) {
        const QString chName = q.value(1).toString().trimmed();
        // Just these two spellings mark a mapped field; "Nb1_1" is passed over like an ordinary
        // name.
        if (!chName.startsWith(QLatin1String("nb")) && !chName.startsWith(QLatin1String("NB")))
            continue;
        AnnualReportField f{q.value(0).toString().trimmed(), q.value(2).toInt(), 0, 0};
        // A marked name without a readable cell, such as "nb_5", stops the reading instead of
        // being skipped, so no mapped field is lost silently.
        if (!cellOfName(chName, &f.row, &f.column)) {
            fail(error, QStringLiteral("字段名称 %1 中没有行号与列号").arg(chName));
            return std::nullopt;
        }
        fields << f;
    }
    // An error while fetching must not pass for the end of the list, or mapped fields would be
    // missing without a message.
    if (!q.lastError().isEmpty()) {
        fail(error, q.lastError());
        return std::nullopt;
    }
    // Only catalogued columns enter the statement's text.
    for (const AnnualReportField& f : std::as_const(fields)) {
        if (!IsCataloguedField(session, table, f.fieldName)) {
            fail(error, QStringLiteral("%1 不是 %2 的字段").arg(f.fieldName, table));
            return std::nullopt;
        }
    }
    return fields;
}

// Numbers, dates and texts all become a double first and share one range check and one rounding:
// 2.5 gives 3, -2.5 gives -3, and the text " 12.4 " gives 12.
std::optional<qint64> AnnualCellNumber(const Sheet& sheet, int row, int column)
{
    const Cell& cell = sheet.cell(row, column);
    double d = cell.number;  // a date by its day number, as the sheet keeps it
    if (cell.kind == CellKind::Empty)
        return 0;
    if (cell.kind == CellKind::Text) {
        const QString t = sheet.textOf(cell).trimmed();
        if (t.isEmpty())
            return 0;
        bool ok = false;
        d = t.toDouble(&ok);
        if (!ok)
            return std::nullopt;
    }
    if (!std::isfinite(d) || std::fabs(d) >= 9.2e18)
        return std::nullopt;
    return qint64(std::llround(d));
}

bool ImportStandardAnnualReport(Session& session, int typeCode, const QString& year, const QString& path,
                                QString* error)
{
    const auto book = ReadWorkbook(path, error);
    if (!book)
        return false;
    const QString title = QFileInfo(path).fileName();
    const QString fonds = StateOf(session).CurrentUser.QZH;
    LevelRow rows[3];
    // All three levels are read before any row is written, so a bad cell on sheet 3 is found
    // before the project exists.
    for (int i = 0; i < 3; ++i) {
        if (!prepareLevel(session, *book, kLevels[i], typeCode, rows[i], error))
            return false;
    }
    Database& db = session.db();
    // Every text bound for a row fits its column, on every kind alike, before anything is written.
    for (int i = 0; i < 3; ++i) {
        const LevelRow& r = rows[i];
        if (r.columns.isEmpty())
            continue;
        FieldLengths lengths;
        if (!lengths.read(db, r.table))
            return fail(error, lengths.error());
        const QStringList names = QStringList{QStringLiteral("QZH"), QLatin1String(kLevels[i].codeColumn),
                                              QLatin1String(kLevels[i].nameColumn)}
                                  + r.columns;
        // Names and values must keep the same order: the fonds under QZH, the year under the code
        // column, the file name under the name column, then the mapped pairs.
        if (const auto fault = lengths.check(names, QVariantList{fonds, year, title} + r.values))
            return fail(error, FieldFaultMessage(*fault));
    }
    // From here a failure returns without reaching commit, which keeps a project from being left
    // behind without its volume or file.
    Transaction tx(db);
    if (!tx.ok())
        return fail(error, db.lastError());
    // The project has no level above it and gets PID 0.
    int parent = 0;
    for (int i = 0; i < 3; ++i) {
        const LevelRow& r = rows[i];
        if (r.columns.isEmpty()) {
            // No row here: the next level still points at the number it would have had.
            parent = TakeRowNumbers(db, r.table, 1);
            if (parent < 0)
                return fail(error, db.lastError());
            continue;
        }
        // %4 takes the mapped columns and %5 one ",?" for each, so two fields add ",?,?". The
        // joined names come from kLevels and the catalogue check; the values are bound.
        const QString sql =
            QStringLiteral("INSERT INTO %1(DID,PID,QZH,STATUS,ATTR,ATTREX,%2,%3,%4) VALUES(?,?,?,0,0,2,?,?%5)")
                .arg(r.table, QLatin1String(kLevels[i].codeColumn), QLatin1String(kLevels[i].nameColumn),
                     r.columns.join(QLatin1Char(',')), QStringLiteral(",?").repeated(r.columns.size()));
        const QVariantList head{QVariant(), parent, fonds, year, title};
        // The number is known only inside the call, so the first bind is left blank and filled
        // here. Each call copies the binds anew and can run again with another number.
        const int did = InsertNumberedRow(db, r.table, [&](int number) {
            QVariantList binds = head + r.values;
            binds[0] = number;
            return db.exec(sql, binds);
        });
        if (did < 0)
            return fail(error, db.lastError());
        parent = did;
    }
    if (!tx.commit())
        return fail(error, db.lastError());
    return true;
}

// The type is looked up first, so the user is not asked for a year or a file when the import
// cannot go on. Cancelling either question returns false without a message.
bool ReadStandardAnnualReport(Session& session, AnnualYearAsker& years, FileChoice& files)
{
    const auto code = AnnualReportTypeCode(session);
    if (!code) {
        MsgWarn(session.prompter, kNoAnnualTypeText);
        return false;
    }
    const auto year = years.askYear();
    if (!year)
        return false;
    const auto path = files.openFileName(QString(), kAnnualWorkbookFilter);
    if (!path)
        return false;
    // The transaction has ended, with its rows or without, before either box is shown.
    if (!ImportStandardAnnualReport(session, *code, *year, *path)) {
        MsgWarn(session.prompter, kAnnualImportFailedText);
        return false;
    }
    MsgInfo(session.prompter, kAnnualImportDoneText);
    return true;
}

}  // namespace pelor
