// SPDX-License-Identifier: GPL-3.0-or-later
#include "IncrementFieldRules.h"

#include "core/Query.h"
#include "core/RowNumbers.h"
#include "core/Session.h"
#include "core/Text.h"
#include "settings/ArchiveRuleFields.h"

#include <QStringList>

namespace pelor {

namespace {

// Stores and deletes auto-number rules in S_ZZZDSZ and creates or drops the index that speeds up a
// numbered field. A rule is identified by fonds, table and numbered field, and saving replaces all
// of its rows in one transaction. The index is independent of the rule rows: its name is derived
// from table and field alone, so all fonds share it.
const QString kRuleRows = QStringLiteral("QZH=? AND TABLENAME=? AND DESTFIELDNAME=?");

}  // namespace

// The list is not cleared here, so the caller empties it first, as IncrementFieldSetup::Load does.
// When the query fails it stays untouched.
bool tCtrlQZHTbl::Load(Session& session, QList<tQZHRec>& list)
{
    Query q(session.db());
    if (!q.open(QStringLiteral("Select DID, QZH, QZMC From S_QZH Where ISDEF=0")))
        return false;
    for (; !q.eof(); q.next())
        list.append({q.integer(QStringLiteral("DID")), TrimLow(q.text(QStringLiteral("QZH"))),
                     TrimLow(q.text(QStringLiteral("QZMC")))});
    return true;
}

bool DeleteIncrementRule(Session& session, const QString& fonds, const QString& table, const QString& field)
{
    // The three values must stand in the order of the placeholders in kRuleRows: fonds, table,
    // field.
    return session.db().exec(QStringLiteral("DELETE FROM S_ZZZDSZ WHERE ") + kRuleRows, {fonds, table, field});
}

bool SaveIncrementRule(Session& session, const IncrementRule& rule)
{
    Database& db = session.db();
    Transaction tx(db);
    // The old rows are deleted inside the transaction, so a later failure that returns before
    // commit() does not make the deletion final.
    if (!tx.ok() || !DeleteIncrementRule(session, rule.fonds, rule.table, rule.destField))
        return false;
    // Without grouping the list holds one empty name, which gives one row with an empty FIELDNAME.
    // An empty list would give no row at all, which deletes the rule. With noGrouping set,
    // groupFields is ignored.
    const QStringList groups = rule.noGrouping ? QStringList{QString()} : rule.groupFields;
    if (!groups.isEmpty()) {
        // Asks for as many consecutive numbers as there are rows; the lambda gets the first. Three
        // grouping fields starting at 41 take the DIDs 41, 42 and 43, in the order of the list.
        const int first = InsertNumberedRows(db, QStringLiteral("S_ZZZDSZ"), int(groups.size()), [&](int did) {
            for (qsizetype i = 0; i < groups.size(); ++i) {
                if (!db.exec(QStringLiteral("INSERT INTO S_ZZZDSZ(DID,QZH,LIBCODE,DLEVEL,TABLENAME,TYPE,FIELDNAME,"
                                            "DESTFIELDNAME,DESTFIELDCHNAME,DESTFIELDLENGTH,ALLDATA) "
                                            "VALUES(?,?,?,?,?,0,?,?,?,?,?)"),
                             {did + int(i), rule.fonds, rule.libCode, rule.level, rule.table, groups[i],
                              rule.destField, rule.destChName, QString::number(rule.length),
                              rule.allData ? 1 : 0}))
                    return false;
            }
            return true;
        });
        if (first < 0)
            return false;
    }
    return tx.commit();
}

QString SpeedIndexName(const QString& table, const QString& field)
{
    return QStringLiteral("Index_") + table + QLatin1Char('_') + field;
}

// False means either that the index is missing or that the query failed; a caller cannot tell the
// two apart.
bool SpeedIndexExists(Session& session, const QString& table, const QString& field)
{
    bool ok = false;
    const int n = session.db()
                      .scalar(session.dialect().indexCountStatement(), {SpeedIndexName(table, field)}, &ok)
                      .toInt();
    return ok && n > 0;
}

// Table and field become part of the statement text, where a bound parameter cannot stand, hence
// the catalogue check. A dialect with an empty count statement gets no index work.
bool TdestFieldSet::SpeedAnalysis(Session& session, int dropFlag, const QString& table, const QString& field)
{
    // Only names the catalogue knows enter the statement.
    if (!IsCataloguedField(session, table, field) || session.dialect().indexCountStatement().isEmpty())
        return false;
    const QString index = SpeedIndexName(table, field);
    bool ok = false;
    const bool exists =
        session.db().scalar(session.dialect().indexCountStatement(), {index}, &ok).toInt() > 0;
    // Without a reliable count neither creating nor dropping is attempted.
    if (!ok)
        return false;
    if (dropFlag == 0 && !exists)
        return session.db().exec(session.dialect().createIndex(index, table, {field}));
    if (dropFlag == 1 && exists)
        return session.db().exec(session.dialect().dropIndex(index, table));
    // Reached when there is nothing to do, such as creating an index that exists. False is
    // therefore not proof of an error, and Save asks SpeedIndexExists afterwards.
    return false;
}

}  // namespace pelor
