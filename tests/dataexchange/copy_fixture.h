// SPDX-License-Identifier: GPL-3.0-or-later
// A source database (SQLite or PostgreSQL) with the file table d_file3, and an exchange database
// file for the copies to write into.
#pragma once

#include "dataexchange/copy/TADOBatchMove.h"
#include "support/TestDatabase.h"

#include <QByteArray>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

namespace pelor::test {

// Reads an exchange database file straight through the driver (not through the copy).
class ExchangeFileReader {
public:
    // Each reader takes the next number for its connection name, because addDatabase with a name
    // already in use replaces that connection. Two readers can thus be open on the same file at
    // once.
    explicit ExchangeFileReader(const QString& path)
    {
        static int n = 0;
        m_name = QStringLiteral("exchange-check-%1").arg(++n);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        // Options count only when set before open(). Read-only mode also keeps SQLite from
        // creating a missing file, so a copy that wrote nothing shows as ok() being false.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        m_ok = db.open();
    }
    // removeDatabase wants no handle left on the connection. The temporary handle that closes it
    // is gone at the end of its own statement, and the class keeps only the name, not a
    // QSqlDatabase.
    ~ExchangeFileReader()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    bool ok() const { return m_ok; }
    QStringList tables() const { return QSqlDatabase::database(m_name, false).tables(QSql::Tables); }
    // Each row's values in column order, of the select given.
    QList<QVariantList> rows(const QString& sql) const
    {
        // The false argument stops Qt from opening the connection again by itself when the
        // constructor could not open it.
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        QList<QVariantList> out;
        // A select that fails gives the same empty list as one without rows, so a test expecting
        // no rows should also check ok() or tables().
        if (!q.exec(sql))
            return out;
        while (q.next()) {
            QVariantList r;
            for (int i = 0; i < q.record().count(); ++i)
                r << q.value(i);
            out << r;
        }
        return out;
    }
    // Column name -> declared type.
    QList<QPair<QString, QString>> columns(const QString& table) const
    {
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        QList<QPair<QString, QString>> out;
        // In the rows of table_info, column 1 is the name and column 2 the declared type. An
        // unknown table yields no rows and therefore an empty list.
        q.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table));
        while (q.next())
            out.append({q.value(1).toString(), q.value(2).toString()});
        return out;
    }

private:
    QString m_name;
    bool m_ok = false;
};

// 3 KiB of every byte value, zeros included.
inline QByteArray TestBlob()
{
    QByteArray b(3072, '\0');
    // 7 and 256 have no common factor, so every run of 256 bytes holds each value once, and 3072
    // bytes make 12 such runs. For example, i = 37 gives 259 % 256 = 3.
    for (int i = 0; i < b.size(); ++i)
        b[i] = char(i * 7 % 256);
    return b;
}

class CopyTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(out.isValid());
        const Dialect& d = db().dialect();
        // No blank stands between a column name and its placeholder, so the text from columnType
        // has to bring its own separator.
        run(QStringLiteral("CREATE TABLE d_file3 (DID%1, PID%2, TITLE%3, KEYWORD%4, NOTE%5, JE%6, RQ%7, PIC%8)")
                .arg(d.columnType(3, {}), d.columnType(3, {}), d.columnType(1, QStringLiteral("255")),
                     d.columnType(1, QStringLiteral("50")), d.columnType(1, QStringLiteral("300")),
                     d.columnType(6, {}), d.columnType(11, {}), d.columnType(15, {})));
        // Only the path is set here; the file is not created by the fixture.
        destPath = QDir(out.path()).filePath(QStringLiteral("data.mdb"));
        dest.ConnectionString = QStringLiteral("Provider=SQLite;Data Source=") + destPath;
        query.Connection = &db();
    }
    // did is also the day in March 2021, so it must lie between 1 and 31 for RQ to be a valid
    // date. NOTE gets 280 characters, which fit its 300 but take 840 bytes in UTF-8. Without a
    // picture, PIC is bound as a null that still has the byte array type.
    void addFile(int did, const QString& title, const QVariant& pic = {})
    {
        run(QStringLiteral("INSERT INTO d_file3 (DID, PID, TITLE, KEYWORD, NOTE, JE, RQ, PIC) VALUES (?,?,?,?,?,?,?,?)"),
            {did, 7, title, QStringLiteral("K-%1").arg(did), QString(280, QChar(u'长')), 2.5,
             QDateTime(QDate(2021, 3, did), QTime(9, 15, 30)), pic.isValid() ? pic : QVariant(QMetaType(QMetaType::QByteArray))});
    }
    // Runs a query copy of sql into the exchange database.
    bool copy(const QString& sql, bool abort = false)
    {
        query.SQL = sql;
        mover.SourceQuery = &query;
        mover.DestTable = &dest;
        // Set on every call, so an abort asked for in one copy does not carry over to the next.
        mover.blAbort = abort;
        return mover.Execute();
    }

    // Members are destroyed in reverse order: the mover goes before the query and table it points
    // to, and the folder with the exchange file goes last.
    QTemporaryDir out;
    QString destPath;
    BatchTable dest;
    BatchQuery query;
    TADOBatchMove mover;
};

}  // namespace pelor::test
