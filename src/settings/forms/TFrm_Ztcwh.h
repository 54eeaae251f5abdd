// SPDX-License-Identifier: GPL-3.0-or-later
// The subject-term window TFrm_Ztcwh ("主题词维护"), docked as a module form.
#pragma once

#include "settings/SubjectTerms.h"

#include <QWidget>

// Declares a widget that shows the subject terms of m_list in a grid and edits them through two
// line edits. The toolbar actions run the same public commands that other code can call directly.
class QAction;
class QGroupBox;
class QLineEdit;
class QTableWidget;
class QToolBar;

namespace pelor {

class FileChoice;
class ModuleHost;

class TFrm_Ztcwh : public QWidget {
public:
    TFrm_Ztcwh(Session& session, ModuleHost* host, FileChoice& files, QWidget* parent = nullptr);

    SubjectTermList& logic() { return m_list; }
    QToolBar* toolBar() const { return m_bar; }
    QTableWidget* grid() const { return m_grid; }
    QGroupBox* group() const { return m_group; }
    QLineEdit* termEdit() const { return m_term; }
    QLineEdit* remarkEdit() const { return m_bz; }
    QAction* action(const char* name) const;

    void ListAll();
    void Find();
    void Add();
    void Modify();
    void Remove();
    void Clear();
    void Export();
    void Import();
    void Exit();

private:
    void refresh(int current = 0);
    // With trimmed set, the texts pass through TrimLow() before they reach the edits; a row
    // outside the list is ignored.
    void rowEntered(int row, bool trimmed);

    SubjectTermList m_list;
    ModuleHost* m_host;
    // Held by reference, so the object must outlive this widget.
    FileChoice& m_files;
    QToolBar* m_bar;
    QLineEdit* m_term;
    QLineEdit* m_bz;
    QGroupBox* m_group;
    QTableWidget* m_grid;
};

}  // namespace pelor
