// SPDX-License-Identifier: GPL-3.0-or-later
#include "Lookups.h"

#include "core/DbRoutines.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/SqlBinds.h"
#include "core/Text.h"

#include <QRegularExpression>

namespace pelor {

namespace {

// The first column of the first row, trimmed; empty when there is none or on error.
QString firstText(Session& session, const QString& sql, const QVariantList& binds)
{
    Query q(session.db());
    // A failed statement and an empty result both give an empty text, so the lookups built on this
    // cannot tell a database error from a missing entry.
    if (!q.open(sql, binds) || q.eof())
        return {};
    const QString v = TrimLow(q.value(0).toString());
    q.close();
    return v;
}

}  // namespace

QString GetFieldChName(Session& session, const QString& table, const QString& field, int mode)
{
    if (table.isEmpty() || field.isEmpty())
        return {};
    const QString catalogue = QStringLiteral("F_") + table;
    // A table name cannot be a bound value, so it is joined into the statement text; this check
    // has to stay ahead of every statement built from it.
    if (!IsPlainIdentifier(catalogue))
        return {};
    const Dialect& d = session.dialect();
    switch (mode) {
    case 1:
        return firstText(session, QStringLiteral("select FCHNAME from ") + catalogue
                                      + QStringLiteral(" where ") + d.equalsIgnoringCase(QStringLiteral("FENNAME")),
                         {field});
    case 2:
    case 9:
        // Mode 9 drops the first six characters before the search: ABCDEFTITLE is looked up as
        // TITLE. A field of six characters or fewer leaves nothing to look up.
        return firstText(session, QStringLiteral("select CHNAME from ") + catalogue
                                      + QStringLiteral(" where ") + d.equalsIgnoringCase(QStringLiteral("FIELDNAME")),
                         {mode == 9 ? field.mid(6) : field});
    default:
        return {};
    }
}

QString GetFieldEnName(Session& session, const QString& chName, const QString& fieldTable, int mode)
{
    if (chName.isEmpty() || fieldTable.isEmpty() || mode <= 0 || !IsPlainIdentifier(fieldTable))
        return {};
    if (mode == 1)
        return firstText(session,
                         QStringLiteral("SELECT FENNAME FROM ") + fieldTable + QStringLiteral(" WHERE FCHNAME=?"),
                         {chName});
    // Any mode above 1 lands here, so mode 3 works like mode 2, while GetFieldChName answers it
    // with an empty text. Mode 9 drops five characters, not the six of GetFieldChName.
    return firstText(session,
                     QStringLiteral("SELECT FIELDNAME FROM ") + fieldTable + QStringLiteral(" WHERE CHNAME=?"),
                     {mode == 9 ? chName.mid(5) : chName});
}

TArrColInfo GetUserColumns(Session& session, const QString& table)
{
    TArrColInfo columns;
    const QString catalogue = QStringLiteral("F_") + table;
    if (!IsPlainIdentifier(catalogue))
        return columns;
    Query q(session.db());
    // Rows whose FCATTR is null fail the comparison and are left out too. A failed query returns
    // the same empty list as a catalogue without user columns.
    if (!OpenSql(QStringLiteral("select * from ") + catalogue + QStringLiteral(" where FCATTR<21 ORDER BY DID"), q))
        return columns;
    for (; !q.eof(); q.next())
        columns.append({TrimLow(q.text(QStringLiteral("FIELDNAME"))), TrimLow(q.text(QStringLiteral("CHNAME")))});
    q.close();
    return columns;
}

QString GetTableEnName(Session& session, const QString& chName)
{
    Query q(session.db());
    if (!q.open(QStringLiteral("SELECT * FROM S_ALL\nWHERE TBLCHNAME=? ORDER BY DID"), {chName}) || q.eof())
        return {};
    const QString name = TrimLow(q.text(QStringLiteral("TBLENNAME")));
    q.close();
    return name;
}

QString GetLibChName(Session& session, const QString& code)
{
    // QT12 is cut to 12 and searched as a DID in W_WJKGL; a plain 12 is searched as a CODE in
    // S_DALX. A code that spells no number matches no row and gives an empty text.
    if (code.contains(QLatin1String("QT")))
        return firstText(session,
                         QStringLiteral("SELECT WJKMC AS CHNAME FROM W_WJKGL WHERE TBLTYPE=0 AND DID=? ORDER BY DID"),
                         {IntBind(code.mid(2))});
    return firstText(session, QStringLiteral("SELECT CHNAME FROM S_DALX WHERE CODE=? ORDER BY DID"),
                     {IntBind(code)});
}

int GetArchiveTypeCode(Session& session, const QString& name, int number, int kind, bool& hasVol,
                       bool* ok)
{
    // Set before anything can fail, so *ok turns false only when the query itself fails; no match
    // and an unknown kind both answer 0 with *ok true.
    if (ok)
        *ok = true;
    const QString n = TrimLow(name);
    QString sql;
    QVariantList binds;
    switch (kind) {
    case 0:
        sql = QStringLiteral("SELECT * FROM S_DALX WHERE GLMS=? AND CHNAME=?");
        binds = {number, n};
        break;
    case 1:
        sql = QStringLiteral("SELECT * FROM S_DALX where CHNAME=?");
        binds = {n};
        break;
    case 2:
        sql = QStringLiteral("SELECT * FROM S_DALX where GLMS=?");
        binds = {number};
        break;
    case 3:
        sql = QStringLiteral("SELECT * FROM S_DALX where  CHNAME=? and GLMS>?");
        binds = {n, number};
        break;
    default:
        hasVol = false;
        return 0;
    }
    Query q(session.db());
    if (!q.open(sql + QStringLiteral(" ORDER BY DID"), binds)) {
        if (ok)
            *ok = false;
        hasVol = false;
        return 0;
    }
    if (q.eof()) {
        hasVol = false;
        return 0;
    }
    // A null HASVOL, or a value other than 0 and 1, leaves hasVol as the caller passed it, so the
    // caller must initialise it first.
    const QVariant hv = q.value(QStringLiteral("HASVOL"));
    if (!hv.isNull() && hv.toInt() == 1)
        hasVol = true;
    else if (!hv.isNull() && hv.toInt() == 0)
        hasVol = false;
    const int code = q.value(QStringLiteral("CODE")).toInt();
    q.close();
    return code;
}

bool LibCodeOfTableName(const QString& table, QString& code)
{
    // The search runs on the upper-case copy, but the code is cut from the original text. W_QT12
    // gives 12, without the QT that ParseTableName puts in front.
    const QString up = table.toUpper();
    if (up.contains(QLatin1String("W_QT")))
        code = table.mid(4);
    else if (up.contains(QLatin1String("D_PRJ")) || up.contains(QLatin1String("D_VOL")))
        code = table.mid(5);
    else if (up.contains(QLatin1String("D_FILE")))
        code = table.mid(6);
    return true;
}

int ArchiveTypeCodeOf(const QString& table)
{
    // The anchors demand the whole name: D_FILE3 gives 3, while D_P_FILE3, D_FILE3A and D_FILE
    // give 0. Digits too large for an int also give 0, since toInt fails.
    static const QRegularExpression shape(QStringLiteral("^D_(PRJ|VOL|FILE)(\\d+)$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = shape.match(table.trimmed());
    return m.hasMatch() ? m.captured(2).toInt() : 0;
}

bool ParseTableName(const QString& table, QString& code, int& level)
{
    code = QStringLiteral("-1");
    level = 0;
    const QString up = table.toUpper();
    struct Prefix {
        const char* text;
        int level;
    };
    static const Prefix archive[] = {{"D_PRJ", 3}, {"D_VOL", 2}, {"D_FILE", 1}};
    for (const Prefix& p : archive) {
        // The code starts after the prefix wherever that stands: in X_D_VOL3 it is found at 2, so
        // the text from 2 + 5 on gives code 3, with level 2.
        const qsizetype at = up.indexOf(QLatin1String(p.text));
        if (at >= 0) {
            code = table.mid(at + qsizetype(qstrlen(p.text)));
            level = p.level;
            return true;
        }
    }
    if (up.contains(QLatin1String("W_QT"))) {
        // The QT in front marks a document library: W_QT12 becomes QT12, the form that
        // GetLibChName and StoredLibCode recognise.
        code = QStringLiteral("QT") + table.mid(4);
        level = 6;
        return true;
    }
    if (up.contains(QLatin1String("W_SW"))) {
        code = QStringLiteral("SW");
        level = 4;
        return true;
    }
    if (up.contains(QLatin1String("W_FW"))) {
        code = QStringLiteral("FW");
        level = 5;
        return true;
    }
    return false;
}

bool IsCataloguedTable(Session& session, const QString& table)
{
    if (!IsPlainIdentifier(table))
        return false;
    Query q(session.db());
    const bool listed = q.open(QStringLiteral("SELECT DID FROM S_ALL WHERE ")
                                   + session.dialect().equalsIgnoringCase(QStringLiteral("TBLENNAME")),
                               {table})
                        && !q.eof();
    q.close();
    return listed;
}

bool IsCataloguedField(Session& session, const QString& table, const QString& field)
{
    // IsCataloguedTable also checks that the table is a plain identifier, which is what permits
    // joining it to F_ in the statement below.
    if (!IsPlainIdentifier(field) || !IsCataloguedTable(session, table))
        return false;
    bool ok = false;
    const int n = session.db()
                      .scalar(QStringLiteral("SELECT COUNT(*) FROM F_") + table + QStringLiteral(" WHERE ")
                                  + session.dialect().equalsIgnoringCase(QStringLiteral("FIELDNAME")),
                              {field}, &ok)
                      .toInt();
    return ok && n > 0;
}

}  // namespace pelor
