// SPDX-License-Identifier: GPL-3.0-or-later
// "选择专题库": the topic tree under "专题集合"; 确定 needs a library or a class and answers it.
#pragma once

#include "use/topics/AddToTopic.h"

#include <QDialog>

class QTreeWidget;

namespace pelor {

struct Session;

class TFrmSelZtk : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSelZtk(Session& session, QWidget* parent = nullptr);

    QTreeWidget* tree() const { return m_tree; }
    // The chosen node, once 确定 accepted it.
    const TopicChoice& choice() const { return m_choice; }
    void Confirm();

private:
    Session& m_s;
    QTreeWidget* m_tree;
    TopicChoice m_choice;
};

// The picker shown modally over parent: false when cancelled.
bool PickTopic(Session& session, TopicChoice& choice, QWidget* parent = nullptr);

}  // namespace pelor
