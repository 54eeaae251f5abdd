// SPDX-License-Identifier: GPL-3.0-or-later
// The window "归档自增字段设置": the archive-type tree and the two check lists of the chosen level.
#pragma once

#include "settings/ArchivingIncrementSetup.h"

#include <QWidget>

class QListWidget;
class QListWidgetItem;

namespace pelor {

class TDALXTreeView;

class TfrmArchivingIncrement : public QWidget {
    Q_OBJECT
public:
    explicit TfrmArchivingIncrement(Session& session, QWidget* parent = nullptr);

    ArchivingIncrementSetup& logic() { return m_logic; }

private:
    void build();
    void showFields();

    ArchivingIncrementSetup m_logic;
    bool m_filling = false;
    TDALXTreeView* tvTypes = nullptr;
    QListWidget* lstSerial = nullptr;
    QListWidget* lstClass = nullptr;
};

}  // namespace pelor
