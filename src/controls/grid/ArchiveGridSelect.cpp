// SPDX-License-Identifier: GPL-3.0-or-later
// The grid's SELECT from the field catalogue, its default order and the code tables' pick lists.
#include "ArchiveGrid.h"

#include "core/DbRoutines.h"
#include "core/IniFile.h"
#include "core/Query.h"
#include "core/Text.h"

#include <QDir>

namespace pelor {

namespace {

// Case is ignored, so both "desc" and "DESC" pass. An empty word fails, and a caller that accepts
// a missing direction has to test for that itself, as the S_XTPXZD branch of LoadDefaultOrder
// does.
bool isDirection(const QString& word)
{
    return word.compare(QLatin1String("ASC"), Qt::CaseInsensitive) == 0
           || word.compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
}

// A column list of plain identifiers ("A" or "A,B"), as a code table's shown columns must be.
bool isColumnList(const QString& list)
{
    const QStringList parts = list.split(QLatin1Char(','));
    for (const QString& p : parts) {
        // The dot is tested on its own, so a qualified name such as T.A fails here whatever
        // IsPlainIdentifier accepts.
        if (!IsPlainIdentifier(TrimLow(p)) || TrimLow(p).contains(QLatin1Char('.')))
            return false;
    }
    return !parts.isEmpty();
}

// An FCATTR above 20 hides a column, except a bookkeeping one: 20 is shown, 21 is hidden, and a
// bookkeeping column with 21 is still shown. LoadPersonalSettings repeats this test, so the two
// must change together.
bool isHidden(const CatalogueRow& f)
{
    return f.fcAttr > 20 && !ArchiveGrid::IsBookkeeping(TrimLow(f.fieldName));
}

}  // namespace

// Returns true on failure. Fills FieldList in DID order and hands the lengths to m_adq once the
// last row is read. A failure midway leaves the rows read so far in FieldList, so the caller has
// to empty it.
bool ArchiveGrid::catalogueFailed(const QString& table)
{
    FieldList.clear();
    // The name is joined into the statement as text, so it is checked before the query is built.
    if (!tableIsCatalogued(table))
        return true;
    Query q(*m_con);
    if (!q.open(QStringLiteral("SELECT FIELDNAME ,CHNAME,FCATTR,FIELDTYPE,LENGTH FROM F_") + table
                + QStringLiteral(" ORDER BY DID")))
        return true;
    // The lengths the saves and imports check come with the same rows.
    FieldLengths lengths;
    lengths.start(table);
    for (; !q.eof(); q.next()) {
        CatalogueRow f;
        f.fieldName = q.text(QStringLiteral("FIELDNAME"));
        f.chName = q.text(QStringLiteral("CHNAME"));
        f.fcAttr = q.integer(QStringLiteral("FCATTR"));
        f.fieldType = q.integer(QStringLiteral("FIELDTYPE"));
        if (!IsPlainIdentifier(TrimLow(f.fieldName)))
            return true;  // a catalogue that names no real column cannot be selected from
        lengths.addColumn(f.fieldName, f.chName, f.fieldType, q.integer(QStringLiteral("LENGTH")));
        FieldList.append(f);
    }
    m_adq.setLengths(lengths);
    // A catalogue without rows counts as a failure too, since there would be no column to select.
    return FieldList.isEmpty();
}

// Reports only the first missing name, the user before the table. BuildSelect calls it before
// clearing anything, so a refusal leaves the previous SELECT as it was.
bool ArchiveGrid::namesGiven() const
{
    Prompter& p = m_session.prompter;
    if (Auser.isEmpty()) {
        p.message(QStringLiteral("错误"), QStringLiteral("没有选择用户名"), BoxIcon::Stop);
        return false;
    }
    if (m_tbname.isEmpty()) {
        p.message(QStringLiteral("错误"), QStringLiteral("没有数据库表名"), BoxIcon::Stop);
        return false;
    }
    return true;
}

void ArchiveGrid::BuildSelect()
{
    Prompter& p = m_session.prompter;
    if (!namesGiven())
        return;
    // Emptied before anything can fail: SearchKeyPress takes an empty SelectText as the sign that
    // there is no statement to run.
    SelectText.clear();
    HiddenFields.clear();
    m_rollupRules.clear();
    m_selectList.clear();
    m_resultColumns.clear();
    const QString table = TrimLow(m_tbname);
    // The catalogue first: the order entries are checked against its columns.
    if (catalogueFailed(table)) {
        FieldList.clear();
        DefaultOrder.clear();
        p.message(QStringLiteral("错误"), QStringLiteral("表结构有错误"), BoxIcon::Stop);
        return;
    }
    // Both calls need the filled FieldList: the first looks up sort entries in it, the second
    // sizes OrderList by it. The second must also run before the loop over OrderList below.
    LoadDefaultOrder(m_tbname, DefaultOrder);
    LoadPersonalSettings();

    const Dialect& d = m_con->dialect();
    auto aliased = [&](const QString& field, const QString& alias) {
        return d.sqlName(field) + QStringLiteral(" AS ") + d.quoteAlias(alias);
    };
    HiddenCount = 0;
    QStringList hidden, visible;
    QList<DataSetColumn> hiddenColumns, visibleColumns;
    // Set when DID is among the selected columns. ExecutedOrder adds its closing DID, and
    // SearchKeyPress reads by key, only then.
    m_selectHasDid = false;
    // The user's order first; the slots hold trimmed Chinese names.
    auto bySlot = [&](const QString& slot) -> const CatalogueRow* {
        for (const auto& f : FieldList) {
            if (TrimLow(f.chName) == slot && !isHidden(f))
                return &f;
        }
        return nullptr;
    };
    // Chinese names already placed by the user's order; the second pass skips them so that no
    // column is selected twice.
    QStringList placed;
    for (const QString& slot : std::as_const(OrderList)) {
        const CatalogueRow* f = slot.isEmpty() ? nullptr : bySlot(slot);
        // An empty slot, or a name without a visible column, is passed over. With the catalogue A,
        // B, C and the slots "B", "", "A", this pass gives B, A and the next one adds C.
        if (!f || placed.contains(slot))
            continue;
        placed.append(slot);
        const QString field = TrimLow(f->fieldName);
        // Bookkeeping columns keep their field name as alias, the others take the Chinese one.
        // fieldByResultName makes the same choice and must stay in step.
        visible.append(IsBookkeeping(field) ? aliased(field, field) : aliased(field, slot));
        visibleColumns.append({IsBookkeeping(field) ? field : slot, field, f->fieldType});
        if (field.compare(QLatin1String("DID"), Qt::CaseInsensitive) == 0)
            m_selectHasDid = true;
    }
    for (const auto& f : FieldList) {
        const QString field = TrimLow(f.fieldName);
        if (isHidden(f)) {
            HiddenFields += field + QLatin1Char(',');
            hidden.append(aliased(field, field));
            hiddenColumns.append({field, field, f.fieldType});
            ++HiddenCount;
            if (field.compare(QLatin1String("DID"), Qt::CaseInsensitive) == 0)
                m_selectHasDid = true;
            continue;
        }
        const QString shown = IsBookkeeping(field) ? field : TrimLow(f.chName);
        if (placed.contains(TrimLow(f.chName)))
            continue;
        visible.append(aliased(field, shown));
        visibleColumns.append({shown, field, f.fieldType});
        if (field.compare(QLatin1String("DID"), Qt::CaseInsensitive) == 0)
            m_selectHasDid = true;
    }
    m_selectList = (hidden + visible).join(QLatin1Char(','));
    // Joined in the same order as the select list, so entry i describes item i. Hidden columns
    // lead, which makes HiddenCount the index of the first visible one: with two hidden, that is
    // 2.
    m_resultColumns = hiddenColumns + visibleColumns;
    m_selectTable = table;
    // The condition that is always true lets further ones be added with a plain "and".
    SelectText = QStringLiteral("SELECT  ") + m_selectList + QStringLiteral(" FROM ") + table
                 + QStringLiteral(" WHERE 1=1 ");
    loadCodeList();
}

// Builds one flat list with a run of entries per rule: a head entry ending in the source field's
// name, the codes, then the end marker. A rule that cannot be read is skipped and the rest still
// load.
void ArchiveGrid::loadCodeList()
{
    CodeList.clear();
    Query rules(*m_con);
    if (!rules.open(QStringLiteral("select * from S_TBLCODE WHERE ")
                        + m_con->dialect().equalsIgnoringCase(QStringLiteral("TBLNAME")),
                    {TrimLow(m_tbname)}))
        return;
    for (; !rules.eof(); rules.next()) {
        const QString codeTable = TrimLow(rules.text(QStringLiteral("CODETBL")));
        QString shown = TrimLow(rules.text(QStringLiteral("DESSHOW")));
        if (shown.isEmpty())
            shown = TrimLow(rules.text(QStringLiteral("DESCODE")));
        // Both names go into the next statement as text, so a rule with anything but plain columns
        // and a catalogued table is passed over.
        if (!isColumnList(shown) || !tableIsCatalogued(codeTable))
            continue;
        Query codes(*m_con);
        if (!codes.open(QStringLiteral("select ") + shown + QStringLiteral(" from ") + codeTable))
            continue;
        // An empty code table gets no head entry, only the end marker.
        if (!codes.eof())
            CodeList.append(QStringLiteral("代码表字段名称:$")
                            + TrimLow(rules.text(QStringLiteral("SRCFIELDNAME"))));
        // Only the first column is listed: for "A,B" the values of A.
        for (; !codes.eof(); codes.next())
            CodeList.append(codes.value(0).toString());
        CodeList.append(QStringLiteral("代码表内容结束$"));
    }
}

// Finds a column by the name it has in the result or by its field name; the first match in
// catalogue order wins, and null means none. The pointer leads into FieldList, so it must not be
// kept across a BuildSelect.
const CatalogueRow* ArchiveGrid::fieldByResultName(const QString& name) const
{
    for (const auto& f : FieldList) {
        const QString field = TrimLow(f.fieldName);
        const QString shown = isHidden(f) || IsBookkeeping(field) ? field : TrimLow(f.chName);
        if (shown == name || field.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

QList<DataSetColumn> ArchiveGrid::resultColumns() const { return m_resultColumns; }

// Tries three sources in turn: TempOrderStr, the ini file, then S_XTPXZD. The first to yield an
// item decides, and order stays empty if none does.
void ArchiveGrid::LoadDefaultOrder(const QString& tableName, QString& order) const
{
    order.clear();
    if (!TempOrderStr.trimmed().isEmpty()) {
        // Taken over unchecked; ExecutedOrder matches each item against the catalogue before it
        // reaches a statement.
        order = TempOrderStr;
        return;
    }
    const IniFile file(QDir(m_session.programDir)
                           .filePath(attr == 1 ? QStringLiteral("ZBTEMPORDER.ini")
                                               : QStringLiteral("TEMPORDER.ini")));
    QString chosen;
    for (const QString& s : file.sections()) {
        // The # ends the table name, so D_FILE1 does not pick up a section for D_FILE12. When
        // several sections match, the last one is used.
        if (s.contains(m_tbname + QLatin1Char('#'), Qt::CaseInsensitive))
            chosen = s;
    }
    if (!chosen.isEmpty()) {
        QStringList items;
        for (const QString& key : file.sectionKeys(chosen)) {
            // Only result columns, sorted one way or the other.
            const QString dir = file.readString(chosen, key);
            if (isDirection(dir) && fieldByResultName(TrimLow(key)))
                items.append(TrimLow(key) + QLatin1Char(' ') + dir);
        }
        // If no entry survives the checks, the search goes on to the database table.
        if (!items.isEmpty()) {
            order = items.join(QLatin1Char(','));
            return;
        }
    }
    if (!m_con)
        return;
    Query q(*m_con);
    if (!q.open(QStringLiteral("SELECT * FROM S_XTPXZD WHERE ")
                    + m_con->dialect().equalsIgnoringCase(QStringLiteral("TBLNAME"))
                    + QStringLiteral(" order by did"),
                {tableName}))
        return;
    QStringList items;
    for (; !q.eof(); q.next()) {
        const QString field = TrimLow(q.text(QStringLiteral("FIELDNAME")));
        const QString dir = TrimLow(q.text(QStringLiteral("PXFS")));
        if (field.isEmpty() || !IsPlainIdentifier(field) || field.contains(QLatin1Char('.'))
            || !(dir.isEmpty() || isDirection(dir)))
            continue;
        // Without a direction the item ends in a blank, which ExecutedOrder trims along with
        // removing the table prefix.
        items.append(tableName + QLatin1Char('.') + field + QLatin1Char(' ') + dir);
    }
    order = items.join(QLatin1Char(','));
}

// Turns an order list into the ORDER BY text, keeping only items that name a catalogue column. For
// table D_FILE1, "D_FILE1.PAGES desc,NOSUCH" becomes PAGES DESC,DID if PAGES is a non-text column,
// NOSUCH is unknown and DID is selected.
QString ArchiveGrid::ExecutedOrder(const QString& order) const
{
    const Dialect& d = m_con->dialect();
    QStringList items;
    bool hasDid = false;
    for (const QString& raw : order.split(QLatin1Char(','))) {
        const QString item = TrimLow(raw);
        if (item.isEmpty())
            continue;
        QString name = item, dir;
        const qsizetype blank = item.lastIndexOf(QLatin1Char(' '));
        // Only a last word that is a direction is cut off, so a Chinese name with a blank inside
        // stays whole.
        if (blank > 0 && isDirection(TrimLow(item.mid(blank + 1)))) {
            name = TrimLow(item.left(blank));
            dir = TrimLow(item.mid(blank + 1)).toUpper();
        }
        const qsizetype dot = name.indexOf(QLatin1Char('.'));
        if (dot > 0) {
            // An item qualified with another table is dropped, as the SELECT reads from this one
            // alone.
            if (name.left(dot).compare(TrimLow(m_tbname), Qt::CaseInsensitive) != 0)
                continue;
            name = name.mid(dot + 1);
        }
        const CatalogueRow* f = fieldByResultName(name);
        if (!f)
            continue;
        // From here on the catalogue's own field name is used, so the text of the order list
        // itself never enters the statement.
        const QString field = TrimLow(f->fieldName);
        hasDid = hasDid || field.compare(QLatin1String("DID"), Qt::CaseInsensitive) == 0;
        QString expr = d.sqlName(field);
        if (f->fieldType == 1)
            expr = d.orderText(expr);
        items.append(dir.isEmpty() ? expr : expr + QLatin1Char(' ') + dir);
    }
    // DID last, so that the order is total and rows can be read by key.
    if (m_selectHasDid && !hasDid)
        items.append(QStringLiteral("DID"));
    return items.join(QLatin1Char(','));
}

}  // namespace pelor
