// SPDX-License-Identifier: GPL-3.0-or-later
#include "efiles/package/ViewerPackage.h"

#include "core/Query.h"
#include "core/Session.h"
#include "efiles/store/StoreConfig.h"
#include "platform/FileCipher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace pelor {
namespace {

const QString kEmpty = QStringLiteral("''");

QString Flag(bool on) { return on ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }

QString Day(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

}  // namespace

QStringList SetFileLines(const ViewerRestrictions& r)
{
    QStringList lines;
    auto add = [&](const char* key, const QString& value) {
        lines << QLatin1String(key) + QLatin1Char('=') + value;
    };
    add("CopyScreenActive", Flag(r.copyScreen));
    add("CopyScreenValue", Flag(r.copyScreen));
    add("printFileActive", Flag(r.print));
    add("printFileValue", Flag(r.print));
    add("SaveAsActive", Flag(r.saveAs));
    add("SaveAsValue", Flag(r.saveAs));
    add("ViewNumActive", Flag(r.viewCount));
    add("ViewNumValue", r.viewCount ? r.viewCountText : kEmpty);
    add("ViewTimeIntervalActive", Flag(r.viewPeriod));
    add("ViewTimeIntervalBeginValue", r.viewPeriod ? Day(r.periodBegin) : kEmpty);
    add("ViewTimeIntervalEndValue", r.viewPeriod ? Day(r.periodEnd) : kEmpty);
    add("ViewTimeIntervalLastViewValue", r.viewPeriod ? Day(r.periodBegin) : kEmpty);
    add("ViewComputerActive", Flag(r.oneComputer));
    add("ViewComputerFirstOpen", QStringLiteral("TRUE"));
    add("ViewComputerMacNo", kEmpty);
    add("ViewComputerHardDisk", kEmpty);
    return lines;
}

QString SetFilePath(const QString& programDir)
{
    return QDir(programDir).filePath(QStringLiteral("SetFile.txt"));
}

bool WriteSetFileText(const QString& programDir, const ViewerRestrictions& r)
{
    const QString path = SetFilePath(programDir);
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    for (const QString& line : SetFileLines(r))
        out << line << '\n';
    out.flush();
    return file.error() == QFileDevice::NoError;
}

QStringList ConfigurationNames(Session& s)
{
    QStringList names;
    Query q(s.db());
    if (q.open(QStringLiteral("SELECT PZNAME FROM S_FWQPZ")))
        for (; !q.eof(); q.next())
            names << q.value(0).toString().trimmed();
    return names;
}

SetFileSender::~SetFileSender() = default;

bool SetFileSender::send(const QString& configName, const QString& file)
{
    TFWQPZ config;
    if (!ReadStorageConfig(m_session, configName, config))
        return false;
    bool isNumber = false;
    config.PORT.trimmed().toInt(&isNumber);
    if (!isNumber)
        return false;
    const FtpLogin login = FileServerLoginOf(m_session, config, true);
    // The client is kept while the window lives; another server makes a new one.
    if (!m_ftp || m_login.host != login.host || m_login.port != login.port || m_login.user != login.user) {
        m_ftp = std::make_unique<FtpClient>(login);
        m_login = login;
    }
    if (!m_ftp->connected())
        m_ftp->connect();  // a failure shows in the transfer below
    const QString name = QFileInfo(file).fileName();
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt > 0)
            QCoreApplication::processEvents();
        if (!m_ftp->changeDir(QStringLiteral("/")))
            continue;
        if (const auto names = m_ftp->listNames(); names && names->contains(name))
            m_ftp->remove(name);
        if (m_ftp->put(file, name))
            return true;
    }
    return false;
}

QString StagingFolder(const QString& programDir)
{
    return QDir(programDir).filePath(QStringLiteral("EFILEVIEW"));
}

bool StagingHasFiles(const QString& programDir)
{
    return !QDir(StagingFolder(programDir)).entryList(QDir::Files | QDir::Hidden).isEmpty();
}

QList<ViewerFile> ViewerPackageFiles()
{
    return {{QStringLiteral("EFileView.exe"), QStringLiteral("EFILEVIEW.EXE")},
            {QStringLiteral("borlndmm.dll"), QStringLiteral("borlndmm.dll")},
            {QStringLiteral("rovEfile.dll"), QStringLiteral("DLL/rovEfile.dll")}};
}

PackageResult BuildViewerPackage(const QString& programDir, const QString& packageDir,
                                 const PackageEncrypt& encrypt)
{
    PackageResult result;
    QDir package(packageDir);
    if (!package.mkpath(QStringLiteral("EFILE")) || !package.mkpath(QStringLiteral("DLL"))) {
        result.error = QStringLiteral("the package folder cannot be made");
        return result;
    }
    // The viewer's own files, when the installation carries them; they are outside the system.
    for (const ViewerFile& f : ViewerPackageFiles()) {
        const QString from = QDir(programDir).filePath(f.name);
        if (!QFileInfo::exists(from))
            continue;
        const QString to = package.filePath(f.packagePath);
        QFile::remove(to);
        QFile::copy(from, to);
    }
    const QDir staging(StagingFolder(programDir));
    for (const QString& name : staging.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        const QString source = staging.filePath(name);
        const QString target = package.filePath(QStringLiteral("EFILE/Encript_") + name);
        if (encrypt(source, target) != 0 && QFileInfo::exists(target)) {
            QFile::remove(source);
            result.encrypted << QStringLiteral("EFILE/Encript_") + name;
        } else {
            result.failed << name;
        }
    }
    result.ok = result.failed.isEmpty();
    if (result.ok) {
        QFile::remove(SetFilePath(programDir));
        QDir(staging).removeRecursively();
    }
    return result;
}

PackageResult BuildViewerPackage(const QString& programDir, const QString& packageDir)
{
    const QString key = FileCipherPassword(programDir, CipherPassword::ViewerPackages);
    return BuildViewerPackage(programDir, packageDir, [&](const QString& s, const QString& d) {
        return AESEncryptFile(s, d, key);
    });
}

}  // namespace pelor
