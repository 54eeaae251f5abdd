// SPDX-License-Identifier: GPL-3.0-or-later
// The record editor's logic: one archive row of a grid shown in the entry form built from the
// table's stored view, over the grid's own dataset, so every save runs the grid's save steps
// (codes, checks, roll-ups) with the auto numbers filled in the save's transaction. It keeps the
// navigation state, the modified mark and the editor's part of the workspace it came from; the
// window (forms/Tfrm_EDitdata) shows what it says and hands it the user's commands.
#pragma once

#include "controls/grid/GridFormDataSet.h"
#include "core/Session.h"
#include "views/TVFMLoader.h"
#include "views/ViewContext.h"

#include <QString>
#include <functional>
#include <memory>

namespace pelor {

class ArchiveGrid;

// What the editor is given of the workspace it was opened from.
struct RecordEditorLinks {
    // The workspace's caption prefix: the rights of 删除 are named after it.
    QString captionPrefix;
    // The collection workspace's own 归档 state; unset outside the collection (归档 hidden).
    std::function<bool()> archiveEnabled;
    // The serial numbers of the rows 归档 archived (the collection workspace's); unset:
    // SetArchiveSerialNumbers.
    std::function<void(ArchiveGrid& grid, const QString& table)> numberArchived;
};

// Which actions may run now.
struct EditorNavigation {
    bool first = false, prior = false, next = false, last = false;
    bool add = false, copyAdd = false;
    bool attach = false, imageAttach = false, deleteFile = false;
    QString undoCaption;
    // The form's controls take no input.
    bool formReadOnly = true;
};

class RecordEditor {
public:
    RecordEditor(Session& session, ArchiveGrid& grid, RecordEditorLinks links = {});
    ~RecordEditor();
    RecordEditor(const RecordEditor&) = delete;
    RecordEditor& operator=(const RecordEditor&) = delete;

    Session& session() const { return m_s; }
    ArchiveGrid& grid() const { return m_grid; }
    views::TVFMLoader& loader() { return *m_loader; }
    views::ViewContext& context() { return m_ctx; }
    const RecordEditorLinks& links() const { return m_links; }

    // --- State -------------------------------------------------------------------------------
    QString TypeCode;
    int Level = 0;
    QString Caption;
    bool Modified = false;
    bool AutoSave = false;
    // Opened by 录入文件 of another editor: the return choice is shown.
    bool OpenedByEditor = false;
    // 返回并开始录入下一条 chosen in the return choice.
    bool ReturnAndAddNext = false;
    bool PhotoType = false;
    // The file and recognition panels are shown (file rows, document libraries, photo volumes).
    bool FilePanelShown = false;
    bool EnterFilesVisible = false;
    bool ReturnChoiceVisible = false;
    bool ArchiveVisible = false;
    bool ArchiveEnabled = false;
    // [OCR_WINDOW_POSITION] OCR_WINDOW_AUTOOPEN is 1 (with the panel shown).
    bool OcrAutoOpen = false;
    EditorNavigation Nav;

    // Told after the row, the modified mark or the navigation state changed.
    std::function<void()> changed;
    // Told when another row (or a new one) is shown: the file list follows it.
    std::function<void()> rowShown;
    // 录入文件: opens a second editor on the son grid and answers once it closed, true when its
    // 返回并开始录入下一条 was chosen. Unset: 录入文件 does nothing.
    std::function<bool(ArchiveGrid& sonGrid)> openSonEditor;

    // --- Opening -----------------------------------------------------------------------------
    // The view of the grid's table; false, after "找不到案卷界面定义文件，无法进行编辑！", when none
    // can be read.
    bool LoadView();
    // The controls over the grid's dataset filled from its current row, the initial values, and
    // the showing steps.
    void Build();

    // --- Commands ----------------------------------------------------------------------------
    // The controls' values changed by the user.
    void MarkModified();
    // The row saved when it is marked modified; pressed: 保存 itself (no question). False when
    // the save was refused or failed (the row stays in edit); true when there was nothing to
    // save, the row was saved or the user chose not to save it.
    bool Save(bool pressed);
    enum class Move { First, Prior, Next, Last };
    bool MoveTo(Move where);
    bool Add();
    bool CopyAdd();
    void Undo();
    bool Delete();
    // 录入文件 on a volume or project row.
    void EnterFiles();
    // 归档 of the row in the collection: its state set archived in one transaction, then its
    // serial numbers. True when it was archived.
    bool Archive();
    // Closing: the row saved (with the question).
    void Close();
    // Enter or Tab in the control of 题名: the control of 主题词 is double-clicked (its
    // indexing actions run).
    void TitleKey();

    // The control bound to a field of the row (by the view's field name), or null.
    views::FormControl* FieldControl(const QString& field) const;

    // The navigation state of the current row.
    void RefreshState();
    // The DID of the current row as text; empty when it has none (a new row).
    QString CurrentDid() const;
    // A file was fetched into the local cache for this editor; the next move clears the cache.
    void CacheUsed() { m_cacheUsed = true; }

    // A value of the current row by column name, as text.
    QString CurrentText(const QString& column) const;

    // The Chinese name of the first required text or integer field left empty, which refuses
    // a save; empty when none is (or the catalogue cannot be read). Targets of auto numbers
    // are filled by the save itself and are not asked for.
    QString MissingRequiredField();

private:
    void showRow();
    // The cached files cleared when this editor fetched one since the last clearing.
    void clearCache();
    // The row's archival code composed again from the values the save filled in.
    void recomposeCode();
    void tell();
    bool gridReadOnly();
    bool deleteAllowed();

    Session& m_s;
    ArchiveGrid& m_grid;
    RecordEditorLinks m_links;
    views::ViewContext m_ctx;
    std::unique_ptr<GridFormDataSet> m_row;
    std::unique_ptr<views::TVFMLoader> m_loader;
    bool m_cacheUsed = false;
};

}  // namespace pelor
