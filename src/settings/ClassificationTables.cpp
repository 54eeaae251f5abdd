// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ClassificationTables.h"

#include "controls/trees/FlbQuery.h"
#include "core/DbRoutines.h"
#include "core/FunctionRights.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/SqlBinds.h"
#include "core/Text.h"
#include "core/UserState.h"
#include "core/schema/Ensure.h"

#include <QHash>
#include <QSet>
#include <functional>

namespace pelor {

namespace {

const QString kTableFailed = QStringLiteral("分类表信息库打开错!");

// Ends the caller's transaction: committed when ok, else rolled back.
bool finish(Database& db, bool ok)
{
    if (ok && db.commit())
        return true;
    db.rollback();
    return false;
}

}  // namespace

QString CaptionCode(const QString& caption)
{
    const qsizetype open = caption.indexOf(QLatin1Char('{'));
    return open < 0 ? caption : caption.left(open);
}

QString CaptionName(const QString& caption)
{
    const qsizetype open = caption.indexOf(QLatin1Char('{'));
    if (open < 0)
        return {};
    const qsizetype close = caption.indexOf(QLatin1Char('}'), open + 1);
    return caption.mid(open + 1, close < 0 ? -1 : close - open - 1);
}

QString ClassCaption(const QString& code, const QString& name)
{
    return code + QLatin1Char('{') + name + QLatin1Char('}');
}

QString ConnectorPattern(const QStringList& lines)
{
    QString out;
    char16_t letter = u'A';
    for (const QString& line : lines)
        out += QChar(letter++) + line;
    return out + QChar(letter);
}

QString ClassificationTables::table() const
{
    return QStringLiteral("D_CLASSIFY%1").arg(m_code);
}

bool ClassificationTables::LoadTypes(QList<ClassType>& types)
{
    types.clear();
    Query q(m_s.db());
    const bool super = m_s.state && IsSuperUser(*m_s.state);
    QString sql = QStringLiteral("SELECT * FROM S_DALX where  HASCATTABLE=1 AND STATUS=0 ");
    QVariantList binds;
    if (!super) {
        sql += QStringLiteral(" and code in (SELECT DISTINCT  libcode FROM S_ROLERIGHT  where libcode<>-99 and "
                              "(libcode  is not null) and JSID IN  (    SELECT  JSID FROM S_USERROLE WHERE YHID=?))");
        binds << IntBind(m_s.state ? m_s.state->CurrentUser.DID : QString());
    }
    if (!q.open(sql + QStringLiteral(" order by did "), binds)) {
        MsgWarn(m_s.prompter, QStringLiteral("档案类型信息库打开错!"));
        return false;
    }
    for (; !q.eof(); q.next())
        types.append({q.value(QStringLiteral("CODE")).toInt(), TrimLow(q.text(QStringLiteral("CHNAME")))});
    return true;
}

void ClassificationTables::ChooseType(int code)
{
    m_code = code >= 0 ? code : -1;
    if (HasType())
        EnsureAutoIndexWordTable(m_s);
}

bool ClassificationTables::LoadConnectors(QStringList& lines)
{
    lines.clear();
    Query q(m_s.db());
    if (!q.open(QStringLiteral("SELECT LJF FROM S_LJF WHERE LIBCODE=? ORDER BY DID"), {m_code})) {
        MsgWarn(m_s.prompter, QStringLiteral("连接符设置信息库打开错!"));
        return false;
    }
    for (; !q.eof(); q.next())
        lines << TrimLow(q.value(0).toString());
    return true;
}

bool ClassificationTables::SaveConnectors(const QStringList& lines)
{
    if (!HasType() || !MsgAsk(m_s.prompter, QStringLiteral("确认要保存连接符设置吗?")))
        return false;
    Database& db = m_s.db();
    if (!db.begin() || !db.exec(QStringLiteral("DELETE FROM S_LJF WHERE LIBCODE=?"), {m_code})) {
        finish(db, false);
        MsgWarn(m_s.prompter, QStringLiteral("删除原有连接符设置出错!"));
        return false;
    }
    if (!lines.isEmpty()) {
        const int maxId = GetMaxId(db, QStringLiteral("S_LJF"), QStringLiteral("DID"));
        if (maxId < 0) {
            finish(db, false);
            MsgWarn(m_s.prompter, QStringLiteral("获取数据ID出错!"));
            return false;
        }
        const QString insert = QStringLiteral("INSERT INTO S_LJF(DID,LIBCODE,LJF) VALUES(?,?,?)");
        auto q = db.prepared(insert);
        for (int i = 0; i < lines.size(); ++i) {
            if (!q || !db.execute(q, insert, {maxId + i + 1, m_code, TrimLow(lines[i])})) {
                finish(db, false);
                MsgWarn(m_s.prompter, QStringLiteral("保存第%1行连接符设置信息出错,可能太长!").arg(i + 1));
                return false;
            }
        }
    }
    if (!finish(db, true)) {
        MsgWarn(m_s.prompter, QStringLiteral("删除原有连接符设置出错!"));
        return false;
    }
    MsgInfo(m_s.prompter, QStringLiteral("保存连接符设置成功!"));
    return true;
}

bool ClassificationTables::LoadTree(QList<ClassTreeNode>& tops)
{
    tops.clear();
    if (!HasType())
        return true;
    const Dialect& d = m_s.dialect();
    const QString caption = d.concat({d.ifNull(QStringLiteral("FLCODE"), QStringLiteral("''")), QStringLiteral("'{'"),
                                      d.ifNull(QStringLiteral("FLMC"), QStringLiteral("''")), QStringLiteral("'}'")});
    Query q(m_s.db());
    if (!q.open(QStringLiteral("select DID,PID,%1 as FLMC from %2 ORDER BY DID").arg(caption, table()))) {
        MsgWarn(m_s.prompter, kTableFailed);
        return false;
    }
    struct Row {
        int did;
        int pid;
        QString caption;
    };
    QList<Row> rows;
    QHash<int, QList<int>> byParent;  // parent DID to row indexes, in DID order
    for (; !q.eof(); q.next()) {
        const Row r{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString()};
        byParent[r.pid] << int(rows.size());
        rows.append(r);
    }
    std::function<ClassTreeNode(int, int)> build = [&](int index, int depth) {
        ClassTreeNode n{rows[index].did, rows[index].caption, {}};
        // A parent chain that loops back would never end: it stops at the table's size.
        if (depth < rows.size())
            for (int child : byParent.value(rows[index].did))
                if (rows[child].did != rows[index].did)
                    n.Children.append(build(child, depth + 1));
        return n;
    };
    for (int i : byParent.value(0))
        tops.append(build(i, 0));
    return true;
}

int ClassificationTables::FindClassNodeId(const QStringList& codesFromTop)
{
    return FindClassDid(m_s, QString::number(m_code), codesFromTop);
}

QString ClassificationTables::LoadIndexWords(int did)
{
    Query q(m_s.db());
    QStringList words;
    if (q.open(QStringLiteral("SELECT SYGJZ FROM S_ZDSYFLH WHERE PID=? AND LIBCODE=? ORDER BY DID"),
               {did, QString::number(m_code)}))
        for (; !q.eof(); q.next())
            words << q.value(0).toString();
    return words.join(QLatin1Char(','));
}

bool ClassificationTables::SaveIndexWords(int did, const QString& typed)
{
    QString text = typed;
    text.replace(QStringLiteral("，"), QStringLiteral(","));
    if (text.isEmpty())
        return true;
    Database& db = m_s.db();
    const QString lib = QString::number(m_code);
    if (!db.exec(QStringLiteral("DELETE FROM S_ZDSYFLH WHERE PID=? AND LIBCODE=?"), {did, lib}))
        return false;
    QStringList words = text.split(QLatin1Char(','));
    if (words.last().isEmpty())
        words.removeLast();
    int next = GetMaxId(db, QStringLiteral("S_ZDSYFLH"), QStringLiteral("DID"));
    if (next < 0)
        return false;
    const QString insert = QStringLiteral("INSERT INTO S_ZDSYFLH(DID,PID,LIBCODE,SYGJZ) VALUES(?,?,?,?)");
    auto q = db.prepared(insert);
    for (const QString& w : words)
        if (!q || !db.execute(q, insert, {++next, did, lib, w}))
            return false;
    return true;
}

bool ClassificationTables::siblingExists(int pid, const QString& column, const QString& value, bool& ok)
{
    const QVariantList row =
        m_s.db().row(m_s.dialect().limitRows(QStringLiteral("SELECT DID FROM %1 WHERE PID=? AND %2=?").arg(table(), column), 1),
                     {pid, value}, &ok);
    return ok && !row.isEmpty();
}

int ClassificationTables::AddClass(int parentDid, const QString& code, const QString& name, const QString& words)
{
    const QString c = TrimLow(code);
    const QString n = TrimLow(name);
    if (c.isEmpty()) {
        MsgInfo(m_s.prompter, QStringLiteral("请输入分类号!"));
        return -1;
    }
    if (n.isEmpty()) {
        MsgInfo(m_s.prompter, QStringLiteral("请输入分类名称!"));
        return -1;
    }
    bool ok = true;
    const bool same = siblingExists(parentDid, QStringLiteral("FLCODE"), c, ok)
                      || (ok && siblingExists(parentDid, QStringLiteral("FLMC"), n, ok));
    if (!ok) {
        MsgWarn(m_s.prompter, kTableFailed);
        return -1;
    }
    if (same) {
        MsgInfo(m_s.prompter, QStringLiteral("对不起，已定义了相同的分类号或分类名称!"));
        return -1;
    }
    Database& db = m_s.db();
    const int maxId = GetMaxId(db, table(), QStringLiteral("DID"));
    if (maxId < 0) {
        MsgWarn(m_s.prompter, QStringLiteral("获取数据ID出错!"));
        return -1;
    }
    const int did = maxId + 1;
    const bool stored = db.begin()
                        && db.exec(QStringLiteral("INSERT INTO %1(DID,PID,FLCODE,FLMC) VALUES(?,?,?,?)").arg(table()),
                                   {did, parentDid, c, n})
                        && SaveIndexWords(did, words);
    if (!finish(db, stored)) {
        MsgWarn(m_s.prompter, QStringLiteral("保存分类信息时出错，添加失败!"));
        return -1;
    }
    return did;
}

bool ClassificationTables::ModifyClass(const QStringList& path, const QString& code, const QString& name,
                                       const QString& words)
{
    if (path.isEmpty())
        return false;
    const int pid = path.size() == 1 ? 0 : FindClassNodeId(path.mid(0, path.size() - 1));
    if (pid < 0) {
        MsgWarn(m_s.prompter, QStringLiteral("获取父ID出错!"));
        return false;
    }
    const QString c = TrimLow(code);
    const QString n = TrimLow(name);
    const int did = FindClassNodeId(path);
    if (did < 0) {
        MsgWarn(m_s.prompter, QStringLiteral("获取欲修改项ID出错!"));
        return false;
    }
    bool ok = true;
    const QVariantList current =
        m_s.db().row(QStringLiteral("SELECT FLCODE,FLMC FROM %1 WHERE DID=?").arg(table()), {did}, &ok);
    if (ok && current.isEmpty()) {
        MsgWarn(m_s.prompter, QStringLiteral("对不起，该分类项可能已被删除!"));
        return false;
    }
    if (ok && c != TrimLow(current.value(0).toString()) && siblingExists(pid, QStringLiteral("FLCODE"), c, ok)) {
        MsgInfo(m_s.prompter, QStringLiteral("对不起，已定义了相同的分类号!"));
        return false;
    }
    if (ok && n != TrimLow(current.value(1).toString()) && siblingExists(pid, QStringLiteral("FLMC"), n, ok)) {
        MsgInfo(m_s.prompter, QStringLiteral("对不起，已定义了相同的分类名称!"));
        return false;
    }
    if (!ok) {
        MsgWarn(m_s.prompter, kTableFailed);
        return false;
    }
    Database& db = m_s.db();
    const bool stored = db.begin()
                        && db.exec(QStringLiteral("UPDATE %1 SET FLCODE=?,FLMC=? WHERE DID=?").arg(table()), {c, n, did})
                        && SaveIndexWords(did, words);
    if (!finish(db, stored)) {
        MsgWarn(m_s.prompter, QStringLiteral("保存分类信息时出错，修改失败!"));
        return false;
    }
    return true;
}

bool ClassificationTables::DeleteClassNode(int did)
{
    Database& db = m_s.db();
    // The subtree by levels: each level's children found in one statement per 500 parents.
    QList<int> all{did};
    QSet<int> seen{did};
    QList<int> level{did};
    bool ok = db.begin();
    while (ok && !level.isEmpty()) {
        QList<int> next;
        for (qsizetype from = 0; ok && from < level.size(); from += 500) {
            QVariantList binds;
            const QList<int> part = level.mid(from, 500);
            for (int p : part)
                binds << p;
            Query q(db);
            ok = q.open(QStringLiteral("SELECT DID FROM %1 WHERE PID IN (%2)")
                            .arg(table(), QStringList(part.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                        binds);
            for (; ok && !q.eof(); q.next())
                if (!seen.contains(q.value(0).toInt())) {
                    seen.insert(q.value(0).toInt());
                    next << q.value(0).toInt();
                }
        }
        all += next;
        level = next;
    }
    const QString lib = QString::number(m_code);
    for (qsizetype from = 0; ok && from < all.size(); from += 500) {
        const QList<int> part = all.mid(from, 500);
        QVariantList binds;
        for (int p : part)
            binds << p;
        const QString marks = QStringList(part.size(), QStringLiteral("?")).join(QLatin1Char(','));
        ok = db.exec(QStringLiteral("DELETE FROM %1 WHERE DID IN (%2)").arg(table(), marks), binds);
        binds << lib;
        ok = ok && db.exec(QStringLiteral("DELETE FROM S_ZDSYFLH WHERE PID IN (%1) AND LIBCODE=?").arg(marks), binds);
    }
    if (!finish(db, ok)) {
        MsgWarn(m_s.prompter, QStringLiteral("删除节点出错!"));
        return false;
    }
    return true;
}

}  // namespace pelor
