// SPDX-License-Identifier: GPL-3.0-or-later
#include "workflow/flows/ActivityProperties.h"

#include <QStringEncoder>

namespace pelor {

using namespace flowchart;

// Carries an activity's properties from the chart to the dialog and back. ReadActivity copies one
// object into an ActivityValues, the check functions answer a message or an empty string, and
// WriteActivity puts the marked values into each selected object. The box tables serve both sides
// of an edge setting: their names are the keys looked up in the change marks, and their flags are
// the bits that get written. A box renamed in the dialog but not here would lose its edits.
const QString kBothDepartmentsText = QStringLiteral("数据所在部门赋权人及申请人所在部门赋权人不能同时选择！");
const QString kNoApproverText = QStringLiteral("请至少选择一个权限用户！");
const QString kUnsavableText = QStringLiteral("文本中含有不能保存的字符！");

const QStringList& PositionEntries()
{
    // Listed row by row, because the index is the entry number: 右 is 5, vertical 1 × 3 +
    // horizontal 2.
    static const QStringList entries{"左上", "上", "右上", "左", "中", "右", "左下", "下", "右下"};
    return entries;
}

const QStringList& ShapeEntries()
{
    // The order is the stored value, as ReadActivity and WriteActivity pass the shape through
    // unchanged; a new shape belongs at the end.
    static const QStringList entries{"无",         "矩形",       "椭圆",       "圆角矩形", "菱形",
                                     "北向三角形", "南向三角形", "东向三角形", "西向三角形", "六边形"};
    return entries;
}

const std::vector<EdgeBox>& EdgeStyleBoxes()
{
    static const std::vector<EdgeBox> boxes{{"cbRaisedOuter", "外部凸起", 1},
                                            {"cbSunkenOuter", "外部凹陷", 2},
                                            {"cbRaisedInner", "内部凸起", 4},
                                            {"cbSunkenInner", "内部凹陷", 8}};
    return boxes;
}

const std::vector<EdgeBox>& EdgeSideBoxes()
{
    static const std::vector<EdgeBox> boxes{{"cbLeft", "左", 1},       {"cbTop", "上", 2},         {"cbRight", "右", 4},
                                            {"cbBottom", "下", 8},     {"cbDiagonal", "斜纹", 16}, {"cbMiddle", "填充", 2048},
                                            {"cbSoft", "柔软", 4096},  {"cbAdjust", "合适", 8192}, {"cbFlat", "平面", 16384},
                                            {"cbMono", "单色", 32768}};
    return boxes;
}

QString ActivityCaption(int kind)
{
    static const QStringList captions{"活动", "开始", "结束", "终止"};
    // A kind outside the list, such as 4 or -1, gets the caption of an activity.
    return captions.value(kind, captions[0]);
}

ActivityValues ReadActivity(const TdxFcObject& obj)
{
    ActivityValues v;
    v.text = obj.Text();
    v.textPosition = PositionEntry(obj.TextHorzPos(), obj.TextVertPos());
    v.shape = obj.Shape();
    v.frameWidth = obj.FrameWidth();
    v.top = obj.Top();
    v.left = obj.Left();
    v.height = obj.Height();
    v.width = obj.Width();
    v.imageIndex = obj.ImageIndex();
    v.imagePosition = PositionEntry(obj.ImageHorzPos(), obj.ImageVertPos());
    // An object that follows the chart's font shows that font, not the one held in the object
    // itself.
    v.font = obj.ParentFont() ? obj.Owner().Font() : obj.Font();
    v.frameColor = obj.FrameColor();
    v.fillColor = obj.FillColor();
    v.transparent = obj.Transparent();
    v.edgeStyle = obj.EdgeStyle();
    v.edgeSides = obj.EdgeSides();
    v.flowStyle = obj.FlowStyle();
    v.canEndFlow = obj.CanEndFlow();
    v.dataDept = obj.DataDeptApprover();
    v.userDept = obj.UserDeptApprover();
    v.approvers = obj.Approvers();
    return v;
}

QString CheckDepartments(bool dataDept, bool userDept) { return dataDept && userDept ? kBothDepartmentsText : QString(); }

QString CheckActivity(int kind, const ActivityValues& values)
{
    // The first refusal wins, so with both departments ticked and no approver the user sees the
    // department message.
    if (const QString refused = CheckDepartments(values.dataDept, values.userDept); !refused.isEmpty())
        return refused;
    // The reduced kinds have no approvers to choose and pass this check, but their text is still
    // checked below.
    if (!IsReducedKind(kind) && values.approvers.empty())
        return kNoApproverText;
    // The chart keeps its texts in GBK; a character lost there would also make the next save
    // rename the flow step.
    if (HasUnsavableChars(values.text))
        return kUnsavableText;
    return {};
}

bool SpaceReservedText(int kind, QString& text)
{
    if (IsReducedKind(kind))
        return false;
    // Whole text and capitals only: "S" becomes "S ", while "s", "S1" and an "S " from an earlier
    // call stay as they are.
    if (text != QLatin1String("S") && text != QLatin1String("E") && text != QLatin1String("T"))
        return false;
    text += QLatin1Char(' ');
    return true;
}

bool HasUnsavableChars(const QString& text)
{
    // A new encoder for each call, since its error state would carry over from one text to the
    // next.
    QStringEncoder gbk("GBK");
    // The encoding runs when its result is taken.
    const QByteArray bytes = gbk.encode(text);
    return gbk.hasError();
}

namespace {

int flagsOf(const std::vector<EdgeBox>& boxes, int value)
{
    // Keeps only the bits that have a box: with the style boxes (1, 2, 4, 8) a value of 21 gives 4
    // + 1 = 5, as 16 is not among them.
    int flags = 0;
    for (const EdgeBox& b : boxes)
        flags |= value & b.flag;
    return flags;
}

QStringList namesOf(const std::vector<EdgeBox>& boxes)
{
    QStringList names;
    for (const EdgeBox& b : boxes)
        names << QString::fromLatin1(b.name);
    return names;
}

}  // namespace

void WriteActivity(TdxCustomFlowChart& chart, const ActivityValues& v, const ChangeMarks& m)
{
    auto marked = [&m](const char* name) { return m.IsMarked(QString::fromLatin1(name)); };
    // The style boxes share one number, so a mark on one of them writes the state of all four to
    // every selected object; the side boxes below work the same way.
    const bool edges = m.AnyMarked(namesOf(EdgeStyleBoxes()));
    const bool sides = m.AnyMarked(namesOf(EdgeSideBoxes()));
    // Paired with EndUpdate after the loop; an early return in between would leave the update
    // open.
    chart.BeginUpdate();
    for (int i = 0; i < chart.SelectedObjectCount(); ++i) {
        TdxFcObject* obj = chart.SelectedObjects(i);
        if (marked("cbShapeStyle"))
            obj->SetShape(v.shape);
        if (marked("seShapeWidth"))
            obj->SetFrameWidth(v.frameWidth);
        if (marked("pColor"))
            obj->SetFrameColor(v.frameColor);
        if (marked("pBkColor"))
            obj->SetFillColor(v.fillColor);
        if (marked("cbTextPosition")) {
            // One entry sets both directions: 5 gives horizontal 5 % 3 = 2 and vertical 5 / 3 = 1.
            obj->SetTextHorzPos(HorzOfEntry(v.textPosition));
            obj->SetTextVertPos(VertOfEntry(v.textPosition));
        }
        if (marked("sbFont"))
            obj->SetFont(v.font);
        if (marked("memoText"))
            obj->SetText(v.text);
        // The four bounds go in one call, so each unmarked one is filled from the object itself.
        // With only edtLeft marked, several objects line up at one left edge and keep their own
        // tops and sizes.
        obj->SetBounds(marked("edtLeft") ? v.left : obj->Left(), marked("edtTop") ? v.top : obj->Top(),
                       marked("seWidth") ? v.width : obj->Width(), marked("seHeight") ? v.height : obj->Height());
        // Without an image list on the chart the index is left alone, even when marked.
        if (chart.Images() && marked("lwImage"))
            obj->SetImageIndex(v.imageIndex);
        if (marked("cbImagePosition")) {
            obj->SetImageHorzPos(HorzOfEntry(v.imagePosition));
            obj->SetImageVertPos(VertOfEntry(v.imagePosition));
        }
        if (marked("cbTransparent"))
            obj->SetTransparent(v.transparent);
        if (edges)
            obj->SetEdgeStyle(flagsOf(EdgeStyleBoxes(), v.edgeStyle));
        if (sides)
            obj->SetEdgeSides(flagsOf(EdgeSideBoxes(), v.edgeSides));
        if (marked("rgFlowStyle"))
            obj->SetFlowStyle(v.flowStyle);
        if (marked("ckbCanEnd"))
            obj->SetCanEndFlow(v.canEndFlow);
        if (marked("ckbDataDept"))
            obj->SetDataDeptApprover(v.dataDept);
        if (marked("ckbUserDept"))
            obj->SetUserDeptApprover(v.userDept);
        if (marked("ListUser"))
            obj->SetApprovers(v.approvers);
    }
    chart.EndUpdate();
}

}  // namespace pelor
