// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog "设置录入项" of removable-media reception: the sheet columns of the volume or file
// table's fields (page 案卷录入项设置) and the storage of the received files (page 其他设置).
// Opened by the collection workspace's 移动载体功能设置 and by the reception's 设置.
#pragma once

#include "collection/reception/CorrespondSettings.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;

namespace pelor {

class TfrmSetCorrespondField : public QDialog {
    Q_OBJECT
public:
    TfrmSetCorrespondField(Session& session, bool hasVolumes, int typeCode, const QString& fonds,
                           QWidget* parent = nullptr);

    CorrespondFieldSettings& logic() { return m_logic; }

private:
    void build();
    QWidget* buildVolumePage();
    QWidget* buildEFilePage();
    void showTable();
    void showEntries(int selected);
    void updateAdd();

    Session& m_session;
    CorrespondFieldSettings m_logic;
    QTabWidget* pgcSettings = nullptr;
    QRadioButton* rbVol = nullptr;
    QRadioButton* rbFile = nullptr;
    QComboBox* cmbField = nullptr;
    QTreeWidget* lstView = nullptr;
    QLineEdit* edtRow = nullptr;
    QLineEdit* edtCol = nullptr;
    QPushButton* btnAdd = nullptr;
    QComboBox* cmbServerName = nullptr;
};

// Shows the dialog modally for the archive type (with or without volumes) and the fonds.
void ShowSetCorrespondField(Session& session, bool hasVolumes, int typeCode, const QString& fonds,
                            QWidget* parent = nullptr);

}  // namespace pelor
