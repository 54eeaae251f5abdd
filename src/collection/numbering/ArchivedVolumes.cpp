// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/numbering/ArchivedVolumes.h"

#include "controls/grid/ArchiveGrid.h"
#include "core/GridAccess.h"
#include "core/IniFile.h"
#include "core/Query.h"
#include "core/RowFilter.h"
#include "core/Session.h"
#include "core/UserFontSettings.h"
#include "core/UserState.h"

#include <QDir>

namespace pelor {

ArchivedVolumeChoice::ArchivedVolumeChoice(Session& session, ArchiveGrid& volumes, ArchiveGrid& files)
    : m_session(session), m_vol(volumes), m_file(files)
{
}

bool ArchivedVolumeChoice::Show(const QString& mode, const QString& fonds, int code)
{
    Q_UNUSED(mode);
    const AppState& u = StateOf(m_session);
    Database& db = m_session.db();
    const QString c = QString::number(code);
    // Only live archived rows of the fonds; the fonds goes in as a literal of the dialect.
    const QString b = QStringLiteral("(STATUS=0 AND ATTR=0 AND QZH=") + db.dialect().textLiteral(fonds)
                      + QLatin1Char(')');
    for (ArchiveGrid* g : {&m_vol, &m_file}) {
        g->CloseData();
        g->SetCon(&db);
        g->Auser = u.CurrentUser.UserCode;
        g->Awhere.clear();
        g->Aqzh = fonds;
        g->DAlxdm = code;
        g->Alimit = b;
        g->attr = 0;
    }
    VolumeLabel = QStringLiteral("案卷");
    FileLabel = QStringLiteral("案卷内文件");
    {
        Query q(db);
        if (q.open(QStringLiteral("select * from s_dalx where code=?"), {code}) && !q.eof()
            && q.text(QStringLiteral("GLMS")).trimmed() == QLatin1String("1")) {
            VolumeLabel = QStringLiteral("盒");
            FileLabel = QStringLiteral("盒内文件");
        }
    }
    const QString volTable = QStringLiteral("D_VOL") + c;
    if (!m_vol.SetTbname(volTable) || !m_file.SetTbname(QStringLiteral("D_FILE") + c))
        return false;
    m_vol.ParentGrid = nullptr;
    m_vol.SonGrid = &m_file;
    m_file.ParentGrid = &m_vol;
    m_vol.CanDrag = true;
    const GridFont font = LoadUserFontSettings(m_session, u.CurrentUser.DID);
    m_vol.SetGridFont(font.size, font.name);
    QString filter;
    if (!BuildRowFilter(m_session, u.CurrentUser.DID.toInt(), volTable, filter, QStringLiteral("1"), false)
        || filter.trimmed().isEmpty())
        filter = QStringLiteral("1=1");
    Limit = b + QStringLiteral(" And (1=1) And ") + filter;
    m_vol.Alimit = Limit;
    m_vol.MaxShow = IniFile(QDir(m_session.programDir).filePath(QStringLiteral("设置.ini")))
                        .readInteger(QStringLiteral("数据显示方式"), QStringLiteral("直接显示"), 0);
    AnsweredDid.clear();
    return m_vol.LoadData();
}

void ArchivedVolumeChoice::VolumeClicked()
{
    GridAccess& access = m_vol.Access();
    const int n = access.SelectedCount();
    // A plain click marks no row: the clicked row is the current one.
    if (n == 0 || access.GoToSelected(n - 1))
        AnsweredDid = access.CurrentValue(QStringLiteral("DID")).toString();
}

bool ArchivedVolumeChoice::ApplySearch(const QString& condition, const QString& scope)
{
    if (condition.trimmed().isEmpty())
        return false;
    if (scope == QLatin1String("All")) {
        m_vol.ParentGrid = nullptr;
        m_vol.Awhere = condition;
    } else {
        m_vol.Awhere = m_vol.Awhere.trimmed().isEmpty()
                           ? condition
                           : QStringLiteral("(") + m_vol.Awhere + QStringLiteral(") AND ") + condition;
    }
    return m_vol.RefreshData();
}

}  // namespace pelor
