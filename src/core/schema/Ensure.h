// SPDX-License-Identifier: GPL-3.0-or-later
// Columns and tables added to databases made by earlier versions, at the moment a module needs
// them. Each routine tests the real objects under the schema lock: a column that exists is not
// added again, a catalogue row that exists is not written again, and a table that exists is
// never dropped; what is missing of the two is completed.
#pragma once

#include "core/Session.h"

#include <QString>

namespace pelor {

// One column added to a table, with its row in the table's field catalogue F_<table>.
struct ColumnAddition {
    QString table;
    QString column;
    // The column as it is made: field-type code and length, and a DEFAULT text literal (none
    // when empty).
    int fieldType = 1;
    int length = 0;
    QString defaultText;
    // The catalogue row; none when chName is blank. did 0 numbers it largest plus one; a fixed
    // number already taken by another row does the same.
    int did = 0;
    QString chName;
    int catType = 1;
    int catLength = 0;
    int notInWeb = 0;
    int fcAttr = 0;
    QString mask = QStringLiteral("1101000000000000");
};

// Adds the column when the table lacks it and its catalogue row when the catalogue lacks one.
// Inside the caller's schema work, or in work of its own. False on any error (also a missing
// catalogue table when a row is to be written), with the text in *error; nothing of it is left
// half made.
bool EnsureColumnAddition(const Session& session, const ColumnAddition& addition,
                          QString* error = nullptr);

// Whether the column and (when it has a Chinese name) its catalogue row are there, so that
// nothing is to be written; false also when that cannot be read.
bool IsColumnAdditionDone(Database& db, const ColumnAddition& addition);

// The column with its catalogue row (when registered and the Chinese name is not blank).
bool EnsureColumn(const Session& session, const QString& table, const QString& column,
                  const QString& chName, int fieldType, int length, bool registered);
// S_BORROW.YJJYSJ "预计借阅时间", the expected loan time.
bool EnsureBorrowDueField(const Session& session);
// The indexes the loan counts and lists stand on, made when missing: S_BORROW (PID, LIBCODE),
// (JYRDM) and (QZH, JYRQ). False when one is missing and cannot be made.
bool EnsureBorrowIndexes(const Session& session);
// S_USER.MACINFO and CHECKMAC for the columns the caller's user query did not have.
bool EnsureUserMacColumns(const Session& session, bool macInfoPresent, bool checkMacPresent);
// S_KUFANG.QZH, the fonds of a storeroom.
bool EnsureStoreroomFondsField(const Session& session);

// Widens a text column and its catalogue row (F_<table>) to width where the catalogue says it is
// narrower; the column itself only where the kind can change a column's type. Inside the
// caller's schema work, or in a savepoint of its own. False when the catalogue cannot be read
// or the change fails (then nothing of it is made).
bool EnsureColumnWidth(const Session& session, const QString& table, const QString& column,
                       int width);

// The push log S_SetDateInfo and the index-word table S_ZDSYFLH, made when missing.
bool EnsureSetDateInfoTable(const Session& session);
bool EnsureAutoIndexWordTable(const Session& session);
// The settings of removable-media reception: S_TBLIMPORTOUTERDATA (sheet columns to fields),
// S_TBLMUSTINPUT (fields entered by hand) and S_TBLIMPORTOUTERDATASET (the storage name).
bool EnsureReceptionSettingTables(const Session& session);
// The storage rules of electronic files, S_EFILE_STATE with its S_ALL row.
bool EnsureEFileSaveRuleTable(const Session& session);
// The index on PID of every electronic-file index table the catalogue lists (E_FILE…), made
// where missing; false when the catalogue cannot be read or an index cannot be made.
bool EnsureEFileParentIndexes(const Session& session);

// A catalogue row written the way the upgrade writes them: NOTNULL, NOTDUP and FMATTR 0.
bool InsertCatalogueRow(Database& db, const QString& fieldTbl, int did, const QString& fieldName,
                        const QString& chName, int fieldType, int length, int notInWeb,
                        int fcAttr, const QString& mask);
// Whether the field catalogue has a row for the column (names without regard to case); false
// with *ok false when it cannot be read.
bool HasCatalogueRow(Database& db, const QString& fieldTbl, const QString& fieldName,
                     bool* ok = nullptr);
// Whether the table has the column (a select of no rows); false with *ok false when the table
// cannot be read.
bool HasColumn(Database& db, const QString& table, const QString& column, bool* ok = nullptr);
// Whether the table catalogue S_ALL lists the table; false with *ok false when it cannot be read.
bool IsRegisteredTable(Database& db, const QString& table, bool* ok = nullptr);

}  // namespace pelor
