// SPDX-License-Identifier: GPL-3.0-or-later
// 数据分析: the local cube tables (one SQLite file fenxi/fenxi.db in the user's work folder), their
// filling from the statements of 统计.ini, the cube statements, and the pivot of a cube result:
// each grouping field a row, a column or summed over, the cells the sums.
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

namespace pelor {

class Database;
struct Session;

// A local table: its name, its fields after the leading integer field (which the filling never
// writes), the fields that hold numbers, and the 统计.ini keys whose texts joined by a blank make
// the statement that fills it.
struct CubeTable {
    QString name;
    QStringList fields;
    QStringList numberFields;
    QStringList iniKeys;
};
// fexxi (the file level), fenxia (the volume level) and bro (the loans), in the order of filling.
const QList<CubeTable>& CubeTables();

// The file of the local tables in the user's work folder; empty when the folder cannot be made.
QString CubeFile();
// Opens the file on db, making the tables that are missing; false with the error.
bool OpenCubeFile(Database& db, const QString& file, QString* error = nullptr);

// The statement of a table from 统计.ini [all] (missing keys read as empty).
QString CubeSourceStatement(const QString& iniFile, const CubeTable& table);

// 抽取数据: each table emptied and filled with the rows of its statement on the shared database,
// source column i-1 into field i as text (a number field that does not read as a number stays
// empty), in one local transaction per table with one prepared insert. progress gets the rows
// copied so far. False with the error when the local file fails; a failing source statement leaves
// its table empty and is told in *error too.
bool ExtractCubeData(Session& session, Database& cube, const QString& iniFile, QString* error = nullptr,
                     const std::function<void(qint64)>& progress = {});

// The cube statement: over bro in loan mode, else over fexxi (file level) or fenxia.
QString CubeQueryText(bool loanMode, bool fileLevel);

// The cube of a cube statement: the grouping fields are the dimensions (at most 5), the sums the
// summaries (at most 10).
class CubeModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Role { Row, Column, Summed };
    static constexpr int kMaxDimensions = 5;
    static constexpr int kMaxSummaries = 10;

    using QAbstractTableModel::QAbstractTableModel;

    // Reads the statement's rows: the first columns up to the first SUM are dimensions. progress
    // is told the rows read. False with the error.
    bool load(Database& db, const QString& sql, QString* error = nullptr,
              const std::function<void(qint64)>& progress = {});
    // Sets the cube from rows (dimension values then sums).
    void assign(const QStringList& dimensions, const QStringList& summaries, const QList<QVariantList>& rows);

    const QStringList& dimensions() const { return m_dimensions; }
    const QStringList& summaries() const { return m_summaries; }
    Role role(int dimension) const { return m_roles.value(dimension, Role::Summed); }
    void setRole(int dimension, Role role);
    int summary() const { return m_summary; }
    void setSummary(int summary);

    // The keys along each side and the sum at a pair of them (the row and column headers).
    const QStringList& rowKeys() const { return m_rowKeys; }
    const QStringList& columnKeys() const { return m_columnKeys; }
    double sum(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void rebuild();
    QString keyOf(const QVariantList& row, Role side) const;

    QStringList m_dimensions;
    QStringList m_summaries;
    QList<Role> m_roles;
    int m_summary = 0;
    QList<QVariantList> m_rows;
    QStringList m_rowKeys;
    QStringList m_columnKeys;
    QList<QList<double>> m_sums;
};

}  // namespace pelor
