// SPDX-License-Identifier: GPL-3.0-or-later
#include "DirectoryServiceLdap.h"

#include <QByteArray>
#include <ldap.h>
#include <memory>
#include <sys/time.h>

namespace pelor {

namespace {

// The extended operation a server lists when it offers StartTLS (RFC 4511).
const char kStartTlsOid[] = "1.3.6.1.4.1.1466.20037";

// Releases the connection and the memory of a handle, also when no bind was made. Because
// LdapHandle owns the handle, the early returns in probeContainer and bind need no cleanup of
// their own.
struct LdapCloser {
    void operator()(LDAP* ld) const { ldap_unbind_ext_s(ld, nullptr, nullptr); }
};
using LdapHandle = std::unique_ptr<LDAP, LdapCloser>;

struct MessageFree {
    void operator()(LDAPMessage* m) const { ldap_msgfree(m); }
};
using LdapResult = std::unique_ptr<LDAPMessage, MessageFree>;

DirectoryAnswer answer(DirectoryStatus status, const QString& detail = {})
{
    return DirectoryAnswer{status, detail};
}

QString errorText(int rc) { return QString::fromUtf8(ldap_err2string(rc)); }

// A timeout counts as no answer, so a server that is too slow is reported as Unreachable and not
// as Failed.
bool unreachable(int rc)
{
    return rc == LDAP_SERVER_DOWN || rc == LDAP_CONNECT_ERROR || rc == LDAP_TIMEOUT;
}

// An answer for a failed operation.
DirectoryAnswer failure(int rc, const char* what)
{
    const QString detail = QString::fromLatin1(what) + QStringLiteral(": ") + errorText(rc);
    return answer(unreachable(rc) ? DirectoryStatus::Unreachable : DirectoryStatus::Failed, detail);
}

// A handle set up for the target, not yet connected (the first operation connects).
DirectoryAnswer open(const DirectoryTarget& target, LdapHandle& handle)
{
    if (target.host.isEmpty())
        return answer(DirectoryStatus::Failed, QStringLiteral("no directory host"));
    QString hostPort = target.host;
    // An IPv6 address has colons of its own, so within brackets only "]:" marks a port. With port
    // 389, "[::1]" becomes "[::1]:389", while "dc1:636" keeps its own port.
    const bool hasPort = hostPort.startsWith(QLatin1Char('['))
                             ? hostPort.contains(QLatin1String("]:"))
                             : hostPort.contains(QLatin1Char(':'));
    if (!hasPort)
        hostPort += QLatin1Char(':') + QString::number(target.port);
    const QByteArray uri = (QStringLiteral("ldap://") + hostPort).toUtf8();
    LDAP* ld = nullptr;
    int rc = ldap_initialize(&ld, uri.constData());
    if (rc != LDAP_SUCCESS || !ld)
        return failure(rc, "initialize");
    // Ownership passes to the caller's handle before the options are set; from here on the
    // caller's LdapHandle frees it.
    handle.reset(ld);
    int version = LDAP_VERSION3;
    ldap_set_option(ld, LDAP_OPT_PROTOCOL_VERSION, &version);
    // The library does not follow referrals by itself, so the operations stay with the server
    // named in the target.
    ldap_set_option(ld, LDAP_OPT_REFERRALS, LDAP_OPT_OFF);
    timeval tv{target.timeoutSeconds, 0};
    // The first limit bounds the connecting, the second the wait for an answer in the synchronous
    // calls. Without them a silent host could hold the caller far longer than timeoutSeconds.
    ldap_set_option(ld, LDAP_OPT_NETWORK_TIMEOUT, &tv);
    ldap_set_option(ld, LDAP_OPT_TIMEOUT, &tv);
    return answer(DirectoryStatus::Ok);
}

// What the server's root entry tells. The defaults stand when the entry cannot be read: bind then
// takes StartTLS as not offered and goes by allowPlainBind, and probeContainer finds no naming
// context.
struct RootDse {
    bool read = false;
    bool offersStartTls = false;
    int namingContexts = 0;
};

// A base search on the empty name reads the root entry. It is the first operation on the handle,
// so connection trouble shows up here. Only an unreachable server is an error; with other refusals
// the answer is Ok and dse keeps its defaults.
DirectoryAnswer readRootDse(LDAP* ld, const DirectoryTarget& target, RootDse& dse)
{
    char extension[] = "supportedExtension";
    char contexts[] = "namingContexts";
    char* attrs[] = {extension, contexts, nullptr};
    timeval tv{target.timeoutSeconds, 0};
    LDAPMessage* raw = nullptr;
    const int rc = ldap_search_ext_s(ld, "", LDAP_SCOPE_BASE, "(objectClass=*)", attrs, 0,
                                     nullptr, nullptr, &tv, 1, &raw);
    // Taken over before rc is looked at, because a search can hand back a message together with an
    // error code, and that message has to be freed too.
    LdapResult result(raw);
    if (unreachable(rc))
        return failure(rc, "search");
    // A server that keeps its root entry to itself offers nothing we could rely on.
    if (rc != LDAP_SUCCESS)
        return answer(DirectoryStatus::Ok);
    LDAPMessage* entry = ldap_first_entry(ld, result.get());
    if (!entry)
        return answer(DirectoryStatus::Ok);
    dse.read = true;
    if (berval** values = ldap_get_values_len(ld, entry, extension)) {
        for (berval** v = values; *v; ++v) {
            // The values are counted bytes, not C strings, so the length is compared first. sizeof
            // counts the closing zero, hence the minus one: 23 - 1 = 22 characters.
            if ((*v)->bv_len == sizeof(kStartTlsOid) - 1
                && QByteArray((*v)->bv_val, int((*v)->bv_len)) == kStartTlsOid)
                dse.offersStartTls = true;
        }
        ldap_value_free_len(values);
    }
    if (berval** values = ldap_get_values_len(ld, entry, contexts)) {
        dse.namingContexts = ldap_count_values_len(values);
        ldap_value_free_len(values);
    }
    return answer(DirectoryStatus::Ok);
}

// Overwrites a secret's bytes before they are released.
void wipe(QByteArray& bytes)
{
    // The bytes are overwritten first because clear only lets go of the buffer. The array must not
    // be shared: fill would then detach and overwrite a fresh copy, leaving the secret in the
    // other one.
    bytes.fill('\0');
    bytes.clear();
}

}  // namespace

DirectoryAnswer LdapDirectoryService::probeContainer(const DirectoryTarget& target,
                                                     const QString& base)
{
    LdapHandle ld;
    if (DirectoryAnswer a = open(target, ld); !a.ok())
        return a;
    // Without a base there is no container to search, so the naming contexts of the root entry
    // answer the question instead.
    if (base.isEmpty()) {
        RootDse dse;
        if (DirectoryAnswer a = readRootDse(ld.get(), target, dse); !a.ok())
            return a;
        return dse.namingContexts > 0
                   ? answer(DirectoryStatus::Ok)
                   : answer(DirectoryStatus::Failed, QStringLiteral("no naming context"));
    }
    // "1.1" is LDAP's way of asking for no attributes; the mere presence of an entry is enough
    // here.
    char noAttributes[] = "1.1";
    char* attrs[] = {noAttributes, nullptr};
    timeval tv{target.timeoutSeconds, 0};
    LDAPMessage* raw = nullptr;
    const QByteArray baseDn = base.toUtf8();
    const int rc = ldap_search_ext_s(ld.get(), baseDn.constData(), LDAP_SCOPE_ONELEVEL,
                                     "(objectClass=*)", attrs, 1, nullptr, nullptr, &tv, 1, &raw);
    LdapResult result(raw);
    // The search asks for at most one entry, so a container with two or more may end with the size
    // limit exceeded although an entry was delivered. That is a success here, and the count below
    // decides.
    if (rc != LDAP_SUCCESS && rc != LDAP_SIZELIMIT_EXCEEDED)
        return failure(rc, "search");
    return ldap_count_entries(ld.get(), result.get()) > 0
               ? answer(DirectoryStatus::Ok)
               : answer(DirectoryStatus::Failed, QStringLiteral("the container is empty"));
}

// The order matters: the root entry is read first, then the connection is encrypted or the plain
// bind checked against allowPlainBind, and only after that does the password go out. A name or
// password that is empty returns before a handle is opened.
DirectoryAnswer LdapDirectoryService::bind(const DirectoryTarget& target, const QString& bindName,
                                           const QString& password)
{
    if (bindName.isEmpty() || password.isEmpty())
        return answer(DirectoryStatus::InvalidCredentials,
                      QStringLiteral("a bind needs a name and a password"));
    LdapHandle ld;
    if (DirectoryAnswer a = open(target, ld); !a.ok())
        return a;
    RootDse dse;
    if (DirectoryAnswer a = readRootDse(ld.get(), target, dse); !a.ok())
        return a;
    if (dse.offersStartTls) {
        // Offered means required: a failed handshake never falls back to a plain bind.
        const int rc = ldap_start_tls_s(ld.get(), nullptr, nullptr);
        if (rc != LDAP_SUCCESS)
            return failure(rc, "StartTLS");
    } else if (!target.allowPlainBind) {
        return answer(DirectoryStatus::TlsUnavailable,
                      QStringLiteral("the server offers no StartTLS"));
    }
    const QByteArray name = bindName.toUtf8();
    QByteArray secret = password.toUtf8();
    // credentials points into secret without copying, so secret must stay unchanged until the bind
    // has returned.
    berval credentials{ber_len_t(secret.size()), secret.data()};
    const int rc = ldap_sasl_bind_s(ld.get(), name.constData(), LDAP_SASL_SIMPLE, &credentials,
                                    nullptr, nullptr, nullptr);
    // Wiped before rc is examined, so that success, refusal and failure alike leave no password in
    // this buffer.
    wipe(secret);
    if (rc == LDAP_SUCCESS)
        return answer(DirectoryStatus::Ok);
    // Kept apart from other errors so that a caller can tell a refused name or password from a
    // fault of the server or the connection.
    if (rc == LDAP_INVALID_CREDENTIALS)
        return answer(DirectoryStatus::InvalidCredentials, errorText(rc));
    return failure(rc, "bind");
}

}  // namespace pelor
