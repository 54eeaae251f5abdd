// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/users/UserRecord.h"

#include "admin/users/PersonalTexts.h"
#include "admin/users/UserTexts.h"
#include "core/AdminLog.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/RowNumbers.h"
#include "core/Session.h"
#include "core/SqlBinds.h"
#include "core/Text.h"
#include "core/UserState.h"
#include "core/login/LoginSettings.h"
#include "core/schema/SuperUser.h"

namespace pelor {

// Holds one S_USER row twice, as loaded and as edited, and derives the UPDATE from the difference.
// Load must run first: it decides between a new and an existing user, learns which columns the
// table has and fills both copies. The setters touch only the edited copy. Save then checks roles,
// passwords and code, and writes the row through writeRow together with its role and log row in
// one transaction. After a commit the edited copy becomes the loaded one, so the same object can
// be saved again.
const QList<UserTextField> kUserTextFields{
    {"*姓名：", "USERNAME"},   {"EMAIL:", "EMAIL"},   {"办公电话：", "TEL_O"},  {"办公地址：", "ADDR_O"},
    {"家庭电话：", "TEL_H"},   {"家庭地址：", "ADDR_H"}, {"移动电话：", "TEL_M"}, {"磁卡号码：", "CARD"},
    {"QQ号：", "QQ"},          {"备注：", "BZ"},
};

namespace {

const QString kAdminLogTable = QStringLiteral("S_CREATEAdminLOG");
const QStringList kFlags{QStringLiteral("ISLSYH"), QStringLiteral("CHECKMAC"), QStringLiteral("ISEMPOWER")};
const QStringList kDates{QStringLiteral("YXQSRQ"), QStringLiteral("YXZZRQ")};

// Every column the dialog edits besides the code and the password.
QStringList editedColumns()
{
    QStringList columns;
    for (const UserTextField& f : kUserTextFields)
        columns << QLatin1String(f.column);
    // The code and the password stay out because writeRow adds them by rules of their own.
    return columns << QStringLiteral("MACINFO") << kFlags << kDates;
}

// Columns of these types are bound through IntBind in bindValue; the others, dates aside, are
// bound as text.
bool isInteger(QMetaType::Type t)
{
    return t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::UInt || t == QMetaType::ULongLong
           || t == QMetaType::Short;
}

}  // namespace

UserRecord::UserRecord(Session& session) : m_s(session) {}

bool UserRecord::Load()
{
    m_types.clear();
    m_loaded.clear();
    Roles.clear();
    Code.clear();
    // Decided here and not when UserDid is assigned, so UserDid must be set before Load; until
    // then IsNew is false.
    NewRowMark = UserDid.isEmpty() ? QStringLiteral("99") : QString();
    Query q(m_s.db());
    // A new user reads no row, only the columns.
    bool ok = q.open(QStringLiteral("SELECT * FROM S_USER WHERE DID=?"), {IntBind(UserDid)});
    if (ok) {
        for (int i = 0; i < q.columnCount(); ++i) {
            // Upper-cased because HasColumn looks names up in upper case, whatever case the driver
            // reports.
            const QString column = q.columnName(i).toUpper();
            m_types.insert(column, q.columnType(column));
        }
    }
    // False for a new user, for a missing row and for a failed read; in all three cases the
    // columns fall back to empty values.
    const bool onRow = ok && !q.eof();
    auto loaded = [&](const QString& column) { return onRow ? q.value(column) : QVariant(); };
    for (const QString& column : editedColumns()) {
        if (kDates.contains(column))
            m_loaded.insert(column, AsDateTime(loaded(column)));
        else if (kFlags.contains(column))
            m_loaded.insert(column, onRow ? TrimLow(loaded(column).toString()) : QStringLiteral("0"));
        else
            m_loaded.insert(column, loaded(column).toString());
    }
    m_loaded.insert(QStringLiteral("USERCODE"), loaded(QStringLiteral("USERCODE")));
    m_loaded.insert(QStringLiteral("PASSWD"), loaded(QStringLiteral("PASSWD")));
    q.close();
    // Both copies start equal, so saving an untouched existing user updates nothing but the code.
    m_values = m_loaded;
    const QString code = m_loaded.value(QStringLiteral("USERCODE")).toString();
    // A code of blanks only leaves Code empty.
    if (!TrimLow(code).isEmpty())
        Code = code;

    if (ok && !IsNew()) {
        // The left join keeps an assignment whose role no longer exists, with an empty name.
        // DISTINCT folds repeated assignments of the same role into one, so they don't trip the
        // one-role check in Save.
        ok = q.open(QStringLiteral("SELECT DISTINCT S_USERROLE.JSID, S_ROLE.JSMC FROM S_USERROLE LEFT JOIN S_ROLE ON "
                                   "S_ROLE.DID=S_USERROLE.JSID WHERE S_USERROLE.YHID=? ORDER BY S_USERROLE.JSID"),
                    {IntBind(UserDid)});
        for (; ok && !q.eof(); q.next())
            Roles.append({q.value(0).toInt(), q.value(1).toString()});
    }
    return ok;
}

QString UserRecord::Text(const QString& column) const { return m_values.value(column).toString(); }

// Stored as a string, as Load stores it, so typing the loaded text back counts as no change.
void UserRecord::SetText(const QString& column, const QString& text) { m_values.insert(column, text); }

QDateTime UserRecord::Date(const QString& column) const { return m_values.value(column).toDateTime(); }

// The time of day is dropped: a stored 08:30 set to the same day becomes 00:00 and is written as a
// change. An invalid date gives an invalid date-time, which bindValue turns into null.
void UserRecord::SetDate(const QString& column, const QDate& date) { m_values.insert(column, QDateTime(date, QTime(0, 0))); }

QString UserRecord::TemporaryText() const
{
    // Anything but "1", an empty value included, shows as no.
    return Text(QStringLiteral("ISLSYH")) == QLatin1String("1") ? usertexts::kYes : usertexts::kNo;
}

void UserRecord::SetTemporaryText(const QString& text)
{
    SetText(QStringLiteral("ISLSYH"), text == usertexts::kYes ? QStringLiteral("1") : QStringLiteral("0"));
}

QString UserRecord::PasswordMask() const
{
    // Eight characters nobody types, so that a typed password is never taken for the mask.
    return IsNew() ? QString() : QString(8, QChar(0x25CF));
}

bool UserRecord::ReadReference(QStringList& headers, QList<QStringList>& rows) const
{
    const Dialect& d = m_s.dialect();
    // Set before the select because they serve as its column aliases; after a failed read the
    // headers are therefore filled and the rows empty.
    headers = QStringList{QStringLiteral("用户名称"), QStringLiteral("用户姓名")};
    rows.clear();
    Query q(m_s.db());
    if (!q.open(QStringLiteral(" select usercode as %1,username as %2 from s_user")
                    .arg(d.quoteAlias(headers[0]), d.quoteAlias(headers[1]))))
        return false;
    for (; !q.eof(); q.next())
        rows.append({q.value(0).toString(), q.value(1).toString()});
    return true;
}

QVariant UserRecord::bindValue(const QString& column, const QVariant& value) const
{
    // A column of unknown type is treated as text.
    const QMetaType::Type type = m_types.value(column, QMetaType::QString);
    if (kDates.contains(column)) {
        const QDateTime t = value.toDateTime();
        // An empty date is bound as a null that still carries the date-time type.
        return t.isValid() ? QVariant(t) : QVariant(QMetaType(QMetaType::QDateTime));
    }
    if (isInteger(type))
        return IntBind(value.toString());
    const QString text = value.toString();
    // A null QString would be bound as NULL; an empty one that is not null stands for a cleared
    // text.
    return text.isNull() ? QString(QLatin1String("")) : text;
}

bool UserRecord::writeRow(int did, const QString& passwd, bool* missing)
{
    Database& db = m_s.db();
    QStringList columns;
    QVariantList values;
    for (const QString& column : editedColumns()) {
        // Skipped so that the statement never names a column this database's S_USER lacks.
        if (!HasColumn(column))
            continue;
        const QVariant now = m_values.value(column);
        // A new row takes what was set; an existing one only what changed.
        const bool write = IsNew() ? !(now.toString().isEmpty() && !now.toDateTime().isValid())
                                   : now != m_loaded.value(column);
        if (write) {
            columns << column;
            values << bindValue(column, now);
        }
    }
    if (IsNew()) {
        // These four lead the list and their values lead below in the same order; the placeholders
        // match by position only.
        columns = QStringList{QStringLiteral("DID"), QStringLiteral("PID"), QStringLiteral("USERCODE"),
                              QStringLiteral("PASSWD")}
                  + columns;
        values = QVariantList{did, IntBind(GroupDid), Code, passwd} + values;
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        return db.exec(QStringLiteral("INSERT INTO S_USER(%1) VALUES(%2)").arg(columns.join(QLatin1Char(',')),
                                                                                 marks.join(QLatin1Char(','))),
                       values);
    }
    // The code is copied into the row on every save; the password only when it changed.
    columns.prepend(QStringLiteral("USERCODE"));
    // Put in front in both lists, to keep each value at its column's position.
    values.prepend(Code);
    // Compares stored forms. A box left at its mask hands the loaded form back, so PASSWD stays
    // out of the UPDATE.
    if (passwd != m_loaded.value(QStringLiteral("PASSWD")).toString()) {
        columns << QStringLiteral("PASSWD");
        values << passwd;
    }
    QStringList sets;
    for (const QString& c : columns)
        sets << c + QStringLiteral("=?");
    // The row number goes last, for the placeholder in the WHERE clause that follows the SET list.
    const int rows = db.execCount(QStringLiteral("UPDATE S_USER SET %1 WHERE DID=?").arg(sets.join(QLatin1Char(','))),
                                  values << did);
    *missing = rows == 0;
    // Any count but one fails the save. Zero also sets the missing mark, so that Save reports the
    // absent user and not the database's last error.
    return rows == 1;
}

UserRecord::SaveResult UserRecord::Save(const QString& password, const QString& confirm)
{
    Prompter& p = m_s.prompter;
    // 1. One role per user.
    if (Roles.size() > 1) {
        // Only more than one role is refused. With none, the save removes the user's role rows and
        // adds no new one.
        MsgInfo(p, usertexts::kTooManyRoles);
        return SaveResult::TooManyRoles;
    }
    // 2. and 3. A box still holding its mask keeps the stored password; a typed one gives the
    // stored form of the text. GBK must be able to spell it, as the login and older clients
    // compare its GBK bytes.
    const bool digest = PasswordDigestSwitch(m_s.programDir);
    const QString stored = m_loaded.value(QStringLiteral("PASSWD")).toString();
    const QString mask = PasswordMask();
    // The mask is no password text, so it is exempt from the spelling check.
    if ((password != mask && !GbkEncodes(password)) || (confirm != mask && !GbkEncodes(confirm))) {
        MsgInfo(p, usertexts::kUnknownCharacter);
        return SaveResult::UnknownCharacter;
    }
    // Typing in only one box of an existing user compares the new form with the stored one, so the
    // save is refused unless both are equal.
    const QString first = password == mask ? stored : LoginPasswordForm(password, digest);
    const QString second = confirm == mask ? stored : LoginPasswordForm(confirm, digest);
    if (first != second) {
        MsgInfo(p, usertexts::kPasswordsDiffer);
        return SaveResult::PasswordsDiffer;
    }
    // 4. and 5. The code is unique without regard to case, as the login finds users; whether it
    // existed before (the log's operation) is asked exactly.
    Database& db = m_s.db();
    const Dialect& d = m_s.dialect();
    bool ok = true;
    QString sameCode = QStringLiteral("SELECT COUNT(*) FROM S_USER WHERE ") + d.equalsIgnoringCase(QStringLiteral("USERCODE"));
    QVariantList binds{Code};
    if (!IsNew()) {
        // Leaves the user's own row out of the count, or keeping his code would be refused as a
        // duplicate.
        sameCode += QStringLiteral(" AND DID<>?");
        binds << IntBind(UserDid);
    }
    const int others = db.scalar(sameCode, binds, &ok).toInt();
    // Must be asked before the row is written; afterwards a new user's own row would be counted
    // and the log would call the creation a change.
    const bool existed = ok && db.scalar(QStringLiteral("SELECT COUNT(*) FROM S_USER WHERE USERCODE=?"), {Code}, &ok).toInt() > 0;
    // Checked before the counts are used, because a failed count reads as 0 and would pass for a
    // free code.
    if (!ok) {
        MsgWarn(p, db.lastError());
        return SaveResult::Failed;
    }
    if (others > 0) {
        MsgInfo(p, usertexts::kCodeExists);
        return SaveResult::CodeExists;
    }
    QString detail;
    // At most one role is left at this point, so the first is the whole list; without a role the
    // log gets no detail.
    if (!Roles.isEmpty())
        detail = QStringLiteral("用户CODE=") + Code + QStringLiteral("赋权角色ID=") + QString::number(Roles.first().did)
                 + QStringLiteral(";角色名称变更为：") + Roles.first().name;
    const TCurrentUser& me = StateOf(m_s).CurrentUser;

    // 6. to 8. in one transaction: the row, its role and the log row.
    QString error;
    bool saved = false;
    bool missing = false;
    // For a new user this is only a placeholder until the insert yields the row's number.
    int did = IntOf(UserDid).value_or(-1);
    // Done before the transaction opens, so the rollback below doesn't cover it.
    if (EnsureAdminLogTable(m_s, kAdminLogTable)) {
        Transaction tx(db);
        ok = tx.ok();
        if (ok && IsNew()) {
            // The helper supplies the number and writeRow inserts with it; a negative result means
            // that no row was written.
            did = InsertNumberedRow(db, QStringLiteral("S_USER"), [&](int n) { return writeRow(n, first, &missing); });
            ok = did >= 0;
        } else if (ok) {
            ok = writeRow(did, first, &missing);
        }
        // The role is replaced by deleting and inserting. This follows the row's insert because a
        // new user's number is known only then.
        ok = ok && db.exec(QStringLiteral("DELETE FROM S_USERROLE WHERE YHID=?"), {did});
        for (const UserRole& role : Roles) {
            // After a failure ok stays false, and each later step is skipped by the short circuit.
            ok = ok && InsertNumberedRow(db, QStringLiteral("S_USERROLE"), [&](int n) {
                          return db.exec(QStringLiteral("INSERT INTO S_USERROLE(DID,YHID,JSID) VALUES(?,?,?)"),
                                         {n, did, role.did});
                      }) >= 0;
        }
        // Written inside the transaction, so a save that is rolled back leaves no log row.
        ok = ok
             && (existed ? WriteAdminLog(m_s, usertexts::kChanged, usertexts::kUserTable, usertexts::kUserTableName,
                                         usertexts::kChangedContent + detail, me.UserCode, me.UserName,
                                         usertexts::kChangedRemark)
                         : WriteAdminLog(m_s, usertexts::kCreated, usertexts::kUserTable, usertexts::kUserTableName,
                                         usertexts::kCreatedContent + detail, me.UserCode, me.UserName,
                                         usertexts::kCreatedRemark));
        // A failed commit counts as a failed save and takes the same rollback path.
        saved = ok && tx.commit();
        if (!saved) {
            // Kept before the rollback, whose own words would replace the failure's.
            error = missing ? personaltexts::kNoUserRow : db.lastError();
            tx.rollback();
        }
    } else {
        // No transaction was opened here, so there is nothing to roll back.
        error = db.lastError();
    }
    // The message comes after the transaction ended, the rows as they were.
    if (!saved) {
        MsgWarn(p, error);
        return SaveResult::Failed;
    }
    // Reached only after the commit; a failed save leaves the object unchanged and can be tried
    // again.
    UserDid = QString::number(did);
    // From here IsNew is false, so a second save updates the row instead of inserting another.
    NewRowMark.clear();
    m_values.insert(QStringLiteral("USERCODE"), Code);
    // The stored form, not the typed text, so that a mask in the next save keeps this password.
    m_values.insert(QStringLiteral("PASSWD"), first);
    // The next save writes only what is edited after this one.
    m_loaded = m_values;
    return SaveResult::Saved;
}

}  // namespace pelor
