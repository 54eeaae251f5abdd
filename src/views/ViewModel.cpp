// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewModel.h"

#include "views/ViewLookups.h"
#include "views/ViewMessages.h"

namespace pelor::views {

namespace {

// Keeps the editable properties of a view and its components as rows of a property list, found by
// their id. Setters create a row on first use, and most getters answer a default while it is
// absent. Dialog rows hold functions that capture their record, so a record has to stay at its
// address. Components reach the database and the editors only through OwnerView and its Context.
// The view record keeps the field and library names it has read, and its components check their
// stored names against them.
const QStringList& trueFalse()
{
    static const QStringList l{QStringLiteral("真(TRUE)"), QStringLiteral("假(FALSE)")};
    return l;
}

const QStringList& alignments()
{
    static const QStringList l{QStringLiteral("无对齐"), QStringLiteral("向左对齐"),
                               QStringLiteral("居中对齐"), QStringLiteral("向右对齐")};
    return l;
}

const QStringList& kinds()
{
    static const QStringList l{QStringLiteral("日期"), QStringLiteral("时间")};
    return l;
}

}  // namespace

void TPropertyRecord::CopyFrom(const TPropertyRecord& other)
{
    if (other.PropId == PropId)
        RowText = other.RowText;
}

// A const list still hands out a writable row; the const lines() depends on this to return a list
// that can be changed.
TPropertyRecord* TPropertyList::FindRow(quint8 id) const
{
    for (const auto& r : m_rows)
        if (r->PropId == id)
            return r.get();
    return nullptr;
}

// Does not look for an existing row. A second row of the same id would never be found by FindRow,
// so callers search first.
TPropertyRecord& TPropertyList::Add(quint8 id, int rowType, const QString& caption)
{
    TPropertyRecord& r = *m_rows.emplace_back(std::make_unique<TPropertyRecord>());
    r.PropId = id;
    r.RowType = rowType;
    r.RowCaption = caption;
    return r;
}

// ---- component record -------------------------------------------------------------------

TComponentRecord::TComponentRecord(int toolKind) : ToolKind(toolKind)
{
    struct Action {
        quint8 id;
        QString caption;
    };
    static const Action actions[] = {{piOnReturn, QStringLiteral("按回车时")},
                                     {piOnClick, QStringLiteral("按鼠标时")},
                                     {piOnActive, QStringLiteral("被激活时")},
                                     {piOnDblClick, QStringLiteral("双击鼠标时")}};
    for (const Action& a : actions) {
        // These rows are added before any other, so they take positions 0 to 3 of the list in the
        // order of the table above.
        TPropertyRecord& r = Props.Add(a.id, rtDialog, a.caption);
        r.DisplayText = [] { return QStringLiteral("(动作)"); };
        r.EditValue = [this, id = a.id] {
            // Without a view, a context or an editor the answer is false, which means that nothing
            // changed.
            ViewContext* c = context();
            return c && c->editors.editActions && c->editors.editActions(lines(id));
        };
    }
}

// Looked up at each call and not kept, because OwnerView is assigned only after the constructor
// has run.
ViewContext* TComponentRecord::context() const { return OwnerView ? OwnerView->Context : nullptr; }

// The row type and caption count only when the row is created; an existing row keeps its own.
TPropertyRecord& TComponentRecord::row(quint8 id, int rowType, const QString& caption)
{
    if (TPropertyRecord* r = Props.FindRow(id))
        return *r;
    return Props.Add(id, rowType, caption);
}

QStringList& TComponentRecord::lines(quint8 id) const
{
    // The four action rows exist from the start.
    return Props.FindRow(id)->Lines;
}

// The choices are filled in once, at creation. The index is stored without a check, so the caller
// has to bring it into the range of the list.
void TComponentRecord::setChoice(quint8 id, const QString& caption, const QStringList& choices,
                                 int index)
{
    TPropertyRecord* r = Props.FindRow(id);
    if (!r) {
        r = &Props.Add(id, rtChoice, caption);
        r->Choices = choices;
    }
    r->ChoiceIndex = index;
}

QString TComponentRecord::Name() const
{
    const TPropertyRecord* r = Props.FindRow(piName);
    return r ? r->RowText : QString();
}

void TComponentRecord::setName(const QString& v) { row(piName, rtText, QStringLiteral("名称")).RowText = v; }

QString TComponentRecord::InitValue() const
{
    const TPropertyRecord* r = Props.FindRow(piInitValue);
    return r ? r->RowText : QString();
}

void TComponentRecord::setInitValue(const QString& v)
{
    TPropertyRecord* r = Props.FindRow(piInitValue);
    // Built here and not through row(), since a dialog row also needs its two functions. They are
    // set once and read the current text whenever they run.
    if (!r) {
        r = &Props.Add(piInitValue, rtDialog, QStringLiteral("初始值"));
        r->DisplayText = [this] { return InitValue(); };
        r->EditValue = [this] {
            ViewContext* c = context();
            return c && c->editors.editExpression
                   && c->editors.editExpression(Props.FindRow(piInitValue)->RowText);
        };
    }
    r->RowText = v;
}

QString TComponentRecord::Caption() const
{
    const TPropertyRecord* r = Props.FindRow(piCaption);
    return r ? r->RowText : QString();
}

void TComponentRecord::setCaption(const QString& v)
{
    row(piCaption, rtText, QStringLiteral("标题")).RowText = v;
}

QStringList TComponentRecord::FieldChoices() const
{
    QStringList choices = OwnerView ? OwnerView->FieldNames() : QStringList();
    const TPropertyRecord* r = Props.FindRow(piFieldName);
    // Without field names the row offers the name it holds, so that it can be kept.
    if (choices.isEmpty() && r && !r->RowText.isEmpty() && r->RowText != kNoField)
        choices << r->RowText;
    choices << kNoField;
    return choices;
}

QString TComponentRecord::FieldName() const
{
    const TPropertyRecord* r = Props.FindRow(piFieldName);
    if (!r || r->RowText == kNoField)
        return {};
    // The same answer as a look into FieldChoices(), without building the list.
    const QStringList names = OwnerView ? OwnerView->FieldNames() : QStringList();
    // If the query has the columns A and B and the row holds C, the answer is empty, though the
    // row still keeps C. With an empty list of names there is nothing to check against and the
    // stored name is returned.
    if (!names.isEmpty() && !names.contains(r->RowText))
        return {};
    return r->RowText;
}

// Reads the row alone and so never runs the view's query, unlike FieldName.
QString TComponentRecord::BoundName() const
{
    const TPropertyRecord* r = Props.FindRow(piFieldName);
    return (!r || r->RowText == kNoField) ? QString() : r->RowText;
}

void TComponentRecord::setFieldName(const QString& v)
{
    // The name is stored unchecked, and the row's Choices stay empty because FieldChoices builds
    // the list on demand.
    TPropertyRecord& r = row(piFieldName, rtChoice, QStringLiteral("数据库域名"));
    r.RowText = v;
}

TViewFont& TComponentRecord::Font()
{
    TPropertyRecord* r = Props.FindRow(piFont);
    if (!r) {
        r = &Props.Add(piFont, rtFont, QStringLiteral("字体"));
        r->Font = DefaultFont();
    }
    return r->Font;
}

void TComponentRecord::setFont(const TViewFont& f) { Font() = f; }

int TComponentRecord::Align() const
{
    const TPropertyRecord* r = Props.FindRow(piAlign);
    // Without a row the alignment is index 1, left.
    return r ? r->ChoiceIndex : 1;
}

void TComponentRecord::setAlign(int v)
{
    // A value outside 0 to 3 becomes 0, no alignment, and not the default of a missing row: 7 is
    // stored as 0.
    setChoice(piAlign, QStringLiteral("对齐方式"), alignments(), (v >= 0 && v <= 3) ? v : 0);
}

QStringList TComponentRecord::ParamLibChoices() const
{
    QStringList choices = OwnerView ? OwnerView->ParamLibNames() : QStringList();
    const TPropertyRecord* r = Props.FindRow(piParamLib);
    // A view of no known library, or one read without a database, can still choose the name
    // it holds even if the catalogue lacks it.
    const bool keepOwn = !OwnerView || OwnerView->ViewLibType == ltUnknown || !context();
    if (keepOwn && r && !r->RowText.isEmpty() && !choices.contains(r->RowText))
        choices << r->RowText;
    return choices;
}

QString TComponentRecord::ParamLib() const
{
    const TPropertyRecord* r = Props.FindRow(piParamLib);
    if (!r || r->RowText.isEmpty())
        return {};
    const bool keepOwn = !OwnerView || OwnerView->ViewLibType == ltUnknown || !context();
    // OwnerView can be used here without a test, because keepOwn is true whenever there is no
    // owner.
    if (!keepOwn && !OwnerView->ParamLibNames().contains(r->RowText))
        return {};
    return r->RowText;
}

void TComponentRecord::setParamLib(const QString& v)
{
    TPropertyRecord* r = Props.FindRow(piParamLib);
    const QString current = r ? r->RowText : QString();
    // The expression was composed for the previous library. Whoever fills a record must therefore
    // set the library before the expression: on a new record, setting the expression first and
    // then a library "X" changes the name from empty to "X" and clears the expression again.
    if (current != v && Props.FindRow(piOptionExpr))
        Props.FindRow(piOptionExpr)->RowText.clear();
    if (!r)
        r = &Props.Add(piParamLib, rtChoice, QStringLiteral("参数库名称"));
    r->RowText = v;
}

QString TComponentRecord::OptionExpr() const
{
    const TPropertyRecord* r = Props.FindRow(piOptionExpr);
    return r ? r->RowText : QString();
}

void TComponentRecord::setOptionExpr(const QString& v)
{
    TPropertyRecord* r = Props.FindRow(piOptionExpr);
    if (!r) {
        r = &Props.Add(piOptionExpr, rtDialog, QStringLiteral("可选项构成"));
        r->DisplayText = [] { return QStringLiteral("(可选项构成)"); };
        r->EditValue = [this] {
            ViewContext* c = context();
            // ParamLib() also answers empty for a stored library that the catalogue no longer has,
            // so that case leads to the same request to choose one.
            const QString lib = ParamLib();
            if (lib.isEmpty()) {
                if (c)
                    MsgError(c->prompter(), QStringLiteral("您应该先选择参数库类型!"));
                return false;
            }
            if (!c || !c->editors.editOptions)
                return false;
            // The dialog works on copies, so a cancelled edit leaves both the expression and
            // ValueField as they were.
            QString expr = OptionExpr();
            QString value = ValueField;
            if (!c->editors.editOptions(lib, expr, value))
                return false;
            Props.FindRow(piOptionExpr)->RowText = expr;
            ValueField = value;
            return true;
        };
    }
    r->RowText = v;
}

bool TComponentRecord::Visible() const
{
    const TPropertyRecord* r = Props.FindRow(piVisible);
    // Index 1 is the FALSE entry, so a component without the row counts as visible.
    return !(r && r->ChoiceIndex == 1);
}

void TComponentRecord::setVisible(bool v)
{
    setChoice(piVisible, QStringLiteral("可见"), trueFalse(), v ? 0 : 1);
}

bool TComponentRecord::isReadonly() const
{
    const TPropertyRecord* r = Props.FindRow(piReadonly);
    // A missing row reads as read-only, so code that wants an editable component has to set false
    // itself, as NewComponent does.
    return !(r && r->ChoiceIndex == 1);
}

void TComponentRecord::setReadonly(bool v)
{
    setChoice(piReadonly, QStringLiteral("只读"), trueFalse(), v ? 0 : 1);
}

int TComponentRecord::Kind() const
{
    const TPropertyRecord* r = Props.FindRow(piKind);
    return r ? r->ChoiceIndex : 0;
}

void TComponentRecord::setKind(int v)
{
    const bool inList = v == 0 || v == 1;
    // An index out of range is accepted only while the row is missing, and then becomes 0. On a
    // new record setKind(5) stores 0, and a second setKind(5) throws.
    if (Props.FindRow(piKind) && !inList)
        throw ViewError(kImpossibleCall, QStringLiteral("TCOMPONENTRECORD.SETKIND"));
    setChoice(piKind, QStringLiteral("类型"), kinds(), inList ? v : 0);
}

// ---- view record ------------------------------------------------------------------------

TViewRecord::TViewRecord() = default;

TPropertyRecord& TViewRecord::row(quint8 id, int rowType, const QString& caption)
{
    if (TPropertyRecord* r = Props.FindRow(id))
        return *r;
    return Props.Add(id, rowType, caption);
}

QString TViewRecord::Caption() const
{
    const TPropertyRecord* r = Props.FindRow(piCaption);
    return r ? r->RowText : QString();
}

void TViewRecord::setCaption(const QString& v) { row(piCaption, rtText, QStringLiteral("标题")).RowText = v; }

QString TViewRecord::Alias() const
{
    const TPropertyRecord* r = Props.FindRow(piAlias);
    return r ? r->RowText : QString();
}

void TViewRecord::setAlias(const QString& v)
{
    row(piAlias, rtText, QStringLiteral("数据库别名")).RowText = v;
}

// Creates the row on first use. Changing the returned lines does not touch the kept field names;
// ForgetFieldNames has to be called for that.
QStringList& TViewRecord::SqlLines()
{
    TPropertyRecord* r = Props.FindRow(piSql);
    if (!r) {
        r = &Props.Add(piSql, rtDialog, QStringLiteral("SQL语句"));
        r->DisplayText = [] { return QStringLiteral("(SQL)"); };
        r->EditValue = [this] {
            return Context && Context->editors.editSql && Context->editors.editSql(SqlLines());
        };
    }
    return r->Lines;
}

const QStringList& TViewRecord::SqlLines() const
{
    // The const form must not add a row, so a view without one shares this empty list.
    static const QStringList none;
    const TPropertyRecord* r = Props.FindRow(piSql);
    return r ? r->Lines : none;
}

const QStringList& TViewRecord::FieldNames() const
{
    // An unset value means not yet read, and an empty list means read without result. A query that
    // fails is therefore run and reported once, not at each access, until ForgetFieldNames is
    // called.
    if (!m_fieldNames)
        m_fieldNames = Context ? QueryFieldNames(*Context, SqlLines()) : QStringList();
    return *m_fieldNames;
}

const QStringList& TViewRecord::ParamLibNames() const
{
    if (!m_paramLibs) {
        // Marked as read before the catalogue is opened, so a failed read also leaves an empty
        // list that is not tried again.
        m_paramLibs.emplace();
        m_paramLibTables.clear();
        if (Context) {
            for (const ParamLibEntry& l : ParamLibCatalogue(*Context)) {
                *m_paramLibs << l.chName;
                // For two rows of the name X with the tables A and B, the list holds X twice and
                // the table kept is A.
                if (!m_paramLibTables.contains(l.chName))
                    m_paramLibTables.insert(l.chName, l.table);
            }
        }
    }
    return *m_paramLibs;
}

std::optional<QString> TViewRecord::ParamLibTable(const QString& chName) const
{
    // Called for its effect: it fills the table map on first use.
    ParamLibNames();
    const auto it = m_paramLibTables.constFind(chName);
    if (it == m_paramLibTables.cend())
        return std::nullopt;
    return *it;
}

std::unique_ptr<TComponentRecord> NewComponent(TViewRecord& owner, int toolKind,
                                               const TBounds& bounds)
{
    auto c = std::make_unique<TComponentRecord>(toolKind);
    // A plain pointer, so the view record has to outlive the component.
    c->OwnerView = &owner;
    c->Bounds = bounds;
    c->setFont(DefaultFont());
    c->setVisible(true);
    c->setReadonly(false);
    return c;
}

QString ComponentName(const QString& prefix, const QString& text)
{
    QString name = prefix + text;
    // Ordinary blanks, tabs and the full-width blank U+3000 are each replaced one for one, so the
    // prefix "L" with "A B" gives "LA_B".
    for (QChar& ch : name)
        if (ch == QLatin1Char(' ') || ch == QChar(0x3000) || ch == QLatin1Char('\t'))
            ch = QLatin1Char('_');
    return name;
}

}  // namespace pelor::views
