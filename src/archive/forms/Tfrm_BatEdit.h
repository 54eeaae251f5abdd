// SPDX-License-Identifier: GPL-3.0-or-later
// The batch-edit dialog (批量修改) over BatchEdit: the field to change, the expression built item
// by item (添加公式, 添加数据域, 添加字符串, 清除), the modes behind 高级>> and the progress bar.
#pragma once

#include "archive/operations/BatchEdit.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace pelor {

class ArchiveGrid;

class Tfrm_BatEdit : public QDialog {
    Q_OBJECT
public:
    Tfrm_BatEdit(Session& session, ArchiveGrid& grid, const QString& table, QWidget* parent = nullptr);

    BatchEdit& logic() { return m_logic; }

    QComboBox* cbbField = nullptr;        // 修改字段
    QLabel* lblChild = nullptr;           // 公式针对的… (volumes and projects)
    QComboBox* cbbFunction = nullptr;     // 自动编号, 总记录数, 最大值 …
    QComboBox* cbbFunctionField = nullptr;
    QLabel* lblStart = nullptr;
    QSpinBox* edtStart = nullptr;         // 起始值
    QLabel* lblWidth = nullptr;
    QSpinBox* edtWidth = nullptr;         // 位数
    QCheckBox* chkZero = nullptr;         // 零填充
    QPushButton* btnAddFormula = nullptr; // 添加公式
    QComboBox* cbbDataField = nullptr;
    QPushButton* btnAddField = nullptr;   // 添加数据域
    QLineEdit* edtString = nullptr;
    QPushButton* btnAddString = nullptr;  // 添加字符串
    QLineEdit* edtExpression = nullptr;   // 表达式 (read-only)
    QPushButton* btnClear = nullptr;      // 清除
    QGroupBox* grpMode = nullptr;         // shown by 高级>>
    QRadioButton* rbAll = nullptr;        // 全部修改
    QRadioButton* rbPart = nullptr;       // 部分修改
    QRadioButton* rbFind = nullptr;       // 查找修改
    QSpinBox* edtPos = nullptr;           // 起始位置
    QSpinBox* edtLen = nullptr;           // 取值长度
    QLineEdit* edtFind = nullptr;         // 查找值
    QPushButton* btnAdvanced = nullptr;   // 高级>> / 普通>>
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

    // 高级>> and 普通>>: the modes shown, or hidden with 全部修改 selected.
    void SetAdvanced(bool on);
    // 确定: the run; the dialog closes after the last row.
    void Apply();

private:
    void functionChosen();
    void showExpression();

    BatchEdit m_logic;
};

// Batch edit of the selected rows of grid (of table): false without rows to edit or when the
// user gave up; true when rows were changed ("修改成功" then).
bool ShowBatchEdit(Session& session, const QString& table, ArchiveGrid* grid, QWidget* parent = nullptr);

}  // namespace pelor
