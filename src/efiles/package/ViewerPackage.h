// SPDX-License-Identifier: GPL-3.0-or-later
// Protected viewer packages: the restrictions file SetFile.txt of the companion viewer, its
// send to a file server, and the package folder of the viewer with the staged files encrypted
// under the package key.
#pragma once

#include "platform/FtpClient.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace pelor {

struct Session;

// The options of the settings window.
struct ViewerRestrictions {
    bool copyScreen = false;  // 允许拷贝屏幕
    bool print = false;       // 允许打印
    bool saveAs = false;      // 允许另存为本地文件
    bool viewCount = false;   // 浏览次数
    QString viewCountText = QStringLiteral("1");
    bool viewPeriod = false;  // 浏览时间段
    QDate periodBegin, periodEnd;
    bool oneComputer = false;  // 只允许在一台计算机上浏览
};

// The sixteen Key=Value lines, in their order.
QStringList SetFileLines(const ViewerRestrictions& r);

// <program folder>/SetFile.txt, deleted and written anew; false when it cannot be written.
QString SetFilePath(const QString& programDir);
bool WriteSetFileText(const QString& programDir, const ViewerRestrictions& r);

// The names of S_FWQPZ for the configuration picker, in row order.
QStringList ConfigurationNames(Session& s);

// The file-server side of the settings window: one FTP client, made at the first send and kept.
class SetFileSender {
public:
    explicit SetFileSender(Session& s) : m_session(s) {}
    ~SetFileSender();
    // Sends the file into "/" of the configuration's server, replacing one of its name, with a
    // second try when the first fails; false on any failure (also an unreadable configuration or
    // a port that is no number).
    bool send(const QString& configName, const QString& file);

private:
    Session& m_session;
    std::unique_ptr<FtpClient> m_ftp;
    FtpLogin m_login;
};

// The staging folder <program folder>/EFILEVIEW and whether it holds files.
QString StagingFolder(const QString& programDir);
bool StagingHasFiles(const QString& programDir);

// The encryption of one package file: 1 when the destination was written (the library's call).
using PackageEncrypt = std::function<int(const QString& source, const QString& destination)>;

struct PackageResult {
    bool ok = false;         // every staged file encrypted
    QStringList encrypted;   // EFILE/Encript_<name> written
    QStringList failed;      // staged names whose encryption failed (they stay staged)
    QString error;           // the package folder could not be made
};

// Builds the package in packageDir: the viewer's own files copied when present, EFILE and DLL
// made, each staged file encrypted to EFILE/Encript_<name> and removed only once its encrypted
// copy exists. SetFile.txt and the staging folder go only when every file succeeded.
PackageResult BuildViewerPackage(const QString& programDir, const QString& packageDir,
                                 const PackageEncrypt& encrypt);
// The same with the file cipher under the package key of the installation.
PackageResult BuildViewerPackage(const QString& programDir, const QString& packageDir);

// The viewer's files a package carries, beside the program or in DLL/.
struct ViewerFile {
    QString name;
    QString packagePath;
};
QList<ViewerFile> ViewerPackageFiles();

}  // namespace pelor
