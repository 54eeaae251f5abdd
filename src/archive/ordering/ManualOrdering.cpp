// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/ordering/ManualOrdering.h"

#include "archive/workspace/ArchiveWorkspace.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/DbRoutines.h"
#include "core/GridAccess.h"
#include "core/Query.h"

#include <QSet>
#include <algorithm>
#include <utility>
#include <vector>

namespace pelor {

namespace {

const QString kKeyColumn = QStringLiteral("DELTOR");

// The statement of the grid's rows (the keys of the rows it shows) ordered by orderBy.
QString orderedKeys(const Dialect& d, const KeyedSelect& s, const QString& orderBy)
{
    if (s.limit <= 0)
        return QStringLiteral("SELECT DID FROM ") + s.table + s.where + QStringLiteral(" ORDER BY ") + orderBy;
    // A capped load: its rows as they were opened, then ordered anew.
    return QStringLiteral("SELECT DID FROM ") + s.table + QStringLiteral(" WHERE DID IN (SELECT ")
           + d.quoteAlias(QStringLiteral("DID")) + QStringLiteral(" FROM (") + GridDataSet::StatementText(d, s)
           + QStringLiteral(") T) ORDER BY ") + orderBy;
}

// The grid's dataset without its row-change step while a walk moves over the rows (the
// detail grid is not reloaded for each of them).
class QuietWalk {
public:
    explicit QuietWalk(GridDataSet& q) : m_q(q), m_scroll(std::exchange(q.hooks.afterScroll, nullptr)) {}
    ~QuietWalk() { m_q.hooks.afterScroll = std::move(m_scroll); }

private:
    GridDataSet& m_q;
    std::function<void()> m_scroll;
};

// Order keys written by statements of up to kKeysPerStatement rows each
// (UPDATE t SET DELTOR=CASE DID WHEN ? THEN ? … END WHERE DID IN (?, …)), inside the caller's
// transaction; a grid of many rows costs a few statements, not one per row.
constexpr int kKeysPerStatement = 500;

bool writeKeys(Database& db, const QString& table, const std::vector<std::pair<qint64, QString>>& keys)
{
    for (size_t from = 0; from < keys.size(); from += kKeysPerStatement) {
        const size_t to = std::min(keys.size(), from + kKeysPerStatement);
        QString cases, ids;
        QVariantList binds, idBinds;
        for (size_t i = from; i < to; ++i) {
            cases += QStringLiteral(" WHEN ? THEN ?");
            ids += i == from ? QStringLiteral("?") : QStringLiteral(",?");
            binds << keys[i].first << keys[i].second;
            idBinds << keys[i].first;
        }
        if (!db.exec(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET DELTOR=CASE DID") + cases
                         + QStringLiteral(" END WHERE DID IN (") + ids + QLatin1Char(')'),
                     binds + idBinds))
            return false;
    }
    return true;
}

}  // namespace

int OrderKeyWidth(int rowCount)
{
    return std::max(3, int(QString::number(std::max(rowCount, 0)).size()));
}

QString OrderKey(int position, int width, bool dropped)
{
    return ArchiveGrid::ZeroPad(position, width) + (dropped ? QLatin1Char('5') : QLatin1Char('0'));
}

ManualOrdering::ManualOrdering(Session& session, ArchiveWorkspace& workspace) : m_session(session), m_ws(workspace) {}

bool ManualOrdering::reorder(ArchiveGrid& grid, const QString& orderBy)
{
    GridDataSet& q = grid.Adq();
    Database& db = q.database();
    QuietWalk quiet(q);
    // A capped load's rows are those its own order chose, whatever order they are shown in.
    KeyedSelect loaded = q.selected();
    loaded.orderBy = m_loadedOrder;
    return q.reorder(orderedKeys(db.dialect(), loaded, orderBy), loaded.binds, orderBy);
}

bool ManualOrdering::Begin()
{
    ArchiveGrid* g = m_ws.CurrentGrid;
    if (!g || !IsPlainIdentifier(g->Tbname()))
        return false;
    GridDataSet& q = g->Adq();
    if (!q.isOpen() || (q.editing() && !q.post()) || q.isEmpty())
        return false;
    const int rows = q.recordCount();
    const int width = OrderKeyWidth(rows);
    Database& db = q.database();
    // Every row's key in its present order: positions from 1, one transaction.
    std::vector<std::pair<qint64, QString>> keys;
    keys.reserve(size_t(rows));
    for (int i = 0; i < rows; ++i) {
        const GridDataSet::Bookmark key = q.keyAt(i);
        if (key < 0)
            return false;
        keys.emplace_back(key, OrderKey(i + 1, width, false));
    }
    if (!db.begin())
        return false;
    if (!writeKeys(db, g->Tbname(), keys)) {
        db.rollback();
        return false;
    }
    if (!db.commit())
        return false;
    // 开始排序 again in the mode keeps the order 取消排序 goes back to.
    if (!m_ws.SortMode || m_grid != g)
        m_loadedOrder = q.selected().orderBy;
    // The keys follow the rows as they stand, so the rows are in key order already and the
    // current row stays where it is; the drops sort them on the keys.
    m_grid = g;
    m_width = width;
    m_spanFrom = m_spanTo = 0;
    m_ws.SortMode = true;
    return true;
}

bool ManualOrdering::Drop(ArchiveGrid& grid)
{
    if (!m_ws.SortMode || m_grid != &grid || (&grid != &m_ws.volumes() && &grid != &m_ws.files()))
        return false;
    GridDataSet& q = grid.Adq();
    if (!q.isOpen() || q.isEmpty() || (q.editing() && !q.post()))
        return false;
    const GridDataSet::Bookmark dragged = q.bookmark();
    const GridDataSet::Bookmark target = grid.DropMark;
    if (target < 0 || dragged < 0 || target == dragged)
        return false;
    const int rows = q.recordCount();
    int position = -1, from = -1;
    for (int i = 0; i < rows && (position < 0 || from < 0); ++i) {
        const GridDataSet::Bookmark key = q.keyAt(i);
        if (key == target)
            position = i + 1;
        if (key == dragged)
            from = i + 1;
    }
    if (position < 0 || from < 0)
        return false;
    Database& db = q.database();
    // The key is made of the target's position, so the rows the last drop moved get the keys of
    // their positions back first; else a second drop would land after its target.
    std::vector<std::pair<qint64, QString>> keys;
    for (int p = std::max(m_spanFrom, 1); p <= m_spanTo && p <= rows; ++p) {
        if (q.keyAt(p - 1) != dragged)
            keys.emplace_back(q.keyAt(p - 1), OrderKey(p, m_width, false));
    }
    keys.emplace_back(dragged, OrderKey(position - 1, m_width, true));
    if (!db.begin())
        return false;
    if (!writeKeys(db, grid.Tbname(), keys)) {
        db.rollback();
        return false;
    }
    if (!db.commit())
        return false;
    m_spanFrom = std::min(from, position);
    m_spanTo = std::max(from, position);
    return reorder(grid, QStringLiteral("DELTOR,DID"));
}

void ManualOrdering::Cancel()
{
    // A new node ended the mode and loaded the grid anew: nothing to give back.
    if (m_ws.SortMode && m_grid && m_grid->Adq().isOpen()) {
        const QString order = m_loadedOrder.trimmed().isEmpty() ? QStringLiteral("DID") : m_loadedOrder;
        reorder(*m_grid, order);
    }
    end();
}

void ManualOrdering::end()
{
    m_grid = nullptr;
    m_spanFrom = m_spanTo = 0;
    m_ws.SortMode = false;
}

bool ManualOrdering::Commit(const std::function<std::optional<SerialChoice>(const QString& fieldTable)>& choose)
{
    ArchiveGrid* g = m_ws.SortMode && m_grid ? m_grid : m_ws.CurrentGrid;
    if (!g || !IsPlainIdentifier(g->Tbname()) || !g->Adq().isOpen())
        return false;
    const BoxAnswer sure = m_session.prompter.ask(QStringLiteral("提交排序后,将按现在的文件顺序进行排序！"),
                                                  QStringLiteral("您确定按现在的文件顺序排序吗？"), BoxIcon::Question,
                                                  BoxButtons::OkCancel, BoxAnswer::Yes);
    if (sure != BoxAnswer::Yes)
        return false;
    const std::optional<SerialChoice> choice = choose(QStringLiteral("F_") + g->Tbname());
    GridDataSet& q = g->Adq();
    const QString column = choice ? g->ColumnOf(choice->chName) : QString();
    if (!choice || column.isEmpty() || !q.hasColumn(column) || choice->length <= 0) {
        end();
        return false;
    }
    if (q.editing() && !q.post())
        return false;
    const QVariant remembered = q.value(QStringLiteral("DID"));
    // The rows that hold a key, by one statement over the grid's rows.
    const KeyedSelect& s = q.selected();
    Database& db = q.database();
    QSet<qint64> keyed;
    {
        Query rows(db);
        if (!rows.open(QStringLiteral("SELECT DID FROM ") + s.table + s.where
                           + QStringLiteral(" AND DELTOR IS NOT NULL AND DELTOR<>''"),
                       s.binds))
            return false;
        for (; !rows.eof(); rows.next())
            keyed.insert(rows.value(0).toLongLong());
    }
    const QString clear = QStringLiteral("UPDATE ") + g->Tbname() + QStringLiteral(" SET DELTOR=NULL WHERE DID=?");
    const bool keyInRows = q.fieldColumn(kKeyColumn) >= 0;
    int value = choice->start;
    bool numbered = false;
    {
        QuietWalk quiet(q);
        g->Access().SuspendDisplay();
        for (int i = 0, n = q.recordCount(); i < n; ++i) {
            const GridDataSet::Bookmark key = q.keyAt(i);
            if (!keyed.contains(key) || !q.gotoBookmark(key))
                continue;
            q.edit();
            q.setValue(column, ArchiveGrid::ZeroPad(value, choice->length));
            if (keyInRows)
                q.setValue(q.columnName(q.fieldColumn(kKeyColumn)), QVariant());
            // The save steps run for each row (codes, roll-ups); a failed one has shown its
            // message and ends the numbering there.
            if (!q.post()) {
                q.cancel();
                break;
            }
            db.exec(clear, {key});
            numbered = true;
            ++value;
        }
        g->Access().ResumeDisplay();
    }
    g->RefreshData();
    if (remembered.isValid())
        q.locate(QStringLiteral("DID"), remembered);
    end();
    return numbered;
}

}  // namespace pelor
