// SPDX-License-Identifier: GPL-3.0-or-later
// The title-click sort of the loaded rows: the key list reordered by the server (the statement
// with its cap as it was opened, ordered by the column and DID), or in memory when every row is
// held; the titles show the arrow of the sorted column.
#include "ArchiveGrid.h"

#include "core/GridListRoutines.h"

#include <QCollator>
#include <QDateTime>
#include <QLocale>

namespace pelor {

QString ArchiveGrid::BaseTitle(int column) const
{
    const QString name = m_adq.columnName(column);
    static const QHash<QString, QString> titles = {
        {QStringLiteral("CREATOR"), QStringLiteral("创建者")},
        {QStringLiteral("CREATETIME"), QStringLiteral("创建时间")},
        {QStringLiteral("EDITOR"), QStringLiteral("修改者")},
        {QStringLiteral("EDITTIME"), QStringLiteral("修改时间")}};
    return titles.value(name.toUpper(), name);
}

QString ArchiveGrid::ColumnTitle(int column) const
{
    const QString base = BaseTitle(column);
    // The arrow while the rows are in the order of the click (a reload orders them anew).
    if (column == 0 || column != SortColumn || m_sortText.isEmpty()
        || m_adq.selected().orderBy != m_sortText)
        return base;
    return base + (SortDescending ? DescendingArrow() : AscendingArrow());
}

bool ArchiveGrid::TitleClick(int column)
{
    GridDataSet& q = m_adq;
    if (!q.isOpen() || column < 0 || column >= q.columnCount())
        return false;
    QStringList titles;
    for (int i = 0; i < q.columnCount(); ++i)
        titles.append(ColumnTitle(i));
    // Column 0 stands for no sorted column: it sorts ascending every time and shows no arrow.
    if (SortColumn != column)
        titles[column] = BaseTitle(column);
    const TitleSort sort = SortByTitle(titles, column, q.columnName(column));
    SortColumn = column;
    SortDescending = column != 0 && sort.descending;
    const bool ok = sortRows(column, SortDescending);
    // The current row keeps its place in the new order under another record number.
    if (ok)
        DoAfterScroll();
    emitLabels();
    return ok;
}

bool ArchiveGrid::sortRows(int column, bool descending)
{
    GridDataSet& q = m_adq;
    if (q.editing() && !q.post())
        return false;
    const DataSetColumn& c = q.column(column);
    const Dialect& d = m_con ? m_con->dialect() : m_session.dialect();
    const QString dir = descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    const QString field = c.fieldName.isEmpty() ? c.name : c.fieldName;
    QString byField = d.sqlName(field);
    if (c.fieldType == 1)
        byField = d.orderText(byField);
    const QString orderBy = byField + dir + QStringLiteral(",DID");
    q.disableControls();
    bool ok = false;
    if (q.allRowsHeld()) {
        static const QCollator pinyin(QLocale(QLocale::Chinese, QLocale::China));
        auto less = [type = c.fieldType](const QVariant& a, const QVariant& b) {
            switch (type) {
            case 1: return pinyin.compare(a.toString(), b.toString()) < 0;
            case 3: return a.toLongLong() < b.toLongLong();
            case 6: return a.toDouble() < b.toDouble();
            case 11: return a.toDateTime() < b.toDateTime();
            default: return a.toString() < b.toString();
            }
        };
        ok = q.reorderHeld(column, descending, less, orderBy);
    } else {
        const KeyedSelect& s = q.selected();
        QString text;
        if (s.limit <= 0) {
            text = QStringLiteral("SELECT DID FROM ") + s.table + s.where + QStringLiteral(" ORDER BY ") + orderBy;
        } else {
            // The capped set as it was opened, then ordered anew.
            QString byAlias = d.quoteAlias(c.name);
            if (c.fieldType == 1)
                byAlias = d.orderText(byAlias);
            const QString did = d.quoteAlias(QStringLiteral("DID"));
            text = QStringLiteral("SELECT ") + did + QStringLiteral(" FROM (") + GridDataSet::StatementText(d, s)
                   + QStringLiteral(") T ORDER BY ") + byAlias + dir + QLatin1Char(',') + did;
        }
        ok = q.reorder(text, s.binds, orderBy);
    }
    q.enableControls();
    if (ok)
        m_sortText = orderBy;
    return ok;
}

}  // namespace pelor
