// SPDX-License-Identifier: GPL-3.0-or-later
#include "SaveRules.h"

#include "core/DbRoutines.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/Text.h"
#include "core/schema/Ensure.h"

#include <QHash>

namespace pelor {

namespace {

// Serialises the writers of save rules between clients.
constexpr qint64 kSaveRuleLock = 7302411;

// Reads and writes the save rules in S_EFILE_STATE and lists the owners they belong to. Rows are
// matched by the text SaveRuleKey builds, so readers and writer agree on it: D_FILE7 gives
// SAVEPTH_D_FILE7. The switches are stored as the words TRUE and FALSE, which flag and isOn
// translate. ReadSaveRuleOwners delivers the owners with their rules, SaveRuleFieldNames the
// fields a rule can be built from, and WriteEFileSaveRule stores one owner's rule again.
QString flag(bool on) { return on ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }
// Letter case does not matter; a null column gives an empty text and reads as off.
bool isOn(const QVariant& v) { return TrimLow(v.toString()).toUpper() == QLatin1String("TRUE"); }

// Reads the row the query stands on, so the caller must have ruled out eof first.
EFileSaveRule ruleOf(const Query& q)
{
    EFileSaveRule r;
    r.folderRule = TrimLow(q.text(QStringLiteral("Dirpath")));
    r.fileNameRule = TrimLow(q.text(QStringLiteral("filenamePath")));
    r.mainDirByName = isOn(q.value(QStringLiteral("MainDirbyArchiveName")));
    r.folderRuleOn = isOn(q.value(QStringLiteral("DirpathType")));
    r.fileNameRuleOn = isOn(q.value(QStringLiteral("FileNameType")));
    return r;
}

// Every rule by SAVEPTH (the first row of a key wins, as a reader by key finds one).
QHash<QString, EFileSaveRule> allRules(Session& s)
{
    QHash<QString, EFileSaveRule> rules;
    EnsureEFileSaveRuleTable(s);
    Query q(s.db());
    // With no readable rules the map is empty, and the owners are still listed, each with a
    // default rule.
    if (!q.open(QStringLiteral("SELECT * FROM S_EFILE_STATE")))
        return rules;
    for (; !q.eof(); q.next()) {
        const QString key = TrimLow(q.text(QStringLiteral("SAVEPTH")));
        if (!rules.contains(key))
            rules.insert(key, ruleOf(q));
    }
    return rules;
}

}  // namespace

QString SaveRuleKey(const QString& tableKey) { return QStringLiteral("SAVEPTH_") + tableKey; }

EFileSaveRule ReadEFileSaveRule(Session& s, const QString& tableKey)
{
    EnsureEFileSaveRuleTable(s);
    Query q(s.db());
    if (!q.open(QStringLiteral("SELECT * FROM S_EFILE_STATE WHERE SAVEPTH=?"), {SaveRuleKey(tableKey)})
        || q.eof())
        return {};
    return ruleOf(q);
}

OwnersRead ReadSaveRuleOwners(Session& s, QList<TDalx>& out)
{
    const auto rules = allRules(s);
    // Appends to out without clearing it, so the caller empties the list first, as
    // SaveRuleSetup::Load does. An owner whose key is not in the map gets a default rule.
    auto add = [&](const QString& did, const QString& key, const QString& name, bool library) {
        TDalx d{did, key, name, library, rules.value(SaveRuleKey(key))};
        out << d;
    };
    {
        // The block ends this query before the one for the archive types is opened.
        Query q(s.db());
        // A library list that cannot be read is passed over.
        if (q.open(QStringLiteral("SELECT DID,WJKMC FROM W_WJKGL WHERE TBLTYPE=0 ORDER BY DID"))) {
            for (; !q.eof(); q.next()) {
                const QString did = TrimLow(q.text(QStringLiteral("DID")));
                // A library's key is made from its DID: 12 gives W_QT12. An archive type's key
                // below is made from its CODE, which need not equal its DID.
                add(did, QStringLiteral("W_QT") + did, TrimLow(q.text(QStringLiteral("WJKMC"))), true);
            }
        }
    }
    Query q(s.db());
    // The libraries added above stay in out when this answers ArchivesUnreadable or NoArchives.
    if (!q.open(QStringLiteral("SELECT DID,CODE,CHNAME FROM S_DALX WHERE STATUS=0 ORDER BY DID")))
        return OwnersRead::ArchivesUnreadable;
    if (q.eof())
        return OwnersRead::NoArchives;
    for (; !q.eof(); q.next())
        add(TrimLow(q.text(QStringLiteral("DID"))),
            QStringLiteral("D_FILE") + TrimLow(q.text(QStringLiteral("CODE"))),
            TrimLow(q.text(QStringLiteral("CHNAME"))), false);
    return OwnersRead::Ok;
}

QStringList SaveRuleFieldNames(Session& s, const QString& tableKey)
{
    const QString catalogue = QStringLiteral("F_") + tableKey;
    // A table name cannot be bound as a parameter and is joined into the SQL text, so only a plain
    // identifier may go on.
    if (!IsPlainIdentifier(catalogue))
        return {};
    Query q(s.db());
    // In SQL a null FCATTR does not satisfy <>21, so such a field is left out as well.
    if (!q.open(QStringLiteral("SELECT CHNAME FROM ") + catalogue
                + QStringLiteral(" WHERE FCATTR<>21 ORDER BY DID")))
        return {};
    QStringList names;
    for (; !q.eof(); q.next())
        names << TrimLow(q.text(QStringLiteral("CHNAME")));
    return names;
}

QString ExtendRule(const QString& rule, const QString& name, bool folder)
{
    // With the rule 年度 and the name 题名 a folder rule becomes 年度\题名 and a file-name rule 年度-题名;
    // adding 年度 again changes nothing.
    if (name.isEmpty() || rule.contains(name))
        return rule;
    if (rule.isEmpty())
        return name;
    return rule + (folder ? QStringLiteral("\\") : QStringLiteral("-")) + name;
}

bool WriteEFileSaveRule(Session& s, const TDalx& owner)
{
    EnsureEFileSaveRuleTable(s);
    Database& db = s.db();
    const QString key = SaveRuleKey(owner.tableKey);
    const EFileSaveRule& r = owner.rule;
    Transaction tx(db);
    // The lock is taken before the count, otherwise two clients could both count 0 and each insert
    // a row for the same key.
    if (!tx.ok() || !TakeLock(db, db.dialect().workLock(kSaveRuleLock, QStringLiteral("S_EFILE_STATE"))))
        return false;
    bool ok = false;
    const int rows = db.scalar(QStringLiteral("SELECT COUNT(*) FROM S_EFILE_STATE WHERE DID=? AND SAVEPTH=?"),
                               {owner.ownerDid, key}, &ok)
                         .toInt();
    // A failed count also converts to 0; without this test it would be taken for a missing row and
    // lead to an insert.
    if (!ok)
        return false;
    // The order matches the first five placeholders of both statements. DID and SAVEPTH follow: as
    // columns in the insert, as the condition in the update.
    const QVariantList values{flag(r.folderRuleOn), flag(r.fileNameRuleOn), flag(r.mainDirByName),
                              r.folderRule, r.fileNameRule};
    const bool written =
        rows == 0 ? db.exec(QStringLiteral("INSERT INTO S_EFILE_STATE(DirpathType,FileNameType,"
                                           "MainDirbyArchiveName,Dirpath,filenamePath,DID,SAVEPTH) "
                                           "VALUES(?,?,?,?,?,?,?)"),
                            values + QVariantList{owner.ownerDid, key})
                  : db.exec(QStringLiteral("UPDATE S_EFILE_STATE SET DirpathType=?,FileNameType=?,"
                                           "MainDirbyArchiveName=?,Dirpath=?,filenamePath=? "
                                           "WHERE DID=? AND SAVEPTH=?"),
                            values + QVariantList{owner.ownerDid, key});
    return written && tx.commit();
}

}  // namespace pelor
