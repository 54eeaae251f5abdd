// SPDX-License-Identifier: GPL-3.0-or-later
// What 日志管理 does with its grid: the table, limit and labels of the node chosen in the tree of
// log kinds, the search, the deletions, the export (and the deletion of exactly the exported rows
// when asked) and the unlocking of locked accounts in the login log.
#pragma once

#include <QString>

#include <functional>

namespace pelor {

class ArchiveGrid;
class GridExchange;
struct Session;

class OperationLog {
public:
    OperationLog(Session& session, ArchiveGrid& grid);

    // A node of the tree as the click handles it: the root it is under, its text, its condition
    // (empty on the roots) and whether it is the root itself.
    struct Node {
        QString root;
        QString text;
        QString condition;
        bool isRoot = false;
    };
    // The click on a node: the grid's table and limit, the caption label and status, loaded or
    // refreshed. False when the grid could not load.
    bool ShowNode(const Node& node);

    QString CaptionLabel() const { return m_caption; }
    // Told when the caption label changes, before the grid loads the node's rows.
    std::function<void(const QString&)> captionChanged;
    QString StatusText() const { return m_status; }
    // 打印 is offered except under 系统日志, 解锁 only over the login log.
    bool PrintEnabled() const { return m_print; }
    bool UnlockEnabled() const;
    QString LastNodeText() const { return m_lastNode; }
    QString LastTable() const { return m_lastTable; }

    // The caption label's kind, the chosen node and the row count.
    void WriteStatus();

    // 检索's answer: scope "All" replaces an earlier condition, else it narrows it.
    bool ApplySearch(const QString& condition, const QString& scope);
    bool Refresh();
    // 删除 of the marked rows, and 全部删除 under the current limits, each after its question.
    bool DeleteSelected();
    bool DeleteAll();
    // 全选; false (with its box) on a closed or empty grid.
    bool SelectAll();
    // Whether there is anything to export (else its box).
    bool CanExport();
    // Writes the marked rows through the exchange; with deleteAfter, and when the file was
    // written, deletes the rows written and no others.
    bool ExportRows(GridExchange& exchange, bool deleteAfter);
    // 解锁: the marked lockout rows of the login log become lifted lockouts, in one statement
    // (per 500 rows); the rows changed, -1 when it failed.
    int Unlock();

private:
    bool open() const;
    void setCaption(const QString& text);
    bool openAndFilled() const;

    Session& m_session;
    ArchiveGrid& m_grid;
    QString m_caption;
    QString m_status;
    bool m_print = true;
    QString m_selected;
    QString m_lastNode;
    QString m_lastCondition;
    QString m_lastTable;
};

}  // namespace pelor
