// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/statistics/StatCube.h"

#include "core/Database.h"
#include "core/IniFile.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/WorkFolder.h"

#include <QDir>
#include <QHash>
#include <QSqlQuery>

namespace pelor {

// Keeps a local SQLite copy of the source data and pivots it in memory. The table list drives the
// creation of the tables, their filling and the reading of the source statements, while the cube
// statements repeat its table and field names and must change with it. The file has to be opened
// before it is filled, and filled before a cube statement finds rows. CubeModel then loads such a
// result once and keeps its rows, so changing a role or the summary recomputes the sums without
// another query.
const QList<CubeTable>& CubeTables()
{
    static const QStringList archive = {QStringLiteral("分类"), QStringLiteral("全宗"), QStringLiteral("年度"),
                                        QStringLiteral("密级"), QStringLiteral("保管期限"), QStringLiteral("计数"),
                                        QStringLiteral("页数")};
    static const QStringList counts = {QStringLiteral("计数"), QStringLiteral("页数")};
    // The order of the fields is part of the contract: source columns are matched to them by
    // position, not by name. Each entry of numberFields must be spelled exactly as in fields, or
    // the column is made as text.
    static const QList<CubeTable> tables = {
        {QStringLiteral("fexxi"), archive, counts, {QStringLiteral("文件"), QStringLiteral("文件1")}},
        {QStringLiteral("fenxia"), archive, counts, {QStringLiteral("案卷"), QStringLiteral("案卷1")}},
        {QStringLiteral("bro"),
         {QStringLiteral("借阅人"), QStringLiteral("档案类型"), QStringLiteral("借阅日期"), QStringLiteral("借阅目的"),
          QStringLiteral("数量")},
         {QStringLiteral("数量")},
         {QStringLiteral("借阅")}},
    };
    return tables;
}

// An empty folder is passed on as an empty name; joining it with the file name would instead point
// into the current directory.
QString CubeFile()
{
    const QString dir = EnsureWorkTempSubDir(QStringLiteral("fenxi"));
    return dir.isEmpty() ? QString() : QDir(dir).filePath(QStringLiteral("fenxi.db"));
}

bool OpenCubeFile(Database& db, const QString& file, QString* error)
{
    ConnectTarget target;
    target.kind = DbKind::Sqlite;
    target.driver = QStringLiteral("QSQLITE");
    target.databaseName = file;
    // A connection that is already open is used as it is, and file is then ignored.
    if (!db.isOpen() && !db.open(target)) {
        if (error)
            *error = db.lastError();
        return false;
    }
    for (const CubeTable& t : CubeTables()) {
        // For bro the list becomes ID INTEGER, "借阅人" TEXT and so on up to "数量" INTEGER. An
        // existing table keeps its columns, so a changed field list does not reach a file made
        // earlier.
        QString columns = QStringLiteral("ID INTEGER");
        for (const QString& f : t.fields)
            columns += QStringLiteral(", \"") + f + (t.numberFields.contains(f) ? QStringLiteral("\" INTEGER")
                                                                               : QStringLiteral("\" TEXT"));
        if (!db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ") + t.name + QStringLiteral(" (") + columns
                     + QLatin1Char(')'))) {
            if (error)
                *error = db.lastError();
            return false;
        }
    }
    return true;
}

// A statement may be spread over two keys, and the blank keeps the last word of one from running
// into the first of the next. Two empty texts still give a single blank, which is why the caller
// trims before testing for emptiness.
QString CubeSourceStatement(const QString& iniFile, const CubeTable& table)
{
    QStringList parts;
    for (const QString& key : table.iniKeys)
        parts << ReadIniString(iniFile, QStringLiteral("all"), key);
    return parts.join(QLatin1Char(' '));
}

namespace {

// The text of a source value for a local field: a number field takes numbers only.
QVariant localValue(const QVariant& v, bool number)
{
    // Null is handled before the conversion to text, which would turn it into an empty string.
    if (v.isNull())
        return {};
    const QString text = v.toString();
    if (!number)
        return text;
    // Whole numbers are tried first so that they stay integers and large ones lose no digits in a
    // double. " 12 " gives 12, "3.5" gives 3.5 and "abc" gives null.
    bool ok = false;
    const qlonglong n = text.trimmed().toLongLong(&ok);
    if (ok)
        return n;
    const double d = text.trimmed().toDouble(&ok);
    return ok ? QVariant(d) : QVariant();
}

}  // namespace

bool ExtractCubeData(Session& session, Database& cube, const QString& iniFile, QString* error,
                     const std::function<void(qint64)>& progress)
{
    qint64 copied = 0;
    QStringList failures;
    for (const CubeTable& t : CubeTables()) {
        // Each table is committed on its own, so when a later table fails, those already finished
        // keep their new rows.
        Transaction local(cube);
        // The rows are deleted before the source statement is looked at, so a table without a
        // statement ends up empty instead of keeping old data.
        if (!cube.exec(QStringLiteral("delete from ") + t.name)) {
            if (error)
                *error = cube.lastError();
            return false;
        }
        const QString source = CubeSourceStatement(iniFile, t);
        if (!source.trimmed().isEmpty()) {
            QString placeholders;
            QString names;
            for (const QString& f : t.fields) {
                names += (names.isEmpty() ? QStringLiteral("\"") : QStringLiteral(", \"")) + f + QLatin1Char('"');
                placeholders += placeholders.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
            }
            const QString insert = QStringLiteral("INSERT INTO ") + t.name + QStringLiteral(" (") + names
                                   + QStringLiteral(") VALUES (") + placeholders + QLatin1Char(')');
            std::shared_ptr<QSqlQuery> ins = cube.prepared(insert);
            if (!ins) {
                if (error)
                    *error = cube.lastError();
                return false;
            }
            // Worked out once per table, in the order of the fields, to spare a search in
            // numberFields for each cell.
            QList<bool> number;
            for (const QString& f : t.fields)
                number << t.numberFields.contains(f);
            Query q(session.db());
            if (!q.openStreamed(source)) {
                // A failing source does not stop the run: its text is collected, the deletion is
                // still committed, and the next table follows.
                failures << q.lastError();
            } else {
                const int sourceColumns = q.columnCount();
                QVariantList values(t.fields.size());
                for (; !q.eof(); q.next()) {
                    // A field without its source column stays empty.
                    for (int i = 0; i < t.fields.size(); ++i)
                        values[i] = i < sourceColumns ? localValue(q.value(i), number[i]) : QVariant();
                    if (!cube.execute(ins, insert, values)) {
                        if (error)
                            *error = cube.lastError();
                        return false;
                    }
                    // The count runs on across the tables and is not reset. It advances only when
                    // there is a progress function, because the test stops at the first false
                    // part.
                    if (progress && (++copied % 1024) == 0)
                        progress(copied);
                }
            }
        }
        if (!local.commit()) {
            if (error)
                *error = cube.lastError();
            return false;
        }
    }
    if (progress)
        progress(copied);
    // On success error is overwritten too, with the collected source failures or an empty text. A
    // caller therefore has to read it even when true is returned.
    if (error)
        *error = failures.join(QLatin1Char('\n'));
    return true;
}

// In loan mode fileLevel has no effect. The sums stand after the grouping fields and have no
// alias, because CubeModel::load finds them by a column name that starts with SUM(.
QString CubeQueryText(bool loanMode, bool fileLevel)
{
    if (loanMode)
        return QStringLiteral("SELECT 借阅人,档案类型,借阅日期,借阅目的, SUM( 数量 ) FROM bro "
                              "GROUP BY 借阅人,档案类型,借阅日期,借阅目的");
    return QStringLiteral("SELECT 分类, 全宗, 年度, 密级, 保管期限, SUM( 计数 ), SUM( 页数 ) FROM ")
           + (fileLevel ? QStringLiteral("fexxi") : QStringLiteral("fenxia"))
           + QStringLiteral(" GROUP BY 分类, 全宗, 年度, 密级, 保管期限");
}

// --- The pivot ----------------------------------------------------------------------------------

bool CubeModel::load(Database& db, const QString& sql, QString* error, const std::function<void(qint64)>& progress)
{
    Query q(db);
    // When the statement fails the model is left untouched and still shows the previous cube.
    if (!q.open(sql)) {
        if (error)
            *error = q.lastError();
        return false;
    }
    QStringList dimensions, summaries;
    // The column count stands for "no sum found yet". In the archive statement the sixth column is
    // the first SUM, so firstSum becomes 5: columns 0 to 4 are dimensions, 5 and 6 summaries. Once
    // it is set, each later column counts as a summary whatever its name.
    int firstSum = q.columnCount();
    for (int c = 0; c < q.columnCount(); ++c) {
        const QString name = q.columnName(c);
        if (firstSum == q.columnCount() && name.trimmed().startsWith(QLatin1String("SUM("), Qt::CaseInsensitive))
            firstSum = c;
        (c < firstSum ? dimensions : summaries) << name;
    }
    QList<QVariantList> rows;
    for (; !q.eof(); q.next()) {
        QVariantList line;
        for (int c = 0; c < q.columnCount(); ++c)
            line << q.value(c);
        rows << line;
        if (progress && rows.size() % 1024 == 0)
            progress(rows.size());
    }
    assign(dimensions, summaries, rows);
    return true;
}

void CubeModel::assign(const QStringList& dimensions, const QStringList& summaries, const QList<QVariantList>& rows)
{
    // The cube keeps 5 dimensions and 10 summaries; the columns beyond are not read.
    m_dimensions = dimensions.mid(0, kMaxDimensions);
    m_summaries = summaries.mid(0, kMaxSummaries);
    m_rows.clear();
    m_rows.reserve(rows.size());
    for (const QVariantList& r : rows) {
        QVariantList line = r.mid(0, m_dimensions.size());
        // The sums are taken from behind all the incoming dimensions, not just the kept ones. With
        // six dimensions, columns 0 to 4 are kept and the sums are read from column 6. The stored
        // line has the sums directly after the kept dimensions, as rebuild expects.
        line += r.mid(dimensions.size(), m_summaries.size());
        m_rows << line;
    }
    // The first dimension goes down, the second across, the others are summed over.
    m_roles.clear();
    for (int i = 0; i < m_dimensions.size(); ++i)
        m_roles << (i == 0 ? Role::Row : i == 1 ? Role::Column : Role::Summed);
    m_summary = 0;
    rebuild();
}

// Several dimensions may share a side, and a side may have none. An index out of range is ignored.
void CubeModel::setRole(int dimension, Role role)
{
    if (dimension < 0 || dimension >= m_roles.size())
        return;
    m_roles[dimension] = role;
    rebuild();
}

void CubeModel::setSummary(int summary)
{
    if (summary < 0 || summary >= m_summaries.size())
        return;
    m_summary = summary;
    rebuild();
}

// Joins the values of the dimensions on one side, in dimension order, into one header text such as
// "2020 / A". When no dimension has that role the key is empty for each row, so they all fall into
// one line of the pivot.
QString CubeModel::keyOf(const QVariantList& row, Role side) const
{
    QStringList parts;
    for (int i = 0; i < m_dimensions.size(); ++i)
        if (m_roles[i] == side)
            parts << row.value(i).toString();
    return parts.join(QStringLiteral(" / "));
}

// Groups the stored rows in one pass, with the keys in order of first appearance. For example
// (2020,A,3), (2021,B,4), (2020,A,5) gives the rows 2020 and 2021, the columns A and B, and the
// sums 8, 0 and 0, 4.
void CubeModel::rebuild()
{
    beginResetModel();
    m_rowKeys.clear();
    m_columnKeys.clear();
    m_sums.clear();
    QHash<QString, int> rowAt, columnAt;
    // With five dimensions and summary 1 this is column 6.
    const int valueColumn = int(m_dimensions.size()) + m_summary;
    for (const QVariantList& r : std::as_const(m_rows)) {
        const QString rk = keyOf(r, Role::Row);
        const QString ck = keyOf(r, Role::Column);
        auto row = rowAt.find(rk);
        if (row == rowAt.end()) {
            row = rowAt.insert(rk, int(m_rowKeys.size()));
            m_rowKeys << rk;
            // A new row starts with a zero for each column known so far, and a new column below
            // adds a zero to each row. This keeps m_sums rectangular, so the indexes used for the
            // addition exist.
            m_sums << QList<double>(m_columnKeys.size(), 0);
        }
        auto column = columnAt.find(ck);
        if (column == columnAt.end()) {
            column = columnAt.insert(ck, int(m_columnKeys.size()));
            m_columnKeys << ck;
            for (QList<double>& line : m_sums)
                line << 0;
        }
        // A row too short to hold the chosen sum still adds its keys but no value.
        if (valueColumn < r.size())
            m_sums[*row][*column] += r[valueColumn].toDouble();
    }
    endResetModel();
}

// A position outside the pivot reads as 0, the same as a pair of keys that no row has.
double CubeModel::sum(int row, int column) const
{
    return m_sums.value(row).value(column);
}

int CubeModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rowKeys.size());
}

int CubeModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columnKeys.size());
}

QVariant CubeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return sum(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant CubeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const QStringList& keys = orientation == Qt::Horizontal ? m_columnKeys : m_rowKeys;
    const QString key = keys.value(section);
    // A side without dimensions has the one key of every row: the summary's name.
    return key.isEmpty() && orientation == Qt::Horizontal ? m_summaries.value(m_summary) : QVariant(key);
}

}  // namespace pelor
