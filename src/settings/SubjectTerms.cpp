// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SubjectTerms.h"

#include "core/FieldLengths.h"
#include "core/FunctionRights.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/Text.h"
#include "core/UserState.h"
#include "settings/RowBatches.h"

#include <QFile>
#include <QSet>
#include <QStringDecoder>

namespace pelor {

namespace {

const QString kOpenFailed = QStringLiteral("主题词信息库打开错!");
const QString kDuplicate = QStringLiteral("保存出错，可能因为主题词名称重复！");
const QString kClearRight = QStringLiteral("主题词维护-清空");

const QString kTermField = QStringLiteral("ZTCMC");
const QString kNoTerms = QStringLiteral("文件中没有主题词");

// Whether GBK holds every character of the text.
bool fitsGbk(const QString& s)
{
    return FromGbk(ToGbk(s)) == s;
}

}  // namespace

bool SubjectTermList::list(const QString& sql, const QVariantList& binds)
{
    m_rows.clear();
    Query q(m_s.db());
    m_open = q.open(sql, binds);
    if (!m_open) {
        // Without its server the list cannot be read: the user is told so, not only that it failed.
        MsgWarn(m_s.prompter, m_s.db().connectionLost() ? ConnectionMessage() : kOpenFailed);
        return false;
    }
    for (; !q.eof(); q.next())
        m_rows.append({q.text(QStringLiteral("ZTCMC")), q.text(QStringLiteral("BZ"))});
    return true;
}

bool SubjectTermList::Open()
{
    return list(QStringLiteral("Select * from P_ZTC"), {});
}

bool SubjectTermList::Find(const QString& text)
{
    return list(QStringLiteral("Select * from P_ZTC where ZTCMC like ?"),
                {QLatin1Char('%') + text + QLatin1Char('%')});
}

void SubjectTermList::Close()
{
    m_rows.clear();
    m_open = false;
}

QString SubjectTermList::CountCaption() const
{
    if (!m_open)
        return QStringLiteral("主题词信息,共 0 条");
    return QStringLiteral("主题词信息，共 %1 条").arg(m_rows.size());
}

bool SubjectTermList::fits(const SubjectTerm& row)
{
    // Without a catalogue there are no lengths to check; without the server nothing can be stored.
    FieldLengths lengths;
    if (!lengths.read(m_s.db(), QStringLiteral("P_ZTC")) && m_s.db().connectionLost()) {
        MsgWarn(m_s.prompter, ConnectionMessage());
        return false;
    }
    if (const auto fault = lengths.check({kTermField, QStringLiteral("BZ")}, {row.Term, row.Bz})) {
        MsgWarn(m_s.prompter, FieldFaultMessage(*fault));
        return false;
    }
    return true;
}

int SubjectTermList::Add(const QString& term, const QString& bz)
{
    const SubjectTerm row{TrimLow(term), TrimLow(bz)};
    if (row.Term.isEmpty()) {
        MsgInfo(m_s.prompter, QStringLiteral("请输入主题词!"));
        return -1;
    }
    // A list closed by a failed reading (the server was away) is read again first: the add then
    // works once the server is back, or tells why not.
    if (!m_open && !Open())
        return -1;
    if (!fits(row))
        return -1;
    if (!m_s.db().exec(QStringLiteral("INSERT INTO P_ZTC(ZTCMC,BZ) VALUES(?,?)"), {row.Term, row.Bz})) {
        if (m_s.db().connectionLost()) {
            MsgWarn(m_s.prompter, ConnectionMessage());
            return -1;
        }
        MsgInfo(m_s.prompter, kDuplicate);
        MsgWarn(m_s.prompter, QStringLiteral("添加失败，可能已定义相同的主题词!"));
        return -1;
    }
    m_rows.append(row);
    return int(m_rows.size()) - 1;
}

bool SubjectTermList::Modify(int index, const QString& term, const QString& bz)
{
    if (index < 0 || index >= m_rows.size())
        return false;
    const SubjectTerm row{TrimLow(term), TrimLow(bz)};
    if (row.Term.isEmpty()) {
        MsgInfo(m_s.prompter, QStringLiteral("请输入主题词!"));
        return false;
    }
    if (!fits(row))
        return false;
    if (!m_s.db().exec(QStringLiteral("UPDATE P_ZTC SET ZTCMC=?,BZ=? WHERE ZTCMC=?"),
                       {row.Term, row.Bz, m_rows[index].Term})) {
        MsgInfo(m_s.prompter, kDuplicate);
        return false;
    }
    m_rows[index] = row;
    return true;
}

bool SubjectTermList::Delete(const QList<int>& indexes)
{
    QList<int> rows;
    for (int i : indexes)
        if (i >= 0 && i < m_rows.size() && !rows.contains(i))
            rows << i;
    if (rows.isEmpty() || !m_s.prompter.question(QStringLiteral("信息提示"), QStringLiteral("确信删除？")))
        return false;
    Database& db = m_s.db();
    bool ok = db.begin();
    for (int i : rows) {
        if (!ok)
            break;
        ok = db.exec(QStringLiteral("DELETE FROM P_ZTC WHERE ZTCMC=?"), {m_rows[i].Term});
    }
    if (!ok || !db.commit()) {
        db.rollback();
        MsgWarn(m_s.prompter, QStringLiteral("删除主题词出错!"));
        return false;
    }
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int i : rows)
        m_rows.removeAt(i);
    return true;
}

bool SubjectTermList::clearTable(const QString& failure)
{
    if (m_s.db().exec(QStringLiteral("DELETE FROM P_ZTC")))
        return true;
    MsgWarn(m_s.prompter, failure);
    return false;
}

bool SubjectTermList::Clear()
{
    const QString user = m_s.state ? m_s.state->CurrentUser.DID : QString();
    if (!HasFunctionRight(m_s, user, kClearRight, kAnyLibrary)) {
        MsgWarn(m_s.prompter, QStringLiteral("您的权限级别不够,请跟系统管理员联系!"));
        return false;
    }
    if (!MsgAsk(m_s.prompter, QStringLiteral("确认清空主题词信息吗?")))
        return false;
    if (!clearTable(QStringLiteral("清空主题词信息库出错!")))
        return false;
    Open();
    MsgInfo(m_s.prompter, QStringLiteral("成功清空主题词信息库 !"));
    return true;
}

QString SubjectTermList::ExportFileName(const QString& chosen)
{
    const QString name = TrimLow(chosen);
    if (name.right(4).compare(QLatin1String(".TXT"), Qt::CaseInsensitive) == 0)
        return name;
    return name + QStringLiteral(".TXT");
}

bool SubjectTermList::Export(const QString& chosen)
{
    if (!CanChange())
        return false;
    const QString fileName = ExportFileName(chosen);
    if (QFile::exists(fileName)
        && !MsgAsk(m_s.prompter, QStringLiteral("文件") + fileName + QStringLiteral("已存在，确认要覆盖吗?")))
        return false;
    QByteArray text;
    for (const SubjectTerm& r : m_rows) {
        const QString term = TrimLow(r.Term);
        if (!fitsGbk(term)) {
            MsgWarn(m_s.prompter, QStringLiteral("无法导出主题词:") + term);
            return false;
        }
        text += ToGbk(term) + "\r\n";
    }
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size()) {
        MsgWarn(m_s.prompter, file.errorString());
        return false;
    }
    file.close();
    MsgInfo(m_s.prompter, QStringLiteral("成功导出为文件") + fileName + QStringLiteral("!"));
    return true;
}

bool SubjectTermList::Import(const QString& fileName)
{
    if (!m_open)
        return false;
    if (!MsgAsk(m_s.prompter, QStringLiteral("确认需要从文件") + fileName + QStringLiteral("中导入主题词信息吗?")))
        return false;
    bool cleared = false;
    if (!m_rows.isEmpty()) {
        const BoxAnswer a = m_s.prompter.ask(QStringLiteral("询问"), QStringLiteral("原主题词库中已有信息,需要清除后再导入吗?"),
                                             BoxIcon::Question, BoxButtons::YesNoCancel, BoxAnswer::No);
        if (a == BoxAnswer::Cancel)
            return false;
        cleared = a == BoxAnswer::Yes;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        MsgWarn(m_s.prompter, file.errorString());
        return false;
    }
    const QString content = DecodeLocalText(file.readAll());
    file.close();

    Database& db = m_s.db();
    // Every line must be a term P_ZTC can hold, and text: a random file is refused whole.
    FieldLengths lengths;
    if (!lengths.read(db, QStringLiteral("P_ZTC")) && db.connectionLost()) {
        MsgWarn(m_s.prompter, QStringLiteral("打开主题词库出错!"));
        return false;
    }
    const int termSlot = lengths.slot(kTermField);
    const QStringList lines = content.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (const auto fault = lengths.check(termSlot, TrimLow(lines[i]), true, kTermField)) {
            MsgWarn(m_s.prompter, FieldFaultMessage(*fault, i + 1));
            return false;
        }
    }
    // Stored and repeated terms are skipped before anything is inserted, so that no insert fails
    // (a failing statement would end a PostgreSQL transaction).
    QSet<QString> known;
    if (!cleared) {
        Query q(db);
        if (!q.open(QStringLiteral("SELECT ZTCMC from P_ZTC"))) {
            MsgWarn(m_s.prompter, QStringLiteral("打开主题词库出错!"));
            return false;
        }
        for (; !q.eof(); q.next())
            known.insert(q.value(0).toString());
    }
    QStringList fresh;
    bool any = false;
    for (const QString& line : lines) {
        const QString term = TrimLow(line);
        any = any || !term.isEmpty();
        if (term.isEmpty() || known.contains(term))
            continue;
        known.insert(term);
        fresh << term;
    }
    // A file without a term never empties the list.
    if (!any && cleared) {
        MsgWarn(m_s.prompter, kNoTerms);
        return false;
    }
    // Clearing belongs to the import: a failure leaves the old terms.
    if (!db.begin()) {
        MsgWarn(m_s.prompter, QStringLiteral("导入主题词出错!"));
        return false;
    }
    if (cleared && !clearTable(QStringLiteral("清空主题词库出错!"))) {
        db.rollback();
        return false;
    }
    RowBatches rows(db, QStringLiteral("P_ZTC"), {QStringLiteral("ZTCMC")});
    bool ok = true;
    for (qsizetype i = 0; ok && i < fresh.size(); ++i)
        ok = rows.add({fresh[i]});
    if (!ok || !rows.flush() || !db.commit()) {
        db.rollback();
        MsgWarn(m_s.prompter, QStringLiteral("导入主题词出错!"));
        return false;
    }
    MsgInfo(m_s.prompter, QStringLiteral("成功导入文件") + fileName + QStringLiteral("!"));
    return true;
}

}  // namespace pelor
