// SPDX-License-Identifier: GPL-3.0-or-later
#include "FtpClient.h"

#include <QByteArray>
#include <QUrl>

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace pelor {

namespace {

constexpr long kConnectSeconds = 15;
constexpr long kTotalSeconds = 60;

void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The address of the folder, each segment percent-encoded; a host that is not a plain host
// name or address gives an empty text.
QByteArray folderUrl(const FtpLogin& login, const QStringList& segments)
{
    QUrl url;
    url.setScheme(QStringLiteral("ftp"));
    url.setHost(login.host.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || login.port < 1 || login.port > 65535)
        return {};
    url.setPort(login.port);
    QByteArray out = url.toEncoded() + '/';
    for (const QString& s : segments)
        out += QUrl::toPercentEncoding(s) + '/';
    return out;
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
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    const QByteArray url = folderUrl(login, FtpFolderSegments(folder));
    if (url.isEmpty())
        return fail(QStringLiteral("invalid server address"));
    initCurlOnce();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
        return fail(QStringLiteral("no FTP client"));
    const QByteArray user = login.user.toUtf8();
    const QByteArray password = login.password.toUtf8();
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(c, CURLOPT_VERBOSE, 0L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    // One CWD per segment, as a client changing folder by folder does; no listing follows.
    curl_easy_setopt(c, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_MULTICWD));
    curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    if (!login.passive)
        curl_easy_setopt(c, CURLOPT_FTPPORT, "-");
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, kTotalSeconds);
    const CURLcode rc = curl_easy_perform(c);
    if (rc != CURLE_OK)
        return fail(QString::fromLatin1(curl_easy_strerror(rc)));
    return true;
}

}  // namespace pelor
