// SPDX-License-Identifier: GPL-3.0-or-later
// The web publication fields of a table (S_WYFBZD): the publishing dialog's rows, in order, each
// a publication name and the Chinese name of its field, and their save.
#pragma once

#include "core/TreeFillers.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace pelor {

struct Session;

struct PublishRow {
    QString name;   // the publication name
    QString field;  // the Chinese name of the field
};

class WebPublishFields {
public:
    explicit WebPublishFields(Session& session) : m_s(session) {}

    void Load();
    const TreeNodes& Tree() const { return m_tree; }

    void ChooseTable(const QString& table);
    QString Table() const { return m_table; }
    const QStringList& Fields() const { return m_fields; }
    const QList<PublishRow>& Rows() const { return m_rows; }

    // Adds (name, name) unless a row's publication name contains the name already.
    bool AddField(const QString& name);
    void Rename(int index, const QString& name);
    void Delete(int index);
    int MoveUp(int index);
    int MoveDown(int index);

    // 保存: rewrites the table's rows in list order.
    void Save();

private:
    Session& m_s;
    TreeNodes m_tree;
    QString m_table;
    QStringList m_fields;
    QList<PublishRow> m_rows;
};

}  // namespace pelor
