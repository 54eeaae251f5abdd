// SPDX-License-Identifier: GPL-3.0-or-later
// A query's result as the rows of a report, read forward once.
#pragma once

#include "core/Query.h"
#include "platform/report/RowSource.h"

#include <memory>

namespace pelor {

class QueryRows : public report::RowSource {
public:
    // Takes a query already opened (standing on its first row).
    explicit QueryRows(std::unique_ptr<Query> query);
    QStringList columns() const override { return m_columns; }
    bool next() override;
    QVariant value(int column) const override;

private:
    std::unique_ptr<Query> m_query;
    QStringList m_columns;
    bool m_started = false;
};

// The rows of a statement opened again at every preparation: the first preparation takes the
// query the caller opened (and checked), the later ones open the statement anew.
report::RowSourceFactory StatementRows(Database& db, std::unique_ptr<Query> opened,
                                       const QString& sql, const QVariantList& binds);

}  // namespace pelor
