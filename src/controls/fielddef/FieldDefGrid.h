// SPDX-License-Identifier: GPL-3.0-or-later
// The logic of the field-definition grid TFD: the definition rows of one table, the current
// cell, the row operations, the editing and moving rules, loading the field catalogue, the
// templates of new tables, validation, and creating or altering the table. The widget shows the
// rows and owns the editors; it reaches the logic through these operations and answers the
// editor calls of FdEditorHost.
#pragma once

#include "controls/fielddef/FieldDefModel.h"
#include "controls/fielddef/TColParams.h"
#include "core/Query.h"
#include "core/Session.h"

#include <functional>

namespace pelor {

// What the widget does for the logic: its in-place editors and its beep. Without a host (tests
// of the logic alone) the calls do nothing.
class FdEditorHost {
public:
    virtual ~FdEditorHost() = default;
    // Copies the open editor's text into its cell (CommitEditor) and hides it.
    virtual void closeEditor() = 0;
    // Opens the editor the current cell takes, if any.
    virtual void openEditor() = 0;
    // Copies the open editor's text into its cell and leaves it open.
    virtual void commitEditor() = 0;
    virtual void beep() = 0;
};

enum class FdEditorKind { None, Combo, Edit };

class FieldDefGrid {
public:
    explicit FieldDefGrid(const Session& session);

    // Properties set by the owning window.
    Database* Connection = nullptr;
    QString TableName;
    int LibraryKind = 0;
    int ManagementMode = 0;
    bool HasProject = false;
    bool HasVolume = false;
    bool HasClassTable = false;
    // Fills the grid for a table without a catalogue; unset, NewTable applies.
    std::function<void(FieldDefGrid&)> OnNewTable;

    const Session& session() const { return m_session; }
    FieldDefModel& model() { return m_model; }
    const FieldDefModel& model() const { return m_model; }
    const TColParams& columns() const { return m_cols; }
    void setEditorHost(FdEditorHost* host) { m_host = host; }

    // The current cell (grid numbering: definition rows from 1, columns 0..9).
    int Col() const { return m_col; }
    int Row() const { return m_row; }
    int RowCount() const { return m_model.DefinitionRows() + 1; }
    // SelectCell: the old cell's editor closes, the new cell's opens.
    void SelectCell(int col, int row);
    void GoToCell(int col, int row);

    // Row operations.
    void ClearRows();
    void AddRow();
    void InsertRow();
    void DeleteRow();
    bool DeleteCurrentRow();
    void AddPresetRow(const TRowParam& mask, int count, const QStringList& cells);
    void AppendRowAndGo();
    void AppendEmptyRow();
    void InsertEmptyRow();
    void ClearRow(int row);
    // A dragged row goes to another place; the current cell follows it.
    bool MoveDefinitionRow(int from, int to);

    // Editing rules.
    bool IsCellReadOnly(int col, int row) const { return m_model.isReadOnly(col, row); }
    FdEditorKind EditorKindAt(int col, int row) const;
    // The type a type editor opens with; an empty type cell becomes 字符 and its length 50.
    QString OpenTypeEditor(int row);
    // An editor's text as its cell keeps it ("INTEGER" cells hold a number, 0 for any other text).
    void CommitEditorText(int col, int row, const QString& text);
    // The type list's choice: unless the type is read-only, 字符 sets the length 50, others 0.
    void TypeComboChange(int row, const QString& typeName);
    void ToggleFlag(int col, int row);

    // Keyboard moves.
    void MoveNext();
    void MovePrev();
    void MoveLeft();
    void MoveRight();
    void MoveUp();
    void MoveDown();

    // Catalogue and templates.
    void LoadDefinition();
    void NewTable();
    void ProjectTemplate();
    void VolumeTemplate();
    void BoxTemplate();
    void FileTemplate();
    void FileLibraryTemplate();
    void ThemeLibraryTemplate();
    void InfoLibraryTemplate();
    void ApplyTemplate(const QString& name);

    // Validation and saving.
    bool ValidateDefinition(int& col, int& row);
    bool SaveDefinition();
    bool StoreDefinition();

    Database& db() const { return Connection ? *Connection : m_session.db(); }

private:
    FdRow defaultRow() const;
    void readCatalogue(Query& q, QList<FdRow>& rows, bool& damaged) const;
    void closeEditor();
    void openEditor();
    void commitEditor();
    void setCurrent(int col, int row);
    int lastCol() const { return kFdColumnCount - 1; }

    Session m_session;
    TColParams m_cols;
    FieldDefModel m_model;
    FdEditorHost* m_host = nullptr;
    int m_col = kFdFixedCols;
    int m_row = 1;
};

}  // namespace pelor
