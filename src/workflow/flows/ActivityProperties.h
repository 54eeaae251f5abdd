// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the activity property dialog: its caption and pages by kind, the position, shape
// and edge lists, filling from the first selected object, the checks of 确定 and the write-back of
// the marked properties to every selected object.
#pragma once

#include "workflow/flowchart/WfView.h"
#include "workflow/flows/ChangeMarks.h"
#include "workflow/flows/FlowPublic.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace pelor {

using flowchart::TColor;
using flowchart::TFcFont;

// The nine entries of the text and image position lists; entry = vertical × 3 + horizontal.
const QStringList& PositionEntries();
inline int PositionEntry(int horz, int vert) { return vert * 3 + horz; }
inline int HorzOfEntry(int entry) { return entry % 3; }
inline int VertOfEntry(int entry) { return entry / 3; }
// The shape list, 无 to 六边形 as Shape 0 to 9.
const QStringList& ShapeEntries();

// A check box of the 边框 page: its name, caption and flag.
struct EdgeBox {
    const char* name;
    const char* caption;
    int flag;
};
// 边缘样式 (EdgeStyle) and 边界样式 (EdgeSides), in the order the page shows them.
const std::vector<EdgeBox>& EdgeStyleBoxes();
const std::vector<EdgeBox>& EdgeSideBoxes();

// The caption by kind (活动, 开始, 结束, 终止); the start, end and terminate objects get the
// reduced dialog: no text, no flow settings, no approvers.
QString ActivityCaption(int kind);
inline bool IsReducedKind(int kind) { return kind != flowchart::TWfActiG::Activity; }

// What the dialog shows and edits.
struct ActivityValues {
    QString text;
    int textPosition = 0;
    int shape = 0;
    int frameWidth = 1;
    int top = 0, left = 0, height = 0, width = 0;
    int imageIndex = -1;
    int imagePosition = 0;
    TFcFont font;
    TColor frameColor = 0, fillColor = 0;
    bool transparent = false;
    int edgeStyle = 0, edgeSides = 15;
    int flowStyle = 1;  // 0 AND, 1 OR
    bool canEndFlow = false, dataDept = false, userDept = false;
    std::vector<TUserData> approvers;
};

// The values of one object (the first selected one).
ActivityValues ReadActivity(const flowchart::TdxFcObject& obj);

// The refusals of 确定, in their order; empty when the dialog may close.
QString CheckActivity(int kind, const ActivityValues& values);
// Both department boxes at once are refused, before 确定 and before choosing approvers.
QString CheckDepartments(bool dataDept, bool userDept);
// An activity named like the start, end or terminate object ("S", "E", "T") gets a blank after
// it, so that the chart does not take it for one; true when the text changed.
bool SpaceReservedText(int kind, QString& text);
// Whether a text holds a character the chart stream (GBK) cannot keep.
bool HasUnsavableChars(const QString& text);

// Writes the marked properties to every selected object of the chart.
void WriteActivity(flowchart::TdxCustomFlowChart& chart, const ActivityValues& values, const ChangeMarks& marks);

// The message texts of the dialogs.
extern const QString kBothDepartmentsText;
extern const QString kNoApproverText;
extern const QString kUnsavableText;

}  // namespace pelor
