// SPDX-License-Identifier: GPL-3.0-or-later
// The templates of new tables, read from the program's own data file (templates.def): per
// template the definition rows with their protection class and the archive types they suit.
#pragma once

#include "controls/fielddef/TRowParam.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace pelor {

// What a template asks of the archive type it is filled for.
struct TemplateInputs {
    int managementMode = 0;
    bool hasClassTable = false;
};

// One row as the grid shows it: the ten cells and the read-only mask.
struct PresetRow {
    QStringList cells;
    TRowParam mask;
};

class FieldTemplates {
public:
    // The templates compiled into the program.
    static const FieldTemplates& builtIn();
    // Reads templates in the format of templates.def; on a fault the error names the line and
    // the result is empty.
    static FieldTemplates parse(const QString& text, QString* error = nullptr);

    QStringList names() const { return m_order; }
    bool contains(const QString& name) const { return m_templates.contains(name); }
    // The rows of a template for an archive type, in order; empty for an unknown name.
    QList<PresetRow> rows(const QString& name, const TemplateInputs& in) const;
    // The read-only mask of a protection class; {0} for an unknown letter.
    TRowParam classMask(const QString& letter) const { return m_classes.value(letter); }

private:
    struct Row {
        PresetRow preset;
        QString when;  // empty, "attached", "class", "mode=…", "mode!=…"
    };
    struct Entry {
        QList<Row> rows;  // group rows included in place, with their attached switch
        QList<bool> attached;
    };

    QHash<QString, TRowParam> m_classes;
    QHash<QString, Entry> m_templates;
    QStringList m_order;
};

}  // namespace pelor
