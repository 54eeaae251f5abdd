// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/topics/TopicCatalogue.h"

#include "controls/fielddef/FieldDefGrid.h"
#include "core/DbRoutines.h"
#include "core/Messages.h"
#include "core/RowNumbers.h"
#include "core/Session.h"
#include "core/Text.h"
#include "core/UserState.h"
#include "core/schema/SchemaBuilder.h"
#include "use/topics/TopicTexts.h"

#include <QHash>

namespace pelor {

namespace t = topictexts;

namespace {

// Maintains the S_ZTKML rows of libraries and classes, and the entry table each library can have.
// ReadTree and Read turn rows into nodes through nodeOf, while Add and Edit pass a new name
// through refuseName before they write. Edit and Delete find their row by name and level, the
// level being a condition on JKRQ from levelTerm, and show the outcome only after their
// transaction has ended. LoadTopicDefinition has to point a grid at the table before
// CreateTopicTable saves from that grid. The condition below takes one bind, the user's fonds.
const QString kSeenByFonds = QStringLiteral(" AND (QZH IS NULL OR QZH='' OR QZH=?) ");

// The level of a node as a condition: the libraries, or the classes of one library.
QString levelTerm(int libraryDid, QVariantList& binds)
{
    // A library adds no bind; levelTerm(12, binds) gives JKRQ=? and appends "12" as text. The term
    // has to stand after the marks of the binds already in the list.
    if (libraryDid == 0)
        return QStringLiteral("JKRQ IS NULL");
    binds << QString::number(libraryDid);
    return QStringLiteral("JKRQ=?");
}

TopicNode nodeOf(const Query& q)
{
    TopicNode n;
    n.did = q.integer(QStringLiteral("DID"));
    n.name = TrimLow(q.text(QStringLiteral("ZTKMC")));
    n.bz = q.text(QStringLiteral("BZ"));
    n.libraryDid = TrimLow(q.text(QStringLiteral("JKRQ"))).toInt();
    return n;
}

}  // namespace

// Library 12 has T_ZTK12. For a class pass its tableDid(), because its entries lie in its
// library's table.
QString TopicTableName(int libraryDid) { return QStringLiteral("T_ZTK") + QString::number(libraryDid); }

void LoadTopicDefinition(Session& session, FieldDefGrid& grid, int libraryDid, bool load)
{
    grid.Connection = &session.db();
    grid.TableName = TopicTableName(libraryDid);
    grid.LibraryKind = 4;
    grid.OnNewTable = [](FieldDefGrid& g) { g.ThemeLibraryTemplate(); };
    if (!load)
        return;
    grid.ClearRows();
    grid.LoadDefinition();
}

bool CreateTopicTable(Session& session, FieldDefGrid& grid, const QString& libraryName)
{
    // The table is the one the grid points at. T_ZTK12 is registered together with the name
    // F_T_ZTK12, and only once its definition is saved.
    const QString table = grid.TableName;
    bool ok = grid.SaveDefinition();
    if (ok) {
        SchemaBuilder builder(session);
        ok = builder.RegisterCatalogTable(table, libraryName, 0, 0, QStringLiteral("F_") + table);
    }
    if (ok)
        MsgInfo(session.prompter, t::kCreated);
    else
        MsgWarn(session.prompter, t::kCreateFailed);
    return ok;
}

TopicCatalogue::TopicCatalogue(Session& session) : m_s(session) {}

QString TopicCatalogue::fonds() const { return StateOf(m_s).CurrentUser.QZH; }

bool TopicCatalogue::ReadTree(QList<TopicLibrary>& out)
{
    out.clear();
    Query libs(m_s.db());
    if (!libs.open(QStringLiteral("SELECT * FROM S_ZTKML WHERE JKRQ IS NULL") + kSeenByFonds
                       + QStringLiteral("ORDER BY DID"),
                   {fonds()})) {
        MsgWarn(m_s.prompter, t::kCatalogueError);
        return false;
    }
    // Library DID as text, the form JKRQ has, to the library's index in out. An index stays right
    // while out grows, where a pointer to an element might not.
    QHash<QString, int> at;
    for (; !libs.eof(); libs.next()) {
        TopicLibrary lib;
        lib.node = nodeOf(libs);
        lib.node.libraryDid = 0;
        at.insert(QString::number(lib.node.did), int(out.size()));
        out.append(lib);
    }
    // Every class in one read, each put under its library.
    Query classes(m_s.db());
    if (!classes.open(QStringLiteral("SELECT * FROM S_ZTKML WHERE JKRQ IS NOT NULL") + kSeenByFonds
                          + QStringLiteral("ORDER BY DID"),
                      {fonds()})) {
        MsgWarn(m_s.prompter, t::kCatalogueError);
        return false;
    }
    for (; !classes.eof(); classes.next()) {
        const auto lib = at.constFind(TrimLow(classes.text(QStringLiteral("JKRQ"))));
        // A class whose library was not read, for instance one of another fonds, is left out.
        if (lib != at.constEnd())
            out[*lib].classes.append(nodeOf(classes));
    }
    return true;
}

std::optional<TopicNode> TopicCatalogue::Read(int did, bool* failed)
{
    Query q(m_s.db());
    const bool ok = q.open(QStringLiteral("SELECT * FROM S_ZTKML WHERE DID=?"), {did});
    if (failed)
        *failed = !ok;
    if (!ok || q.eof())
        return std::nullopt;
    return nodeOf(q);
}

std::optional<bool> TopicCatalogue::nameUsed(const QString& name, int libraryDid)
{
    QVariantList binds{name};
    bool ok = false;
    // The count has no fonds condition, so a name can be refused for a row that the user's own
    // tree does not show. Edit and Delete look rows up by name and level alone and rely on this.
    const QVariant n = m_s.db().scalar(
        QStringLiteral("SELECT COUNT(*) FROM S_ZTKML WHERE ZTKMC=? AND ") + levelTerm(libraryDid, binds), binds, &ok);
    if (!ok)
        return std::nullopt;
    return n.toInt() > 0;
}

// True tells the caller to stop, the user having been told why. A failed count refuses too, so
// that no name is stored unchecked.
bool TopicCatalogue::refuseName(const QString& name, int libraryDid)
{
    if (name.isEmpty()) {
        MsgInfo(m_s.prompter, t::kNameMissing);
        return true;
    }
    const auto used = nameUsed(name, libraryDid);
    if (!used) {
        MsgWarn(m_s.prompter, t::kCatalogueError);
        return true;
    }
    if (*used) {
        MsgInfo(m_s.prompter, libraryDid == 0 ? t::kLibraryNameUsed : t::kClassNameUsed);
        return true;
    }
    return false;
}

std::optional<TopicNode> TopicCatalogue::Add(const QString& typedName, const QString& bz, int libraryDid)
{
    const QString name = TrimLow(typedName);
    if (refuseName(name, libraryDid))
        return std::nullopt;
    // A library gets NULL and not "0", since ReadTree and levelTerm know libraries by JKRQ IS
    // NULL.
    const QVariant jkrq = libraryDid == 0 ? QVariant(QMetaType(QMetaType::QString)) : QVariant(QString::number(libraryDid));
    Database& db = m_s.db();
    const int did = InsertNumberedRow(db, QStringLiteral("S_ZTKML"), [&](int n) {
        return db.exec(QStringLiteral("INSERT INTO S_ZTKML(DID,ZTKMC,QZH,JKRQ,BZ) VALUES(?,?,?,?,?)"),
                       {n, name, fonds(), jkrq, bz});
    });
    if (did < 0) {
        MsgWarn(m_s.prompter, t::kAddFailed);
        return std::nullopt;
    }
    TopicNode node;
    node.did = did;
    node.name = name;
    node.bz = bz;
    node.libraryDid = libraryDid;
    return node;
}

bool TopicCatalogue::Edit(TopicNode& node, const QString& typedName, const QString& bz)
{
    const QString name = TrimLow(typedName);
    if (name.isEmpty()) {
        MsgInfo(m_s.prompter, t::kNameMissing);
        return false;
    }
    // An unchanged name skips the check, which would count the node's own row as a duplicate; this
    // lets the remark be edited alone.
    if (name != node.name && refuseName(name, node.libraryDid))
        return false;
    Database& db = m_s.db();
    QString problem;
    {
        Transaction tx(db);
        // The row is the one of the old name at the node's own level: a class named like a
        // library is the class.
        QVariantList binds{name, bz, fonds(), node.name};
        // The binds follow the marks: three new values, the old name, then the library DID that
        // levelTerm appends for a class. QZH is among the new values, so the row passes to the
        // fonds of the user who edits it.
        const QString where = QStringLiteral(" WHERE ZTKMC=? AND ") + levelTerm(node.libraryDid, binds);
        const int changed = db.execCount(QStringLiteral("UPDATE S_ZTKML SET ZTKMC=?,BZ=?,QZH=?") + where, binds);
        if (changed < 0)
            problem = t::kEditFailed;
        else if (changed == 0)
            problem = t::kEditGone;
        else if (!tx.commit())
            problem = t::kEditFailed;
        if (!problem.isEmpty())
            tx.rollback();
    }
    if (!problem.isEmpty()) {
        MsgWarn(m_s.prompter, problem);
        return false;
    }
    // The caller's node changes only after the commit. After a failure it still holds the old
    // name, by which a second try finds the row.
    node.name = name;
    node.bz = bz;
    return true;
}

bool TopicCatalogue::Delete(const TopicNode& node)
{
    if (!MsgAsk(m_s.prompter, t::DeleteQuestion(node.name)))
        return false;
    Database& db = m_s.db();
    QVariantList binds{node.name};
    Query q(db);
    if (!q.open(QStringLiteral("SELECT DID FROM S_ZTKML WHERE ZTKMC=? AND ") + levelTerm(node.libraryDid, binds),
                binds)) {
        MsgWarn(m_s.prompter, t::kCatalogueError);
        return false;
    }
    if (q.eof()) {
        MsgInfo(m_s.prompter, t::kDeleteGone);
        return false;
    }
    const int did = q.integer(QStringLiteral("DID"));
    q.close();
    bool ok = false;
    {
        // A library goes with the rows of its classes.
        Transaction tx(db);
        // For library 12 this removes DID 12 and then the rows whose JKRQ is "12". If either
        // statement or the commit fails, both are rolled back.
        ok = db.exec(QStringLiteral("DELETE FROM S_ZTKML WHERE DID=?"), {did});
        if (ok && node.isLibrary())
            ok = db.exec(QStringLiteral("DELETE FROM S_ZTKML WHERE JKRQ=?"), {QString::number(did)});
        ok = ok && tx.commit();
        if (!ok)
            tx.rollback();
    }
    if (!ok) {
        MsgWarn(m_s.prompter, t::kDeleteFailed);
        return false;
    }
    // The table is dropped only after the rows are committed away, so a failed delete leaves the
    // library with its entries.
    if (node.isLibrary()) {
        // The table, its field catalogue and its catalogue row; a table never made is passed over.
        SchemaBuilder builder(m_s);
        builder.DropCatalogTable(TopicTableName(did));
        db.forgetStatements();
    }
    MsgInfo(m_s.prompter, t::kDeleted);
    return true;
}

}  // namespace pelor
