// SPDX-License-Identifier: GPL-3.0-or-later
// Real Access files, read through mdbtools: one table by name, every value as mdbtools writes it
// out (text; dates as "yyyy-MM-dd HH:mm:ss"), numbers typed by the column.
#include "ExchangeFormats.h"
#include "ExchangeText.h"

#include <mdbtools.h>

#include <vector>

namespace pelor::exchange {

namespace {

// Reads one table of an Access file row by row. open() must succeed first: it opens the file,
// finds the table and binds each column to a buffer of its own. next() lets mdbtools fill those
// buffers and converts their text by column type, and rewind() goes back to the first row. The
// reader owns both mdbtools handles and frees whatever was obtained, even after a failed open().
class AccessReader : public ExchangeReader {
public:
    ~AccessReader() override
    {
        // The table refers to the file handle, so it is freed while that handle is still open.
        if (m_table)
            mdb_free_tabledef(m_table);
        if (m_mdb)
            mdb_close(m_mdb);
    }

    bool open(const QString& path, const QString& table)
    {
        m_mdb = mdb_open(LocalPath(path).constData(), MDB_NOFLAGS);
        if (!m_mdb) {
            m_error = QStringLiteral("不是可读的 Access 文件");
            return false;
        }
        // Fixes the text that date columns arrive in, such as 2024-03-01 08:30:00, which next()
        // passes to ReadDateTime().
        mdb_set_date_fmt(m_mdb, "%Y-%m-%d %H:%M:%S");
        if (!mdb_read_catalog(m_mdb, MDB_TABLE)) {
            m_error = QStringLiteral("Access 文件的目录无法读出");
            return false;
        }
        // mdbtools takes the name as a writable char pointer, hence the local copy.
        QByteArray name = table.toUtf8();
        m_table = mdb_read_table_by_name(m_mdb, name.data(), MDB_TABLE);
        if (!m_table || !mdb_read_columns(m_table)) {
            m_error = QStringLiteral("Access 文件中没有表 ") + table;
            return false;
        }
        const size_t bindSize = m_mdb->bind_size;
        // Both vectors get their full size before the loop, because binding hands out raw pointers
        // into them. Resizing either one later would leave mdbtools writing to freed memory.
        m_buffers.assign(m_table->num_cols, std::vector<char>(bindSize + 1));
        m_lengths.assign(m_table->num_cols, 0);
        for (unsigned i = 0; i < m_table->num_cols; ++i) {
            auto* col = static_cast<MdbColumn*>(g_ptr_array_index(m_table->columns, i));
            m_names << QString::fromUtf8(col->name);
            m_types.push_back(col->col_type);
            // mdbtools counts bound columns from 1, its column array from 0.
            mdb_bind_column(m_table, int(i) + 1, m_buffers[i].data(), &m_lengths[i]);
        }
        return rewind();
    }

    QStringList columnNames() const override { return m_names; }
    int rowCount() const override { return m_table ? int(m_table->num_rows) : 0; }

    bool next(QVariantList& values) override
    {
        if (!m_table)
            return false;
        if (!mdb_fetch_row(m_table)) {
            // mdbtools ends a table it cannot read further as it ends a complete one: fewer rows
            // than the table counts is a fault.
            if (m_fetched < m_table->num_rows)
                m_error = QStringLiteral("Access 文件已损坏: 只读出%1行，表中有%2行").arg(m_fetched).arg(m_table->num_rows);
            // Both endings answer false; only the one with missing rows leaves m_error set.
            return false;
        }
        ++m_fetched;
        values.resize(m_names.size());
        for (int i = 0; i < m_names.size(); ++i) {
            // A length of 0 becomes a null value, so a null and an empty text come out alike.
            if (m_lengths[i] <= 0) {
                values[i] = QVariant();
                continue;
            }
            const QString text = QString::fromUtf8(m_buffers[i].data(), m_lengths[i]);
            switch (m_types[i]) {
            case MDB_BYTE:
            case MDB_INT:
            case MDB_LONGINT:
                // Bound values arrive as text, so "42" is parsed back into a number here.
                values[i] = text.toLongLong();
                break;
            case MDB_FLOAT:
            case MDB_DOUBLE:
            case MDB_NUMERIC:
                values[i] = text.toDouble();
                break;
            case MDB_DATETIME:
                values[i] = ReadDateTime(text);
                break;
            // Column types not listed above, MDB_MONEY among them, keep the text from mdbtools.
            default:
                values[i] = text;
            }
        }
        return true;
    }

    bool rewind() override
    {
        // The count must restart with the table position, or the check for missing rows in next()
        // would compare against rows of an earlier pass.
        m_fetched = 0;
        m_error.clear();
        return m_table && mdb_rewind_table(m_table) == 0;
    }

private:
    MdbHandle* m_mdb = nullptr;
    MdbTableDef* m_table = nullptr;
    QStringList m_names;
    std::vector<int> m_types;
    std::vector<std::vector<char>> m_buffers;
    std::vector<int> m_lengths;
    unsigned long m_fetched = 0;  // rows read since the last rewind
};

}  // namespace

// On failure the message is written through error, which must therefore not be null; on success it
// is left untouched.
std::unique_ptr<ExchangeReader> OpenAccessReader(const QString& path, const QString& table, QString* error)
{
    auto r = std::make_unique<AccessReader>();
    if (!r->open(path, table)) {
        *error = r->error();
        return nullptr;
    }
    return r;
}

}  // namespace pelor::exchange
