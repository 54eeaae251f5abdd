// SPDX-License-Identifier: GPL-3.0-or-later
// One user as the user dialog "用户" creates or edits him: his S_USER row, his password in the
// form the login compares, and his one role. Every check runs before anything is written; the
// row, the role row and the administration log row are then written in one transaction.
#pragma once

#include "admin/users/RolePicker.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace pelor {

struct Session;

// The plain text fields of page "用户基本信息", by label and column, in the order shown.
struct UserTextField {
    const char* label;
    const char* column;
};
extern const QList<UserTextField> kUserTextFields;

class UserRecord {
public:
    enum class SaveResult { Saved, TooManyRoles, PasswordsDiffer, UnknownCharacter, CodeExists, Failed };

    explicit UserRecord(Session& session);

    // Set by the caller: UserDid of the user to edit, or empty with GroupDid for a new user.
    // After a save UserDid is the row's number.
    QString UserDid;
    QString GroupDid;
    // "99" while the dialog is for a user not yet written.
    QString NewRowMark;

    // Reads the row, its roles and the columns S_USER has; false when the row cannot be read
    // (an existing user then shows empty).
    bool Load();
    bool IsNew() const { return NewRowMark == QLatin1String("99"); }
    bool HasColumn(const QString& column) const { return m_types.contains(column.toUpper()); }

    // The column values as the controls show and change them: texts for the text fields and
    // the flags ("1"/"0"), date-times for the dates (null while empty).
    QString Text(const QString& column) const;
    void SetText(const QString& column, const QString& text);
    QDateTime Date(const QString& column) const;
    void SetDate(const QString& column, const QDate& date);
    // The code edit: the row's code unless it is blank.
    QString Code;

    // "是" for a temporary user, else "否"; choosing one sets ISLSYH.
    QString TemporaryText() const;
    void SetTemporaryText(const QString& text);

    // What both password boxes open with: for an existing user a fixed mask that holds nothing
    // of the stored password, for a new user nothing. A box still holding it keeps PASSWD.
    QString PasswordMask() const;

    // The role list of page "隶属于".
    QList<UserRole> Roles;

    // The reference grid: headers and rows of every user's code and name.
    bool ReadReference(QStringList& headers, QList<QStringList>& rows) const;

    // 确定 with the texts of the two password boxes. Every refusal shows its box and writes
    // nothing; Failed shows the database's message after the rollback.
    SaveResult Save(const QString& password, const QString& confirm);

private:
    QVariant bindValue(const QString& column, const QVariant& value) const;
    bool writeRow(int did, const QString& passwd, bool* missing);

    Session& m_s;
    QHash<QString, QMetaType::Type> m_types;  // S_USER's columns, upper-cased
    QHash<QString, QVariant> m_loaded;
    QHash<QString, QVariant> m_values;
};

}  // namespace pelor
