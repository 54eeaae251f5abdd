// SPDX-License-Identifier: GPL-3.0-or-later
#include "FtpClient.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QUrl>

#include <curl/curl.h>

#include <cstdio>
#include <memory>
#include <mutex>

namespace pelor {

namespace {

constexpr long kConnectSeconds = 15;
// The longest wait for one answer of the server.
constexpr long kResponseSeconds = 60;
// A transfer is given up when it moves less than a byte a second for this long.
constexpr long kStalledSeconds = 60;
// The receiving buffer of downloads (curl's own for uploads).
constexpr long kTransferBuffer = 512 * 1024;

void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The address of the server's login folder; a host that is not a plain host name or address
// gives an empty text.
QByteArray serverUrl(const FtpLogin& login)
{
    QUrl url;
    url.setScheme(QStringLiteral("ftp"));
    url.setHost(login.host.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || login.port < 1 || login.port > 65535)
        return {};
    url.setPort(login.port);
    return url.toEncoded() + '/';
}

size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

size_t appendBytes(char* data, size_t size, size_t count, void* user)
{
    static_cast<QByteArray*>(user)->append(data, qsizetype(size * count));
    return size * count;
}

size_t writeFile(char* data, size_t size, size_t count, void* user)
{
    auto* f = static_cast<QFile*>(user);
    return size_t(f->write(data, qint64(size * count)));
}

size_t readFile(char* data, size_t size, size_t count, void* user)
{
    auto* f = static_cast<QFile*>(user);
    const qint64 n = f->read(data, qint64(size * count));
    return n < 0 ? CURL_READFUNC_ABORT : size_t(n);
}

int reportProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow)
{
    const auto* p = static_cast<const FtpClient::ByteProgress*>(user);
    if (*p) {
        if (ulTotal > 0 || ulNow > 0)
            (*p)(qint64(ulNow), qint64(ulTotal));
        else
            (*p)(qint64(dlNow), qint64(dlTotal));
    }
    return 0;
}

}  // namespace

int FtpPortOf(const QString& text)
{
    bool ok = false;
    const int port = text.trimmed().toInt(&ok);
    return ok && port > 0 && port <= 65535 ? port : 21;
}

QStringList FtpFolderSegments(const QString& folder)
{
    QString f = folder;
    f.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return f.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

bool FtpProbeFolder(const FtpLogin& login, const QString& folder, QString* error)
{
    FtpClient client(login);
    // One CWD per segment, as a client changing folder by folder does; no listing follows.
    const bool ok = client.connect() && client.changeDir(folder);
    if (!ok && error)
        *error = client.lastError();
    return ok;
}

struct FtpClient::Curl {
    CURL* handle = nullptr;
    curl_slist* commands = nullptr;
    QByteArray user;
    QByteArray password;
    char error[CURL_ERROR_SIZE] = {};
    ~Curl()
    {
        if (commands)
            curl_slist_free_all(commands);
        if (handle)
            curl_easy_cleanup(handle);
    }
};

FtpClient::FtpClient(const FtpLogin& login) : m_login(login) {}

FtpClient::~FtpClient() = default;

bool FtpClient::fail(const QString& why)
{
    m_error = why;
    return false;
}

QByteArray FtpClient::wireName(const QString& name) const
{
    if (m_login.utf8Names)
        return name.toUtf8();
    QStringEncoder gbk("GBK");
    return QByteArray(gbk(name));
}

QString FtpClient::fromWire(const QByteArray& bytes) const
{
    if (m_login.utf8Names)
        return QString::fromUtf8(bytes);
    QStringDecoder gbk("GBK");
    return QString(gbk(bytes));
}

QByteArray FtpClient::urlOf(const QStringList& segments, const QString& name) const
{
    const QByteArray base = serverUrl(m_login);
    if (base.isEmpty())
        return {};
    QByteArray out = base;
    for (const QString& s : segments)
        out += wireName(s).toPercentEncoding() + '/';
    if (!name.isEmpty())
        out += wireName(name).toPercentEncoding();
    return out;
}

void FtpClient::prepare(const QByteArray& url)
{
    CURL* c = m_curl->handle;
    // A reset keeps the open connection, which the next request goes on using.
    curl_easy_reset(c);
    if (m_curl->commands) {
        curl_slist_free_all(m_curl->commands);
        m_curl->commands = nullptr;
    }
    m_curl->error[0] = '\0';
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(c, CURLOPT_VERBOSE, 0L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, m_curl->error);
    // What a request without a transfer answers (sizes, dates) is not for any output.
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, discard);
    curl_easy_setopt(c, CURLOPT_USERNAME, m_curl->user.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, m_curl->password.constData());
    curl_easy_setopt(c, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_MULTICWD));
    if (!m_login.passive)
        curl_easy_setopt(c, CURLOPT_FTPPORT, "-");
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, kResponseSeconds);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, kStalledSeconds);
}

bool FtpClient::perform()
{
    const CURLcode rc = curl_easy_perform(m_curl->handle);
    if (rc == CURLE_OK)
        return true;
    if (rc == CURLE_COULDNT_CONNECT || rc == CURLE_LOGIN_DENIED || rc == CURLE_OPERATION_TIMEDOUT
        || rc == CURLE_SEND_ERROR || rc == CURLE_RECV_ERROR || rc == CURLE_GOT_NOTHING)
        m_connected = false;
    // curl's own words name neither user nor password.
    return fail(QString::fromLatin1(curl_easy_strerror(rc)));
}

bool FtpClient::connect()
{
    if (serverUrl(m_login).isEmpty())
        return fail(QStringLiteral("invalid server address"));
    initCurlOnce();
    m_curl = std::make_unique<Curl>();
    m_curl->handle = curl_easy_init();
    if (!m_curl->handle)
        return fail(QStringLiteral("no FTP client"));
    m_curl->user = m_login.user.toUtf8();
    m_curl->password = m_login.password.toUtf8();
    m_folder.clear();
    prepare(urlOf({}));
    curl_easy_setopt(m_curl->handle, CURLOPT_NOBODY, 1L);
    m_connected = perform();
    return m_connected;
}

void FtpClient::disconnect()
{
    m_curl.reset();
    m_connected = false;
    m_folder.clear();
}

bool FtpClient::changeDir(const QString& path)
{
    if (!m_curl)
        return fail(QStringLiteral("not connected"));
    const QStringList target = path.isEmpty() ? QStringList() : m_folder + FtpFolderSegments(path);
    prepare(urlOf(target));
    curl_easy_setopt(m_curl->handle, CURLOPT_NOBODY, 1L);
    if (!perform())
        return false;
    m_folder = target;
    return true;
}

std::optional<QStringList> FtpClient::listNames()
{
    if (!m_curl) {
        fail(QStringLiteral("not connected"));
        return std::nullopt;
    }
    QByteArray body;
    prepare(urlOf(m_folder));
    curl_easy_setopt(m_curl->handle, CURLOPT_DIRLISTONLY, 1L);
    curl_easy_setopt(m_curl->handle, CURLOPT_WRITEFUNCTION, appendBytes);
    curl_easy_setopt(m_curl->handle, CURLOPT_WRITEDATA, &body);
    if (!perform())
        return std::nullopt;
    QStringList names;
    for (QByteArray line : body.split('\n')) {
        line = line.trimmed();
        // Some servers answer paths: the name is the last segment.
        const qsizetype slash = line.lastIndexOf('/');
        if (slash >= 0)
            line = line.mid(slash + 1);
        if (!line.isEmpty())
            names << fromWire(line);
    }
    return names;
}

bool FtpClient::command(const QStringList& segments, const QList<QByteArray>& commands)
{
    if (!m_curl)
        return fail(QStringLiteral("not connected"));
    prepare(urlOf(segments));
    for (const QByteArray& c : commands)
        m_curl->commands = curl_slist_append(m_curl->commands, c.constData());
    curl_easy_setopt(m_curl->handle, CURLOPT_NOBODY, 1L);
    // After the changes of folder, so the command works inside the folder.
    curl_easy_setopt(m_curl->handle, CURLOPT_POSTQUOTE, m_curl->commands);
    return perform();
}

bool FtpClient::makeDir(const QString& name)
{
    return command(m_folder, {QByteArray("MKD ") + wireName(name)});
}

bool FtpClient::remove(const QString& name)
{
    return command(m_folder, {QByteArray("DELE ") + wireName(name)});
}

bool FtpClient::put(const QString& localPath, const QString& name, const ByteProgress& progress)
{
    if (!m_curl)
        return fail(QStringLiteral("not connected"));
    QFile in(localPath);
    if (!in.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("local file unreadable"));
    const qint64 total = in.size();
    prepare(urlOf(m_folder, name));
    CURL* c = m_curl->handle;
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, readFile);
    curl_easy_setopt(c, CURLOPT_READDATA, &in);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(total));
    if (progress) {
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, reportProgress);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, &progress);
    }
    bool ok = perform();
    if (ok) {
        // The transfer ends with the server's word that it holds what came; what came must be the
        // whole file (curl also refuses an upload that ends short of the size it announced).
        curl_off_t sent = -1;
        curl_easy_getinfo(c, CURLINFO_SIZE_UPLOAD_T, &sent);
        ok = qint64(sent) == total || fail(QStringLiteral("%1 of %2 bytes were sent").arg(qint64(sent)).arg(total));
    }
    if (!ok) {
        const QString why = m_error;
        if (m_connected)
            remove(name);
        m_error = why;
    }
    return ok;
}

bool FtpClient::get(const QString& name, const QString& localPath, const ByteProgress& progress)
{
    if (!m_curl)
        return fail(QStringLiteral("not connected"));
    const QString part = localPath + QStringLiteral(".part");
    QFile out(part);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(QStringLiteral("local file cannot be written"));
    prepare(urlOf(m_folder, name));
    CURL* c = m_curl->handle;
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, writeFile);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &out);
    curl_easy_setopt(c, CURLOPT_BUFFERSIZE, kTransferBuffer);
    if (progress) {
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, reportProgress);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, &progress);
    }
    bool ok = perform();
    curl_off_t expected = -1;
    curl_easy_getinfo(c, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
    out.close();
    if (ok && out.error() != QFileDevice::NoError)
        ok = fail(QStringLiteral("local file cannot be written"));
    if (ok && expected >= 0 && QFileInfo(part).size() != qint64(expected))
        ok = fail(QStringLiteral("the transfer ended early"));
    // rename(2) replaces the target in one step.
    if (ok && std::rename(QFile::encodeName(part).constData(), QFile::encodeName(localPath).constData()) != 0)
        ok = fail(QStringLiteral("local file cannot be written"));
    if (!ok)
        QFile::remove(part);
    return ok;
}

qint64 FtpClient::size(const QString& name)
{
    if (!m_curl) {
        fail(QStringLiteral("not connected"));
        return -1;
    }
    prepare(urlOf(m_folder, name));
    curl_easy_setopt(m_curl->handle, CURLOPT_NOBODY, 1L);
    if (!perform())
        return -1;
    curl_off_t length = -1;
    if (curl_easy_getinfo(m_curl->handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK)
        return -1;
    return qint64(length);
}

}  // namespace pelor
