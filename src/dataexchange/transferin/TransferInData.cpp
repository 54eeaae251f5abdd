// SPDX-License-Identifier: GPL-3.0-or-later
// The data page of the transfer-in wizard: the package's top-level rows in the archive data grid,
// their search, and the two import actions over the bound copy.
#include "dataexchange/transferin/TransferInWizard.h"

#include "controls/grid/ArchiveGrid.h"
#include "core/FunctionRights.h"
#include "core/Messages.h"
#include "core/OperLog.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/UserState.h"
#include "platform/Progress.h"

namespace pelor {

namespace {

TransferInCopy& BoundCopy()
{
    static TransferInCopy copy;
    return copy;
}

// The rows each top level shows: projects and volumes of STATUS 0, files not deleted.
QString LevelFilter(TransferLevel level)
{
    return level == TransferLevel::File ? QStringLiteral("STATUS <> 1") : QStringLiteral("STATUS =0");
}

}  // namespace

void TransferInWizard::BindCopy(TransferInCopy copy) { BoundCopy() = std::move(copy); }

bool TransferInWizard::CopyBound() { return static_cast<bool>(BoundCopy()); }

bool TransferInWizard::topRowsPresent()
{
    return m_grid && !m_sourceTable.isEmpty() && m_grid->Adq().isOpen() && !m_grid->Adq().isEmpty();
}

bool TransferInWizard::OpenSourceData()
{
    m_attr = rangeIndex == 0 ? 0 : 1;
    if (!m_grid || !source())
        return false;
    const TransferLevel level = topLevel();
    const QString table = LevelTable(level, m_sourceCode);
    ArchiveGrid& g = *m_grid;
    // The columns come from the package's own catalogue of the level (F_ + table).
    g.SetCon(source());
    g.Auser = user().UserCode;
    // Every row, never capped; the grid counts them by one statement.
    g.MaxShow = 0;
    g.Alimit = LevelFilter(level);
    g.Awhere.clear();
    if (!IsTypeCode(m_sourceCode) || !g.SetTbname(table) || !g.LoadData()) {
        MsgInfo(m_session.prompter, QStringLiteral("源数据表") + table + QStringLiteral("打开错误！"));
        return false;
    }
    m_sourceTable = table;
    Label12 = g.CountLabel.text;  // "共有 n条数据"
    return true;
}

bool TransferInWizard::search(const QString& condition)
{
    if (!topRowsPresent() || condition.trimmed().isEmpty() || !source())
        return false;
    {
        Query q(*source());
        if (!q.open(QStringLiteral("SELECT * FROM ") + m_sourceTable + QStringLiteral(" WHERE 1=0"))
            || q.columnCount() == 0) {
            MsgInfo(m_session.prompter, QStringLiteral("该表内字段为空,不能查询."));
            return false;
        }
    }
    // The condition narrows the level's own filter instead of replacing it, so that records
    // deleted in the package (STATUS 1) never come back through a search.
    ArchiveGrid& g = *m_grid;
    const QString before = g.Awhere;
    g.Awhere = condition;
    if (g.LoadData())
        return true;
    const QString error = g.Adq().lastError();
    MsgInfo(m_session.prompter, source()->scrub(error.isEmpty() ? source()->lastError() : error));
    g.Awhere = before;
    g.LoadData();
    return false;
}

void TransferInWizard::importRows(bool allRows, const std::function<std::unique_ptr<Progress>()>& makeProgress)
{
    if (!topRowsPresent()) {
        MsgInfo(m_session.prompter, QStringLiteral("当前没有要导入的数据！"));
        return;
    }
    // 全部导入 asks the same right as 选择导入: without it a refused user would import every row.
    if (!HasFunctionRight(m_session, user().DID, m_caption + QStringLiteral("_") + QStringLiteral("选择导入"), -99)) {
        MsgInfo(m_session.prompter, QStringLiteral("您的权限级别不够,请跟系统管理员联系!"));
        return;
    }
    // Copying nothing is no success to report.
    if (!allRows && m_grid->MarkedCount() == 0) {
        MsgInfo(m_session.prompter, QStringLiteral("请选择源数据中要转入的行."));
        return;
    }
    if (!CopyBound())
        return;
    m_allRows = allRows;
    std::unique_ptr<Progress> progress = makeProgress ? makeProgress() : nullptr;
    if (!progress)
        progress = std::make_unique<SilentProgress>();
    const TransferCopyOutcome out = BoundCopy()(*this, *m_grid, allRows, *progress);
    progress.reset();
    m_grid->Marks().clear();
    if (m_grid->marksChanged)
        m_grid->marksChanged();
    // A stop, an error and records the copy could not write are all reported as such.
    QString text = QStringLiteral("数据导入成功！");
    QString title = QStringLiteral("导入数据成功");
    if (out.cancelled || out.failed) {
        text = QStringLiteral("导入数据失败！");
        title = QStringLiteral("导入数据失败");
    } else if (out.skipped > 0) {
        text = QStringLiteral("数据导入完成，%1条记录未能导入！").arg(out.skipped);
        title = QStringLiteral("导入数据失败");
    }
    MsgInfo(m_session.prompter, text);
    OperLogRow row;
    row.LibCode = m_targetCode;
    row.SrcTEnName = m_sourceTable;
    row.Title = title;
    WriteOperLog(m_session, row);
}

}  // namespace pelor
