// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/forms/CountGridModel.h"

#include <QDateTime>

namespace pelor {

namespace {

// Feeds a table view from a count result in steps. The view is told of m_shown rows; when it wants
// more, fetchMore first announces rows the result already holds and asks it for further ones,
// passing kPage, when all held rows are shown. After the result is opened or closed, reset must
// run so that m_shown matches it again.
constexpr int kPage = 400;

}  // namespace

CountGridModel::CountGridModel(CountResult& result, QObject* parent) : QAbstractTableModel(parent), m_result(result) {}

int CountGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_shown; }

int CountGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_result.columns().size());
}

QVariant CountGridModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    const QVariant v = m_result.value(index.row(), index.column());
    // Date-times become text here, so the view shows this fixed pattern instead of a locale's
    // format.
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return v;
}

QVariant CountGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < m_result.columns().size()) {
        if (role == Qt::DisplayRole)
            return m_result.columns().at(section).caption;
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool CountGridModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && (m_shown < m_result.fetched() || m_result.canFetchMore());
}

void CountGridModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid())
        return;
    // The rows are read first; the view is told of them after.
    if (m_shown == m_result.fetched())
        m_result.fetchMore(kPage);
    // The result may hold nothing new after the read, and an empty range must not be announced.
    // With 400 rows shown and 650 held, more is 250 and rows 400 to 649 are announced.
    const int more = m_result.fetched() - m_shown;
    if (more <= 0)
        return;
    beginInsertRows({}, m_shown, m_shown + more - 1);
    m_shown += more;
    endInsertRows();
}

void CountGridModel::reset()
{
    beginResetModel();
    m_shown = m_result.fetched();
    endResetModel();
}

}  // namespace pelor
