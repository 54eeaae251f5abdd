// SPDX-License-Identifier: GPL-3.0-or-later
// Lookups shared by the login, the main window, the schema upgrade and several modules: the
// adapter address, the fonds a user administers, the required and unique fields of a table,
// the login time window, the names of fonds and libraries, the SQL literal of a value by its
// field type and the extra columns of the report-template table.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace pelor {

class Query;
struct Session;

// The first adapter's address as six upper-case hexadecimal pairs joined by "-"; empty when
// there is no adapter.
QString GetMacAddress();
// Twelve hexadecimal digits as GetMacAddress writes them; empty for anything else.
QString FormatAdapterAddress(const QString& hexDigits);

// An IN-list of the fonds the user administers: "('sdssds'" then ",'<QZH>'" for every fonds
// named as a whole item of the comma list in the user's fonds right (GNID 99998), then ")".
// The first item matches no fonds, so that the list stays valid when nothing matched.
QString GetUserFondsList(Session& session, const QString& userCode);

// Adds the Chinese names of the user fields of Table that are required (NOTNULL=1) to
// notNull and of those that must be unique (NOTDUP=1) to noDuplicate.
void GetRequiredFieldNames(Session& session, const QString& table, QStringList& notNull,
                           QStringList& noDuplicate);

// begin <= now <= end.
bool IsInTimeWindow(const QDateTime& now, const QDateTime& begin, const QDateTime& end);
// A moment reduced to its time of day (on one fixed date), as the global window compares.
QDateTime TimeOfDay(const QDateTime& t);
// The login time window of a user: 0 when none applies, 1 when now lies inside, 2 when it lies
// outside (begin and end then set). The user's own window (full date-times) goes before the
// global one (times of day). windowText is "<begin> 至 <end>". Now is the server time.
int CheckLoginTimeWindow(Session& session, const QString& userDid, QString& windowText,
                         QDateTime& begin, QDateTime& end);
// The same at a given moment.
int CheckLoginTimeWindowAt(Session& session, const QString& userDid, const QDateTime& now,
                           QString& windowText, QDateTime& begin, QDateTime& end);

// The trimmed name of a fonds, or empty.
QString GetFondsName(Session& session, const QString& qzh);
// The Chinese name of the library that owns an archive, document-library (W_QT<n>) or topic
// (T_ZTK<n>) table; empty on any failure.
QString GetLibraryName(Session& session, const QString& table);

// The SQL text that stands for Value in the column Field of the query, by the column's type:
// text quoted (quotes doubled); a number only when Value reads as one (blank gives "''",
// anything else is quoted); a date-time as the dialect's literal (blank gives "''"); no text
// for other types or a missing column.
QString SqlValueText(const Query& query, const QString& field, const QString& value);

// Adds the report-template columns DEFKIND, PARAMKIND, SQLPARAM and SQLPro to S_REPORT and to
// its field catalogue when missing; true when they all exist afterwards.
bool EnsureReportColumns(Session& session);

}  // namespace pelor
