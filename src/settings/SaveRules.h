// SPDX-License-Identifier: GPL-3.0-or-later
// Save rules of electronic files (S_EFILE_STATE): per archive type and per document library,
// the folder and file-name layout a file-server store takes from the record's own fields.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace pelor {

struct Session;

struct EFileSaveRule {
    QString folderRule;    // Dirpath: Chinese field names joined by "\"
    QString fileNameRule;  // filenamePath: Chinese field names joined by "-"
    bool mainDirByName = false;  // MainDirbyArchiveName
    bool folderRuleOn = false;   // DirpathType
    bool fileNameRuleOn = false; // FileNameType
};

// The SAVEPTH of an owner's table key (D_FILE<c>, W_QT<n>).
QString SaveRuleKey(const QString& tableKey);

// The rule of a table key, found by SAVEPTH alone (bound); makes the table when it is missing.
// No rule (every switch off, both texts empty) when there is no row or it cannot be read.
EFileSaveRule ReadEFileSaveRule(Session& s, const QString& tableKey);

// One line of the window's list: an archive type or a document library with its rule.
struct TDalx {
    QString ownerDid;   // S_DALX.DID or W_WJKGL.DID
    QString tableKey;   // D_FILE<CODE> or W_QT<DID>
    QString name;       // CHNAME or WJKMC
    bool isLibrary = false;
    EFileSaveRule rule;
};

enum class OwnersRead { Ok, ArchivesUnreadable, NoArchives };
// The document libraries, then the live archive types, each in DID order, with their rules
// (one read of the rule table for all).
OwnersRead ReadSaveRuleOwners(Session& s, QList<TDalx>& out);

// The Chinese names of the user fields of an owner's table, in catalogue order; empty when the
// catalogue cannot be read.
QStringList SaveRuleFieldNames(Session& s, const QString& tableKey);

// The rule text after a double-click on a field name: unchanged when the name is already in it
// as a substring; otherwise the name alone, or appended after "\" (folder) or "-" (file name).
QString ExtendRule(const QString& rule, const QString& name, bool folder);

// Writes the owner's row, found by DID and SAVEPTH together: inserted when missing, else
// updated in place. False when it could not be written.
bool WriteEFileSaveRule(Session& s, const TDalx& owner);

}  // namespace pelor
