// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileServerUpload.h"

#include "core/Session.h"
#include "core/WorkFolder.h"
#include "efiles/store/RuleLayout.h"
#include "efiles/store/StoreConfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace pelor {

namespace {

// The trace of how far an upload got: the last key written tells. The run keeps the file's
// text, so that a step writes it without reading it again. Written plainly, without the flush
// to the disk of a settings file (a flush right after a large upload would wait for the whole
// upload to reach the disk), and over the old text rather than after emptying the file, which
// would make the file system write it out at once.
void trace(UploadRun& run, std::initializer_list<std::pair<int, QString>> steps)
{
    if (!run.trace) {
        const QString dir = EnsureWorkTempDir();
        if (dir.isEmpty())
            return;
        run.trace.emplace(QDir(dir).filePath(QStringLiteral("ftperror.ini")));
    }
    for (const auto& [step, value] : steps)
        if (!run.trace->setValue(QStringLiteral("提示"), QStringLiteral("提示") + QString::number(step), value))
            return;
    const QByteArray text = run.trace->text().toUtf8();
    QFile f(run.trace->path());
    if (f.open(QIODevice::ReadWrite) && f.write(text) == text.size())
        f.resize(text.size());
}

// Makes name in the current folder unless the listing has it (a failure is passed over: the
// change of folder that follows tells), then changes into it.
bool enter(FtpClient& c, const QStringList& listing, const QString& name)
{
    if (!listing.contains(name, Qt::CaseInsensitive))
        c.makeDir(name);
    return c.changeDir(name);
}

QString storedNameOf(const QString& base, bool encrypted)
{
    return encrypted ? QStringLiteral("ENCRYPT_") + base : base;
}

}  // namespace

QString FileExtension(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

QString NewGuidText() { return QUuid::createUuid().toString(QUuid::WithBraces).toUpper(); }

bool ConnectFileServer(const Session& s, UploadRun& run, const TFWQPZ& c)
{
    run.client = std::make_unique<FtpClient>(FileServerLoginOf(s, c, true));
    run.datedFolder.clear();
    return run.client->connect();
}

bool UploadToDatedFolder(const Session& s, UploadRun& run, const QString& localPath, const TFWQPZ& c,
                         QString& folder, QString& storedName, bool encrypted)
{
    if (!QFileInfo::exists(localPath))
        return false;
    const QString library = folder;
    const QString day = DayFolder(s.clock.now().date());
    const QString target = library + QLatin1Char('\\') + day;
    auto fail = [&run] {
        run.end();
        return false;
    };
    // The run's client stands in its day folder; another library or another day prepares again.
    if (!run.client || !run.client->connected() || run.datedFolder != target) {
        if (!run.client || !run.client->connected()) {
            if (!ConnectFileServer(s, run, c))
                return fail();
        } else if (!run.client->changeDir(QString())) {
            return fail();
        }
        FtpClient& ftp = *run.client;
        trace(run, {{1, QStringLiteral("1") + c.SAVEDBNAME}});
        if (!ftp.changeDir(c.SAVEDBNAME))
            return fail();
        auto listing = ftp.listNames();
        if (!listing)
            return fail();
        trace(run, {{2, QStringLiteral("2")}, {3, QStringLiteral("3")}});
        if (!enter(ftp, *listing, library))
            return fail();
        listing = ftp.listNames();
        if (!listing)
            return fail();
        trace(run, {{4, QStringLiteral("4")}});
        if (!enter(ftp, *listing, day))
            return fail();
        run.datedFolder = target;
    }
    folder = target;
    storedName = storedNameOf(NewGuidText() + FileExtension(localPath), encrypted);
    trace(run, {{5, QStringLiteral("5")}, {6, QStringLiteral("6")}});
    if (!run.client->put(localPath, storedName, run.progress))
        return fail();
    trace(run, {{7, QStringLiteral("7")}});
    return true;
}

bool UploadToRulePath(const Session& s, UploadRun& run, const QString& localPath, const QString& folderPath,
                      const QString& nameBase, bool useRuleName, QString& storedName, const TFWQPZ& c,
                      bool encrypted)
{
    if (!QFileInfo::exists(localPath))
        return false;
    auto done = [&run](bool ok) {
        run.end();
        return ok;
    };
    if (!run.client || !run.client->connected()) {
        if (!ConnectFileServer(s, run, c))
            return done(false);
    } else if (!run.client->changeDir(QString())) {
        return done(false);
    }
    FtpClient& ftp = *run.client;
    if (!ftp.changeDir(c.SAVEDBNAME))
        return done(false);
    auto listing = ftp.listNames();
    for (const QString& part : folderPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        if (!listing || !enter(ftp, *listing, part))
            return done(false);
        listing = ftp.listNames();
    }
    const QString ext = FileExtension(localPath);
    storedName = storedNameOf(useRuleName ? nameBase + ext : NewGuidText() + nameBase + ext, encrypted);
    return done(ftp.put(localPath, storedName, run.progress));
}

}  // namespace pelor
