// SPDX-License-Identifier: GPL-3.0-or-later
// What the sort dialog and the publication dialog share: the business tree, the chosen table with
// its user fields, and an ordered list of rows of two texts built from those fields, saved by
// rewriting the table's rows of a settings table.
#pragma once

#include "core/TreeFillers.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace pelor {

struct Session;

// A row of the list; its first text is what a new field may not be contained in.
struct FieldListRow {
    QString first;
    QString second;
};

class TableFieldList {
public:
    virtual ~TableFieldList() = default;

    void Load();
    const TreeNodes& Tree() const { return m_tree; }

    // A node without children: its table becomes current, with its fields and stored rows.
    void ChooseTable(const QString& table);
    QString Table() const { return m_table; }
    const QStringList& Fields() const { return m_fields; }
    const QList<FieldListRow>& Rows() const { return m_rows; }

    // Adds the field's row unless a row's first text contains its name already.
    bool AddField(const QString& name);
    void RemoveRow(int index);
    // The selected row moved; the selection afterwards.
    int MoveUp(int index);
    int MoveDown(int index);

protected:
    // Kind: the settings list of FillFieldSettingList (0 sort fields, 1 publication fields).
    TableFieldList(Session& session, int kind) : m_s(session), m_kind(kind) {}
    virtual FieldListRow newRow(const QString& name) const = 0;

    // Rewrites the current table's rows of Settings from the list: valuesOf gives a row's values
    // after its DID and the table's name, given the FIELDNAME of the row's Chinese field name
    // (fieldOf), or nothing for a row not stored. Tells the outcome as the dialogs do.
    void saveRows(const QString& settings, const QString& insertSql,
                  const std::function<QString(const FieldListRow&)>& fieldOf,
                  const std::function<QVariantList(const FieldListRow&, const QString&)>& valuesOf);

    Session& m_s;
    QList<FieldListRow> m_rows;

private:
    int m_kind;
    TreeNodes m_tree;
    QString m_table;
    QStringList m_fields;
};

}  // namespace pelor
