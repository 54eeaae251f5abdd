// SPDX-License-Identifier: GPL-3.0-or-later
// The borrowing registration 借阅登记: the tree of the fonds, archive types, levels and grouping
// values on the left, the archive data grid of the chosen node (or the waiting reservations) on
// the right, and below it the borrow list filled by 加入 or a scanned bar code and lent by 借阅.
// The rules are in use/borrow.
#pragma once

#include "use/borrow/AddToBorrowList.h"

#include <QHash>
#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTableWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace pelor {

class ModuleHost;
class TActionManager;
class TROVGrid;

class TFrmBorrowReg : public QWidget, public BorrowRegistration {
    Q_OBJECT
public:
    TFrmBorrowReg(Session& session, ModuleHost* host, const QString& caption, QWidget* parent = nullptr);
    ~TFrmBorrowReg() override;

    QToolBar* ActionToolBar1() const { return m_toolBar; }
    QAction* action(const char* name) const;

    // The form's state.
    QString RightsPrefix;
    QString CurrentTable;
    QString CurrentFonds;
    int FirstLoanDid = 0;
    int LastLoanCount = 0;
    // 打印's statement over the last batch; empty before one.
    QString LoanSlip() const;

    // BorrowRegistration.
    const TJYRec* ChosenNode() const override;
    QString ChosenCaption() const override;
    ArchiveGrid& Grid() override;
    int ReservationView() const override { return m_reservationView; }
    BorrowList& List() override { return m_list; }
    std::optional<QString> ChooseCopyKind(int typeCode, bool volume, int left, int total) override;
    void ListChanged() override;

    void FormShow();
    void TVBorrowRegChange(QTreeWidgetItem* node);
    void btn_YuyueExecute();
    void act_searchExecute();
    void BarCodeEntered();
    void btn_BorrowExecute();
    void btn_PrintExecute();
    void Act_del_yyExecute();
    void act_zfyyExecute();
    void actBorrowDirectionExecute();
    void AddClick();
    void CancelClick();
    void ClearClick();
    void UnmarkClick();

    // The record of a tree node; null for fonds nodes and 无权限操作.
    const TJYRec* recordOf(const QTreeWidgetItem* item) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* addAction(const char* name, const QString& caption, const QString& category = {});
    void expand(QTreeWidgetItem* item);
    void expandFonds(QTreeWidgetItem* item);
    QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const QString& caption, const TJYRec& rec, int image,
                             bool expandable);
    QString fondsOf(const QTreeWidgetItem* item) const;
    void leaveReservationView();
    void linkLabels();
    void fillList();
    void listReleased(Qt::KeyboardModifiers mods);

    Session& m_session;
    ModuleHost* m_host;
    TActionManager* m_actions;
    QToolBar* m_toolBar;
    QTreeWidget* m_tree;
    QStackedWidget* m_notebook;
    QWidget* m_panel11;
    QLabel* m_label3;
    TROVGrid* m_grid;
    QTableWidget* m_listView;
    QLineEdit* m_barCode;
    BorrowList m_list;
    int m_reservationView = 0;
    QHash<const QTreeWidgetItem*, TJYRec> m_records;
    QHash<const QTreeWidgetItem*, bool> m_filled;
};

// Opens the window into the host's module area (one at a time) with the navigation caption;
// false when it could not be made.
bool ShowBorrowRegistration(Session& session, ModuleHost& host, const QString& caption);
// The navigation request for the reservations: 借阅登记 with 预约信息 checked.
bool ShowBorrowReservations(Session& session, ModuleHost& host);

}  // namespace pelor
