// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/recycle/RecycleBin.h"

#include "admin/logs/OperationLog.h"
#include "admin/recycle/RecycleActions.h"
#include "controls/exchange/GridExchange.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/Messages.h"
#include "core/Session.h"

#include <vector>

namespace pelor {

RecycleBin::RecycleBin(Session& session, ArchiveGrid& grid)
    : m_session(session), m_grid(grid), m_shared(new OperationLog(session, grid)),
      m_caption(recycletexts::kCaptionStart)
{
}

RecycleBin::~RecycleBin() { delete m_shared; }

void RecycleBin::setCaption(const QString& text)
{
    m_caption = text;
    if (captionChanged)
        captionChanged(text);
}

bool RecycleBin::IsOpen() const { return m_grid.Adq().isOpen(); }

bool RecycleBin::IsOpenAndFilled() const { return IsOpen() && !m_grid.Adq().isEmpty(); }

bool RecycleBin::ShowNode(const QString& text, const QString& condition, bool isRoot)
{
    m_grid.Awhere.clear();
    bool loaded = true;
    if (isRoot) {
        if (!m_grid.SetTbname(QStringLiteral("S_HSZ")))
            return false;
        m_grid.Alimit.clear();
        setCaption(recycletexts::kRoot + QLatin1Char('-') + text);
        loaded = m_grid.LoadData();
    } else if (!condition.isEmpty() && (text != m_lastNode || condition != m_lastCondition)) {
        // 案卷 of two archive types share a text: their conditions tell them apart.
        const bool opened = IsOpen();
        if (!opened && !m_grid.SetTbname(QStringLiteral("S_HSZ")))
            return false;
        m_grid.Alimit = condition;
        setCaption(recycletexts::kRoot + QLatin1Char('-') + text);
        loaded = opened ? m_grid.RefreshData() : m_grid.LoadData();
    }
    m_lastNode = text;
    m_lastCondition = condition;
    return loaded;
}

bool RecycleBin::forMarked(RowsStep step, const QString& failed)
{
    // The keys first: each handled row leaves the grid's result.
    std::vector<qint64> keys;
    m_grid.ForEachMarkedKey([&](GridDataSet::Bookmark key) {
        keys.push_back(key);
        return true;
    });
    const bool all = step(m_session, keys) == int(keys.size());
    m_grid.RefreshData();
    if (!all)
        MsgWarn(m_session.prompter, failed);
    return all;
}

bool RecycleBin::RestoreSelected()
{
    if (!IsOpen() || m_grid.MarkedCount() == 0) {
        MsgInfo(m_session.prompter, recycletexts::kChooseRestore);
        return false;
    }
    if (!MsgAsk(m_session.prompter, recycletexts::kAskRestore))
        return false;
    if (!forMarked(&RestoreBinRows, recycletexts::kRestoreFailed))
        return false;
    MsgInfo(m_session.prompter, recycletexts::kRestored);
    return true;
}

bool RecycleBin::PurgeSelected()
{
    if (!IsOpen() || m_grid.MarkedCount() == 0) {
        MsgInfo(m_session.prompter, recycletexts::kChoosePurge);
        return false;
    }
    if (!MsgAsk(m_session.prompter, recycletexts::kAskPurge))
        return false;
    if (!forMarked(&PurgeBinRows, recycletexts::kPurgeFailed))
        return false;
    MsgInfo(m_session.prompter, recycletexts::kPurged);
    return true;
}

bool RecycleBin::ApplySearch(const QString& condition, const QString& scope)
{
    const bool loaded = m_shared->ApplySearch(condition, scope);
    setCaption(m_lastNode.isEmpty() ? m_caption : m_lastNode);
    return loaded;
}

bool RecycleBin::ApplyQuery(const QString& condition)
{
    m_grid.Awhere = QLatin1Char('(') + condition + QLatin1Char(')');
    setCaption(m_lastNode.isEmpty() ? m_caption : m_lastNode);
    return m_grid.RefreshData();
}

bool RecycleBin::Refresh()
{
    if (!IsOpen())
        return false;
    setCaption(m_lastNode.isEmpty() ? m_caption : m_lastNode);
    return m_grid.RefreshData();
}

bool RecycleBin::SelectAll()
{
    if (!IsOpenAndFilled())
        return false;
    m_grid.SelectAll();
    return true;
}

bool RecycleBin::ExportRows(GridExchange& exchange, bool deleteAfter)
{
    // Only the bin rows go (the deleted records stay marked), and only the rows exported.
    return m_shared->ExportRows(exchange, deleteAfter);
}

bool RecycleBin::ImportRows(GridExchange& exchange)
{
    if (!IsOpen() || !MsgAsk(m_session.prompter, recycletexts::kAskImport))
        return false;
    const bool ok = exchange.ImportData(true);
    m_grid.RefreshData();
    return ok;
}

}  // namespace pelor
