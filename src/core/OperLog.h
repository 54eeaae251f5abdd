// SPDX-License-Identifier: GPL-3.0-or-later
// The operation log S_LOG: one row per administrative action, new archive row, deletion,
// attachment or import, written one at a time or one per selected grid row. The writers never
// show a message; their callers decide what to tell the user. Rows take their numbers through
// the safe allocator, and a time not given is the server's.
#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace pelor {

class GridAccess;
struct Session;

struct OperLogRow {
    QString LibCode{};     // archive-type or library code; "QT12" is stored as -12
    QString SrcTEnName{};  // table of the affected data
    QString SrcTChName{};  // its Chinese name
    QString Detail{};
    QString Keyword{};     // archival code (or project code) of the affected record
    QString Title{};       // title (or project name)
    QString Operation{};   // "删除", "挂接", "登录系统" …
    QString Fqr{};         // the granting or requesting person of a right grant
    QString Bz{};
    QDateTime OperTime{};  // invalid: the server time
    QString UserCode{};    // empty: the logged-in user's (a decision logs the applicant)
    QString UserName{};
};

// Appends one S_LOG row with the row's user, or the logged-in user's code and name; false when it was not written.
bool WriteOperLog(Session& session, const OperLogRow& row);

// One S_LOG row per selected row of the grid, in selection order, with that row's title and
// archival code. False when there is no grid or no selection, or at the first row that fails
// (rows already written stay: a caller's transaction takes them back); true when all were written.
bool WriteGridOperLog(Session& session, GridAccess* grid, const QString& libCode,
                      const QString& tableEn, const QString& tableCh, const QString& detail,
                      const QString& operation, const QString& fqr, const QString& bz);

// Shared with the recycle bin.

// A library code as the logs store it: a code beginning with "Q" (a document library, QT<n>)
// becomes "-" followed by the code from its third character.
QString StoredLibCode(const QString& code);
// The value bound for a number column of the logs: the integer the text spells, else null.
QVariant LogNumber(const QString& text);
// Text cut to the width of a text column of a system table as its definition gives it, so that
// a long title does not make the row fail where the server enforces widths.
QString FitToColumn(const QString& table, const QString& field, const QString& text);
// That width, 0 when the column is no text column of a definition with a width.
int TextColumnWidth(const QString& table, const QString& field);

// The grid columns that carry a record's title and archival code: the Chinese names of TITLE and
// KEYWORD in the field catalogue of the table, or of PRJNAME and PRJCODE for a project table.
struct RecordColumns {
    QString title{};
    QString keyword{};
};
RecordColumns RecordColumnsOf(Session& session, const QString& table);

}  // namespace pelor
