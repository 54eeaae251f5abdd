// SPDX-License-Identifier: GPL-3.0-or-later
#include "TableDefs.h"

#include "core/DbRoutines.h"

#include <QFile>
#include <QRegularExpression>

// The data file lives in a static library, whose resources the linker keeps only when asked.
static void initSchemaResource() { Q_INIT_RESOURCE(schema); }

namespace pelor {

namespace {

const QString kNone = QStringLiteral("-");

QString orNothing(const QString& s) { return s == kNone ? QString() : s; }

bool readInt(const QString& s, int& out)
{
    if (s == kNone) {
        out = 0;
        return true;
    }
    bool ok = false;
    out = s.toInt(&ok);
    return ok;
}

bool readWhen(const QString& s, SeedWhen& out)
{
    if (s == QLatin1String("made")) out = SeedWhen::Made;
    else if (s == QLatin1String("always")) out = SeedWhen::Always;
    else if (s == QLatin1String("caller")) out = SeedWhen::Caller;
    else return false;
    return true;
}

bool readFailure(const QString& s, SeedFailure& out)
{
    if (s == QLatin1String("report")) out = SeedFailure::Report;
    else if (s == QLatin1String("quiet")) out = SeedFailure::Quiet;
    else if (s == QLatin1String("fail")) out = SeedFailure::Fail;
    else return false;
    return true;
}

// A name as the data writes it: a plain identifier once its placeholders are filled.
bool plainTemplate(const QString& name)
{
    static const QRegularExpression placeholder(QStringLiteral("\\{[a-z]+\\}"));
    QString s = name;
    s.replace(placeholder, QStringLiteral("X"));
    return IsPlainIdentifier(s);
}

const TableDef* findIn(const QList<TableDef>& list, const QString& name)
{
    for (const auto& t : list)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

}  // namespace

FieldDef TextField(const char* name, int length)
{
    FieldDef f;
    f.fieldName = QLatin1String(name);
    f.fieldType = 1;
    f.length = length;
    return f;
}

const FieldDef* TableDef::field(const QString& fieldName) const
{
    for (const auto& f : fields)
        if (f.fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

const TableDefs& TableDefs::builtIn()
{
    static const TableDefs defs = [] {
        initSchemaResource();
        QFile file(QStringLiteral(":/schema/tables.def"));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("the table definitions are missing from the program");
        QString error;
        TableDefs d = parse(QString::fromUtf8(file.readAll()), &error);
        if (!error.isEmpty())
            qFatal("the table definitions are damaged: %s", qPrintable(error));
        return d;
    }();
    return defs;
}

TableDefs TableDefs::parse(const QString& text, QString* error)
{
    TableDefs d;
    enum class Block { None, Table, Layout, Seed } block = Block::None;
    const QStringList lines = text.split(QLatin1Char('\n'));
    auto fail = [&](int lineNo, const QString& why) {
        if (error)
            *error = QStringLiteral("line %1: %2").arg(lineNo).arg(why);
        return TableDefs();
    };
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNo = i + 1;
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList f = line.split(QLatin1Char('\t'));
        const QString& head = f[0];
        if (head == QLatin1String("@table") || head == QLatin1String("@layout")) {
            const bool isTable = head == QLatin1String("@table");
            if (f.size() != (isTable ? 7 : 3))
                return fail(lineNo, QStringLiteral("wrong number of fields"));
            TableDef t;
            t.name = f[1];
            if (isTable) {
                t.caption = orNothing(f[2]);
                if (!readInt(f[3], t.tblAttr) || !readInt(f[4], t.tblType))
                    return fail(lineNo, QStringLiteral("TBLATTR and TBLTYPE must be numbers"));
                t.catalogue = orNothing(f[5]);
                t.key = orNothing(f[6]);
            } else {
                t.key = orNothing(f[2]);
            }
            if (!plainTemplate(t.name) || (!t.catalogue.isEmpty() && !plainTemplate(t.catalogue)))
                return fail(lineNo, QStringLiteral("not a plain name"));
            QList<TableDef>& list = isTable ? d.m_tables : d.m_layouts;
            if (findIn(list, t.name))
                return fail(lineNo, QStringLiteral("defined twice: ") + t.name);
            list.append(t);
            block = isTable ? Block::Table : Block::Layout;
            continue;
        }
        if (head == QLatin1String("@seed")) {
            if (f.size() != 7)
                return fail(lineNo, QStringLiteral("wrong number of fields"));
            SeedSet s;
            s.table = f[1];
            s.columns = f[2].split(QLatin1Char(','));
            if (!readWhen(f[3], s.when) || !readFailure(f[4], s.onFailure))
                return fail(lineNo, QStringLiteral("unknown seed mode"));
            s.rowMessage = orNothing(f[5]);
            s.openMessage = orNothing(f[6]);
            const TableDef* t = findIn(d.m_tables, s.table);
            if (!t)
                return fail(lineNo, QStringLiteral("seed rows of an undefined table"));
            for (const auto& c : s.columns)
                if (!t->field(c))
                    return fail(lineNo, QStringLiteral("no such column: ") + c);
            if (d.seeds(s.table))
                return fail(lineNo, QStringLiteral("seed rows given twice"));
            d.m_seeds.append(s);
            block = Block::Seed;
            continue;
        }
        if (head.startsWith(QLatin1Char('@')))
            return fail(lineNo, QStringLiteral("unknown block ") + head);
        switch (block) {
        case Block::None:
            return fail(lineNo, QStringLiteral("row outside a block"));
        case Block::Seed: {
            SeedSet& s = d.m_seeds.last();
            if (f.size() > s.columns.size())
                return fail(lineNo, QStringLiteral("more values than columns"));
            QStringList row = f;
            while (row.size() < s.columns.size())
                row.append(QString());
            s.rows.append(row);
            break;
        }
        case Block::Table:
        case Block::Layout: {
            if (f.size() != 8)
                return fail(lineNo, QStringLiteral("a column row has eight fields"));
            FieldDef c;
            c.fieldName = f[0];
            c.chName = orNothing(f[1]);
            if (!IsPlainIdentifier(c.fieldName))
                return fail(lineNo, QStringLiteral("not a plain column name: ") + c.fieldName);
            int* numbers[] = {&c.fieldType, &c.length, &c.notNull, &c.notDup, &c.notInWeb,
                              &c.fcAttr};
            for (int k = 0; k < 6; ++k)
                if (!readInt(f[2 + k], *numbers[k]))
                    return fail(lineNo, QStringLiteral("not a number: ") + f[2 + k]);
            TableDef& t = block == Block::Table ? d.m_tables.last() : d.m_layouts.last();
            if (t.field(c.fieldName))
                return fail(lineNo, QStringLiteral("column given twice: ") + c.fieldName);
            t.fields.append(c);
            break;
        }
        }
    }
    for (const auto& t : d.m_tables)
        if (t.fields.isEmpty())
            return fail(lines.size(), QStringLiteral("a table without columns: ") + t.name);
    if (error)
        error->clear();
    return d;
}

const TableDef* TableDefs::find(const QString& name) const { return findIn(m_tables, name); }

const TableDef* TableDefs::layout(const QString& name) const { return findIn(m_layouts, name); }

const SeedSet* TableDefs::seeds(const QString& table) const
{
    for (const auto& s : m_seeds)
        if (s.table.compare(table, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

QString FillPlaceholders(const QString& text, const TableParams& params)
{
    // One pass over the text, so that a value holding braces is not filled again.
    static const QRegularExpression placeholder(QStringLiteral("\\{([a-z]+)\\}"));
    QString out;
    qsizetype from = 0;
    for (auto it = placeholder.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out += text.mid(from, m.capturedStart() - from);
        const auto value = params.constFind(m.captured(1));
        out += value == params.constEnd() ? m.captured(0) : *value;
        from = m.capturedEnd();
    }
    return out + text.mid(from);
}

bool Instantiate(const TableDef& def, const TableParams& params, TableDef& out)
{
    static const QRegularExpression placeholder(QStringLiteral("\\{([a-z]+)\\}"));
    out = def;
    TableParams p = params;
    auto filled = [&](const QString& text) {
        for (auto it = placeholder.globalMatch(text); it.hasNext();)
            if (!p.contains(it.next().captured(1)))
                return false;
        return true;
    };
    if (!filled(def.name))
        return false;
    out.name = FillPlaceholders(def.name, p);
    p.insert(QStringLiteral("table"), out.name);
    if (!filled(def.caption) || !filled(def.catalogue))
        return false;
    out.caption = FillPlaceholders(def.caption, p);
    out.catalogue = FillPlaceholders(def.catalogue, p);
    return IsPlainIdentifier(out.name)
           && (out.catalogue.isEmpty() || IsPlainIdentifier(out.catalogue));
}

}  // namespace pelor
