// SPDX-License-Identifier: GPL-3.0-or-later
#include "TfrmLogin.h"

#include "core/Session.h"
#include "core/forms/BackgroundPicture.h"
#include "core/forms/WindowRoutines.h"
#include "platform/CompanionLauncher.h"
#include "platform/DirectoryServiceLdap.h"
#include "platform/LocalRequests.h"

#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QToolButton>

namespace pelor {

namespace {

constexpr int kWidth = 420;
constexpr int kHeight = 280;
const QSize kButtonSize(96, 34);

// The pictures of the two buttons, plain and under the mouse.
QPixmap buttonPicture(const QString& text, bool hovered)
{
    QPixmap pm(kButtonSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, kButtonSize.height());
    g.setColorAt(0, hovered ? QColor(120, 180, 250) : QColor(90, 150, 230));
    g.setColorAt(1, hovered ? QColor(60, 120, 220) : QColor(40, 95, 190));
    p.setBrush(g);
    p.setPen(QColor(30, 70, 150));
    p.drawRoundedRect(QRectF(0.5, 0.5, kButtonSize.width() - 1, kButtonSize.height() - 1), 6, 6);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPointSize(11);
    f.setBold(hovered);
    p.setFont(f);
    p.drawText(pm.rect(), Qt::AlignCenter, text);
    return pm;
}

QLabel* pictureHolder(QWidget* parent, const char* name, const QPixmap& pm)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setPixmap(pm);
    l->hide();
    return l;
}

}  // namespace

TfrmLogin::TfrmLogin(Session& session, QWidget* parent) : QDialog(parent), m_logic(session, *this)
{
    build();
    LoadBackgroundPicture(Image1, 2, session.programDir);
}

TfrmLogin::~TfrmLogin() = default;

void TfrmLogin::build()
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("用户登录"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(kWidth, kHeight);
    setMouseTracking(true);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, kWidth, kHeight);
    Image1->setScaledContents(true);
    Image1->setMouseTracking(true);
    Image1->setAutoFillBackground(true);
    QPalette pal = Image1->palette();
    pal.setColor(QPalette::Window, QColor(222, 234, 250));
    Image1->setPalette(pal);

    lbl2 = new QLabel(QStringLiteral("用户名："), this);
    lbl2->setObjectName(QStringLiteral("lbl2"));
    lbl2->setGeometry(70, 112, 70, 24);
    cmbUserLst = new QComboBox(this);
    cmbUserLst->setObjectName(QStringLiteral("cmbUserLst"));
    cmbUserLst->setEditable(true);
    cmbUserLst->setInsertPolicy(QComboBox::NoInsert);
    cmbUserLst->setGeometry(140, 110, 190, 26);
    lblClearList = new QLabel(QStringLiteral("清空列表"), this);
    lblClearList->setObjectName(QStringLiteral("lblClearList"));
    lblClearList->setGeometry(338, 112, 70, 24);
    lblClearList->setCursor(Qt::PointingHandCursor);

    lbl3 = new QLabel(QStringLiteral("密  码："), this);
    lbl3->setObjectName(QStringLiteral("lbl3"));
    lbl3->setGeometry(70, 152, 70, 24);
    Edit_pass = new QLineEdit(this);
    Edit_pass->setObjectName(QStringLiteral("Edit_pass"));
    Edit_pass->setEchoMode(QLineEdit::Password);
    Edit_pass->setGeometry(140, 150, 190, 26);

    img3 = pictureHolder(this, "img3", buttonPicture(QStringLiteral("登录"), true));
    img4 = pictureHolder(this, "img4", buttonPicture(QStringLiteral("取消"), true));
    img5 = pictureHolder(this, "img5", buttonPicture(QStringLiteral("登录"), false));
    img6 = pictureHolder(this, "img6", buttonPicture(QStringLiteral("取消"), false));

    auto makeButton = [this](const char* name, const QString& tip) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setAutoRaise(true);
        b->setToolTip(tip);
        b->setIconSize(kButtonSize);
        b->setFixedSize(kButtonSize + QSize(4, 4));
        b->setMouseTracking(true);
        b->installEventFilter(this);
        return b;
    };
    img1 = makeButton("img1", QStringLiteral("登录"));
    img1->move(104, 205);
    img2 = makeButton("img2", QStringLiteral("取消"));
    img2->move(222, 205);
    setPicture(img1, img5);
    setPicture(img2, img6);

    Label1 = new QLabel(QStringLiteral("×"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(kWidth - 24, 2, 20, 20);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setCursor(Qt::PointingHandCursor);
    Label1->setToolTip(QStringLiteral("关闭"));

    for (QObject* o : {static_cast<QObject*>(Image1), static_cast<QObject*>(lblClearList),
                       static_cast<QObject*>(Label1)})
        o->installEventFilter(this);
    // The combo box hands its keys to its line edit, which reports Enter however it came.
    connect(cmbUserLst->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { m_logic.cmbUserLstEnter(); });
    connect(Edit_pass, &QLineEdit::returnPressed, this, [this] { m_logic.Edit_passEnter(); });

    connect(img1, &QToolButton::clicked, this, [this] { m_logic.img1Click(); });
    connect(img2, &QToolButton::clicked, this, [this] { m_logic.img2Click(); });
}

void TfrmLogin::setLocalRequests(LocalRequestServer* server)
{
    if (!server)
        return;
    connect(server, &LocalRequestServer::requestReceived, this,
            [this](quint32 code, const QString& text) {
                if (isVisible())
                    m_logic.WMCopyData(code, text);
            });
}

bool TfrmLogin::Run()
{
    exec();
    return m_logic.LoginOk();
}

void TfrmLogin::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    m_hoverShown = nullptr;
    m_logic.FormShow();
}

bool TfrmLogin::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::Enter:
        if (watched == img1)
            img1MouseMove();
        else if (watched == img2)
            img2MouseMove();
        else if (watched == Image1)
            Image1MouseMove();
        break;
    case QEvent::MouseButtonRelease:
        if (watched == lblClearList) {
            m_logic.lblClearListClick();
            return true;
        }
        if (watched == Label1) {
            m_logic.Label1Click();
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmLogin::setPicture(QToolButton* button, const QLabel* picture)
{
    button->setIcon(QIcon(picture->pixmap()));
    button->setProperty("picture", picture->objectName());
}

void TfrmLogin::img1MouseMove()
{
    if (m_hoverShown == img3)
        return;
    setPicture(img1, img3);
    setPicture(img2, img6);
    m_hoverShown = img3;
}

void TfrmLogin::img2MouseMove()
{
    if (m_hoverShown == img4)
        return;
    setPicture(img2, img4);
    setPicture(img1, img5);
    m_hoverShown = img4;
}

void TfrmLogin::Image1MouseMove()
{
    if (m_hoverShown == img5)
        return;
    setPicture(img1, img5);
    setPicture(img2, img6);
    m_hoverShown = img5;
}

QString TfrmLogin::UserText() const { return cmbUserLst->currentText(); }

void TfrmLogin::SetUserText(const QString& text) { cmbUserLst->setEditText(text); }

QStringList TfrmLogin::UserItems() const
{
    QStringList out;
    for (int i = 0; i < cmbUserLst->count(); ++i)
        out << cmbUserLst->itemText(i);
    return out;
}

void TfrmLogin::SetUserItems(const QStringList& items, bool selectFirst)
{
    const QString text = cmbUserLst->currentText();
    cmbUserLst->clear();
    cmbUserLst->addItems(items);
    if (selectFirst && !items.isEmpty())
        cmbUserLst->setCurrentIndex(0);
    else
        cmbUserLst->setEditText(text);
}

QString TfrmLogin::PasswordText() const { return Edit_pass->text(); }

void TfrmLogin::SetPasswordText(const QString& text) { Edit_pass->setText(text); }

void TfrmLogin::FocusUserBox() { FocusAndSelect(cmbUserLst); }

void TfrmLogin::FocusPasswordBox() { FocusAndSelect(Edit_pass); }

void TfrmLogin::CloseWindow() { done(m_logic.LoginOk() ? QDialog::Accepted : QDialog::Rejected); }

void TfrmLogin::SetApplicationTitle(const QString& title)
{
    QGuiApplication::setApplicationDisplayName(title);
}

bool ShowLoginWindow(Session& session, LocalRequestServer* requests, const QString& presetUserCode)
{
    LdapDirectoryService directory;
    CompanionLauncher launcher(session.programDir);
    TfrmLogin window(session);
    window.logic().directory = &directory;
    window.logic().launcher = &launcher;
    window.logic().presetUserCode = presetUserCode;
    window.setLocalRequests(requests);
    return window.Run();
}

}  // namespace pelor
