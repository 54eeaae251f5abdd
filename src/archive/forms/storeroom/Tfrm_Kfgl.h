// SPDX-License-Identifier: GPL-3.0-or-later
// "库房管理": the overview of a storeroom's sides, the single view of one side with its list of
// shelved archives, and the box commands. As the location picker it lists the storerooms of one
// type, starts at the record's place (or the last one put) and puts the record.
#pragma once

#include "archive/storeroom/StoreroomPut.h"
#include "views/EditPickers.h"

#include <QWidget>

class QAction;
class QLabel;
class QStackedWidget;
class QTableWidget;
class QToolBar;
class QTreeWidget;

namespace pelor {

class ModuleHost;
struct Session;

namespace storeroom {

class SideOverview;
class SideView;

struct PickerCall {
    QString libCode;
    int recordDid = 0;
    QString recordTitle;
};

class Tfrm_Kfgl : public QWidget {
    Q_OBJECT
public:
    // Page mode without a call; picker mode with one.
    Tfrm_Kfgl(Session& s, ModuleHost* host, std::optional<PickerCall> picker = std::nullopt, QWidget* parent = nullptr);
    QToolBar* toolBar() const { return m_bar; }
    QTreeWidget* tree() const { return m_tree; }
    SideOverview* overview() const { return m_overview; }
    SideView* sideView() const { return m_view; }
    QTableWidget* list() const { return m_list; }
    QLabel* header() const { return m_header; }
    QLabel* placeLabel() const { return m_place; }
    QString answer() const { return m_answer; }
    bool sideOpen() const { return m_sideIndex >= 0; }

    // The commands.
    void openSide(int column);
    void backToOverview();
    void putIntoSelection();
    void renameSelected(const QString& text);
    void emptySelected();
    // 查看档案详情: the archives of the selected box (one holding any) in a modal dialog.
    void showDetails();

signals:
    // Picker mode: the window's work is done and it closes with OK.
    void finished();

private:
    void chooseEntry();
    void selectionMoved();
    void listMoved();
    void fillList();
    void startAtPlace();
    bool goTo(const QString& roomCode, int sideDid, const QString& sideCode, int layer, int cell, int position);
    Session& m_s;
    ModuleHost* m_host;
    std::optional<PickerCall> m_picker;
    QToolBar* m_bar;
    QTreeWidget* m_tree;
    QStackedWidget* m_stack;
    SideOverview* m_overview;
    SideView* m_view;
    QTableWidget* m_list;
    QLabel *m_header, *m_place, *m_back;
    QAction *m_exit, *m_put, *m_showList, *m_details, *m_rename, *m_empty;
    TKuFangNodeData m_room;
    bool m_hasRoom = false;
    int m_sideIndex = -1;
    OpenedSide m_opened;
    QString m_answer;
    bool m_syncing = false;
};

// The location picker the entry forms open from a "库房位置" field: the window in picker mode,
// shown modally.
class StoreroomLocationDialog : public views::StoreroomLocationPicker {
public:
    StoreroomLocationDialog(Session& s, QWidget* owner) : m_s(s), m_owner(owner) {}
    QString PickStoreroomLocation(const QString& libCode, const QString& current, const QString& did,
                                  const QString& title) override;

private:
    Session& m_s;
    QWidget* m_owner;
};

}  // namespace storeroom
}  // namespace pelor
