// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog "必填项设置": the fields of a table and fonds entered by hand at each reception.
#pragma once

#include "collection/reception/MustInputSettings.h"

#include <QDialog>

class QComboBox;
class QTreeWidget;

namespace pelor {

class TfrmMustInputSet : public QDialog {
    Q_OBJECT
public:
    TfrmMustInputSet(Session& session, const QString& table, const QString& fonds, QWidget* parent = nullptr);

    MustInputFieldSettings& logic() { return m_logic; }

private:
    void build();
    void showEntries(int selected);

    MustInputFieldSettings m_logic;
    QComboBox* cmbField = nullptr;
    QTreeWidget* lstMustAdd = nullptr;
};

// Shows the dialog modally for the table and fonds; true when the fields were saved.
bool ShowMustInputSet(Session& session, const QString& table, const QString& fonds, QWidget* parent = nullptr);

}  // namespace pelor
