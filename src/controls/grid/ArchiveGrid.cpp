// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArchiveGrid.h"

#include "controls/grid/ArchiveGridAccess.h"
#include "core/DbRoutines.h"
#include "core/IniFile.h"
#include "core/Query.h"
#include "core/Text.h"
#include "core/UserState.h"

#include <QDir>

#include <filesystem>

namespace pelor {

// Builds the base of the grid logic: it wires the dataset's events to the grid's own steps, binds
// the grid to a connection and a table, and answers lookups on fields and settings. A connection
// must be given through SetCon before SetTbname, which otherwise answers false for a named table.
// SetTbname fills the update rules and name lists, while the field lookups search FieldList, which
// the last SELECT build filled. Grids enter a shared list on construction and leave it on
// destruction, so that other grids can find them while they live.
QList<ArchiveGrid*>& GridList()
{
    static QList<ArchiveGrid*> grids;
    return grids;
}

ArchiveGrid::ArchiveGrid(const Session& session)
    : m_session(session), m_adq(session.db())
{
    GridFontName = StateOf(session).GridFontName;
    GridFontSize = StateOf(session).GridFontSize;
    hookScroll(true);
    m_adq.hooks.beforeCancel = [this] { DoBeforeCancel(); };
    m_adq.hooks.postError = [this](const QString& m) { DoPostError(m); };
    m_adq.hooks.beforePost = [this] { DoBeforePost(); };
    // The handler is looked up when a save starts, not here, so a window may set or replace
    // Ondbbeforesave after construction.
    m_adq.hooks.beforeTransaction = [this] {
        if (Ondbbeforesave)
            Ondbbeforesave(*this);
    };
    m_adq.hooks.afterPost = [this] { DoAfterPost(); };
    m_adq.hooks.vetoed = [this](const QString& text) {
        m_session.prompter.message(QStringLiteral("系统提示"), text, BoxIcon::Information);
    };
    m_adq.hooks.beforeInsert = [this] { DoBeforeInsert(); };
    m_adq.hooks.afterInsert = [this] { DoAfterInsert(); };
    m_adq.hooks.afterDelete = [this] { DoAfterDelete(); };
    GridList().append(this);
}

ArchiveGrid::~ArchiveGrid()
{
    // Other grids hold plain pointers to this one as master or child; they are cleared here so
    // that none outlives the grid.
    GridList().removeOne(this);
    for (ArchiveGrid* g : GridList()) {
        if (g->ParentGrid == this)
            g->ParentGrid = nullptr;
        if (g->SonGrid == this)
            g->SonGrid = nullptr;
    }
    // The hooks capture this, and m_adq is destroyed only after this body ends. Emptying them
    // keeps its teardown from calling back into a half-destroyed grid.
    m_adq.hooks = {};
}

void ArchiveGrid::hookScroll(bool on)
{
    if (on)
        m_adq.hooks.afterScroll = [this] { DoAfterScroll(); };
    else
        m_adq.hooks.afterScroll = nullptr;
}

void ArchiveGrid::emitLabels()
{
    if (labelsChanged)
        labelsChanged();
}

void ArchiveGrid::SetCon(Database* value)
{
    if (value == m_con)
        return;
    m_con = value;
    // A null connection leaves the dataset on its former database; only m_con is cleared, which
    // makes the catalogue lookups answer empty or false.
    if (m_con)
        m_adq.setDatabase(*m_con);
}

bool ArchiveGrid::tableIsCatalogued(const QString& table) const
{
    // Callers join the name into SQL text such as "F_" + table, where it cannot be bound, so only
    // a plain identifier passes.
    if (!m_con || !IsPlainIdentifier(table))
        return false;
    bool ok = false;
    const QVariant n = m_con->scalar(
        QStringLiteral("SELECT COUNT(*) FROM S_ALL WHERE ")
            + m_con->dialect().equalsIgnoringCase(QStringLiteral("TBLENNAME")),
        {table}, &ok);
    return ok && n.toInt() > 0;
}

bool ArchiveGrid::SetTbname(const QString& value)
{
    // The name is stored before any check and stays even when false is returned. An empty name
    // returns at once and leaves the earlier rules and name lists as they were.
    m_tbname = value;
    if (value.isEmpty())
        return true;
    UpdateRules.clear();
    FieldNames.clear();
    ChNames.clear();
    const QString table = TrimLow(value);
    if (!tableIsCatalogued(table))
        return false;
    Query q(*m_con);
    if (q.open(QStringLiteral("SELECT DISTINCT C.PID, E.DID FROM S_UPDATECRRP C, S_UPDATEEXP E "
                              "WHERE C.PID = E.PID AND E.ISNEWRELATE = '1' AND ")
                   + m_con->dialect().equalsIgnoringCase(QStringLiteral("C.DSTTBL")),
               {table})) {
        // The id pairs are read to the end first, because Create is handed the same connection and
        // q is reused below.
        QList<std::pair<int, int>> rules;
        for (; !q.eof(); q.next())
            rules.append({q.value(0).toInt(), q.value(1).toInt()});
        for (const auto& [group, expression] : std::as_const(rules))
            UpdateRules.append(TGridExp::Create(group, expression, *m_con));
    }
    if (!q.open(QStringLiteral("Select FIELDNAME, CHNAME From F_") + table
                + QStringLiteral(" ORDER BY DID")))
        return false;
    for (; !q.eof(); q.next()) {
        FieldNames.append(q.text(QStringLiteral("FIELDNAME")));
        ChNames.append(q.text(QStringLiteral("CHNAME")));
    }
    return true;
}

QString ArchiveGrid::GetFieldName(const QString& chName) const
{
    for (const auto& f : FieldList) {
        if (f.chName == chName)
            return f.fieldName;
    }
    return {};
}

QString ArchiveGrid::GetChName(const QString& fieldName) const
{
    for (const auto& f : FieldList) {
        if (f.fieldName == fieldName)
            return f.chName;
    }
    return {};
}

int ArchiveGrid::FieldTypeOf(const QString& fieldName) const
{
    // A later match replaces an earlier one, unlike the name lookups above, which stop at the
    // first. Only the catalogue's side is trimmed.
    int type = 1;
    for (const auto& f : FieldList) {
        if (QStringView(f.fieldName).trimmed().compare(fieldName, Qt::CaseInsensitive) == 0)
            type = f.fieldType;
    }
    return type;
}

QString ArchiveGrid::LookupChName(const QString& fieldName, const QString& tableName) const
{
    if (!m_con || !IsPlainIdentifier(tableName))
        return {};
    return m_con
        ->scalar(QStringLiteral("Select CHNAME From ") + tableName + QStringLiteral(" Where FIELDNAME=?"),
                 {fieldName})
        .toString();
}

// Pads but never cuts: 7 at width 3 gives "007", 1234 at width 3 stays "1234".
QString ArchiveGrid::ZeroPad(int number, int width)
{
    QString s = QString::number(number);
    while (s.size() < width)
        s.prepend(QLatin1Char('0'));
    return s;
}

int ArchiveGrid::ReadSetting(const QString& section, const QString& key) const
{
    // Read again only when the file changed: every load and every row change asks. The stamp is
    // the file system's own (no conversion to local time on each ask).
    const QString path = QDir(m_session.programDir).filePath(QStringLiteral("设置.ini"));
    std::error_code error;
    const std::filesystem::path file(path.toStdString());
    const auto size = std::filesystem::file_size(file, error);
    const auto written = error ? std::filesystem::file_time_type() : std::filesystem::last_write_time(file, error);
    // A file that cannot be examined gives an empty stamp. It equals the stamp of the previous
    // failure, so a missing file is not read again on each call.
    const QString stamp = error ? QString()
                                : QString::number(written.time_since_epoch().count()) + QLatin1Char('/')
                                      + QString::number(size);
    if (!m_settings || stamp != m_settingsStamp || path != m_settings->path()) {
        m_settings = std::make_shared<IniFile>(path);
        m_settingsStamp = stamp;
    }
    // A missing key reads as 1, so on/off settings count as on until the file says 0.
    return m_settings->readInteger(section, key, 1);
}

void ArchiveGrid::SetGridFont(int size, const QString& name)
{
    GridFontSize = size;
    GridFontName = name;
    emitLabels();
}

bool ArchiveGrid::IsBookkeeping(const QString& name)
{
    for (const char* b : {"CREATOR", "CREATETIME", "EDITOR", "EDITTIME"}) {
        if (name.compare(QLatin1String(b), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool ArchiveGrid::ColumnEditable(const QString& fieldName) const
{
    // Bookkeeping columns are refused before the settings are consulted, so no setting can open
    // them for editing.
    return !IsBookkeeping(fieldName) && ReadSetting(QStringLiteral("网格编辑"), QStringLiteral("是否允许网格编辑")) != 0;
}

void ArchiveGrid::DoPostError(const QString& message)
{
    m_session.prompter.message(QStringLiteral("提示"), message, BoxIcon::Information);
}

}  // namespace pelor
