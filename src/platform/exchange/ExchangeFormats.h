// SPDX-License-Identifier: GPL-3.0-or-later
// The writers and readers of each format, behind the one interface of ExchangeFile.h.
#pragma once

#include "ExchangeFile.h"

namespace pelor::exchange {

std::unique_ptr<ExchangeWriter> MakeDatabaseWriter(const QString& path);
std::unique_ptr<ExchangeWriter> MakeXlsxWriter(const QString& path);
std::unique_ptr<ExchangeWriter> MakeDbaseWriter(const QString& path);
std::unique_ptr<ExchangeWriter> MakeXmlWriter(const QString& path);

std::unique_ptr<ExchangeReader> OpenSqliteReader(const QString& path, const QString& table, QString* error);
std::unique_ptr<ExchangeReader> OpenAccessReader(const QString& path, const QString& table, QString* error);
std::unique_ptr<ExchangeReader> OpenXlsxReader(const QString& path, const QString& table, QString* error);
std::unique_ptr<ExchangeReader> OpenXlsReader(const QString& path, const QString& table, QString* error);
std::unique_ptr<ExchangeReader> OpenDbaseReader(const QString& path, QString* error);
std::unique_ptr<ExchangeReader> OpenXmlReader(const QString& path, QString* error);

}  // namespace pelor::exchange
