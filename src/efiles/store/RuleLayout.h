// SPDX-License-Identifier: GPL-3.0-or-later
// Where a file goes on a file server: the dated layout (a folder per library and day) and the
// layout of a save rule, whose folders and names come from the record's own values. A value
// becomes exactly one folder or name: it can never climb out of the store's root or name a
// path of its own.
#pragma once

#include <QDate>
#include <QString>

namespace pelor {

struct Session;

// The day folder: year, month and day as plain numbers one after the other (2009-03-05 gives
// 200935, 2009-11-15 gives 20091115).
QString DayFolder(const QDate& day);

// A value as one path component: "/", "\", ":", "*", "?", '"', "<", ">", "|" and control
// characters become "_", and so do leading dots.
QString PathComponent(const QString& value);

// Digits, or "QT" and digits: the library codes whose tables the store names.
bool IsLibraryCode(const QString& code);

// The folders of the folder rule (Chinese field names joined by "\"): the record's values in
// rule order, each followed by "\"; names the field table does not know are passed over.
// Empty when the rule names no known field or the record is missing.
void BuildRuleFolder(Session& s, const QString& recordTable, const QString& folderRule, const QString& libName,
                     QString& folder, const QString& fieldTable, const QString& recordDid);

// The name of the file-name rule (field names joined by "-"): the record's values joined by
// "-", then "-" and the number of index rows the record has when that is not 0.
void BuildRuleFileName(Session& s, const QString& indexTable, const QString& fileNameRule,
                       const QString& recordTable, QString& name, const QString& fieldTable,
                       const QString& recordDid);

}  // namespace pelor
