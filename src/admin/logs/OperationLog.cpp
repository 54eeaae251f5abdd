// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/logs/OperationLog.h"

#include "admin/logs/LogTexts.h"
#include "admin/logs/LogTree.h"
#include "controls/exchange/GridExchange.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/login/LoginLog.h"

#include <algorithm>

namespace pelor {

namespace {

constexpr int kKeysPerStatement = 500;

}  // namespace

OperationLog::OperationLog(Session& session, ArchiveGrid& grid)
    : m_session(session), m_grid(grid), m_caption(logtexts::kCaptionStart)
{
}

void OperationLog::setCaption(const QString& text)
{
    m_caption = text;
    if (captionChanged)
        captionChanged(text);
}

bool OperationLog::open() const { return m_grid.Adq().isOpen(); }

bool OperationLog::openAndFilled() const { return open() && !m_grid.Adq().isEmpty(); }

bool OperationLog::UnlockEnabled() const
{
    return m_grid.Tbname().compare(QStringLiteral("S_LOGIN"), Qt::CaseInsensitive) == 0;
}

void OperationLog::WriteStatus()
{
    const int dash = int(m_caption.indexOf(QLatin1Char('-')));
    const QString kind = dash < 0 ? m_caption : m_caption.left(dash);
    const int rows = open() ? m_grid.Adq().recordCount() : 0;
    m_status = kind + QLatin1Char('-') + m_selected + QStringLiteral(": 共 ") + QString::number(rows)
               + QStringLiteral(" 条信息");
}

bool OperationLog::ShowNode(const Node& node)
{
    const LogKind* kind = LogKindOf(node.root);
    if (!kind)
        return false;
    m_grid.Awhere.clear();
    m_selected = node.text;
    m_print = node.root != kSystemLogRoot;
    bool loaded = true;
    if (node.isRoot) {
        if (!m_grid.SetTbname(kind->table))
            return false;
        m_grid.Alimit = kind->limit;
        setCaption(kind->prefix + node.text);
        loaded = m_grid.LoadData();
        WriteStatus();
    } else if (!node.condition.isEmpty()
               && (node.text != m_lastNode || node.condition != m_lastCondition)) {
        // Two nodes of one text (文件 of two archive types) are told apart by their condition.
        const bool otherTable = kind->table.compare(m_lastTable, Qt::CaseInsensitive) != 0;
        if (otherTable && !m_grid.SetTbname(kind->table))
            return false;
        m_grid.Alimit = node.condition;
        setCaption((kind->table == QLatin1String("S_LOGIN") ? QStringLiteral("系统登录日志信息库-")
                                                             : QStringLiteral("系统操作日志信息库-"))
                   + node.text);
        loaded = otherTable ? m_grid.LoadData() : m_grid.RefreshData();
        // After the rows are read, so that the count is the node's own.
        WriteStatus();
    }
    m_lastNode = node.text;
    m_lastCondition = node.condition;
    m_lastTable = m_grid.Tbname();
    return loaded;
}

bool OperationLog::ApplySearch(const QString& condition, const QString& scope)
{
    if (scope != QLatin1String("All") && !m_grid.Awhere.isEmpty())
        m_grid.Awhere = QLatin1Char('(') + m_grid.Awhere + QStringLiteral(") AND ") + condition;
    else
        m_grid.Awhere = condition;
    const bool loaded = m_grid.LoadData();
    WriteStatus();
    return loaded;
}

bool OperationLog::Refresh()
{
    if (!open())
        return false;
    const bool ok = m_grid.RefreshData();
    WriteStatus();
    return ok;
}

bool OperationLog::DeleteSelected()
{
    if (!openAndFilled())
        return false;
    if (m_grid.MarkedCount() == 0) {
        MsgInfo(m_session.prompter, logtexts::kChooseRows);
        return false;
    }
    if (!MsgAsk(m_session.prompter, logtexts::kAskDelete))
        return false;
    m_grid.DeleteSelectedRows();
    WriteStatus();
    MsgInfo(m_session.prompter, logtexts::kDeleted);
    return true;
}

bool OperationLog::DeleteAll()
{
    if (!openAndFilled() || !MsgAsk(m_session.prompter, logtexts::kAskDeleteAll))
        return false;
    const bool ok = m_grid.DeleteAllRows();
    WriteStatus();
    if (ok)
        MsgInfo(m_session.prompter, logtexts::kAllDeleted);
    return ok;
}

bool OperationLog::SelectAll()
{
    if (!openAndFilled()) {
        MsgInfo(m_session.prompter, logtexts::kNothingToSelect);
        return false;
    }
    m_grid.SelectAll();
    return true;
}

bool OperationLog::CanExport()
{
    if (openAndFilled())
        return true;
    MsgInfo(m_session.prompter, logtexts::kNothingToExport);
    return false;
}

bool OperationLog::ExportRows(GridExchange& exchange, bool deleteAfter)
{
    // The rows written are the marked ones: when that is every row of an uncapped result, one
    // statement deletes them by the largest number read (rows others write meanwhile are numbered
    // above it); otherwise exactly the marked rows go.
    qlonglong largest = -1;
    m_grid.ForEachMarkedKey([&](GridDataSet::Bookmark key) {
        largest = std::max<qlonglong>(largest, key);
        return true;
    });
    const bool wholeResult = m_grid.AllMarked() && m_grid.Shape != ArchiveGrid::LoadShape::Capped;
    const bool written = exchange.ExportData();
    if (written && deleteAfter && largest >= 0) {
        if (wholeResult)
            m_grid.DeleteAllRows(largest);
        else
            m_grid.DeleteSelectedRows();
    }
    WriteStatus();
    return written;
}

int OperationLog::Unlock()
{
    if (!UnlockEnabled() || !open())
        return 0;
    QList<QVariant> keys;
    m_grid.ForEachMarkedKey([&](GridDataSet::Bookmark key) {
        keys << QVariant(qlonglong(key));
        return true;
    });
    if (keys.isEmpty())
        return 0;
    Database& db = m_session.db();
    int changed = 0;
    bool ok = true;
    {
        Transaction t(db);
        ok = t.ok();
        for (qsizetype from = 0; ok && from < keys.size(); from += kKeysPerStatement) {
            const QList<QVariant> part = keys.mid(from, kKeysPerStatement);
            QStringList marks;
            marks.fill(QStringLiteral("?"), part.size());
            QVariantList binds{kLoginKindUnlocked};
            binds += part;
            binds << kLoginKindLockout;
            const int n = db.execCount(QStringLiteral("UPDATE S_LOGIN SET DLLX=? WHERE DID IN (") + marks.join(QLatin1Char(','))
                                           + QStringLiteral(") AND DLLX=?"),
                                       binds);
            ok = n >= 0;
            changed += std::max(n, 0);
        }
        ok = ok && t.commit();
    }
    Refresh();
    return ok ? changed : -1;
}

}  // namespace pelor
