// SPDX-License-Identifier: GPL-3.0-or-later
// Connection strings: telling the database kind from the provider they name, and turning them
// into what the Qt drivers open.
#pragma once

#include "core/Database.h"

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace pelor {

using ConnPairs = QList<QPair<QString, QString>>;

// Splits "key=value;key=value" keeping quoted ('…', "…") and braced ({…}) values whole.
ConnPairs ParseConnString(const QString& text);
QString ConnValue(const ConnPairs& pairs, const QString& key);

// The kind named by a connection string: SQLite first (a "Provider=SQLite" pair, key and value
// without regard to case), then the providers in their order. No value when none is named.
std::optional<DbKind> DetectDbKind(const QString& connString);

// The driver, file or ODBC string of a connection string of the given kind. A relative SQLite
// file is taken relative to programDir.
ConnectTarget MakeConnectTarget(DbKind kind, const QString& connString, const QString& programDir);

}  // namespace pelor
