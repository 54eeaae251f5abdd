// SPDX-License-Identifier: GPL-3.0-or-later
// One scope for every change of the schema (tables, columns, catalogue rows) made by the
// first use, the start-up upgrade and the ensure routines. Clients that start at the same moment
// take turns: inside one transaction a lock serialises them (an advisory lock where the kind has
// one; on SQLite the write lock of the immediate transaction), and every step tests its sign
// again under that lock, so nobody drops or adds twice what another client has just made.
#pragma once

#include "core/Session.h"
#include "platform/Prompter.h"

#include <QList>
#include <functional>

namespace pelor {

// The number of the lock every schema writer takes.
inline constexpr qint64 kSchemaWriterLock = 7302400;

// Keeps the message boxes shown during the work until it has ended, so that a box waiting for
// its OK button never holds the lock other clients wait for. Questions and password prompts go
// straight through.
class HeldPrompter : public Prompter {
public:
    explicit HeldPrompter(Prompter& target) : m_target(target) {}

    void message(const QString& caption, const QString& text, BoxIcon icon) override;
    bool question(const QString& caption, const QString& text) override;
    std::optional<QString> password(const QString& caption, const QString& prompt,
                                    bool confirm) override;
    std::optional<QString> input(const QString& caption, const QString& prompt,
                                 const QString& preset) override
    {
        return m_target.input(caption, prompt, preset);
    }

    // Shows the held boxes in the order they came.
    void release();

private:
    struct Box {
        QString caption;
        QString text;
        BoxIcon icon;
    };
    Prompter& m_target;
    QList<Box> m_held;
};

class SchemaWork {
public:
    // Opens the transaction and takes the lock; inside a caller's work it becomes a savepoint.
    explicit SchemaWork(const Session& session);
    // Undoes what was not committed, then shows the held boxes.
    ~SchemaWork();
    SchemaWork(const SchemaWork&) = delete;
    SchemaWork& operator=(const SchemaWork&) = delete;

    // False when the transaction could not be opened or the lock not taken; error() tells why.
    bool ok() const { return m_ok; }
    QString error() const { return m_error; }
    // The caller's session with its boxes held until the work ends.
    Session& session() { return m_session; }

    // Keeps what the steps made; false when the commit failed.
    bool commit();

private:
    HeldPrompter m_prompter;
    Session m_session;
    bool m_ok = false;
    bool m_open = false;
    QString m_error;
};

// Runs one step in a savepoint of its own: kept when body answers true, undone otherwise, so
// that a failed step leaves nothing half made and the steps around it go on.
bool SchemaStep(Database& db, const std::function<bool()>& body);

}  // namespace pelor
