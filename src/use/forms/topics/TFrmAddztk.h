// SPDX-License-Identifier: GPL-3.0-or-later
// "专题库信息": adds a library (mode 0), edits the chosen library or class (mode 1) or adds a
// class to the chosen library (mode 2). 确定 saves through the catalogue and closes.
#pragma once

#include "use/topics/TopicCatalogue.h"

#include <QDialog>

class QLineEdit;

namespace pelor {

class TFrmAddztk : public QDialog {
    Q_OBJECT
public:
    enum Mode { AddLibrary = 0, Edit = 1, AddClass = 2 };
    // node: the chosen node (mode 1), or the library that takes the class (mode 2).
    TFrmAddztk(Session& session, Mode mode, const TopicNode& node = {}, QWidget* parent = nullptr);

    QLineEdit* nameEdit() const { return m_name; }
    QLineEdit* remarkEdit() const { return m_bz; }
    // The node as saved (after an accepted dialog).
    const TopicNode& node() const { return m_node; }

    void Save();

private:
    Session& m_s;
    Mode m_mode;
    TopicNode m_node;
    QLineEdit* m_name;
    QLineEdit* m_bz;
};

}  // namespace pelor
