// SPDX-License-Identifier: GPL-3.0-or-later
#include "NodeForm.h"

#include "core/Messages.h"
#include "core/Query.h"
#include "core/RowNumbers.h"
#include "core/Session.h"
#include "core/Text.h"

namespace pelor {

namespace {

// Drives the add and edit pages for a tree node, from the texts shown to the row stored in S_MLS.
// Show must come first: it keeps the context that the lists, the checks and the save read.
// Confirming checks the entry, builds one record from the entry and the context's node, and then
// inserts or updates it. The outcome stays in members that the caller reads after the form has
// closed.
struct KindTexts {
    const char* title;
    const char* label;
};
// Indexed by node kind, so the order must follow kinds 0 to 3 of NodeKind; Show checks the range
// before reading it.
const KindTexts kEditTexts[] = {
    {"对分类节点进行编辑。", "分类节点名称"},
    {"对档案节点进行编辑。", "档案节点名称"},
    {"对数据节点进行编辑。", "数据节点名称"},
    {"对全宗节点进行编辑。", "全宗节点名称"},
};

}  // namespace

// The variant decides between 0 and 1, unless rovVolType is -1 or the variant is unknown; then
// rovVolType passes through. ("1", 0) gives 1, ("0", 5) gives 0, ("1", -1) gives -1 and ("2", 5)
// gives 5.
int NewNodeType(const QString& datatype, int rovVolType)
{
    const bool known = datatype == QLatin1String("0") || datatype == QLatin1String("1");
    if (!known || rovVolType == -1)
        return rovVolType;
    return datatype == QLatin1String("1") ? 1 : 0;
}

NodeFormLogic::NodeFormLogic(Session& session) : m_session(session) {}

void NodeFormLogic::info(const QString& text) const { MsgInfo(m_session.prompter, text); }

void NodeFormLogic::Show(const NodeFormContext& context)
{
    m_ctx = context;
    m_ok = false;
    m_saved = TreeRec{};
    // -1 instead of the record's default 0, because PID 0 is a real value: the top level.
    m_saved.DID = m_saved.PID = m_saved.LIBCODE = m_saved.JDSX = -1;
    m_kindLabel.clear();
    m_typeName.clear();
    m_editKind = -1;
    if (!editing()) {
        m_title = context.copyFondsPage ? QStringLiteral("添加全宗节点") : QStringLiteral("在目录树上建立新节点");
        return;
    }
    // The position of the first '1' is the kind being edited: "2212" gives 2, a data node. Without
    // a '1' the result is -1 and no label is set.
    m_editKind = int(context.kindCode.indexOf(QLatin1Char('1')));
    if (m_editKind >= 0 && m_editKind < 4) {
        m_title = QString::fromUtf8(kEditTexts[m_editKind].title);
        m_kindLabel = QString::fromUtf8(kEditTexts[m_editKind].label);
    }
    if (context.node) {
        Query q(m_session.db());
        if (q.open(QStringLiteral("SELECT * FROM S_DALX WHERE CODE=?"), {context.node->LIBCODE}) && !q.eof())
            m_typeName = q.text(QStringLiteral("CHNAME"));
    }
}

bool NodeFormLogic::kindEnabled(int kind) const
{
    if (m_ctx.copyFondsPage || kind < 0 || kind >= m_ctx.kindCode.size())
        return false;
    // Only '2' blocks a kind. The default "1121" therefore allows kinds 0, 1 and 3 and disables 2;
    // a kind beyond the end of the code is disabled too.
    return m_ctx.kindCode.at(kind) != QLatin1Char('2');
}

QList<CodeItem> NodeFormLogic::FillFondsList() const
{
    QList<CodeItem> items;
    QString sql = QStringLiteral("SELECT * FROM S_QZH WHERE DID>0");
    QVariantList binds;
    if (!m_ctx.Qzh.isEmpty()) {
        // Every code of ",001,002," bound, the empty ones between the commas included.
        const QStringList codes = m_ctx.Qzh.split(QLatin1Char(','));
        // One mark is added per bound value, so the two counts stay equal: ",001,002," splits into
        // four parts and gives four marks.
        QStringList marks;
        for (const QString& c : codes) {
            marks << QStringLiteral("?");
            binds << c;
        }
        sql += QStringLiteral(" AND QZH IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    Query q(m_session.db());
    if (!q.open(sql, binds))
        return items;
    for (; !q.eof(); q.next())
        items.append({q.text(QStringLiteral("QZMC")), q.text(QStringLiteral("QZH"))});
    return items;
}

QList<CodeItem> NodeFormLogic::FillTypeList() const
{
    QList<CodeItem> items;
    QString sql;
    QVariantList binds;
    // With a fonds filter the user sees just the types granted through the roles in s_userrole;
    // without one, all types of STATUS 0 are offered. A failed statement looks the same to the
    // caller as an empty list.
    if (!m_ctx.Qzh.isEmpty()) {
        sql = QStringLiteral(
            "SELECT CODE,CHNAME FROM S_DALX WHERE STATUS=0  and Code in (select libcode from s_roleright where GNLX=0 "
            "and jsid in (select jsid from s_userrole where yhid=?)) ORDER BY DID");
        binds << m_ctx.UserDid;
    } else {
        sql = QStringLiteral("SELECT CODE,CHNAME FROM S_DALX WHERE STATUS=0 ORDER BY DID");
    }
    Query q(m_session.db());
    if (!q.open(sql, binds))
        return items;
    for (; !q.eof(); q.next())
        items.append({q.text(QStringLiteral("CHNAME")), q.text(QStringLiteral("CODE"))});
    return items;
}

bool NodeFormLogic::SureBtnClick(const NodeFormEntry& entry)
{
    if (TrimLow(entry.name).isEmpty()) {
        info(QStringLiteral("请输入节点名称！"));
        return false;
    }
    // Kind, type and fonds are checked on the add page alone. When editing they come from the
    // existing node, so the entry's defaults (-1, not chosen) must not be refused.
    if (!editing()) {
        if (entry.kind < kJdsxClass || entry.kind > kJdsxFonds) {
            info(QStringLiteral("请选择建立的节点类型！"));
            return false;
        }
        if (entry.kind == kJdsxArchive && entry.typeCode == -1) {
            info(QStringLiteral("请选择档案类型！"));
            return false;
        }
        if (entry.kind == kJdsxFonds && !entry.fondsChosen) {
            info(QStringLiteral("请选择全宗节点对应的全宗号！"));
            return false;
        }
    }
    m_ok = SaveNode(entry);
    return m_ok;
}

void NodeFormLogic::CancelBtnClick()
{
    // The cancelled flag stays set until SetFormCancelled(false) is called; Show does not touch
    // it.
    m_ok = false;
    m_cancelled = true;
}

bool NodeFormLogic::IsNewFonds(const QString& qzh) const
{
    bool ok = false;
    const QVariant n = m_session.db().scalar(QStringLiteral("SELECT COUNT(*) FROM S_MLS WHERE QZH=?"), {qzh}, &ok);
    // A count that could not be read is treated as a new fonds, so SaveNode refuses a copy only
    // when rows with that code were really found.
    return !ok || n.toInt() == 0;
}

bool NodeFormLogic::SaveNode(const NodeFormEntry& entry)
{
    const int kind = editing() ? m_editKind : entry.kind;
    TreeRec rec;
    // The condition comes first: if the builder is not set or the user cancels it, the save ends
    // before anything is written.
    if (kind == kJdsxData) {
        QString condition;
        if (!conditionBuilder || !conditionBuilder(condition, m_ctx.tableName))
            return false;
        rec.AW = condition;
    }
    if (editing()) {
        if (!m_ctx.node)
            return false;
        const TreeRec& n = *m_ctx.node;
        rec.DID = n.DID;
        rec.PID = n.PID;
        rec.LIBCODE = n.LIBCODE;
        rec.QZH = n.QZH;
        rec.JDSX = n.JDSX;
        // updateNode writes AW on every edit, so the old condition of a node that is not a data
        // node has to be carried over or it would be lost.
        if (kind != kJdsxData)
            rec.AW = n.AW;
    } else {
        // A new node takes type and fonds from its parent; without a parent it goes to the top
        // level with PID 0, type -1 and no fonds. The chosen kind then overrides one of these.
        rec.LIBCODE = m_ctx.node ? m_ctx.node->LIBCODE : -1;
        rec.PID = m_ctx.node ? m_ctx.node->DID : 0;
        rec.QZH = m_ctx.node ? m_ctx.node->QZH : QString();
        if (kind == kJdsxArchive)
            rec.LIBCODE = entry.typeCode;
        else if (kind == kJdsxFonds)
            rec.QZH = entry.fondsQzh;
        else if (kind == kJdsxClass && m_ctx.node)
            rec.AW = m_ctx.node->AW;
        rec.JDSX = kind;
    }
    rec.JDDM = entry.code;
    rec.JDMC = entry.name;
    rec.BZ = entry.remark;
    if (m_copyFonds && !IsNewFonds(rec.QZH)) {
        info(QStringLiteral("您复制生成的全宗已经存在，请重新选择全宗！"));
        return false;
    }
    // A new row must belong to a fonds. At the top level there is no parent to take it from, so a
    // class, archive or data node is refused there and a fonds node must supply its own code.
    if (!editing() && rec.QZH.isEmpty()) {
        info(QStringLiteral("请您选择添加子节点！"));
        return false;
    }
    if (editing() ? !updateNode(rec) : !insertNode(rec))
        return false;
    // Set after the write, so that a new record already carries the DID insertNode put into it.
    m_saved = rec;
    return true;
}

bool NodeFormLogic::insertNode(TreeRec& rec)
{
    Database& db = m_session.db();
    const int type = NewNodeType(m_ctx.Datatype, m_ctx.RovVolType);
    const int did = InsertNumberedRow(db, QStringLiteral("S_MLS"), [&](int number) {
        return db.exec(QStringLiteral("INSERT INTO S_MLS(DID,PID,QZH,JDMC,JDDM,JDSX,LIBCODE,AW,TYPE) "
                                      "VALUES(?,?,?,?,?,?,?,?,?)"),
                       {number, rec.PID, rec.QZH, rec.JDMC, rec.JDDM, rec.JDSX, rec.LIBCODE, rec.AW, type});
    });
    if (did < 0) {
        info(QStringLiteral("保存节点信息出错！"));
        return false;
    }
    rec.DID = did;
    // The DID must be known by now, since a fonds copy pastes under this very row.
    StoreFondsCopyTarget(rec);
    return true;
}

bool NodeFormLogic::updateNode(const TreeRec& rec)
{
    Database& db = m_session.db();
    bool ok = false;
    // An UPDATE that matches no row still succeeds, so the count is what reveals a node deleted in
    // the meantime.
    const QVariant n = db.scalar(QStringLiteral("SELECT COUNT(*) FROM S_MLS WHERE DID=?"), {rec.DID}, &ok);
    if (!ok) {
        info(QStringLiteral("目录树信息库打开错！"));
        return false;
    }
    if (n.toInt() == 0) {
        info(QStringLiteral("对不起，该节点可能已被删除！"));
        return false;
    }
    // PID, QZH, JDSX and LIBCODE are left out: an edit cannot move a node or change its kind, type
    // or fonds.
    if (!db.exec(QStringLiteral("UPDATE S_MLS SET JDMC=?, JDDM=?, BZ=?, AW=? WHERE DID=?"),
                 {rec.JDMC, rec.JDDM, rec.BZ, rec.AW, rec.DID})) {
        info(QStringLiteral("保存节点信息出错！"));
        return false;
    }
    return true;
}

void NodeFormLogic::StoreFondsCopyTarget(const TreeRec& rec)
{
    m_target = {QString::number(rec.DID), rec.QZH, QString::number(rec.LIBCODE), rec.JDDM};
}

}  // namespace pelor
