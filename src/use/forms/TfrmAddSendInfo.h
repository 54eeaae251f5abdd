// SPDX-License-Identifier: GPL-3.0-or-later
// 打包推送: the push basket's window. It shows the basket's records with their rights, sets the
// rights and the validity period, and pushes the basket answering a request or to chosen users.
#pragma once

#include <QDialog>

class QAction;
class QLabel;
class QMenu;
class QTreeWidget;

namespace pelor {

struct Session;
struct PushItem;
class PushBasket;

class TfrmAddSendInfo : public QDialog {
    Q_OBJECT
public:
    TfrmAddSendInfo(Session& session, PushBasket& basket, QWidget* parent = nullptr);

    // The list rows follow the basket.
    void refresh();

    QTreeWidget* list() const { return m_list; }
    QMenu* popup() const { return m_popup; }

    void actSetTmpRightExecute();
    void Act_SetRightExecute();
    void actSendInfoExecute();
    void actSendSelfExecute();
    void actDeleteFromSendInfoExecute();
    void actClearExecute();
    void actPrintLstViewExecute();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QAction* addAction(const char* name, const QString& caption, void (TfrmAddSendInfo::*slot)());
    void updateEnabling();
    // Steps common to both pushes: a basket to push, and a period or the user's consent.
    bool readyToPush();
    void pushed(bool ok);

    Session& m_session;
    PushBasket& m_basket;
    QTreeWidget* m_list = nullptr;
    QLabel* m_panel = nullptr;
    QMenu* m_popup = nullptr;
    QAction* m_back = nullptr;
    QAction* m_setRight = nullptr;
    QAction* m_setTmpRight = nullptr;
    QAction* m_sendInfo = nullptr;
    QAction* m_sendSelf = nullptr;
    QAction* m_delete = nullptr;
    QAction* m_clear = nullptr;
    QAction* m_print = nullptr;
};

// Adds a record to the program's basket; the workbench and the cross-type search call it.
void AddToPushBasket(const PushItem& item);
// The basket's window over the program's basket, shown modally.
void ShowPushBasket(Session& session, QWidget* parent = nullptr);

}  // namespace pelor
