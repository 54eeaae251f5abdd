// SPDX-License-Identifier: GPL-3.0-or-later
// The window "网页字段设置": which fields of an archive table the browser side shows. Not modal;
// it frees itself when closed.
#pragma once

#include "settings/WebFieldSettings.h"

#include <QDialog>

class QTreeWidget;
class QTreeWidgetItem;

namespace pelor {

class TDALXTreeView;

class TfrmBSShowFieldSet : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBSShowFieldSet(Session& session, QWidget* parent = nullptr);

    WebFieldSettings& logic() { return m_logic; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void showFields();

    Session& m_session;
    WebFieldSettings m_logic;
    TDALXTreeView* tDALXTree = nullptr;
    QTreeWidget* LstBSShowFieldSet = nullptr;
    bool m_filling = false;
};

}  // namespace pelor
