// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/topics/Compilation.h"

#include "controls/grid/ArchiveGrid.h"
#include "core/DbRoutines.h"
#include "core/Lookups.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/RecycleBin.h"
#include "core/Text.h"
#include "core/UserState.h"
#include "efiles/store/RuleLayout.h"
#include "use/topics/TopicTexts.h"

#include <vector>

namespace pelor {

namespace t = topictexts;

namespace {

// The source table's level and type code: ("D_FILE", "3") for D_FILE3; empty parts when the
// name is neither or the code is not a number.
std::pair<QString, QString> sourceOf(const QString& srcTbl)
{
    const QString table = TrimLow(srcTbl).toUpper();
    for (const QString& prefix : {QStringLiteral("D_FILE"), QStringLiteral("D_VOL")}) {
        // The prefix may stand anywhere in the name, and all that follows it is the code: D_VOL12
        // gives D_VOL and 12, D_FILE3A gives two empty parts.
        const qsizetype at = table.indexOf(prefix);
        if (at < 0)
            continue;
        const QString code = table.mid(at + prefix.size());
        bool digits = !code.isEmpty();
        // isDigit also accepts the digits of other scripts, so the code is held to ASCII as well.
        // EntryFiles joins it into table names and relies on that.
        for (QChar c : code)
            digits = digits && c.isDigit() && c.unicode() < 128;
        return digits ? std::pair{prefix, code} : std::pair{QString(), QString()};
    }
    return {};
}

}  // namespace

CompilationWorkspace::CompilationWorkspace(Session& session, ArchiveGrid& grid) : m_s(session), m_grid(grid) {}

// The node's own limit goes into Alimit and the search condition into Awhere, so Search can change
// the one without losing the other. Awhere is cleared so that a search made in the former node
// does not carry over. Everything is set before LoadData reads the rows.
void CompilationWorkspace::ChooseNode(const TopicNode& node)
{
    m_node = node;
    const TCurrentUser& user = StateOf(m_s).CurrentUser;
    ArchiveGrid& g = m_grid;
    g.SetCon(&m_s.db());
    g.Auser = user.UserCode;
    g.Aqzh = user.QZH;
    g.Isda = false;
    g.Awhere.clear();
    // A library shows all its live entries, a class only its own: class 12 gives STATUS=0 And
    // ZTKID=12.
    g.Alimit = node.isLibrary() ? QStringLiteral("STATUS=0")
                                : QStringLiteral("STATUS=0 And ZTKID=") + QString::number(node.did);
    g.SetTbname(TopicTableName(node.tableDid()));
    g.LoadData();
}

bool CompilationWorkspace::Search(const SearchDialog& search)
{
    if (!m_node || !search)
        return false;
    QString condition;
    QString scope = QStringLiteral("Current");
    if (!search(m_grid.Tbname(), condition, scope))
        return false;
    condition = TrimLow(condition);
    // Within the current result the new condition is added to the old: A=1 followed by B=2 gives
    // (A=1) AND B=2. With scope All, or no earlier condition, it replaces the old one, and an
    // empty condition removes the search in either scope.
    if (scope != QLatin1String("All") && !TrimLow(m_grid.Awhere).isEmpty() && !condition.isEmpty())
        m_grid.Awhere = QStringLiteral("(") + m_grid.Awhere + QStringLiteral(") AND ") + condition;
    else
        m_grid.Awhere = condition;
    m_grid.LoadData();
    return true;
}

// Entries are not erased: their STATUS goes to 1, which the limit set by ChooseNode hides, and
// each gets a recycle bin row. False covers a refusal as well as a database failure.
bool CompilationWorkspace::DeleteEntries(const QString& nodeText)
{
    GridDataSet& rows = m_grid.Adq();
    if (!m_node || !rows.isOpen() || rows.isEmpty())
        return false;
    if (!MsgAsk(m_s.prompter, t::kDeleteEntriesQuestion))
        return false;
    const QString table = TopicTableName(m_node->tableDid());
    const QString keywordName = GetFieldChName(m_s, table, QStringLiteral("KEYWORD"), 2);
    const QString titleName = GetFieldChName(m_s, table, QStringLiteral("TITLE"), 2);
    // A column the table does not name or the grid does not show gives an empty text, so the
    // deletion goes on without a title or keyword.
    auto valueOf = [&](const QString& column) {
        return column.isEmpty() || !rows.hasColumn(column) ? QString() : rows.value(column).toString();
    };
    const TCurrentUser& user = StateOf(m_s).CurrentUser;
    // The entries to remove with what their recycle rows tell: the marked ones, else the current one.
    struct Entry {
        qint64 did;
        QString title, keyword;
    };
    // All values are copied out of the grid before the transaction begins, so the database work no
    // longer depends on the grid's current row.
    std::vector<Entry> entries;
    auto takeCurrent = [&] {
        entries.push_back({rows.value(QStringLiteral("DID")).toLongLong(), valueOf(titleName), valueOf(keywordName)});
    };
    const int marked = m_grid.MarkedCount();
    if (marked > 0) {
        // Visiting the marked rows moves the current row, so the controls are held still meanwhile
        // and the bookmark brings the user's row back.
        rows.disableControls();
        const GridDataSet::Bookmark back = rows.bookmark();
        for (int i = 0; i < marked; ++i)
            if (m_grid.GoToMarked(i))
                takeCurrent();
        rows.gotoBookmark(back);
        rows.enableControls();
    } else {
        takeCurrent();
    }
    Database& db = m_s.db();
    const QDateTime when = GetServerTime(db, m_s.clock);
    bool ok = true;
    {
        Transaction tx(db);
        // Each statement takes at most 500 numbers: 1200 entries make three statements of 500, 500
        // and 200.
        for (size_t at = 0; ok && at < entries.size(); at += 500) {
            const size_t end = std::min(entries.size(), at + 500);
            QStringList marks;
            QVariantList binds;
            for (size_t i = at; i < end; ++i) {
                marks << QStringLiteral("?");
                binds << entries[i].did;
            }
            ok = db.exec(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET STATUS=1 WHERE DID IN (")
                             + marks.join(QLatin1Char(',')) + QLatin1Char(')'),
                         binds);
        }
        // The rows are written before the commit, and the first failure ends the loop and leads to
        // the rollback, so a failed recycle row also undoes the status changes.
        for (size_t i = 0; ok && i < entries.size(); ++i) {
            RecycleBinRow r;
            r.Kind = t::kRecycleKind;
            r.Keyword = entries[i].keyword;
            r.Title = entries[i].title;
            r.SrcId = QString::number(entries[i].did);
            r.SrcTChName = nodeText;
            r.SrcTEnName = table;
            r.Deletor = user.UserCode;
            r.Bz = user.UserName;
            r.DelTime = when;
            ok = WriteRecycleBin(m_s, r);
        }
        ok = ok && tx.commit();
        if (!ok)
            tx.rollback();
    }
    // The grid is read again after a failure too, so it shows what the table really holds.
    m_grid.LoadData();
    if (!ok)
        return false;
    MsgInfo(m_s.prompter, t::kEntriesDeleted);
    return true;
}

QString CompilationWorkspace::EntryTypeCode() const
{
    GridDataSet& rows = m_grid.Adq();
    if (!rows.isOpen() || rows.isEmpty() || !rows.hasColumn(QStringLiteral("SRCTBL")))
        return {};
    return sourceOf(rows.value(QStringLiteral("SRCTBL")).toString()).second;
}

// The files hang on the source row the entry was copied from, found through SRCTBL and PID.
// typeCode is cleared first and set as soon as the code is known, so it can be filled although the
// list comes back empty, for instance when PID is not a number.
QList<CompilationFile> CompilationWorkspace::EntryFiles(QString* typeCode) const
{
    QList<CompilationFile> out;
    if (typeCode)
        typeCode->clear();
    GridDataSet& rows = m_grid.Adq();
    if (!rows.isOpen() || rows.isEmpty() || !rows.hasColumn(QStringLiteral("SRCTBL")))
        return out;
    const auto [level, code] = sourceOf(rows.value(QStringLiteral("SRCTBL")).toString());
    if (code.isEmpty())
        return out;
    if (typeCode)
        *typeCode = code;
    bool numeric = false;
    const qlonglong pid = rows.value(QStringLiteral("PID")).toString().trimmed().toLongLong(&numeric);
    if (!numeric)
        return out;
    const QString files = QStringLiteral("E_FILE") + code;
    // A file entry's PID is the parent of the files directly. A volume entry needs one step more:
    // for D_VOL3 and PID 70, the D_FILE3 rows with PID 70 are found first, then the E_FILE3 rows
    // under them, kept together by ordering on PID.
    const QString sql = level == QLatin1String("D_FILE")
                            ? QStringLiteral("SELECT * FROM ") + files + QStringLiteral(" WHERE STATUS=0 and PID=? ORDER BY DID")
                            : QStringLiteral("SELECT * FROM ") + files
                                  + QStringLiteral(" WHERE STATUS=0 and PID IN (SELECT DID FROM D_FILE") + code
                                  + QStringLiteral(" WHERE PID=?) ORDER BY PID,DID");
    Query q(m_s.db());
    if (!q.open(sql, {pid}))
        return out;
    for (; !q.eof(); q.next()) {
        CompilationFile f;
        f.item = {q.text(QStringLiteral("TITLE")).trimmed(), q.text(QStringLiteral("EXT")).trimmed(),
                  q.text(QStringLiteral("PZM")).trimmed(), q.text(QStringLiteral("DID")).trimmed()};
        f.stored = StoredFileRowOf(q);
        out << f;
    }
    return out;
}

}  // namespace pelor
