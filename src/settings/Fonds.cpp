// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/Fonds.h"

#include "core/DbRoutines.h"
#include "core/Messages.h"
#include "core/RowNumbers.h"

namespace pelor {

namespace {
// Keeps an in-memory copy of S_QZH for the fonds manager and writes each change to the database
// before touching the copy. Open fills the list and must succeed before Delete does anything. Rows
// are addressed by their position in the list, while the statements use the DID stored in the row.
// Add and Edit check the input, then look for duplicates, then write; a refusal or an error leaves
// the list as it was.
const QString kSaveFailed = QStringLiteral("保存全宗定义失败!");
const QString kSameName = QStringLiteral("已定义相同的单位名称!");
}  // namespace

bool FondsList::Open()
{
    // The old rows go before the query runs, so a failed Open leaves an empty, closed list and not
    // outdated rows.
    m_rows.clear();
    Query q(m_s.db());
    m_open = q.open(QStringLiteral("SELECT DID,QZH,QZMC,BZ,ISDEF FROM S_QZH ORDER BY QZH,DID"));
    // m_open is tested first, so a query that failed is not read.
    for (; m_open && !q.eof(); q.next())
        m_rows.append({q.integer(QStringLiteral("DID")), q.text(QStringLiteral("QZH")).trimmed(),
                       q.text(QStringLiteral("QZMC")).trimmed(), q.text(QStringLiteral("BZ")).trimmed(),
                       q.integer(QStringLiteral("ISDEF")) == 1});
    return m_open;
}

bool FondsList::Delete(int index)
{
    if (!CanChange() || index < 0 || index >= m_rows.size())
        return false;
    // This test uses the list as last read and spares the user a pointless question; the statement
    // below tests the database itself.
    if (m_rows[index].IsDef) {
        MsgInfo(m_s.prompter, QStringLiteral("这是系统默认的全宗，不能被删除!"));
        return false;
    }
    if (!MsgAsk(m_s.prompter, QStringLiteral("确认要删除选定的全宗信息吗?")))
        return false;
    // ISDEF is checked again in the statement: another client may have made the row the default.
    if (m_s.db().execCount(QStringLiteral("DELETE FROM S_QZH WHERE DID=? AND (ISDEF IS NULL OR ISDEF<>1)"),
                           {m_rows[index].Did}) < 0) {
        MsgWarn(m_s.prompter, m_s.db().lastError());
        return false;
    }
    // The rows behind the removed one move up: after deleting index 2, the former row 3 answers to
    // index 2. An index held from before must not be reused.
    m_rows.removeAt(index);
    return true;
}

bool FondsList::Add(const QString& qzh, const QString& qzmc, const QString& bz, int* index)
{
    // An empty number is kept as an empty text, not NULL, so that the duplicate check sees it.
    const QString number = qzh.isNull() ? QStringLiteral("") : qzh.trimmed();
    const QString name = qzmc.trimmed(), remark = bz.trimmed();
    // Only the name is required; the fonds number may be empty, but then counts as a value like
    // others in the duplicate check.
    if (name.isEmpty()) {
        MsgInfo(m_s.prompter, QStringLiteral("请输入单位名称!"));
        return false;
    }
    Database& db = m_s.db();
    if (ValueExists(db, QStringLiteral("S_QZH"), QStringLiteral("QZH"), number)) {
        MsgInfo(m_s.prompter, QStringLiteral("已定义相同的全宗号!"));
        return false;
    }
    if (ValueExists(db, QStringLiteral("S_QZH"), QStringLiteral("QZMC"), name)) {
        MsgInfo(m_s.prompter, kSameName);
        return false;
    }
    const int did = InsertNumberedRow(db, QStringLiteral("S_QZH"), [&](int n) {
        // ISDEF is written as 0, so a fonds added here does not become the default; the false in
        // the appended row mirrors this.
        return db.exec(QStringLiteral("INSERT INTO S_QZH(DID,QZH,QZMC,ISDEF,BZ) VALUES(?,?,?,0,?)"),
                       {n, number, name, remark});
    });
    if (did < 0) {
        MsgWarn(m_s.prompter, kSaveFailed);
        return false;
    }
    // The row goes to the end and not to its place by number, which it takes at the next Open.
    // With four rows before, *index becomes 4.
    m_rows.append({did, number, name, remark, false});
    if (index)
        *index = int(m_rows.size()) - 1;
    return true;
}

// Changes the name and remark only. The fonds number has no parameter here, since other tables
// such as S_ZZZDSZ refer to a fonds by QZH.
bool FondsList::Edit(int index, const QString& qzmc, const QString& bz)
{
    if (index < 0 || index >= m_rows.size())
        return false;
    const QString name = qzmc.trimmed(), remark = bz.trimmed();
    if (name.isEmpty()) {
        MsgInfo(m_s.prompter, QStringLiteral("请输入单位名称!"));
        return false;
    }
    FondsRow& row = m_rows[index];
    // The name is looked up only when it changed; otherwise the row would be found as its own
    // duplicate.
    if (name != row.Qzmc && ValueExists(m_s.db(), QStringLiteral("S_QZH"), QStringLiteral("QZMC"), name)) {
        MsgInfo(m_s.prompter, kSameName);
        return false;
    }
    // Exactly one row must be hit; 0 means that the fonds is gone from the database, and the list
    // entry then keeps its old texts.
    if (m_s.db().execCount(QStringLiteral("UPDATE S_QZH SET QZMC=?,BZ=? WHERE DID=?"),
                           {name, remark, row.Did}) != 1) {
        MsgWarn(m_s.prompter, kSaveFailed);
        return false;
    }
    row.Qzmc = name;
    row.Bz = remark;
    return true;
}

}  // namespace pelor
