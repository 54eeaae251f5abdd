// SPDX-License-Identifier: GPL-3.0-or-later
// The property grid: a caption column and a value column, the current row's editor laid over
// its value cell (an edit for text and integer rows, a list for list rows, "..." for font and
// dialog rows), a column divider dragged with the mouse. A changed row is reported by index.
#pragma once

#include "views/ViewModel.h"

#include <QTableWidget>
#include <functional>
#include <vector>

class QLineEdit;
class QComboBox;
class QToolButton;

namespace pelor::views {

class TPropertyGrid : public QTableWidget {
public:
    explicit TPropertyGrid(QWidget* parent);

    // Reported with the index of a row whose value changed.
    std::function<void(int row)> Changed;

    void Clear();
    // Shows the rows (of the component owner, none for the view); row 0 becomes current.
    void ShowRows(const std::vector<TPropertyRecord*>& rows, TComponentRecord* owner);
    // Stores the current row's edited text.
    void CommitEditor();
    int RowCountShown() const { return int(m_rows.size()); }
    TPropertyRecord* RowRecord(int row) const;
    QWidget* Editor() const { return m_editor; }
    QLineEdit* EditBox() const { return m_edit; }
    QComboBox* ListBox() const { return m_list; }
    QToolButton* DotsButton() const { return m_dots; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool viewportEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void currentRowChanged(int row);
    void placeEditor(int row);
    void hideEditor();
    void refreshRow(int row);
    void dotsClicked();
    void setFirstColumn(int width);

    std::vector<TPropertyRecord*> m_rows;
    TComponentRecord* m_owner = nullptr;
    int m_editorRow = -1;
    QWidget* m_editor = nullptr;
    QLineEdit* m_edit = nullptr;
    QComboBox* m_list = nullptr;
    QToolButton* m_dots = nullptr;
    bool m_dragging = false;
    int m_dividerAt = 0;
    bool m_filling = false;
};

}  // namespace pelor::views
