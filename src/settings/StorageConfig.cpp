// SPDX-License-Identifier: GPL-3.0-or-later
#include "StorageConfig.h"

#include "core/DbRoutines.h"
#include "core/IniFile.h"
#include "core/Query.h"
#include "core/RowNumbers.h"
#include "core/Session.h"
#include "core/Text.h"
#include "platform/SecretBox.h"

#include <QDir>

namespace pelor {

namespace {

// Stores the storage configurations in S_FWQPZ and turns them into connection texts and
// file-server logins. Passwords are sealed on the way into the table and revealed on the way out,
// so a StorageConfig holds the plain one. Adding and changing run through LockedWrite, which
// seals, opens a transaction and takes the work lock before names are checked. Electronic files
// refer to a configuration by its name, which is why renaming and deleting first ask
// StorageNameInUse.
const QString kTable = QStringLiteral("S_FWQPZ");
// Serialises the writers of storage configurations between clients.
constexpr qint64 kStorageConfigLock = 7302410;

const QString kSelectByName = QStringLiteral("SELECT * FROM S_FWQPZ WHERE PZNAME=?");

StorageConfig rowOf(const Session& s, const Query& q)
{
    StorageConfig c;
    c.name = TrimLow(q.text(QStringLiteral("PZNAME")));
    c.ccfs = q.integer(QStringLiteral("CCFS"));
    bool ok = false;
    c.dbType = q.value(QStringLiteral("DBTYPE")).toInt(&ok);
    // A DBTYPE that is not a number would otherwise pass as type 0.
    if (!ok)
        c.dbType = kStoreNone;
    c.server = TrimLow(q.text(QStringLiteral("SERVERADDR")));
    c.user = TrimLow(q.text(QStringLiteral("USERNAME")));
    // A password that cannot be revealed reads as empty; the rest of the row is still delivered.
    c.password = RevealSecret(s.programDir, TrimLow(q.text(QStringLiteral("PASSWD")))).value_or(QString());
    c.dbName = TrimLow(q.text(QStringLiteral("SAVEDBNAME")));
    c.port = TrimLow(q.text(QStringLiteral("PORT")));
    c.remark = TrimLow(q.text(QStringLiteral("BZ")));
    c.isDefault = q.integer(QStringLiteral("ISDEFAULT")) == 1;
    return c;
}

// The DID of the row of a name: 0 when there is none, -1 when it cannot be read.
int didOf(Database& db, const QString& name)
{
    Query q(db);
    if (!q.open(QStringLiteral("SELECT DID FROM S_FWQPZ WHERE PZNAME=?"), {name}))
        return -1;
    // The three answers rest on real DIDs being above 0, as nameFree and the writers test them.
    return q.eof() ? 0 : q.integer(QStringLiteral("DID"));
}

// The order must match the column lists in AddStorageRow and ChangeStorageRow. The DID is not
// included: the insert puts it in front, the update appends it for its condition.
QVariantList columnValues(const StorageConfig& c, const QString& sealed)
{
    return {TrimLow(c.name), c.ccfs, c.dbType, TrimLow(c.server), TrimLow(c.user), sealed,
            TrimLow(c.dbName), TrimLow(c.port), c.isDefault ? 1 : 0, TrimLow(c.remark)};
}

// One write: the password sealed, then the transaction under the work lock.
class LockedWrite {
public:
    // Members are initialised in the order they are declared, so the password is sealed before the
    // transaction opens.
    LockedWrite(Session& s, const StorageConfig& c)
        : m_db(s.db()), m_sealed(SealSecret(s.programDir, TrimLow(c.password))), m_tx(m_db)
    {
    }
    // Done when the write may go on, else what stopped it.
    StorageWrite start()
    {
        // sealed() dereferences the optional, so it may be called only after start() has answered
        // Done.
        if (!m_sealed)
            return StorageWrite::WriteFailed;
        if (!m_tx.ok() || !TakeLock(m_db, m_db.dialect().workLock(kStorageConfigLock, kTable)))
            return StorageWrite::ReadError;
        return StorageWrite::Done;
    }
    const QString& sealed() const { return *m_sealed; }
    bool commit() { return m_tx.commit(); }

private:
    Database& m_db;
    std::optional<QString> m_sealed;
    Transaction m_tx;
};

// Done when no row has the name.
StorageWrite nameFree(Database& db, const QString& name)
{
    const int did = didOf(db, name);
    return did < 0 ? StorageWrite::ReadError : did > 0 ? StorageWrite::NameTaken : StorageWrite::Done;
}

bool clearDefaults(Database& db, const StorageConfig& c)
{
    // Clears the flag on every row before the new default is written with 1, so that one default
    // remains. A configuration that is not the default leaves the others alone.
    return !c.isDefault || db.exec(QStringLiteral("UPDATE S_FWQPZ SET ISDEFAULT=0"));
}

}  // namespace

QString BraceOdbcValue(const QString& value)
{
    static const QString special = QStringLiteral(";{}=");
    // Blanks at either end also call for braces, since they could be lost from a bare value.
    bool needs = value != value.trimmed();
    for (QChar ch : value)
        needs = needs || special.contains(ch);
    if (!needs)
        return value;
    QString v = value;
    // Doubling comes before wrapping, or the closing brace would be doubled as well: a}b becomes
    // {a}}b}, while ab stays as it is.
    v.replace(QLatin1String("}"), QLatin1String("}}"));
    return QLatin1Char('{') + v + QLatin1Char('}');
}

QString StorageConnString(const StorageConfig& c)
{
    // Each value is braced by itself, so a semicolon inside a password does not end its part of
    // the connection text.
    const QString password = BraceOdbcValue(c.password);
    const QString user = BraceOdbcValue(c.user);
    const QString database = BraceOdbcValue(c.dbName);
    const QString server = BraceOdbcValue(c.server);
    switch (c.dbType) {
    case kStoreSqlServer:
    case kStoreOracle:
        // The port is left empty for these two kinds, whatever the configuration holds.
        return BuildConnString(c.dbType, server, database, user, password, QString());
    case kStoreKingBase:
        // The shared routine's form, which the connection layer opens natively.
        return BuildConnString(2, server, database, user, password, BraceOdbcValue(c.port));
    case kStoreSqlite:
        // Only the database name counts here; server, port, user and password are not used.
        return QStringLiteral("Provider=SQLite;Data Source=") + database;
    case kStoreDb2:
        return QStringLiteral("Provider=IBMDADB2.1;Password=") + password
               + QStringLiteral(";Persist Security Info=True;User ID=") + user
               + QStringLiteral(";Data Source=") + database + QStringLiteral(";Location=") + server
               + QStringLiteral(";Extended Properties=\"\"");
    // kStoreNone and unknown types give an empty text, which callers must take as no connection.
    default:
        return {};
    }
}

FtpLogin FileServerLogin(const QString& programDir, const QString& server, const QString& port,
                         const QString& user, const QString& password, bool passive)
{
    FtpLogin l{TrimLow(server), FtpPortOf(port), TrimLow(user), password, passive};
    // Only the exact word 有效 switches UTF-8 names on; a missing or different entry leaves them
    // off.
    l.utf8Names = ReadIniString(QDir(programDir).filePath(QStringLiteral("设置.ini")),
                                QStringLiteral("FTP文件名UTF8"), QStringLiteral("FTP文件名UTF8"))
                  == QStringLiteral("有效");
    return l;
}

std::optional<QStringList> ListStorageNames(Session& s)
{
    Query q(s.db());
    // An unreadable table gives nullopt, which keeps it apart from a table without rows, whose
    // list is empty.
    if (!q.open(QStringLiteral("SELECT PZNAME FROM S_FWQPZ ORDER BY DID")))
        return std::nullopt;
    QStringList names;
    for (; !q.eof(); q.next())
        names << TrimLow(q.text(QStringLiteral("PZNAME")));
    return names;
}

RowRead ReadStorageRow(Session& s, const QString& name, StorageConfig& out)
{
    Query q(s.db());
    if (!q.open(kSelectByName, {name}))
        return RowRead::Error;
    if (q.eof())
        return RowRead::Missing;
    out = rowOf(s, q);
    return RowRead::Found;
}

bool StorageNameInUse(Session& s, const QString& name)
{
    Database& db = s.db();
    QStringList tables;
    {
        // The names are collected first and this query ends with its block, before the tables are
        // queried one by one.
        Query q(db);
        // What cannot be read counts as in use, here and for each table below, so a failed read
        // blocks a rename or delete instead of leaving files without their configuration.
        if (!q.open(QStringLiteral("SELECT TBLENNAME FROM S_ALL")))
            return true;
        for (; !q.eof(); q.next()) {
            const QString t = TrimLow(q.text(QStringLiteral("TBLENNAME")));
            // The name is joined into SQL text below, so only plain identifiers are taken.
            if (t.startsWith(QLatin1String("E_FILE"), Qt::CaseInsensitive) && IsPlainIdentifier(t))
                tables << t;
        }
    }
    for (const QString& t : tables) {
        if (!TableExists(db, t))
            continue;  // a catalogue row without its table names no file
        Query q(db);
        // One matching row settles the question, hence the limit of 1.
        if (!q.open(db.dialect().limitRows(QStringLiteral("SELECT DID FROM ") + t
                                               + QStringLiteral(" WHERE PZM=?"),
                                           1),
                    {name}))
            return true;
        if (!q.eof())
            return true;
    }
    return false;
}

StorageWrite AddStorageRow(Session& s, const StorageConfig& c)
{
    Database& db = s.db();
    LockedWrite write(s, c);
    if (const StorageWrite w = write.start(); w != StorageWrite::Done)
        return w;
    // Checked under the lock, so two administrators cannot both pass.
    if (const StorageWrite w = nameFree(db, TrimLow(c.name)); w != StorageWrite::Done)
        return w;
    // The value itself is not used: the call only lets a numbering failure be reported as
    // NoNumber. The DID comes from InsertNumberedRow.
    if (GetMaxId(db, kTable, QStringLiteral("DID")) < 0)
        return StorageWrite::NoNumber;
    if (!clearDefaults(db, c))
        return StorageWrite::WriteFailed;
    const int did = InsertNumberedRow(db, kTable, [&](int n) {
        return db.exec(QStringLiteral("INSERT INTO S_FWQPZ(DID,PZNAME,CCFS,DBTYPE,SERVERADDR,USERNAME,"
                                      "PASSWD,SAVEDBNAME,PORT,ISDEFAULT,BZ) "
                                      "VALUES(?,?,?,?,?,?,?,?,?,?,?)"),
                       QVariantList{n} + columnValues(c, write.sealed()));
    });
    // The cleared default flags belong to the same transaction as the insert and are committed
    // together with it.
    if (did < 0 || !write.commit())
        return StorageWrite::WriteFailed;
    return StorageWrite::Done;
}

StorageWrite ChangeStorageRow(Session& s, const QString& oldName, const StorageConfig& c)
{
    const QString newName = TrimLow(c.name);
    // oldName is compared as it stands, so it must be the trimmed stored name; with blanks around
    // it even an unchanged name would count as a rename.
    const bool renamed = newName != oldName;
    // Only the name is tied to the files, so server, port or password of a used configuration can
    // still be changed.
    if (renamed && StorageNameInUse(s, oldName))
        return StorageWrite::InUse;
    Database& db = s.db();
    LockedWrite write(s, c);
    if (const StorageWrite w = write.start(); w != StorageWrite::Done)
        return w;
    // Checked only for a rename, because an unchanged name would find its own row and be reported
    // as taken.
    if (renamed)
        if (const StorageWrite w = nameFree(db, newName); w != StorageWrite::Done)
            return w;
    const int did = didOf(db, oldName);
    if (did < 0)
        return StorageWrite::ReadError;
    if (did == 0)
        return StorageWrite::Missing;
    if (!clearDefaults(db, c))
        return StorageWrite::WriteFailed;
    // The row is found by DID because PZNAME itself may change in this statement. Any count but 1
    // is a failure, and nothing is committed.
    const int n = db.execCount(QStringLiteral("UPDATE S_FWQPZ SET PZNAME=?,CCFS=?,DBTYPE=?,SERVERADDR=?,"
                                              "USERNAME=?,PASSWD=?,SAVEDBNAME=?,PORT=?,ISDEFAULT=?,BZ=? "
                                              "WHERE DID=?"),
                               columnValues(c, write.sealed()) + QVariantList{did});
    if (n != 1 || !write.commit())
        return StorageWrite::WriteFailed;
    return StorageWrite::Done;
}

StorageWrite DeleteStorageRow(Session& s, const QString& name)
{
    Database& db = s.db();
    const int did = didOf(db, name);
    if (did < 0)
        return StorageWrite::ReadError;
    if (did == 0)
        return StorageWrite::Missing;
    if (StorageNameInUse(s, name))
        return StorageWrite::InUse;
    // Only a negative count is a failure; a row that has vanished since didOf gives 0 and still
    // answers Done.
    if (db.execCount(QStringLiteral("DELETE FROM S_FWQPZ WHERE DID=?"), {did}) < 0)
        return StorageWrite::WriteFailed;
    return StorageWrite::Done;
}

}  // namespace pelor
