// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Messages.h"
#include "core/TDM_Conn.h"
#include "core/Text.h"
#include "platform/forms/QtPrompter.h"

#include <QApplication>
#include <QDir>
#include <QFile>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString programDir = qEnvironmentVariableIsSet("PELOR_HOME")
                                   ? qEnvironmentVariable("PELOR_HOME")
                                   : QCoreApplication::applicationDirPath();
    pelor::QtPrompter prompter;
    pelor::TDM_Conn dm;
    QFile conf(QDir(programDir).filePath(QStringLiteral("PelorDbConf.ini")));
    const QString connString = conf.open(QIODevice::ReadOnly)
                                   ? pelor::DecodeLocalText(conf.readAll())
                                   : QString();
    if (!dm.Connect(connString, programDir)) {
        pelor::MsgWarn(prompter, QStringLiteral("连接数据库失败，请检查服务器和网络设置!"));
        return 1;
    }
    return 0;
}
