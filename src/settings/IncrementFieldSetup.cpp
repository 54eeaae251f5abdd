// SPDX-License-Identifier: GPL-3.0-or-later
#include "IncrementFieldSetup.h"

#include "core/Messages.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/Text.h"
#include "settings/ArchiveRuleFields.h"

#include <QSet>

namespace pelor {

namespace {

// Drives the two-page setup of auto-number rules. The first page combines a fonds and a table node
// into a field list with a tick for each field that has a rule; the second edits the rule of one
// field. Fonds, table and level chosen on page one stay in members and become the key and contents
// of the rule that Save writes. Next must pick the field before the groups are edited or saved,
// because it loads the stored rule and resets the rest.
const QString kCaption = QStringLiteral("系统提示");

// Turns the level digit of a tree node into the text stored in DLEVEL. Other digits give an empty
// text, which ChooseNode takes as a node without a table.
QString levelPrefix(int level)
{
    switch (level) {
    case 1: return QStringLiteral("D_FILE");
    case 2: return QStringLiteral("D_VOL");
    case 3: return QStringLiteral("D_PRJ");
    default: return {};
    }
}

}  // namespace

IncrementFieldSetup::IncrementFieldSetup(Session& session) : m_session(session) {}

void IncrementFieldSetup::Load()
{
    m_fondsList.clear();
    tCtrlQZHTbl::Load(m_session, m_fondsList);
    // Selects the first fonds; if the list is empty, the current fonds becomes an empty text.
    SelectFonds(0);
}

QStringList IncrementFieldSetup::FondsTexts() const
{
    QStringList texts;
    for (const tQZHRec& f : m_fondsList)
        texts << f.QZH + QLatin1Char('-') + f.QZMC;
    return texts;
}

void IncrementFieldSetup::SelectFonds(int i)
{
    m_fonds = i >= 0 && i < m_fondsList.size() ? m_fondsList[i].QZH : QString();
    // The ticks depend on the fonds, so a table already chosen is read again.
    if (!m_table.isEmpty())
        ChooseNode(m_code, m_levelDigit, m_table);
}

// Rebuilds the field list and ticks for the current fonds. A level other than 1, 2 or 3 leaves no
// table and both lists empty.
void IncrementFieldSetup::ChooseNode(int code, int level, const QString& table)
{
    m_code = code;
    m_levelDigit = level;
    m_level = levelPrefix(level);
    // SelectFonds passes m_table itself as the argument, so table must not be used after this
    // assignment; use m_table from here on.
    m_table = m_level.isEmpty() ? QString() : table;
    m_fields.clear();
    m_ticks.clear();
    if (m_table.isEmpty())
        return;
    ReadRuleFields(m_session, m_table, FieldScope::NotSystem, m_fields);
    // Names are compared in upper case on both sides, so a rule stored as "abc" ticks the field
    // ABC.
    QSet<QString> ruled;
    Query q(m_session.db());
    if (q.open(QStringLiteral("SELECT DESTFIELDNAME FROM S_ZZZDSZ WHERE QZH=? AND TABLENAME=?"), {m_fonds, m_table}))
        for (; !q.eof(); q.next())
            ruled.insert(TrimLow(q.text(QStringLiteral("DESTFIELDNAME"))).toUpper());
    // m_ticks runs parallel to m_fields, one entry per field in the same order; SetTicked relies
    // on this.
    for (const TColInfo& f : m_fields)
        m_ticks.append(ruled.contains(f.FieldName.toUpper()));
}

// Answers the tick state that holds afterwards, which the caller should show. Ticking writes
// nothing to the database; a rule comes into being only in Save. Unticking a field with stored
// rows deletes them after a question, and a refusal or a failed delete keeps the tick.
bool IncrementFieldSetup::SetTicked(int i, bool ticked)
{
    if (i < 0 || i >= m_fields.size())
        return false;
    if (ticked || !m_ticks[i]) {
        m_ticks[i] = ticked;
        return ticked;
    }
    const QString field = m_fields[i].FieldName;
    bool ok = false;
    const int rows = m_session.db()
                         .scalar(QStringLiteral("SELECT COUNT(*) FROM S_ZZZDSZ WHERE QZH=? AND TABLENAME=? "
                                                "AND DESTFIELDNAME=?"),
                                 {m_fonds, m_table, field}, &ok)
                         .toInt();
    if (!ok || rows == 0) {
        m_ticks[i] = false;
        return false;
    }
    if (!m_session.prompter.question(kCaption, QStringLiteral("当前所选字段已经设置了自增信息，确认进行删除吗？")))
        return true;
    if (DeleteIncrementRule(m_session, m_fonds, m_table, field)) {
        // The index goes after the rule is deleted. Its result is ignored, since there may have
        // been no index, and the rule is gone either way.
        TdestFieldSet::SpeedAnalysis(m_session, 1, m_table, field);
        m_ticks[i] = false;
        return false;
    }
    return true;
}

bool IncrementFieldSetup::Next(int selected)
{
    if (selected < 0 || selected >= m_fields.size()) {
        MsgInfo(m_session.prompter, QStringLiteral("请选中一个字段进行设置。"));
        return false;
    }
    // Both names are copied before loadPageTwo, which clears and refills m_fields.
    m_destField = m_fields[selected].FieldName;
    m_destChName = m_fields[selected].ChName;
    loadPageTwo();
    return true;
}

void IncrementFieldSetup::loadPageTwo()
{
    m_fields.clear();
    ReadRuleFields(m_session, m_table, FieldScope::NotSystem, m_fields);
    // Everything from a previously edited field is reset first, so a field without a stored rule
    // starts with no groups and no length.
    m_groups.clear();
    m_noGrouping = false;
    m_length = 0;
    m_allData = false;
    QList<tCtrlZZZDSZRec> rows;
    tCtrlZZZDSZTbl::LoadRules(m_session, 0, m_fonds, rows, m_table);
    for (const tCtrlZZZDSZRec& r : rows) {
        // LoadRules is asked for the whole table, so rows of other numbered fields are dropped
        // here. Both the field name and its Chinese name must match.
        if (r.DESTFIELDNAME.compare(m_destField, Qt::CaseInsensitive) != 0 || r.DESTFIELDCHNAME != m_destChName)
            continue;
        // Each row of a rule repeats length and ALLDATA, so it does not matter which one sets them
        // last.
        m_length = r.DESTFIELDLENGTH;
        m_allData = r.ALLDATA == 1;
        // An empty FIELDNAME is how SaveIncrementRule stores a rule without grouping.
        if (r.FIELDNAME.isEmpty()) {
            m_noGrouping = true;
            break;
        }
        // Stays empty when the grouping field is no longer among the table's fields; the entry is
        // kept with its field name.
        QString chName;
        for (const TColInfo& f : m_fields)
            if (f.FieldName.compare(r.FIELDNAME, Qt::CaseInsensitive) == 0)
                chName = f.ChName;
        m_groups.append({int(m_groups.size()) + 1, chName, r.FIELDNAME});
    }
    // 0 stands for no length chosen. A stored 12 becomes 0, and Save then asks for a length.
    if (m_length < 1 || m_length > 10)
        m_length = 0;
}

// Appends a field as the last grouping field. A field whose Chinese name is already in the list is
// ignored, even if its field name differs.
void IncrementFieldSetup::DropGroup(int candidate)
{
    if (candidate < 0 || candidate >= m_fields.size())
        return;
    const TColInfo& f = m_fields[candidate];
    for (const GroupEntry& g : m_groups)
        if (g.chName == f.ChName)
            return;
    m_groups.append({int(m_groups.size()) + 1, f.ChName, f.FieldName});
}

void IncrementFieldSetup::RemoveGroup(int i)
{
    if (i < 0 || i >= m_groups.size())
        return;
    m_groups.removeAt(i);
    // Renumbers from 1 without gaps: removing the second of 1, 2, 3 leaves 1, 2. DropGroup takes
    // the size plus one as the next number, which would otherwise repeat an existing one.
    for (int k = 0; k < m_groups.size(); ++k)
        m_groups[k].number = k + 1;
}

bool IncrementFieldSetup::Save()
{
    if (m_length < 1 || m_length > 10) {
        MsgInfo(m_session.prompter, QStringLiteral("请选择自增字段长度。"));
        return false;
    }
    IncrementRule rule{m_fonds, m_code, m_level, m_table, m_destField, m_destChName, m_length, m_allData,
                       m_noGrouping, {}};
    // The order of the groups becomes the order of the rule's rows, and loses its numbers here.
    for (const GroupEntry& g : m_groups)
        rule.groupFields << g.fieldName;
    if (!SaveIncrementRule(m_session, rule)) {
        m_session.prompter.message(kCaption, QStringLiteral("设置失败，请重新尝试或与管理员联系。"),
                                   BoxIcon::Information);
        return true;
    }
    m_session.prompter.message(kCaption, QStringLiteral("设置保存成功"), BoxIcon::Information);
    // The index is offered only after the rule has been saved, and declining it leaves the rule in
    // place.
    if (m_session.prompter.question(kCaption, QStringLiteral("是否为该字段进行速度分析操作？（当该档案类型下数\n\r"
                                                             "据条目多于50万条时，建议进行此操作，以提高速度。"))) {
        TdestFieldSet::SpeedAnalysis(m_session, 0, m_table, m_destField);
        // The existence of the index decides the message, not the result of SpeedAnalysis, which
        // is also false when the index was already there.
        if (SpeedIndexExists(m_session, m_table, m_destField))
            m_session.prompter.message(kCaption, QStringLiteral("速度分析成功。"), BoxIcon::Information);
        else
            m_session.prompter.message(kCaption, QStringLiteral("速度分析失败。"), BoxIcon::Warning);
    }
    return false;
}

}  // namespace pelor
