// SPDX-License-Identifier: GPL-3.0-or-later
// What 回收站管理 does with its grid over S_HSZ: the limit of the node chosen in the tree, the
// restore and the purge of the marked bin rows with their messages, the searches, and the export
// and import of bin rows.
#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace pelor {

class ArchiveGrid;
class GridExchange;
class OperationLog;
struct Session;

namespace recycletexts {
inline const QString kTitle = QStringLiteral("回收站管理");
inline const QString kRoot = QStringLiteral("回收站");
inline const QString kCaptionStart = QStringLiteral("回收站信息");
inline const QString kChooseRestore = QStringLiteral("请选择要还原的数据!");
inline const QString kAskRestore = QStringLiteral("确认要还原所选择的信息吗?");
inline const QString kRestoreFailed = QStringLiteral("还原数据出错!");
inline const QString kRestored = QStringLiteral("回收站还原成功!");
inline const QString kChoosePurge = QStringLiteral("请选择要删除的数据!");
inline const QString kAskPurge = QStringLiteral(
    "如果所选的是案卷信息,则案卷下的所有文件及电子文件信息也将被删除,确认要删除所选择的信息吗?");
inline const QString kPurgeFailed = QStringLiteral("删除数据出错!");
inline const QString kPurged = QStringLiteral("回收站删除成功!");
inline const QString kAskImport = QStringLiteral("导入到当前库，确认要继续吗?");
inline QString ExportPrompt(const QString& caption)
{
    return QStringLiteral("准备导出  ") + caption + QStringLiteral(" 数据");
}
}  // namespace recycletexts

class RecycleBin {
public:
    RecycleBin(Session& session, ArchiveGrid& grid);
    ~RecycleBin();

    // The choice of a tree node: the root shows every bin row, another node its condition's rows.
    bool ShowNode(const QString& text, const QString& condition, bool isRoot);
    QString CaptionLabel() const { return m_caption; }
    QString LastNodeText() const { return m_lastNode; }
    std::function<void(const QString&)> captionChanged;

    // 还原 and 删除 of the marked rows, each after its question; false at the first row that
    // failed (the rows before it stay handled).
    bool RestoreSelected();
    bool PurgeSelected();
    // 检索's answer, and a condition of the fuzzy or combined query (bracketed).
    bool ApplySearch(const QString& condition, const QString& scope);
    bool ApplyQuery(const QString& condition);
    bool Refresh();
    bool SelectAll();
    bool IsOpen() const;
    bool IsOpenAndFilled() const;
    bool ExportRows(GridExchange& exchange, bool deleteAfter);
    bool ImportRows(GridExchange& exchange);

private:
    void setCaption(const QString& text);
    using RowsStep = int (*)(Session&, const std::vector<qint64>&);
    bool forMarked(RowsStep step, const QString& failed);

    Session& m_session;
    ArchiveGrid& m_grid;
    OperationLog* m_shared;  // the search and export rules shared with the log manager
    QString m_caption;
    QString m_lastNode;
    QString m_lastCondition;
};

}  // namespace pelor
