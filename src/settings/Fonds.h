// SPDX-License-Identifier: GPL-3.0-or-later
// The fonds of S_QZH as the fonds manager lists and edits them. The list is small (one row per
// institution), so it is read whole; every change is written at once and the list follows it.
#pragma once

#include "core/Session.h"

#include <QList>
#include <QString>

namespace pelor {

struct FondsRow {
    int Did = 0;
    QString Qzh;
    QString Qzmc;
    QString Bz;
    bool IsDef = false;
};

class FondsList {
public:
    explicit FondsList(Session& session) : m_s(session) {}

    // Reads S_QZH by fonds number; false (list closed) when the query fails.
    bool Open();
    bool IsOpen() const { return m_open; }
    const QList<FondsRow>& Rows() const { return m_rows; }

    // The action states of the manager.
    bool CanAdd() const { return m_open; }
    bool CanChange() const { return m_open && !m_rows.isEmpty(); }

    // "删除" on a row: the default fonds is refused, the user is asked, the row goes.
    bool Delete(int index);
    // "确定" of the fonds dialog; false (with its message shown) keeps the dialog open. Add:
    // appends the new row and answers its index in *index.
    bool Add(const QString& qzh, const QString& qzmc, const QString& bz, int* index = nullptr);
    bool Edit(int index, const QString& qzmc, const QString& bz);

private:
    Session& m_s;
    QList<FondsRow> m_rows;
    bool m_open = false;
};

}  // namespace pelor
