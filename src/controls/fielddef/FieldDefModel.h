// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of a field-definition grid: per definition row its ten cell texts and its read-only
// mask (none: every cell editable, the row deletable). Rows are addressed as the grid numbers
// them: row 0 is the title row, definition rows are 1..DefinitionRows(); the model's own rows
// are those definition rows, so a view shows the titles as its header.
#pragma once

#include "controls/fielddef/TColParams.h"
#include "controls/fielddef/TRowParam.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <optional>

namespace pelor {

struct FdRow {
    QStringList cells = QStringList(kFdColumnCount, QString());
    std::optional<TRowParam> mask;
};

class FieldDefModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit FieldDefModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool moveRows(const QModelIndex& src, int from, int count, const QModelIndex& dst,
                  int to) override;

    int DefinitionRows() const { return m_rows.size(); }
    // Grid rows from 1; an index outside the rows reads empty and writes nothing.
    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString& text);
    const FdRow& rowAt(int row) const { return m_rows.at(row - 1); }
    void setRow(int row, const FdRow& r);
    const std::optional<TRowParam>& mask(int row) const { return m_rows.at(row - 1).mask; }
    void setMask(int row, const std::optional<TRowParam>& mask);
    bool isReadOnly(int col, int row) const;

    // Makes the grid hold n definition rows, keeping the first ones (new rows empty).
    void setDefinitionRows(int n);
    void appendRow(const FdRow& r);
    // Inserts before grid row `row`; the rows from there on move one lower.
    void insertRowAt(int row, const FdRow& r);
    void removeRowAt(int row);
    // Moves a definition row to the place of another (grid rows), as a dragged row moves.
    bool moveDefinitionRow(int from, int to);

    static QString caption(int col);

private:
    QList<FdRow> m_rows;
};

}  // namespace pelor
