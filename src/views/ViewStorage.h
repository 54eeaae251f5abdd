// SPDX-License-Identifier: GPL-3.0-or-later
// The views kept in S_VFM, one row per table: the view text (GBK bytes, CRLF) in VFM and its
// XML copy in VFMXML. Loading a table that has no row has the default view generated and stored
// first. Every routine names its table by library code and kind; values are bound.
#pragma once

#include "views/ViewModel.h"

namespace pelor::views {

enum class SaveMode {
    Replace,     // the view replaces whatever is stored
    KeepStored,  // a view stored meanwhile (by another client) stays, and answers true
};

// Reads the stored view into the record (whose ViewLibType the caller set) and the list.
bool LoadViewDef(ViewContext& ctx, const QString& code, int kind, TViewRecord& view,
                 TComponentList& list);
// Stores the view and its XML copy and rebuilds the table's code fields.
bool SaveViewDef(ViewContext& ctx, const QString& code, int kind, TViewRecord& view,
                 const TComponentList& list, SaveMode mode = SaveMode::Replace);
// Clears the stored view (the row and its XML copy stay); false only when clearing failed.
bool DeleteView(ViewContext& ctx, const QString& code, int kind);
// True when the table's row exists and holds a view; false also when the query fails.
bool ViewExists(ViewContext& ctx, const QString& code, int kind);
// Rewrites the query block of the stored view from the field catalogue; the rest of the text,
// the XML copy and the code fields stay.
bool RebuildViewSql(ViewContext& ctx, const QString& code, int kind);
// Drops the components of removed fields, adds a label and a control below the others for each
// new field, and stores the view when anything changed.
bool RefreshViewFields(ViewContext& ctx, const QString& code, int kind);
// Replaces the table's S_TBLCODE rows, one per combo box of its stored view, as one unit.
bool RebuildCodeFields(ViewContext& ctx, const QString& table);

// The first S_VFM row of a table, with its view text when asked.
struct StoredView {
    bool queryOk = false;
    bool found = false;
    bool isNull = true;
    int did = 0;
    QByteArray vfm;
};
StoredView ReadStoredView(ViewContext& ctx, const QString& table, bool withText = true);

}  // namespace pelor::views
