// SPDX-License-Identifier: GPL-3.0-or-later
// The parameter library of a combo box as the option dialog works on it: the library's names,
// the aliases of its fields, the option text of one row and the test list over its rows.
#pragma once

#include "views/ViewContext.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

namespace pelor {
class Query;
}

namespace pelor::views {

struct TParamLibAlias {
    QString ChName;
    QString FieldName;
};

struct OptionItem {
    QString Text;
    QString Value;
};

class OptionLibrary {
public:
    explicit OptionLibrary(ViewContext& ctx) : m_ctx(ctx) {}

    const QString& ParamLib() const { return m_paramLib; }
    const QString& ParamLibCHName() const { return m_paramLibCh; }
    // Loads the library of that Chinese name. A failed query clears both names; a name without
    // an S_ALL row raises "不存在指定类型的库定义" at INPUTOPTIONEXPR.SETOPTIONEXPR.
    void SetParamLibCHName(const QString& chName);
    // Loads the library kept in that table: its field aliases, then (unless told not to, as the
    // form does, which shows no name) its Chinese name. A field catalogue that cannot be read
    // clears both names and the aliases.
    void SetParamLib(const QString& table, bool withChName = true);
    const std::optional<QList<TParamLibAlias>>& Aliases() const { return m_aliases; }
    QStringList FieldChNames() const;

    // The field name of the alias of that Chinese name; the name itself without one.
    QString FindFieldByChName(const QString& chName) const;
    // The option text of the row the query stands on; faulty terms are reported and left empty.
    QString EvalOptionExpr(const QString& expr, const Query& row) const;
    // The same over a row kept by the caller: the column's value as text, none without it.
    using RowText = std::function<std::optional<QString>(const QString& column)>;
    QString EvalOptionExpr(const QString& expr, const RowText& row) const;
    // One item per library row: with a value field, the row's value of that field; without, the
    // text itself. A value field the rows lack is reported and ends the list.
    QList<OptionItem> TestItems(const QString& expr, const QString& valueField) const;

private:
    QString termValue(const QString& term, const RowText& row) const;

    ViewContext& m_ctx;
    QString m_paramLib;
    QString m_paramLibCh;
    std::optional<QList<TParamLibAlias>> m_aliases;
};

}  // namespace pelor::views
