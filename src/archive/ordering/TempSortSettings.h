// SPDX-License-Identifier: GPL-3.0-or-later
// Temporary sort settings of a table (临时排序设置): the fields to sort by with their directions,
// kept under a name in TEMPORDER.ini (archived data) or ZBTEMPORDER.ini (collection) in the
// program folder, one section per setting named table "#" name with one key per field in sort
// order (FIELDNAME=ASC or DESC). The names of every section of the file are offered for every
// table; a table without that section shows no fields for it. The dialog hands the grid an
// ORDER BY text for one load.
#pragma once

#include "core/Session.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace pelor {

struct SortFieldItem {
    QString fieldName;
    QString chName;
    bool descending = false;
    // 升序 or 降序, as the list shows it.
    QString directionText() const;
};

class TempSortSettings {
public:
    static const QString kNewSetting;  // "[新建排序设置]"
    static const QString kCaption;     // "系统提示"

    // collection: the collection workspace's file (ZBTEMPORDER.ini).
    TempSortSettings(Session& session, const QString& table, bool collection);

    QString FilePath() const { return m_path; }
    const QString& Table() const { return m_table; }

    // The fields that may be sorted by (user fields, and the bookkeeping ones when 设置.ini lets
    // the creator columns show); false after the message when the catalogue could not be read.
    bool LoadFields();
    const QList<SortFieldItem>& Fields() const { return m_fields; }

    // "[新建排序设置]" and the names of the file's settings, in file order.
    QStringList SettingNames() const { return m_names; }
    // The setting chosen (0: the new one); its fields become the sort fields.
    bool Choose(int index);
    int Chosen() const { return m_chosen; }

    // The sort fields.
    const QList<SortFieldItem>& SortFields() const { return m_sort; }
    // Adds a field not yet among the sort fields; false when it is there already.
    bool Add(const SortFieldItem& field);
    // Removes the sort fields at the positions.
    void Remove(QList<int> positions);
    bool SaveEnabled() const { return m_saveEnabled; }
    bool DeleteEnabled() const { return m_chosen > 0; }

    // 保存排序设置, with its questions and messages; true when saved.
    bool Save();
    // 删除选择的设置: erases the chosen setting's section; true when the file was written.
    bool DeleteChosen();

    // FIELDNAME and direction of each sort field, joined by ",".
    QString OrderByText() const;

private:
    QString section(const QString& name) const { return m_table + QLatin1Char('#') + name; }
    void readNames();
    void tell(const QString& text);

    Session& m_session;
    QString m_table;
    QString m_path;
    QList<SortFieldItem> m_fields;
    QStringList m_names;
    int m_chosen = 0;
    QList<SortFieldItem> m_sort;
    bool m_saveEnabled = false;
};

}  // namespace pelor
