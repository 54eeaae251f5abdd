// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the view and creating the controls.
#include "TVFMLoader.h"

#include "core/Query.h"
#include "core/Text.h"
#include "views/OptionLibrary.h"
#include "views/ViewLookups.h"
#include "views/ViewMessages.h"
#include "views/ViewStorage.h"

#include "core/DbRoutines.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <optional>

namespace pelor::views {

// The rows of one parameter library, read once per CreateControls.
struct TVFMLoader::LibRows {
    // Supplies the column lookup and the option expressions for the rows below.
    std::unique_ptr<OptionLibrary> library;
    // Stays false when the table has no name, its name is not a plain identifier or the query
    // fails; fillComboItems then gives up on the combo box.
    bool read = false;
    QHash<QString, int> columns;  // by upper-case name
    // The cells of each row stand in the query's column order, so the numbers in columns index
    // them directly.
    std::vector<QStringList> rows;
};

// The view record exists from the start, so View() can be dereferenced before LoadView has run.
// The context is held by reference and must outlive the loader.
TVFMLoader::TVFMLoader(ViewContext& ctx, FormView* view)
    : m_ctx(ctx), m_view(view), m_viewRecord(std::make_unique<TViewRecord>())
{
    m_viewRecord->Context = &ctx;
}

// The controls go first, while the view is still attached and can be told of it; loaderFreed is
// the last call the view gets from here.
TVFMLoader::~TVFMLoader()
{
    ClearComponents();
    if (m_view)
        m_view->loaderFreed();
}

// Null for a component without a registered control: an edit refused for its name, or a combo box
// whose library could not be read.
FormControl* TVFMLoader::ControlOf(const TComponentRecord* comp) const
{
    return m_controlOf.value(comp, nullptr);
}

TComponentRecord* TVFMLoader::ComponentOf(const FormControl* c) const
{
    return m_componentOf.value(c, nullptr);
}

// Names are matched without regard to case; when several controls share a name, the first one
// created is found.
FormControl* TVFMLoader::Control(const QString& name) const
{
    return m_byName.value(name.toCaseFolded(), nullptr);
}

void TVFMLoader::changed(FormControl& c) const
{
    if (m_view)
        m_view->controlChanged(c);
}

void TVFMLoader::focus(FormControl* c)
{
    m_focus = c;
    if (m_view)
        m_view->focusChanged(c);
}

// The view is told while the controls still exist, so it can let go of them. The plain pointers
// and the maps are emptied before the two owning lists, and the controls go before the components
// they point to. The view record and the aliases stay.
void TVFMLoader::ClearComponents()
{
    if (m_view && !m_controls.empty())
        m_view->controlsCleared();
    m_focus = nullptr;
    TitleEdit = nullptr;
    TitleMemo = nullptr;
    m_controlOf.clear();
    m_componentOf.clear();
    m_fieldOf.clear();
    m_byName.clear();
    m_controls.clear();
    m_components.clear();
    m_counter = 0;
}

// LibCode and LibType must be set beforehand. The old controls and components are dropped before
// the record is replaced.
bool TVFMLoader::LoadView()
{
    ClearComponents();
    m_viewRecord = std::make_unique<TViewRecord>();
    m_viewRecord->Context = &m_ctx;
    m_viewRecord->ViewLibType = LibType;
    const bool ok = LoadViewDef(m_ctx, LibCode, LibType, *m_viewRecord, m_components);
    // Runs after a failed load too: it clears the aliases first, so none of the previous view's
    // remain.
    ParseSqlAliases();
    return ok;
}

// Setting the flag takes over the view's full size at once, and CreateControls later caps it to
// the screen. Clearing it leaves the parent's size as it is.
void TVFMLoader::SetChangeParentSize(bool flag)
{
    m_changeParentSize = flag;
    if (!flag)
        return;
    ParentWidth = m_viewRecord->Bounds.width();
    ParentHeight = m_viewRecord->Bounds.height();
    if (m_view)
        m_view->parentChanged();
}

namespace {

// Where the last " AS " of an item starts (its leading white space), or -1; white space is one of
// the ASCII blank, tab, line feed, vertical tab, form feed or carriage return on either side.
int lastAsWord(const QString& item)
{
    auto blank = [](QChar c) {
        const char16_t u = c.unicode();
        return u == u' ' || (u >= u'\t' && u <= u'\r');
    };
    // A match takes four characters, so the search starts four from the end; a shorter item gives
    // a negative start and -1. Only capitals match, which is why the caller upper-cases the list
    // first. In "F1 AS X" the blank at 2 is returned and the alias starts at 2 + 4 = 6.
    for (qsizetype i = item.size() - 4; i >= 0; --i)
        if (blank(item[i]) && item[i + 1] == QLatin1Char('A') && item[i + 2] == QLatin1Char('S') && blank(item[i + 3]))
            return int(i);
    return -1;
}

}  // namespace

// Fills m_aliases in select-list order and m_exprOf for lookup by alias. Without a SELECT followed
// by a FROM both stay empty, and the alias functions hand their argument back unchanged.
void TVFMLoader::ParseSqlAliases()
{
    m_aliases.clear();
    m_exprOf.clear();
    QString joined;
    // The added blank keeps the last word of one line apart from the first word of the next.
    for (const QString& line : m_viewRecord->SqlLines())
        joined += line + QLatin1Char(' ');
    const int select = joined.indexOf(QLatin1String("SELECT"), 0, Qt::CaseInsensitive);
    const int from = joined.indexOf(QLatin1String("FROM"), 0, Qt::CaseInsensitive);
    if (select < 0 || from < select)
        return;
    // Takes what lies between the two words: with SELECT at 0 and FROM at 20, the 14 characters
    // from position 6. Upper-casing lets an "as" in any case be found, and makes the stored
    // aliases and expressions upper case as well.
    const QString list = joined.mid(select + 6, from - select - 6).toUpper();
    for (const QString& item : list.split(QLatin1Char(','))) {
        const int at = lastAsWord(item);
        if (at < 0)
            continue;
        QString alias = TrimLow(item.mid(at + 4));
        // The length check keeps a lone quote from counting as both the opening and the closing
        // one.
        if (alias.size() >= 2 && alias.startsWith(QLatin1Char('"')) && alias.endsWith(QLatin1Char('"')))
            alias = alias.mid(1, alias.size() - 2);
        m_aliases.append({TrimLow(alias), TrimLow(item.left(at))});
        // The first expression wins when an alias occurs twice; insert alone would keep the last.
        if (!m_exprOf.contains(m_aliases.last().Alias))
            m_exprOf.insert(m_aliases.last().Alias, m_aliases.last().Expr);
    }
}

// Gives the name under which the dataset knows the field: the column expression when qryType is 0,
// else the name as it came.
QString TVFMLoader::FieldOfAlias(const QString& field) const
{
    return qryType != 0 ? field : AliasToExpr(field);
}

QString TVFMLoader::AliasToExpr(const QString& alias) const
{
    return m_exprOf.value(alias, alias);
}

// The reverse lookup walks the list, so among several aliases of one expression the first in the
// select list is returned.
QString TVFMLoader::ExprToAlias(const QString& expr) const
{
    for (const TAliasRecord& a : m_aliases)
        if (a.Expr == expr)
            return a.Alias;
    return expr;
}

// The first component of that name, compared with case, unlike Control().
int TVFMLoader::ComponentIndex(const QString& name) const
{
    for (size_t i = 0; i < m_components.size(); ++i)
        if (m_components[i]->Name() == name)
            return int(i);
    return -1;
}

// Labels come first among the parent's children, then the windowed controls, each group in
// creation order.
int TVFMLoader::ControlIndex(const QString& name) const
{
    // An unknown name and a component without a control both give -1.
    const int i = ComponentIndex(name);
    const FormControl* c = i < 0 ? nullptr : ControlOf(m_components[size_t(i)].get());
    if (!c)
        return -1;
    int labels = 0;
    for (const auto& x : m_controls)
        labels += x->windowed() ? 0 : 1;
    // Windowed controls start counting after all the labels. With edit, label, edit, label created
    // in this order, the second edit starts at 2, passes the first edit and gets 3.
    int pos = c->windowed() ? labels : 0;
    for (const auto& x : m_controls) {
        if (x.get() == c)
            return pos;
        if (x->windowed() == c->windowed())
            ++pos;
    }
    return -1;
}

namespace {

// An edit's name is built from its field's expression, so an expression with a dot or brackets
// fails here: Edt_F1 passes, Edt_A.F1 does not.
bool isIdentifier(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(s).hasMatch();
}

}  // namespace

// Makes the record with what the kinds have in common and appends it to m_controls. Linking it to
// its component and telling the view are left to the caller. The returned reference stays valid as
// the list grows, because the list holds pointers.
FormControl& TVFMLoader::newControl(int kind, TComponentRecord& comp, const QString& name)
{
    auto c = std::make_unique<FormControl>();
    c->kind = kind;
    c->name = name;
    c->component = &comp;
    c->left = comp.Bounds.Left + Left;
    c->top = comp.Bounds.Top + Top;
    c->width = comp.Bounds.width();
    c->height = comp.Bounds.height();
    c->font = comp.Font();
    // Invisible components are hidden in query mode only; elsewhere their controls are shown.
    c->visible = !(ForQuery && !comp.Visible());
    // Counts controls of all kinds, including edits, which do not use the number in their names: a
    // label, an edit and a label become C1, Edt_..., C3.
    ++m_counter;
    const QString folded = name.toCaseFolded();
    // Keeps the first holder of a name, as the lookup in Control() expects.
    if (!m_byName.contains(folded))
        m_byName.insert(folded, c.get());
    m_controls.push_back(std::move(c));
    return *m_controls.back();
}

// Builds the form from the loaded components: places the controls, orders the tabs, sets the
// remaining initial values, fits the parent and moves the focus last, when the controls and their
// tab order exist. It does not remove earlier controls; LoadView and ClearComponents do.
void TVFMLoader::CreateControls()
{
    // The library rows live for one run only: they are dropped here, after placing and on an
    // exception, so the next run reads the tables afresh.
    m_libs.clear();
    if (ParentIsForm) {
        ParentCaption = m_viewRecord->Caption();
        if (m_view)
            m_view->parentChanged();
    }
    // The extent of the visible components, used below in query mode. It is measured from the
    // stored bounds, without the Left and Top offsets.
    int maxBottom = 0;
    int maxRight = 0;
    try {
        for (auto& comp : m_components) {
            createControl(*comp);
            if (comp->Visible()) {
                maxBottom = std::max(maxBottom, comp->Bounds.Bottom);
                maxRight = std::max(maxRight, comp->Bounds.Right);
            }
        }
    } catch (...) {
        // The exception goes on to the caller; the controls placed so far remain.
        m_libs.clear();
        throw;
    }
    m_libs.clear();
    SetTabOrder();
    // Marks that initial values are being set by this pass. The handler below resets it, so a
    // failing expression does not leave it on.
    m_initPass = true;
    try {
        // Memos and date controls get their initial values only now, when all controls are in
        // place. A read-only form gets none.
        if (!m_readOnly) {
            for (auto& c : m_controls) {
                // Edits and combo boxes took theirs when they were placed.
                if (c->kind == etLabel || c->kind == etButton || c->kind == etEdit || c->kind == etComboBox)
                    continue;
                if (TComponentRecord* comp = ComponentOf(c.get()))
                    SetValueExpr(comp->InitValue(), comp);
            }
        }
    } catch (...) {
        m_initPass = false;
        throw;
    }
    m_initPass = false;
    bool resized = false;
    if (m_changeParentSize) {
        // Leaves a margin to the screen: at 1024 by 768 the parent becomes at most 1019 wide and
        // 648 high.
        ParentWidth = std::min(m_viewRecord->Bounds.width(), ScreenWidth - 5);
        ParentHeight = std::min(m_viewRecord->Bounds.height(), ScreenHeight - 120);
        resized = true;
    }
    if (ForQuery) {
        // Only shrinks. With the lowest component ending at 300, a height of 500 becomes 320; with
        // one ending at 490 it stays 500, as 510 is not smaller.
        if (maxBottom + 20 < ParentHeight)
            ParentHeight = maxBottom + 20;
        if (maxRight + 10 < ParentWidth)
            ParentWidth = maxRight + 10;
        resized = true;
    }
    // Reported once, after both adjustments, so the view does not see the size in between.
    if (resized && m_view)
        m_view->parentChanged();
    JumpTo(m_viewRecord->FocusName);
}

// A component is bound by the field name its view stores: a name the view's query lacks then
// shows as the misnamed edit or the field the dataset does not have.
QString TVFMLoader::fieldOf(const TComponentRecord& comp) const
{
    // createControl stores the name before anything asks for it; a component not yet placed falls
    // back to its own bound name.
    const auto it = m_fieldOf.constFind(&comp);
    return it != m_fieldOf.cend() ? *it : comp.BoundName();
}

// Makes the control for one component. The common path ends by linking the two and telling the
// view; a combo box goes its own way through fillComboItems, and a refused edit or an unknown kind
// leaves no control.
void TVFMLoader::createControl(TComponentRecord& comp)
{
    m_fieldOf.insert(&comp, comp.BoundName());
    // A read-only component locks its control in normal use, but in query mode its value can still
    // be searched for.
    const bool usable = !(comp.isReadonly() && !ForQuery);
    const bool bind = !m_readOnly;
    FormControl* made = nullptr;
    switch (comp.ToolKind) {
    case etLabel: {
        FormControl& c = newControl(etLabel, comp, QStringLiteral("C%1").arg(m_counter + 1));
        // An alignment outside 1 to 3 falls back to 1.
        c.align = comp.Align() >= 1 && comp.Align() <= 3 ? comp.Align() : 1;
        c.text = comp.Caption();
        c.events = bind;
        made = &c;
        break;
    }
    case etEdit: {
        const QString field = fieldOf(comp);
        // The name comes from the column expression, so two edits on one field collide even if one
        // is bound by alias. The later one is reported and left out, and the rest of the form is
        // still built.
        const QString name = QStringLiteral("Edt_") + AliasToExpr(field);
        if (!isIdentifier(name) || Control(name)) {
            MsgError(m_ctx.prompter(), QStringLiteral("定义界面中选择“") + field
                                           + QStringLiteral("”字段时重名，请删除该界面元素！！"));
            return;
        }
        FormControl& c = newControl(etEdit, comp, name);
        c.enabled = usable;
        c.readOnly = m_readOnly;
        c.ime = Ime;
        c.events = bind;
        if (name.compare(QLatin1String("Edt_TITLE"), Qt::CaseInsensitive) == 0)
            TitleEdit = &c;
        // Must come before setFieldSettings, which leaves a hint that is already set alone.
        setEditHelp(c);
        if (Query && !m_readOnly)
            setFieldSettings(c, comp);
        made = &c;
        break;
    }
    case etMemo: {
        FormControl& c = newControl(etMemo, comp, QStringLiteral("C%1").arg(m_counter + 1));
        c.enabled = usable && !ForQuery;
        c.readOnly = m_readOnly;
        c.ime = Ime;
        c.events = bind;
        if (comp.Name().compare(QStringLiteral("MEM_题名"), Qt::CaseInsensitive) == 0)
            TitleMemo = &c;
        made = &c;
        break;
    }
    case etComboBox: {
        FormControl& c = newControl(etComboBox, comp, QStringLiteral("C%1").arg(m_counter + 1));
        c.enabled = usable && !m_readOnly;
        c.ime = Ime;
        // The view learns of the combo box before it is filled, because fillComboItems reports the
        // items as a change to a known control. That function also links the component and sets
        // the initial value, hence the return.
        if (m_view)
            m_view->controlCreated(c);
        fillComboItems(c, comp);
        return;
    }
    case etButton: {
        FormControl& c = newControl(etButton, comp, QStringLiteral("C%1").arg(m_counter + 1));
        c.text = comp.Caption();
        c.events = bind;
        made = &c;
        break;
    }
    case etDateTime: {
        FormControl& c = newControl(etDateTime, comp, QStringLiteral("C%1").arg(m_counter + 1));
        c.timeKind = comp.Kind() == 1;
        const QDateTime now = m_ctx.session.clock.now();
        // A date without time is kept as midnight, the same form DateChosen stores.
        c.dateTime = c.timeKind ? now : QDateTime(now.date(), QTime(0, 0));
        c.enabled = usable && !ForQuery;
        c.ime = Ime;
        c.events = bind;
        made = &c;
        break;
    }
    default: return;
    }
    // Linked before the view is told, so the view can already look up the component in
    // controlCreated.
    m_controlOf.insert(&comp, made);
    m_componentOf.insert(made, &comp);
    if (m_view)
        m_view->controlCreated(*made);
    // The initial value comes after the view knows the edit and the links exist.
    if (made->kind == etEdit && !m_readOnly)
        SetValueExpr(comp.InitValue(), &comp);
}

void TVFMLoader::setFieldSettings(FormControl& c, TComponentRecord& comp)
{
    // A field the dataset lacks leaves the edit without type, length limit or type hint.
    const auto field = Query->field(FieldOfAlias(fieldOf(comp)));
    if (!field)
        return;
    c.fieldType = int(field->type);
    // TextTyped cuts typed text to this many GBK bytes, so a size of 10 holds five Chinese
    // characters.
    if (field->type == FormFieldType::String && field->size > 0)
        c.maxBytes = field->size;
    if (!c.hint.isEmpty())
        return;
    switch (field->type) {
    case FormFieldType::String: c.hint = QStringLiteral("请输入一个字符串"); break;
    case FormFieldType::SmallInt: c.hint = QStringLiteral("请输入-32768~32767之间的整数"); break;
    case FormFieldType::Integer: c.hint = QStringLiteral("请输入一个整数"); break;
    case FormFieldType::Word: c.hint = QStringLiteral("请输入0~65535之间的整数"); break;
    case FormFieldType::Boolean: c.hint = QStringLiteral("请输入布尔类型T或F"); break;
    default: break;
    }
}

// Reads a library's table into memory, so several combo boxes on one library cost a single query.
// The pointer belongs to m_libs and is valid until that is cleared.
TVFMLoader::LibRows* TVFMLoader::libraryRows(const QString& paramLib, const TViewRecord* view)
{
    // A failed read is kept as well, so it is not tried again for the next combo box.
    if (auto it = m_libs.constFind(paramLib); it != m_libs.cend())
        return it->get();
    auto lib = std::make_shared<LibRows>();
    lib->library = std::make_unique<OptionLibrary>(m_ctx);
    QString table;
    // These two reserved names stand for the project and volume tables of the library in LibCode.
    if (paramLib == QStringLiteral("%当前项目%"))
        table = ViewTableName(LibCode, ltLibPrj);
    else if (paramLib == QStringLiteral("%当前卷%"))
        table = ViewTableName(LibCode, ltLibVol);
    else if (const std::optional<QString> known =
                 view && !paramLib.isEmpty() ? view->ParamLibTable(paramLib) : std::nullopt)
        table = *known;  // the view has read the library names with their tables already
    else
        table = GetLibName(m_ctx, paramLib);  // raises for a library the catalogue lacks
    // The project and volume tables are no parameter libraries: their field names come from
    // their own catalogues all the same.
    lib->library->SetParamLib(table, false);
    class Query q(m_ctx.db());
    // The table name becomes part of the statement's text, as it cannot be bound as a value, so it
    // has to be a plain identifier.
    if (!table.isEmpty() && IsPlainIdentifier(table) && q.open(QStringLiteral("SELECT * FROM ") + table)) {
        lib->read = true;
        // Stored in upper case, matching the lookup in fillComboItems.
        for (int i = 0; i < q.columnCount(); ++i)
            lib->columns.insert(q.columnName(i).toUpper(), i);
        for (; !q.eof(); q.next()) {
            QStringList row;
            row.reserve(q.columnCount());
            for (int i = 0; i < q.columnCount(); ++i)
                row << FormValueText(q.value(i));
            lib->rows.push_back(std::move(row));
        }
    }
    m_libs.insert(paramLib, lib);
    return lib.get();
}

void TVFMLoader::fillComboItems(FormControl& c, TComponentRecord& comp)
{
    LibRows* lib = libraryRows(comp.ParamLib(), comp.OwnerView);
    // Without rows to offer, the combo box stays empty, unlinked to its component and without
    // events.
    if (!lib->read) {
        changed(c);
        return;
    }
    // The stored value field is a Chinese name, translated here to the table's column. Without one
    // the items carry no value.
    const QString valueColumn =
        comp.ValueField.isEmpty() ? QString() : lib->library->FindFieldByChName(comp.ValueField).toUpper();
    const QString expr = comp.OptionExpr();
    c.items.reserve(int(lib->rows.size()));
    for (const QStringList& row : lib->rows) {
        // A column the table lacks gives no value at all, which the expression can tell apart from
        // an empty cell.
        auto text = [&](const QString& column) -> std::optional<QString> {
            const auto it = lib->columns.constFind(column.toUpper());
            if (it == lib->columns.cend())
                return std::nullopt;
            return row[*it];
        };
        FormItem item;
        item.text = lib->library->EvalOptionExpr(expr, text);
        if (!valueColumn.isEmpty())
            item.carried = text(valueColumn).value_or(QString());
        c.items.append(item);
    }
    // The first entry is preselected; the initial value set below may replace it.
    if (!c.items.isEmpty()) {
        c.itemIndex = 0;
        c.text = c.items[0].text;
    }
    // Events are bound only after the list is filled and preselected.
    c.events = !m_readOnly;
    m_controlOf.insert(&comp, &c);
    m_componentOf.insert(&c, &comp);
    changed(c);
    if (!m_readOnly)
        SetValueExpr(comp.InitValue(), &comp);
}

namespace {

// The focusable controls in tab order. Each takes the key top + left/1000, written with four
// decimals in ten places, and stands in the order of those texts; a control within 10 of a
// neighbour's key takes that neighbour's line (its whole part) with its own left. Ordering by
// the texts themselves is kept for any key; Key says how they are compared. False when a key
// cannot be made so.
template <typename Key, typename MakeKey>
bool tabOrderBy(const std::vector<std::unique_ptr<FormControl>>& controls, MakeKey makeKey,
                std::vector<FormControl*>& order)
{
    struct Entry {
        Key key;
        double value;  // the number the key's text reads back as
        FormControl* c;
    };
    std::vector<Entry> list;
    // Equal keys go in behind those already present, so controls at the same spot keep their
    // creation order. Gives the position taken, or nothing when the key cannot be made.
    auto insert = [&](double k, FormControl* c) -> std::optional<size_t> {
        std::optional<std::pair<Key, double>> made = makeKey(k);
        if (!made)
            return std::nullopt;
        auto at = std::upper_bound(list.begin(), list.end(), made->first,
                                   [](const Key& key, const Entry& x) { return key < x.key; });
        const auto placed = list.insert(at, Entry{std::move(made->first), made->second, c});
        return size_t(placed - list.begin());
    };
    for (const auto& c : controls) {
        if (!c->canFocus())
            continue;
        // The left edge only decides between controls of the same top: top 40 and left 250 give
        // 40.25.
        const double left = c->left / 1000.0;
        const double key = c->top + left;
        const std::optional<size_t> at = insert(key, c.get());
        if (!at)
            return false;
        std::optional<double> rekey;
        if (*at + 1 < list.size() && list[*at + 1].value - key < 10)
            rekey = std::floor(list[*at + 1].value) + left;
        else if (*at > 0 && key - list[*at - 1].value < 10)
            rekey = std::floor(list[*at - 1].value) + left;
        if (rekey) {
            // The entry is taken out before it goes in under the new key, or the control would be
            // listed twice. Its neighbours are not compared a second time.
            list.erase(list.begin() + long(*at));
            if (!insert(*rekey, c.get()))
                return false;
        }
    }
    // Filled only on success, so a failed attempt leaves the caller's list untouched.
    order.clear();
    for (const Entry& e : list)
        order.push_back(e.c);
    return true;
}

}  // namespace

void TVFMLoader::SetTabOrder()
{
    std::vector<FormControl*> order;
    // A key from 0 up to 99999 is written with its point in one place and fills the ten places
    // at most, so its text sorts as its number of ten-thousandths does: the usual case is ordered
    // by that number, without writing and reading back the text of every key.
    auto number = [](double k) -> std::optional<std::pair<qint64, double>> {
        // Refusing one key makes the whole ordering start over with texts, since the two kinds of
        // key cannot be mixed in one list.
        if (!(k >= 0 && k < 99999))
            return std::nullopt;
        // 40.25 becomes 402500 and reads back as 40.25.
        const qint64 n = std::llround(k * 10000.0);
        return std::pair{n, double(n) / 10000.0};
    };
    auto text = [](double k) -> std::optional<std::pair<QString, double>> {
        // 40.25 is written as "40.2500" with three blanks in front. A blank sorts before the
        // digits, so shorter numbers come first.
        QString key = QStringLiteral("%1").arg(k, 10, 'f', 4);
        const double value = key.toDouble();
        return std::pair{std::move(key), value};
    };
    // The text form accepts any key, so the second call needs no check.
    if (!tabOrderBy<qint64>(m_controls, number, order))
        tabOrderBy<QString>(m_controls, text, order);
    // Controls that cannot take the focus keep -1; the others are numbered from 0 without gaps.
    for (const auto& c : m_controls)
        c->tabOrder = -1;
    for (size_t i = 0; i < order.size(); ++i)
        order[i]->tabOrder = int(i);
    if (m_view)
        m_view->tabOrderChanged();
}

}  // namespace pelor::views
