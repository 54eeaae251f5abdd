// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/filing/FilingRun.h"

#include "core/Database.h"
#include "core/DbRoutines.h"
#include "core/FunctionRights.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/RowNumbers.h"
#include "core/Session.h"
#include "core/Text.h"
#include "core/UserState.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <optional>
#include <vector>

namespace pelor {

namespace {

// Copies the eligible library rows into the file table of an archive type, hands the copies to the
// caller's forming step and then settles both sides. Run drives the steps in order: ReadTarget,
// Copy, the forming callback, and Finish or Undo. Between the copy and its settlement a library
// row carries SFYLJ 9 and the DID of its copy in ATTREX, and the copy carries ATTR 55. The first
// and last DID kept in the outcome bound what Finish and Undo touch, so they must be set by the
// copy before either runs.
const QString kCopyError = QStringLiteral("组卷时倒数据出错！");
const QString kFormingFailed = QStringLiteral("组卷失败！");
const QString kFiled = QStringLiteral("文件立卷成功！");
const QString kFailed = QStringLiteral("文立卷失败！");
const QString kNothing = QStringLiteral("没有需要立卷的数据。");
const QString kSeeAllDepartments = QStringLiteral("查看所有部门数据");

// Columns every copy gets from the filing itself.
const QSet<QString> kFixedColumns{QStringLiteral("DID"), QStringLiteral("PID"), QStringLiteral("STATUS"),
                                  QStringLiteral("ATTR"), QStringLiteral("BMID"), QStringLiteral("QZH")};

// One column mapping, with both names upper-cased and checked against the catalogues. The type is
// the target column's FIELDTYPE, which selects the conversion in TargetValue.
struct FieldPair {
    QString source;
    QString target;
    int type = 0;
};

// The values are bound by position in the index insert after DID and PID, so their order must
// match that statement's column list.
struct EFileRow {
    QVariantList values;  // EFILENAME,TITLE,EXT,PZM,PATHNAME,EFILEDB,EFILEID
};

// A source row held in memory until the number blocks are known; sources[i] belongs to pairs[i] of
// its LibraryCopy.
struct LibraryRow {
    qint64 did = 0;
    QString bmid;
    QVariantList sources;  // in pair order
    std::vector<EFileRow> eFiles;
};

// One listed library with what its copy needs.
struct LibraryCopy {
    TTableNameRec rec;
    QList<FieldPair> pairs;
    std::vector<LibraryRow> rows;
};

bool IsBlank(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// The date that text beginning "yyyy-MM-dd" gives, read without the general parser (whose time
// zone look-ups would cost more than the row's insert).
QDate DateOfText(const QString& t)
{
    // Only the first ten characters count, so "2021-03-05 10:20" gives 5 March 2021.
    if (t.size() < 10 || t[4] != QLatin1Char('-') || t[7] != QLatin1Char('-'))
        return {};
    bool y = false, m = false, d = false;
    const QDate day(t.left(4).toInt(&y), t.mid(5, 2).toInt(&m), t.mid(8, 2).toInt(&d));
    // Numbers that form no real day, such as 2021-02-30, give an invalid QDate, and the caller
    // then tries the general parser.
    return y && m && d ? day : QDate();
}

// A source value as the target column's field type takes it; an invalid variant for a type
// that takes no value.
QVariant TargetValue(int type, const QVariant& v)
{
    switch (type) {
    case 1:
        // Text of blanks only becomes an empty string; other text keeps its outer spaces.
        return IsBlank(v) ? QVariant(QString()) : QVariant(v.toString());
    case 3: {
        bool ok = false;
        // Whole numbers are parsed as integers first, because a double would lose digits beyond
        // 2^53. Other numbers are cut towards zero, so "12.7" gives 12, and unreadable text gives
        // 0.
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        if (ok)
            return n;
        const double x = v.toString().trimmed().toDouble(&ok);
        return ok ? qint64(x) : qint64(0);
    }
    case 6: {
        bool ok = false;
        const double x = v.toString().trimmed().toDouble(&ok);
        return ok ? x : 0.0;
    }
    case 11: {
        // The date alone; an empty or unreadable one stays empty (NULL).
        QDate day;
        // A value that already has a date type is used directly; only text goes through the
        // parsers, the cheap one first.
        if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
            day = v.toDate();
        else if (!IsBlank(v) && !(day = DateOfText(v.toString().trimmed())).isValid())
            day = AsDateTime(v).date();
        return day.isValid() ? QVariant(day) : QVariant(QMetaType(QMetaType::QDate));
    }
    default:
        // ReadLibrary drops mappings of other field types, so a copy does not get here.
        return {};
    }
}

// The fonds before the first "_" of a department path; empty when the path carries none.
QString FondsOfPath(const QString& bmid)
{
    // "A01_02_05" gives "A01". A path that starts with the underscore counts as having no fonds,
    // and the copy then takes the user's own.
    const int cut = bmid.indexOf(QLatin1Char('_'));
    return cut > 0 ? bmid.left(cut).trimmed() : QString();
}

// The state of one filing. The counters, names and block limits are filled step by step and later
// steps rely on them, so each filing gets a fresh object. The session is held by reference and
// must outlive it.
class Filing {
public:
    Filing(Session& s, const QList<TTableNameRec>& entries) : m_s(s), m_db(s.db()), m_entries(entries) {}

    // The rights and the target type are read first because the copy needs both: the rights for
    // the department condition, the target's field types for the column mappings. The form
    // callback is called only after the copy is committed.
    FilingOutcome Run(const QString& typeName, const FilingFormVolumes& form)
    {
        const AppState& state = StateOf(m_s);
        m_allDepartments = SeesAllDepartments(state.CurrentUser.DID);
        if (!ReadTarget(typeName.trimmed()))
            return Tell(FilingResult::CopyFailed);
        m_out.typeCode = m_code;
        m_out.volumes = m_volumes;
        // Taken once from the server clock and cut to midnight, so the index rows of one filing
        // all carry the same creation day.
        m_today = GetServerTime(m_db, m_s.clock).date().startOfDay();
        const FilingResult copied = Copy();
        // Told only now, when the copy's transaction has ended, so that a waiting message box
        // holds no locks.
        for (const QString& e : std::as_const(m_indexErrors))
            MsgInfo(m_s.prompter, e);
        if (copied != FilingResult::Filed)
            return Tell(copied);
        // Set only after a committed copy; on the earlier exits the outcome keeps 0.
        m_out.copied = m_copied;
        const QString condition = QStringLiteral("ATTR=55 AND STATUS=0 AND DID BETWEEN %1 AND %2")
                                      .arg(m_out.firstDid)
                                      .arg(m_out.lastDid);
        // No transaction is open here, so the forming can run its own and the user can take any
        // time in it.
        const bool formed = form(m_code, condition, m_volumes ? QStringLiteral("1") : QStringLiteral("0"));
        if (formed)
            return Tell(Finish() ? FilingResult::Filed : FilingResult::Failed);
        // FormingFailed tells the caller that the copies are gone, so an undo that does not commit
        // is reported as Failed instead.
        return Tell(Undo() ? FilingResult::FormingFailed : FilingResult::Failed);
    }

private:
    // Every exit of Run passes through here, which gives each filing exactly one closing message.
    FilingOutcome Tell(FilingResult r)
    {
        m_out.result = r;
        static const QHash<FilingResult, QString> texts{{FilingResult::Filed, kFiled},
                                                        {FilingResult::FormingFailed, kFormingFailed},
                                                        {FilingResult::CopyFailed, kCopyError},
                                                        {FilingResult::NothingToFile, kNothing},
                                                        {FilingResult::Failed, kFailed}};
        MsgInfo(m_s.prompter, texts.value(r));
        return m_out;
    }

    // Whether the user holds 查看所有部门数据 for at least one archive type; a failing query is no.
    bool SeesAllDepartments(const QString& userDid)
    {
        // The codes are collected first so that the catalogue query is closed before the rights
        // are asked one by one.
        QList<int> codes;
        {
            Query q(m_db);
            if (!q.open(QStringLiteral("SELECT CODE FROM S_DALX WHERE (GLMS=1 OR GLMS=0) AND STATUS=0")))
                return false;
            for (; !q.eof(); q.next())
                codes << q.integer(QStringLiteral("CODE"));
        }
        for (int code : std::as_const(codes))
            if (HasFunctionRight(m_s, userDid, kSeeAllDepartments, code))
                return true;
        return false;
    }

    bool ReadTarget(const QString& typeName)
    {
        bool ok = false;
        // The trimmed comparison matches the trimmed names ReadFilingTypes offers. A name without
        // a type in use gives too short a row and ends the filing.
        const QVariantList row = m_db.row(
            QStringLiteral("SELECT CODE,HASVOL FROM S_DALX WHERE GLMS<2 AND TRIM(CHNAME)=? AND STATUS=0"), {typeName}, &ok);
        if (!ok || row.size() < 2)
            return false;
        bool isNumber = false;
        // The code becomes part of table names, which cannot be bound as parameters, so it must be
        // a non-negative number. Writing it back from the integer also normalises it: "07" becomes
        // "7".
        const int code = row[0].toString().trimmed().toInt(&isNumber);
        const int hasVol = row[1].toInt();
        if (!isNumber || code < 0 || (hasVol != 0 && hasVol != 1))
            return false;
        m_code = QString::number(code);
        m_volumes = hasVol == 1;
        m_files = QStringLiteral("D_FILE") + m_code;
        m_index = QStringLiteral("E_FILE") + m_code;
        Query q(m_db);
        if (!q.open(QStringLiteral("SELECT FIELDNAME,FIELDTYPE FROM F_") + m_files))
            return false;
        // Keys are upper-cased because the mappings are upper-cased before they are looked up
        // here.
        for (; !q.eof(); q.next())
            m_fileTypes.insert(q.text(QStringLiteral("FIELDNAME")).trimmed().toUpper(), q.integer(QStringLiteral("FIELDTYPE")));
        return true;
    }

    // The rows of one library that this filing copies, with their electronic files.
    bool ReadLibrary(LibraryCopy& lib, QSet<QString>& seen)
    {
        const QString& table = lib.rec.tableName;
        const QString& eTable = lib.rec.eFileTableName;
        // Both names are joined into statement text, so anything but a plain identifier fails the
        // copy before a statement is built.
        if (!IsPlainIdentifier(table) || !IsPlainIdentifier(eTable))
            return false;
        QSet<QString> sourceFields;
        {
            Query q(m_db);
            if (!q.open(QStringLiteral("SELECT FIELDNAME FROM F_") + table))
                return false;
            for (; !q.eof(); q.next())
                sourceFields.insert(q.text(QStringLiteral("FIELDNAME")).trimmed().toUpper());
        }
        {
            Query q(m_db);
            if (!q.open(QStringLiteral("SELECT SFIELD,DFIELD FROM S_DAWJKZDDY WHERE SRCTBL=? AND DSTTBL=? ORDER BY DID"),
                        {table, m_files}))
                return false;
            // Remembers targets already mapped: a column named twice in an INSERT is an error, so
            // the mapping with the lowest DID holds.
            QSet<QString> targets;
            for (; !q.eof(); q.next()) {
                const QString source = q.text(QStringLiteral("SFIELD")).trimmed().toUpper();
                const QString target = q.text(QStringLiteral("DFIELD")).trimmed().toUpper();
                // Only catalogued columns enter the statements, each target once.
                if (!IsPlainIdentifier(source) || !IsPlainIdentifier(target) || !sourceFields.contains(source)
                    || !m_fileTypes.contains(target) || kFixedColumns.contains(target) || targets.contains(target))
                    continue;
                const int type = m_fileTypes.value(target);
                // These are the types TargetValue can convert; a mapping to another type is left
                // out rather than failing the library.
                if (type != 1 && type != 3 && type != 6 && type != 11)
                    continue;
                targets.insert(target);
                lib.pairs << FieldPair{source, target, type};
            }
        }
        // SFYLJ=0 also leaves out rows marked 9, which belong to a filing still under way. The
        // same condition and binds serve the rows and, as a subquery, their electronic files, so
        // both statements select alike.
        QString where = QStringLiteral(" WHERE STATUS=0 AND SFYLJ=0 AND SFXYGD=1");
        QVariantList binds;
        // A libraryId of -1 stands for the whole table, as with a listed root, and adds no
        // condition.
        if (lib.rec.libraryId != -1) {
            where += QStringLiteral(" AND WJKID=?");
            binds << lib.rec.libraryId;
        }
        const QString department = StateOf(m_s).CurrentUser.BMID.trimmed();
        // A prefix match takes in the departments below the user's own. The path is escaped
        // because its separator "_" is a wildcard in LIKE. No condition is added for a user who
        // sees all departments or whose path is blank.
        if (!m_allDepartments && !department.isEmpty()) {
            where += QStringLiteral(" AND BMID LIKE ? ESCAPE '\\'");
            binds << EscapeLikeText(department) + QLatin1Char('%');
        }
        // DID and BMID hold positions 0 and 1, so the value of pair i is read from position 2 + i.
        QString columns = QStringLiteral("DID,BMID");
        for (const FieldPair& p : std::as_const(lib.pairs))
            columns += QLatin1Char(',') + p.source;
        // Maps a row's DID to its position in lib.rows. Positions stay valid when the vector
        // grows, where pointers would not.
        QHash<qint64, std::size_t> at;
        {
            Query q(m_db);
            if (!q.openStreamed(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + table + where
                                    + QStringLiteral(" ORDER BY DID"),
                                binds))
                return false;
            for (; !q.eof(); q.next()) {
                LibraryRow r;
                r.did = q.value(0).toLongLong();
                // A row two listed entries both select is copied once.
                if (seen.contains(table + QLatin1Char('/') + QString::number(r.did)))
                    continue;
                // The key includes the table because DIDs repeat between tables: W_SW/7 and W_FW/7
                // are different documents.
                seen.insert(table + QLatin1Char('/') + QString::number(r.did));
                r.bmid = q.value(1).toString();
                for (int i = 0; i < lib.pairs.size(); ++i)
                    r.sources << q.value(2 + i);
                at.insert(r.did, lib.rows.size());
                lib.rows.push_back(std::move(r));
            }
        }
        // A library without matching rows is no failure; only a filing with no rows at all ends
        // with NothingToFile.
        if (lib.rows.empty())
            return true;
        // The electronic files of all these rows in one statement.
        Query q(m_db);
        if (!q.openStreamed(QStringLiteral("SELECT PID,EFILENAME,TITLE,EXT,PZM,PATHNAME,EFILEDB,EFILEID FROM ") + eTable
                                + QStringLiteral(" WHERE PID IN (SELECT DID FROM ") + table + where
                                + QStringLiteral(") ORDER BY PID,DID"),
                            binds))
            return false;
        for (; !q.eof(); q.next()) {
            // The subquery also returns files of rows that an earlier entry has already taken.
            // Those rows are not in the map, so their files are not copied twice.
            const auto it = at.constFind(q.value(0).toLongLong());
            if (it == at.cend())
                continue;
            // Without an EFILEDB the copy gets an empty text there and 0 as EFILEID, whatever the
            // source row holds in EFILEID.
            const QVariant db = q.value(6);
            EFileRow e;
            e.values << q.value(1) << q.value(2) << q.value(3) << q.value(4).toString().trimmed()
                     << (q.value(5).isNull() ? QString() : q.value(5).toString().trimmed())
                     << (db.isNull() ? QString() : db.toString().trimmed()) << (db.isNull() ? 0 : q.value(7).toLongLong());
            lib.rows[*it].eFiles.push_back(std::move(e));
            // Counts over all libraries, since the index numbers are taken as one block for the
            // whole filing.
            ++m_eFileCount;
        }
        return true;
    }

    // The copy runs first without a savepoint per row, as fast as its bare statements; when any
    // statement fails it is undone whole and run again with each row (and each index row) in a
    // savepoint of its own, so that a failing row is passed over alone.
    FilingResult Copy()
    {
        // Only nullopt leads to the second pass. A definite result, such as NothingToFile or a
        // library that cannot be read, is final.
        if (const auto r = CopyPass(false))
            return *r;
        // ReadLibrary adds to this count and the second pass reads the libraries again; without
        // the reset it would reserve index numbers for both passes.
        m_eFileCount = 0;
        m_copied = 0;
        m_indexErrors.clear();
        // The guarded pass gives a definite result on each of its paths, so the fallback value
        // only completes the type.
        return CopyPass(true).value_or(FilingResult::CopyFailed);
    }

    // nullopt: a statement failed in the pass without savepoints.
    std::optional<FilingResult> CopyPass(bool guarded)
    {
        Transaction tx(m_db);
        if (!tx.ok())
            return FilingResult::CopyFailed;
        // Every library is read before the first insert, because the size of both number blocks
        // depends on the totals.
        std::vector<LibraryCopy> libs;
        QSet<QString> seen;
        int total = 0;
        for (const TTableNameRec& rec : std::as_const(m_entries)) {
            LibraryCopy lib;
            lib.rec = rec;
            if (!ReadLibrary(lib, seen))
                return FilingResult::CopyFailed;
            total += int(lib.rows.size());
            libs.push_back(std::move(lib));
        }
        if (total == 0)
            return FilingResult::NothingToFile;
        const int first = TakeRowNumbers(m_db, m_files, total);
        // Without electronic files no index numbers are taken, and the 0 passes the failure check
        // below.
        const int firstIndex = m_eFileCount > 0 ? TakeRowNumbers(m_db, m_index, m_eFileCount) : 0;
        if (first < 0 || firstIndex < 0)
            return FilingResult::CopyFailed;
        m_out.firstDid = first;
        // Both ends belong to the block: 3 rows starting at 101 give 101 to 103.
        m_out.lastDid = first + total - 1;
        const QString user = StateOf(m_s).CurrentUser.UserCode;
        const QString userFonds = StateOf(m_s).CurrentUser.QZH;
        const QString insertIndex =
            QStringLiteral("INSERT INTO ") + m_index
            + QStringLiteral(" (DID,PID,EFILENAME,TITLE,EXT,PZM,PATHNAME,EFILEDB,EFILEID,STATUS,ATTR,ATTREX,CREATOR,CREATETIME)"
                             " VALUES (?,?,?,?,?,?,?,?,?,0,1,0,?,?)");
        int did = first;
        int indexDid = firstIndex;
        for (const LibraryCopy& lib : libs) {
            if (lib.rows.empty())
                continue;
            // Columns and marks grow together, with QZH appended last. copyRow must add its values
            // in the same order: copy DID, BMID, the mapped values, the fonds.
            QString columns = QStringLiteral("DID,PID,STATUS,ATTR,BMID");
            QString marks = QStringLiteral("?,0,0,55,?");
            for (const FieldPair& p : lib.pairs) {
                columns += QLatin1Char(',') + p.target;
                marks += QStringLiteral(",?");
            }
            const QString insert = QStringLiteral("INSERT INTO ") + m_files + QStringLiteral(" (") + columns
                                   + QStringLiteral(",QZH) VALUES (") + marks + QStringLiteral(",?)");
            const QString mark = QStringLiteral("UPDATE ") + lib.rec.tableName
                                 + QStringLiteral(" SET SFYLJ=9,ATTREX=? WHERE DID=?");
            // Counted per library because one that copies nothing fails the filing even if others
            // succeeded.
            int copiedHere = 0;
            for (const LibraryRow& r : lib.rows) {
                // The number is used up before the copy is tried, so a row that fails leaves a gap
                // in the block and the rows after it keep their numbers.
                const int copy = did++;
                // The row's index rows keep their numbers whether or not the row is copied.
                const int firstOwnIndex = indexDid;
                indexDid += int(r.eFiles.size());
                // Writes the copy, its index rows and the mark on the source row. In the guarded
                // pass it runs inside a savepoint, so a failing insert or mark takes the whole row
                // back.
                const auto copyRow = [&] {
                    QVariantList values{copy, r.bmid};
                    for (int i = 0; i < lib.pairs.size(); ++i)
                        values << TargetValue(lib.pairs[i].type, r.sources[i]);
                    const QString fonds = FondsOfPath(r.bmid);
                    values << (fonds.isEmpty() ? userFonds : fonds);
                    if (!m_db.exec(insert, values))
                        return false;
                    // Starts at the row's own first number, so the index rows get the numbers set
                    // aside for them above.
                    int n = firstOwnIndex;
                    for (const EFileRow& e : r.eFiles) {
                        QVariantList v{n++, copy};
                        v << e.values << user << m_today;
                        if (!guarded) {
                            if (!m_db.exec(insertIndex, v))
                                return false;
                        } else if (!TryStep(m_db, [&] { return m_db.exec(insertIndex, v); })) {
                            // A failing index row is told and passed over.
                            m_indexErrors << m_db.lastError();
                        }
                    }
                    // This mark is the link the later steps depend on: with copy 101, source row 7
                    // gets SFYLJ 9 and ATTREX 101, and Finish or Undo finds it through the block.
                    return m_db.exec(mark, {copy, r.did});
                };
                // In the fast pass copyRow runs here, and the short-circuit in the next condition
                // keeps it from running a second time.
                if (!guarded && !copyRow())
                    return std::nullopt;
                if (!guarded || TryStep(m_db, copyRow))
                    ++copiedHere;
            }
            // A library whose rows all failed fails the copy.
            if (copiedHere == 0)
                return FilingResult::CopyFailed;
            m_copied += copiedHere;
        }
        if (tx.commit())
            return FilingResult::Filed;
        // A failed commit in the fast pass still allows the guarded pass; after that one the copy
        // has failed.
        return guarded ? std::optional(FilingResult::CopyFailed) : std::nullopt;
    }

    // The listed tables, each once.
    QStringList Tables() const
    {
        // Several listed libraries can share one table, such as W_SW, and the block updates need
        // to run only once for it.
        QStringList out;
        for (const TTableNameRec& r : m_entries)
            if (!out.contains(r.tableName))
                out << r.tableName;
        return out;
    }

    bool Finish()
    {
        // The bounds of the copies' block. A statement that names the range twice gets the list
        // doubled.
        const QVariantList block{m_out.firstDid, m_out.lastDid};
        Transaction tx(m_db);
        if (!tx.ok())
            return false;
        for (const QString& t : Tables()) {
            // A row whose copy was deleted in the forming dialog is not filed.
            if (!m_db.exec(QStringLiteral("UPDATE ") + t
                               + QStringLiteral(" SET SFYLJ=0,ATTREX=0 WHERE SFYLJ=9 AND ATTREX BETWEEN ? AND ? AND ATTREX NOT IN "
                                                "(SELECT DID FROM ")
                               + m_files + QStringLiteral(" WHERE ATTR=55 AND DID BETWEEN ? AND ?)"),
                           block + block))
                return false;
            // Must follow the reset above: it marks as filed whatever is still at 9, so rows whose
            // copy is gone have to be taken out first.
            if (!m_db.exec(QStringLiteral("UPDATE ") + t + QStringLiteral(" SET SFYLJ=1,ATTREX=0 WHERE SFYLJ=9 AND ATTREX BETWEEN ? AND ?"),
                           block))
                return false;
        }
        // Comes last because the reset recognises remaining copies by ATTR 55. Turned to 1 any
        // earlier, they would all look deleted and their source rows would be released.
        if (!m_db.exec(QStringLiteral("UPDATE ") + m_files + QStringLiteral(" SET ATTR=1 WHERE ATTR=55 AND DID BETWEEN ? AND ?"), block))
            return false;
        return tx.commit();
    }

    bool Undo()
    {
        // The index rows go first, since they are found through the copies that the next statement
        // deletes. All steps share one transaction, so a failure leaves copies and marks as they
        // were.
        const QVariantList block{m_out.firstDid, m_out.lastDid};
        Transaction tx(m_db);
        if (!tx.ok())
            return false;
        // Index rows of this filing's copies go with them.
        if (!m_db.exec(QStringLiteral("DELETE FROM ") + m_index + QStringLiteral(" WHERE PID IN (SELECT DID FROM ") + m_files
                           + QStringLiteral(" WHERE ATTR=55 AND DID BETWEEN ? AND ?)"),
                       block))
            return false;
        if (!m_db.exec(QStringLiteral("DELETE FROM ") + m_files + QStringLiteral(" WHERE ATTR=55 AND DID BETWEEN ? AND ?"), block))
            return false;
        // For a type without volumes ATTREX keeps the old copy number. That number has no effect
        // on later runs, because they match it only together with SFYLJ 9, and a new copy
        // overwrites it.
        const QString reset = m_volumes ? QStringLiteral(" SET SFYLJ=0,ATTREX=0") : QStringLiteral(" SET SFYLJ=0");
        for (const QString& t : Tables())
            if (!m_db.exec(QStringLiteral("UPDATE ") + t + reset + QStringLiteral(" WHERE SFYLJ=9 AND ATTREX BETWEEN ? AND ?"), block))
                return false;
        return tx.commit();
    }

    Session& m_s;
    Database& m_db;
    QList<TTableNameRec> m_entries;
    FilingOutcome m_out;
    bool m_allDepartments = false;
    QString m_code;
    bool m_volumes = false;
    QString m_files;
    QString m_index;
    // Upper-cased field name to FIELDTYPE for the target file table; a mapping to a name not in it
    // is ignored.
    QHash<QString, int> m_fileTypes;
    QDateTime m_today;
    int m_eFileCount = 0;
    int m_copied = 0;
    QStringList m_indexErrors;
};

}  // namespace

FilingOutcome RunFiling(Session& session, const QList<TTableNameRec>& entries, const QString& typeName,
                        const FilingFormVolumes& form)
{
    // The object lives for this call only, so nothing carries over from one filing to the next.
    return Filing(session, entries).Run(typeName, form);
}

}  // namespace pelor
