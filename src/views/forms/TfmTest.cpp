// SPDX-License-Identifier: GPL-3.0-or-later
#include "TfmTest.h"

#include "views/DesignGeometry.h"
#include "views/ViewMessages.h"
#include "views/forms/TVFMForm.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>

namespace pelor::views {

namespace {

// Window for trying out a view: RunView puts a fresh form into the scroll area and attaches it to
// the loader, FitView then sizes and centres the window around that form, and ClearView removes
// it. FitView does nothing before RunView. The three buttons only show a message through the
// prompter.
QString explanation(const QString& button)
{
    return QStringLiteral("现在是在测试录入界面，此功能无意义!\r实际录入时，按\"") + button
           + QStringLiteral("\"结束编辑!\r(如果您想结束测试，请按\"工具\"窗口中的\"TEST\"按钮)");
}

}  // namespace

TfmTest::TfmTest(Prompter& prompter) : QWidget(nullptr), m_prompter(prompter)
{
    setObjectName(QStringLiteral("fmTest"));
    setWindowTitle(QStringLiteral("测试"));
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("ScrollBox1"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The position in these arrays is the index used by Button(), the click handlers and the
    // layout, so all of them must change together.
    const char* captions[] = {"添加", "确定", "取消"};
    const char* names[] = {"btnAdd", "btnOK", "btnCancel"};
    for (int i = 0; i < 3; ++i) {
        m_buttons[i] = new QPushButton(QString::fromUtf8(captions[i]), this);
        m_buttons[i]->setObjectName(QString::fromUtf8(names[i]));
        m_buttons[i]->resize(75, 25);
    }
    connect(m_buttons[0], &QPushButton::clicked, this, [this] {
        MsgSysInfo(m_prompter, QStringLiteral("现在是在测试录入界面，此功能无意义。\r实际录入时，它负责向库中添加一条记录!"));
    });
    connect(m_buttons[1], &QPushButton::clicked, this,
            [this] { MsgSysInfo(m_prompter, explanation(QStringLiteral("确定"))); });
    connect(m_buttons[2], &QPushButton::clicked, this,
            [this] { MsgSysInfo(m_prompter, explanation(QStringLiteral("取消"))); });
}

TfmTest::~TfmTest() = default;

void TfmTest::ClearView()
{
    // takeWidget hands ownership back, or null when the area is empty, which delete accepts. The
    // taken widget is the one m_form points to, so the pointer is reset with it.
    delete m_scroll->takeWidget();
    m_form = nullptr;
}

TVFMForm* TfmTest::RunView(TVFMLoader& loader)
{
    ClearView();
    m_form = new TVFMForm;
    m_form->setObjectName(QStringLiteral("TestForm"));
    // The scroll area becomes the owner of the form here, before the loader is attached.
    m_scroll->setWidget(m_form);
    m_form->attach(loader);
    return m_form;
}

void TfmTest::FitView()
{
    if (!m_form)
        return;
    // An empty view still gets a form of at least one pixel: 0 by 120 becomes 1 by 120.
    const QSize size(std::max(1, m_form->width()), std::max(1, m_form->height()));
    m_form->resize(size);
    layOut(size);
}

void TfmTest::layOut(const QSize& form)
{
    const TestWindowLayout l =
        LayOutTestWindow(form, {m_buttons[0]->size(), m_buttons[1]->size(), m_buttons[2]->size()});
    m_scroll->setGeometry(l.form);
    for (int i = 0; i < 3; ++i)
        m_buttons[i]->setGeometry(l.buttons[size_t(i)]);
    resize(l.client);
    // Runs after the resize because centring needs the final width and height; without a screen
    // the window stays where it is.
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect screen = s->availableGeometry();
        move(screen.center() - QPoint(width() / 2, height() / 2));
    }
}

}  // namespace pelor::views
