// SPDX-License-Identifier: GPL-3.0-or-later
#include "FetchEFile.h"

#include "core/Messages.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/Text.h"
#include "core/WorkFolder.h"
#include "efiles/store/RuleLayout.h"
#include "efiles/store/StoreConfig.h"
#include "efiles/store/StoreConnection.h"
#include "efiles/store/StoreDatabase.h"
#include "efiles/store/StoreTexts.h"
#include "platform/FileCipher.h"
#include "platform/FtpClient.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace pelor {

namespace t = storetexts;

namespace {

QString tr8(const char* text) { return QString::fromUtf8(text); }

using IndexRow = StoredFileRow;

// Missing and Error are kept apart for FetchEFileQuiet, which answers true for the first and false
// for the second; readForFetch treats both as a failure.
enum class RowState { Found, Missing, Error };

RowState readIndexRow(Session& s, const QString& libCode, const QString& did, IndexRow& row)
{
    bool numeric = false;
    const qlonglong id = did.trimmed().toLongLong(&numeric);
    // The library code becomes part of the table name, which cannot be bound as a parameter, so it
    // must pass this check before the SQL is built. The DID is bound as a number: " 17 " is looked
    // up as 17, while "17a" is an Error without a query.
    if (!IsLibraryCode(libCode) || !numeric)
        return RowState::Error;
    Query q(s.db());
    if (!q.open(QStringLiteral("SELECT * FROM E_FILE%1 WHERE DID=?").arg(libCode), {id}))
        return RowState::Error;
    if (q.eof())
        return RowState::Missing;
    row = StoredFileRowOf(q);
    return RowState::Found;
}

// The index row and its storage configuration, from the run where it holds them.
bool readForFetch(Session& s, const QString& libCode, const QString& did, FetchRun* run, IndexRow& row, TFWQPZ& c)
{
    // The rows are keyed by the DID text alone, exactly as given and without the library, so rows
    // read ahead into one run must belong to a single library. A DID that is not among them falls
    // back to its own query.
    const bool readAhead = run && run->rows.count(did) != 0;
    if (readAhead)
        row = run->rows.at(did);
    else if (readIndexRow(s, libCode, did, row) != RowState::Found)
        return false;
    if (!run)
        return ReadStorageConfig(s, row.pzm, c);
    const auto config = run->configs.find(row.pzm);
    if (config != run->configs.end()) {
        c = config->second;
        return true;
    }
    if (!ReadStorageConfig(s, row.pzm, c))
        return false;
    // Only a configuration that was read successfully is kept; after a failure the next file of
    // the run tries the read again.
    run->configs.emplace(row.pzm, c);
    return true;
}

// Puts the prefix on the file name and not on the folder: "/work/5_12.pdf" becomes
// "/work/ENCRYPT_5_12.pdf".
QString encryptedPathOf(const QString& path)
{
    const QFileInfo f(path);
    return QDir(f.path()).filePath(QStringLiteral("ENCRYPT_") + f.fileName());
}

// std::rename replaces an existing target on POSIX systems, where QFile::rename would refuse;
// decryptInPlace relies on this to put the plain file over the encrypted one.
bool replaceFile(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Decrypts path in place; the encrypted file is gone either way.
bool decryptInPlace(const QString& programDir, const QString& path)
{
    const QFileInfo f(path);
    const QString plain = QDir(f.path()).filePath(QStringLiteral("temp_") + f.fileName());
    // The plain text goes to a neighbour file first and takes over the path only when decryption
    // reports 1, so a half-decrypted file never stands at the path.
    const bool ok = AESDecryptFile(path, plain, FileCipherPassword(programDir, CipherPassword::StoredFiles)) == 1
                    && replaceFile(plain, path);
    if (!ok) {
        // Both files go, since FetchEFileToCache takes a file that exists at its path as a
        // finished copy.
        QFile::remove(plain);
        QFile::remove(path);
    }
    return ok;
}

}  // namespace

QString RemoteFolder(const QString& root, const QString& pathName)
{
    // "files" and "a\b" give "files\a\b"; "files\" and "a" give "files\a", with no second
    // separator added.
    if (root.endsWith(QLatin1Char('\\')) || pathName.startsWith(QLatin1Char('\\')))
        return root + pathName;
    return root + QLatin1Char('\\') + pathName;
}

StoredFileRow StoredFileRowOf(const Query& q)
{
    StoredFileRow row;
    row.pzm = TrimLow(q.text(QStringLiteral("PZM")));
    row.efileDb = TrimLow(q.text(QStringLiteral("EFILEDB")));
    row.efileId = TrimLow(q.text(QStringLiteral("EFILEID")));
    row.efileName = TrimLow(q.text(QStringLiteral("EFILENAME")));
    row.pathName = TrimLow(q.text(QStringLiteral("PATHNAME")));
    return row;
}

// Defined here and not in the header, where FtpClient is only declared: destroying the map of
// unique_ptr needs the complete type.
FetchRun::FetchRun() = default;
FetchRun::~FetchRun() = default;

bool FetchEFile(Session& s, const QString& libCode, const QString& did, QString& localPath, FetchRun* run)
{
    auto fail = [&s] {
        MsgWarn(s.prompter, tr8(t::kFetchFailed));
        return false;
    };
    IndexRow row;
    TFWQPZ c;
    if (!readForFetch(s, libCode, did, run, row, c))
        return fail();
    if (c.isFileServer()) {
        std::unique_ptr<FtpClient> own;
        // A reference to the run's slot or to the local pointer, so the code below serves both
        // cases: a client made here stays in the run, or ends with this call when there is none.
        std::unique_ptr<FtpClient>& client = run ? run->clients[c.name] : own;
        const bool reused = client && client->connected();
        if (!reused)
            client = std::make_unique<FtpClient>(FileServerLoginOf(s, c, true));
        FtpClient& ftp = *client;
        // A kept connection stands in the last file's folder: the path is from the login folder.
        const QString folder = RemoteFolder(c.SAVEDBNAME, row.pathName);
        // Only a run can supply a connected client, so reused being true also means that run is
        // not null.
        const bool inFolder = reused && run->folders[c.name] == folder;
        if (reused && !inFolder) {
            // The record is cleared before the move; if the change fails, the next file will not
            // take the old folder for the current one.
            run->folders[c.name].clear();
            if (!ftp.changeDir(QString()))
                return fail();
        }
        if (!ftp.connected() && !ftp.connect()) {
            client.reset();
            MsgWarn(s.prompter, tr8(t::kFtpConnectFailed));
            return fail();
        }
        if (!inFolder) {
            if (!ftp.changeDir(folder))
                return fail();
            if (run)
                run->folders[c.name] = folder;
        }
        // Renaming before the transfer means the encrypted bytes never lie under the plain name;
        // the header check further down then skips a path that already has the prefix.
        if (row.efileName.contains(QLatin1String("ENCRYPT")))
            localPath = encryptedPathOf(localPath);
        if (!ftp.get(row.efileName, localPath)) {
            MsgWarn(s.prompter, tr8(t::kFileMissing));
            return fail();
        }
    } else {
        Database* store = OpenStoreDatabase(s, c);
        if (!store || !ReadFileFromDatabase(*store, row.efileDb, row.efileId, localPath))
            return fail();
    }
    // A copy encrypted in a store database, or under a name that does not say so.
    if (!QFileInfo(localPath).fileName().startsWith(QLatin1String("ENCRYPT_")) && HasCipherHeader(localPath)) {
        const QString encrypted = encryptedPathOf(localPath);
        if (!replaceFile(localPath, encrypted)) {
            // Without the rename the caller could not tell that the file is encrypted, so it is
            // not left behind.
            QFile::remove(localPath);
            return fail();
        }
        localPath = encrypted;
    }
    return true;
}

bool FetchEFileQuiet(Session& s, const QString& libCode, const QString& did, const QString& localPath, int& code)
{
    IndexRow row;
    switch (readIndexRow(s, libCode, did, row)) {
    case RowState::Missing: code = kNoIndexRow; return true;
    case RowState::Error: return false;
    case RowState::Found: break;
    }
    TFWQPZ c;
    if (!ReadStorageConfig(s, row.pzm, c))
        return false;
    if (c.isFileServer()) {
        FtpClient ftp(FileServerLoginOf(s, c, false));
        if (!ftp.connect()) {
            code = kServerUnreachable;
            return false;
        }
        QString folder = RemoteFolder(c.SAVEDBNAME, row.pathName);
        // The joined path is passed on with forward slashes: "files\a\b" becomes "files/a/b".
        folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!ftp.changeDir(folder) || !ftp.get(row.efileName, localPath)) {
            code = kTransferFailed;
            return false;
        }
    } else {
        Database* store = OpenStoreDatabase(s, c);
        if (!store || !ReadFileFromDatabase(*store, row.efileDb, row.efileId, localPath))
            return false;
    }
    if (HasCipherHeader(localPath) && !decryptInPlace(s.programDir, localPath)) {
        // This code also covers a failed decryption, even for a file that came from a storage
        // database.
        code = kTransferFailed;
        return false;
    }
    code = kFetched;
    return true;
}

QString EFileCacheDir() { return EnsureWorkTempSubDir(QStringLiteral("Efile")); }

QString FetchEFileToCache(Session& s, const EFileListItem* item, const QString& libCode)
{
    if (!item || !IsLibraryCode(libCode))
        return {};
    const QString dir = EFileCacheDir();
    bool numeric = false;
    item->did.trimmed().toLongLong(&numeric);
    // The DID becomes part of a file name, so only a number is accepted.
    if (dir.isEmpty() || !numeric)
        return {};
    QString ext = PathComponent(item->ext.trimmed());
    // "pdf" and ".pdf" lead to the same cached file.
    if (!ext.isEmpty() && !ext.startsWith(QLatin1Char('.')))
        ext.prepend(QLatin1Char('.'));
    // The library in the name: DID 5 of two libraries are two files.
    QString path = QDir(dir).filePath(libCode + QLatin1Char('_') + item->did.trimmed() + ext);
    // An existing copy is returned without asking the store, so a later change there shows only
    // after the cache is cleared.
    if (QFileInfo::exists(path))
        return path;
    // The path is passed by reference and may come back with the ENCRYPT_ prefix; from here on the
    // variable tells where the file is.
    if (!FetchEFile(s, libCode, item->did.trimmed(), path))
        return {};
    if (path.contains(QLatin1String("ENCRYPT")) && !decryptInPlace(s.programDir, path))
        return {};
    return path;
}

void ClearEFileCache()
{
    const QString dir = EnsureWorkTempSubDir(QStringLiteral("Efile"));
    if (dir.isEmpty())
        return;
    QDir d(dir);
    // Hidden and system files are listed explicitly, as QDir::Files alone would leave them out.
    for (const QString& name : d.entryList(QDir::Files | QDir::Hidden | QDir::System))
        d.remove(name);
}

bool DeleteServerFile(Session& s, const QString& configName, const QString& fileName, const QString& path)
{
    TFWQPZ c;
    if (!ReadStorageConfig(s, configName, c)) {
        MsgInfo(s.prompter, tr8(t::kNoConfiguration));
        return false;
    }
    FtpClient ftp(FileServerLoginOf(s, c, false));
    // Each step runs only if the one before it succeeded, so nothing is removed unless the folder
    // was reached. These failures show no message here; the caller sees only false.
    return ftp.connect() && ftp.changeDir(c.SAVEDBNAME + QLatin1Char('\\') + path) && ftp.remove(fileName);
}

}  // namespace pelor
