// SPDX-License-Identifier: GPL-3.0-or-later
#include "FlowPublic.h"

#include "core/Database.h"
#include "core/DbRoutines.h"
#include "core/LocalFiles.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/Text.h"

#include <QUuid>
#include <algorithm>

namespace pelor {

// Gives the flow designer its small shared helpers: new keys, opened selects, next numbers,
// message boxes and the test of a typed key. NextId goes through OpenQuery, so a select that fails
// inside a transaction is undone by itself and comes back as a flag. The functions keep no state
// of their own between calls.
QString NewGuidKey() { return QUuid::createUuid().toString(QUuid::Id128).toUpper(); }

bool OpenQuery(Database& connection, Query& query, const QString& sql, const QVariantList& binds)
{
    query.close();
    query.setDatabase(connection);
    // A failing statement inside the caller's transaction is undone alone.
    return TryStep(connection, [&] { return query.open(sql, binds); });
}

int NextId(Database& connection, const QString& table, const QString& field, bool* failed)
{
    *failed = true;
    if (!IsPlainIdentifier(table) || !IsPlainIdentifier(field))
        return 1;
    Query q(connection);
    // Names cannot be bound as values, so both are joined into the text; the identifier test above
    // has to come first.
    if (!OpenQuery(connection, q, QStringLiteral("SELECT MAX(") + field + QStringLiteral(") FROM ") + table))
        return 1;
    *failed = false;
    const QVariant max = q.eof() ? QVariant() : q.value(0);
    return max.isNull() ? 1 : max.toInt() + 1;
}

void InfoBox(Session& session, const QString& text) { MsgInfo(session.prompter, text); }

void PlainBox(Session& session, const QString& text)
{
    session.prompter.message(ReadWindowTitle(session.programDir), CutToGbkBytes(text, kMessageBytes),
                             BoxIcon::Information);
}

// With limits 1 to 50 and the text 12, typing 5 over the selected 2 gives 15 and passes; with
// nothing selected it gives 125 and fails.
bool IsKeyInRange(const QString& text, int selectionStart, int selectionLength, QChar key, qint64 min,
                  qint64 max)
{
    QString candidate = text;
    if (key.unicode() >= 32) {
        if (selectionLength > 0)
            candidate.replace(selectionStart, selectionLength, key);
        else
            candidate += key;
    }
    if (candidate.isEmpty())
        return min <= 1 && 1 <= max;
    // A blank is no digit, wherever it stands.
    if (std::any_of(candidate.cbegin(), candidate.cend(), [](QChar c) { return c.isSpace(); }))
        return false;
    bool ok = false;
    // A letter, a lone minus sign or a number beyond 64 bits leaves ok false, so the key is
    // refused.
    const qint64 value = candidate.toLongLong(&ok);
    return ok && min <= value && value <= max;
}

}  // namespace pelor
