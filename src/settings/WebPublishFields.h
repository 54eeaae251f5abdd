// SPDX-License-Identifier: GPL-3.0-or-later
// The web publication fields of a table (S_WYFBZD): the publishing dialog's rows, in order, each
// a publication name and the Chinese name of its field, and their save.
#pragma once

#include "settings/TableFieldList.h"

namespace pelor {

class WebPublishFields : public TableFieldList {
public:
    explicit WebPublishFields(Session& session) : TableFieldList(session, 1) {}

    void Rename(int index, const QString& name);
    // 保存: rewrites the table's rows in list order.
    void Save();

protected:
    FieldListRow newRow(const QString& name) const override { return {name, name}; }
};

}  // namespace pelor
