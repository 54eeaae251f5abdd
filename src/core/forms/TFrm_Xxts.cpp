// SPDX-License-Identifier: GPL-3.0-or-later
#include "TFrm_Xxts.h"

#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

namespace pelor {

namespace {

// A label that acts as a link.
class LinkLabel : public QLabel {
public:
    LinkLabel(const QString& name, const QString& text, std::function<void()> onClick,
              QWidget* parent)
        : QLabel(text, parent), m_onClick(std::move(onClick))
    {
        setObjectName(name);
        setCursor(Qt::PointingHandCursor);
        setStyleSheet(QStringLiteral("color: #0066cc;"));
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_onClick)
            m_onClick();
        else
            QLabel::mouseReleaseEvent(e);
    }

private:
    std::function<void()> m_onClick;
};

}  // namespace

TFrm_Xxts::TFrm_Xxts(const StartupNoticeTexts& texts, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_Xxts"));
    setWindowTitle(QStringLiteral("信息提示"));
    auto* box = new QGroupBox(QStringLiteral("您有以下信息需要处理"), this);
    box->setObjectName(QStringLiteral("GroupBox1"));
    auto* lines = new QVBoxLayout(box);
    lines->addWidget(new LinkLabel(QStringLiteral("Labelgh"), texts.overdue,
                                   [this] { LabelghClick(); }, box));
    lines->addWidget(new LinkLabel(QStringLiteral("Labelfq"), texts.requests,
                                   [this] { LabelfqClick(); }, box));
    lines->addWidget(new LinkLabel(QStringLiteral("Labelyy"), texts.reservations,
                                   [this] { LabelyyClick(); }, box));
    auto* ok = new QPushButton(QStringLiteral("关闭"), this);
    ok->setObjectName(QStringLiteral("bbtnOK"));
    connect(ok, &QPushButton::clicked, this, &TFrm_Xxts::bbtnOKClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addWidget(ok, 0, Qt::AlignRight);
}

void TFrm_Xxts::bbtnOKClick()
{
    m_choice = NoticeChoice::None;
    reject();
}

void TFrm_Xxts::choose(NoticeChoice c)
{
    m_choice = c;
    accept();
}

NoticeChoice TFrm_Xxts::Present(const StartupNoticeTexts& texts, QWidget* parent)
{
    TFrm_Xxts notice(texts, parent);
    notice.exec();
    return notice.choice();
}

}  // namespace pelor
