// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExchangeFile.h"

#include "ExchangeFormats.h"
#include "ExchangeText.h"

namespace pelor {

// Maps a format to its concrete writer or reader, so callers hold only the abstract interface.
// Writers are chosen by the format alone. Readers for Database and Xls also look at the first
// bytes of the file, because each of these formats covers two kinds of content.
std::unique_ptr<ExchangeWriter> CreateExchangeWriter(ExchangeFormat format, const QString& path)
{
    switch (format) {
    case ExchangeFormat::Database: return exchange::MakeDatabaseWriter(path);
    case ExchangeFormat::Xlsx: return exchange::MakeXlsxWriter(path);
    case ExchangeFormat::Dbase: return exchange::MakeDbaseWriter(path);
    case ExchangeFormat::XmlRowset: return exchange::MakeXmlWriter(path);
    // Xls has no writer: the caller gets null and no error text, so the result must be tested.
    case ExchangeFormat::Xls: break;
    }
    return nullptr;
}

std::unique_ptr<ExchangeReader> OpenExchangeReader(ExchangeFormat format, const QString& path,
                                                   const QString& table, QString* error)
{
    QString ignored;
    QString& e = error ? *error : ignored;
    switch (format) {
    case ExchangeFormat::Database:
        // An SQLite file (as this client writes them) or a real Access file.
        if (exchange::FileHead(path, 16) == QByteArray("SQLite format 3\0", 16))
            return exchange::OpenSqliteReader(path, table, &e);
        // FileHead gives no bytes for an unreadable file, so that case lands here too and the
        // Access opener reports it.
        return exchange::OpenAccessReader(path, table, &e);
    case ExchangeFormat::Xlsx: return exchange::OpenXlsxReader(path, table, &e);
    case ExchangeFormat::Xls:
        // A workbook saved as .xlsx under an .xls name is read all the same.
        if (exchange::FileHead(path, 2) == QByteArray("PK"))
            return exchange::OpenXlsxReader(path, table, &e);
        return exchange::OpenXlsReader(path, table, &e);
    case ExchangeFormat::Dbase: return exchange::OpenDbaseReader(path, &e);
    case ExchangeFormat::XmlRowset: return exchange::OpenXmlReader(path, &e);
    }
    return nullptr;
}

// Must keep the same limit as kNameBytes in the dBASE writer, or names looked up here differ from
// those stored. Six two-byte characters come back as five.
QString DbaseFieldName(const QString& name) { return exchange::FromGbkBytes(exchange::GbkHead(name, 10)); }

}  // namespace pelor
