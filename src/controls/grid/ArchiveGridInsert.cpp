// SPDX-License-Identifier: GPL-3.0-or-later
// A new row pre-filled: the bookkeeping columns, the fonds, the link to the parent row, values
// that follow the parent, values repeated from the previous row, auto-incremented numbers and the
// configured default values; and the rules and names these read.
#include "ArchiveGrid.h"

#include "core/DbRoutines.h"
#include "core/Lookups.h"
#include "core/Query.h"
#include "core/Text.h"

namespace pelor {

namespace {

// NULL and an empty string both come out as empty text, so the tests below treat them alike.
QString asText(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

}  // namespace

// Adds one to a number held as text, keeping its width and the place of its first dash: "2020-009"
// is read as 2020009, becomes 2020010 and is returned as "2020-010".
QString ArchiveGrid::IncrementText(const QString& remembered)
{
    if (remembered.isEmpty())
        return QStringLiteral("1");
    const int dash = remembered.indexOf(QLatin1Char('-'));
    QString digits = remembered;
    digits.remove(QLatin1Char('-'));
    bool ok = false;
    const int n = digits.toInt(&ok);
    // Text that is not a whole number within int, or the largest int, where adding one would
    // overflow, gives an empty result.
    if (!ok || n == std::numeric_limits<int>::max())
        return {};
    // Zeros on the left restore the old width, so "009" gives "010"; a number that outgrows its
    // width gets longer, as "999" gives "1000".
    QString next = QString::number(n + 1).rightJustified(digits.length(), QLatin1Char('0'));
    if (dash >= 0)
        next.insert(std::min<qsizetype>(dash, next.length()), QLatin1Char('-'));
    return next;
}

// Returns the highest value in use, not the one after it: DoAfterInsert passes it through
// IncrementText. Each failure returns "0", so that numbering then starts at 1.
QString ArchiveGrid::NextNumber(const QString& fieldChName, int separateByAttr)
{
    // Table and field names cannot be bound as parameters and are joined into the SQL text, so
    // only plain identifiers get that far.
    if (!m_con || !m_adq.hasColumn(fieldChName) || !IsPlainIdentifier(m_tbname))
        return QStringLiteral("0");
    const QString f = GetFieldName(fieldChName);
    if (!IsPlainIdentifier(f))
        return QStringLiteral("0");
    QString where = QStringLiteral(" where status=0 and QZH=? and ") + f + QStringLiteral(" is not null");
    QVariantList binds{Aqzh};
    // Under a master grid the numbers run separately for each parent row, so only rows with that
    // parent's DID as their PID are searched.
    if (ParentGrid && ParentGrid->Adq().isOpen()) {
        const QString pd = ParentGrid->ResultName(QStringLiteral("DID"));
        if (!pd.isEmpty()) {
            where += QStringLiteral(" and PID = ?");
            binds.append(ParentGrid->Adq().value(pd));
        }
    }
    if (separateByAttr != 0) {
        where += QStringLiteral(" and attr=?");
        binds.append(attr);
    }
    const int type = FieldTypeOf(f);
    const Dialect& d = m_con->dialect();
    QString sql = QStringLiteral("select max(") + f + QStringLiteral(") as MaxValue from ") + m_tbname + where;
    QVariantList all = binds;
    if (type == 1) {
        // A text maximum ranks "999" above "1000": the longest values first, then their text.
        sql += QStringLiteral(" and ") + d.textLength(f) + QStringLiteral("=(select max(")
               + d.textLength(f) + QStringLiteral(") from ") + m_tbname + where + QLatin1Char(')');
        // The inner select repeats the same conditions, so its placeholders need the values a
        // second time. With a parent and separate numbering that makes three values for the outer
        // select and three more for the inner one, in the same order.
        all += binds;
    }
    bool ok = false;
    const QString max = asText(m_con->scalar(sql, all, &ok)).trimmed();
    // A maximum over no rows is NULL, which arrives here as empty text and becomes "0".
    return !ok || max.isEmpty() ? QStringLiteral("0") : max;
}

// Tries the Chinese name as a result column first and then the column of the field it stands for.
// Callers take an empty result as "not in this grid".
QString ArchiveGrid::ColumnOf(const QString& chName) const
{
    if (m_adq.hasColumn(chName))
        return chName;
    const QString f = GetFieldName(chName);
    return f.isEmpty() ? QString() : ResultName(f);
}

// Runs while the previous row is still current, which is the last chance to read the values to
// repeat. They wait in RepeatSlots, index for index with RepeatField, until DoAfterInsert writes
// them into the new row.
void ArchiveGrid::DoBeforeInsert()
{
    if (RepeatRecord) {
        const int separate = ReadSetting(QStringLiteral("分开自增"), QStringLiteral("是否分开自增数据"));
        while (RepeatSlots.size() < RepeatField.size())
            RepeatSlots.append(QString());
        // A repeated field stores the previous row's value, and a numbered one the highest value
        // found in the table.
        for (int i = 0; i < RepeatField.size() && i < RepeatFieldOp.size(); ++i) {
            if (RepeatFieldOp[i] == QStringLiteral("重复"))
                RepeatSlots[i] = asText(m_adq.value(RepeatField[i]));
            else if (RepeatFieldOp[i] == QStringLiteral("自增"))
                RepeatSlots[i] = NextNumber(RepeatField[i], separate);
        }
    }
    if (ondbbeforeappend)
        ondbbeforeappend(*this);
}

const ArchiveGrid::NewRowColumns& ArchiveGrid::newRowColumns()
{
    const GridDataSet& q = m_adq;
    // The column positions hold for one layout of the result. When the layout changes they are all
    // looked up again; a column that is not in the result is kept as -1.
    if (m_newRowAt.layout != q.layout()) {
        // Each column as the by-name steps found it: the field's result column, then that name.
        auto at = [&](const char* field) {
            const QString name = ResultName(QString::fromLatin1(field));
            return name.isEmpty() ? -1 : q.columnIndex(name);
        };
        m_newRowAt.sfxygd = at("SFXYGD");
        m_newRowAt.sfylj = at("SFYLJ");
        m_newRowAt.status = at("STATUS");
        m_newRowAt.attached = at("ATTACHED");
        m_newRowAt.qzh = q.columnIndex(QStringLiteral("全宗号"));
        m_newRowAt.attr = at("ATTR");
        m_newRowAt.attrex = at("ATTREX");
        m_newRowAt.pid = at("PID");
        m_newRowAt.layout = q.layout();
    }
    return m_newRowAt;
}

// The order of the steps decides which value stays: values from the parent overwrite what is
// there, repeated and numbered ones fill only empty fields, and the default rules overwrite again
// at the end.
void ArchiveGrid::DoAfterInsert()
{
    GridDataSet& q = m_adq;
    // Asked for every row appended: the columns resolved once for the dataset's layout.
    const NewRowColumns& at = newRowColumns();
    // A missing column does not count as empty, so the steps guarded by this test skip it.
    auto empty = [&](int column) { return column >= 0 && asText(q.value(column)).isEmpty(); };
    // The field the user is typing in is left alone, so that the typed text is not replaced.
    auto editable = [&](const QString& name) { return name != EditingField; };
    q.setValueAt(at.sfxygd, QStringLiteral("1"));
    q.setValueAt(at.sfylj, QStringLiteral("0"));
    for (const int column : {at.status, at.attached}) {
        if (empty(column))
            q.setValueAt(column, 0);
    }
    const QString qzh = QStringLiteral("全宗号");
    if (!Aqzh.isEmpty() && at.qzh >= 0 && editable(qzh))
        q.setValueAt(at.qzh, Aqzh);
    if (empty(at.attr))
        q.setValueAt(at.attr, attr);
    const bool parentOpen = ParentGrid && ParentGrid->Adq().isOpen();
    // The parent's ATTREX comes first and 0 is the fallback. The second test reads the column
    // again and so sees whether the parent supplied a value.
    if (parentOpen && empty(at.attrex)) {
        const QString pa = ParentGrid->ResultName(QStringLiteral("ATTREX"));
        if (!pa.isEmpty() && !asText(ParentGrid->Adq().value(pa)).isEmpty())
            q.setValueAt(at.attrex, ParentGrid->Adq().value(pa));
    }
    if (empty(at.attrex))
        q.setValueAt(at.attrex, 0);
    const QString parentDid = parentOpen ? ParentGrid->ResultName(QStringLiteral("DID")) : QString();
    if (empty(at.pid) && !parentDid.isEmpty())
        q.setValueAt(at.pid, ParentGrid->Adq().value(parentDid).toLongLong());
    // With no open master grid to give a key, the row gets -1 as its PID.
    if (empty(at.pid))
        q.setValueAt(at.pid, -1);
    if (SelectOnlyNewRow)
        SelectOnlyNewRow();
    // Values that follow the parent row.
    if (!parentDid.isEmpty() && !asText(ParentGrid->Adq().value(parentDid)).isEmpty()) {
        for (const QString& follow : std::as_const(FollowList)) {
            const QString name = ColumnOf(follow);
            const QString parentName = ParentGrid->ColumnOf(follow);
            const QVariant v = parentName.isEmpty() ? QVariant() : ParentGrid->Adq().value(parentName);
            // The listed name and the column it resolved to are both compared with the field being
            // edited. An empty parent value leaves the new row's field as it is.
            if (!name.isEmpty() && editable(name) && editable(follow) && !asText(v).isEmpty())
                q.setValue(name, v);
        }
    }
    // Repeated and numbered values, into fields still empty.
    if (RepeatRecord) {
        for (int i = 0; i < RepeatField.size() && i < RepeatFieldOp.size(); ++i) {
            const QString& name = RepeatField[i];
            if (!q.hasColumn(name) || !editable(name) || !asText(q.value(name)).isEmpty())
                continue;
            // A slot of "0012" is written unchanged when repeated and as "0013" when numbered; an
            // empty slot starts the numbering at "1".
            const QString slot = RepeatSlots.value(i);
            if (RepeatFieldOp[i] == QStringLiteral("重复"))
                q.setValue(name, slot);
            else if (RepeatFieldOp[i] == QStringLiteral("自增"))
                q.setValue(name, IncrementText(slot));
        }
    }
    if (HasShowlabel)
        Showlabel.text = QStringLiteral("共有%1条").arg(q.recordCount());
    if (HasLinkControl && q.inserting()) {
        // The row is counted before it is posted, so DoBeforeCancel takes the one off again. With
        // 12 records present, the row label shows 13.
        ShiftCountLabel(1);
        RowLabel.text = QStringLiteral("当前为第 %1 条").arg(q.recordCount() + 1);
    }
    emitLabels();
    // Default values win over everything above, the field being typed into included.
    for (int i = 0; i < DefaultRules.DESTFIELDNAME.size(); ++i) {
        const QString chName = GetChName(DefaultRules.DESTFIELDNAME[i]);
        const QString name = chName.isEmpty() ? QString() : ColumnOf(chName);
        if (name.isEmpty())
            continue;
        const QString source = DefaultRules.SRCTBLNAME.value(i);
        // Despite the source names, these two write texts and not keys: the user's USERNAME for
        // DID and the group's Gname for GROUPID.
        if (source.compare(QLatin1String("CurrentUser.DID"), Qt::CaseInsensitive) == 0)
            q.setValue(name, GetUserText(Auser, 0));
        else if (source.compare(QLatin1String("CurrentUser.GROUPID"), Qt::CaseInsensitive) == 0)
            q.setValue(name, GetUserText(Auser, 1));
        else
            q.setValue(name, DefaultRules.DEFAULTVALUE.value(i));
    }
    if (Ondbbafterappend)
        Ondbbafterappend(*this);
}

// The total above the grid is lowered by one in its text, which spares a new count of the table.
void ArchiveGrid::DoAfterDelete()
{
    if (HasShowlabel)
        Showlabel.text = QStringLiteral("共有%1条").arg(m_adq.recordCount());
    if (HasLinkControl)
        ShiftCountLabel(-1);
    emitLabels();
}

void ArchiveGrid::LoadDefaultValues() { loadRules(true, false); }

void ArchiveGrid::LoadRepeatCheckFields() { loadRules(false, true); }

void ArchiveGrid::loadRules(bool defaults, bool repeats)
{
    if (!m_con)
        return;
    // Loading the default rules also drops the remembered user and group names, so that changes to
    // them are picked up.
    if (defaults)
        m_userTexts.clear();
    // Which of the two rule tables are catalogued, in one question: every load asks.
    const QString defaultTable = QStringLiteral("S_DEFAULTVALUEDY");
    const QString repeatTable = QStringLiteral("S_REPEATFIELDVALUE");
    const Dialect& d = m_con->dialect();
    Query known(*m_con);
    // The table that is not wanted is bound as an empty name. The flags defaults and repeats are
    // tested again before either rule table is read.
    if (!known.open(QStringLiteral("select TBLENNAME from S_ALL where ") + d.equalsIgnoringCase(QStringLiteral("TBLENNAME"))
                        + QStringLiteral(" or ") + d.equalsIgnoringCase(QStringLiteral("TBLENNAME")),
                    {defaults ? defaultTable : QString(), repeats ? repeatTable : QString()}))
        return;
    bool hasDefaults = false, hasRepeats = false;
    for (; !known.eof(); known.next()) {
        // The name is compared without regard to case, as in the query, so the spelling used in
        // the catalogue does not matter.
        const QString name = TrimLow(known.text(QStringLiteral("TBLENNAME")));
        hasDefaults |= name.compare(defaultTable, Qt::CaseInsensitive) == 0;
        hasRepeats |= name.compare(repeatTable, Qt::CaseInsensitive) == 0;
    }
    known.close();
    Query q(*m_con);
    if (defaults && hasDefaults
        && q.open(QStringLiteral("select * from S_DefaultValueDY where ") + d.equalsIgnoringCase(QStringLiteral("DESTTBLNAME"))
                      + QStringLiteral(" ORDER BY DID"),
                  {TrimLow(m_tbname)})) {
        // The old rules are dropped only once the query has opened, so a missing table or a failed
        // query leaves them in force. Rows come in DID order and are applied in that order: of two
        // rules for one field, the later one wins.
        DefaultRules = {};
        for (; !q.eof(); q.next()) {
            DefaultRules.SRCTBLNAME.append(TrimLow(q.text(QStringLiteral("SRCTBLNAME"))));
            DefaultRules.SRCFIELDNAME.append(TrimLow(q.text(QStringLiteral("SRCFIELDNAME"))));
            DefaultRules.DESTTBLNAME.append(TrimLow(q.text(QStringLiteral("DESTTBLNAME"))));
            DefaultRules.DESTFIELDNAME.append(TrimLow(q.text(QStringLiteral("DESTFIELDNAME"))));
            DefaultRules.CONDITION.append(TrimLow(q.text(QStringLiteral("CONDITION"))));
            DefaultRules.DEFAULTVALUE.append(TrimLow(q.text(QStringLiteral("DEFAULTVALUE"))));
        }
    }
    if (repeats && hasRepeats
        && q.open(QStringLiteral("select DID,TBLNAME,FIELDNAME from S_REPEATFIELDVALUE where ")
                      + d.equalsIgnoringCase(QStringLiteral("TBLNAME")) + QStringLiteral(" ORDER BY DID"),
                  {TrimLow(m_tbname)})) {
        // As with the default rules, the old list survives a query that fails to open.
        RepeatCheckFields.clear();
        for (; !q.eof(); q.next())
            RepeatCheckFields.append(TrimLow(q.text(QStringLiteral("FIELDNAME"))));
    }
}

// Mode 0 gives the user's name and mode 1 the name of the user's group; other modes give empty
// text.
QString ArchiveGrid::GetUserText(const QString& userCode, int mode)
{
    if (!m_con || (mode != 0 && mode != 1))
        return {};
    // A user's names do not change within a load: asked once for every row appended.
    const QString key = QString::number(mode) + QLatin1Char('\n') + userCode;
    const auto known = m_userTexts.constFind(key);
    if (known != m_userTexts.constEnd())
        return *known;
    Query q(*m_con);
    const bool found =
        mode == 0 ? q.open(QStringLiteral("select USERNAME from s_user where usercode=?"), {userCode})
                  : q.open(QStringLiteral("select a.Gname,b.USERNAME from s_group a,s_user b where "
                                          "a.did=b.pid and b.usercode=?"),
                           {userCode});
    // A failed query is not remembered, so the next row asks again. A user who is not found is
    // remembered as empty text.
    if (!found)
        return {};
    const QString text = q.eof() ? QString() : q.text(mode == 0 ? QStringLiteral("USERNAME") : QStringLiteral("Gname"));
    m_userTexts.insert(key, text);
    return text;
}

QString ArchiveGrid::LookupFieldName(const QString& chName, const QString& fieldTable, int mode)
{
    if (chName.isEmpty() || fieldTable.isEmpty())
        return {};
    if (mode != 9)
        return GetFieldEnName(m_session, chName, fieldTable, mode);
    // The prefix of a parent's column ("案卷.") is five GBK bytes, not five characters.
    const QString name = TrimLow(chName);
    // The cut is measured in GBK bytes but removed in characters: two Chinese characters of two
    // bytes each and a dot of one byte make five bytes, which are three characters. "案卷.题名"
    // therefore leaves "题名", which is looked up in mode 2.
    return GetFieldEnName(m_session, name.mid(CutToGbkBytes(name, 5).length()), fieldTable, 2);
}

}  // namespace pelor
