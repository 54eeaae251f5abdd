// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/forms/TFrm_xzgdsj.h"

#include "controls/forms/TROVGrid.h"
#include "controls/forms/Tfrm_search.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/Session.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelor {

namespace {

QWidget* panel(QWidget* parent, const char* name, bool shown)
{
    auto* p = new QWidget(parent);
    p->setObjectName(QLatin1String(name));
    p->setVisible(shown);
    return p;
}

}  // namespace

TFrm_xzgdsj::TFrm_xzgdsj(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("TFrm_xzgdsj"));
    setWindowTitle(QStringLiteral("请选择归档后数据"));
    resize(760, 480);
    auto* layout = new QVBoxLayout(this);
    // Only the volume panel shows; the others of the layout stay hidden in this mode.
    QWidget* pro = panel(this, "PanelPro", false);
    ROVGridPro = new TROVGrid(session, pro);
    ROVGridPro->setObjectName(QStringLiteral("ROVGridPro"));
    QWidget* vol = panel(this, "PanelVol", true);
    auto* volLayout = new QVBoxLayout(vol);
    LabelVol = new QLabel(QStringLiteral("案卷"), vol);
    LabelVol->setObjectName(QStringLiteral("LabelVol"));
    ROVGridVol = new TROVGrid(session, vol);
    ROVGridVol->setObjectName(QStringLiteral("ROVGridVol"));
    volLayout->addWidget(LabelVol);
    volLayout->addWidget(ROVGridVol);
    QWidget* file = panel(this, "PanelFile", false);
    ROVGridFile = new TROVGrid(session, file);
    ROVGridFile->setObjectName(QStringLiteral("ROVGridFile"));
    QWidget* rmsy = panel(this, "PanelRmsy", false);
    ListView_FilePreview = new QListWidget(this);
    ListView_FilePreview->setObjectName(QStringLiteral("ListView_FilePreview"));
    ListView_FilePreview->setVisible(false);
    layout->addWidget(pro);
    layout->addWidget(vol, 1);
    layout->addWidget(file);
    layout->addWidget(rmsy);
    layout->addWidget(ListView_FilePreview);
    auto* buttons = new QHBoxLayout;
    Button3 = new QPushButton(QStringLiteral("检索"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button1 = new QPushButton(QStringLiteral("确认"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("取消"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    buttons->addWidget(Button3);
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);

    m_logic = std::make_unique<ArchivedVolumeChoice>(session, ROVGridVol->logic(), ROVGridFile->logic());
    connect(ROVGridVol, &QAbstractItemView::clicked, this, [this] { m_logic->VolumeClicked(); });
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, [this] {
        m_logic->AnsweredDid.clear();
        reject();
    });
    connect(Button3, &QPushButton::clicked, this, &TFrm_xzgdsj::Button3Click);
}

TFrm_xzgdsj::~TFrm_xzgdsj() = default;

bool TFrm_xzgdsj::Prepare(const QString& mode, const QString& fonds, int code)
{
    const bool loaded = m_logic->Show(mode, fonds, code);
    LabelVol->setText(m_logic->VolumeLabel);
    return loaded;
}

void TFrm_xzgdsj::Button3Click()
{
    QString condition, scope = QStringLiteral("None");
    if (!ShowSearchDialog(m_session, ROVGridVol->logic().Tbname(), condition, scope, nullptr, this))
        return;
    m_logic->ApplySearch(condition, scope);
}

QString ChooseArchivedVolume(Session& session, const QString& mode, const QString& fonds, int code, QWidget* parent)
{
    TFrm_xzgdsj form(session, parent);
    if (!form.Prepare(mode, fonds, code))
        return {};
    if (form.exec() != QDialog::Accepted)
        return {};
    return form.logic().AnsweredDid;
}

}  // namespace pelor
