// SPDX-License-Identifier: GPL-3.0-or-later
// The general search window "查询" of the data windows: the direct search over a grid of
// columns, the embedded combined builder and the special queries, with the history buttons and
// the search scope. The work is done by GeneralSearch; the window keeps the grid's cells and
// the floating drop-downs.
#pragma once

#include "controls/search/GeneralSearch.h"

#include <QDialog>

class QComboBox;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QWidget;

namespace pelor {

class TFrm_CombQuery;

class Tfrm_search : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_search(Session& session, QWidget* parent = nullptr);
    ~Tfrm_search() override;

    GeneralSearch& search() { return m_search; }
    void SetContext(const QString& table, const QList<SearchSourceField>* source);
    // "None" disables both scope buttons, "All" and "Current" choose one; other texts leave them.
    void ApplyScope(const QString& scope);
    QString Scope() const;

    QTabWidget* pages() const { return m_pages; }
    QTableWidget* grid() const { return m_grid; }
    QComboBox* operatorBox() const { return m_cbb1; }
    QComboBox* valueBox() const { return m_classify; }
    QTreeWidget* specialList() const { return m_lv1; }
    TFrm_CombQuery* combined() const { return m_comb; }
    QToolButton* toolButton(const char* name) const;
    QRadioButton* allButton() const { return m_all; }
    QRadioButton* currentButton() const { return m_current; }

    // The buttons as the user presses them.
    void QueryClick();
    void ClearClick();
    void ListAllClick();
    void HistoryClick(HistoryButton button);
    // A cell chosen in the grid: the operator drop-down over column 1, the classification picker
    // or the code values over column 2.
    void CellSelected(int row, int column);
    void PlaceEditorOverCell(QWidget* editor, int row, int column);
    QString PickClassificationCode();
    QStringList CodeValuesOfField(int row);

protected:
    void showEvent(QShowEvent* event) override;

private:
    SearchPage page() const;
    void rowsToGrid();
    void gridToRows();
    // The builder's boxes emptied and its list shown again.
    void combinedToView();
    void editorChosen(QComboBox* box);
    void hideEditors();

    Session& m_session;
    GeneralSearch m_search;
    QList<SearchSourceField> m_source;
    bool m_hasSource = false;
    QToolBar* m_bar;
    QTabWidget* m_pages;
    QWidget* m_ts1;
    QTableWidget* m_grid;
    QComboBox* m_cbb1;
    QComboBox* m_classify;
    QWidget* m_pnl1;
    TFrm_CombQuery* m_comb;
    QTreeWidget* m_lv1;
    QRadioButton* m_all;
    QRadioButton* m_current;
    int m_editRow = -1;
    int m_editColumn = -1;
};

// Shows the window on the table; true with the condition (without WHERE) when it ended with
// 查询, 列出所有 or 退出. The scope goes in as "None", "All" or "Current" and comes back as "All"
// or "Current". An empty table name tells "请先选择档案类型" and answers false.
bool ShowSearchDialog(Session& session, const QString& table, QString& condition, QString& scope,
                      const QList<SearchSourceField>* source = nullptr, QWidget* parent = nullptr);

}  // namespace pelor
