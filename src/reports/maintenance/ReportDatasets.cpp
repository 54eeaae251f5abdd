// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/maintenance/ReportDatasets.h"

#include "core/DbRoutines.h"
#include "core/Lookups.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/Text.h"

namespace pelor {

namespace {

// Works out which tables can feed a report design, which labels their columns carry, and which
// select statement the finished layout needs. ReportDatasetTables turns a source table name into
// dataset and table pairs, and OpenReportDatasets opens each pair without rows to collect its
// labels. BuildReportSqlFromFields goes the other way, taking those labels back from the
// designer's field lines and resolving them to columns. The label format, a prefix ending in an
// underscore followed by the CHNAME text, is therefore shared by both directions, and changing it
// on one side breaks the other.
const QString kPrj = QStringLiteral("MYDATAPRJ");
const QString kVol = QStringLiteral("MYDATAVOL");
const QString kFile = QStringLiteral("MYDATAFILE");
const QString kEFile = QStringLiteral("MYDATAEFILE");

struct PrefixRule {
    const char* name;
    bool whole;  // the name is the table's whole name, not its beginning
    const char* prefix;
};

// In the order they are tested: D_FIL before D_VOL, S_LOG whole before S_LOGIN.
const PrefixRule kPrefixes[] = {
    {"D_PRJ", false, "项目_"},     {"D_FIL", false, "文件_"},     {"D_VOL", false, "案卷_"},
    {"E_FIL", false, "电子文件_"}, {"T_ZTK", false, "编研库_"},   {"W_QT", false, "收集库_"},
    {"S_BORROW", false, "借阅库_"}, {"S_DESTORY", false, "销毁库_"}, {"Z_ZHKGL", true, "综合库_"},
    {"Z_Z", false, "综合库_"},     {"X_D_PRJ", false, "项目_"},   {"X_D_FIL", false, "文件_"},
    {"X_D_VOL", false, "案卷_"},   {"S_LOG", true, "审批日志_"},  {"S_LOGIN", false, "登陆日志_"},
    {"S_NETUTILLOG", false, "网页查询日志_"},
};

// The digits that follow a prefix of the name.
QString codeAfter(const QString& table, const QString& prefix) { return table.mid(prefix.size()); }

}  // namespace

QString ReportLabelPrefix(const QString& table)
{
    // The rules are spelled in upper case, so the name is raised first and callers may pass any
    // case.
    const QString t = table.toUpper();
    for (const PrefixRule& r : kPrefixes) {
        const QString name = QString::fromLatin1(r.name);
        // The first matching rule wins. S_LOG must match in full, so S_LOGIN falls through to its
        // own rule, while D_FILE12 matches D_FIL by its beginning and gives 文件_.
        if (r.whole ? t == name : t.startsWith(name))
            return QString::fromUtf8(r.prefix);
    }
    // Even the fallback holds an underscore, because BuildReportSqlFromFields cuts a label after
    // its first one: _题名 still gives 题名.
    return QStringLiteral("_");
}

QString BuildReportDatasetSql(Session& session, const QString& table)
{
    const QString name = TrimLow(table);
    Query q(session.db());
    // A table name cannot be a bound parameter, so it has to pass the identifier and catalogue
    // checks before it is joined into the statement. The checks short-circuit, so open() is not
    // reached with a name that failed them.
    if (!IsPlainIdentifier(name) || !IsCataloguedTable(session, name) ||
        !q.open(QStringLiteral("select * from F_") + name + QStringLiteral(" ORDER BY DID"))) {
        MsgInfo(session.prompter, QStringLiteral("打开字段定义信息表失败"));
        return {};
    }
    const QString prefix = ReportLabelPrefix(name);
    const Dialect& d = session.dialect();
    QStringList items;
    for (; !q.eof(); q.next())
        items << TrimLow(q.text(QStringLiteral("FIELDNAME"))) + QStringLiteral(" as ") +
                     d.quoteAlias(prefix + TrimLow(q.text(QStringLiteral("CHNAME"))));
    // A catalogue without rows gives an empty statement and no message; OpenReportDatasets then
    // leaves the dataset out.
    if (items.isEmpty())
        return {};
    return QStringLiteral("select ") + items.join(QLatin1Char(',')) + QStringLiteral(" from ") + name;
}

QList<report::ReportDataset> ReportDatasetTables(Session& session, const QString& sourceTable)
{
    const QString t = TrimLow(sourceTable).toUpper();
    QList<report::ReportDataset> out;
    // Adds the tables of one archive type, from project down to electronic file. Project and
    // volume depend on the type's S_DALX flags, and without a row for the code only the file
    // tables are added. With lead X_ and code 7, HASPRJ 0 and HASVOL 1 give X_D_VOL7, X_D_FILE7
    // and E_FILE7; the electronic file table takes no lead.
    auto archive = [&](const QString& lead, const QString& code) {
        bool ok = false;
        const QVariantList row = session.db().row(
            QStringLiteral("SELECT HASPRJ, HASVOL FROM S_DALX WHERE CODE=?"), {code.toInt()}, &ok);
        if (!row.isEmpty() && row[0].toInt() == 1)
            out.append({kPrj, lead + QStringLiteral("D_PRJ") + code, {}});
        if (!row.isEmpty() && row[1].toInt() == 1)
            out.append({kVol, lead + QStringLiteral("D_VOL") + code, {}});
        out.append({kFile, lead + QStringLiteral("D_FILE") + code, {}});
        out.append({kEFile, QStringLiteral("E_FILE") + code, {}});
    };
    // Five or seven letters are enough to tell the kinds apart, but the file tables have one
    // letter more to remove before the code: D_FILE12 is recognised by D_FIL and cut after D_FILE,
    // giving 12 and not E12.
    const QString five = t.left(5);
    const QString seven = t.left(7);
    if (five == QLatin1String("D_PRJ") || five == QLatin1String("D_VOL"))
        archive(QString(), codeAfter(t, five));
    else if (five == QLatin1String("D_FIL"))
        archive(QString(), codeAfter(t, QStringLiteral("D_FILE")));
    else if (t.contains(QLatin1String("W_QT"))) {
        // Whatever stands before W_QT is dropped, so W_QT5 yields W_QT5 and E_FILEQT5.
        const QString n = t.mid(t.indexOf(QLatin1String("W_QT")) + 4);
        out.append({kFile, QStringLiteral("W_QT") + n, {}});
        out.append({kEFile, QStringLiteral("E_FILEQT") + n, {}});
    } else if (seven == QLatin1String("X_D_PRJ") || seven == QLatin1String("X_D_VOL"))
        archive(QStringLiteral("X_"), codeAfter(t, seven));
    else if (seven == QLatin1String("X_D_FIL"))
        archive(QStringLiteral("X_"), codeAfter(t, QStringLiteral("X_D_FILE")));
    else
        out.append({kEFile, t, {}});
    // A table of no kind tested above, such as S_BORROW, has by now become the single MYDATAEFILE
    // dataset under its own name.
    return out;
}

QList<report::ReportDataset> OpenReportDatasets(Session& session, const QString& sourceTable)
{
    QList<report::ReportDataset> out;
    // The loop variable is a copy on purpose: labels are added to it, and it joins the result only
    // once its statement has opened.
    for (report::ReportDataset ds : ReportDatasetTables(session, sourceTable)) {
        const QString sql = BuildReportDatasetSql(session, ds.table);
        if (sql.isEmpty())
            continue;
        Query q(session.db());
        // The designer shows no rows: the columns alone.
        if (!TryStep(session.db(), [&] { return q.open(sql + QStringLiteral("  where 1=0 ")); }))
            continue;
        // These names are the aliases set by BuildReportDatasetSql, and they come back in the
        // designer's field lines.
        for (int i = 0; i < q.columnCount(); ++i)
            ds.labels << q.columnName(i);
        out.append(ds);
    }
    return out;
}

QString BuildReportSqlFromFields(Session& session, const QStringList& fieldLines,
                                 const QList<report::ReportDataset>& datasets)
{
    // Expects an upper-case dataset name and treats USERSQL as another name for MYDATAEFILE. An
    // empty result means the dataset is not on offer.
    auto tableOf = [&](const QString& dataset) {
        const QString name = dataset == QLatin1String("USERSQL") ? kEFile : dataset;
        for (const report::ReportDataset& ds : datasets)
            if (ds.name.toUpper() == name)
                return ds.table;
        return QString();
    };
    const Dialect& d = session.dialect();
    QStringList items;
    QStringList tables;
    bool prj = false, vol = false, file = false, efile = false;
    // Each line reads dataset, dot, label, with optional quotes around the label.
    // MYDATAFILE."文件_题名" over D_FILE3 splits into MYDATAFILE and 文件_题名, and 题名 is then looked up
    // in F_D_FILE3. Lines without a dot or with an unknown dataset are skipped.
    for (const QString& line : fieldLines) {
        const int dot = line.indexOf(QLatin1Char('.'));
        if (dot < 0)
            continue;
        const QString dataset = line.left(dot).trimmed().toUpper();
        const QString table = tableOf(dataset);
        if (table.isEmpty())
            continue;
        // These flags record the levels in use and later choose the root table and the joins.
        prj |= dataset == kPrj;
        vol |= dataset == kVol;
        file |= dataset == kFile;
        efile |= dataset == kEFile || dataset == QLatin1String("USERSQL");
        if (!tables.contains(table))
            tables << table;
        QString label = line.mid(dot + 1).trimmed();
        if (label.startsWith(QLatin1Char('"')) && label.endsWith(QLatin1Char('"')) && label.size() >= 2)
            label = label.mid(1, label.size() - 2);
        // Without an underscore indexOf gives -1, so mid(0) keeps the whole label.
        const QString chName = label.mid(label.indexOf(QLatin1Char('_')) + 1);
        const QString field = GetFieldEnName(session, chName, QStringLiteral("F_") + table, 2);
        // The column is qualified by its table because joined tables share column names such as
        // DID and STATUS.
        items << table + QLatin1Char('.') + field + QStringLiteral(" as ") + d.quoteAlias(label);
    }
    if (items.isEmpty())
        return {};
    const QString sel = QStringLiteral("select ") + items.join(QLatin1Char(','));
    // A single table needs no join, and this form also carries no STATUS condition.
    if (tables.size() == 1)
        return sel + QStringLiteral(" from ") + tables.first() + QStringLiteral(" where 1=1 ");
    const QString P = tableOf(kPrj), V = tableOf(kVol), F = tableOf(kFile), E = tableOf(kEFile);
    // A child row names its parent's DID in PID: D_FILE3 under D_VOL3 gives "left join D_FILE3 ON
    // D_FILE3.PID = D_VOL3.DID".
    auto join = [](const QString& child, const QString& parent) {
        return QStringLiteral(" left join ") + child + QStringLiteral(" ON ") + child + QStringLiteral(".PID = ") + parent +
               QStringLiteral(".DID ");
    };
    QString from;
    if (prj) {
        from = QStringLiteral(" from ") + P + join(V, P);
        // Electronic files hang from files, so the file table is joined for them even when no file
        // field is used.
        if (file || efile)
            from += join(F, V);
        if (efile)
            from += join(E, F) + QStringLiteral(" WHERE ") + P + QStringLiteral(".STATUS = 0 AND ") + V +
                    QStringLiteral(".STATUS = 0 AND ") + F + QStringLiteral(".STATUS = 0") + QStringLiteral(" AND ") + E +
                    QStringLiteral(".STATUS = 0 ");
        else if (file)
            from += QStringLiteral(" WHERE ") + P + QStringLiteral(".STATUS = 0 AND ") + V + QStringLiteral(".STATUS = 0 AND ") +
                    F + QStringLiteral(".STATUS = 0");
        else
            from += QStringLiteral(" WHERE ") + P + QStringLiteral(".STATUS = 0 AND ") + V + QStringLiteral(".STATUS = 0");
    } else if (vol) {
        // Volume fields alone would have returned above as a single table, so a file or electronic
        // file field is also present here.
        from = QStringLiteral(" from ") + V + join(F, V);
        if (efile)
            from += join(E, F) + QStringLiteral(" WHERE ") + V + QStringLiteral(".STATUS = 0 AND ") + F +
                    QStringLiteral(".STATUS = 0 AND ") + E + QStringLiteral(".STATUS = 0");
        else
            from += QStringLiteral(" WHERE  ") + V + QStringLiteral(".STATUS = 0 AND ") + F + QStringLiteral(".STATUS = 0");
    } else {
        // Of the four datasets, two tables without project or volume leave only file and
        // electronic file.
        from = QStringLiteral(" from ") + F + join(E, F) + QStringLiteral(" WHERE ") + F + QStringLiteral(".STATUS = 0 AND ") +
               E + QStringLiteral(".STATUS = 0");
    }
    return sel + from + QLatin1Char(' ');
}

}  // namespace pelor
