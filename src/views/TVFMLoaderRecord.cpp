// SPDX-License-Identifier: GPL-3.0-or-later
// Showing the row in the controls, initial values, writing the row back, the values of the
// controls and moving the focus.
#include "TVFMLoader.h"

#include "core/Messages.h"
#include "core/Text.h"
#include "views/ViewMessages.h"

namespace pelor::views {

namespace {

const QString kFieldMismatch = QStringLiteral(
    "字段名对应错误！这可能是因为：\r1) 界面定义文件已被损坏\r2) 数据库结构被改动过了，或者已被损坏\r"
    "为解决问题，可以重新定义录入界面，或与供应商联系。");

bool isWholeNumber(const QString& text)
{
    bool ok = false;
    TrimLow(text).toLongLong(&ok);
    return ok;
}

}  // namespace

void TVFMLoader::showFieldMismatch() const
{
    MsgError(m_ctx.prompter(), kFieldMismatch);
}

void TVFMLoader::readField(FormControl& c, int index, const FormField& field)
{
    (void)field;
    switch (c.kind) {
    case etLabel:
    case etEdit:
    case etMemo: c.text = Query->text(index); break;
    case etComboBox: {
        const QString value = Query->text(index);
        c.itemIndex = -1;
        c.text.clear();
        for (int i = 0; i < c.items.size(); ++i) {
            if (c.items[i].carried && *c.items[i].carried == value) {
                c.itemIndex = i;
                c.text = c.items[i].text;
                break;
            }
        }
        if (c.itemIndex < 0 && !TrimLow(value).isEmpty()) {
            c.items.append({value, value});
            c.itemIndex = int(c.items.size()) - 1;
            c.text = value;
        }
        break;
    }
    case etDateTime: {
        const QVariant v = Query->value(index);
        if (v.isNull() || Query->text(index).isEmpty()) {
            // A stored row without a date shows none, so that saving it writes none; a new
            // row starts at today.
            if (c.timeKind)
                break;
            c.dateTime = Query->inserting() ? QDateTime(m_ctx.session.clock.now().date(), QTime(0, 0))
                                            : QDateTime();
            break;
        }
        const QDateTime t = v.typeId() == QMetaType::QDateTime ? v.toDateTime() : ReadFormDateTime(v.toString());
        if (!t.isValid())
            break;
        c.dateTime = c.timeKind ? QDateTime(c.dateTime.isValid() ? c.dateTime.date() : t.date(), t.time())
                                : QDateTime(t.date(), QTime(0, 0));
        break;
    }
    default: return;
    }
    changed(c);
}

void TVFMLoader::ReadRecord()
{
    if (!Query)
        return;
    for (auto& comp : m_components) {
        const QString name = fieldOf(*comp);
        if (name.isEmpty())
            continue;
        const auto field = Query->field(FieldOfAlias(name));
        if (!field) {
            showFieldMismatch();
            return;
        }
        if (FormControl* c = ControlOf(comp.get()))
            readField(*c, field->index, *field);
    }
}

void TVFMLoader::ReadIncrementFields(const QStringList& fields, const QStringList& rules)
{
    if (!Query)
        return;
    for (auto& comp : m_components) {
        const QString name = fieldOf(*comp);
        FormControl* c = ControlOf(comp.get());
        if (name.isEmpty() || !c)
            continue;
        const QString fieldName = FieldOfAlias(name);
        const int at = int(fields.indexOf(fieldName));
        if (at < 0 || rules.value(at) != QStringLiteral("自增"))
            continue;
        const auto field = Query->field(fieldName);
        if (!field) {
            showFieldMismatch();
            return;
        }
        if (!Query->text(field->index).isEmpty())
            readField(*c, field->index, *field);
    }
}

void TVFMLoader::ApplyInitialValues()
{
    for (auto& comp : m_components) {
        FormControl* c = ControlOf(comp.get());
        if (!c)
            continue;
        const bool textual = c->kind == etEdit || c->kind == etMemo || c->kind == etLabel || c->kind == etComboBox;
        if (textual && !controlText(*c).isEmpty())
            continue;
        if (c->kind == etLabel || c->kind == etButton)
            SetValueExpr(QLatin1Char('"') + comp->Caption() + QLatin1Char('"'), comp.get());
        else
            SetValueExpr(comp->InitValue(), comp.get());
    }
}

bool TVFMLoader::WriteRecord()
{
    if (!Query)
        return false;
    for (auto& comp : m_components) {
        const QString name = fieldOf(*comp);
        if (name.isEmpty())
            continue;
        const QString fieldName = FieldOfAlias(name);
        const auto field = Query->field(fieldName);
        if (!field) {
            showFieldMismatch();
            return false;
        }
        if (!ControlOf(comp.get()))
            continue;
        const QString value = ControlValue(comp.get());
        const bool ok = value.isEmpty() ? Query->setNull(field->index) : Query->setText(field->index, value);
        if (!ok) {
            MsgError(m_ctx.prompter(),
                     QStringLiteral("在向库中写入数据时发生错误，这可能是因为：\r1)您所输入的内容与字段\"")
                         + ExprToAlias(fieldName) + QStringLiteral("\"的类型不符。\r请重新输入"));
            JumpTo(comp->Name());
            return false;
        }
    }
    return true;
}

QString TVFMLoader::controlText(const FormControl& c) const
{
    switch (c.kind) {
    case etLabel:
    case etEdit:
    case etMemo:
    case etComboBox: return c.text;
    default: return {};
    }
}

QString TVFMLoader::ControlValue(const TComponentRecord* comp) const
{
    const FormControl* c = ControlOf(comp);
    if (!c)
        return {};
    switch (c->kind) {
    case etLabel:
    case etEdit:
    case etMemo: return c->text;
    case etComboBox:
        if (c->itemIndex < 0 || c->itemIndex >= c->items.size())
            return c->text;
        return c->items[c->itemIndex].carried.value_or(c->items[c->itemIndex].text);
    case etDateTime:
        if (!c->dateTime.isValid())
            return {};
        return c->timeKind ? c->dateTime.time().toString(QStringLiteral("HH:mm:ss"))
                           : c->dateTime.date().toString(QStringLiteral("yyyy-MM-dd"));
    default: return {};
    }
}

void TVFMLoader::SetControlValue(const QString& value, const TComponentRecord* comp)
{
    FormControl* c = ControlOf(comp);
    if (!c)
        return;
    switch (c->kind) {
    case etEdit:
        if (c->maxBytes > 0 && GbkByteLength(value) > c->maxBytes) {
            MsgInfo(m_ctx.prompter(), QStringLiteral("指定") + fieldOf(*comp)
                                          + QStringLiteral("的值超过了字段的最大长度,值将被截取"));
            c->text = CutToGbkBytes(value, c->maxBytes);
            break;
        }
        c->text = value;
        break;
    case etLabel:
    case etMemo: c->text = value; break;
    case etComboBox:
        c->itemIndex = -1;
        c->text.clear();
        for (int i = 0; i < c->items.size(); ++i) {
            if (c->items[i].text == value) {
                c->itemIndex = i;
                c->text = value;
                break;
            }
        }
        break;
    case etDateTime: {
        const QDateTime now = m_ctx.session.clock.now();
        const QDateTime t = ReadFormDateTime(value);
        if (c->timeKind)
            c->dateTime = QDateTime(now.date(), t.isValid() ? t.time() : now.time());
        else
            c->dateTime = QDateTime(t.isValid() ? t.date() : now.date(), QTime(0, 0));
        break;
    }
    default: return;
    }
    changed(*c);
}

void TVFMLoader::SetReadOnly(bool flag)
{
    if (flag == m_readOnly)
        return;
    m_readOnly = flag;
    for (auto& c : m_controls) {
        if (c->kind == etLabel)
            continue;
        const TComponentRecord* comp = c->component;
        c->enabled = !m_readOnly && !(comp && comp->isReadonly());
        c->shaded = !c->enabled;
        changed(*c);
    }
}

void TVFMLoader::CompleteCombo(FormControl& c)
{
    const QString typed = c.text;
    if (typed.isEmpty())
        return;
    for (int i = 0; i < c.items.size(); ++i) {
        if (c.items[i].text == typed) {
            c.itemIndex = i;
            changed(c);
            return;
        }
    }
    for (int i = 0; i < c.items.size(); ++i) {
        if (!c.items[i].text.contains(typed))
            continue;
        const BoxAnswer a = m_ctx.prompter().ask(
            QStringLiteral("确认"),
            QStringLiteral("是追加数据\"") + typed + QStringLiteral("\"，还是查找数据\"") + c.items[i].text
                + QStringLiteral("\"？\r默认为追加数据!"),
            BoxIcon::Question, BoxButtons::YesNo, BoxAnswer::Yes);
        if (a != BoxAnswer::Yes) {
            c.itemIndex = i;
            c.text = c.items[i].text;
            changed(c);
            return;
        }
        break;
    }
    const TComponentRecord* comp = ComponentOf(&c);
    FormItem item{typed, std::nullopt};
    if (comp && !comp->ValueField.isEmpty())
        item.carried = typed;
    c.items.append(item);
    c.itemIndex = int(c.items.size()) - 1;
    changed(c);
}

bool TVFMLoader::CheckTypedValue(FormControl& c)
{
    if (c.kind != etEdit || TrimLow(c.text).isEmpty())
        return true;
    bool ok = true;
    switch (FormFieldType(c.fieldType)) {
    case FormFieldType::SmallInt:
    case FormFieldType::Integer:
    case FormFieldType::Word: ok = isWholeNumber(c.text); break;
    case FormFieldType::Boolean: {
        const QString b = c.text.toUpper();
        ok = b == QLatin1String("F") || b == QLatin1String("FALSE") || b == QLatin1String("T")
             || b == QLatin1String("TRUE");
        break;
    }
    default: break;
    }
    if (ok)
        return true;
    MsgError(m_ctx.prompter(), QLatin1Char('"') + c.text + QStringLiteral("\"中录入有错！") + c.hint);
    focus(&c);
    return false;
}

void TVFMLoader::JumpTo(const QString& name)
{
    if (!ParentOnForm)
        return;
    const int i = ComponentIndex(name);
    const FormControl* target = i < 0 ? nullptr : ControlOf(m_components[size_t(i)].get());
    if (!target) {
        focus(nullptr);
        return;
    }
    // From the control's place among the parent's children (labels first) to the first
    // windowed control.
    FormControl* next = nullptr;
    if (target->windowed()) {
        next = const_cast<FormControl*>(target);
    } else {
        for (const auto& c : m_controls)
            if (c->windowed()) {
                next = c.get();
                break;
            }
    }
    if (!next) {
        focus(nullptr);
        return;
    }
    if (next->canFocus())
        focus(next);
}

}  // namespace pelor::views
