// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/statistics/DataStatistics.h"

#include "controls/print/SqlScan.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/SharedLookups.h"
#include "core/UserState.h"
#include "platform/exchange/Workbook.h"

#include <QHash>
#include <QSet>

namespace pelor {

// Completes the statement of a statistics scheme with the rows a user may count, runs it, and
// turns the result into an editable table, chart data or a workbook. The text helpers work on
// plain strings and expect the condition to carry its own leading Where. ResultTable reads a
// result completely into memory, so later edits change that copy and not the database. The chart
// and the export take captions and rows as arguments instead of a table, and both read cells by
// position, so the order of the columns decides what each one means.
bool IsLoanTable(const QString& table)
{
    return table.trimmed().compare(QLatin1String("S_BORROW"), Qt::CaseInsensitive) == 0;
}

// The name is trimmed and put in upper case first because the set holds upper case names and is
// searched exactly.
bool RawRowsAreArchiveRows(const QString& table)
{
    static const QSet<QString> others = {QStringLiteral("S_BORROW"), QStringLiteral("S_LOG"),
                                         QStringLiteral("S_LOGIN")};
    return !others.contains(table.trimmed().toUpper());
}

// Both tests must hold: a user with an empty QZH is not bound, nor is one whose role text contains
// the marker anywhere.
bool IsBoundToFonds(const TCurrentUser& user)
{
    return !user.QZH.isEmpty() && !user.RoleText.contains(QStringLiteral("(多全宗管理员)"));
}

QString NeutraliseAttrTerm(const QString& condition)
{
    const qsizetype at = FindWord(condition, QStringLiteral("ATTR="));
    if (at < 0)
        return condition;
    QString out = condition;
    // Five is the length of "ATTR=", so only the name and the equals sign go and the compared
    // value stays: "ATTR=0" becomes "0=0", which holds for each row.
    out.replace(at, 5, QStringLiteral("0="));
    return out;
}

QString CompleteCondition(Session& session, const QString& table, const QString& condition)
{
    // The test finds S_ anywhere in the name, not just at its start. Such tables return here, so
    // they get neither the ATTR nor the QZH term added below.
    if (table.toUpper().contains(QStringLiteral("S_")))
        return NeutraliseAttrTerm(condition);
    // Both added terms begin with "and", so the condition must already hold a Where with at least
    // one term.
    QString out = condition + QStringLiteral(" and ( ATTR=0)");
    if (session.state && IsBoundToFonds(session.state->CurrentUser))
        out += QStringLiteral(" AND  QZH in ") + GetUserFondsList(session, session.state->CurrentUser.UserCode);
    return out;
}

// The select, condition and group are joined without separators, so each piece has to bring its
// own blanks. The order stands outside the brackets, where the captions of the inner select are
// ordinary column names of temp.
QString StatisticsQueryText(const StatisticsStatement& st)
{
    return QStringLiteral("Select * from (") + st.select + st.condition + st.group + QStringLiteral(") temp ")
           + st.order;
}

QString RawRowsCondition(const QString& condition)
{
    // Six characters are the blank and the word Where: " Where QZH='1'" gives " QZH='1'". The
    // count is fixed, so the text must begin in exactly that form.
    return condition.mid(6);
}

// --- The result table --------------------------------------------------------------------------

bool ResultTable::open(Session& session, const QString& sql, QString* error)
{
    // Closing first means that a failing statement leaves no rows of the previous result behind,
    // and listeners hear openChanged(false) before the new run.
    close();
    Query q(session.db());
    if (!q.open(sql)) {
        if (error)
            *error = q.lastError();
        return false;
    }
    QStringList captions;
    for (int c = 0; c < q.columnCount(); ++c)
        captions << q.columnName(c);
    QList<QVariantList> rows;
    for (; !q.eof(); q.next()) {
        QVariantList line;
        line.reserve(captions.size());
        for (int c = 0; c < captions.size(); ++c)
            line << q.value(c);
        rows << line;
    }
    assign(captions, rows);
    return true;
}

// openChanged(true) is sent even when the table was already open, so a listener must cope with
// hearing it twice in a row. The signal follows the end of the reset, when the new captions and
// rows can be read.
void ResultTable::assign(const QStringList& captions, const QList<QVariantList>& rows)
{
    beginResetModel();
    m_captions = captions;
    m_rows = rows;
    m_open = true;
    endResetModel();
    emit openChanged(true);
}

void ResultTable::close()
{
    if (!m_open)
        return;
    beginResetModel();
    m_captions.clear();
    m_rows.clear();
    m_open = false;
    endResetModel();
    emit openChanged(false);
}

void ResultTable::appendEmptyRow()
{
    insertEmptyRow(int(m_rows.size()));
}

void ResultTable::insertEmptyRow(int row)
{
    if (!m_open)
        return;
    // A position outside the table is moved to the nearest end: -1 inserts at the top, and 9 in a
    // table of three rows appends.
    row = std::clamp(row, 0, int(m_rows.size()));
    beginInsertRows({}, row, row);
    // The new row gets one null value per caption because setData writes into an existing cell by
    // index. Cells left untouched stay null and are left out by the export.
    m_rows.insert(row, QVariantList(m_captions.size()));
    endInsertRows();
}

void ResultTable::deleteRow(int row)
{
    if (!m_open || row < 0 || row >= m_rows.size())
        return;
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
}

int ResultTable::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ResultTable::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_captions.size());
}

QVariant ResultTable::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    // Display and edit share the stored value, so an editor starts with what the cell shows.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return cell(index.row(), index.column());
    return {};
}

bool ResultTable::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.row() >= m_rows.size())
        return false;
    m_rows[index.row()][index.column()] = value;
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags ResultTable::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::NoItemFlags;
}

// Only the horizontal captions come from the result; the vertical header keeps Qt's default row
// numbers.
QVariant ResultTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_captions.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

// --- The chart as data -------------------------------------------------------------------------

std::optional<ChartData> BuildChartData(const QStringList& captions, const QList<QVariantList>& rows)
{
    ChartData out;
    // With two columns nothing is merged: two rows with the same label give two categories and two
    // points. Without rows the result is one untitled series without points, not nullopt.
    if (captions.size() == 2) {
        ChartSeries series;
        if (!rows.isEmpty())
            series.title = rows.first().value(0).toString().trimmed();
        for (const QVariantList& r : rows) {
            const QString label = r.value(0).toString();
            out.categories << label;
            series.points.append({label, r.value(1).toDouble()});
        }
        out.series << series;
        return out;
    }
    if (captions.size() != 3)
        return std::nullopt;
    out.stacked = true;
    // The first pass only records the distinct categories and sets with their positions, in order
    // of first appearance. All of them must be known before the points are laid out.
    QHash<QString, int> categoryAt;
    QHash<QString, int> seriesAt;
    for (const QVariantList& r : rows) {
        const QString category = r.value(0).toString().trimmed();
        if (!categoryAt.contains(category)) {
            categoryAt.insert(category, int(out.categories.size()));
            out.categories << category;
        }
        const QString set = r.value(1).toString().trimmed();
        if (!seriesAt.contains(set)) {
            seriesAt.insert(set, int(out.series.size()));
            out.series.append({set, {}});
        }
    }
    // Every set has a point per category: the first set's named by the categories, the others' by
    // their own set.
    for (int s = 0; s < out.series.size(); ++s)
        for (const QString& category : std::as_const(out.categories))
            out.series[s].points.append({s == 0 ? category : out.series[s].title, 0});
    // Keys are trimmed just as in the first pass; otherwise the lookup would miss and fall back to
    // position 0. For example (A,x,2), (B,y,3), (A,x,4) gives x the values 6 and 0, and y the
    // values 0 and 3.
    for (const QVariantList& r : rows) {
        const int c = categoryAt.value(r.value(0).toString().trimmed());
        const int s = seriesAt.value(r.value(1).toString().trimmed());
        out.series[s].points[c].value += r.value(2).toDouble();
    }
    return out;
}

// --- The workbook ------------------------------------------------------------------------------

namespace {

// The width a text takes in characters of the default font: Chinese characters take two.
int shownWidth(const QString& text)
{
    int w = 0;
    for (const QChar c : text)
        w += c.unicode() >= 0x2E80 ? 2 : 1;
    return w;
}

}  // namespace

bool ExportResultWorkbook(const QStringList& captions, const QList<QVariantList>& rows, const QString& title,
                          const QString& path, QString* error)
{
    Workbook book;
    Sheet& sheet = book.addSheet(QStringLiteral("Sheet1"));
    // Two rows are added for the title and the captions.
    sheet.reserve(int(rows.size()) + 2);
    sheet.setText(1, 1, QStringLiteral("【") + title.trimmed() + QStringLiteral("】表"));
    QList<int> widths(captions.size(), 0);
    for (int k = 0; k < captions.size(); ++k) {
        sheet.setText(2, k + 1, captions[k]);
        widths[k] = shownWidth(captions[k]);
    }
    int line = 3;
    for (const QVariantList& r : rows) {
        for (int k = 0; k < captions.size(); ++k) {
            const QVariant v = r.value(k);
            // A null cell is skipped before the brackets are added, since it would otherwise be
            // written as "[]".
            if (v.isNull())
                continue;
            const QString text = QLatin1Char('[') + v.toString() + QLatin1Char(']');
            sheet.setText(line, k + 1, text);
            widths[k] = std::max(widths[k], shownWidth(text));
        }
        ++line;
    }
    // The title spans the first column only, as the sheet shows it: it does not widen that column.
    for (int k = 0; k < captions.size(); ++k)
        sheet.setColumnWidth(k + 1, std::min(255, widths[k] + 2));
    return WriteXlsxWorkbook(book, path, error);
}

}  // namespace pelor
