// SPDX-License-Identifier: GPL-3.0-or-later
// The wizard "立卷设置": page one the archive type and its page count, page two the grouping and
// sort fields dragged from the type's file fields.
#pragma once

#include "settings/VolumeFormingSetup.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;

namespace pelor {

class TFrm_Ljsz : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_Ljsz(Session& session, QWidget* parent = nullptr);
    ~TFrm_Ljsz() override;

    VolumeFormingSetup& logic() { return m_logic; }
    // A field of the tree dropped onto the grouping (true) or the sort list.
    void dropField(const QString& chName, bool grouping);

private:
    void build();
    void next();
    void back();
    void showLists();
    QListWidget* makeList(QWidget* parent, const char* name, bool grouping);

    VolumeFormingSetup m_logic;
    bool m_filling = false;

    QLabel* lblHeading = nullptr;
    QStackedWidget* pages = nullptr;
    QComboBox* cmbTypes = nullptr;
    QLineEdit* edPages = nullptr;
    QTreeWidget* tvFields = nullptr;
    QListWidget* lstGroups = nullptr;
    QListWidget* lstSorts = nullptr;
    QRadioButton* rbAsc = nullptr;
    QPushButton* btnUp = nullptr;
    QPushButton* btnDown = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnBack = nullptr;
    QListWidget* m_moving = nullptr;
};

}  // namespace pelor
