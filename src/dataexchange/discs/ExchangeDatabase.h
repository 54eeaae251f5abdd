// SPDX-License-Identifier: GPL-3.0-or-later
// The readers' side of a package: its database opened as a connection to read from. An exchange
// database written by this client (SQLite) is opened as it is, for reading only; a real Access
// file is loaded table by table into a private snapshot, deleted when the connection closes.
#pragma once

#include "core/Database.h"

#include <QString>
#include <memory>

namespace pelor {

class ExchangeDatabase {
public:
    ExchangeDatabase() = default;
    ~ExchangeDatabase() { close(); }
    ExchangeDatabase(const ExchangeDatabase&) = delete;
    ExchangeDatabase& operator=(const ExchangeDatabase&) = delete;

    Database& connection() { return m_db; }
    // The package file it reads.
    QString file() const { return m_file; }
    // True when the rows come from a snapshot of an Access file.
    bool isSnapshot() const { return !m_snapshot.isEmpty(); }
    // Closes the connection and deletes the snapshot.
    void close();

private:
    friend std::unique_ptr<ExchangeDatabase> OpenExchangeDatabase(const QString& file, QString* error);
    Database m_db;
    QString m_file;
    QString m_snapshot;
};

// Null with *error set when the file is no database this client can read.
std::unique_ptr<ExchangeDatabase> OpenExchangeDatabase(const QString& file, QString* error);

}  // namespace pelor
