// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/maintenance/ReportMaintenance.h"

#include "core/Messages.h"
#include "core/Query.h"
#include "core/RowNumbers.h"
#include "core/Text.h"
#include "core/UserState.h"

namespace pelor {

namespace {

// Maintains the S_REPORT rows behind a tree of the tables that can have reports. BuildTree gives
// each node a table, a type and a code, and Reports and NewReport use the table and type as SRCTBL
// and RPTTYPE, so both must stay in step with the rows already stored. The remaining operations
// address reports by DID. Deleting only sets STATUS to 1, and the lists show rows with STATUS 0.
// The updates recognise a missing report by a changed-row count of zero or less and then show the
// not-found message.
const QString kNil = QStringLiteral("nil");

// The defaults are the text "nil" and not null values; a node made from a caption alone is
// therefore a grouping node.
ReportTreeNode node(const QString& text, const QString& table = QStringLiteral("nil"),
                    const QString& type = QStringLiteral("nil"), const QString& code = QStringLiteral("nil"))
{
    return {text, {table, type, code}, {}};
}

// The level-1 nodes whose children are the rows of one statement: a caption and a table each.
struct RowNodes {
    const char* text;
    // With a type of its own the group node is no longer a grouping node, so reports can be listed
    // and created directly on it.
    const char* groupType;  // null: "nil"
    const char* childType;
    const char* sql;
    const char* caption;
    const char* tableColumn;
    const char* tablePrefix;
    bool keyIsCode;  // the document libraries carry their DID as the code
};

// Each row of a statement becomes one child whose table is the prefix plus the key column. DID 5
// gives W_QT5 with type 0 and code 5 in the first group, and T_ZTK5 with type 4 and code "nil" in
// the second.
const RowNodes kRowNodes[] = {
    {"文件统计项", nullptr, "0", "SELECT DID, WJKMC FROM W_WJKGL WHERE TBLTYPE=0 ORDER BY DID", "WJKMC", "DID", "W_QT", true},
    {"专题信息统计项", "4", "4", "SELECT did, ztkmc FROM S_ztkml ORDER BY DID", "ZTKMC", "DID", "T_ZTK", false},
    {"自定义统计项", "4", "2", "SELECT TBLCHNAME, TBLENNAME FROM S_ALL WHERE TBLTYPE =2 ORDER BY DID", "TBLCHNAME",
     "TBLENNAME", "", false},
};

}  // namespace

// Both parts must be "nil". The template node has no table but has type 1, so it does hold
// reports.
bool TRptTreeData::grouping() const { return table == kNil && type == kNil; }

QString ReportMaintenance::DateText(const QVariant& v)
{
    const QDateTime t = AsDateTime(v);
    // A null or unreadable date becomes an empty text, so the lists and the detail text need no
    // check of their own.
    return t.isValid() ? t.date().toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

void ReportMaintenance::info(const QString& caption, const QString& text)
{
    m_session.prompter.message(caption, text, BoxIcon::Information);
}

// A statement that cannot be opened leaves its group empty, and the rest of the tree is still
// built. Nodes are held by value, so a node must have all its children before it is added to its
// parent; later changes to the local variable would not reach the tree.
ReportTreeNode ReportMaintenance::BuildTree()
{
    Database& db = m_session.db();
    ReportTreeNode root = node(QStringLiteral("报表维护"));
    ReportTreeNode types = node(QStringLiteral("档案类型统计项"));
    ReportTreeNode destroyed = node(QStringLiteral("档案销毁表"));
    {
        // The inner block ends this query before the next one is opened.
        Query q(db);
        if (q.open(QStringLiteral("SELECT CODE, CHNAME, HASPRJ, HASVOL FROM S_DALX WHERE STATUS=0 ORDER BY DID"))) {
            for (; !q.eof(); q.next()) {
                const QString code = TrimLow(q.text(QStringLiteral("CODE")));
                const QString name = TrimLow(q.text(QStringLiteral("CHNAME")));
                const bool prj = q.integer(QStringLiteral("HASPRJ")) == 1;
                const bool vol = q.integer(QStringLiteral("HASVOL")) == 1;
                // Each archive type appears twice, once over its live tables and once over the X_
                // tables of destroyed archives. Code 3 with HASPRJ 0 and HASVOL 1 gives D_VOL3 and
                // D_FILE3 in the first branch, X_D_VOL3 and X_D_FILE3 in the second.
                ReportTreeNode t = node(name);
                ReportTreeNode x = node(name);
                if (prj)
                    t.children << node(QStringLiteral("项目"), QStringLiteral("D_PRJ") + code, QStringLiteral("0"), code);
                if (vol) {
                    t.children << node(QStringLiteral("案卷"), QStringLiteral("D_VOL") + code, QStringLiteral("0"), code);
                    // Type 11 is used for the destroyed volumes alone. Reports matches the type
                    // exactly, so a different number would hide the reports stored under it.
                    x.children << node(QStringLiteral("案卷"), QStringLiteral("X_D_VOL") + code, QStringLiteral("11"), code);
                }
                t.children << node(QStringLiteral("文件"), QStringLiteral("D_FILE") + code, QStringLiteral("0"), code);
                x.children << node(QStringLiteral("文件"), QStringLiteral("X_D_FILE") + code, QStringLiteral("0"), code);
                types.children << t;
                destroyed.children << x;
            }
        }
    }
    root.children << types << destroyed;

    for (const RowNodes& r : kRowNodes) {
        // A null groupType must be caught here, because it stands for "nil" and is not a text to
        // convert.
        ReportTreeNode group = node(QString::fromUtf8(r.text), kNil, r.groupType ? QString::fromLatin1(r.groupType) : kNil);
        Query q(db);
        if (q.open(QString::fromLatin1(r.sql))) {
            for (; !q.eof(); q.next()) {
                const QString key = TrimLow(q.text(QLatin1String(r.tableColumn)));
                group.children << node(TrimLow(q.text(QLatin1String(r.caption))), QString::fromLatin1(r.tablePrefix) + key,
                                       QString::fromLatin1(r.childType), r.keyIsCode ? key : kNil);
            }
        }
        root.children << group;
    }

    ReportTreeNode fixed = node(QStringLiteral("固定统计项"));
    // These tables do not depend on any catalogue, so their nodes are present even in an empty
    // database.
    fixed.children << node(QStringLiteral("借阅单"), QStringLiteral("S_BORROW"), QStringLiteral("2"))
                   << node(QStringLiteral("销毁申请单"), QStringLiteral("S_DESTORY"), QStringLiteral("3"));
    root.children << fixed;

    // This local name hides the info() method for the rest of the function.
    ReportTreeNode info = node(QStringLiteral("综合管理统计项"));
    {
        // Without a user state, or for a user whose QZH is blank, all libraries are listed;
        // otherwise only those with the same QZH.
        const QString fonds = m_session.state ? TrimLow(m_session.state->CurrentUser.QZH) : QString();
        Query q(db);
        const bool ok = fonds.isEmpty()
                            ? q.open(QStringLiteral("SELECT XXKMC, TBLNAME FROM Z_ZHKGL ORDER BY DID"))
                            : q.open(QStringLiteral("SELECT XXKMC, TBLNAME FROM Z_ZHKGL WHERE QZH=? ORDER BY DID"), {fonds});
        if (ok) {
            for (; !q.eof(); q.next())
                info.children << node(TrimLow(q.text(QStringLiteral("XXKMC"))), TrimLow(q.text(QStringLiteral("TBLNAME"))),
                                      QStringLiteral("6"));
        }
    }
    root.children << info;

    ReportTreeNode logs = node(QStringLiteral("日志管理统计项"));
    logs.children << node(QStringLiteral("登陆日志"), QStringLiteral("S_LOGIN"), QStringLiteral("0"))
                  << node(QStringLiteral("网页查询日志"), QStringLiteral("S_NETUTILLOG"), QStringLiteral("0"))
                  << node(QStringLiteral("赋权审批日志"), QStringLiteral("S_LOG"), QStringLiteral("0"));
    // Type 1 marks templates: Templates() selects by it, and the "nil" table stored with them
    // sends Design to DesignTemplate.
    root.children << logs << node(QStringLiteral("模板"), kNil, QStringLiteral("1"), QStringLiteral("MB"));
    return root;
}

QList<ReportListRow> ReportMaintenance::Reports(const TRptTreeData& n)
{
    QList<ReportListRow> out;
    // Grouping nodes hold no reports, so the database is not asked.
    if (n.grouping())
        return out;
    Query q(m_session.db());
    if (!q.open(QStringLiteral("SELECT did,rptname,bz,createtime FROM S_REPORT WHERE (STATUS=0) AND (RPTTYPE=?) "
                               "AND (SRCTBL=?) ORDER BY RPTNAME "),
                {n.type.toInt(), n.table}))
        return out;
    // Templates take image 2 and other reports image 3; NewReport and Templates() use the same
    // numbers so that a report looks alike wherever it is listed.
    const int image = n.type == QLatin1String("1") ? 2 : 3;
    for (; !q.eof(); q.next())
        out.append({q.value(QStringLiteral("did")).toLongLong(), TrimLow(q.text(QStringLiteral("rptname"))),
                    TrimLow(q.text(QStringLiteral("bz"))), DateText(q.value(QStringLiteral("createtime"))), image});
    return out;
}

std::optional<ReportListRow> ReportMaintenance::NewReport(const TRptTreeData& n, const QString& name,
                                                          const QString& remark)
{
    if (n.grouping()) {
        info(reportmsg::Caption(), QStringLiteral("请先选择新建报表所属详细节点!"));
        return std::nullopt;
    }
    Database& db = m_session.db();
    // The day comes from the session clock and is stored as midnight, so CREATETIME carries no
    // time of day. The same value fills the returned row.
    const QDate today = m_session.clock.now().date();
    const QString creator = m_session.state ? m_session.state->CurrentUser.UserCode : QString();
    // InsertNumberedRow supplies the DID and the callback only inserts with it. A negative result
    // means that no row was added, and it is passed on without a message from here.
    const int did = InsertNumberedRow(db, QStringLiteral("S_REPORT"), [&](int number) {
        return db.exec(QStringLiteral("INSERT INTO S_REPORT(DID,SRCTBL,RPTTYPE,RPTNAME,BZ,SQLCHANGED,CREATOR,"
                                      "CREATETIME,STATUS) VALUES(?,?,?,?,?,0,?,?,0)"),
                       {number, n.table, n.type.toInt(), name, remark, creator,
                        db.bindable(QDateTime(today, QTime(0, 0)))});
    });
    if (did < 0)
        return std::nullopt;
    // Built from the arguments in the shape Reports uses, so the new report can be shown without
    // reading the list again.
    return ReportListRow{did, name, remark, today.toString(QStringLiteral("yyyy-MM-dd")),
                         n.type == QLatin1String("1") ? 2 : 3};
}

bool ReportMaintenance::Delete(const QList<qint64>& dids)
{
    Database& db = m_session.db();
    // The selection is deleted as a whole: if the third of three reports is missing, the first two
    // are restored by the rollback.
    Transaction t(db);
    for (qint64 did : dids) {
        if (db.execCount(QStringLiteral("UPDATE S_REPORT SET STATUS=1 WHERE DID=?"), {did}) <= 0) {
            // Rolled back before the message, so the transaction is not held open while the user
            // reads it.
            t.rollback();
            info(reportmsg::Caption(), reportmsg::NotFound());
            return false;
        }
    }
    return t.commit();
}

bool ReportMaintenance::Rename(qint64 did, const QString& name)
{
    Database& db = m_session.db();
    bool ok = false;
    // The count covers the whole table, so names of rows marked deleted are taken too.
    const QVariant taken = db.scalar(QStringLiteral("SELECT COUNT(*) FROM S_REPORT WHERE RPTNAME=?"), {name}, &ok);
    // A failed count would convert to 0 and look like a free name, so the flag has to be checked
    // first.
    if (!ok)
        return false;
    if (taken.toInt() > 0) {
        info(QStringLiteral("信息"), QStringLiteral("报表名称重复，请更正"));
        return false;
    }
    if (db.execCount(QStringLiteral("UPDATE S_REPORT SET RPTNAME=? WHERE DID=?"), {name, did}) <= 0) {
        info(reportmsg::Caption(), reportmsg::NotFound());
        return false;
    }
    return true;
}

bool ReportMaintenance::SetProperties(qint64 did, const QString& name, const QString& remark)
{
    // Name and remark are written in one statement, so the caller must pass both even if only one
    // has changed.
    if (m_session.db().execCount(QStringLiteral("UPDATE S_REPORT SET RPTNAME=?, BZ=? WHERE DID=?"),
                                 {name, remark, did}) <= 0) {
        info(reportmsg::Caption(), reportmsg::NotFound());
        return false;
    }
    return true;
}

QString ReportMaintenance::Detail(qint64 did)
{
    bool ok = false;
    const QVariantList row = m_session.db().row(
        QStringLiteral("SELECT CREATOR, CREATETIME, EDITOR, EDITTIME, BZ FROM S_REPORT WHERE DID=?"), {did}, &ok);
    if (row.isEmpty()) {
        info(reportmsg::Caption(), reportmsg::NotFound());
        return {};
    }
    // The captions are fixed, so the text of an existing report is not empty even when its columns
    // are null. ShowDetail relies on this to tell a missing report by an empty result.
    return QStringList{QStringLiteral("创建者:") + TrimLow(row[0].toString()),
                       QStringLiteral("录入时间:") + DateText(row[1]),
                       QStringLiteral("最后修改者:") + TrimLow(row[2].toString()),
                       QStringLiteral("最后修改时间:") + DateText(row[3]),
                       QStringLiteral("备注:") + TrimLow(row[4].toString())}
        .join(QLatin1Char('\r'));
}

void ReportMaintenance::ShowDetail(qint64 did)
{
    // Detail has already shown the not-found message when it returns nothing, so a second box is
    // avoided.
    const QString text = Detail(did);
    if (!text.isEmpty())
        info(reportmsg::Caption(), text);
}

QList<ReportListRow> ReportMaintenance::Templates()
{
    QList<ReportListRow> out;
    Query q(m_session.db());
    // Selects by type alone, whatever the source table, and in DID order, while Reports sorts by
    // name.
    if (!q.open(QStringLiteral("SELECT DID, RPTNAME, BZ, CREATETIME FROM S_REPORT WHERE RPTTYPE=1 AND STATUS=0 ORDER BY DID")))
        return out;
    for (; !q.eof(); q.next())
        out.append({q.value(QStringLiteral("DID")).toLongLong(), TrimLow(q.text(QStringLiteral("RPTNAME"))),
                    TrimLow(q.text(QStringLiteral("BZ"))), DateText(q.value(QStringLiteral("CREATETIME"))), 2});
    return out;
}

bool ReportMaintenance::ApplyTemplate(qint64 did, qint64 templateDid)
{
    Database& db = m_session.db();
    bool ok = false;
    // Only the layout is taken from the template; the target keeps its own field list and
    // statement.
    const QVariantList layout = db.row(QStringLiteral("SELECT RPTITEM FROM S_REPORT WHERE DID=?"), {templateDid}, &ok);
    if (layout.isEmpty()) {
        info(reportmsg::Caption(), reportmsg::NotFound());
        return false;
    }
    QVariant bytes = layout[0];
    // A template that was never designed has a null layout. It is replaced by a null of byte array
    // type so that the parameter is still bound as binary, and applying it clears the target's
    // layout.
    if (bytes.isNull())
        bytes = QVariant(QMetaType(QMetaType::QByteArray));
    if (db.execCount(QStringLiteral("UPDATE S_REPORT SET RPTITEM=? WHERE DID=?"), {bytes, did}) <= 0) {
        info(reportmsg::Caption(), reportmsg::NotFound());
        return false;
    }
    MsgInfo(m_session.prompter, QStringLiteral("套用模板完成."));
    return true;
}

}  // namespace pelor
