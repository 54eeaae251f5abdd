// SPDX-License-Identifier: GPL-3.0-or-later
// "批量挂接": the expression built from an automatic number, field values and texts, the folder
// searched and how names match; "确定" attaches the matching files to the grid's selected rows.
#pragma once
#include "efiles/attach/BatchAttach.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class QSpinBox;

namespace pelor {

class FileChoice;
class GridAccess;

class Tfrm_BatUpLoad : public QDialog {
    Q_OBJECT
public:
    Tfrm_BatUpLoad(Session& s, const QString& recordTable, GridAccess& grid, FileChoice& files,
                   QWidget* parent = nullptr);
    // Whether the window could be shown (a configuration exists).
    bool ready() const { return m_ready; }
    bool done() const { return m_done; }
    const QStringList& terms() const { return m_terms; }

    void addAutoNumber();
    void addField();
    void addText();
    void clearExpression();
    void chooseFolder();
    void run();
    // The upload window's pause (tests shorten it).
    int uploadPauseMs = 1000;

private:
    void addTerm(const QString& term);

    Session& m_s;
    QString m_table;
    GridAccess& m_grid;
    FileChoice& m_fileChoice;
    QStringList m_terms;
    bool m_ready = false;
    bool m_done = false;
    QLineEdit* m_expression;
    QSpinBox* m_start;
    QCheckBox* m_zeroFill;
    QSpinBox* m_digits;
    QComboBox* m_fields;
    QRadioButton* m_whole;
    QRadioButton* m_part;
    QSpinBox* m_from;
    QSpinBox* m_count;
    QLineEdit* m_text;
    QLineEdit* m_folder;
    QComboBox* m_match;
    QLabel* m_matchHint;
    QCheckBox* m_subfolders;
    QComboBox* m_configs;
    QLabel* m_progressLabel;
    QProgressBar* m_progress;
};

// Opens the window for the grid's selected rows after the checks; true when its "确定" ran
// through. The caller reloads the grid (ATTACHED changed on the rows that got files).
bool ShowBatchAttach(Session& s, const QString& recordTable, GridAccess* grid, FileChoice& files,
                     QWidget* parent = nullptr);

}  // namespace pelor
