// SPDX-License-Identifier: GPL-3.0-or-later
// The import's first pass: the duplicate fields of each file row looked up in the table a few
// hundred rows per statement, the rows this import appends kept in memory, and the answers to
// the overwrite question collected before anything is written.
#include "GridImportRows.h"
#include "GridImportValues.h"

#include "core/DbRoutines.h"
#include "core/Query.h"
#include "core/Text.h"

#include <QSet>

namespace pelor {

using importvalues::blank;
using importvalues::converted;
using importvalues::keyText;
using importvalues::kWorking;

void ImportRows::setDuplicateFields(const QStringList& names)
{
    QStringList seen;
    for (const QString& raw : names) {
        const QString name = raw.trimmed();
        if (name.isEmpty() || seen.contains(name))
            continue;
        seen << name;
        const QString f = m_grid.GetFieldName(name);
        if (!IsPlainIdentifier(f))
            continue;
        Duplicate d;
        d.field = f;
        for (int s = 0; s < int(m_target.size()); ++s) {
            if (m_fieldNames[s].compare(f, Qt::CaseInsensitive) == 0) {
                d.source = s;
                d.type = m_types[size_t(s)];
                break;
            }
        }
        // Beyond 16 fields the keys of every combination would not be kept.
        if (d.source >= 0 && m_duplicates.size() < 16)
            m_duplicates.append(d);
    }
}

int ImportRows::presentMask(const QVariantList& row) const
{
    int mask = 0;
    for (int i = 0; i < m_duplicates.size(); ++i) {
        if (!blank(row.value(m_duplicates[i].source)))
            mask |= 1 << i;
    }
    return mask;
}

QString ImportRows::keyOf(int mask, const QVariantList& row) const
{
    QString key = QString::number(mask);
    for (int i = 0; i < m_duplicates.size(); ++i) {
        if (mask & (1 << i))
            key += QChar(0x1f) + keyText(row.value(m_duplicates[i].source), m_duplicates[i].type);
    }
    return key;
}

void ImportRows::lookUp(const std::vector<QVariantList>& rows, QHash<QString, std::vector<qint64>>& found)
{
    QHash<int, QList<int>> byMask;
    for (int i = 0; i < int(rows.size()); ++i) {
        const int mask = presentMask(rows[size_t(i)]);
        if (mask)
            byMask[mask].append(i);
    }
    // The window's condition follows "WHERE 1=1", written with or without its leading AND; it
    // is kept whole in brackets, so that an OR in it cannot reach past the duplicate terms.
    QString where = TrimLow(m_grid.ImportWhere);
    if (where.startsWith(QLatin1String("and "), Qt::CaseInsensitive))
        where = TrimLow(where.mid(4));
    if (!where.isEmpty())
        where = QStringLiteral(" AND (") + where + QLatin1Char(')');
    for (auto it = byMask.cbegin(); it != byMask.cend(); ++it) {
        const int mask = it.key();
        QStringList fields;
        for (int i = 0; i < m_duplicates.size(); ++i) {
            if (mask & (1 << i))
                fields << m_duplicates[i].field;
        }
        // Each field's values in one list: the stored rows found may hold another combination of
        // them, and only the rows whose key is a file row's count.
        QList<QSet<QString>> seen(fields.size());
        QList<QVariantList> values(fields.size());
        for (int r : it.value()) {
            const QVariantList& row = rows[size_t(r)];
            QVariantList typed;
            bool readable = true;
            for (int i = 0; i < m_duplicates.size() && readable; ++i) {
                if (mask & (1 << i))
                    typed << converted(row.value(m_duplicates[i].source), m_duplicates[i].type, &readable);
            }
            // A value its column cannot hold is stored nowhere.
            if (!readable)
                continue;
            for (int k = 0; k < fields.size(); ++k) {
                const QString text = typed[k].toString();
                if (!seen[k].contains(text)) {
                    seen[k].insert(text);
                    values[k] << typed[k];
                }
            }
        }
        if (values.first().isEmpty())
            continue;
        QString terms;
        QVariantList binds;
        for (int k = 0; k < fields.size(); ++k) {
            terms += QStringLiteral(" AND ") + fields[k] + QStringLiteral(" IN (?")
                     + QStringLiteral(",?").repeated(values[k].size() - 1) + QLatin1Char(')');
            binds += values[k];
        }
        Query q(m_db);
        if (!q.open(QStringLiteral("SELECT DID,") + fields.join(QLatin1Char(',')) + QStringLiteral(" FROM ")
                        + m_table + QStringLiteral(" WHERE 1=1 ") + where + terms,
                    binds)) {
            m_fault = m_db.lastError();
            return;
        }
        for (; !q.eof(); q.next()) {
            QString key = QString::number(mask);
            int at = 1;
            for (int i = 0; i < m_duplicates.size(); ++i) {
                if (mask & (1 << i))
                    key += QChar(0x1f) + keyText(q.value(at++), m_duplicates[i].type);
            }
            found[key].push_back(q.value(0).toLongLong());
        }
    }
}

bool ImportRows::decide(bool useTransaction)
{
    if (m_duplicates.isEmpty())
        return true;
    if (!m_source.rewind()) {
        m_fault = m_source.error();
        return false;
    }
    State state = State::Ask;
    // Rows this import appends, by the keys of every combination of their present fields.
    QHash<QString, std::vector<int>> appended;
    m_progress.start(QString::fromUtf8(kWorking), m_total);
    int index = 0;
    for (;;) {
        std::vector<QVariantList> chunk;
        QVariantList row;
        while (int(chunk.size()) < GridExchange::kLookupRows && m_source.next(row))
            chunk.push_back(row);
        if (!m_source.error().isEmpty()) {
            m_fault = m_source.error();
            return false;
        }
        if (chunk.empty())
            return true;
        QHash<QString, std::vector<qint64>> stored;
        lookUp(chunk, stored);
        if (!m_fault.isEmpty())
            return false;
        for (const QVariantList& r : chunk) {
            const int at = index++;
            m_progress.setDetail(QStringLiteral("%1/%2").arg(at + 1).arg(m_total));
            if (!m_progress.update(at + 1) && useTransaction)
                return false;
            const int mask = presentMask(r);
            if (mask == 0)
                continue;  // no field to tell a duplicate by: appended
            const QString key = keyOf(mask, r);
            const std::vector<qint64> inStore = stored.value(key);
            const std::vector<int> before = appended.value(key);
            const bool found = !inStore.empty() || !before.empty();
            if (found && (state == State::Ask || state == State::OverwriteOnce || state == State::KeepOnce)) {
                switch (m_questions.overrideAnswer()) {
                case OverrideYes: state = State::OverwriteOnce; break;
                case OverrideNo: state = State::KeepOnce; break;
                case OverrideAll: state = State::OverwriteAll; break;
                case OverrideNone: state = State::KeepAll; break;
                default:
                    m_cancelAt = at;
                    return !useTransaction;
                }
            } else if (!found && (state == State::OverwriteOnce || state == State::KeepOnce)) {
                state = State::Ask;
            }
            if (found && (state == State::OverwriteOnce || state == State::OverwriteAll)) {
                m_overwrites.push_back({at, Overwrite{inStore, before}});
            } else {
                for (int sub = mask; sub; sub = (sub - 1) & mask)
                    appended[keyOf(sub, r)].push_back(at);
            }
        }
    }
}

}  // namespace pelor
