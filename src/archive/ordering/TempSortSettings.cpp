// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/ordering/TempSortSettings.h"

#include "core/DbRoutines.h"
#include "core/IniFile.h"
#include "core/Query.h"

#include <QDir>
#include <algorithm>

namespace pelor {

// Manages one table's named sort settings and turns the chosen one into an ORDER BY list. The
// constructor reads the names, Choose loads a section into m_sort, Add and Remove edit that list
// in memory, and Save and DeleteChosen write the file and then go through Choose again. Entry 0 of
// m_names is the placeholder for a new setting, so m_chosen above 0 means a stored one.
const QString TempSortSettings::kNewSetting = QStringLiteral("[新建排序设置]");
const QString TempSortSettings::kCaption = QStringLiteral("系统提示");

namespace {

// Preset text of the name prompt; Save treats it, left unchanged, as no name given.
const QString kNameDefault = QStringLiteral("[请输入配置名称]");

}  // namespace

QString SortFieldItem::directionText() const
{
    return descending ? QStringLiteral("降序") : QStringLiteral("升序");
}

TempSortSettings::TempSortSettings(Session& session, const QString& table, bool collection)
    : m_session(session),
      m_table(table.trimmed()),
      m_path(QDir(session.programDir)
                 .filePath(collection ? QStringLiteral("ZBTEMPORDER.ini") : QStringLiteral("TEMPORDER.ini")))
{
    readNames();
}

void TempSortSettings::tell(const QString& text)
{
    m_session.prompter.message(kCaption, text, BoxIcon::Information);
}

void TempSortSettings::readNames()
{
    // The placeholder goes in first and removeDuplicates keeps first occurrences, so it stays at
    // index 0, which Choose and Save rely on.
    m_names = {kNewSetting};
    const IniFile ini(m_path);
    for (const QString& s : ini.sections()) {
        // Only the text after the first "#" is kept, whatever table stands before it; sections
        // without "#" are ignored.
        const qsizetype at = s.indexOf(QLatin1Char('#'));
        if (at >= 0)
            m_names << s.mid(at + 1);
    }
    // One name for the settings of several tables.
    m_names.removeDuplicates();
}

bool TempSortSettings::LoadFields()
{
    m_fields.clear();
    QString sql = QStringLiteral("Select FIELDNAME, CHNAME From F_") + m_table + QStringLiteral(" Where FCATTR<21 ");
    const IniFile settings(QDir(m_session.programDir).filePath(QStringLiteral("设置.ini")));
    // Joined with "or", so the four bookkeeping fields are listed whatever their FCATTR. A missing
    // entry reads as 0 and leaves them out.
    if (settings.readInteger(QStringLiteral("是否可见创建者等字段"), QStringLiteral("ROOT可见创建者字段"), 0) == 1)
        sql += QStringLiteral(" or FIELDNAME in ('CREATOR','CREATETIME','EDITOR','EDITTIME')");
    sql += QStringLiteral(" ORDER BY DID");
    Query q(m_session.db());
    if (!IsPlainIdentifier(m_table) || !q.open(sql)) {
        tell(QStringLiteral("获取字段列表出错，请重新尝试或与管理员联系。"));
        return false;
    }
    for (; !q.eof(); q.next())
        m_fields << SortFieldItem{q.text(QStringLiteral("FIELDNAME")).trimmed(), q.text(QStringLiteral("CHNAME")).trimmed()};
    return true;
}

bool TempSortSettings::Choose(int index)
{
    if (index < 0 || index >= m_names.size())
        return false;
    // From here the old selection is gone: if the section is empty or the query fails, m_sort
    // stays empty and does not show the previous setting's fields.
    m_chosen = index;
    m_sort.clear();
    if (index == 0)
        return true;
    const IniFile ini(m_path);
    const QString name = section(m_names.at(index));
    const QStringList keys = ini.sectionKeys(name);
    // A setting saved for another table only has no keys here. Returning also avoids an IN ()
    // without placeholders.
    if (keys.isEmpty() || !IsPlainIdentifier(m_table))
        return true;
    // The names come from a file: bound, never written into the statement.
    QStringList marks;
    QVariantList binds;
    for (const QString& k : keys) {
        marks << QStringLiteral("?");
        binds << k.toUpper();
    }
    Query q(m_session.db());
    if (!q.open(QStringLiteral("Select FIELDNAME, CHNAME From F_") + m_table + QStringLiteral(" Where UPPER(FIELDNAME) in (")
                    + marks.join(QLatin1Char(',')) + QLatin1Char(')'),
                binds))
        return false;
    QHash<QString, QString> names;
    for (; !q.eof(); q.next())
        names.insert(q.text(QStringLiteral("FIELDNAME")).trimmed().toUpper(), q.text(QStringLiteral("CHNAME")).trimmed());
    // Walks the file's keys, not the query's rows, because key order is sort priority. Keys the
    // catalogue does not know are dropped.
    for (const QString& k : keys) {
        const auto it = names.constFind(k.toUpper());
        if (it == names.constEnd())
            continue;
        // Any value other than ASC, a blank one included, is read as descending.
        const bool asc = ini.readString(name, k).compare(QLatin1String("ASC"), Qt::CaseInsensitive) == 0;
        m_sort << SortFieldItem{k, it.value(), !asc};
    }
    return true;
}

bool TempSortSettings::Add(const SortFieldItem& field)
{
    // Compared without case because fields loaded by Choose keep the spelling of the file. An
    // added field goes last and so sorts with the lowest priority.
    for (const SortFieldItem& f : m_sort) {
        if (f.fieldName.compare(field.fieldName, Qt::CaseInsensitive) == 0)
            return false;
    }
    m_sort << field;
    m_saveEnabled = true;
    return true;
}

void TempSortSettings::Remove(QList<int> positions)
{
    // Highest position first, so a removal does not shift those still to come. Duplicates must go
    // too: with {2, 2} the second pass would remove the row that had just moved into position 2.
    std::sort(positions.begin(), positions.end(), std::greater<int>());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    for (int p : positions) {
        if (p >= 0 && p < m_sort.size()) {
            m_sort.removeAt(p);
            m_saveEnabled = true;
        }
    }
}

bool TempSortSettings::Save()
{
    if (m_sort.isEmpty()) {
        tell(QStringLiteral("请设置排序规则后，再进行保存。"));
        return false;
    }
    QString name;
    bool added = false;
    if (m_chosen > 0) {
        name = m_names.at(m_chosen);
    } else {
        const std::optional<QString> given =
            m_session.prompter.input(QStringLiteral("排序名称"), QStringLiteral("请输入当前排序设置的名称。"), kNameDefault);
        if (!given)
            return false;
        name = given->trimmed();
        if (name.isEmpty() || name == kNameDefault) {
            tell(QStringLiteral("请设置排序名称后进行保存。"));
            return false;
        }
        // mid(1) leaves out the placeholder. The list covers all tables, so a name used only by
        // another table is refused as well.
        if (m_names.mid(1).contains(name)) {
            tell(QStringLiteral("当前设置的名称已经存在，请重新设置。"));
            return false;
        }
        m_names << name;
        added = true;
    }
    IniFile ini(m_path);
    // Erased before writing, so fields taken out of the list do not survive as old keys.
    ini.eraseSection(section(name));
    bool ok = true;
    // After the first failed write ok stays false, and neither further keys nor the file itself
    // are written.
    for (const SortFieldItem& f : m_sort)
        ok = ok && ini.setValue(section(name), f.fieldName, f.descending ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    ok = ok && ini.save();
    if (!ok) {
        // A name that was not stored must not remain on offer.
        if (added)
            m_names.removeLast();
        tell(QStringLiteral("排序设置保存失败，请重新尝试或与管理员联系。"));
        return false;
    }
    // Selects the saved setting by reading it back; a new one thereby gets an index above 0, and
    // the next Save overwrites it without asking for a name.
    Choose(int(m_names.indexOf(name)));
    m_saveEnabled = false;
    tell(QStringLiteral("排序设置保存成功。"));
    return true;
}

bool TempSortSettings::DeleteChosen()
{
    if (m_chosen <= 0)
        return false;
    IniFile ini(m_path);
    ini.eraseSection(section(m_names.at(m_chosen)));
    if (!ini.save())
        return false;
    // The name can still be listed afterwards if another table has a section with it.
    readNames();
    Choose(0);
    return true;
}

QString TempSortSettings::OrderByText() const
{
    QStringList parts;
    for (const SortFieldItem& f : m_sort)
        parts << f.fieldName + (f.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    return parts.join(QLatin1Char(','));
}

}  // namespace pelor
