// SPDX-License-Identifier: GPL-3.0-or-later
// The working state of the window "归档自增字段设置": the chosen table and level, its fields
// with their ticks in "设置自增字段" and "设置分类字段", and the save of the level's "<L>_ZZ"
// and "<L>_FL" rows of D_PATHCONFIG<c> as one unit.
#pragma once

#include "core/Lookups.h"

#include <QList>

namespace pelor {

struct Session;

class ArchivingIncrementSetup {
public:
    explicit ArchivingIncrementSetup(Session& session);

    // A node of the archive-type tree: code, level digit (1, 2, 3; anything else for a type
    // node) and table.
    void ChooseNode(int code, int level, const QString& table);
    const TArrColInfo& Fields() const { return m_fields; }
    const QList<bool>& SerialTicks() const { return m_serial; }
    const QList<bool>& ClassTicks() const { return m_class; }
    void SetSerialTicked(int i, bool on);
    void SetClassTicked(int i, bool on);

    // "确定": writes the level's rows and tells the outcome; the window closes afterwards. False
    // when nothing was chosen or the save failed.
    bool Save();

private:
    Session& m_session;
    int m_code = 0;
    int m_level = 0;
    QString m_table;
    TArrColInfo m_fields;
    QList<bool> m_serial;
    QList<bool> m_class;
};

}  // namespace pelor
