// SPDX-License-Identifier: GPL-3.0-or-later
// The grid's connections to exchange files: which file of which kind the rows of an export or
// an import go to or come from, opened as the layouts of the exchange want them.
#pragma once

#include "platform/exchange/ExchangeFile.h"

#include <QString>

namespace pelor {

struct ExchangeConnection {
    ExchangeFormat format = ExchangeFormat::Database;
    QString fileName;
    bool readOnly = false;
    bool connected = false;
};

// Each closes the connection, points it at the file and opens it; false with the reason in
// errorText ("所需 TADOConnection 控件不存在" without a connection).
// A database file (SQLite, or a real Access file to read).
bool ConnectMdb(ExchangeConnection* connection, const QString& fileName, QString& errorText);
// A workbook, read only.
bool ConnectXls(ExchangeConnection* connection, const QString& fileName, QString& errorText);
// The folder of a dBASE table to be written: an existing file of that name is deleted first
// ("删除原文件出错." when it cannot be).
bool ConnectDbfNew(ExchangeConnection* connection, const QString& fileName, QString& errorText);
// The folder of a dBASE table to be read.
bool ConnectDbf(ExchangeConnection* connection, const QString& fileName, QString& errorText);

// An empty database file at fileName, an existing file of that name deleted first.
bool CreateMdbFile(const QString& fileName);

// The exchange kind of a file by its extension, without regard to case: .mdb, .xls, .xlsx,
// .dbf, .xml; false for any other.
bool ExchangeFormatOf(const QString& fileName, ExchangeFormat* format);

}  // namespace pelor
