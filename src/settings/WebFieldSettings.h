// SPDX-License-Identifier: GPL-3.0-or-later
// Which user fields of an archive table the browser side shows (F_<table>.NOTINWEB): the web
// field dialog's ticks and their save.
#pragma once

#include <QList>
#include <QString>

namespace pelor {

struct Session;

struct WebField {
    QString fieldName;
    QString chName;
    bool shown = false;  // ticked: NOTINWEB 0
};

class WebFieldSettings {
public:
    explicit WebFieldSettings(Session& session) : m_s(session) {}

    // The table of the chosen node; empty for an archive-type node (the list is emptied then).
    void ChooseTable(const QString& table);
    QString Table() const { return m_table; }
    const QList<WebField>& Fields() const { return m_fields; }
    void SetShown(int index, bool shown);
    // 反选.
    void Invert();
    // 确定: writes the ticks in one transaction and tells the outcome; true when written.
    bool Confirm();

private:
    Session& m_s;
    QString m_table;
    QList<WebField> m_fields;
};

}  // namespace pelor
