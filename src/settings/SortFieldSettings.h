// SPDX-License-Identifier: GPL-3.0-or-later
// The default sort fields of a table (S_XTPXZD): the sort dialog's state and its save, and the
// reader that turns the stored rows into an order. A row's texts are the field's Chinese name and
// its state, 升序 or 降序.
#pragma once

#include "settings/TableFieldList.h"

namespace pelor {

// "FIELDNAME PXFS" of the table's rows in DID order, joined by ","; empty without rows.
QString DefaultSortOrder(Session& session, const QString& table);

class SortFieldSettings : public TableFieldList {
public:
    explicit SortFieldSettings(Session& session) : TableFieldList(session, 0) {}

    void PressColumn(const QString& caption) { m_pressedColumn = caption; }
    // The state drop-down is shown while the column last pressed is 排序状态.
    bool StateBoxShown() const;
    void SetState(int index, const QString& state);

    // 保存: rewrites the table's rows in list order.
    void Save();

protected:
    FieldListRow newRow(const QString& name) const override;

private:
    QString m_pressedColumn;
};

}  // namespace pelor
