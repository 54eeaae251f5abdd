// SPDX-License-Identifier: GPL-3.0-or-later
// 统计方案: the wizard that lists the stored statistics schemes, makes, edits, renames and
// deletes them and, when one is run, asks for the condition and gives the data statistics the
// pieces of its grouped SELECT. The rules and the rows are in reports/statistics/StatSchemes.h.
#pragma once

#include "reports/statistics/StatSchemes.h"

#include <QDialog>
#include <QTreeWidget>

class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace pelor {

// A group or statistic list that takes the fields dragged onto it from the field tree.
class SchemeItemList : public QTreeWidget {
    Q_OBJECT
public:
    explicit SchemeItemList(QWidget* parent = nullptr);
signals:
    void fieldDropped(QTreeWidgetItem* field);
    void deletePressed();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

class Tfrm_TjProject : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_TjProject(Session& session, QWidget* parent = nullptr);

    QStackedWidget* Ntbk_TjProject() const { return m_pages; }
    QTreeWidget* LstVw_Project() const { return m_list; }
    QPlainTextEdit* Memo1() const { return m_memo; }
    QTreeWidget* trVw_Table() const { return m_tables; }
    QTreeWidget* TV1() const { return m_fields; }
    SchemeItemList* lv1() const { return m_groups; }
    SchemeItemList* lv2() const { return m_stats; }
    QMenu* pmpx() const { return m_pmpx; }
    QMenu* pmtj() const { return m_pmtj; }
    QPushButton* button(const char* name) const;

    // A field of the field tree added to the group list (升序) or the statistic list (计数), as a
    // drop does.
    void DropField(SchemeItemList* list, QTreeWidgetItem* field);
    // The pop-up menus act on the selected item; they are brought up to date before they show.
    void UpdateMenus();

    // The results of a run.
    const SchemeStatement& statement() const { return m_statement; }
    // Shows page 0 with the list focused (every time the wizard is shown).
    void Restart();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void okClicked();
    void cancelClicked();
    void addClicked();
    void editClicked();
    void deleteClicked();
    void schemeChosen();
    void tableChosen();
    void toPage0();
    void toFields(const QString& table);
    void runScheme();
    void finish();
    void renamed(QTreeWidgetItem* item, int column);
    void itemsChanged(bool inserted);
    void setGroupSort(const QString& sort);
    void setAggregate(const QString& aggregate);
    void removeSelected(SchemeItemList* list);
    StatScheme built() const;
    QTreeWidgetItem* addListEntry(const StoredScheme& row);

    Session& m_session;
    QStackedWidget* m_pages;
    QTreeWidget* m_list;
    QPlainTextEdit* m_memo;
    QTreeWidget* m_tables;
    QTreeWidget* m_fields;
    SchemeItemList* m_groups;
    SchemeItemList* m_stats;
    QMenu* m_pmpx;
    QMenu* m_pmtj;
    QLabel* m_title;
    QPushButton* m_ok;
    QPushButton* m_edit;
    QPushButton* m_add;
    QPushButton* m_cancel;
    QPushButton* m_del;
    // The scheme under edit (its list entry); null for a new one.
    QTreeWidgetItem* m_editing = nullptr;
    QString m_table;
    QString m_tableCaption;
    bool m_renaming = false;
    SchemeStatement m_statement;
};

// Shows the wizard modally (made on first use and kept until FreeStatSchemeWizard); true with
// the six pieces when a scheme was run, false on cancel or any failure.
bool SelectStatScheme(Session& session, QString& table, QString& title, QString& select, QString& condition,
                      QString& group, QString& order);
// The wizard made by SelectStatScheme, or null.
Tfrm_TjProject* StatSchemeWizard();
void FreeStatSchemeWizard();

}  // namespace pelor
