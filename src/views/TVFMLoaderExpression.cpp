// SPDX-License-Identifier: GPL-3.0-or-later
// Expressions, sums and string rules over the current state of the form.
#include "TVFMLoader.h"

#include "core/DbRoutines.h"
#include "core/Query.h"
#include "core/Text.h"
#include "core/UserState.h"
#include "views/ActionCodes.h"
#include "views/DesignerLookups.h"
#include "views/ViewMessages.h"

#include <QSqlRecord>

namespace pelor::views {

namespace {

const QString kPlace = QStringLiteral("TVFMLOADER.EVALUATEEXPRESSION");

[[noreturn]] void fault(const QString& reason)
{
    throw ViewError(reason, kPlace);
}

bool readsWhole(const QString& text, qint64& n)
{
    bool ok = false;
    n = TrimLow(text).toLongLong(&ok);
    return ok;
}

bool isWord(const QString& term, const char* word)
{
    return term.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

}  // namespace

QString TVFMLoader::EvaluateExpression(const QString& expr)
{
    QStringList terms = expr.split(QLatin1Char('#'));
    if (terms.size() > 1 && terms.last().isEmpty())
        terms.removeLast();
    QString result;
    for (const QString& t : terms)
        result += termValue(t);
    return result;
}

QString TVFMLoader::SumExpression(const QString& expr)
{
    QStringList terms = expr.split(QLatin1Char('#'));
    if (terms.size() > 1 && terms.last().isEmpty())
        terms.removeLast();
    qint64 sum = 0;
    for (const QString& t : terms) {
        qint64 n = 0;
        if (readsWhole(termValue(t), n))
            sum += n;
    }
    return QString::number(sum);
}

void TVFMLoader::SetValueExpr(const QString& expr, const TComponentRecord* comp)
{
    if (expr.isEmpty()) {
        if (m_initPass)
            SetControlValue(QString(), comp);
        return;
    }
    SetControlValue(EvaluateExpression(expr), comp);
}

void TVFMLoader::RunSum(const QString& expr, const TComponentRecord* comp)
{
    SetControlValue(SumExpression(expr), comp);
}

QString TVFMLoader::termValue(const QString& raw)
{
    const QString t = TrimLowLeft(raw);
    if (t.isEmpty())
        fault(QStringLiteral("表达式定义有误"));
    if (t.startsWith(QLatin1Char('"'))) {
        const QString lit = TrimLowRight(t);
        if (lit.size() < 2 || !lit.endsWith(QLatin1Char('"')))
            fault(QStringLiteral("表达式定义有误-引号不匹配"));
        return lit.mid(1, lit.size() - 2);
    }
    if (t.startsWith(QLatin1Char('$')))
        return fieldTerm(t);
    const QString w = TrimLowRight(t);
    const QDateTime now = m_ctx.session.clock.now();
    const TCurrentUser& user = StateOf(m_ctx.session).CurrentUser;
    if (isWord(w, "%DATE%"))
        return now.date().toString(QStringLiteral("yyyy-MM-dd"));
    if (isWord(w, "%TIME%"))
        return now.time().toString(QStringLiteral("HH:mm:ss"));
    if (w == QStringLiteral("登录用户名称"))
        return user.UserName;
    if (w == QStringLiteral("登录用户代码"))
        return user.UserCode;
    if (w == QStringLiteral("当前部门信息"))
        return user.DeptName;
    if (w == QStringLiteral("所有部门信息"))
        return user.FondsName + user.DeptNames;
    if (w == QStringLiteral("当前单位信息"))
        return user.FondsName;
    if (w.contains(QStringLiteral("当前时间")))
        return now.date().toString(QStringLiteral("yyyy-MM-dd"));
    const FormControl* c = namedControl(w);
    switch (c->kind) {
    case etEdit:
    case etLabel: return c->text;
    case etComboBox:
        if (c->itemIndex < 0 || c->itemIndex >= c->items.size())
            return {};
        return c->items[c->itemIndex].carried.value_or(QString());
    default: return {};
    }
}

QString TVFMLoader::fieldTerm(const QString& term)
{
    const QString body = term.mid(1);
    const int dot = int(body.indexOf(QLatin1Char('.')));
    const bool prefixed = dot >= 0;
    const QString prefix = prefixed ? body.left(dot) : QString();
    const QString field = TrimLowRight(prefixed ? body.mid(dot + 1) : body);
    const bool noData = modeWithoutData();
    const bool haveRows = Query && Query->isOpen() && !noData && !Query->isEmpty();

    enum class Source { None, Own, Vol, Prj } source = Source::None;
    const bool vol = isWord(prefix, "%VOL%") || prefix == QStringLiteral("%当前卷%");
    const bool file = isWord(prefix, "%FILE%") || prefix == QStringLiteral("%当前文件%");
    const bool prj = isWord(prefix, "%PRJ%") || prefix == QStringLiteral("%当前项目%");
    if (!prefixed) {
        source = Query ? Source::Own : Source::None;
    } else if (vol) {
        if (LibType == ltLibFile) {
            if (!noData && !haveRows)
                return {};
            source = Source::Vol;
        } else if (LibType == ltLibVol) {
            source = Query ? Source::Own : Source::None;
        }
    } else if (file) {
        source = LibType == ltLibFile && Query ? Source::Own : Source::None;
    } else if (prj) {
        if (LibType == ltLibPrj)
            source = Query ? Source::Own : Source::None;
        else if ((LibType == ltLibFile || LibType == ltLibVol) && (noData || haveRows))
            source = Source::Prj;
    }
    if (source == Source::None && !noData)
        fault(QStringLiteral("表达式定义有误-无效的数据库名"));
    if (field.isEmpty())
        fault(QStringLiteral("表达式定义有误-无效的数据库域名"));
    const bool recordCount = isWord(field, "%RECORDCOUNT%");
    if (noData)
        return recordCount ? QStringLiteral("(记录条数)") : QLatin1Char('(') + field + QLatin1Char(')');

    if (source == Source::Own) {
        if (recordCount) {
            const int n = Query->isOpen() ? Query->recordCount() : -1;
            return n < 0 ? QString() : QString::number(n);
        }
        // An archive-level view names its own level; its bare fields give nothing.
        if (!prefixed && LibType >= ltLibFile && LibType <= ltLibPrj)
            return {};
        const auto value = Query->textOf(FieldOfAlias(field));
        if (!value)
            fault(QStringLiteral("表达式定义有误-无效的数据库域名"));
        return *value;
    }

    // A parent row, read by the PID of the form's row; its columns have their table names.
    const QString table = ViewTableName(LibCode, source == Source::Vol ? ltLibVol : ltLibPrj);
    class Query parent(m_ctx.db());
    const auto pid = Query->textOf(QStringLiteral("PID"));
    const bool read = !table.isEmpty() && pid && !pid->isEmpty()
                      && parent.open(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE DID=?"),
                                     {*pid})
                      && !parent.eof();
    if (recordCount)
        return QString::number(read ? 1 : 0);
    if (!read)
        return {};
    QString column = CatalogueFieldName(m_ctx, table, field);
    if (column.isEmpty())
        column = field;
    if (!parent.hasColumn(column))
        fault(QStringLiteral("表达式定义有误-无效的数据库域名"));
    return FormValueText(parent.value(column));
}

QString TVFMLoader::EvaluateStrRule(const QString& table, const QString& field, const QString& rule)
{
    static const QStringList dataMarks{QStringLiteral("@"), QStringLiteral("@@"), QStringLiteral("@@@")};
    QStringList items = rule.split(QLatin1Char(';'));
    if (!items.isEmpty() && TrimLow(items.last()).isEmpty())
        items.removeLast();
    QString r;
    for (QString item : items) {
        if (item.startsWith(QLatin1Char(' ')))
            item.remove(0, 1);
        if (item.isEmpty())
            continue;
        const QChar first = item[0];
        if (first == QLatin1Char('@')) {
            const auto p = TermPieces(item, dataMarks);
            const FormControl* c = namedControl(p.value(QStringLiteral("@")));
            const QString text = c->kind == etDateTime ? ControlValue(ComponentOf(c)) : controlText(*c);
            qint64 start = 0, length = 0;
            if (!readsWhole(p.value(QStringLiteral("@@")), start) || !readsWhole(p.value(QStringLiteral("@@@")), length))
                fault(QStringLiteral("表达式定义有误"));
            if (start <= 0 || length <= 0)
                r += text;
            else if (text.size() < start + length - 1)
                r += text.mid(int(start) - 1);
            else
                r += text.mid(int(start) - 1, int(length));
        } else if (first == QLatin1Char('!')) {
            r += item.mid(1);
        } else if (first == QLatin1Char('~')) {
            qint64 width = 0;
            if (!readsWhole(item.mid(1), width))
                fault(QStringLiteral("表达式定义有误"));
            qint64 serial = 0;
            class Query q(m_ctx.db());
            if (IsPlainIdentifier(table) && IsPlainIdentifier(field)
                && q.open(QStringLiteral("SELECT ") + field + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ")
                              + field + QStringLiteral(" LIKE ? ESCAPE '\\'"),
                          {EscapeLikeText(r) + QLatin1Char('%')})) {
                for (; !q.eof(); q.next()) {
                    const QString digits = q.value(0).toString().mid(r.size(), int(width));
                    qint64 n = 0;
                    if (!readsWhole(digits, n))
                        fault(QStringLiteral("“") + digits + QStringLiteral("”不是有效的整数"));
                    serial = std::max(serial, n);
                }
            }
            const QString number = QString::number(serial + 1);
            r += number.size() < width ? QString(int(width) - number.size(), QLatin1Char('0')) + number : number;
        }
    }
    return r;
}

}  // namespace pelor::views
