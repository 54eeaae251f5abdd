// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of a source table as the import wizards preview them: a connection of its own made
// from the source's connection string by core's connection layer, one SELECT run on it, and
// the rows read a page at a time as a view scrolls to them (never the whole table at once).
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <memory>
#include <vector>

namespace pelor {

class Query;
class TDM_Conn;

class PreviewRows : public QAbstractTableModel {
public:
    static constexpr int kPage = 400;

    explicit PreviewRows(QObject* parent = nullptr);
    ~PreviewRows() override;

    // Connects and runs the statement, which must be one SELECT; false (the model empty) when
    // the text is anything else or the connection or the statement fails.
    bool Open(const QString& connString, const QString& programDir, const QString& statement);
    void Close();
    QString lastError() const { return m_error; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // True for a text that is a single SELECT statement (a trailing ";" allowed).
    static bool IsSingleSelect(const QString& statement);

private:
    std::unique_ptr<TDM_Conn> m_conn;
    std::unique_ptr<Query> m_query;
    QStringList m_columns;
    std::vector<QVariantList> m_rows;
    bool m_more = false;
    QString m_error;
};

}  // namespace pelor
