// SPDX-License-Identifier: GPL-3.0-or-later
// Excel .xlsx workbooks read by our own reader as rows of a table: the sheet is read as it is
// unpacked, a chunk at a time; only the shared strings stand in memory.
#include "ExchangeFormats.h"
#include "XlsxPackage.h"


namespace pelor::exchange {

namespace {

class XlsxReader : public ExchangeReader {
public:
    bool open(const QString& path, const QString& table)
    {
        if (!m_pkg.open(path)) {
            m_error = m_pkg.error();
            return false;
        }
        const int sheet = m_pkg.findSheet(table);
        if (sheet < 0) {
            m_error = QStringLiteral("Excel 文件中没有工作表 ") + table;
            return false;
        }
        m_sheetPath = m_pkg.sheets()[size_t(sheet)].part;
        if (m_sheetPath.isEmpty()) {
            m_error = QStringLiteral("不是可读的 Excel 文件");
            return false;
        }
        if (!rewind())
            return false;
        QVariantList header;
        if (!readRow(header))
            return m_error.isEmpty();
        for (const auto& v : std::as_const(header))
            m_names << v.toString();
        return true;
    }

    QStringList columnNames() const override { return m_names; }
    int rowCount() const override { return m_rows; }

    bool next(QVariantList& values) override
    {
        if (!readRow(values))
            return false;
        values.resize(m_names.size());
        return true;
    }

    bool rewind() override
    {
        if (!m_pkg.beginPart(m_sheetPath, m_xml)) {
            m_error = m_pkg.error();
            return false;
        }
        m_started = !m_names.isEmpty();
        if (m_started) {
            // Past the header row again.
            QVariantList header;
            m_started = false;
            return readRow(header);
        }
        return true;
    }

private:
    // The next row of cells (missing cells null); false at the end of the sheet.
    bool readRow(QVariantList& values)
    {
        values.clear();
        bool inRow = false;
        int col = -1;
        QString type, text;
        int style = -1;
        bool collecting = false;
        while (m_pkg.nextToken(m_xml)) {
            if (m_xml.isStartElement()) {
                const auto name = m_xml.name();
                if (name == QLatin1String("dimension") && !m_started) {
                    const QString ref = m_xml.attributes().value(QLatin1String("ref")).toString();
                    const int colon = ref.indexOf(QLatin1Char(':'));
                    if (colon > 0) {
                        const int last = RowOfReference(QStringView(ref).mid(colon + 1));
                        if (last > 1)
                            m_rows = last - 1;
                    }
                } else if (name == QLatin1String("row")) {
                    inRow = true;
                    col = -1;
                } else if (name == QLatin1String("c") && inRow) {
                    const QString ref = m_xml.attributes().value(QLatin1String("r")).toString();
                    const int at = ColumnOfReference(ref);
                    col = at >= 0 ? at : col + 1;
                    type = m_xml.attributes().value(QLatin1String("t")).toString();
                    style = m_xml.attributes().hasAttribute(QLatin1String("s"))
                                ? m_xml.attributes().value(QLatin1String("s")).toInt()
                                : -1;
                    text.clear();
                } else if (name == QLatin1String("v") || name == QLatin1String("t")) {
                    collecting = true;
                }
            } else if (m_xml.isCharacters() && collecting) {
                text += m_xml.text();
            } else if (m_xml.isEndElement()) {
                const auto name = m_xml.name();
                if (name == QLatin1String("v") || name == QLatin1String("t")) {
                    collecting = false;
                } else if (name == QLatin1String("c") && col >= 0) {
                    if (values.size() <= col)
                        values.resize(col + 1);
                    values[col] = m_pkg.cellValue(type, text, style);
                } else if (name == QLatin1String("row")) {
                    m_started = true;
                    return true;
                }
            }
        }
        if (!m_pkg.error().isEmpty())
            m_error = m_pkg.error();
        return false;
    }

    XlsxPackage m_pkg;
    QString m_sheetPath;
    QXmlStreamReader m_xml;
    QStringList m_names;
    bool m_started = false;
    int m_rows = -1;
};

}  // namespace

std::unique_ptr<ExchangeReader> OpenXlsxReader(const QString& path, const QString& table, QString* error)
{
    auto r = std::make_unique<XlsxReader>();
    if (!r->open(path, table)) {
        *error = r->error();
        return nullptr;
    }
    return r;
}

}  // namespace pelor::exchange
