// SPDX-License-Identifier: GPL-3.0-or-later
// Batch attach: for each selected grid row a value is computed from the expression's terms (an
// automatic number, the row's field values, fixed texts), and every file in the searched folders
// whose name matches that value is attached to the row.
#pragma once
#include "AttachEFile.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace pelor {

struct Session;
class GridAccess;
class UploadProgress;

// Terms as the expression keeps them: "!(start,width)", "$name", "$name(from,count)", "%text".
QString AutoNumberTerm(int start, int width);  // width 0: without leading zeros
QString FieldTerm(const QString& name);
QString FieldPartTerm(const QString& name, int from, int count);
QString TextTerm(const QString& text);
// How a term reads in the visible expression (" 自动编号(1,3)", " 档号(2,3)", " A-").
QString TermShownAs(const QString& term);

// The value of the terms for the row at ordinal (0 for the first selected row); fieldValue gives
// a field's value by its name, none when the row has no such field. None, with the missing
// field's name in *missing, when a field term names a field the row lacks.
std::optional<QString> EvaluateTerms(const QStringList& terms, int ordinal,
                                     const std::function<std::optional<QString>(const QString&)>& fieldValue,
                                     QString* missing = nullptr);

enum class MatchKind { Whole = 0, Prefix = 1, Contains = 2 };  // 完全, 前缀, 包含

// The names of the searched folders, each listed once: the folder and, with subfolders, every
// folder below it at any depth (each folder, then its own subfolders, as the file system lists
// them; links are not followed). Names are compared without regard to case, as the wildcards of
// the file dialogs compared them.
class FolderIndex {
public:
    FolderIndex(const QString& folder, bool subfolders);
    // The paths of the entries (folders left out) matching value, in listing order. A value
    // holding "/" or "\" matches nothing; every other character stands for itself.
    QStringList match(const QString& value, MatchKind kind) const;
    qsizetype size() const { return qsizetype(m_paths.size()); }

private:
    std::vector<QString> m_paths;                    // in listing order
    std::vector<std::pair<QString, int>> m_sorted;   // folded name, position in m_paths
};

// Whether a name matches a value by the kind (the single-name form of FolderIndex::match).
bool NameMatches(const QString& name, const QString& value, MatchKind kind);

struct BatchRequest {
    QString recordTable;  // D_FILE3 …
    QString configName;
    QString folder;
    QStringList terms;
    MatchKind kind = MatchKind::Whole;
    bool subfolders = false;
    ThumbnailMaker thumbnail;  // handed on for the thumbnail libraries only
    std::function<void(const QString&)> label;
    // The window's bar: maximum and position.
    std::function<void(int maximum, int position)> bar;
};

// The checks of opening the window: the right "挂接电子文件", a table, a grid with selected rows
// (and the question for a single row). False, with the message shown, when it must not open.
bool MayOpenBatchAttach(Session& s, const QString& recordTable, GridAccess* grid);

// The management mode of a library: GLMS of S_DALX, -1 for a document library or when unknown.
int ManagementModeOf(Session& s, const QString& libCode);

// "确定" of the window: checks the folder and the terms (with their messages), collects the
// triples, attaches them and sets ATTACHED on the selected rows that now have live files. True
// when it ran to its end (the window then closes). triples receives the collected list.
bool RunBatchAttach(Session& s, const BatchRequest& r, GridAccess& grid, UploadProgress& window,
                    QStringList* triples = nullptr);

}  // namespace pelor
