// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArchivingIncrementSetup.h"

#include "core/DbRoutines.h"
#include "core/Query.h"
#include "core/RowNumbers.h"
#include "core/Session.h"
#include "core/Text.h"
#include "settings/ArchiveRuleFields.h"

#include <QSet>

namespace pelor {

namespace {

const QString kCaption = QStringLiteral("系统提示");

bool isLevel(int level) { return level >= 1 && level <= 3; }

}  // namespace

ArchivingIncrementSetup::ArchivingIncrementSetup(Session& session) : m_session(session) {}

void ArchivingIncrementSetup::ChooseNode(int code, int level, const QString& table)
{
    m_code = code;
    m_level = level;
    m_table = isLevel(level) ? table : QString();
    m_fields.clear();
    m_serial.clear();
    m_class.clear();
    if (m_table.isEmpty())
        return;
    ReadRuleFields(m_session, m_table, FieldScope::NotSystem, m_fields);
    const QString digit = QString::number(level);
    QSet<QString> serial;
    QSet<QString> classes;
    Query q(m_session.db());
    if (q.open(QStringLiteral("SELECT PATHNAME,PATHVALUE FROM D_PATHCONFIG") + QString::number(code)
                   + QStringLiteral(" WHERE PATHNAME IN (?,?)"),
               {digit + QStringLiteral("_ZZ"), digit + QStringLiteral("_FL")})) {
        for (; !q.eof(); q.next()) {
            const QString value = TrimLow(q.text(QStringLiteral("PATHVALUE"))).toUpper();
            if (TrimLow(q.text(QStringLiteral("PATHNAME"))).endsWith(QStringLiteral("_ZZ")))
                serial.insert(value);
            else
                classes.insert(value);
        }
    }
    for (const TColInfo& f : m_fields) {
        m_serial.append(serial.contains(f.FieldName.toUpper()));
        m_class.append(classes.contains(f.FieldName.toUpper()));
    }
}

void ArchivingIncrementSetup::SetSerialTicked(int i, bool on)
{
    if (i >= 0 && i < m_serial.size())
        m_serial[i] = on;
}

void ArchivingIncrementSetup::SetClassTicked(int i, bool on)
{
    if (i >= 0 && i < m_class.size())
        m_class[i] = on;
}

bool ArchivingIncrementSetup::Save()
{
    if (m_table.isEmpty())
        return false;
    const QString table = QStringLiteral("D_PATHCONFIG") + QString::number(m_code);
    const QString digit = QString::number(m_level);
    QList<QVariantList> rows;
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_serial[i])
            rows.append({digit + QStringLiteral("_ZZ"), m_fields[i].FieldName});
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_class[i])
            rows.append({digit + QStringLiteral("_FL"), m_fields[i].FieldName});

    // One unit: a failure leaves the former rows.
    Database& db = m_session.db();
    bool saved = false;
    {
        Transaction tx(db);
        saved = tx.ok() && IsPlainIdentifier(table)
                && db.exec(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE PATHNAME IN (?,?)"),
                           {digit + QStringLiteral("_ZZ"), digit + QStringLiteral("_FL")});
        if (saved && !rows.isEmpty())
            saved = InsertNumberedRows(db, table, int(rows.size()), [&](int did) {
                        for (qsizetype i = 0; i < rows.size(); ++i)
                            if (!db.exec(QStringLiteral("INSERT INTO ") + table
                                             + QStringLiteral("(DID,PATHNAME,PATHVALUE) VALUES(?,?,?)"),
                                         QVariantList{did + int(i)} + rows[i]))
                                return false;
                        return true;
                    }) >= 0;
        saved = saved && tx.commit();
    }
    m_session.prompter.message(kCaption,
                               saved ? QStringLiteral("设置成功。") : QStringLiteral("设置失败，请重新尝试或与管理员联系。"),
                               BoxIcon::Information);
    return saved;
}

}  // namespace pelor
