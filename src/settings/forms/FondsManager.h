// SPDX-License-Identifier: GPL-3.0-or-later
// The fonds manager TFrmQzgl, docked as a module form, and its dialog TFrmAddQz ("全宗定义").
#pragma once

#include "settings/Fonds.h"

#include <QDialog>
#include <QWidget>

class QAction;
class QLineEdit;
class QTableWidget;
class QToolBar;

namespace pelor {

class ModuleHost;

class TFrmQzgl : public QWidget {
public:
    TFrmQzgl(Session& session, ModuleHost* host, QWidget* parent = nullptr);

    FondsList& logic() { return m_list; }
    QToolBar* toolBar() const { return m_bar; }
    QTableWidget* grid() const { return m_grid; }
    QAction* action(const char* name) const;

    // Re-reads the list and the grid.
    void Reload();
    void UpdateActions();
    // The actions, for the tool bar and for tests.
    void Add();
    void Modify();
    void Remove();
    void Exit();

private:
    void fillRow(int index);

    FondsList m_list;
    ModuleHost* m_host;
    QToolBar* m_bar;
    QTableWidget* m_grid;
};

class TFrmAddQz : public QDialog {
public:
    // index < 0: add mode with empty fields.
    TFrmAddQz(FondsList& list, int index, QWidget* parent = nullptr);
    void accept() override;
    int index() const { return m_index; }
    QLineEdit* numberEdit() const { return m_qzh; }
    QLineEdit* nameEdit() const { return m_qzmc; }
    QLineEdit* remarkEdit() const { return m_bz; }

private:
    FondsList& m_list;
    int m_index;
    QLineEdit* m_qzh;
    QLineEdit* m_qzmc;
    QLineEdit* m_bz;
};

}  // namespace pelor
