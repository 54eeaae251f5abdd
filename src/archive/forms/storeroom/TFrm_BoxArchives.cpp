// SPDX-License-Identifier: GPL-3.0-or-later
#include "TFrm_BoxArchives.h"

#include "controls/forms/TROVGrid.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/UserState.h"

#include <QLabel>
#include <QShowEvent>
#include <QSplitter>
#include <QVBoxLayout>

namespace pelor::storeroom {

TFrm_BoxArchives::TFrm_BoxArchives(Session& s, const TKuFangNodeData& room, int boxDid, QWidget* parent)
    : QDialog(parent), m_s(s), m_room(room), m_box(ReadBoxArchives(s, room, boxDid))
{
    setObjectName(QStringLiteral("TFrm_BoxArchives"));
    setWindowTitle(QStringLiteral("查看档案详情"));
    auto* split = new QSplitter(Qt::Vertical, this);
    if (m_box.hasVolumes) {
        m_volumes = makeGrid(QStringLiteral("ROVGridVol"), QStringLiteral("项目内案卷"), m_box.volumeTable);
        split->addWidget(m_volumes->parentWidget());
    }
    m_files = makeGrid(QStringLiteral("ROVGridFile"), QStringLiteral("案卷内文件"), m_box.fileTable);
    split->addWidget(m_files->parentWidget());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(split);
    if (m_volumes) {
        // The files follow the chosen volume.
        m_volumes->setSonGrid(m_files);
        m_volumes->logic().Awhere = m_box.linked;
        m_volumes->cellTextColor = [this](int row, int) {
            const qint64 did = row < 0 ? -1 : m_volumes->logic().Adq().keyAt(row);
            return m_box.volumesOut.contains(did) ? QColor(Qt::red) : QColor();
        };
    } else {
        m_files->logic().Awhere = m_box.linked;
    }
    m_files->cellTextColor = [this](int row, int) {
        const qint64 did = row < 0 ? -1 : m_files->logic().Adq().keyAt(row);
        return m_box.filesOut.contains(did) ? QColor(Qt::red) : QColor();
    };
    resize(900, 600);
}

TROVGrid* TFrm_BoxArchives::makeGrid(const QString& name, const QString& caption, const QString& table)
{
    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(caption);
    label->setObjectName(name + QStringLiteral("Label"));
    layout->addWidget(label);
    auto* grid = new TROVGrid(m_s);
    grid->setObjectName(name);
    layout->addWidget(grid, 1);
    ArchiveGrid& g = grid->logic();
    g.SetCon(&m_s.db());
    g.Auser = StateOf(m_s).CurrentUser.UserCode;
    g.DAlxdm = m_room.libCode;
    g.ActualReadOnly = true;
    g.ShowOnOpen = true;
    g.SetTbname(table);
    g.Alimit = m_box.limit;
    return grid;
}

void TFrm_BoxArchives::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_loaded || event->spontaneous())
        return;
    m_loaded = true;
    if (!m_box.ok) {
        MsgWarn(m_s.prompter, m_box.error);
        return;
    }
    (m_volumes ? m_volumes : m_files)->logic().LoadData();
}

}  // namespace pelor::storeroom
