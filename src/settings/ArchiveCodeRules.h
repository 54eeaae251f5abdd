// SPDX-License-Identifier: GPL-3.0-or-later
// The archival-code rules of an archive type (D_DHGZ<c>): one row per part of the rule of a file
// or volume table, composed in DID order. Read into parts with their display texts, and replaced
// whole, with its operation-log row, as one unit.
#pragma once

#include <QList>
#include <QString>

namespace pelor {

struct Session;

enum class CodePartKind { Connector, WholeField, FieldPart, CodeColumn };

// Where a part's field lives: the numbered table itself, its parent volume or parent project.
enum class CodePartOwner { Own, Volume, Project };

struct ArchiveCodePart {
    CodePartKind kind = CodePartKind::Connector;
    QString text{};       // the connector text, or the field's Chinese name
    QString fieldName{};  // FIELDNAME in the owner's catalogue
    CodePartOwner owner = CodePartOwner::Own;
    int start = 1;        // of a field part, one digit each
    int length = 1;
    QString column{};     // of a code column: the column's Chinese name in the code table
};
using ArchiveCodeRule = QList<ArchiveCodePart>;

// The display text of a part: the connector; the name; name(start,length); name[column]; a parent
// field's name prefixed "案卷." or "项目.".
QString CodePartText(const ArchiveCodePart& part);
// The texts of all parts joined without separators.
QString CodeRuleText(const ArchiveCodeRule& rule);

// The stored form of a part: XCFSSX, XCFS and XCHS.
struct CodeRuleRow {
    int xcfssx = 0;
    QString xcfs{};
    QString xchs{};
};
CodeRuleRow CodeRuleRowOf(const ArchiveCodePart& part);

// The rule of Table (D_FILE<c> or D_VOL<c>) of archive type Code, in DID order; rows of an
// unknown kind are skipped. False (and an empty rule) when it cannot be read.
bool ReadArchiveCodeRule(Session& session, int code, const QString& table, ArchiveCodeRule& rule);

// What the operation log says of a save: the type's name and the level node's caption.
struct CodeRuleOwner {
    int code = 0;
    QString table{};
    QString typeName{};
    QString levelCaption{};
};

// Replaces the rule of the table by these parts (none: the rule is deleted) and appends the
// operation-log row, all or nothing.
bool SaveArchiveCodeRule(Session& session, const CodeRuleOwner& owner, const ArchiveCodeRule& rule);

// One column offered for a code field: its Chinese and field names in the code table.
struct TcodeSelectRecord {
    QString ChName{};
    QString FieldName{};
};
// The columns of the code table of the field whose Chinese name is ChName in Table (S_TBLCODE,
// then every row of F_<CODETBL> in catalogue order); empty when it has none.
QList<TcodeSelectRecord> CodeSelectChoices(Session& session, const QString& table, const QString& chName);
// The Chinese names of the code fields of Table.
QStringList CodeFieldNames(Session& session, const QString& table);

}  // namespace pelor
