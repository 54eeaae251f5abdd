// SPDX-License-Identifier: GPL-3.0-or-later
#include "DefaultView.h"

#include "core/Text.h"
#include "views/ViewCatalogue.h"
#include "views/ViewMessages.h"

#include <algorithm>

namespace pelor::views {

namespace {

// Turns the user fields of a library table into a form of label and control pairs. AutoCreateView
// reads the fields, writes the view's SQL lines and then runs over the fields twice: labels first,
// since the widest one fixes where the controls start, then the controls. Both runs step down by
// rowAdvance, so the label and control of a field share a top. When the stack is too tall, the
// finished pairs are moved into columns through the pointers collected in those runs.
constexpr int kDateTimeType = 11;
constexpr int kMemoType = 16;

// How far down the next row of a column starts after a field of this type.
int rowAdvance(int fieldType)
{
    // Each step is the control height set in FieldControl plus a gap: 20 + 10 for the picker, 50 +
    // 10 for the memo, 20 + 6 for the rest. A taller control there needs a larger step here, or
    // rows overlap.
    return fieldType == kDateTimeType ? 30 : fieldType == kMemoType ? 60 : 26;
}

bool isCodeField(const QString& chName)
{
    return chName == QStringLiteral("密级") || chName == QStringLiteral("保管期限");
}

}  // namespace

std::unique_ptr<TComponentRecord> FieldLabel(TViewRecord& view, const QString& chName, int top)
{
    // For 密级, 4 GBK bytes, the width is 8 * 4 + 10 = 42 and Right becomes 47.
    auto label = NewComponent(view, etLabel, {5, top, 5 + 8 * GbkByteLength(chName) + 10, top + 20});
    label->setName(ComponentName(QStringLiteral("LBL_"), chName));
    label->setCaption(chName);
    label->setAlign(1);
    return label;
}

std::unique_ptr<TComponentRecord> FieldControl(TViewRecord& view, const UserField& f, int libType,
                                               int left, int top, bool codeCombos)
{
    // The field type is tested before the name, so a memo field called 密级 stays a memo even with
    // codeCombos.
    std::unique_ptr<TComponentRecord> c;
    if (f.FieldType == kDateTimeType) {
        c = NewComponent(view, etDateTime, {left, top, left + 100, top + 20});
        c->setName(ComponentName(QStringLiteral("DT_"), f.ChName));
        c->setKind(0);
    } else if (f.FieldType == kMemoType) {
        c = NewComponent(view, etMemo, {left, top, left + 100, top + 50});
        c->setName(ComponentName(QStringLiteral("MMO_"), f.ChName));
    } else if (codeCombos && isCodeField(f.ChName)) {
        c = NewComponent(view, etComboBox, {left, top, left + 100, top + 20});
        c->setInitValue(QString());
        c->setParamLib(f.ChName);
        // For 密级 both the value field and the option text name the field 密级名称; the leading $ marks
        // a field term in the expressions OptionLibrary evaluates.
        c->ValueField = f.ChName + QStringLiteral("名称");
        c->setOptionExpr(QStringLiteral("$") + f.ChName + QStringLiteral("名称"));
        c->setName(ComponentName(QString(), f.ChName));
    } else {
        c = NewComponent(view, etEdit, {left, top, left + 100, top + 20});
        c->setInitValue(QString());
        c->setName(ComponentName(QStringLiteral("EDT_"), f.ChName));
    }
    c->setFieldName(f.ChName);
    // Tested after the control is chosen, so it applies to whichever kind was made above. The
    // match is on FieldName, not on the Chinese name used elsewhere here.
    if ((libType == ltLibFile || libType == ltLibVol)
        && f.FieldName.compare(QStringLiteral("FLH"), Qt::CaseInsensitive) == 0)
        c->OnDblClickParams() = QStringList{QStringLiteral("CALL INPUTFLB")};
    return c;
}

bool AutoCreateView(ViewContext& ctx, ViewDocument* doc, int screenHeight)
{
    // A copy, so every step below works on the same library even if the session's current one
    // changes meanwhile.
    const TCurLib lib = ctx.CurLib;
    if (!IsViewLibType(lib.LibType))
        throw ViewError(kImpossibleCall, QStringLiteral("TDESIGNER.AUTOCREATEVIEW"));
    const QString table = ViewTableName(lib.Code, lib.LibType);
    // Owns the document made here and frees it on every way out, including an early return or an
    // exception; doc only points to it.
    std::unique_ptr<ViewDocument> hidden;
    if (!doc) {
        hidden = std::make_unique<ViewDocument>(ctx, lib.Code, lib.LibType, lib.HasPrj, lib.HasVol);
        doc = hidden.get();
    }
    QString statement;
    // An empty table name takes the same path as a failed read. A readable catalogue without user
    // fields is no failure and goes on with an empty list.
    const auto fields = table.isEmpty() ? std::nullopt : ReadUserFields(ctx, table, &statement);
    if (!fields) {
        MsgError(ctx.prompter(), kCannotOpenTable + statement);
        return false;
    }
    TViewRecord& view = doc->View();
    // First change to the document: the failures above leave a caller's document as it was.
    view.SqlLines() = ViewSqlLines(*fields, table, QStringLiteral("FROM "));
    view.setCaption(QStringLiteral("新界面"));

    const qsizetype n = fields->size();
    // Entry i of both lists belongs to field i; the column layout relies on that pairing. The
    // document holds the records, these pointers only refer to them.
    std::vector<TComponentRecord*> labels, controls;
    int y = 5;
    int labelRight = 0;
    for (const UserField& f : *fields) {
        TComponentRecord& l = doc->AddComponent(FieldLabel(view, f.ChName, y));
        labels.push_back(&l);
        labelRight = std::max(labelRight, l.Bounds.Right);
        y += rowAdvance(f.FieldType);
    }
    // With 保管期限 (8 GBK bytes) as the widest label, its Right is 79, so the controls start at 84
    // and end at 184.
    const int left = labelRight + 5;
    // Starts again from the same top as the label run; a different start or step would put
    // controls beside the wrong labels.
    y = 5;
    int controlRight = 0;
    for (const UserField& f : *fields) {
        TComponentRecord& c = doc->AddComponent(FieldControl(view, f, lib.LibType, left, y, true));
        controls.push_back(&c);
        controlRight = std::max(controlRight, c.Bounds.Right);
        y += rowAdvance(f.FieldType);
    }

    // The floor of 1 keeps the division by h valid when the screen height is 150 or less.
    const int h = std::max(1, screenHeight - 150);
    // Here y is 5 plus all row steps. Forty edits give 1045; with a screen height of 1080, h is
    // 930 and 1045 / 930 + 1 makes 2 columns, the first taking fields 0, 2, 4 and so on, the
    // second 1, 3, 5.
    if (y > h) {
        // Fields are dealt to the columns in turn; each pair keeps its own spacing.
        const int columns = y / h + 1;
        int x = 5;
        int bottom = 0;
        int right = 0;
        for (int col = 0; col < columns; ++col) {
            int top = 5;
            for (qsizetype i = col; i < n; i += columns) {
                TComponentRecord& l = *labels[size_t(i)];
                TComponentRecord& c = *controls[size_t(i)];
                // Both records move by the label's offset, so the control keeps its distance from
                // the label and columns stay equally wide, sized by the widest label of all
                // fields.
                const int dx = x - l.Bounds.Left;
                const int dy = top - l.Bounds.Top;
                for (TComponentRecord* r : {&l, &c}) {
                    r->Bounds.Left += dx;
                    r->Bounds.Right += dx;
                    r->Bounds.Top += dy;
                    r->Bounds.Bottom += dy;
                }
                bottom = std::max({bottom, l.Bounds.Bottom, c.Bounds.Bottom});
                // The next pair starts 6 below the lower of the two, so a memo takes 56 here
                // instead of the 60 of rowAdvance, and a picker 26 instead of 30.
                top = std::max(l.Bounds.Bottom + 6, c.Bounds.Bottom + 6);
                right = std::max(right, c.Bounds.Right);
            }
            x = right + 15;
        }
        doc->ClientHeight = bottom + 5;
        doc->ClientWidth = right + 5;
    } else {
        // y already includes the gap after the last row: a single edit ends at 25, leaves y at 31
        // and gives a height of 36.
        doc->ClientHeight = y + 5;
        doc->ClientWidth = controlRight + 5;
    }
    // Only the document made here is stored; a caller's document is filled and left unsaved.
    if (hidden)
        return hidden->SaveView(SaveMode::KeepStored);
    return true;
}

bool HasStoredView(ViewContext& ctx, const QString& code, int kind)
{
    return ViewExists(ctx, code, kind);
}

}  // namespace pelor::views
