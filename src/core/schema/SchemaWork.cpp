// SPDX-License-Identifier: GPL-3.0-or-later
#include "SchemaWork.h"

#include "core/DbRoutines.h"

#include <utility>

namespace pelor {

// Runs schema changes in one locked transaction and delays message boxes until it is over. The
// SchemaWork constructor opens the transaction and takes the lock, the caller works through
// session() and then calls commit, and the destructor rolls back whatever is still open before it
// releases the boxes.
void HeldPrompter::message(const QString& caption, const QString& text, BoxIcon icon)
{
    m_held.append({caption, text, icon});
}

bool HeldPrompter::question(const QString& caption, const QString& text)
{
    return m_target.question(caption, text);
}

std::optional<QString> HeldPrompter::password(const QString& caption, const QString& prompt,
                                              bool confirm)
{
    return m_target.password(caption, prompt, confirm);
}

void HeldPrompter::release()
{
    // The list is emptied before the first box is shown, so a message arriving meanwhile cannot
    // disturb the loop.
    const QList<Box> boxes = std::exchange(m_held, {});
    for (const Box& b : boxes)
        m_target.message(b.caption, b.text, b.icon);
}

// The session refers to m_prompter, so m_prompter must stay declared before m_session.
SchemaWork::SchemaWork(const Session& session)
    : m_prompter(session.prompter),
      m_session{session.dm, m_prompter, session.clock, session.programEnd, session.programDir,
                session.state}
{
    Database& db = m_session.db();
    if (!db.begin()) {
        m_error = db.lastError();
        return;
    }
    m_open = true;
    // Kinds without an advisory lock lock the table catalogue; before the first use has made
    // it there is nothing to lock, and nobody else can have made anything either.
    if (!TakeLock(db, db.dialect().workLock(kSchemaWriterLock, QStringLiteral("S_ALL")))
        && TableExists(db, QStringLiteral("S_ALL"))) {
        m_error = db.lastError();
        db.rollback();
        m_open = false;
        return;
    }
    m_ok = true;
}

SchemaWork::~SchemaWork()
{
    if (m_open)
        m_session.db().rollback();
    m_prompter.release();
}

bool SchemaWork::commit()
{
    if (!m_open)
        return false;
    // Cleared before the attempt, so a second commit returns false and the destructor does not
    // roll back.
    m_open = false;
    Database& db = m_session.db();
    if (db.commit())
        return true;
    m_error = db.lastError();
    return false;
}

bool SchemaStep(Database& db, const std::function<bool()>& body)
{
    // A body that answers false is rolled back here, and the caller learns of it only through the
    // return value.
    Transaction step(db);
    if (!step.ok())
        return false;
    if (body())
        return step.commit();
    step.rollback();
    return false;
}

}  // namespace pelor
