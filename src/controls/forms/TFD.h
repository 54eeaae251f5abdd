// SPDX-License-Identifier: GPL-3.0-or-later
// The field-definition grid: a table view over the definition rows of FieldDefGrid, with the
// type list and the edit opened over the current cell, row dragging, and the hatched read-only
// current cell. The owning window sets the logic's properties, binds OnNewTable, and calls the
// row operations and SaveDefinition.
#pragma once

#include "controls/fielddef/FieldDefGrid.h"
#include "controls/forms/TMyEditors.h"

#include <QTableView>

namespace pelor {

class TFD : public QTableView, private FdEditorHost {
    Q_OBJECT
public:
    // The grid, its editors and their owner: the panel.
    TFD(const Session& session, QWidget* panel);
    ~TFD() override;

    FieldDefGrid& logic() { return m_logic; }
    TMyCombo* typeCombo() const { return m_combo; }
    TMyEdit* textEdit() const { return m_edit; }
    // The editor open over the current cell, or none.
    QWidget* activeEditor() const { return m_active; }
    int beeps() const { return m_beeps; }

    void ClearRows();
    void AddRow() { m_logic.AddRow(); }
    void InsertRow() { m_logic.InsertRow(); }
    void DeleteRow() { m_logic.DeleteRow(); }
    void LoadDefinition();
    bool SaveDefinition();
    void AddPresetRow(const TRowParam& mask, int count, const QStringList& cells)
    {
        m_logic.AddPresetRow(mask, count, cells);
    }
    void AppendRowAndGo() { m_logic.AppendRowAndGo(); }
    // Makes a cell current as a click does.
    void GoToCell(int col, int row) { m_logic.GoToCell(col, row); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    void closeEditor() override;
    void openEditor() override;
    void commitEditor() override;
    void beep() override;

    void syncCurrent();
    void placeEditor();
    bool handleKey(QObject* source, QKeyEvent* key);
    void rowDragged(int logical, int oldVisual, int newVisual);

    FieldDefGrid m_logic;
    TMyCombo* m_combo;
    TMyEdit* m_edit;
    QWidget* m_active = nullptr;
    int m_beeps = 0;
    bool m_syncing = false;
};

}  // namespace pelor
