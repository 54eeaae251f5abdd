// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of the login that need no database: the request text of other programs, the
// messages on the local socket, the directory's names and the libldap client against a
// scripted server on loopback, and the silent progress.
#include "core/Dialect.h"
#include "core/login/LoginRequest.h"
#include "core/login/LoginSettings.h"
#include "fake_ldap_server.h"
#include "platform/DirectoryServiceLdap.h"
#include "platform/LocalRequests.h"
#include "platform/Progress.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QFile>
#include <QDir>
#include <QTcpServer>
#include <gtest/gtest.h>

using namespace pelor;
using namespace pelor::test;

// GoogleTest finds a printer by the namespace of the argument's type. QString is in the global
// namespace, so this function must be there too and not in the anonymous one. It makes a failed
// comparison show readable text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

TEST(LoginRequestText, PartsAndNavigation)
{
    // The layout is user%password$command#panel/group-item@rest. The user ends at the first "%"
    // and the password at the first "$" after it, so "u1%pa%ss$$cmd" gives "pa%ss". The caption is
    // everything before the "#", user and password included.
    const struct {
        const char* text;
        bool ok;
        const char* user;
        const char* password;
        const char* caption;
        // In the rows that do not parse these stay at -1 and the caption stays empty, while user
        // and password are still filled. A caller therefore has to look at ok before it uses the
        // navigation.
        int panel, group, item;
    } cases[] = {
        {"u1%123456$cmd#3/5-6@x", true, "u1", "123456", "u1%123456$cmd", 3, 5, 6},
        {"u1%123456$cmd#3/5-6@", true, "u1", "123456", "u1%123456$cmd", 3, 5, 6},
        {"u1%p$CreateFrmBorrowRegOrder#3/12-6@opt", true, "u1", "p",
         "u1%p$CreateFrmBorrowRegOrder", 3, 1, 6},  // one digit of the group
        {"u1%pa%ss$$cmd#4/0-35@", true, "u1", "pa%ss", "u1%pa%ss$$cmd", 4, 0, 35},
        {"u1%123456$cmd#3/5-6", false, "u1", "123456", "", -1, -1, -1},   // no "@"
        {"u1%123456$cmd3/5-6@x", false, "u1", "123456", "", -1, -1, -1},  // no "#"
        {"u1%123456$cmd#35-6@x", false, "u1", "123456", "", -1, -1, -1},  // no "/"
        {"u1%123456$cmd#3/56@x", false, "u1", "123456", "", -1, -1, -1},  // no "-"
        {"u1%123456$cmd#a/5-6@x", false, "u1", "123456", "", -1, -1, -1},
        {"u1%123456$cmd#3/x-6@x", false, "u1", "123456", "", -1, -1, -1},
        {"u1%123456$cmd#3/5-6 @x", false, "u1", "123456", "", -1, -1, -1},
        {"u1123456cmd#3/5-6@x", true, "", "", "u1123456cmd", 3, 5, 6},  // no "%": no user
        {"用户%密码$命令#2/0-1@", true, "用户", "密码", "用户%密码$命令", 2, 0, 1},
    };
    for (const auto& c : cases) {
        const LoginRequest r = ParseLoginRequest(QString::fromUtf8(c.text));
        // The expectations go on after a failure, so the text is added to each message to tell
        // which row it belongs to.
        EXPECT_EQ(r.ok, c.ok) << c.text;
        EXPECT_EQ(r.userCode, QString::fromUtf8(c.user)) << c.text;
        EXPECT_EQ(r.password, QString::fromUtf8(c.password)) << c.text;
        EXPECT_EQ(r.navCaption, QString::fromUtf8(c.caption)) << c.text;
        EXPECT_EQ(r.navPanel, c.panel) << c.text;
        EXPECT_EQ(r.navGroup, c.group) << c.text;
        EXPECT_EQ(r.navItem, c.item) << c.text;
    }
}

TEST(LocalRequestMessages, LayoutAndDecoding)
{
    const QByteArray m = EncodeLocalRequest(2258, QStringLiteral("u1%密$x#3/5-6@"));
    // code 2258 = 0x08D2, little-endian; length counts the text's GBK bytes and its zero.
    EXPECT_EQ(m.left(4), QByteArray::fromHex("d2080000"));
    // The text takes 3 bytes for "u1%", 2 for 密 in GBK and 9 for "$x#3/5-6@". With the closing
    // zero that is 15, the 0x0f expected in the length field.
    const QByteArray body = QByteArray("u1%") + QByteArray::fromHex("c3dc") + "$x#3/5-6@" + '\0';
    EXPECT_EQ(m.mid(4, 4), QByteArray::fromHex("0f000000"));
    EXPECT_EQ(m.mid(8), body);

    // Fed in pieces, two messages in a row.
    LocalRequestDecoder d;
    // Two messages back to back, with no separator: the length field alone tells the decoder where
    // the second one begins.
    const QByteArray two = m + EncodeLocalRequest(1124, QStringLiteral("pw%u1"));
    quint32 code = 0;
    QString text;
    for (char c : two.left(10))
        d.feed(QByteArray(1, c));
    // Ten bytes are the 8 of the header and 2 of the text. The decoder has to report nothing yet
    // and keep them for the next feed.
    EXPECT_FALSE(d.next(code, text));
    d.feed(two.mid(10));
    // One feed completed both messages, and each call of next hands out one of them in the order
    // of arrival. A reader therefore calls it until it returns false.
    ASSERT_TRUE(d.next(code, text));
    EXPECT_EQ(code, 2258u);
    EXPECT_EQ(text, QStringLiteral("u1%密$x#3/5-6@"));
    ASSERT_TRUE(d.next(code, text));
    EXPECT_EQ(code, 1124u);
    EXPECT_EQ(text, "pw%u1");
    EXPECT_FALSE(d.next(code, text));

    // A text is read up to its first zero; an announced length beyond the limit ends it all.
    LocalRequestDecoder z;
    // The size 5 is given because the constructor would otherwise stop at the zero inside the
    // literal. No zero closes this text, so the decoder must also cope with a body that ends at
    // its length.
    QByteArray raw = QByteArray::fromHex("d2080000") + QByteArray::fromHex("05000000") + QByteArray("ab\0cd", 5);
    z.feed(raw);
    ASSERT_TRUE(z.next(code, text));
    EXPECT_EQ(text, "ab");
    LocalRequestDecoder big;
    // The length field reads 0x7fffffff, which is 2147483647 bytes. It has to be refused from the
    // header, without waiting for that much data.
    big.feed(QByteArray::fromHex("d2080000") + QByteArray::fromHex("ffffff7f") + "x");
    EXPECT_FALSE(big.next(code, text));
    // next returns false both for an incomplete message and for a refused one; failed() tells the
    // two apart.
    EXPECT_TRUE(big.failed());
}

TEST(LocalRequestMessages, ServerNamesAndAServerOfOurOwn)
{
    EXPECT_EQ(LocalRequestServerName("alice"), "pelor-alice");
    EXPECT_EQ(AlertServerName("alice"), "pelor-alert-alice");

    // The process id keeps test runs that go on at the same time from meeting on one socket name.
    const QString name = QStringLiteral("pelor-test-%1").arg(QCoreApplication::applicationPid());
    LocalRequestServer server(name);
    ASSERT_TRUE(server.listen());
    // A second listener of the same name leaves it to the first.
    LocalRequestServer second(name);
    EXPECT_FALSE(second.listen());

    QList<std::pair<quint32, QString>> got;
    QObject::connect(&server, &LocalRequestServer::requestReceived,
                     [&](quint32 c, const QString& t) { got.append({c, t}); });
    ASSERT_TRUE(SendLocalRequest(name, 2258, "u1%123456$cmd#3/5-6@x"));
    QElapsedTimer t;
    t.start();
    // The server lives in this thread, so the signal can come only while events are processed. The
    // limit of 5 seconds ends the wait if it never does.
    while (got.isEmpty() && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // Stops the test before first() is called on an empty list.
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got.first().first, 2258u);
    EXPECT_EQ(got.first().second, "u1%123456$cmd#3/5-6@x");

    EXPECT_FALSE(SendLocalRequest(name + "-nobody", 2258, "x"));
}

TEST(DirectoryNames, HostsBindNamesAndEscapes)
{
    // A port and the brackets of an IPv6 address are kept. A blank, a slash or a question mark
    // after the prefix makes the whole result empty, not a shortened host.
    EXPECT_EQ(DirectoryHostOfPath("LDAP://corp.example"), "corp.example");
    EXPECT_EQ(DirectoryHostOfPath("LDAP://dc1.corp.example:636"), "dc1.corp.example:636");
    EXPECT_EQ(DirectoryHostOfPath("LDAP://[::1]:389"), "[::1]:389");
    EXPECT_EQ(DirectoryHostOfPath("LDAP://"), "");
    EXPECT_EQ(DirectoryHostOfPath("LDAP://a b"), "");
    EXPECT_EQ(DirectoryHostOfPath("LDAP://evil/x?y"), "");

    EXPECT_EQ(EscapeDnValue("a,b+c=\"d\"<e>;f\\g"), "a\\,b\\+c\\=\\\"d\\\"\\<e\\>\\;f\\\\g");
    // Position matters: blanks are escaped at both ends, and "#" only as the first character. In "
    // #x " it comes second and stays as it is.
    EXPECT_EQ(EscapeDnValue(" #x "), "\\ #x\\ ");
    EXPECT_EQ(EscapeDnValue("#x"), "\\#x");

    LoginSettings s;
    s.domain = "corp.example";
    EXPECT_EQ(s.path(), "LDAP://corp.example");
    // Without a template a bare name gets "@" and the domain. A name that already has an "@" or a
    // backslash names its domain itself and is passed on as typed.
    EXPECT_EQ(s.bindName("u1"), "u1@corp.example");
    EXPECT_EQ(s.bindName("u1@other.example"), "u1@other.example");
    EXPECT_EQ(s.bindName("CORP\\u1"), "CORP\\u1");
    s.bindNameTemplate = "uid=%1,ou=people,dc=corp";
    EXPECT_EQ(s.bindName("a,b"), "uid=a\\,b,ou=people,dc=corp");
    // This template does not build a distinguished name, so the comma goes in without the
    // backslash it got above.
    s.bindNameTemplate = "%1@corp";
    EXPECT_EQ(s.bindName("a,b"), "a,b@corp");
}

TEST(DirectoryNames, CodesCompareExactlyOnlyOnOracle)
{
    for (DbKind k : {DbKind::SqlServer, DbKind::Odbc, DbKind::Db2, DbKind::Sqlite})
        EXPECT_EQ(Dialect::forKind(k).codeCaseSensitivity(), Qt::CaseInsensitive) << toInt(k);
    EXPECT_EQ(Dialect::forKind(DbKind::Oracle).codeCaseSensitivity(), Qt::CaseSensitive);
    // Despite the method's name, the condition for Oracle is a plain comparison with one bound
    // value, in line with the case-sensitive codes above.
    EXPECT_EQ(Dialect::forKind(DbKind::Oracle).equalsIgnoringCase("USERCODE"), "USERCODE=?");
}

TEST(DirectoryNames, DefaultsWithoutASettingsFile)
{
    // A folder that does not exist is no error: every setting takes its default. That means domain
    // login on and plain binds off.
    const LoginSettings s = LoginSettings::read(QStringLiteral("/nonexistent-pelor-dir"));
    EXPECT_TRUE(s.digestPasswords);
    EXPECT_TRUE(s.domainAuthentication);
    EXPECT_EQ(s.domain, "doname");
    EXPECT_EQ(s.base, "");
    EXPECT_FALSE(s.allowPlainBind);
    EXPECT_EQ(s.domainUserPassword, "");
}

TEST(DirectoryNames, TheDomainUsersInitialPasswordIsKeptAsConfigured)
{
    QTemporaryDir dir;
    QFile f(QDir(dir.path()).filePath(QStringLiteral("设置.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[域用户初始密码]\n域用户初始密码= a b \n");
    // Closing writes out the buffered text, which read() needs to find in the file.
    f.close();
    // The blanks at both ends belong to the password. Trimming them would give new users another
    // password than the configured one.
    EXPECT_EQ(LoginSettings::read(dir.path()).domainUserPassword, " a b ");
}

namespace {

// The object identifier of the StartTLS operation, which a server lists under supportedExtension
// in its root entry when it offers encryption.
const QByteArray kStartTls = "1.3.6.1.4.1.1466.20037";
// The tag bytes that open the bind, search and extended requests of LDAP. The tests look for them
// to learn what the client sent.
constexpr quint8 kBindRequest = 0x60;
constexpr quint8 kSearchRequest = 0x63;
constexpr quint8 kExtendedRequest = 0x77;

DirectoryTarget loopback(int port, bool allowPlain)
{
    DirectoryTarget t;
    t.host = QStringLiteral("127.0.0.1:%1").arg(port);
    t.allowPlainBind = allowPlain;
    t.timeoutSeconds = 3;
    return t;
}

// A search result without entries: the search succeeds, but the root entry names no extension, so
// StartTLS counts as not offered.
QByteArray rootWithout() { return LdapMessage(1, LdapResult(0x65, 0)); }
QByteArray rootOffering()
{
    // Both messages carry id 1 because they answer the same search: first the entry, then the end
    // of the search.
    return LdapMessage(1, LdapEntry("", "supportedExtension", {kStartTls}))
           + LdapMessage(1, LdapResult(0x65, 0));
}

}  // namespace

TEST(LdapDirectory, NoServerAtTheAddressIsUnreachable)
{
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    // The system picked a free port, and it must be read before close(). After that nobody listens
    // there, so connecting fails.
    const int port = probe.serverPort();
    probe.close();
    LdapDirectoryService ldap;
    EXPECT_EQ(ldap.bind(loopback(port, true), "u", "pw").status, DirectoryStatus::Unreachable);
    EXPECT_EQ(ldap.probeContainer(loopback(port, true), {}).status, DirectoryStatus::Unreachable);
}

TEST(LdapDirectory, AnEmptyPasswordNeverReachesTheServer)
{
    FakeLdapServer server({});
    LdapDirectoryService ldap;
    // Under LDAP a simple bind with a name and no password is an unauthenticated bind, which a
    // server may answer with success. Taken for a login, that would let in a user without a
    // password, so the client refuses it itself.
    EXPECT_EQ(ldap.bind(loopback(server.port(), true), "u", "").status,
              DirectoryStatus::InvalidCredentials);
    EXPECT_EQ(ldap.bind(loopback(server.port(), true), "", "pw").status,
              DirectoryStatus::InvalidCredentials);
}

TEST(LdapDirectory, WithoutStartTlsThePasswordIsSentOnlyWhereAllowed)
{
    {
        FakeLdapServer server({rootWithout()});
        LdapDirectoryService ldap;
        const DirectoryAnswer a = ldap.bind(loopback(server.port(), false), "u@corp", "secret-pw");
        EXPECT_EQ(a.status, DirectoryStatus::TlsUnavailable);
        // Checked twice: no bind request was sent, and the password does not occur anywhere in the
        // received bytes.
        EXPECT_FALSE(server.requestTags().contains(kBindRequest));
        EXPECT_FALSE(server.received().contains("secret-pw"));
    }
    {
        // Replies are matched to requests by id: the search for the root entry is 1 and the bind
        // is 2. 0x61 is the bind response, and result 0 means success.
        FakeLdapServer server({rootWithout(), LdapMessage(2, LdapResult(0x61, 0))});
        LdapDirectoryService ldap;
        EXPECT_EQ(ldap.bind(loopback(server.port(), true), "u@corp", "secret-pw").status,
                  DirectoryStatus::Ok);
        const QList<quint8> tags = server.requestTags();
        // At least two and not exactly two, since an unbind may follow when the client closes.
        ASSERT_GE(tags.size(), 2);
        EXPECT_EQ(tags.at(0), kSearchRequest);
        EXPECT_EQ(tags.at(1), kBindRequest);
        EXPECT_TRUE(server.received().contains("u@corp"));
    }
    {
        // Result 49 is the LDAP code for invalid credentials.
        FakeLdapServer server({rootWithout(), LdapMessage(2, LdapResult(0x61, 49))});
        LdapDirectoryService ldap;
        EXPECT_EQ(ldap.bind(loopback(server.port(), true), "u@corp", "bad").status,
                  DirectoryStatus::InvalidCredentials);
    }
}

TEST(LdapDirectory, AnOfferedStartTlsThatFailsNeverFallsBackToPlain)
{
    // The server lists StartTLS and then answers the extended request (0x78) with an error result.
    FakeLdapServer server({rootOffering(), LdapMessage(2, LdapResult(0x78, 2))});
    LdapDirectoryService ldap;
    // Plain binds are allowed here on purpose. The permission covers servers that do not offer
    // StartTLS, not those where it fails.
    const DirectoryAnswer a = ldap.bind(loopback(server.port(), true), "u@corp", "secret-pw");
    EXPECT_EQ(a.status, DirectoryStatus::Failed);
    EXPECT_TRUE(a.detail.startsWith("StartTLS")) << qPrintable(a.detail);
    const QList<quint8> tags = server.requestTags();
    EXPECT_TRUE(tags.contains(kExtendedRequest));
    EXPECT_FALSE(tags.contains(kBindRequest));
    EXPECT_FALSE(server.received().contains("secret-pw"));
}

TEST(LdapDirectory, TheContainerProbeCountsEntries)
{
    {
        FakeLdapServer server({LdapMessage(1, LdapEntry("ou=x,dc=corp", "objectClass", {"top"}))
                               + LdapMessage(1, LdapResult(0x65, 0))});
        LdapDirectoryService ldap;
        EXPECT_TRUE(ldap.probeContainer(loopback(server.port(), false), "dc=corp").ok());
    }
    {
        // The search ends with success but brings no entry. The container then counts as absent,
        // so the result code alone does not decide.
        FakeLdapServer server({LdapMessage(1, LdapResult(0x65, 0))});
        LdapDirectoryService ldap;
        EXPECT_FALSE(ldap.probeContainer(loopback(server.port(), false), "dc=corp").ok());
    }
    {
        FakeLdapServer server({LdapMessage(1, LdapEntry("", "namingContexts", {"dc=corp"}))
                               + LdapMessage(1, LdapResult(0x65, 0))});
        LdapDirectoryService ldap;
        EXPECT_TRUE(ldap.probeContainer(loopback(server.port(), false), {}).ok());
    }
}

TEST(SilentProgressReport, KeepsWhatItWasToldAndStopsWhereTold)
{
    SilentProgress p;
    p.start("导出", 10);
    p.setDetail("第1行");
    int done = 0;
    // The refused step is recorded as well: update(4) returns false with the position already at
    // 4, while the loop has counted steps 1 to 3.
    p.cancelAt(4);
    for (int i = 1; i <= 10; ++i) {
        if (!p.update(i))
            break;
        ++done;
    }
    // finish() is called after a cancel too, so cancelled() and finished() can both be true.
    p.finish();
    EXPECT_EQ(done, 3);
    EXPECT_TRUE(p.cancelled());
    EXPECT_EQ(p.position(), 4);
    EXPECT_EQ(p.total(), 10);
    EXPECT_EQ(p.text(), "导出");
    EXPECT_EQ(p.detail(), "第1行");
    EXPECT_TRUE(p.finished());
}
