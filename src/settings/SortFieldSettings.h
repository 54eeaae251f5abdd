// SPDX-License-Identifier: GPL-3.0-or-later
// The default sort fields of a table (S_XTPXZD): the sort dialog's state and its save, and the
// reader that turns the stored rows into an order.
#pragma once

#include "core/TreeFillers.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace pelor {

struct Session;

struct SortRow {
    QString field;  // the Chinese name
    QString state;  // 升序 or 降序
};

// "FIELDNAME PXFS" of the table's rows in DID order, joined by ","; empty without rows.
QString DefaultSortOrder(Session& session, const QString& table);

class SortFieldSettings {
public:
    explicit SortFieldSettings(Session& session) : m_s(session) {}

    void Load();
    const TreeNodes& Tree() const { return m_tree; }

    // A node without children: its table becomes current, with its fields and stored order.
    void ChooseTable(const QString& table);
    QString Table() const { return m_table; }
    const QStringList& Fields() const { return m_fields; }
    const QList<SortRow>& Rows() const { return m_rows; }

    // Adds (field, 升序) unless a row's field contains the name already.
    bool AddField(const QString& name);
    void RemoveRow(int index);
    // The selected row moved; the selection afterwards.
    int MoveUp(int index);
    int MoveDown(int index);

    void PressColumn(const QString& caption) { m_pressedColumn = caption; }
    bool StateBoxShown() const;
    void SetState(int index, const QString& state);

    // 保存: rewrites the table's rows in list order.
    void Save();

private:
    Session& m_s;
    TreeNodes m_tree;
    QString m_table;
    QStringList m_fields;
    QList<SortRow> m_rows;
    QString m_pressedColumn;
};

}  // namespace pelor
