// SPDX-License-Identifier: GPL-3.0-or-later
// The grid's dataset as the row of an entry form. Its fields are named as the grid names its
// columns (Chinese names for user columns) or by the table columns they write back to; types
// and string sizes come from the table's field catalogue, read once.
#pragma once

#include "controls/grid/FormDataSet.h"
#include "controls/grid/GridDataSet.h"

#include <QHash>

namespace pelor {

class GridFormDataSet : public FormDataSet {
public:
    enum class Names { Columns, TableFields };
    GridFormDataSet(GridDataSet& grid, const QString& table, Names names = Names::Columns);

    GridDataSet& grid() const { return m_grid; }

    bool isOpen() const override { return m_grid.isOpen(); }
    bool isEmpty() override { return m_grid.isEmpty(); }
    int recordCount() override { return m_grid.isOpen() ? m_grid.recordCount() : -1; }
    bool inserting() const override { return m_grid.inserting(); }
    std::optional<FormField> field(const QString& name) const override;
    QVariant value(int index) const override { return m_grid.value(index); }
    QString text(int index) const override { return FormValueText(m_grid.value(index)); }
    bool setText(int index, const QString& text) override;
    bool setNull(int index) override;

private:
    struct Catalogued {
        int fieldType = 0;
        int length = 0;
    };
    void index() const;

    GridDataSet& m_grid;
    Names m_names;
    QHash<QString, Catalogued> m_catalogue;  // by upper-case FIELDNAME
    mutable QHash<QString, FormField> m_fields;  // by upper-case name
    mutable QHash<QString, FormField> m_exact;   // by the name as the result spells it
    mutable QString m_indexedSql;
    mutable int m_indexedColumns = -1;
};

}  // namespace pelor
