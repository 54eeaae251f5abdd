// SPDX-License-Identifier: GPL-3.0-or-later
// What every part of the flow designer shares: the keys of flows, flow objects and connections,
// the next number of a column, opening a query, the message boxes, the key check of numeric
// edits, and the records the lists and trees carry.
#pragma once

#include <QChar>
#include <QString>
#include <QVariantList>

namespace pelor {

class Database;
class Query;
struct Session;

// A new key: 32 upper-case hexadecimal digits, without braces or hyphens.
QString NewGuidKey();

// Closes the query, puts it on the connection and opens the select; false on any failure.
bool OpenQuery(Database& connection, Query& query, const QString& sql, const QVariantList& binds = {});

// The largest value of the column plus one; 1 for an empty table or a column that is null in
// every row. A statement that cannot run (a missing table, a name that is no plain identifier)
// also answers 1, with failed set, so that the caller stops instead of numbering a row as the
// first.
int NextId(Database& connection, const QString& table, const QString& field, bool* failed);

// The information box "提示".
void InfoBox(Session& session, const QString& text);
// A box captioned with the program's title and no question, for the designer's plain messages.
void PlainBox(Session& session, const QString& text);

// Whether the edit's text stays a whole number within min..max once the typed key acts on it:
// a control key (below 32) leaves the text as it is; any other key replaces the selection
// (selectionLength characters from selectionStart), or is appended when nothing is selected.
// An empty text counts as 1.
bool IsKeyInRange(const QString& text, int selectionStart, int selectionLength, QChar key, qint64 min,
                  qint64 max);

// An approver of an activity.
struct TUserData {
    QString userName;
    QString userCode;
};

// A flow of the workspace's list.
struct TFlowData {
    QString key;  // FLOWDEF GUID
    QString code;
    QString name;
    int libCode = 0;
};

// What a table-kind node of the workspace's tree stands for.
struct TArchivesData {
    int libCode = 0;
    QString qzh;
    QString kind;  // "D_VOL" or "D_FILE"
};

}  // namespace pelor
