// SPDX-License-Identifier: GPL-3.0-or-later
// Shows the main window and a dialog on the X server of $DISPLAY and prints the titles the
// window system got for them (_NET_WM_NAME, as a window manager shows it), one a line: the
// main window's, then the dialog's. pelor_caption_probe <program folder> <title> <item>
#include "core/Session.h"
#include "core/UserState.h"
#include "core/forms/TFrmMain.h"
#include "platform/ScriptedPrompter.h"

#include <QApplication>
#include <QDialog>
#include <QProcess>
#include <QTest>
#include <cstdio>

namespace {

QByteArray netWmName(const QWidget& w)
{
    QProcess p;
    p.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(w.winId()),
                                      QStringLiteral("_NET_WM_NAME")});
    p.waitForFinished();
    return p.readAllStandardOutput().trimmed();
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 4)
        return 2;
    const QString title = QString::fromUtf8(argv[2]);
    pelor::TDM_Conn dm;
    pelor::ScriptedPrompter prompter;
    pelor::SystemClock clock;
    pelor::ProgramEnd programEnd;
    pelor::AppState state;
    pelor::Session session{dm, prompter, clock, programEnd, QString::fromUtf8(argv[1]), &state};
    pelor::ModuleRegistry modules;
    pelor::TFrmMain window(session, modules);
    // As the login window leaves it.
    QGuiApplication::setApplicationDisplayName(title);
    window.show();
    QTest::qWait(200);
    static_cast<pelor::MainFrameView&>(window).SetWindowCaption(title + QStringLiteral(" 【")
                                                                + QString::fromUtf8(argv[3])
                                                                + QStringLiteral("】"));
    QDialog box(&window);
    box.setWindowTitle(QStringLiteral("提示"));
    box.show();
    QTest::qWait(200);
    std::printf("%s\n%s\n", netWmName(window).constData(), netWmName(box).constData());
    return 0;
}
