// SPDX-License-Identifier: GPL-3.0-or-later
// 人名索引对应关系设置: the conditions that relate person-name index rows to the file records of
// another archive type, the update of the selected index rows, and the memo of rows left unrelated.
#pragma once

#include "archive/related/PersonIndex.h"

#include <QDialog>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace pelor {

struct Session;

// The data behind an entry of the type and field combos.
struct tCorrespondRecord {
    int code = 0;
    int glms = 0;
    QString table;
    QString fieldName;
    QString chname;
};

class TfrmsetCorrespondRMSY : public QDialog {
    Q_OBJECT
public:
    // indexDids: the selected rows of the grid whose index rows are related.
    TfrmsetCorrespondRMSY(Session& s, QList<int> indexDids, QWidget* parent = nullptr);

    void addCondition();     // 添加关联条件
    void removeCondition();  // 删除关联条件
    void update();           // 更新档案关系设置
    QList<RelationCondition> conditions() const;

private:
    void fillFields(QComboBox* type, QComboBox* fields);
    void matchOtherField();

    Session& m_s;
    QList<int> m_dids;
    QTabWidget* m_pages;
    QComboBox *m_indexType, *m_otherType, *m_indexField, *m_otherField;
    QTreeWidget* m_conditions;
    QPlainTextEdit* m_memo;
};

// The checks of 人名索引对应 before the dialog: the workspace's chosen type code (0: none), the
// selected DIDs of its grid. Shows the dialog modally when they pass.
void ShowCorrespondRMSY(Session& s, int typeCode, const QList<int>& selectedDids, QWidget* parent = nullptr);

}  // namespace pelor
