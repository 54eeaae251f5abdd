// SPDX-License-Identifier: GPL-3.0-or-later
// Rows persisted as XML in the rowset layout other programs save recordsets in: a schema of
// typed attributes (s:Schema, s:ElementType, s:AttributeType), then rs:data with one z:row per
// row, a null value left out. Written and read as a stream, so no row list stands in memory.
#include "ExchangeFormats.h"
#include "ExchangeText.h"

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace pelor::exchange {

namespace {

// Writes and reads rows as XML attributes described by a schema at the head of the file. XmlWriter
// puts out the whole schema in createTable(), then one element per appendRow(), and close() ends
// the elements left open. XmlReader parses the schema in rewind() and stops at the start of the
// data, where next() picks up the same stream. Both sides match elements by the namespace URIs
// below, so a file with other prefixes still reads. Columns travel under short attribute names,
// with the real name kept in the schema.
const QString kSchemaNs = QStringLiteral("uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882");
const QString kTypeNs = QStringLiteral("uuid:C2F41010-65B3-11d1-A29F-00AA00C14882");
const QString kRowsetNs = QStringLiteral("urn:schemas-microsoft-com:rowset");
// A reference to the schema element in the same document: it must stay "#" plus the id written in
// createTable().
const QString kRowNs = QStringLiteral("#RowsetSchema");

// Counter and Integer share one type name, so a counter column reads back as plain integers.
QString typeName(ExchangeType t)
{
    switch (t) {
    case ExchangeType::Counter:
    case ExchangeType::Integer: return QStringLiteral("int");
    case ExchangeType::Float: return QStringLiteral("float");
    case ExchangeType::DateTime: return QStringLiteral("dateTime");
    case ExchangeType::Text: return QStringLiteral("string");
    }
    return QStringLiteral("string");
}

class XmlWriter : public ExchangeWriter {
public:
    explicit XmlWriter(const QString& path) : m_file(path) {}
    // A file still open here was never finished, so it is removed.
    ~XmlWriter() override
    {
        if (m_file.isOpen())
            discard();
    }

    bool createTable(const QString&, const QList<ExchangeColumn>& columns) override
    {
        if (m_file.exists() && !m_file.remove()) {
            m_error = QStringLiteral("删除原文件出错.");
            return false;
        }
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            m_error = m_file.errorString();
            return false;
        }
        m_columns = columns;
        m_xml.setDevice(&m_file);
        m_xml.setAutoFormatting(true);
        // Namespaces written before the first start element are declared on that element, so all
        // four prefixes are in scope for the whole document.
        m_xml.writeNamespace(kSchemaNs, QStringLiteral("s"));
        m_xml.writeNamespace(kTypeNs, QStringLiteral("dt"));
        m_xml.writeNamespace(kRowsetNs, QStringLiteral("rs"));
        m_xml.writeNamespace(kRowNs, QStringLiteral("z"));
        m_xml.writeStartElement(QStringLiteral("xml"));
        m_xml.writeStartElement(kSchemaNs, QStringLiteral("Schema"));
        m_xml.writeAttribute(QStringLiteral("id"), QStringLiteral("RowsetSchema"));
        m_xml.writeStartElement(kSchemaNs, QStringLiteral("ElementType"));
        m_xml.writeAttribute(QStringLiteral("name"), QStringLiteral("row"));
        m_xml.writeAttribute(QStringLiteral("content"), QStringLiteral("eltOnly"));
        for (int i = 0; i < columns.size(); ++i) {
            m_xml.writeStartElement(kSchemaNs, QStringLiteral("AttributeType"));
            // Column names may hold spaces or other characters that XML attribute names forbid.
            // The rows therefore use c0, c1 and so on, and the real name goes into rs:name as a
            // value. appendRow() must build the same names.
            m_xml.writeAttribute(QStringLiteral("name"), QStringLiteral("c%1").arg(i));
            m_xml.writeAttribute(kRowsetNs, QStringLiteral("name"), columns[i].name);
            m_xml.writeAttribute(kRowsetNs, QStringLiteral("number"), QString::number(i + 1));
            m_xml.writeAttribute(kRowsetNs, QStringLiteral("nullable"), QStringLiteral("true"));
            // An empty element takes the attributes written right after it and needs no end call;
            // the writeEndElement() below closes AttributeType.
            m_xml.writeEmptyElement(kSchemaNs, QStringLiteral("datatype"));
            m_xml.writeAttribute(kTypeNs, QStringLiteral("type"), typeName(columns[i].type));
            // A width of zero or less puts no limit in the schema.
            if (columns[i].type == ExchangeType::Text && columns[i].width > 0)
                m_xml.writeAttribute(kTypeNs, QStringLiteral("maxLength"), QString::number(columns[i].width));
            m_xml.writeEndElement();
        }
        m_xml.writeEmptyElement(kSchemaNs, QStringLiteral("extends"));
        m_xml.writeAttribute(QStringLiteral("type"), QStringLiteral("rs:rowbase"));
        m_xml.writeEndElement();  // ElementType
        m_xml.writeEndElement();  // Schema
        // Left open on purpose: the rows go inside it, and close() ends both this element and the
        // root.
        m_xml.writeStartElement(kRowsetNs, QStringLiteral("data"));
        return !m_xml.hasError();
    }

    bool appendRow(const QVariantList& values) override
    {
        // Counted before use, so the first row gets 1 in a Counter column, whatever value was
        // passed for it.
        ++m_rows;
        m_xml.writeEmptyElement(kRowNs, QStringLiteral("row"));
        for (int i = 0; i < m_columns.size(); ++i) {
            const QVariant v = m_columns[i].type == ExchangeType::Counter ? QVariant(m_rows) : values.value(i);
            // The missing attribute is what stands for null. An empty string is still written, as
            // c2="", and so stays distinct from null. Values missing from a short list count as
            // null too.
            if (v.isNull())
                continue;
            QString text;
            if (m_columns[i].type == ExchangeType::DateTime) {
                text = DateTimeText(v);
                // Index 10 is the character after a yyyy-MM-dd date: "2024-03-05 14:07:09" becomes
                // "2024-03-05T14:07:09".
                text.replace(10, 1, QLatin1Char('T'));
            } else {
                text = v.toString();
            }
            m_xml.writeAttribute(QStringLiteral("c%1").arg(i), text);
        }
        if (m_xml.hasError())
            m_error = m_file.errorString();
        return !m_xml.hasError();
    }

    bool close() override
    {
        // Nothing is open before createTable() or after an earlier close(); the result then only
        // tells whether an error was recorded.
        if (!m_file.isOpen())
            return m_error.isEmpty();
        m_xml.writeEndElement();  // rs:data
        m_xml.writeEndElement();  // xml
        m_xml.writeEndDocument();
        // QFile buffers its writes, so a full disk may show only at the flush. It has to be
        // checked before the file is closed.
        const bool ok = !m_xml.hasError() && m_file.flush();
        if (!ok)
            m_error = m_file.errorString();
        m_file.close();
        return ok;
    }

    void discard() override
    {
        // The QFile keeps its name when closed, so this also deletes a file that close() has
        // already finished.
        m_file.close();
        m_file.remove();
    }

private:
    QFile m_file;
    QXmlStreamWriter m_xml;
    QList<ExchangeColumn> m_columns;
    qlonglong m_rows = 0;
};

class XmlReader : public ExchangeReader {
public:
    // Ends with the schema loaded and the stream at the data, ready for next().
    bool open(const QString& path)
    {
        m_file.setFileName(path);
        return rewind();
    }

    QStringList columnNames() const override { return m_names; }
    // The number of rows is unknown until the stream has been read through, hence -1.
    int rowCount() const override { return -1; }

    // Skips ahead to the next row element and fills one value per schema column. False means the
    // end or a damaged file, and values is then left as it was; only damage sets m_error here.
    // Rows before the damage have already been handed out.
    bool next(QVariantList& values) override
    {
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            if (m_xml.isStartElement() && m_xml.namespaceUri() == kRowNs && m_xml.name() == QLatin1String("row")) {
                // Starts with every column null, so attributes left out of the row need no
                // handling.
                values = QVariantList(m_names.size());
                for (const auto& a : m_xml.attributes()) {
                    // Attributes are placed by name, so their order does not matter, and one the
                    // schema does not declare is ignored.
                    const int at = m_attributes.value(a.name().toString(), -1);
                    if (at >= 0)
                        values[at] = typed(at, a.value().toString());
                }
                return true;
            }
        }
        if (m_xml.hasError())
            m_error = QStringLiteral("XML 文件已损坏: ") + m_xml.errorString();
        return false;
    }

    // Starts over from the beginning of the file and reads the schema again. Returns true only
    // once the rs:data element is reached, so the schema has to come before the rows.
    bool rewind() override
    {
        m_file.close();
        if (!m_file.open(QIODevice::ReadOnly)) {
            m_error = m_file.errorString();
            return false;
        }
        // Drops the old device and parser state; without it a stream that had ended or failed
        // would stay so.
        m_xml.clear();
        m_xml.setDevice(&m_file);
        // The three containers are refilled together, and leftovers would shift the column
        // indexes.
        m_names.clear();
        m_types.clear();
        m_attributes.clear();
        // The schema, up to the rows.
        QString attribute;
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            if (m_xml.isStartElement()) {
                if (m_xml.namespaceUri() == kSchemaNs && m_xml.name() == QLatin1String("AttributeType")) {
                    attribute = m_xml.attributes().value(QLatin1String("name")).toString();
                    const QString shown = m_xml.attributes().value(kRowsetNs, QLatin1String("name")).toString();
                    // The size before the append is the index of the new column. If a name is
                    // declared twice, both columns stay but the later one receives the values.
                    m_attributes.insert(attribute, int(m_names.size()));
                    m_names << (shown.isEmpty() ? attribute : shown);
                    // Holds until a datatype element inside the attribute says otherwise, and
                    // keeps m_types as long as m_names.
                    m_types << QStringLiteral("string");
                } else if (m_xml.namespaceUri() == kSchemaNs && m_xml.name() == QLatin1String("datatype")
                           && !m_types.isEmpty()) {
                    // A datatype belongs to the attribute declared last. One without dt:type
                    // leaves an empty name, which typed() treats as text.
                    m_types.last() = m_xml.attributes().value(kTypeNs, QLatin1String("type")).toString();
                } else if (m_xml.namespaceUri() == kRowsetNs && m_xml.name() == QLatin1String("data")) {
                    return true;
                }
            }
        }
        m_error = m_xml.hasError() ? QStringLiteral("XML 文件已损坏: ") + m_xml.errorString()
                                   : QStringLiteral("XML 文件中没有数据");
        return false;
    }

private:
    // Turns attribute text into a value by the schema type. Names beyond the ones the writer uses,
    // such as i4 or r8, are accepted as well, and an unknown type keeps the text. A number that
    // does not parse becomes 0.
    QVariant typed(int column, const QString& text) const
    {
        const QString& t = m_types[column];
        if (t == QLatin1String("int") || t == QLatin1String("i4") || t == QLatin1String("i2")
            || t == QLatin1String("i8") || t == QLatin1String("ui1"))
            return text.toLongLong();
        if (t == QLatin1String("float") || t == QLatin1String("r8") || t == QLatin1String("number"))
            return text.toDouble();
        if (t == QLatin1String("dateTime"))
            return ReadDateTime(text);
        return text;
    }

    QFile m_file;
    QXmlStreamReader m_xml;
    QStringList m_names;
    QStringList m_types;
    // Attribute name to column index, valid for both m_names and m_types.
    QHash<QString, int> m_attributes;
};

}  // namespace

// The file is not touched until createTable() is called.
std::unique_ptr<ExchangeWriter> MakeXmlWriter(const QString& path) { return std::make_unique<XmlWriter>(path); }

// Returns a reader already placed before the first row, or null with the reason in *error, which
// must point to a string.
std::unique_ptr<ExchangeReader> OpenXmlReader(const QString& path, QString* error)
{
    auto r = std::make_unique<XmlReader>();
    if (!r->open(path)) {
        *error = r->error();
        return nullptr;
    }
    return r;
}

}  // namespace pelor::exchange
