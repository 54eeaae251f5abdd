// SPDX-License-Identifier: GPL-3.0-or-later
// The tree of log kinds of 日志管理: one root per log table, and under 系统日志 the archive types
// with their levels and the document libraries, each node with the condition of its rows. The
// archive-type and document-library fillers serve the recycle bin as well; their conditions are
// composed of the given column names, integer codes read from the catalogue and fixed texts.
#pragma once

#include "core/TreeFillers.h"

#include <QList>
#include <QString>

namespace pelor {

struct Session;

// What a root of the tree shows: its table, a fixed limit, and the prefix of the caption label.
struct LogKind {
    QString root;
    QString table;
    QString limit;
    QString prefix;
};

// The roots, in the tree's order.
const QList<LogKind>& LogKinds();
// The kind of a root caption; null for any other text.
const LogKind* LogKindOf(const QString& root);
inline const QString kSystemLogRoot = QStringLiteral("系统日志");
inline const QString kLoginLogRoot = QStringLiteral("登录日志");

// "档案类型" under parent ("table column LIKE 'D_%'"), a node per archive type in use and under it
// 项目, 案卷 (as the type has them) and 文件. False when S_DALX cannot be read (the nodes read so
// far stay).
bool AddArchiveTypeNodes(Session& session, TreeNode& parent, const QString& typeColumn,
                         const QString& tableColumn);
// "收发文" under parent ("type column<0"), a node per document library ("type column=-n").
bool AddDocLibraryNodes(Session& session, TreeNode& parent, const QString& typeColumn,
                        const QString& tableColumn);

// The roots, 登录日志 first; 系统日志 with both subtrees over LIBCODE and SRCTENNAME.
TreeNodes BuildLogTree(Session& session);

}  // namespace pelor
