// SPDX-License-Identifier: GPL-3.0-or-later
#include "LoginLogic.h"

#include "core/DbRoutines.h"
#include "core/Department.h"
#include "core/FunctionRights.h"
#include "core/LocalFiles.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/RowNumbers.h"
#include "core/Session.h"
#include "core/SharedLookups.h"
#include "core/SqlBinds.h"
#include "core/Text.h"
#include "core/UserState.h"
#include "core/login/LoginLog.h"
#include "core/login/LoginRequest.h"
#include "core/login/RecentUsers.h"
#include "core/schema/Ensure.h"
#include "core/schema/SuperUser.h"
#include "platform/CompanionLauncher.h"
#include "platform/DirectoryService.h"
#include "platform/LocalRequests.h"
#include "platform/NetworkInfo.h"

#include <QtDebug>
#include <algorithm>
#include <cstdlib>

namespace pelor {

namespace {

namespace text {
const QString enterCode = QStringLiteral("请输入用户代码!");
const QString loginLogError = QStringLiteral("打开登录日志表错误!");
const QString lockedOut = QStringLiteral("用户帐户被锁定,请与系统管理员联系!");
const QString userTableError = QStringLiteral("打开用户表错误!");
const QString wrongPassword = QStringLiteral("输入的用户名或密码不正确，请重新输入!");
const QString tooManyFailures =
    QStringLiteral("已经超过最大尝试登录次数,账号被锁定,请与系统管理员联系!");
const QString notYetValid = QStringLiteral("用户权限还未生效");
const QString expired = QStringLiteral("用户权限已过期");
const QString userTableUpdate = QStringLiteral("对不起，用户表信息更新失败,请与管理员联系。");
const QString outsideWindow =
    QStringLiteral("对不起，在当前时间段内软件不允许登录。正常登录时间为：");
const QString wrongAdapter = QStringLiteral("对不起，Mac地址验证失败，请选择正确的电脑进行登录。");
const QString noDomain = QStringLiteral("当前用户没有登陆到WINDOWS域,请重新输入用户名和密码");
const QString domainRefused = QStringLiteral("WINDOWS域验证用户名或密码错误!");
const QString addUserError = QStringLiteral("添加用户错误");
const QString directoryUnreachable = QStringLiteral("LADP连接失败，请检查配置文件中的配置信息");
const QString noStartTls =
    QStringLiteral("域服务器不支持StartTLS加密连接，设置不允许以明文发送密码，无法进行域验证。");
const QString listCleared = QStringLiteral("用户列表已被清空。");
const QString systemCaption = QStringLiteral("系统提示");
const QString defaultTitle = QStringLiteral("沐原澜川档案管理信息系统");
const QString superUserRoles = QStringLiteral("(超级用户)(多全宗管理员)");
const QString newDomainUserName = QStringLiteral("新用户");
const QString timeWindowRight = QStringLiteral("登录时间设置");

QString notRegistered(const QString& code)
{
    return QStringLiteral("用户: ") + code
           + QStringLiteral("没有在档案系统登记，请确定登录档案管理系统，并请联系档案系统管理员给您赋予相应权限");
}
}  // namespace text

constexpr int kDomainUserGroup = 1;
constexpr int kDomainUserRole = 100;
constexpr int kLogonNameBytes = 256;

// What the login needs of the S_USER row, read before the query is closed.
struct UserRow {
    QString did, pid, code, name, password, temporary, macInfo, checkMac;
    QDateTime validFrom, validTo;
    bool hasMacInfo = false;
    bool hasCheckMac = false;
};

UserRow readUserRow(const Query& q)
{
    UserRow r;
    r.did = TrimLow(q.text(QStringLiteral("DID")));
    r.pid = TrimLow(q.text(QStringLiteral("PID")));
    r.code = TrimLow(q.text(QStringLiteral("USERCODE")));
    r.name = TrimLow(q.text(QStringLiteral("USERNAME")));
    r.password = TrimLow(q.text(QStringLiteral("PASSWD")));
    r.temporary = TrimLow(q.text(QStringLiteral("ISLSYH")));
    r.validFrom = AsDateTime(q.value(QStringLiteral("YXQSRQ")));
    r.validTo = AsDateTime(q.value(QStringLiteral("YXZZRQ")));
    r.hasMacInfo = q.hasColumn(QStringLiteral("MACINFO"));
    r.hasCheckMac = q.hasColumn(QStringLiteral("CHECKMAC"));
    if (r.hasMacInfo)
        r.macInfo = TrimLow(q.text(QStringLiteral("MACINFO")));
    if (r.hasCheckMac)
        r.checkMac = TrimLow(q.text(QStringLiteral("CHECKMAC")));
    return r;
}

}  // namespace

LoginLogic::LoginLogic(Session& session, LoginView& view)
    : logonUserName(&LogonUserName),
      macAddress(&GetMacAddress),
      m_s(session),
      m_view(view),
      m_settings(LoginSettings::read(session.programDir))
{
}

LoginLogic::~LoginLogic() = default;

bool LoginLogic::Finished() const { return m_loginOk || m_s.programEnd.requested(); }

void LoginLogic::FormShow()
{
    m_settings = LoginSettings::read(m_s.programDir);
    m_loginOk = false;
    m_failCount = 0;
    m_windowFailures.clear();
    m_view.SetPasswordText(QString());

    const int listed = LoadUserList();
    if (!presetUserCode.isEmpty())
        m_view.SetUserText(presetUserCode);
    if (listed == 0 && presetUserCode.isEmpty())
        m_view.FocusUserBox();
    else
        m_view.FocusPasswordBox();

    m_title = ReadWindowTitle(m_s.programDir);
    if (m_title.isEmpty())
        m_title = text::defaultTitle;
    m_view.SetApplicationTitle(m_title);

    if (!m_settings.domainAuthentication)
        return;
    if (!CheckDomain(QString(), QString(), QString(), m_settings.path())) {
        MsgInfo(m_s.prompter, text::noDomain);
        return;
    }
    // The session's name only proposes who is logging in; the password decides.
    m_windowsUserName = CutToGbkBytes(logonUserName ? logonUserName() : QString(), kLogonNameBytes);
    if (m_windowsUserName.isEmpty() || !presetUserCode.isEmpty())
        return;
    QStringList items = m_view.UserItems();
    const Qt::CaseSensitivity cs = m_s.dialect().codeCaseSensitivity();
    if (!items.contains(m_windowsUserName, cs)) {
        items << m_windowsUserName;
        m_view.SetUserItems(items, false);
    }
    m_view.SetUserText(m_windowsUserName);
    m_view.FocusPasswordBox();
}

void LoginLogic::img1Click()
{
    if (m_busy || Finished())
        return;
    m_busy = true;
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{m_busy};

    if (TrimLow(m_view.UserText()).isEmpty()) {
        MsgInfo(m_s.prompter, text::enterCode);
        return;
    }
    if (m_settings.domainAuthentication) {
        DomainLogin(m_settings.path(), m_settings.base);
        return;
    }
    if (CheckUser()) {
        succeeded();
        return;
    }
    if (m_s.programEnd.requested())
        m_view.CloseWindow();
    else
        m_view.FocusUserBox();
}

void LoginLogic::img2Click()
{
    m_loginOk = false;
    m_view.CloseWindow();
}

void LoginLogic::Label1Click() { m_view.CloseWindow(); }

void LoginLogic::lblClearListClick()
{
    ClearRecentUsers(m_s.programDir);
    m_view.SetUserItems({}, false);
    m_s.prompter.message(text::systemCaption, text::listCleared, BoxIcon::Information);
}

void LoginLogic::cmbUserLstEnter()
{
    if (!TrimLow(m_view.UserText()).isEmpty())
        m_view.FocusPasswordBox();
}

void LoginLogic::Edit_passEnter() { img1Click(); }

void LoginLogic::WMCopyData(quint32 code, const QString& message)
{
    if (code != kLoginRequestCode || m_busy || Finished())
        return;
    AppState* state = m_s.state;
    if (state) {
        state->NavPanel = -1;
        state->NavGroup = -1;
        state->NavItem = -1;
    }
    const LoginRequest request = ParseLoginRequest(message);
    if (!request.ok)
        return;
    m_view.SetUserText(request.userCode);
    m_view.SetPasswordText(request.password);
    if (state) {
        state->NavCaption = request.navCaption;
        state->NavPanel = request.navPanel;
        state->NavGroup = request.navGroup;
        state->NavItem = request.navItem;
    }
    img1Click();
}

void LoginLogic::succeeded()
{
    m_loginOk = true;
    SaveUserList();
    m_view.CloseWindow();
}

bool LoginLogic::CheckUser()
{
    return checkUser(TrimLow(m_view.UserText()), m_view.PasswordText(), Proof::Password);
}

bool LoginLogic::lockedOut(const QString& code, bool* failed)
{
    Query q(m_s.db());
    if (!q.open(QStringLiteral("SELECT LOGINTIME FROM S_LOGIN WHERE  ")
                    + m_s.dialect().equalsIgnoringCase(QStringLiteral("USERCODE"))
                    + QStringLiteral("  AND DLLX=? ORDER BY DID"),
                {code, kLoginKindLockout})) {
        *failed = true;
        return false;
    }
    QDateTime last;
    bool any = false;
    for (; !q.eof(); q.next()) {
        last = AsDateTime(q.value(0));
        any = true;
    }
    q.close();
    if (!any || !last.isValid())
        return false;
    // Whole hours between the lockout and now, either way round, as the server tells time.
    const qint64 hours = std::llabs(last.secsTo(GetServerTime(m_s.db(), m_s.clock))) / 3600;
    return hours < kLockoutHours;
}

int LoginLogic::recordFailure(const QString& code)
{
    Database& db = m_s.db();
    if (WriteLoginLog(m_s, kLoginKindFailure, QString(), QString(), code) < 0)
        qWarning().noquote() << "pelor: a refused login could not be recorded:" << db.lastError();
    const QString sameCode = m_s.dialect().equalsIgnoringCase(QStringLiteral("USERCODE"));
    // A login, a lockout or a lifted lockout starts the count again, so that the refusals that
    // led to a lockout do not count once more after it was lifted.
    bool ok = false;
    const QVariant since = db.scalar(QStringLiteral("SELECT MAX(DID) FROM S_LOGIN WHERE ") + sameCode
                                         + QStringLiteral(" AND DLLX IN (?,?,?)"),
                                     {code, kLoginKindLogin, kLoginKindLockout, kLoginKindUnlocked}, &ok);
    if (!ok)
        return 0;
    const QDateTime from =
        GetServerTime(db, m_s.clock).addSecs(-qint64(kLockoutHours) * 3600);
    const QVariant refusals = db.scalar(
        QStringLiteral("SELECT COUNT(*) FROM S_LOGIN WHERE ") + sameCode
            + QStringLiteral(" AND DLLX=? AND LOGINTIME>? AND DID>?"),
        {code, kLoginKindFailure, from, since.isNull() ? 0 : since.toInt()}, &ok);
    return ok ? refusals.toInt() : 0;
}

bool LoginLogic::checkUser(const QString& code, const QString& password, Proof proof)
{
    Prompter& p = m_s.prompter;
    const Dialect& d = m_s.dialect();

    // 1. A recent lockout of the code ends the program.
    bool logFailed = false;
    if (lockedOut(code, &logFailed)) {
        MsgInfo(p, text::lockedOut);
        m_s.programEnd.request(1);
        return false;
    }
    if (logFailed) {
        // A log that could not be read for want of the server says so.
        MsgInfo(p, m_s.db().connectionLost() ? ConnectionMessage() : text::loginLogError);
        return false;
    }

    // 2. and 3. The user row: by code and password, or by code alone once the directory has
    // verified the password.
    UserRow row;
    bool found = false;
    {
        Query q(m_s.db());
        QString sql = QStringLiteral("SELECT * FROM S_USER\nWHERE ")
                      + d.equalsIgnoringCase(QStringLiteral("USERCODE"));
        QVariantList binds{code};
        if (proof == Proof::Password) {
            sql += QStringLiteral("\nAND PASSWD=?");
            binds << LoginPasswordForm(password, m_settings.digestPasswords);
        }
        if (!q.open(sql + QStringLiteral(" ORDER BY DID"), binds)) {
            MsgInfo(p, text::userTableError);
            return false;
        }
        found = !q.eof();
        if (found)
            row = readUserRow(q);
    }

    // 4. Five refusals of one code within the lockout period lock that code, however many
    // starts they took and whatever other codes were tried in between.
    if (!found) {
        MsgInfo(p, text::wrongPassword);
        // Counted in this window too, so that a log that cannot be written never lifts the
        // lockout.
        const int here = ++m_windowFailures[code.toUpper()];
        m_failCount = std::max(recordFailure(code), here);
        if (m_failCount >= kMaxLoginFailures) {
            MsgInfo(p, text::tooManyFailures);
            const int id = WriteLoginLog(m_s, kLoginKindLockout, QString(), QString(), code);
            if (m_s.state)
                m_s.state->LoginLogId = id;
            m_s.programEnd.request(1);
        }
        return false;
    }

    // 5. Temporary users only within their validity.
    if (row.temporary == QLatin1String("1")) {
        const QDateTime now = m_s.clock.now();
        if (row.validFrom.isValid() && now < row.validFrom) {
            MsgInfo(p, text::notYetValid);
            return false;
        }
        // A temporary user without an end date has no validity left.
        if (!row.validTo.isValid() || now > row.validTo) {
            MsgInfo(p, text::expired);
            return false;
        }
    }

    // 6. The user's part of the state is built aside and taken over only when every check
    // passed, so that a refused login leaves the logged-in user as it was.
    AppState login = m_s.state ? *m_s.state : AppState();
    login.ClearLogin();
    Session work{m_s.dm, m_s.prompter, m_s.clock, m_s.programEnd, m_s.programDir, &login};
    TCurrentUser& user = login.CurrentUser;
    user.DID = row.did;
    user.GroupDID = row.pid;
    user.UserCode = row.code;
    user.UserName = row.name;
    user.Password = row.password;
    user.QZH = GetGroupQZH(row.pid);
    user.FondsName = GetFondsName(work, user.QZH);
    user.RoleText.clear();

    // 7. The adapter columns of older databases.
    if (!EnsureUserMacColumns(m_s, row.hasMacInfo, row.hasCheckMac)) {
        MsgInfo(p, text::userTableUpdate);
        return false;
    }

    // 8. The login time window, for everybody but the super user and holders of its right.
    login.LoginTimeLimited = false;
    if (!login.IsRootUser() && !HasFunctionRight(work, user.DID, text::timeWindowRight, kAnyLibrary)) {
        login.LoginTimeLimited = true;
        QString window;
        QDateTime begin, end;
        if (CheckLoginTimeWindow(work, user.DID, window, begin, end) == 2) {
            p.message(text::systemCaption, text::outsideWindow + QStringLiteral("\n\r") + window,
                      BoxIcon::Information);
            return false;
        }
    }

    // 9. An account bound to one computer's adapter.
    if (row.hasMacInfo && row.hasCheckMac && row.checkMac == QLatin1String("1")) {
        const QString here = macAddress ? macAddress() : QString();
        if (row.macInfo.isEmpty() || row.macInfo.compare(here, Qt::CaseInsensitive) != 0) {
            MsgInfo(p, text::wrongAdapter);
            return false;
        }
    }

    // 10. The department.
    FillUserDepartment(work);

    // 11. The default roles.
    if (login.IsRootUser()) {
        user.RoleText = text::superUserRoles;
    } else {
        Query q(m_s.db());
        if (q.open(QStringLiteral("select R.JSMC from s_userrole U , s_role R where U.JSID=R.DID "
                                  "and R.ISXTMR=1 and U.yhid=? ORDER BY U.DID"),
                   {IntBind(user.DID)})) {
            for (; !q.eof(); q.next())
                user.RoleText += QLatin1Char('(') + TrimLow(q.text(QStringLiteral("JSMC")))
                                 + QLatin1Char(')');
        }
    }

    // 12. The login row.
    if (m_s.state) {
        m_s.state->AdoptLogin(login);
        m_s.state->LoginLogId = WriteLoginLog(m_s, kLoginKindLogin, QString(), user.UserName,
                                              user.UserCode);
    }
    return true;
}

QString LoginLogic::GetGroupQZH(const QString& groupDid)
{
    Query q(m_s.db());
    if (!q.open(QStringLiteral("select QZH from S_GROUP where DID=?"), {IntBind(groupDid)}) || q.eof())
        return {};
    return TrimLow(q.text(QStringLiteral("QZH")));
}

int LoginLogic::LoadUserList()
{
    const QStringList users = LoadRecentUsers(m_s.programDir);
    if (users.isEmpty())
        return 0;
    m_view.SetUserItems(users, true);
    return int(users.size());
}

void LoginLogic::SaveUserList()
{
    if (!SaveRecentUsers(m_s.programDir, m_view.UserItems(), m_view.UserText(),
                         m_s.dialect().codeCaseSensitivity()))
        qWarning("pelor: the recent-user list could not be written");
}

LoginLogic::DomainCheck LoginLogic::checkDomain(const QString& userName, const QString& password,
                                                const QString& base, const QString& path)
{
    Prompter& p = m_s.prompter;
    DirectoryTarget target;
    target.host = DirectoryHostOfPath(path);
    target.allowPlainBind = m_settings.allowPlainBind;
    // The probe at show answers yes or no; the window says what a no means.
    if (userName.isEmpty()) {
        if (!directory || target.host.isEmpty())
            return DomainCheck::Refused;
        return directory->probeContainer(target, base).ok() ? DomainCheck::Verified
                                                             : DomainCheck::Refused;
    }
    if (!directory || target.host.isEmpty()) {
        MsgWarn(p, text::directoryUnreachable);
        return DomainCheck::Failed;
    }
    const DirectoryAnswer a = directory->bind(target, m_settings.bindName(userName), password);
    switch (a.status) {
    case DirectoryStatus::Ok:
        return DomainCheck::Verified;
    case DirectoryStatus::InvalidCredentials:
        return DomainCheck::Refused;
    case DirectoryStatus::Unreachable:
        MsgWarn(p, text::directoryUnreachable);
        return DomainCheck::Failed;
    case DirectoryStatus::TlsUnavailable:
        MsgWarn(p, text::noStartTls);
        return DomainCheck::Failed;
    case DirectoryStatus::Failed:
        MsgWarn(p, a.detail);
        return DomainCheck::Failed;
    }
    return DomainCheck::Failed;
}

bool LoginLogic::CheckDomain(const QString& userName, const QString& password, const QString& base,
                             const QString& path)
{
    return checkDomain(userName, password, base, path) == DomainCheck::Verified;
}

bool LoginLogic::LdapBind(const QString& userName, const QString& password, const QString& base,
                          const QString& path)
{
    // Without a password a bind would be anonymous and prove nothing.
    if (userName.isEmpty() || password.isEmpty())
        return false;
    return checkDomain(userName, password, base, path) == DomainCheck::Verified;
}

void LoginLogic::DomainLogin(const QString& path, const QString& base)
{
    Prompter& p = m_s.prompter;
    const QString code = TrimLow(m_view.UserText());
    const QString password = m_view.PasswordText();
    const DomainCheck check = password.isEmpty() ? DomainCheck::Refused
                                                 : checkDomain(code, password, base, path);
    if (check == DomainCheck::Failed)
        return;
    if (check == DomainCheck::Refused) {
        MsgInfo(p, text::domainRefused);
        return;
    }

    // The directory verified the code: it is the one looked up.
    bool known = false;
    {
        Query q(m_s.db());
        if (!q.open(QStringLiteral(" SELECT PASSWD FROM S_USER WHERE ")
                        + m_s.dialect().equalsIgnoringCase(QStringLiteral("USERCODE")),
                    {code})) {
            MsgInfo(p, text::userTableError);
            return;
        }
        known = !q.eof();
    }
    if (!known) {
        if (!AddDomainUser(code))
            return;
        MsgInfo(p, text::notRegistered(code));
        m_view.SetUserText(code);
        if (launcher)
            launcher->start(QStringLiteral("ldapupdate.exe"), {code});
        return;
    }
    if (checkUser(code, QString(), Proof::DirectoryBind)) {
        succeeded();
        return;
    }
    if (m_s.programEnd.requested())
        m_view.CloseWindow();
    else
        m_view.FocusUserBox();
}

std::optional<QString> LoginLogic::domainUserPassword()
{
    if (m_domainPassword)
        return m_domainPassword;
    QString password = m_settings.domainUserPassword;
    if (TrimLow(password).isEmpty()) {
        const std::optional<QString> typed = m_s.prompter.password(
            QStringLiteral("域用户初始密码"), QStringLiteral("请输入自动创建的域用户的初始密码："), true);
        if (!typed || typed->isEmpty())
            return std::nullopt;
        password = *typed;
    }
    m_domainPassword = LoginPasswordForm(password, m_settings.digestPasswords);
    return m_domainPassword;
}

bool LoginLogic::AddDomainUser(const QString& userCode)
{
    const std::optional<QString> stored = domainUserPassword();
    if (!stored) {
        MsgWarn(m_s.prompter, text::addUserError);
        return false;
    }
    Database& db = m_s.db();
    Transaction t(db);
    bool ok = t.ok();
    int userDid = -1;
    if (ok) {
        userDid = InsertNumberedRow(db, QStringLiteral("S_USER"), [&](int did) {
            return db.exec(QStringLiteral(" INSERT INTO S_USER(DID,PID,usercode,username,passwd)"
                                          "VALUES(?,?,?,?,?)"),
                           {did, kDomainUserGroup, userCode, text::newDomainUserName, *stored});
        });
        ok = userDid >= 0;
    }
    if (ok) {
        ok = InsertNumberedRow(db, QStringLiteral("S_USERROLE"), [&](int did) {
                 return db.exec(QStringLiteral(" INSERT INTO S_USERROLE(DID,YHID,JSID)VALUES(?,?,?)"),
                                {did, userDid, kDomainUserRole});
             }) >= 0;
    }
    if (ok)
        ok = t.commit();
    if (!ok) {
        t.rollback();
        MsgWarn(m_s.prompter, text::addUserError);
    }
    return ok;
}

}  // namespace pelor
