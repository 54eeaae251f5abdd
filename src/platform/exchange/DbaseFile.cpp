// SPDX-License-Identifier: GPL-3.0-or-later
// dBASE tables through shapelib's DBF functions: text in the GBK code page (language driver
// 0x7A), field names of at most 10 GBK bytes, text cut to its column at a character boundary.
// shapelib gives a file it makes the extension ".dbf" in small letters, so a table is made
// under a name of that form beside the target and renamed to it when it is complete.
#include "ExchangeFormats.h"
#include "ExchangeText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QUuid>

#include <shapefil.h>

#include <vector>

namespace pelor::exchange {

namespace {

constexpr int kNameBytes = 10;

class DbaseWriter : public ExchangeWriter {
public:
    explicit DbaseWriter(const QString& path) : m_path(path) {}
    ~DbaseWriter() override
    {
        if (m_dbf)
            discard();
    }

    bool createTable(const QString&, const QList<ExchangeColumn>& columns) override
    {
        if (QFile::exists(m_path) && !QFile::remove(m_path)) {
            m_error = QStringLiteral("删除原文件出错.");
            return false;
        }
        const QFileInfo target(m_path);
        m_work = target.absoluteDir().filePath(
            QStringLiteral(".pelor-%1.dbf").arg(QUuid::createUuid().toString(QUuid::Id128)));
        m_dbf = DBFCreateEx(LocalPath(m_work).constData(), "LDID/122");
        if (!m_dbf) {
            m_error = QStringLiteral("无法建立文件 ") + m_path;
            return false;
        }
        m_columns = columns;
        for (const auto& c : columns) {
            const QByteArray name = GbkHead(c.name, kNameBytes);
            int added = -1;
            switch (c.type) {
            case ExchangeType::Counter:
            case ExchangeType::Integer:
                added = DBFAddNativeFieldType(m_dbf, name.constData(), 'N', 11, 0);
                break;
            case ExchangeType::Float:
                added = DBFAddNativeFieldType(m_dbf, name.constData(), 'F', 20, 6);
                break;
            case ExchangeType::DateTime:
                added = DBFAddNativeFieldType(m_dbf, name.constData(), 'D', 8, 0);
                break;
            case ExchangeType::Text:
                added = DBFAddNativeFieldType(m_dbf, name.constData(), 'C',
                                              c.width > 0 ? std::min(c.width, 254) : 254, 0);
                break;
            }
            m_widths.push_back(c.width > 0 ? std::min(c.width, 254) : 254);
            if (added < 0) {
                m_error = QStringLiteral("无法建立字段 ") + c.name;
                return false;
            }
        }
        return true;
    }

    bool appendRow(const QVariantList& values) override
    {
        if (!m_dbf)
            return false;
        const int row = m_rows++;
        for (int i = 0; i < m_columns.size(); ++i) {
            const ExchangeColumn& c = m_columns[i];
            const QVariant v = values.value(i);
            int ok = 1;
            if (c.type == ExchangeType::Counter) {
                ok = DBFWriteIntegerAttribute(m_dbf, row, i, row + 1);
            } else if (v.isNull() || v.toString().trimmed().isEmpty()) {
                ok = DBFWriteNULLAttribute(m_dbf, row, i);
            } else if (c.type == ExchangeType::Integer) {
                ok = DBFWriteIntegerAttribute(m_dbf, row, i, v.toInt());
            } else if (c.type == ExchangeType::Float) {
                ok = DBFWriteDoubleAttribute(m_dbf, row, i, v.toDouble());
            } else if (c.type == ExchangeType::DateTime) {
                const QDateTime d = v.metaType().id() == QMetaType::QDateTime ? v.toDateTime()
                                    : v.metaType().id() == QMetaType::QDate  ? v.toDate().startOfDay()
                                                                              : ReadDateTime(v.toString());
                // shapelib writes a date field given as text as if it were a number: the day
                // goes in as its eight characters.
                const QByteArray day = d.toString(QStringLiteral("yyyyMMdd")).toLatin1();
                ok = d.isValid() ? DBFWriteAttributeDirectly(m_dbf, row, i, const_cast<char*>(day.constData()))
                                 : DBFWriteNULLAttribute(m_dbf, row, i);
            } else {
                const QByteArray text = GbkHead(v.toString(), m_widths[size_t(i)]);
                // shapelib answers false when it had to cut: the cut here is already made.
                DBFWriteStringAttribute(m_dbf, row, i, text.constData());
            }
            if (!ok) {
                m_error = QStringLiteral("无法写入字段 ") + c.name;
                return false;
            }
        }
        return true;
    }

    bool close() override
    {
        if (!m_dbf)
            return m_error.isEmpty();
        DBFClose(m_dbf);
        m_dbf = nullptr;
        if (!QFile::rename(m_work, m_path)) {
            QFile::remove(m_work);
            m_error = QStringLiteral("无法建立文件 ") + m_path;
            return false;
        }
        return true;
    }

    void discard() override
    {
        if (m_dbf)
            DBFClose(m_dbf);
        m_dbf = nullptr;
        QFile::remove(m_work);
        QFile::remove(m_path);
    }

private:
    QString m_path;
    QString m_work;
    DBFHandle m_dbf = nullptr;
    QList<ExchangeColumn> m_columns;
    std::vector<int> m_widths;
    int m_rows = 0;
};

class DbaseReader : public ExchangeReader {
public:
    ~DbaseReader() override
    {
        if (m_dbf)
            DBFClose(m_dbf);
    }

    bool open(const QString& path)
    {
        if (!QFileInfo::exists(path)) {
            m_error = QStringLiteral("文件不存在: ") + path;
            return false;
        }
        // shapelib opens names ending in ".dbf" or ".DBF" only: another name is reached through a
        // link of that form, let go of once the file is open.
        const QString suffix = path.right(4);
        if (suffix == QLatin1String(".dbf") || suffix == QLatin1String(".DBF")) {
            m_dbf = DBFOpen(LocalPath(path).constData(), "rb");
        } else {
            QTemporaryDir dir;
            const QString link = dir.filePath(QStringLiteral("source.dbf"));
            if (dir.isValid() && QFile::link(QFileInfo(path).absoluteFilePath(), link))
                m_dbf = DBFOpen(LocalPath(link).constData(), "rb");
        }
        if (!m_dbf) {
            m_error = QStringLiteral("不是可读的 dBASE 文件");
            return false;
        }
        const char* page = DBFGetCodePage(m_dbf);
        m_utf8 = page && (qstrcmp(page, "UTF-8") == 0 || qstrcmp(page, "65001") == 0);
        const int n = DBFGetFieldCount(m_dbf);
        for (int i = 0; i < n; ++i) {
            char name[XBASE_FLDNAME_LEN_READ + 1] = {};
            int width = 0, decimals = 0;
            DBFGetFieldInfo(m_dbf, i, name, &width, &decimals);
            m_names << decode(QByteArray(name));
            m_types.push_back(DBFGetNativeFieldType(m_dbf, i));
            m_decimals.push_back(decimals);
        }
        return true;
    }

    QStringList columnNames() const override { return m_names; }
    int rowCount() const override { return DBFGetRecordCount(m_dbf); }

    bool next(QVariantList& values) override
    {
        // Deleted records are not rows of the table.
        while (m_row < DBFGetRecordCount(m_dbf) && DBFIsRecordDeleted(m_dbf, m_row))
            ++m_row;
        if (m_row >= DBFGetRecordCount(m_dbf))
            return false;
        // A record the file does not hold whole (a file cut short) reads as no values at all:
        // shapelib answers null for it, which is a fault, not the end of the table.
        if (!m_names.isEmpty() && !DBFReadStringAttribute(m_dbf, m_row, 0)) {
            m_error = QStringLiteral("dBASE 文件已损坏: 第%1条记录无法读出").arg(m_row + 1);
            return false;
        }
        values.resize(m_names.size());
        for (int i = 0; i < m_names.size(); ++i) {
            if (DBFIsAttributeNULL(m_dbf, m_row, i)) {
                values[i] = QVariant();
                continue;
            }
            const QByteArray raw(DBFReadStringAttribute(m_dbf, m_row, i));
            switch (m_types[size_t(i)]) {
            case 'N':
            case 'F':
                if (m_decimals[size_t(i)] == 0 && m_types[size_t(i)] == 'N')
                    values[i] = raw.trimmed().toLongLong();
                else
                    values[i] = raw.trimmed().toDouble();
                break;
            case 'D': {
                const QDate d = QDate::fromString(QString::fromLatin1(raw.trimmed()), QStringLiteral("yyyyMMdd"));
                values[i] = d.isValid() ? QVariant(d.startOfDay()) : QVariant();
                break;
            }
            default:
                values[i] = decode(raw);
            }
        }
        ++m_row;
        return true;
    }

    bool rewind() override
    {
        m_row = 0;
        return true;
    }

private:
    QString decode(const QByteArray& bytes) const
    {
        return m_utf8 ? QString::fromUtf8(bytes) : FromGbkBytes(bytes);
    }

    DBFHandle m_dbf = nullptr;
    QStringList m_names;
    std::vector<char> m_types;
    std::vector<int> m_decimals;
    bool m_utf8 = false;
    int m_row = 0;
};

}  // namespace

std::unique_ptr<ExchangeWriter> MakeDbaseWriter(const QString& path)
{
    return std::make_unique<DbaseWriter>(path);
}

std::unique_ptr<ExchangeReader> OpenDbaseReader(const QString& path, QString* error)
{
    auto r = std::make_unique<DbaseReader>();
    if (!r->open(path)) {
        *error = r->error();
        return nullptr;
    }
    return r;
}

}  // namespace pelor::exchange
