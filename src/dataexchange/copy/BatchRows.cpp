// SPDX-License-Identifier: GPL-3.0-or-later
#include "BatchRows.h"

#include "core/DriverHandle.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <sqlite3.h>

namespace pelor {

namespace {

// SQLite answers the type a column was declared with, not one of its own; read it by the
// words of the declaration as SQLite itself reads affinities.
BatchField sqliteField(const QString& name, const QString& declared)
{
    BatchField f;
    f.name = name;
    const QString d = declared.toUpper();
    static const QRegularExpression length(QStringLiteral("\\(\\s*(\\d+)"));
    if (d.contains(QLatin1String("DATE")) || d.contains(QLatin1String("TIME")))
        f.kind = BatchFieldKind::DateTime;
    else if (d.contains(QLatin1String("INT")))
        f.kind = BatchFieldKind::Integer;
    else if (d.contains(QLatin1String("CHAR")) || d.contains(QLatin1String("TEXT"))
             || d.contains(QLatin1String("CLOB")) || d.isEmpty())
        f.kind = BatchFieldKind::String;
    else if (d.contains(QLatin1String("BLOB")))
        f.kind = BatchFieldKind::Blob;
    else if (d.contains(QLatin1String("REAL")) || d.contains(QLatin1String("FLOA"))
             || d.contains(QLatin1String("DOUB")) || d.contains(QLatin1String("NUMERIC"))
             || d.contains(QLatin1String("DECIMAL")))
        f.kind = BatchFieldKind::Float;
    if (f.kind == BatchFieldKind::String) {
        const auto m = length.match(d);
        f.size = m.hasMatch() ? m.captured(1).toInt() : 0;
    }
    return f;
}

// Lets the progress window and its cancel button live while rows go by, at most every 20 ms.
class QueueBreathing {
public:
    QueueBreathing() { m_clock.start(); }
    void step()
    {
        if (m_clock.elapsed() < 20)
            return;
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
        m_clock.restart();
    }

private:
    QElapsedTimer m_clock;
};

// The destination's columns by the source's fields: for each field the position among the
// columns the insert names, or -1 when the destination lacks it.
struct ColumnMatch {
    QStringList columns;    // destination names, as the destination spells them
    QList<int> fieldOf;     // per insert column: the source field it takes
};

bool matchColumns(Database& dest, const QString& quotedTable, const QList<BatchField>& fields,
                  ColumnMatch& match, QString& error)
{
    const QString probe = QStringLiteral("SELECT * FROM ") + quotedTable + QStringLiteral(" WHERE 1=0");
    auto q = dest.prepared(probe);
    if (!q || !dest.execute(q, probe, {})) {
        error = dest.lastError();
        return false;
    }
    const QSqlRecord r = q->record();
    q->finish();
    for (int i = 0; i < r.count(); ++i) {
        const QString column = r.fieldName(i);
        for (int f = 0; f < fields.size(); ++f) {
            if (fields[f].name.compare(column, Qt::CaseInsensitive) == 0) {
                match.columns << column;
                match.fieldOf << f;
                break;
            }
        }
    }
    return true;
}

QString insertStatement(const Dialect& d, const QString& quotedTable, const ColumnMatch& match)
{
    QStringList names, marks;
    for (const auto& c : match.columns) {
        names << d.quoteIdentifier(c);
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO ") + quotedTable + QStringLiteral(" (") + names.join(QLatin1Char(','))
           + QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
}

void rowValues(const BatchSource& source, const ColumnMatch& match, QVariantList& values)
{
    values.resize(match.fieldOf.size());
    for (int i = 0; i < match.fieldOf.size(); ++i)
        values[i] = source.value(match.fieldOf[i]);
}

// New rows of a merge go in batches under one savepoint; a batch that fails is undone and its
// rows go again each under its own, so that a refused row is left out alone.
constexpr int kMergeBatch = 500;

void appendPending(Database& dest, const QString& insert, QList<QVariantList>& pending)
{
    if (pending.isEmpty())
        return;
    const bool whole = TryStep(dest, [&] {
        for (const QVariantList& row : std::as_const(pending)) {
            if (!dest.exec(insert, row))
                return false;
        }
        return true;
    });
    if (!whole) {
        for (const QVariantList& row : std::as_const(pending))
            TryStep(dest, [&] { return dest.exec(insert, row); });
    }
    pending.clear();
}

}  // namespace

bool BatchSource::open(Database& db, const QString& sql, const QVariantList& binds, QString& error)
{
    m_fields.clear();
    m_q.reset();
    if (!db.execute(m_q, sql, binds, true)) {
        error = db.lastError();
        return false;
    }
    const QSqlRecord r = m_q->record();
    sqlite3_stmt* stmt = db.kind() == DbKind::Sqlite && m_q->result()
                             ? NativeHandle<sqlite3_stmt>(m_q->result()->handle(), "sqlite3_stmt*")
                             : nullptr;
    for (int i = 0; i < r.count(); ++i) {
        const QSqlField f = r.field(i);
        if (stmt) {
            const char* declared = sqlite3_column_decltype(stmt, i);
            m_fields << sqliteField(f.name(), QString::fromLatin1(declared ? declared : ""));
            continue;
        }
        BatchField b;
        b.name = f.name();
        b.kind = BatchFieldKindOf(QMetaType::Type(f.metaType().id()));
        b.size = b.kind == BatchFieldKind::String ? f.length() : 0;
        m_fields << b;
    }
    return true;
}

QString BatchSource::failure() const
{
    return m_q && m_q->lastError().isValid() ? m_q->lastError().text() : QString();
}

bool CopyBatchRows(Database& dest, const QString& table, BatchSource& source, QString& error)
{
    const QString quoted = dest.dialect().quoteIdentifier(table);
    ColumnMatch match;
    if (!matchColumns(dest, quoted, source.fields(), match, error))
        return false;
    const QString insert = insertStatement(dest.dialect(), quoted, match);
    Transaction work(dest);
    if (!work.ok()) {
        error = dest.lastError();
        return false;
    }
    QueueBreathing queue;
    QVariantList values;
    while (source.next()) {
        rowValues(source, match, values);
        if (!dest.exec(insert, values)) {
            error = dest.lastError();
            return false;
        }
        queue.step();
    }
    error = source.failure();
    if (!error.isEmpty())
        return false;
    if (!work.commit()) {
        error = dest.lastError();
        return false;
    }
    return true;
}

bool MergeBatchRows(Database& dest, const QString& table, BatchSource& source, QString& error)
{
    const QString quoted = dest.dialect().quoteIdentifier(table);
    ColumnMatch match;
    // A table that cannot be read takes no row; the copy itself still stands.
    if (!matchColumns(dest, quoted, source.fields(), match, error))
        return true;
    const QString insert = insertStatement(dest.dialect(), quoted, match);
    int didField = -1;
    for (int f = 0; f < source.fields().size(); ++f) {
        if (source.fields()[f].name.compare(QLatin1String("DID"), Qt::CaseInsensitive) == 0)
            didField = f;
    }
    Transaction work(dest);
    if (!work.ok()) {
        error = dest.lastError();
        return true;
    }
    // By DID: the destination's numbers read once.
    QSet<QString> present;
    bool presentRead = false;
    if (didField >= 0) {
        const QString read = QStringLiteral("SELECT ") + dest.dialect().quoteIdentifier(QStringLiteral("DID"))
                             + QStringLiteral(" FROM ") + quoted;
        std::shared_ptr<QSqlQuery> q;
        if (TryStep(dest, [&] { return dest.execute(q, read, {}); })) {
            presentRead = true;
            while (q->next())
                present.insert(q->value(0).toString());
            q->finish();
        }
    }
    // Without DID: one lookup for every row, each field's term switched on by its own flag,
    // and the whole condition off ("1=0") when no field takes part.
    QList<int> keyFields;  // insert columns whose field is a string or an integer
    QString lookup;
    if (didField < 0) {
        QStringList terms{QStringLiteral("?=1")};
        for (int i = 0; i < match.fieldOf.size(); ++i) {
            const BatchFieldKind k = source.fields()[match.fieldOf[i]].kind;
            if (k != BatchFieldKind::String && k != BatchFieldKind::Integer)
                continue;
            keyFields << i;
            terms << QStringLiteral("(?=0 OR %1=?)").arg(dest.dialect().quoteIdentifier(match.columns[i]));
        }
        lookup = QStringLiteral("SELECT 1 FROM ") + quoted + QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
    }
    QueueBreathing queue;
    QVariantList values, binds;
    QList<QVariantList> pending;
    while (source.next()) {
        queue.step();
        bool append = false;
        if (didField >= 0) {
            const QVariant did = source.value(didField);
            // A row without its number matches no condition and is left out.
            if (!presentRead || did.isNull() || did.toString().isEmpty())
                continue;
            const QString key = did.toString();
            append = !present.contains(key);
            if (append)
                present.insert(key);
        } else {
            binds.clear();
            binds << 0;
            bool any = false;
            for (int i : std::as_const(keyFields)) {
                const QVariant v = source.value(match.fieldOf[i]);
                const bool takes = !v.isNull()
                                   && (source.fields()[match.fieldOf[i]].kind != BatchFieldKind::String
                                       || !v.toString().isEmpty());
                any = any || takes;
                binds << (takes ? 1 : 0) << (takes ? v : QVariant());
            }
            binds[0] = any ? 1 : 0;
            bool ok = false;
            QVariantList found;
            TryStep(dest, [&] {
                found = dest.row(lookup, binds, &ok);
                return ok;
            });
            if (!ok)
                continue;
            append = found.isEmpty();
        }
        if (!append)
            continue;
        rowValues(source, match, values);
        pending.append(values);
        if (pending.size() >= kMergeBatch)
            appendPending(dest, insert, pending);
    }
    appendPending(dest, insert, pending);
    const QString failed = source.failure();
    if (!work.commit())
        error = dest.lastError();
    if (!failed.isEmpty()) {
        error = failed;
        return false;
    }
    return true;
}

}  // namespace pelor
