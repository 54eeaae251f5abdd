// SPDX-License-Identifier: GPL-3.0-or-later
// "活动" (and 开始, 结束, 终止): the properties of the selected flow objects, with the approvers
// of an activity. Filled from the first selected object; 确定 writes the controls the user
// changed to every selected object.
#pragma once

#include "workflow/flowchart/WfView.h"
#include "workflow/flows/ActivityProperties.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace pelor {

class ColorPanel;
struct FlowContext;

class TfWfActiUI : public QDialog {
public:
    TfWfActiUI(FlowContext& context, QWidget* parent = nullptr);

    // Fills the controls from the object and clears the marks.
    void Fill(flowchart::TdxCustomFlowChart& chart, const flowchart::TdxFcObject& obj, int kind);
    const ActivityValues& Values() const { return m_values; }
    const ChangeMarks& Marks() const { return m_marks; }

    void btnOKClick();
    // 选择, 移除, 清除 of the approver page.
    void btnSelectClick();
    void btnRemoveClick();
    void btnClearClick();

private:
    void buildGeneralPage(QWidget* page);
    void buildImagePage(QWidget* page);
    void buildEdgePage(QWidget* page);
    void buildFlowPage(QWidget* page);
    void buildUserPage(QWidget* page);
    // Marks a control when the user (not the filling) changes it.
    void mark(const QString& control);
    void fillApprovers();
    // Reads the controls into the values.
    void collect();

    FlowContext& m_context;
    ActivityValues m_values;
    ChangeMarks m_marks;
    int m_kind = 0;
    bool m_filling = false;

    QTabWidget* m_pages;
    QLabel* m_textLabel;
    QPlainTextEdit* m_memoText;
    QComboBox* m_textPosition;
    QComboBox* m_shape;
    QSpinBox* m_shapeWidth;
    QSpinBox* m_height;
    QSpinBox* m_width;
    QSpinBox* m_left;
    QSpinBox* m_top;
    QToolButton* m_font;
    ColorPanel* m_color;
    ColorPanel* m_bkColor;
    QCheckBox* m_transparent;
    QListWidget* m_images;
    QComboBox* m_imagePosition;
    std::vector<QCheckBox*> m_edgeStyle;
    std::vector<QCheckBox*> m_edgeSides;
    QRadioButton* m_and;
    QRadioButton* m_or;
    QCheckBox* m_canEnd;
    QListWidget* m_users;
    QCheckBox* m_dataDept;
    QCheckBox* m_userDept;
};

// Opens the dialog for the first selected object and its kind; after 确定 the marked properties
// go to every selected object. A drag of the chart in progress ends first, where the pointer
// is. True when confirmed with an object selected.
bool EditActivityProperties(FlowContext& context, flowchart::TWfView& view, flowchart::TdxFcObject* obj, int kind,
                            QWidget* parent = nullptr);

}  // namespace pelor
