// SPDX-License-Identifier: GPL-3.0-or-later
// The record copy of the transfer-in wizards. The package is read in blocks (the children of up
// to 500 parents in one statement) and walked in memory depth first; each top-level record with
// its children is one transaction of the target, each record of it a savepoint, so that a failure
// the level absorbs undoes that record only. Numbers come from the shared allocator, a block per
// top-level record, so two clients appending to one table never share one.
#include "dataexchange/transferin/TransferInCopy.h"

#include "controls/grid/ArchiveGrid.h"
#include "core/Database.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/RowNumbers.h"
#include "core/Session.h"
#include "efiles/attach/AttachEFile.h"
#include "efiles/attach/UploadProgress.h"
#include "platform/Progress.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace pelor {

namespace {

// Bounds both the placeholders of one IN list and the number of top-level records whose children
// are held in memory together.
constexpr int kBlock = 500;

QString Upper(const QString& s) { return s.trimmed().toUpper(); }

// Trims text only. A null stays null instead of turning into an empty string, and numbers and
// dates keep their type.
QVariant Trimmed(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return v;
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed();
    return v;
}

// Keeps one entry per upper-cased field name, and the last value set wins. The INSERT column list
// is built from these names, so a second entry would name a column twice.
void Set(QList<QPair<QString, QVariant>>& out, const QString& field, const QVariant& value)
{
    const QString name = Upper(field);
    for (auto& p : out) {
        if (p.first == name) {
            p.second = value;
            return;
        }
    }
    out.append({name, value});
}

const QStringList& DiscFixedFields()
{
    static const QStringList fields{"PID", "DID", "ATTR", "STATUS", "ATTREX", "EDITOR", "EDITTIME", "QZH"};
    return fields;
}

}  // namespace

// Builds the column values of one new record: the fixed fields first, then the mapping laid over
// them in its order. The field names in the result depend on the rule, level, mapping and stamp
// but not on the contents of sourceRow. RunTransferCopy relies on this when it works out the
// INSERT columns from an empty row.
QList<QPair<QString, QVariant>> TransferFieldValues(TransferFieldRule rule, TransferLevel level,
                                                     const QList<TransferMappedField>& mapping,
                                                     const QVariantMap& sourceRow, qint64 newDid,
                                                     qint64 parentDid, const TransferStamp& stamp)
{
    QList<QPair<QString, QVariant>> out;
    // A project is a root and gets PID -1 whatever parent is passed. Volumes and files take
    // parentDid, which copyTop sets to -1 when they are the top level themselves.
    const qint64 pid = level == TransferLevel::Project ? -1 : parentDid;
    // Every record carries its new number and its parent, whatever the mapping holds.
    Set(out, QStringLiteral("PID"), pid);
    Set(out, QStringLiteral("DID"), newDid);
    const bool disc = rule == TransferFieldRule::Disc;
    if (disc) {
        Set(out, QStringLiteral("ATTR"), stamp.attr);
        Set(out, QStringLiteral("STATUS"), 0);
        Set(out, QStringLiteral("ATTREX"), 0);
        Set(out, QStringLiteral("EDITOR"), QVariant());
        Set(out, QStringLiteral("EDITTIME"), QVariant());
        Set(out, QStringLiteral("QZH"), stamp.targetFonds);
    }
    for (const TransferMappedField& m : mapping) {
        const QString source = Upper(m.source);
        const QString target = Upper(m.target);
        // The row's keys are upper case, as ReadRow made them, so the upper-cased source finds
        // them. A column the package lacks gives an invalid value and is written as null.
        const QVariant value = sourceRow.value(source);
        // The new number and the parent are never replaced by a mapped value.
        const bool keepsFixed = target == QLatin1String("DID") || target == QLatin1String("PID")
                                || (disc && DiscFixedFields().contains(target));
        // With the user stamp, the value goes to the CREATOR column itself, whatever target is
        // mapped; without it, the package's value goes to the mapped target. CREATETIME and BMID
        // follow the same pattern.
        if (source == QLatin1String("CREATOR")) {
            if (stamp.withUser)
                Set(out, source, stamp.userCode);
            else if (!keepsFixed)
                Set(out, target, Trimmed(value));
        } else if (source == QLatin1String("CREATETIME")) {
            if (stamp.withUser)
                Set(out, source, stamp.now);
            else if (!keepsFixed)
                Set(out, target, value.isNull() ? QVariant() : QVariant(value.toDateTime()));
        } else if (source == QLatin1String("BMID")) {
            if (stamp.withUser)
                Set(out, source, stamp.department);
            else if (!keepsFixed)
                Set(out, target, Trimmed(value));
        } else if (disc) {
            // Under the disc rule the remaining sources are plain copies, and only the target
            // decides whether they are dropped. ATTR mapped to REMARK copies the package's ATTR,
            // while TITLE mapped to ATTR is left out because ATTR is fixed. The branches below
            // this one therefore apply to the standalone rule alone.
            if (!keepsFixed)
                Set(out, target, Trimmed(value));
        } else if (source == QLatin1String("PID") || source == QLatin1String("DID")) {
            // written above
        } else if (source == QLatin1String("ATTR")) {
            Set(out, source, stamp.attr);
        } else if (source == QLatin1String("STATUS") || source == QLatin1String("ATTREX")) {
            Set(out, source, 0);
        } else if (source == QLatin1String("EDITOR") || source == QLatin1String("EDITTIME")) {
            Set(out, source, QVariant());
        } else if (source == QLatin1String("QZH")) {
            // A project keeps the package's QZH unless the user stamp is on; volumes and files get
            // the target's in both cases.
            if (level != TransferLevel::Project || stamp.withUser)
                Set(out, source, stamp.targetFonds);
            else if (!keepsFixed)
                Set(out, target, Trimmed(value));
        } else if (!keepsFixed) {
            Set(out, target, Trimmed(value));
        }
    }
    return out;
}

namespace {

// An entry of dir named name without regard to case; the name itself when there is none.
QString Entry(const QString& dir, const QString& name)
{
    // Names in a package may differ in case from those the code asks for, which matters on a
    // case-sensitive file system. The fallback path may name nothing, so callers must not take the
    // result as an existing entry.
    const QStringList names = QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QString& n : names) {
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return QDir(dir).filePath(n);
    }
    return QDir(dir).filePath(name);
}

QString FileUnder(const QString& root, const QString& code, const QString& name)
{
    const QString files = Entry(root, QStringLiteral("file"));
    const QString path = Entry(Entry(files, code), name);
    // The path must stay under Root/file, whatever the names held.
    const QString base = QDir::cleanPath(QFileInfo(files).absoluteFilePath()) + QLatin1Char('/');
    // cleanPath resolves ".." before the comparison, and the slash ending base keeps a neighbour
    // such as "file2" from passing as "file". A path outside gives an empty string, which callers
    // treat as no file.
    const QString full = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return full.startsWith(base) ? full : QString();
}

}  // namespace

QString PackageFileRoot(const QString& packageFile)
{
    // The package file must lie in a folder named mdb, in any case, and the root is that folder's
    // parent: /cd/DISK1/MDB/a.mdb gives /cd/DISK1. Any other place gives an empty root, and
    // attachFiles then attaches nothing.
    const QFileInfo folder(QFileInfo(packageFile).absolutePath());
    if (packageFile.trimmed().isEmpty() || folder.fileName().compare(QLatin1String("mdb"), Qt::CaseInsensitive) != 0)
        return {};
    return QDir::cleanPath(folder.absolutePath());
}

QString PackageEFilePath(const QString& root, const QString& code, const QString& did, const QString& ext,
                         const QString& pzm)
{
    // These values come from package rows and become parts of a path, so only a plain number, a
    // short alphanumeric extension and a DISK number are let through.
    static const QRegularExpression number(QStringLiteral("^-?[0-9]{1,18}$"));
    static const QRegularExpression extension(QStringLiteral("^[A-Za-z0-9]{1,10}$"));
    static const QRegularExpression disc(QStringLiteral("^DISK[0-9]+$"), QRegularExpression::CaseInsensitiveOption);
    const QString d = did.trimmed();
    const QString e = ext.trimmed();
    if (root.isEmpty() || !number.match(d).hasMatch() || !extension.match(e).hasMatch() || !IsTypeCode(code))
        return {};
    const QString name = d + QLatin1Char('.') + e;
    // A disc set's file on another disc: its folder beside the opened one.
    const QString other = pzm.trimmed();
    if (disc.match(other).hasMatch()) {
        const QString sibling = Entry(QFileInfo(root).absolutePath(), other);
        // A disc name that leads back to the opened root needs no second look and falls through to
        // the lookup below. With root /cd/DISK1 and DISK2 given, /cd/DISK2/file is tried first,
        // and its path is returned only if the file exists there; otherwise the opened disc's path
        // is returned without that test.
        if (QFileInfo(sibling).absoluteFilePath() != QFileInfo(root).absoluteFilePath()) {
            const QString path = FileUnder(sibling, code, name);
            if (!path.isEmpty() && QFileInfo::exists(path))
                return path;
        }
    }
    return FileUnder(root, code, name);
}

namespace {

using Row = QVariantMap;

qint64 DidOf(const Row& r) { return r.value(QStringLiteral("DID")).toLongLong(); }

QString Placeholders(int n)
{
    QString s;
    for (int i = 0; i < n; ++i)
        s += i ? QStringLiteral(",?") : QStringLiteral("?");
    return s;
}

Row ReadRow(const Query& q)
{
    // Upper-case keys let the fixed names and the mapped sources be looked up whatever case the
    // package's driver reports.
    Row r;
    for (int i = 0; i < q.columnCount(); ++i)
        r.insert(q.columnName(i).toUpper(), q.value(i));
    return r;
}

// The rows of table whose PID is one of parents and STATUS 0, grouped by PID in the order read;
// false when the table cannot be read.
bool ReadChildren(Database& src, const QString& table, const QList<qint64>& parents, QHash<qint64, QList<Row>>& out)
{
    // 1200 parents are read as 500, 500 and 200. An empty list runs no statement and returns true.
    // Rows are added to out as they come, so after a failure it still holds those of the earlier
    // blocks, and a parent without children has no entry.
    for (int at = 0; at < parents.size(); at += kBlock) {
        const QList<qint64> part = parents.mid(at, kBlock);
        QVariantList binds;
        for (qint64 p : part)
            binds << p;
        Query q(src);
        if (!q.open(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE PID IN (") + Placeholders(int(part.size()))
                        + QStringLiteral(") AND STATUS = 0"),
                    binds))
            return false;
        for (; !q.eof(); q.next()) {
            Row r = ReadRow(q);
            out[r.value(QStringLiteral("PID")).toLongLong()].append(r);
        }
    }
    return true;
}

// One target level: its table, its mapping, the columns its rows write and their insert.
struct TargetLevel {
    // The level's number is also its index in the arrays of three: project 0, volume 1, file 2.
    TransferLevel level = TransferLevel::File;
    QString table;
    QList<TransferMappedField> mapping;
    // The order here fixes the order of the placeholders in insert, and append binds by the same
    // list.
    QStringList columns;
    QString insert;
    // Stays false when the level is not used or its table could not be opened; records that reach
    // a closed level count as skipped.
    bool open = false;
};

// The state of one run. It is filled by position in RunTransferCopy, so the order of the members
// is part of its use: one inserted or moved here must be inserted or moved there as well.
struct Walk {
    Session& session;
    TransferInWizard& wizard;
    Progress& progress;
    Database& db;
    Database& src;
    TransferFieldRule rule;
    TransferStamp stamp;
    TargetLevel levels[3];
    QString sourceTables[3];
    QHash<qint64, QList<Row>> volumes;  // by source project
    QHash<qint64, QList<Row>> files;  // by source volume (or project without volumes)
    TransferCopyOutcome out;
    int position = 0;
    // The numbers of the running top-level record: the next of each level, -1 none taken.
    qint64 next[3] = {-1, -1, -1};
    QList<QPair<qint64, qint64>> filesWritten;  // new DID, source DID

    bool cancelled() { return progress.cancelled(); }

    void visit()
    {
        progress.update(++position);
    }

    // Appends one record in a savepoint of its own; its new DID, or -1 when it was not written.
    qint64 append(TargetLevel& t, const Row& row, qint64 parent)
    {
        // Binds one value per entry of columns. The number is a parameter because the two paths
        // below get it differently: from the block already taken, or from InsertNumberedRow, which
        // hands it to the callback.
        const auto values = [&](qint64 did) {
            const auto set = TransferFieldValues(rule, t.level, t.mapping, row, did, parent, stamp);
            QVariantList binds;
            for (const QString& c : t.columns) {
                QVariant v;
                for (const auto& p : set) {
                    if (p.first == c)
                        v = p.second;
                }
                binds << db.bindable(v);
            }
            return binds;
        };
        const int li = int(t.level);
        if (next[li] >= 0) {
            // The number is spent before the insert is tried, so a failed record leaves a gap and
            // its number is not given to the next one.
            const qint64 did = next[li]++;
            if (!db.begin())
                return -1;
            // copyTop already holds the outer transaction, so this begin and commit work on a
            // savepoint. Rolling back here drops the one record and leaves its parent and earlier
            // siblings in place.
            if (db.exec(t.insert, values(did)) && db.commit())
                return did;
            db.rollback();
            return -1;
        }
        const int did = InsertNumberedRow(db, t.table, [&](int n) { return db.exec(t.insert, values(n)); });
        return did;
    }

    // The files of one parent; failures are absorbed, a cancel stops before the next row.
    void copyFiles(const QList<Row>& rows, qint64 newParent)
    {
        TargetLevel& t = levels[int(TransferLevel::File)];
        for (const Row& r : rows) {
            // Returning is enough, since copyTop asks for the cancel again after the children and
            // rolls the whole top-level record back.
            if (cancelled())
                return;
            visit();
            const qint64 did = t.open ? append(t, r, newParent) : -1;
            if (did < 0) {
                ++out.skipped;
                continue;
            }
            ++out.written;
            // Pairs the new number with the old one, because attachFiles finds the package's files
            // by the old DID and attaches them to the new.
            filesWritten.append({did, DidOf(r)});
        }
    }

    // The volumes of one parent; false when a volume failed (the rest of them is skipped).
    bool copyVolumes(const QList<Row>& rows, qint64 newParent)
    {
        TargetLevel& t = levels[int(TransferLevel::Volume)];
        for (const Row& r : rows) {
            if (cancelled())
                return true;
            visit();
            const qint64 did = t.open ? append(t, r, newParent) : -1;
            if (did < 0) {
                ++out.skipped;
                // With five volumes and the second failing, the first stays with its files, the
                // second counts as one skipped, and the last three are neither tried nor counted.
                // The files of the failed volume are not copied either, as they would have no
                // parent.
                return false;
            }
            ++out.written;
            copyFiles(files.value(DidOf(r)), did);
        }
        return true;
    }

    // Takes a block of numbers for each level the record writes.
    void takeNumbers(TransferLevel top, const Row& r)
    {
        // Counts what the record will need before anything is inserted. A project with two volumes
        // of 3 and 4 files needs 1, 2 and 7 numbers. Without a volume level the files hang on the
        // project itself, so they are looked up by its DID.
        int counts[3] = {0, 0, 0};
        counts[int(top)] = 1;
        if (top == TransferLevel::Project) {
            const QList<Row> vols = volumes.value(DidOf(r));
            counts[1] = int(vols.size());
            for (const Row& v : vols)
                counts[2] += int(files.value(DidOf(v)).size());
            if (!wizard.HasVolumeLevel())
                counts[2] += int(files.value(DidOf(r)).size());
        } else if (top == TransferLevel::Volume) {
            counts[2] = int(files.value(DidOf(r)).size());
        }
        // A level with nothing to write, or one that is closed, gets -1. When append meets -1 it
        // numbers the record singly through InsertNumberedRow.
        for (int i = 0; i < 3; ++i)
            next[i] = counts[i] > 0 && levels[i].open ? TakeRowNumbers(db, levels[i].table, counts[i]) : -1;
    }

    // One top-level record with its children in one transaction; false ends the run.
    bool copyTop(TransferLevel top, const Row& r)
    {
        // A cancel seen here comes between two records, so there is nothing to roll back.
        if (cancelled()) {
            out.cancelled = true;
            return false;
        }
        // Must be emptied for each top-level record, or attachFiles would attach the files of the
        // records before it again.
        filesWritten.clear();
        visit();
        if (!db.begin()) {
            out.failed = true;
            return false;
        }
        takeNumbers(top, r);
        TargetLevel& t = levels[int(top)];
        const qint64 did = t.open ? append(t, r, -1) : -1;
        bool ok = did >= 0;
        if (ok) {
            ++out.written;
            if (top == TransferLevel::Project) {
                if (wizard.HasVolumeLevel())
                    copyVolumes(volumes.value(DidOf(r)), did);
                else
                    copyFiles(files.value(DidOf(r)), did);
            } else if (top == TransferLevel::Volume) {
                copyFiles(files.value(DidOf(r)), did);
            } else {
                filesWritten.append({did, DidOf(r)});
                // (the top-level file is its own record)
            }
        } else {
            // The children of a failed top-level record are not visited, since there is no new DID
            // to put them under.
            ++out.skipped;
        }
        if (cancelled()) {
            // Nothing of the record in progress stays.
            db.rollback();
            // out.written already includes the records just rolled back, so it returns to the last
            // committed count: with 12 committed and 3 written since, it goes from 15 to 12.
            out.written = written;
            out.cancelled = true;
            return false;
        }
        if (!db.commit()) {
            out.failed = true;
            return false;
        }
        written = out.written;
        // Runs after the commit, so a file that fails to attach cannot undo the records it belongs
        // to.
        attachFiles();
        // A top-level volume that fails ends the import.
        if (!ok && top == TransferLevel::Volume) {
            // A failed project or file only counts as skipped, and the run goes on with the next
            // key.
            out.failed = true;
            return false;
        }
        return true;
    }
    int written = 0;  // records committed

    std::function<std::unique_ptr<UploadProgress>()> uploadWindow;
    TransferAttach attach;

    // The electronic files of the committed record's file-level records, then their ATTACHED.
    void attachFiles()
    {
        if (filesWritten.isEmpty())
            return;
        const QString code = wizard.SourceTypeCode();
        const QString root = PackageFileRoot(wizard.PackageFile());
        QList<qint64> sources;
        for (const auto& f : filesWritten)
            sources << f.second;
        QHash<qint64, QList<Row>> efiles;
        // The rows of E_File point to their file-level record through PID, so ReadChildren serves
        // here too, with its STATUS 0 filter. A table that cannot be read ends the step quietly
        // and the copied records stay.
        if (root.isEmpty() || !ReadChildren(src, QStringLiteral("E_File") + code, sources, efiles) || efiles.isEmpty())
            return;
        QStringList attached;
        for (const auto& f : filesWritten) {
            const QList<Row> rows = efiles.value(f.second);
            QStringList list;
            for (const Row& e : rows) {
                const QString path = PackageEFilePath(root, code, e.value(QStringLiteral("DID")).toString(),
                                                      e.value(QStringLiteral("EXT")).toString(),
                                                      e.value(QStringLiteral("PZM")).toString());
                if (path.isEmpty())
                    continue;  // no file of this package: passed over as a missing one
                // The list is flat, three strings to a file: new DID, path, title. The entries
                // must stay in threes and in this order.
                list << QString::number(f.first) << path << e.value(QStringLiteral("TITLE")).toString().trimmed();
            }
            if (list.isEmpty())
                continue;
            AttachRequest request;
            request.libCode = wizard.TargetTypeCode();
            request.configName = wizard.StorageName();
            request.list = list;
            request.writeLog = true;
            // One request and one window per record, so ATTACHED can be decided record by record.
            // Without a window factory, or when it returns null, the upload runs silently.
            std::unique_ptr<UploadProgress> window = uploadWindow ? uploadWindow() : nullptr;
            if (!window)
                window = std::make_unique<SilentUploadProgress>();
            if (attach ? attach(session, request, *window) : AttachEFilesBatch(session, request, *window))
                attached << QString::number(f.first);
        }
        if (!attached.isEmpty()) {
            // The numbers are our own; a failure leaves ATTACHED as the rule set it.
            db.exec(QStringLiteral("UPDATE ") + levels[int(TransferLevel::File)].table
                    + QStringLiteral(" SET ATTACHED = 1 WHERE DID IN (") + attached.join(QLatin1Char(',')) + QLatin1Char(')'));
        }
    }
};

const char* const kTargetOpenError[3] = {"目的数据表D_Prj", "目的数据表D_VOl", "目的数据表D_FIle"};

}  // namespace

// Prepares the target levels, collects the top-level keys, then reads the package block by block
// and hands each top-level row found to copyTop. Records committed before a failure or a cancel
// stay in the target, and the outcome counts them.
TransferCopyOutcome RunTransferCopy(TransferInWizard& wizard, ArchiveGrid& rows, bool allRows, Progress& progress,
                                    const std::function<std::unique_ptr<UploadProgress>()>& uploadWindow,
                                    const TransferAttach& attach)
{
    Session& s = wizard.session();
    Database* src = wizard.source();
    TransferCopyOutcome none;
    if (!src) {
        none.failed = true;
        return none;
    }
    const QString sourceCode = wizard.SourceTypeCode();
    const QString targetCode = wizard.TargetTypeCode();
    // Both codes become part of table names in the SQL text, where they cannot be bound, so they
    // are checked before any statement is built.
    if (!IsTypeCode(sourceCode) || !IsTypeCode(targetCode)) {
        none.failed = true;
        return none;
    }
    Walk w{s, wizard, progress, s.db(), *src,
           wizard.DiscFieldRule ? TransferFieldRule::Disc : TransferFieldRule::Standalone, {}, {}, {}, {}, {}, {}, 0,
           {-1, -1, -1}, {}, 0, uploadWindow, attach};
    // The stamp must be complete before the levels are prepared, because withUser decides which
    // columns the INSERT names. The time is taken once, so all records stamped in a run share it.
    w.stamp.attr = wizard.AttrValue();
    w.stamp.withUser = wizard.StampWithUser();
    w.stamp.userCode = wizard.StampUserCode();
    w.stamp.department = wizard.StampDepartment();
    w.stamp.targetFonds = wizard.TargetFondsCode();
    w.stamp.now = s.clock.now();

    // The top level is the highest one the wizard has. With projects and volumes it is the
    // project, with volumes alone the volume, and with neither the file.
    const TransferLevel top = wizard.HasProjectLevel() ? TransferLevel::Project
                              : wizard.HasVolumeLevel() ? TransferLevel::Volume
                                                        : TransferLevel::File;
    const bool levelUsed[3] = {wizard.HasProjectLevel(), wizard.HasVolumeLevel(), true};
    for (int i = 0; i < 3; ++i) {
        TargetLevel& t = w.levels[i];
        t.level = TransferLevel(i);
        t.table = LevelTable(t.level, targetCode);
        w.sourceTables[i] = LevelTable(t.level, sourceCode);
        if (!levelUsed[i])
            continue;
        for (const TargetFieldRow& r : wizard.lists(t.level).target.targetRows()) {
            if (!r.caption.trimmed().isEmpty())
                t.mapping.append({r.caption.trimmed(), r.fieldName.trimmed()});
        }
        Query q(w.db);
        // Selects no rows; the statement only tests that the table opens and yields its column
        // names.
        if (!q.open(QStringLiteral("SELECT * FROM ") + t.table + QStringLiteral(" WHERE 1=0"))) {
            MsgInfo(s.prompter, QString::fromUtf8(kTargetOpenError[i]) + targetCode + QStringLiteral("打开错误！"));
            // Without the top level nothing can be copied and the run ends here. A lower level
            // that fails to open is left closed, and the records above it are still copied.
            if (t.level == top)
                return none;
            continue;
        }
        QSet<QString> present;
        for (int c = 0; c < q.columnCount(); ++c)
            present.insert(q.columnName(c).toUpper());
        q.close();
        // The columns the rule can write, checked against the table itself.
        for (const auto& p : TransferFieldValues(w.rule, t.level, t.mapping, {}, 1, 1, w.stamp)) {
            if (present.contains(p.first))
                t.columns << p.first;
        }
        // Columns the target table lacks were left out above, so a mapping to a field that does
        // not exist there loses that value instead of failing every insert.
        t.insert = QStringLiteral("INSERT INTO ") + t.table + QStringLiteral(" (") + t.columns.join(QLatin1Char(','))
                   + QStringLiteral(") VALUES (") + Placeholders(int(t.columns.size())) + QLatin1Char(')');
        t.open = true;
    }

    // The top-level keys: the marked rows of the grid, or every row of its query.
    QList<qint64> keys;
    const QString topTable = w.sourceTables[int(top)];
    if (allRows) {
        // Each filter is put in brackets so that an OR inside it stays there: A=1 OR B=2 joined
        // with C=3 becomes (A=1 OR B=2) AND (C=3). Without them the AND would bind to B=2 alone.
        QString where = rows.Alimit.trimmed().isEmpty() ? QStringLiteral("1=1") : QStringLiteral("(") + rows.Alimit + QLatin1Char(')');
        if (!rows.Awhere.trimmed().isEmpty())
            where += QStringLiteral(" AND (") + rows.Awhere + QLatin1Char(')');
        Query q(*src);
        if (!q.open(QStringLiteral("SELECT DID FROM ") + topTable + QStringLiteral(" WHERE ") + where)) {
            none.failed = true;
            return none;
        }
        for (; !q.eof(); q.next())
            keys << q.value(0).toLongLong();
    } else {
        rows.ForEachMarkedKey([&keys](qint64 key) {
            keys << key;
            return true;
        });
    }
    progress.start(QString(), int(keys.size()));

    for (int at = 0; at < keys.size(); at += kBlock) {
        const QList<qint64> part = keys.mid(at, kBlock);
        QVariantList binds;
        for (qint64 k : part)
            binds << k;
        // An IN list returns rows in no promised order, so they are kept by DID and the loop below
        // walks the keys in their own order.
        QHash<qint64, Row> tops;
        {
            Query q(*src);
            if (!q.open(QStringLiteral("SELECT * FROM ") + topTable + QStringLiteral(" WHERE DID IN (")
                            + Placeholders(int(part.size())) + QLatin1Char(')'),
                        binds)) {
                w.out.failed = true;
                return w.out;
            }
            for (; !q.eof(); q.next()) {
                Row r = ReadRow(q);
                tops.insert(DidOf(r), r);
            }
        }
        // The children of the block before are dropped, so memory holds those of one block at a
        // time.
        w.volumes.clear();
        w.files.clear();
        QList<qint64> fileParents;
        if (top == TransferLevel::Project && wizard.HasVolumeLevel()) {
            ReadChildren(*src, w.sourceTables[1], part, w.volumes);
            for (qint64 p : part)
                for (const Row& v : w.volumes.value(p))
                    fileParents << DidOf(v);
        } else if (top != TransferLevel::File) {
            // Files hang directly on the top-level records here: on volumes, or on projects when
            // there is no volume level. When files are the top level there are no parents to read
            // for.
            fileParents = part;
        }
        if (!fileParents.isEmpty())
            ReadChildren(*src, w.sourceTables[2], fileParents, w.files);
        for (qint64 k : part) {
            // A marked key whose row is no longer in the package is passed over without being
            // counted.
            if (!tops.contains(k))
                continue;
            if (!w.copyTop(top, tops.value(k)))
                return w.out;
        }
    }
    return w.out;
}

void BindTransferCopy(std::function<std::unique_ptr<UploadProgress>()> uploadWindow)
{
    // The window factory is captured by value, because the bound function is called later, after
    // this one has returned.
    TransferInWizard::BindCopy(
        [uploadWindow](TransferInWizard& wizard, ArchiveGrid& rows, bool allRows, Progress& progress) {
            return RunTransferCopy(wizard, rows, allRows, progress, uploadWindow);
        });
}

}  // namespace pelor
