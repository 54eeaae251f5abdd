// SPDX-License-Identifier: GPL-3.0-or-later
// What the personal-settings forms of an archive data grid edit: the user's INI text held in
// memory (one for both forms), the listed fields with their shown, repeated, counted and
// followed flags, and the preview columns' order and widths; saved into the user's S_USER row by
// replacing only this grid's sections in the text the row holds at that moment, so that what
// another session stored meanwhile survives.
#pragma once

#include "controls/grid/UserSettingsStore.h"
#include "core/Session.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace pelor {

class GridSettingsEditor {
public:
    struct Field {
        QString chName;
        QString fieldName;
        bool shown = true;
        QString newRow;  // "重复", "自增" or empty
        bool follow = false;
    };
    // A column of the preview, in the preview's current order when saving.
    struct PreviewColumn {
        QString name;       // the result column's name (the Chinese name, or a bookkeeping field)
        QString fieldName;  // the table column
        QString title;
        bool visible = true;
        int width = -1;
    };

    GridSettingsEditor(const Session& session, const QString& user, const QString& table, int modeType,
                       int volType);

    // The caption of the settings form for the table.
    static QString Caption(const QString& table);
    // Integer from 设置.ini, 1 when absent.
    int ReadSetting(const QString& section, const QString& key) const;

    // Reads the stored text (the user's, else ROOT's) and the fields; false when a statement
    // failed.
    bool Open();
    bool storedSettings() const { return m_store.found(); }
    bool fileTable() const { return m_table.toUpper().contains(QLatin1String("D_FILE")); }
    QString section() const { return m_k; }
    bool sectionExists() const;
    IniFile& ini() { return m_store.ini(); }
    QList<Field>& fields() { return m_fields; }

    // The preview's columns from the grid's result columns: the system columns hidden (the
    // bookkeeping ones shown to ROOT when allowed), then those stored as hidden.
    QList<PreviewColumn> PreparePreview(const QList<PreviewColumn>& resultColumns) const;

    // The settings form's save: the fields' flags and the preview's order and widths.
    bool Save(const QList<PreviewColumn>& preview);
    // The order form's save: the positions of the listed titles.
    bool SaveOrder(const QStringList& titles);

private:
    // Writes the sections into the user's row, merged into what the row holds now.
    bool store(const QStringList& sections);
    bool isRoot() const { return m_user.compare(QLatin1String("ROOT"), Qt::CaseInsensitive) == 0; }

    Session m_session;
    QString m_user, m_table, m_k;
    int m_modeType, m_volType;
    UserSettingsStore m_store;
    QList<Field> m_fields;
};

// The text without the section (its header and keys).
QString IniTextWithoutSection(const QString& text, const QString& section);

}  // namespace pelor
