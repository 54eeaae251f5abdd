// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/forming/VolumeForming.h"

#include "controls/grid/VolumeRollupRules.h"
#include "core/Database.h"
#include "core/DbRoutines.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/RowNumbers.h"
#include "core/Session.h"
#include "core/UserState.h"
#include "settings/ArchiveCodeRules.h"
#include "settings/CollectionSettings.h"

#include <QSet>
#include <optional>

namespace pelor {

namespace {

// Serialises forming runs of one archive type between clients (the key adds the type code).
constexpr qint64 kVolumeFormingLock = 5713000000LL;

const QString kNoPages = QStringLiteral("没有指定组卷页数");
const QString kPageTooLarge = QStringLiteral("某个文件的页数大于最大页数");
const QString kRuleFault = QStringLiteral("档号规则设置有误");

// The FIELDNAME column of a table's catalogue, upper-cased.
QSet<QString> CatalogueFields(Database& db, const QString& table)
{
    // A failing query gives an empty set, and Known then refuses every name, so the run stops at
    // its first field check.
    QSet<QString> out;
    Query q(db);
    if (q.open(QStringLiteral("SELECT FIELDNAME FROM F_") + table))
        for (; !q.eof(); q.next())
            out.insert(q.text(QStringLiteral("FIELDNAME")).trimmed().toUpper());
    return out;
}

bool Known(const QSet<QString>& fields, const QString& name)
{
    // Field names from the settings are joined into statement text, so a name must be a plain
    // identifier and also be listed in the table's catalogue.
    return IsPlainIdentifier(name) && fields.contains(name.toUpper());
}

// The archival code of one volume from its row values; nullopt when a range part does not parse.
std::optional<QString> ComposeVolumeCode(const ArchiveCodeRule& rule, const QHash<QString, QString>& values)
{
    QString code;
    for (const ArchiveCodePart& part : rule) {
        // A field without a value contributes an empty text and does not fail the code.
        const QString value = values.value(part.fieldName.toUpper()).trimmed();
        switch (part.kind) {
        case CodePartKind::Connector:
            code += part.text.trimmed();
            break;
        case CodePartKind::WholeField:
            code += value;
            break;
        case CodePartKind::FieldPart:
            // Start and length must each lie between 1 and 9; anything else makes the whole rule
            // unreadable.
            if (part.start < 1 || part.start > 9 || part.length < 1 || part.length > 9)
                return std::nullopt;
            // Start counts from 1 and mid from 0. Start 2 and length 3 take "BCD" from "ABCDE"; a
            // shorter value gives what it has. After a whole field "2021" and a connector "-", the
            // code reads "2021-BCD".
            code += value.mid(part.start - 1, part.length);
            break;
        default:
            // A code column is not a range this forming can read.
            return std::nullopt;
        }
    }
    return code;
}

// One forming run for one archive type. Run takes the lock and the transaction, Form checks
// settings and files, FormGroups places the files in volumes, and Finish fills in and codes the
// volumes. New volumes stay at ATTR 9 until the last statement of Finish, and m_volumes collects
// their DIDs on the way. All of this commits or rolls back together; only the reset of excluded
// rows runs separately afterwards.
class Former {
public:
    Former(Session& s, const VolumeFormingRun& run)
        : m_s(s), m_db(s.db()), m_c(run.typeCode.trimmed()), m_run(run),
          m_files(QStringLiteral("D_FILE") + m_c), m_vols(QStringLiteral("D_VOL") + m_c)
    {
        // A blank condition selects the whole file table.
        const QString cond = run.fileCondition.trimmed();
        m_cond = cond.isEmpty() ? QStringLiteral("1=1") : cond;
        m_f = m_cond + QStringLiteral(" AND  1=1 ");
    }

    VolumeFormingOutcome Run()
    {
        VolumeFormingOutcome out;
        bool isNumber = false;
        // The code is part of the table names, so a text that is no number ends the run before any
        // statement is sent, with the default outcome and without a message.
        m_code = m_c.toInt(&isNumber);
        if (!isNumber || m_code < 0)
            return out;
        QString message;
        {
            Transaction tx(m_db);
            // The lock is taken inside the transaction, before the largest volume numbers are
            // read, so two runs of one type cannot hand out the same number. Its key is the base
            // plus the type code: type 12 uses 5713000012.
            if (!tx.ok() || !TakeLock(m_db, m_db.dialect().workLock(kVolumeFormingLock + m_code, m_vols))) {
                message = m_db.lastError();
            } else if (Form(message) && tx.commit()) {
                // Set only once the commit has succeeded, so the caller never gets volume DIDs of
                // a run that was rolled back.
                out.finished = true;
                out.volumes = m_volumes;
            } else {
                // Form returns false without a text when a statement failed. The database's error
                // is fetched before the rollback, which could replace it.
                if (message.isEmpty() && !m_silent)
                    message = m_db.lastError();
                tx.rollback();
            }
        }
        // Runs after success and failure alike, and only when the main transaction has ended, so a
        // rolled-back run still releases its excluded rows.
        ResetExcluded();
        if (!message.isEmpty())
            MsgInfo(m_s.prompter, message);
        return out;
    }

private:
    // Every row left excluded from forming takes part again, in both tables.
    void ResetExcluded()
    {
        // Each table has its own transaction, so a failure in one does not keep the other from
        // being reset.
        for (const QString& t : {m_files, m_vols}) {
            Transaction tx(m_db);
            if (tx.ok() && m_db.exec(QStringLiteral("UPDATE ") + t + QStringLiteral(" SET ATTR=1 WHERE ATTR=9999")))
                tx.commit();
        }
    }

    bool Fail(QString& message, const QString& text)
    {
        message = text;
        return false;
    }

    // Returns false with a message for a fault in the settings or data, and with the message left
    // empty for a failed statement, which Run then replaces by the database's error.
    bool Form(QString& message)
    {
        VolumeFormingSetting setting;
        QString missing;
        if (!ReadVolumeFormingSetting(m_s, m_c, setting, &missing))
            return Fail(message, missing.isEmpty() ? kNoPages : missing);
        // Any value other than 1 or 2 is treated as rule 0.
        const int rule = setting.rule == 1 || setting.rule == 2 ? setting.rule : 0;
        m_pages = setting.pages;
        m_fileFields = CatalogueFields(m_db, m_files);
        m_volFields = CatalogueFields(m_db, m_vols);

        qint64 next = 1;
        // Rule 0 numbers through the whole table, starting after the largest AJH in use, or at 1
        // when there is none. Rules 1 and 2 get their start per ND or BMID value in FormGroups.
        if (rule == 0) {
            const qint64 largest = LargestWholeNumber(m_s, m_vols, QStringLiteral("AJH"), QStringLiteral("STATUS=0"), {});
            if (largest < 0)
                return false;
            next = largest + 1;
        }

        bool ok = false;
        // A single file without BGQX stops the run before a volume is created; the message tells
        // how many there are.
        const int empty = m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + m_files + QStringLiteral(" WHERE ")
                                          + m_cond + QStringLiteral(" and ( BGQX is null or BGQX='')"),
                                      {}, &ok)
                              .toInt();
        if (!ok)
            return false;
        if (empty > 0)
            return Fail(message, QStringLiteral("当前有") + QString::number(empty) + QStringLiteral("条散文件保管期限为空，请检查！"));
        const QVariant largestPages =
            m_db.scalar(QStringLiteral("SELECT MAX(YS) FROM ") + m_files + QStringLiteral(" WHERE ") + m_f, {}, &ok);
        if (!ok)
            return false;
        // A file longer than the limit could not fit in any volume. The maximum is NULL when no
        // selected file has a page count, and that passes.
        if (!largestPages.isNull() && largestPages.toLongLong() > m_pages)
            return Fail(message, kPageTooLarge);

        // Sort fields become ORDER BY text and cannot be bound, so each is checked before it is
        // joined.
        QStringList sort;
        for (const VolumeField& f : setting.sortFields) {
            if (!Known(m_fileFields, f.fieldName.trimmed()))
                return Fail(message, QStringLiteral("字段不存在：") + f.fieldName.trimmed());
            sort << f.fieldName.trimmed() + (f.descending ? QStringLiteral(" DESC") : QString());
        }
        QStringList groups;
        // Without group fields no volume is opened. Finish returns at once and the run ends
        // normally with an empty volume list.
        if (setting.groupFields.isEmpty())
            return Finish(message);
        // FormGroups takes the first group column as the one numbering restarts on, so BMID or ND
        // is put in front unless it already stands there. Under rule 1 a grouping by BGQX becomes
        // ND,BGQX.
        const QString leading = rule == 2 ? QStringLiteral("BMID") : rule == 1 ? QStringLiteral("ND") : QString();
        if (!leading.isEmpty() && setting.groupFields.first().fieldName.trimmed().compare(leading, Qt::CaseInsensitive) != 0)
            groups << leading;
        for (const VolumeField& f : setting.groupFields)
            groups << f.fieldName.trimmed();
        for (const QString& g : std::as_const(groups))
            if (!Known(m_fileFields, g))
                return Fail(message, QStringLiteral("字段不存在：") + g);
        // The leading column also filters the volume table when the largest number is looked up,
        // so it must exist there too.
        if (!leading.isEmpty() && !Known(m_volFields, leading))
            return Fail(message, QStringLiteral("字段不存在：") + leading);
        if (!FormGroups(rule, groups, sort, next))
            return false;
        return Finish(message);
    }

    bool FormGroups(int rule, const QStringList& groups, const QStringList& sort, qint64 next)
    {
        const QString list = groups.join(QLatin1Char(','));
        // The groups are read completely before the first volume is written, so no query on the
        // file table stays open during the updates.
        std::vector<QVariantList> groupRows;
        {
            Query q(m_db);
            if (!q.open(QStringLiteral("SELECT ") + list + QStringLiteral(" FROM ") + m_files + QStringLiteral(" WHERE ") + m_f
                        + QStringLiteral(" GROUP BY ") + list))
                return false;
            for (; !q.eof(); q.next()) {
                QVariantList values;
                for (int i = 0; i < groups.size(); ++i)
                    // A NULL value is compared with '' and so matches no file of its group.
                    values << (q.value(i).isNull() ? QVariant(QString()) : QVariant(q.value(i).toString().trimmed()));
                groupRows.push_back(values);
            }
        }
        // One placeholder per group column in the order of the values, so a row of groupRows can
        // be bound as it stands.
        QString groupCond = QStringLiteral(" 1=1 ");
        for (const QString& g : groups)
            groupCond += QStringLiteral(" AND ") + g + QStringLiteral("=?");
        // The results are read by position: 0 is DID, 1 YS, 3 ATTR and 4 BMID.
        const QString fileSql = QStringLiteral("SELECT DID,YS,TITLE,ATTR,BMID FROM ") + m_files + QStringLiteral(" WHERE ") + m_f
                                + QStringLiteral(" AND ") + groupCond
                                + (sort.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + sort.join(QLatin1Char(',')));
        const QString place = QStringLiteral("UPDATE ") + m_files + QStringLiteral(" SET PID=?,HH=?,JH=? WHERE DID=?");
        bool first = true;
        QVariant previousLeading;
        for (const QVariantList& values : groupRows) {
            struct File {
                qint64 did;
                qint64 pages;
                int attr;
                QString bmid;
            };
            std::vector<File> files;
            {
                Query q(m_db);
                if (!q.open(fileSql, values))
                    return false;
                for (; !q.eof(); q.next())
                    files.push_back({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(3).toInt(),
                                     q.value(4).toString()});
            }
            if (files.empty())
                continue;
            // On a new leading value the number restarts after the largest one stored for it: if
            // 2020 already has volume 7, its first group starts at 8. A further group with the
            // same value takes the number after the last one used.
            if (rule != 0) {
                if (first || values.first() != previousLeading) {
                    const qint64 largest = LargestWholeNumber(m_s, m_vols, QStringLiteral("AJH"),
                                                              groups.first() + QStringLiteral("=?"), {values.first()});
                    if (largest < 0)
                        return false;
                    next = largest + 1;
                } else {
                    ++next;
                }
                previousLeading = values.first();
                first = false;
            }
            // -1 means that no volume is open. The insert waits for the first file that takes
            // part, so a group of excluded files creates no empty volume.
            qint64 volume = -1;
            qint64 sum = 0;
            int items = 0;
            for (std::size_t i = 0; i < files.size(); ++i) {
                const File& f = files[i];
                // Files excluded from forming keep their place and add nothing to the page sum.
                if (f.attr == 9999)
                    continue;
                if (volume < 0) {
                    volume = OpenVolume(next, f.bmid);
                    if (volume < 0)
                        return false;
                    sum = 0;
                    items = 0;
                }
                // With a limit of 200 and files of 120, 60 and 50 pages, the first two make 180,
                // and the third would make 230 and opens the next volume. The test on items keeps
                // an empty volume from being closed, which would otherwise repeat without end for
                // an oversized file.
                if (sum + f.pages > m_pages && items > 0) {
                    // The volume is full: the file opens the next one.
                    ++next;
                    volume = -1;
                    // Cancels the loop's increment so that the same file is tried again with a new
                    // volume. At least one file was placed before it, so i is above 0 here.
                    --i;
                    continue;
                }
                // Only a file that was placed counts its pages and item number.
                if (TryStep(m_db, [&] { return m_db.exec(place, {volume, QString::number(next), QString::number(items + 1), f.did}); })) {
                    // The item number written was items + 1, so a file whose update failed leaves
                    // no gap in the numbering.
                    ++items;
                    sum += f.pages;
                }
            }
            // Rule 0 moves on after each group, whereas the other rules do so when the next group
            // starts. Doing both would skip a number.
            if (rule == 0)
                ++next;
        }
        return true;
    }

    // Creates a volume at ATTR 9, the sign of one still being formed, and returns its DID or a
    // negative value on failure. BMID comes from the file that opens it.
    qint64 OpenVolume(qint64 number, const QString& bmid)
    {
        const AppState& state = StateOf(m_s);
        // Not every volume table has a PID column. Where it exists it gets the constant -1, so
        // both statements take the same values in the same order.
        const bool hasPid = m_volFields.contains(QStringLiteral("PID"));
        const QString sql = QStringLiteral("INSERT INTO ") + m_vols
                            + (hasPid ? QStringLiteral(" (CREATOR,DID,ATTR,STATUS,QZH,AJH,PID,BMID) VALUES (?,?,9,0,?,?,-1,?)")
                                      : QStringLiteral(" (CREATOR,DID,ATTR,STATUS,QZH,AJH,BMID) VALUES (?,?,9,0,?,?,?)"));
        const int did = InsertNumberedRow(m_db, m_vols, [&](int n) {
            return m_db.exec(sql, {state.CurrentUser.UserCode, n, state.CurrentUser.QZH, QString::number(number), bmid});
        });
        // Only inserted volumes are remembered; Finish depends on this list for its range and
        // roll-ups.
        if (did >= 0)
            m_volumes << did;
        return did;
    }

    // The run's volumes: fonds and ATTREX from the first file, roll-ups, codes, ATTR 1.
    bool Finish(QString& message)
    {
        if (m_volumes.isEmpty())
            return true;
        // The run's volumes are the ATTR 9 rows among its DIDs: no other run of the type holds the lock.
        const QString mine = QStringLiteral(" WHERE ATTR=9 AND DID>=? AND DID<=?");
        // The list is not empty here, so both iterators can be dereferenced. Volumes 31, 32 and 35
        // give the range 31 to 35, and the ATTR 9 test leaves out finished volumes that lie
        // between them.
        const auto [low, high] = std::minmax_element(m_volumes.cbegin(), m_volumes.cend());
        const QVariantList range{*low, *high};
        // Fonds and ATTREX first, the stored rules after them (a later rule of one field holds).
        QList<VolumeRollupRule> rules{{QStringLiteral("QZH"), QStringLiteral("QZH"), RollupKind::Equal}};
        // Applied only when both tables have the column, as a rule on a missing one would break
        // the roll-up statement.
        if (Known(m_fileFields, QStringLiteral("ATTREX")) && Known(m_volFields, QStringLiteral("ATTREX")))
            rules.append({QStringLiteral("ATTREX"), QStringLiteral("ATTREX"), RollupKind::Equal});
        if (!ReadVolumeRollupRules(m_db, m_code, rules))
            return false;
        VolumeRollupOptions options;
        options.kinds = {RollupKind::Equal,   RollupKind::Maximum, RollupKind::Minimum, RollupKind::Sum,
                         RollupKind::Average, RollupKind::Count,   RollupKind::Range};
        // Must run before the codes are built, because the code rule reads volume columns that the
        // roll-up fills from the files.
        if (!RollUpVolumes(m_db, m_code, rules, m_volumes, options))
            return false;
        ArchiveCodeRule codeRule;
        if (!ReadArchiveCodeRule(m_s, m_code, m_vols, codeRule))
            return false;
        // DID stands first, so the code fields start at position 1. Connectors carry their own
        // text and need no column.
        QStringList columns{QStringLiteral("DID")};
        for (const ArchiveCodePart& p : std::as_const(codeRule)) {
            if (p.kind == CodePartKind::Connector)
                continue;
            if (!Known(m_volFields, p.fieldName))
                return Fail(message, kRuleFault);
            columns << p.fieldName;
        }
        // All codes are composed before the first is written, and also when they will not be
        // stored, so an unreadable rule fails the run in either mode.
        std::vector<QPair<qint64, QString>> codes;
        {
            Query q(m_db);
            if (!q.open(QStringLiteral("SELECT ") + columns.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + m_vols
                            + QStringLiteral(" v") + mine,
                        range))
                return false;
            for (; !q.eof(); q.next()) {
                QHash<QString, QString> values;
                for (int i = 1; i < columns.size(); ++i)
                    values.insert(columns[i].toUpper(), q.value(i).toString());
                const auto code = ComposeVolumeCode(codeRule, values);
                if (!code)
                    return Fail(message, kRuleFault);
                codes.push_back({q.value(0).toLongLong(), *code});
            }
        }
        // Only the flag "1" stores the codes in KEYWORD; otherwise the column is left as it was.
        if (m_run.codeFlag.trimmed() == QStringLiteral("1")) {
            const QString write = QStringLiteral("UPDATE ") + m_vols + QStringLiteral(" SET KEYWORD=? WHERE DID=?");
            for (const auto& [did, code] : codes)
                if (!m_db.exec(write, {code, did}))
                    return false;
        }
        // Has to be the last step: once ATTR is 1 the volumes no longer match the condition that
        // the statements above find them by.
        return m_db.exec(QStringLiteral("UPDATE ") + m_vols + QStringLiteral(" AS v SET ATTR=1") + mine, range);
    }

    Session& m_s;
    Database& m_db;
    QString m_c;
    VolumeFormingRun m_run;
    QString m_files;
    QString m_vols;
    // The selection as the caller gave it; m_f is the same with a constant term added, ready for
    // further conditions.
    QString m_cond;
    QString m_f;
    int m_code = 0;
    qint64 m_pages = 0;
    bool m_silent = false;
    QSet<QString> m_fileFields;
    QSet<QString> m_volFields;
    // DIDs of the volumes this run inserted, in the order they were opened; handed to the caller
    // only after the commit.
    QList<int> m_volumes;
};

}  // namespace

// Finds the largest non-negative whole number stored as text in a column. It returns 0 when there
// is none and -1 when a name is refused or the query fails, so callers can add 1 to any result
// that is not negative.
qint64 LargestWholeNumber(Session& session, const QString& table, const QString& column, const QString& condition,
                          const QVariantList& binds)
{
    if (!IsPlainIdentifier(table) || !IsPlainIdentifier(column))
        return -1;
    const Dialect& d = session.dialect();
    const QString value = QStringLiteral("TRIM(") + column + QLatin1Char(')');
    const QString length = d.textLength(value);
    Query q(session.db());
    // Longest texts first: once the texts are shorter than the best number's digits, none can
    // be larger, so the scan stops early however many rows the table has.
    if (!q.openStreamed(QStringLiteral("SELECT ") + value + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ")
                            + (condition.isEmpty() ? QStringLiteral("1=1") : condition) + QStringLiteral(" AND ") + column
                            + QStringLiteral(" IS NOT NULL ORDER BY ") + length + QStringLiteral(" DESC,") + value
                            + QStringLiteral(" DESC"),
                        binds))
        return -1;
    qint64 best = 0;
    int bestDigits = 0;
    for (; !q.eof(); q.next()) {
        const QString text = q.value(0).toString().trimmed();
        // Holds back until a number above 0 is found, so long texts that are no numbers do not end
        // the scan.
        if (bestDigits > 0 && text.size() < bestDigits)
            break;
        bool ok = false;
        const qint64 n = text.toLongLong(&ok);
        // The parser accepts signs, so signed texts are ruled out separately. Decimals, words and
        // numbers beyond 64 bits fail the parse and are passed over.
        if (!ok || n < 0 || text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1Char('-')))
            continue;
        if (n > best) {
            best = n;
            // Counts the digits of the number, not of its text. "0012" sets 2, so a later "99" is
            // still read and wins; with 4 the scan would have stopped before it.
            bestDigits = int(QString::number(n).size());
        }
    }
    return best;
}

VolumeFormingOutcome FormVolumes(Session& session, const VolumeFormingRun& run)
{
    // A new object per run, since the volume list and field sets must start empty.
    return Former(session, run).Run();
}

}  // namespace pelor
