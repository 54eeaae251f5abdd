// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/import/DataPreview.h"

#include "core/Query.h"
#include "core/TDM_Conn.h"

namespace pelor {

// Runs a SELECT over a connection of its own and offers the result to a Qt view as a table model
// that grows by pages. Open drops what was shown before, connects, starts the statement and reads
// the first page; from then on the view drives the reading through canFetchMore and fetchMore
// until the query is at its end. Rows once read stay in m_rows, so data answers without touching
// the database. m_more means that the open query still has unread rows.
PreviewRows::PreviewRows(QObject* parent) : QAbstractTableModel(parent) {}

PreviewRows::~PreviewRows() { Close(); }

bool PreviewRows::IsSingleSelect(const QString& statement)
{
    QString s = statement.trimmed();
    while (s.endsWith(QLatin1Char(';')))
        s.chop(1);
    // Quoted texts may hold a ";": only what stands outside quotes counts.
    QChar quote;
    for (const QChar ch : std::as_const(s)) {
        // A doubled quote closes the text and opens it again at once, so in 'a'';b' the ";" still
        // counts as quoted.
        if (!quote.isNull()) {
            if (ch == quote)
                quote = QChar();
        } else if (ch == QLatin1Char('\'') || ch == QLatin1Char('"')) {
            quote = ch;
        } else if (ch == QLatin1Char(';')) {
            return false;
        }
    }
    // The seventh character must be white space: "SELECT *" passes, "selection" fails at its "i".
    return s.left(6).compare(QLatin1String("select"), Qt::CaseInsensitive) == 0
           && (s.size() == 6 || s.at(6).isSpace());
}

bool PreviewRows::Open(const QString& connString, const QString& programDir, const QString& statement)
{
    Close();
    beginResetModel();
    bool ok = false;
    if (!IsSingleSelect(statement)) {
        m_error = QStringLiteral("not a single SELECT");
    } else {
        m_conn = std::make_unique<TDM_Conn>();
        if (!m_conn->Connect(connString, programDir)) {
            m_error = m_conn->DBServer.lastError();
        } else {
            m_query = std::make_unique<Query>(m_conn->DBServer);
            if (!m_query->openStreamed(statement)) {
                m_error = m_conn->DBServer.lastError();
            } else {
                for (int i = 0; i < m_query->columnCount(); ++i)
                    m_columns.append(m_query->columnName(i));
                m_more = !m_query->eof();
                ok = true;
            }
        }
    }
    if (!ok) {
        // The query goes before the connection whose DBServer it was built on; Close keeps the
        // same order.
        m_query.reset();
        m_conn.reset();
    }
    endResetModel();
    // The first page waits for endResetModel, since rows must not be announced as inserted while
    // the model is being reset.
    if (ok)
        fetchMore({});
    return ok;
}

void PreviewRows::Close()
{
    beginResetModel();
    m_query.reset();
    m_conn.reset();
    m_columns.clear();
    m_rows.clear();
    m_more = false;
    endResetModel();
}

int PreviewRows::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int PreviewRows::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_columns.size()); }

QVariant PreviewRows::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    return m_rows[size_t(index.row())].value(index.column());
}

QVariant PreviewRows::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return m_columns.value(section);
    return section + 1;
}

bool PreviewRows::canFetchMore(const QModelIndex& parent) const { return !parent.isValid() && m_more; }

void PreviewRows::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid() || !m_more || !m_query)
        return;
    // The page is gathered aside because beginInsertRows needs the exact range beforehand: 950
    // rows arrive as 400, 400 and 150, the last announced as 800 to 949.
    std::vector<QVariantList> page;
    for (int n = 0; n < kPage && !m_query->eof(); ++n) {
        QVariantList row;
        for (int i = 0; i < m_columns.size(); ++i)
            row.append(m_query->value(i));
        page.push_back(std::move(row));
        m_query->next();
    }
    m_more = !m_query->eof();
    if (page.empty())
        return;
    const int first = int(m_rows.size());
    beginInsertRows({}, first, first + int(page.size()) - 1);
    for (auto& row : page)
        m_rows.push_back(std::move(row));
    endInsertRows();
}

}  // namespace pelor
