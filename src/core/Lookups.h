// SPDX-License-Identifier: GPL-3.0-or-later
// Translations between the names of tables and columns through the catalogues (S_ALL and the
// field catalogues F_<table>), the archive types (S_DALX) and the document libraries
// (W_WJKGL), and the taking apart of table names. None shows a message: a failed lookup gives
// an empty text, 0 or false. Names that enter statement text must be plain identifiers;
// every value is bound. Column names are compared without regard to case (PostgreSQL answers
// them in lower case).
#pragma once

#include <QList>
#include <QString>

namespace pelor {

struct Session;

struct TColInfo {
    QString FieldName;
    QString ChName;
};
using TArrColInfo = QList<TColInfo>;

// The Chinese name of a column of Table (without "F_"). Mode 1 looks FENNAME up for FCHNAME,
// mode 2 FIELDNAME for CHNAME, mode 9 as mode 2 after a six-character prefix of Field.
QString GetFieldChName(Session& session, const QString& table, const QString& field, int mode);
// The field name of a Chinese column name in FieldTable (the whole name, e.g. F_D_FILE3).
// Mode 1 FCHNAME → FENNAME; other modes above 0 CHNAME → FIELDNAME; mode 9 after a
// five-character prefix of ChName.
QString GetFieldEnName(Session& session, const QString& chName, const QString& fieldTable, int mode);
// The user columns (FCATTR below 21) of Table in catalogue order.
TArrColInfo GetUserColumns(Session& session, const QString& table);
// The table whose S_ALL caption is ChName.
QString GetTableEnName(Session& session, const QString& chName);
// The name of a library code: QT<n> a document library, otherwise an archive-type code.
QString GetLibChName(Session& session, const QString& code);
// The CODE of the first archive type chosen by Kind (0 management mode and name, 1 name,
// 2 management mode, 3 name and a management mode above Number); 0 when none matches (HasVol
// false then). HasVol follows HASVOL 1 or 0 and stays for other values. A database error
// answers 0 with *ok false.
int GetArchiveTypeCode(Session& session, const QString& name, int number, int kind, bool& hasVol,
                       bool* ok = nullptr);
// The library code of a table name that begins with W_QT, D_PRJ, D_VOL or D_FILE; Code stays
// as it was for other names.
bool LibCodeOfTableName(const QString& table, QString& code);
// The archive-type code of an archive table: the digits that follow D_PRJ, D_VOL or D_FILE in the
// whole name ("D_FILE3" gives 3, any case); 0 for every other name.
int ArchiveTypeCodeOf(const QString& table);
// The archive-type code and level of a table name (D_PRJ 3, D_VOL 2, D_FILE 1, W_QT 6, W_SW 4,
// W_FW 5, the prefixes found anywhere in the name, in that order); false with "-1" and 0.
bool ParseTableName(const QString& table, QString& code, int& level);

// True for a plain table name that the table catalogue S_ALL lists: the names that may enter
// the rights statements.
bool IsCataloguedTable(Session& session, const QString& table);
// True when the table is catalogued and Field is one of its columns in F_<table>: the check
// that lets a name into a statement's text.
bool IsCataloguedField(Session& session, const QString& table, const QString& field);

}  // namespace pelor
