// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of the table copy: a source statement read forward once with its field definitions,
// and the two ways its rows reach a destination table (appended all, or merged by what the
// destination already holds). Fields meet their destination columns by name.
#pragma once

#include "BatchColumnTypes.h"
#include "core/Database.h"

#include <QList>
#include <QSqlQuery>
#include <memory>

namespace pelor {

class BatchSource {
public:
    // Runs the select on its connection, its rows streamed; false with error.
    bool open(Database& db, const QString& sql, const QVariantList& binds, QString& error);
    const QList<BatchField>& fields() const { return m_fields; }
    bool next() { return m_q && m_q->next(); }
    QVariant value(int i) const { return m_q->value(i); }
    // After next() answered false: the reason when the rows ended on a failure.
    QString failure() const;

private:
    std::shared_ptr<QSqlQuery> m_q;
    QList<BatchField> m_fields;
};

// Appends every source row to the destination table, in one transaction; false with error when
// the table cannot be read or a row is refused (nothing of the statement is then kept).
bool CopyBatchRows(Database& dest, const QString& table, BatchSource& source, QString& error);

// Appends the source rows the destination table lacks: by DID when the source has one (the
// destination's DIDs read once), else by every non-null string and integer value (a row with no
// such value matches nothing and is appended). A refused row is left out and the rest go on.
// False only when the source fails part-way.
bool MergeBatchRows(Database& dest, const QString& table, BatchSource& source, QString& error);

}  // namespace pelor
