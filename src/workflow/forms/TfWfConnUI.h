// SPDX-License-Identifier: GPL-3.0-or-later
// "连接": the properties of the selected connections, filled from the first one; 确定 gives every
// selected connection the line width and the properties the user changed.
#pragma once

#include "workflow/flowchart/WfView.h"
#include "workflow/flows/ConnectionProperties.h"

#include <QDialog>

class QComboBox;
class QPlainTextEdit;
class QSpinBox;

namespace pelor {

class ColorPanel;
struct Session;

class TfWfConnUI : public QDialog {
public:
    TfWfConnUI(Session& session, QWidget* parent = nullptr);

    void Fill(const flowchart::TdxFcConnection& conn);
    const ConnectionValues& Values() const { return m_values; }
    const ChangeMarks& Marks() const { return m_marks; }
    void btnOKClick();

private:
    void mark(const QString& control);
    QSpinBox* box(QWidget* parent, const char* name, int min, int max, qint64 keyMax, int x, int y);

    Session& m_session;
    ConnectionValues m_values;
    ChangeMarks m_marks;
    bool m_filling = false;
    QPlainTextEdit* m_text;
    ColorPanel* m_color;
    ColorPanel* m_bkColor;
    QSpinBox* m_lineWidth;
    QComboBox* m_sArrow;
    QSpinBox* m_sSize;
    QSpinBox* m_sPoint;
    QComboBox* m_dArrow;
    QSpinBox* m_dSize;
    QSpinBox* m_dPoint;
};

// Opens the dialog for the first selected connection; a drag of the chart in progress ends first,
// where the pointer is. True when confirmed with a connection selected.
bool EditConnectionProperties(Session& session, flowchart::TWfView& view, flowchart::TdxFcConnection* conn,
                              QWidget* parent = nullptr);

}  // namespace pelor
