// SPDX-License-Identifier: GPL-3.0-or-later
#include "Templates.h"

#include "controls/fielddef/FieldTypes.h"
#include "controls/fielddef/TColParams.h"

#include <QFile>
#include <QRegularExpression>

// Parses the line-based template text into protection classes and templates, then picks a
// template's rows for one archive type. Parsing runs top to bottom with a current target: a group
// or template line sets it, and row lines append to it. Classes and groups must therefore stand
// above the lines that use them. Conditions are checked while parsing but evaluated only when rows
// are asked for, so one parsed set serves different archive types.
static void initFieldDefResource() { Q_INIT_RESOURCE(fielddef); }

namespace pelor {

namespace {

// Expects a condition that validWhen accepted. The numbers are compared as text: "mode!=1,3" gives
// the list 1 and 3, so mode 3 is listed and the row is left out, while mode 2 keeps it.
bool modeMatches(const QString& when, int mode)
{
    const bool negate = when.startsWith(QLatin1String("mode!="));
    const QStringList modes = when.mid(negate ? 6 : 5).split(QLatin1Char(','));
    const bool listed = modes.contains(QString::number(mode));
    return negate ? !listed : listed;
}

bool rowApplies(const QString& when, bool attached, const TemplateInputs& in)
{
    if (when.isEmpty())
        return true;
    if (when == QLatin1String("attached"))
        return attached;
    if (when == QLatin1String("class"))
        return in.hasClassTable;
    return modeMatches(when, in.managementMode);
}

// Whatever passes here and is not empty, "attached" or "class" has the mode form, which is why
// rowApplies can hand the rest to modeMatches unchecked.
bool validWhen(const QString& when)
{
    static const QRegularExpression mode(QStringLiteral("^mode!?=\\d+(,\\d+)*$"));
    return when.isEmpty() || when == QLatin1String("attached") || when == QLatin1String("class")
           || mode.match(when).hasMatch();
}

// Any token but "*" becomes an empty cell, so a row line can hold a placeholder where a flag is
// off; the fields are split at blanks and cannot be empty themselves.
QString flag(const QString& token) { return token == QLatin1String("*") ? token : QString(); }

}  // namespace

const FieldTemplates& FieldTemplates::builtIn()
{
    // Parsed once, on the first call; a missing or faulty resource ends the program there.
    static const FieldTemplates templates = [] {
        // Q_INIT_RESOURCE may not be used inside a namespace, hence the helper outside pelor.
        initFieldDefResource();
        QFile file(QStringLiteral(":/fielddef/templates.def"));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("the templates of new tables are missing from the program");
        QString error;
        FieldTemplates t = parse(QString::fromUtf8(file.readAll()), &error);
        if (!error.isEmpty())
            qFatal("templates.def: %s", qPrintable(error));
        return t;
    }();
    return templates;
}

FieldTemplates FieldTemplates::parse(const QString& text, QString* error)
{
    FieldTemplates t;
    QHash<QString, QList<Row>> groups;
    QList<Row>* target = nullptr;
    Entry* current = nullptr;
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Returns a new empty object, so rows read before the fault never reach the caller.
    auto fail = [&](int line, const QString& why) {
        if (error)
            *error = QStringLiteral("line %1: %2").arg(line).arg(why);
        return FieldTemplates();
    };
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = lines.at(n).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList f = line.split(QRegularExpression(QStringLiteral("\\s+")));
        const QString head = f.first();
        if (head == QLatin1String("@class")) {
            if (f.size() != 3)
                return fail(n + 1, QStringLiteral("a class needs a letter and its columns"));
            std::uint32_t bits = 0;
            // Columns "0,1,3" give 1 + 2 + 8 = 11.
            for (const QString& c : f.at(2).split(QLatin1Char(',')))
                bits |= 1u << c.toInt();
            t.m_classes.insert(f.at(1), TRowParam::fromBits(bits));
        } else if (head == QLatin1String("@group") && f.size() == 2) {
            // The pointers refer into the hashes, where an insertion may move entries; each line
            // that can insert a group or template sets them again.
            target = &groups[f.at(1)];
            current = nullptr;
        } else if (head == QLatin1String("@template") && f.size() == 2) {
            current = &t.m_templates[f.at(1)];
            t.m_order.append(f.at(1));
            target = &current->rows;
        } else if (head.startsWith(QLatin1Char('+'))) {
            const QString group = head.mid(1);
            if (!current || !groups.contains(group))
                return fail(n + 1, QStringLiteral("unknown group ") + group);
            // Without the word "attached", group rows under that condition are left out of this
            // template.
            const bool attached = f.size() > 1 && f.at(1) == QLatin1String("attached");
            for (const Row& r : groups.value(group)) {
                current->rows.append(r);
                current->attached.append(attached);
            }
        } else {
            if (!target || f.size() < 9 || f.size() > 10)
                return fail(n + 1, QStringLiteral("a row needs nine or ten fields"));
            if (!t.m_classes.contains(f.at(8)) || TypeNameToCode(f.at(2)) == 0)
                return fail(n + 1, QStringLiteral("unknown class or type"));
            Row r;
            r.when = f.size() == 10 ? f.at(9) : QString();
            if (!validWhen(r.when))
                return fail(n + 1, QStringLiteral("unknown condition ") + r.when);
            // The cells follow the grid's column order, starting with the empty mark column. The
            // class letter in field 8 is no cell; it becomes the mask.
            r.preset.cells = {QString(),        f.at(0),         f.at(1),
                              f.at(2),          f.at(3),         flag(f.at(4)),
                              flag(f.at(5)),    flag(f.at(6)),   f.at(7),
                              FieldAttrNames().first()};
            r.preset.mask = t.m_classes.value(f.at(8));
            target->append(r);
            // Keeps this list parallel to the rows, as rows() reads both by one index.
            if (current)
                current->attached.append(true);
        }
    }
    return t;
}

QList<PresetRow> FieldTemplates::rows(const QString& name, const TemplateInputs& in) const
{
    QList<PresetRow> out;
    const auto it = m_templates.constFind(name);
    if (it == m_templates.constEnd())
        return out;
    for (int i = 0; i < it->rows.size(); ++i) {
        const Row& r = it->rows.at(i);
        if (rowApplies(r.when, it->attached.at(i), in))
            out.append(r.preset);
    }
    return out;
}

}  // namespace pelor
