// SPDX-License-Identifier: GPL-3.0-or-later
// The properties of a catalogue node: its name (which may be changed), kind, code, fonds, the
// record counts of its levels and, for a data node, its remark.
#pragma once

#include "controls/catalogue/CatalogueCommands.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace pelor {

class Database;

struct NodeProperties {
    QString name;
    QString kindName;
    QString code;
    QString fondsName;
    NodeCounts counts;
    QString bz;
    int did = 0;
};

class TfrmRovDicTreeProperty : public QDialog {
    Q_OBJECT
public:
    TfrmRovDicTreeProperty(Database& db, const NodeProperties& p, QWidget* parent = nullptr);

    QString name() const;
    void btnOKClick();

private:
    Database& m_db;
    NodeProperties m_p;
    QLineEdit* m_name;
    QPushButton* m_ok;
};

}  // namespace pelor
