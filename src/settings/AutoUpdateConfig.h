// SPDX-License-Identifier: GPL-3.0-or-later
// The update server the clients update their program files from: the one row of S_AUTOUPDATE,
// which the start-up check reads, and the rules of its window.
#pragma once

#include <QDate>
#include <QString>

namespace pelor {

struct Session;

struct AutoUpdateFields {
    QString server;
    QString user;
    QString password;  // in clear
    QString folder;
    QString port = QStringLiteral("21");
    QDate version;
    bool automatic = false;
};

// The window's field widths.
inline constexpr int kUpdateServerChars = 64;
inline constexpr int kUpdateUserChars = 16;
inline constexpr int kUpdatePasswordChars = 16;

// VERSION as it is written (the form the start-up check reads on every client), and as it is
// read: that form, or the short dates of earlier clients.
QString VersionText(const QDate& d);
QDate ReadVersion(const QString& text);

class AutoUpdateView {
public:
    virtual ~AutoUpdateView() = default;
    virtual AutoUpdateFields Fields() const = 0;
    virtual void ShowFields(const AutoUpdateFields& f) = 0;
};

class AutoUpdateLogic {
public:
    AutoUpdateLogic(Session& session, AutoUpdateView& view);

    // Fills the fields from the row; without one they keep their presets (the date: today).
    void Show();
    void Save();
    void Delete();
    void Test();

private:
    Session& m_s;
    AutoUpdateView& m_view;
};

}  // namespace pelor
