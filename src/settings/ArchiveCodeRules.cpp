// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArchiveCodeRules.h"

#include "core/DbRoutines.h"
#include "core/Lookups.h"
#include "core/OperLog.h"
#include "core/Query.h"
#include "core/RowNumbers.h"
#include "core/Session.h"
#include "core/Text.h"
#include "settings/ArchiveRuleFields.h"

#include <QHash>
#include <QRegularExpression>

namespace pelor {

namespace {

// Translates archival-code rules between the rows of D_DHGZ<code> and lists of ArchiveCodePart,
// and renders them as display text. ReadArchiveCodeRule and CodeRuleRowOf are the two halves of
// one encoding, so the markers 全部, copy, D_VOL. and D_PRJ. have to change in both together. Rows
// store field names, so reading looks up the Chinese names in the owner's catalogue. Saving
// replaces a table's rows and logs the change in one transaction, while code fields and their
// columns are found through S_TBLCODE.
const QString kWhole = QStringLiteral("全部");
const QString kVolPrefix = QStringLiteral("D_VOL.");
const QString kPrjPrefix = QStringLiteral("D_PRJ.");

QString ruleTable(int code) { return QStringLiteral("D_DHGZ") + QString::number(code); }

// Chinese names by field name of a catalogue, read once per load.
QHash<QString, QString> chNames(Session& session, const QString& table)
{
    TArrColInfo fields;
    QHash<QString, QString> names;
    // An unreadable catalogue gives an empty map, so the parts of a rule then carry empty names
    // while the rule itself still loads.
    if (!ReadRuleFields(session, table, FieldScope::NotSystem, fields))
        return names;
    // Keys are upper-cased because the lookup in ReadArchiveCodeRule upper-cases its field too;
    // this makes the match independent of case.
    for (const TColInfo& f : fields)
        names.insert(f.FieldName.toUpper(), f.ChName);
    return names;
}

}  // namespace

QString CodePartText(const ArchiveCodePart& part)
{
    if (part.kind == CodePartKind::Connector)
        return part.text;
    QString name = part.text;
    if (part.owner == CodePartOwner::Volume)
        name.prepend(QStringLiteral("案卷."));
    else if (part.owner == CodePartOwner::Project)
        name.prepend(QStringLiteral("项目."));
    switch (part.kind) {
    case CodePartKind::FieldPart:
        // Start 1 and length 4 of the volume field 年度 read "案卷.年度(1,4)".
        return name + QStringLiteral("(%1,%2)").arg(part.start).arg(part.length);
    case CodePartKind::CodeColumn:
        return name + QLatin1Char('[') + part.column + QLatin1Char(']');
    default:
        return name;
    }
}

QString CodeRuleText(const ArchiveCodeRule& rule)
{
    QString text;
    for (const ArchiveCodePart& p : rule)
        text += CodePartText(p);
    return text;
}

// Inverse of the decoding in ReadArchiveCodeRule. Volume field NF with start 1 and length 4
// becomes 0, "D_VOL.NF", "copy,1,4"; a connector "-" becomes 1, "-" and an empty XCHS. The Chinese
// name of a field is not stored.
CodeRuleRow CodeRuleRowOf(const ArchiveCodePart& part)
{
    if (part.kind == CodePartKind::Connector)
        return {1, part.text, QString()};
    QString field = part.fieldName;
    if (part.owner == CodePartOwner::Volume)
        field.prepend(kVolPrefix);
    else if (part.owner == CodePartOwner::Project)
        field.prepend(kPrjPrefix);
    switch (part.kind) {
    case CodePartKind::FieldPart:
        return {0, field, QStringLiteral("copy,%1,%2").arg(part.start).arg(part.length)};
    case CodePartKind::CodeColumn:
        return {0, field, part.column};
    default:
        return {0, field, kWhole};
    }
}

bool ReadArchiveCodeRule(Session& session, int code, const QString& table, ArchiveCodeRule& rule)
{
    rule.clear();
    Query q(session.db());
    if (!q.open(QStringLiteral("SELECT XCFSSX,XCFS,XCHS FROM ") + ruleTable(code)
                    + QStringLiteral(" WHERE TBLNAME=? ORDER BY DID"),
                {table}))
        return false;
    const QString c = QString::number(code);
    QHash<CodePartOwner, QHash<QString, QString>> names;
    // Loads an owner's catalogue on the first part that needs it and keeps it for the rest of the
    // call, so a rule with five volume fields reads F_D_VOL<code> once. An unlisted field yields
    // an empty name.
    auto nameOf = [&](CodePartOwner owner, const QString& field) {
        if (!names.contains(owner)) {
            const QString t = owner == CodePartOwner::Own      ? table
                              : owner == CodePartOwner::Volume ? QStringLiteral("D_VOL") + c
                                                               : QStringLiteral("D_PRJ") + c;
            names.insert(owner, chNames(session, t));
        }
        return names[owner].value(field.toUpper());
    };
    static const QRegularExpression copyForm(QStringLiteral("^copy,(\\d+),(\\d+)"),
                                             QRegularExpression::CaseInsensitiveOption);
    for (; !q.eof(); q.next()) {
        const int kind = q.integer(QStringLiteral("XCFSSX"));
        const QString xcfs = TrimLow(q.text(QStringLiteral("XCFS")));
        const QString xchs = TrimLow(q.text(QStringLiteral("XCHS")));
        ArchiveCodePart part;
        // A connector keeps the default kind and owner of ArchiveCodePart, so only its text has to
        // be set.
        if (kind == 1) {
            part.text = xcfs;
            rule.append(part);
            continue;
        }
        if (kind != 0)
            continue;
        part.fieldName = xcfs;
        // The prefix tells whose catalogue the field belongs to and is cut off: "D_VOL.NF" becomes
        // owner Volume with field NF. A field without either prefix stays with the table itself.
        if (xcfs.startsWith(QStringLiteral("D_VOL"), Qt::CaseInsensitive)) {
            part.owner = CodePartOwner::Volume;
            part.fieldName = xcfs.mid(kVolPrefix.size());
        } else if (xcfs.startsWith(QStringLiteral("D_PRJ"), Qt::CaseInsensitive)) {
            part.owner = CodePartOwner::Project;
            part.fieldName = xcfs.mid(kPrjPrefix.size());
        }
        part.text = nameOf(part.owner, part.fieldName);
        if (xchs.contains(QStringLiteral("COPY"), Qt::CaseInsensitive)) {
            part.kind = CodePartKind::FieldPart;
            const auto m = copyForm.match(xchs);
            // A copy form whose two numbers cannot be parsed still yields a part, with start and
            // length 0, so the order of the other parts is kept.
            part.start = m.hasMatch() ? m.captured(1).toInt() : 0;
            part.length = m.hasMatch() ? m.captured(2).toInt() : 0;
        } else if (xchs == kWhole) {
            part.kind = CodePartKind::WholeField;
        } else {
            // Whatever is neither a copy form nor 全部 is taken as the Chinese name of a code-table
            // column.
            part.kind = CodePartKind::CodeColumn;
            part.column = xchs;
        }
        rule.append(part);
    }
    return true;
}

bool SaveArchiveCodeRule(Session& session, const CodeRuleOwner& owner, const ArchiveCodeRule& rule)
{
    const QString table = ruleTable(owner.code);
    Database& db = session.db();
    Transaction tx(db);
    // The old rows go first, inside the transaction, because the new rule may have fewer parts
    // than the stored one. With an empty rule this delete is the whole change, and the log row is
    // still written.
    if (!tx.ok() || !db.exec(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE TBLNAME=?"),
                             {owner.table}))
        return false;
    if (!rule.isEmpty()) {
        // Asks for as many numbers as there are parts and hands them out in list order: with a
        // first DID of 40, three parts get 40, 41 and 42. Reading sorts by DID, so this numbering
        // is what preserves the order of the code.
        const int first = InsertNumberedRows(db, table, int(rule.size()), [&](int did) {
            for (qsizetype i = 0; i < rule.size(); ++i) {
                const CodeRuleRow r = CodeRuleRowOf(rule[i]);
                if (!db.exec(QStringLiteral("INSERT INTO ") + table
                                 + QStringLiteral("(DID,TBLNAME,XCFSSX,XCFS,XCHS) VALUES(?,?,?,?,?)"),
                             {did + int(i), owner.table, r.xcfssx, r.xcfs, r.xchs}))
                    return false;
            }
            return true;
        });
        if (first < 0)
            return false;
    }
    OperLogRow log;
    log.LibCode = QString::number(owner.code);
    log.SrcTEnName = owner.table;
    log.SrcTChName = owner.typeName + QLatin1Char('(') + owner.levelCaption + QLatin1Char(')');
    log.Detail = QStringLiteral("系统所有档案的档号设置");
    log.Title = QStringLiteral("档号设置");
    // The commit is reached only after the log row has been written; a failed log therefore leaves
    // the rule change uncommitted.
    return WriteOperLog(session, log) && tx.commit();
}

QList<TcodeSelectRecord> CodeSelectChoices(Session& session, const QString& table, const QString& chName)
{
    QList<TcodeSelectRecord> out;
    // If several S_TBLCODE rows match, the ORDER BY puts the one with the lowest DID first, and
    // scalar supplies a single value.
    const QString codeTable = TrimLow(
        session.db()
            .scalar(QStringLiteral("SELECT CODETBL FROM S_TBLCODE WHERE ")
                        + session.dialect().equalsIgnoringCase(QStringLiteral("TBLNAME"))
                        + QStringLiteral(" AND SRCFIELDNAME=? ORDER BY DID"),
                    {table, chName})
            .toString());
    const QString catalogue = QStringLiteral("F_") + codeTable;
    // The catalogue name is joined into the SQL text, where a table name cannot be a bound
    // parameter, so it must be a plain identifier. The separate empty test is needed because "F_"
    // alone is not empty.
    if (codeTable.isEmpty() || !IsPlainIdentifier(catalogue))
        return out;
    Query q(session.db());
    if (!q.open(QStringLiteral("SELECT CHNAME,FIELDNAME FROM ") + catalogue + QStringLiteral(" ORDER BY DID")))
        return out;
    for (; !q.eof(); q.next())
        out.append({TrimLow(q.text(QStringLiteral("CHNAME"))), TrimLow(q.text(QStringLiteral("FIELDNAME")))});
    return out;
}

QStringList CodeFieldNames(Session& session, const QString& table)
{
    QStringList names;
    Query q(session.db());
    if (!q.open(QStringLiteral("SELECT SRCFIELDNAME FROM S_TBLCODE WHERE ")
                    + session.dialect().equalsIgnoringCase(QStringLiteral("TBLNAME"))
                    + QStringLiteral(" ORDER BY DID"),
                {table}))
        return names;
    for (; !q.eof(); q.next())
        names << TrimLow(q.text(QStringLiteral("SRCFIELDNAME")));
    return names;
}

}  // namespace pelor
