// SPDX-License-Identifier: GPL-3.0-or-later
#include "GridSettingsEditor.h"

#include "controls/grid/ArchiveGrid.h"
#include "core/DbRoutines.h"
#include "core/Query.h"
#include "core/Text.h"

#include <QDir>

namespace pelor {

namespace {

// Edits one grid's settings, which lie in an INI section named by m_k and in sibling sections with
// these suffixes. Open comes first: it loads the text and builds the field list that the form
// changes and Save reads back. PreparePreview derives the columns' visibility from the same text.
// Save and SaveOrder change the text in memory, then hand the names of the changed sections to
// store, which merges just those into the user's row inside a transaction and reports the result.
const QString kOrder = QStringLiteral("_字段顺序");
const QString kWidth = QStringLiteral("_字段宽度");
const QString kRepeat = QStringLiteral("_字段重复");
const QString kCount = QStringLiteral("_字段自增");
const QString kFollow = QStringLiteral("_跟随案卷");

QString flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// Text after the closing bracket is ignored, and name is left untouched when the line is no
// header.
bool isHeader(const QString& line, QString* name)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')) || !t.contains(QLatin1Char(']')))
        return false;
    *name = t.mid(1, t.indexOf(QLatin1Char(']')) - 1).trimmed();
    return true;
}

}  // namespace

QString IniTextWithoutSection(const QString& text, const QString& section)
{
    // Skipping changes only at a header, so lines before the first header stay and a section that
    // occurs twice is dropped twice. Whole names are compared: removing "A" keeps "A_字段宽度".
    QStringList out;
    bool skipping = false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        QString name;
        if (isHeader(line, &name))
            skipping = name.compare(section, Qt::CaseInsensitive) == 0;
        if (!skipping)
            out.append(line);
    }
    return out.join(QLatin1Char('\n'));
}

GridSettingsEditor::GridSettingsEditor(const Session& session, const QString& user, const QString& table,
                                       int modeType, int volType)
    : m_session(session), m_user(user), m_table(TrimLow(table)), m_modeType(modeType), m_volType(volType)
{
    // User U1, mode 1, table d_file and volume type 2 give U1_1_d_file_2. The user's name goes in
    // as it was passed, while the table's has been through TrimLow.
    m_k = UserSettingsStore::SectionKey(m_user, m_modeType, m_table, m_volType);
}

QString GridSettingsEditor::Caption(const QString& table)
{
    const QString t = table.toUpper();
    if (t.contains(QLatin1String("D_PRJ")))
        return QStringLiteral("个性设置(项目)");
    if (t.contains(QLatin1String("D_VOL")))
        return QStringLiteral("个性设置(案卷)");
    // A table that is neither a project nor a volume table is taken for a file table.
    return QStringLiteral("个性设置(文件)");
}

int GridSettingsEditor::ReadSetting(const QString& section, const QString& key) const
{
    return IniFile(QDir(m_session.programDir).filePath(QStringLiteral("设置.ini"))).readInteger(section, key, 1);
}

bool GridSettingsEditor::sectionExists() const
{
    return m_store.ini().sections().contains(m_k, Qt::CaseInsensitive);
}

bool GridSettingsEditor::Open()
{
    Database& db = m_session.db();
    m_fields.clear();
    // The user's own text wins over ROOT's; sections are the user's either way.
    if (!m_store.Load(db, m_user, true) || !IsPlainIdentifier(m_table))
        return false;
    QString where = QStringLiteral(" WHERE FCATTR < 21");
    // An absent setting reads as 1, so ROOT sees the four fields unless the file says otherwise.
    if (isRoot() && ReadSetting(QStringLiteral("是否可见创建者等字段"), QStringLiteral("ROOT可见创建者字段")) == 1)
        where = QStringLiteral(" WHERE (FCATTR < 21)  or(FIELDNAME in ('CREATOR','CREATETIME','EDITOR','EDITTIME')) ");
    Query q(db);
    if (!q.open(QStringLiteral("SELECT FIELDNAME,CHNAME FROM F_") + m_table + where + QStringLiteral(" ORDER BY DID")))
        return false;
    const IniFile& ini = m_store.ini();
    for (; !q.eof(); q.next()) {
        Field f;
        f.fieldName = TrimLow(q.text(QStringLiteral("FIELDNAME")));
        f.chName = TrimLow(q.text(QStringLiteral("CHNAME")));
        // The text found may be ROOT's, which need not hold a section under this user's key; the
        // fields then keep the defaults: shown, neither repeated nor counted, not followed.
        if (m_store.found()) {
            f.shown = !ini.hasKey(m_k, f.chName) || ini.readInteger(m_k, f.chName, 1) != 0;
            // Repeating wins when both flags are stored as 1, because newRow holds a single
            // choice.
            if (ini.readInteger(m_k + kRepeat, f.chName, 0) == 1)
                f.newRow = QStringLiteral("重复");
            else if (ini.readInteger(m_k + kCount, f.chName, 0) == 1)
                f.newRow = QStringLiteral("自增");
            f.follow = ini.readInteger(m_k + kFollow, f.chName, 0) == 1;
        }
        m_fields.append(f);
    }
    return true;
}

QList<GridSettingsEditor::PreviewColumn> GridSettingsEditor::PreparePreview(const QList<PreviewColumn>& resultColumns) const
{
    QList<PreviewColumn> out = resultColumns;
    Database& db = m_session.db();
    const bool rootSees = isRoot()
                          && ReadSetting(QStringLiteral("是否可见创建者等字段"), QStringLiteral("ROOT可见创建者字段")) != 0;
    Query q(db);
    // When this query cannot run, no system column is hidden and the stored choices below still
    // apply.
    if (IsPlainIdentifier(m_table)
        && q.open(QStringLiteral("SELECT FIELDNAME FROM F_") + m_table + QStringLiteral(" WHERE FCATTR >=21"))) {
        QStringList system;
        for (; !q.eof(); q.next())
            system.append(TrimLow(q.text(QStringLiteral("FIELDNAME"))));
        for (PreviewColumn& c : out) {
            for (const QString& s : std::as_const(system)) {
                // The empty name is passed over because every string contains it, and it would
                // hide all the columns.
                if (!s.isEmpty() && c.fieldName.contains(s, Qt::CaseInsensitive)
                    && !(rootSees && ArchiveGrid::IsBookkeeping(c.fieldName)))
                    c.visible = false;
            }
        }
    }
    // A column without a value in the section starts shown, as the list ticks its field.
    const IniFile& ini = m_store.ini();
    for (PreviewColumn& c : out) {
        if (c.visible && ini.hasKey(m_k, c.name) && ini.readString(m_k, c.name) == QStringLiteral("0"))
            c.visible = false;
    }
    return out;
}

bool GridSettingsEditor::Save(const QList<PreviewColumn>& preview)
{
    IniFile& ini = m_store.ini();
    if (sectionExists()) {
        QString text = ini.text();
        for (const QString& s : {m_k, m_k + kOrder, m_k + kWidth, m_k + kRepeat, m_k + kFollow})
            text = IniTextWithoutSection(text, s);
        ini.setText(text);
    }
    for (const Field& f : std::as_const(m_fields)) {
        const QString name = TrimLow(f.chName);
        // These keys in the main section are what the loop over the preview tests with hasKey, so
        // the flags have to be written before the positions.
        ini.setValue(m_k, name, flag(f.shown));
        // Both flags come from the one newRow text, so at most one of them is 1.
        ini.setValue(m_k + kRepeat, name, flag(f.newRow == QStringLiteral("重复")));
        ini.setValue(m_k + kCount, name, flag(f.newRow == QStringLiteral("自增")));
        if (fileTable())
            ini.setValue(m_k + kFollow, name, flag(f.follow));
    }
    int position = 0;
    for (const PreviewColumn& c : preview) {
        const QString key = ArchiveGrid::IsBookkeeping(c.fieldName) ? TrimLow(c.fieldName) : TrimLow(c.title);
        // A column without a key in the main section gets no position and uses none up: if the
        // second of three columns is unknown, the others get 0 and 1.
        if (!ini.hasKey(m_k, key))
            continue;
        ini.setValue(m_k + kOrder, key, QString::number(position));
        ini.setValue(m_k + kWidth, key, QString::number(c.width));
        ++position;
    }
    QStringList sections = {m_k, m_k + kOrder, m_k + kWidth, m_k + kRepeat, m_k + kCount};
    // For other tables the follow section is not named, so store leaves whatever the row has
    // there.
    if (fileTable())
        sections.append(m_k + kFollow);
    return store(sections);
}

bool GridSettingsEditor::SaveOrder(const QStringList& titles)
{
    IniFile& ini = m_store.ini();
    // Nothing is stored for a grid whose settings were never saved.
    if (!sectionExists()) {
        m_session.prompter.message(QStringLiteral("信息提示"), QStringLiteral("保存成功！"), BoxIcon::Information);
        return true;
    }
    // Only the order section is rebuilt and stored; the flags and widths in the row stay as they
    // are.
    ini.setText(IniTextWithoutSection(ini.text(), m_k + kOrder));
    int position = 0;
    for (const QString& t : titles) {
        const QString key = TrimLow(t);
        if (ini.hasKey(m_k, key))
            ini.setValue(m_k + kOrder, key, QString::number(position++));
    }
    return store({m_k + kOrder});
}

bool GridSettingsEditor::store(const QStringList& sections)
{
    Database& db = m_session.db();
    bool written = false;
    QString error;
    {
        Transaction t(db);
        // The row locked first, so that no other save comes between the read and the write.
        const int rows = t.ok() ? db.execCount(QStringLiteral("UPDATE S_USER SET INI=INI WHERE USERCODE=?"), {m_user}) : -1;
        if (rows > 0) {
            Query q(db);
            IniFile now;
            if (q.open(QStringLiteral("SELECT INI FROM S_USER WHERE USERCODE=?"), {m_user})) {
                const QVariant stored = q.eof() ? QVariant() : q.value(0);
                // A user without settings of his own starts from those he was shown.
                now.setText(stored.isNull() ? m_store.ini().text()
                                            : DecodeLocalText(stored.toByteArray()));
                QString text = now.text();
                // Each named section is removed whole before its keys are copied from memory, so a
                // key dropped here does not live on in the row. Sections not named, such as
                // another grid's stored meanwhile, pass through unchanged.
                for (const QString& s : sections)
                    text = IniTextWithoutSection(text, s);
                now.setText(text);
                const IniFile& mine = m_store.ini();
                for (const QString& s : sections) {
                    for (const QString& key : mine.sectionKeys(s))
                        now.setValue(s, key, mine.readUntrimmed(s, key));
                }
                // The commit is tried only after the update has touched a row, and written is true
                // only when both succeeded.
                written = db.execCount(QStringLiteral("UPDATE S_USER SET INI=? WHERE USERCODE=?"),
                                       {now.text().toUtf8(), m_user})
                              > 0
                          && t.commit();
                // Memory takes over the merged text, so the next edit starts from what the row
                // holds. After a failure it keeps the user's changes, and saving can be tried
                // again.
                if (written)
                    m_store.ini().setText(now.text());
            }
        }
        if (!written)
            error = rows == 0 ? QStringLiteral("用户%1不存在").arg(m_user) : db.lastError();
    }
    // The box appears after the Transaction has gone out of scope, so none is held while the user
    // reads it.
    if (written)
        m_session.prompter.message(QStringLiteral("信息提示"), QStringLiteral("保存成功！"), BoxIcon::Information);
    else
        m_session.prompter.message(QStringLiteral("错误"), error, BoxIcon::Stop);
    return written;
}

}  // namespace pelor
