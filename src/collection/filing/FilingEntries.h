// SPDX-License-Identifier: GPL-3.0-or-later
// The document libraries a filing can take its rows from: the roots 收文, 发文 and 其它文件 with the
// libraries of W_WJKGL below them, each mapped to the table of its rows and of its electronic-file
// index, and the rules of the list the user builds from them.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace pelor {

struct Session;

// One tree node or list entry.
struct TTableNameRec {
    QString name;            // the library's WJKMC, or the root's caption
    QString tableName;       // the table of its rows; empty for the root 其它文件
    QString eFileTableName;  // the table of its electronic-file index
    int libraryId = -1;      // the WJKID its rows carry; -1 when every row of the table is its own
    int kind = -1;           // the library's TBLTYPE; -1 for a root
};

struct FilingRoot {
    TTableNameRec root;
    QList<TTableNameRec> libraries;
};

// The three roots with their libraries in DID order. A failing library query leaves its root
// without libraries and *ok false.
QList<FilingRoot> ReadFilingLibraries(Session& session, bool* ok = nullptr);

// The trimmed names of the archive types a filing can copy into (GLMS<2, in use).
QStringList ReadFilingTypes(Session& session);

// An entry the list holds: its caption and its record.
struct FilingListEntry {
    QString caption;
    TTableNameRec rec;
};

// The caption an entry gets in the list: the root's name, with "-" and the library's name for a
// library.
QString FilingEntryCaption(const TTableNameRec& root, const TTableNameRec& entry);

// Whether the entry may join the list: not when a listed caption already contains its name,
// not when it is a library of 收文 or 发文 while that whole root is listed, never the root
// 其它文件 (it has no table of its own).
bool CanListFilingEntry(const QList<FilingListEntry>& listed, const TTableNameRec& root, const TTableNameRec& entry);

}  // namespace pelor
