// SPDX-License-Identifier: GPL-3.0-or-later
// The document libraries of W_WJKGL and their categories: adding (a library gets its
// electronic-file index E_FILEQT<n>), renaming and deleting with everything of the library.
// A library n keeps its rows in W_QT<n>; its view is the library code "QT" + n of kind 6.
#pragma once

#include "core/Session.h"

#include <QString>

namespace pelor {

struct FileLibraryRow {
    int Did = 0;
    int TblType = 0;  // 0 a library; else the DID of the category's library
    QString Name;
    QString Bz;
};

inline QString FileLibraryTable(int did) { return QStringLiteral("W_QT") + QString::number(did); }
inline QString FileLibraryCode(int did) { return QStringLiteral("QT") + QString::number(did); }

// "确定" of the dialog in add mode; false (message shown) keeps it open. A library whose index
// table cannot be made keeps its row (answers true, *indexMade false).
bool AddFileLibrary(Session& s, int tblType, const QString& name, const QString& bz, FileLibraryRow& added,
                    bool* indexMade = nullptr);
// "确定" in edit mode on the row of that TBLTYPE now called oldName.
bool EditFileLibrary(Session& s, int tblType, const QString& oldName, const QString& name, const QString& bz);
// Asks, then deletes the row and its categories and, for a library, its tables, their field
// catalogues and its view, in one transaction. Shows "删除成功!" or "删除失败!".
bool DeleteFileLibrary(Session& s, const FileLibraryRow& row);

}  // namespace pelor
