// SPDX-License-Identifier: GPL-3.0-or-later
// The form "收发文立卷": the document libraries in a tree, the libraries the user drags into the
// list, the archive type to file into, and 组卷, which runs the filing of the listed libraries
// (collection/filing/FilingRun.h) with the forming dialog as its forming step.
#pragma once

#include "collection/filing/FilingEntries.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace pelor {

struct Session;

class Tfrm_LjData : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_LjData(Session& session, QWidget* parent = nullptr);

    QTreeWidget* tree() const { return TrVw_TableName; }
    QTreeWidget* list() const { return LstVw_TableName; }
    // Adds the tree entry to the list as a drop does; false when the list refuses it.
    bool AddEntry(QTreeWidgetItem* node);
    // The filing of the listed libraries (组卷).
    void btn1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void UpdateButton();
    void RemoveEntry(QTreeWidgetItem* item);

    Session& m_session;
    QList<FilingRoot> m_roots;
    QList<FilingListEntry> m_listed;
    QLabel* Label3 = nullptr;
    QTreeWidget* TrVw_TableName = nullptr;
    QTreeWidget* LstVw_TableName = nullptr;
    QComboBox* Cmbx_VolFile = nullptr;
    QPushButton* btn1 = nullptr;
    QPushButton* btn2 = nullptr;
};

// Shows the form modally; answers true.
bool ShowFilingForm(Session& session, QWidget* parent = nullptr);

}  // namespace pelor
