// SPDX-License-Identifier: GPL-3.0-or-later
// The request query (查询): one condition over a column of S_TMPRIGHT for the request list. Its
// values enter the condition only as literals of the condition layer.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace pelor {

struct Session;

struct QueryColumn {
    bool hasList = false;
    int fieldType = 0;
    QString fieldName{};
    QString chName{};
    QStringList codeLines{};  // "QXLX=1,电子文件浏览" …
};

// The columns offered, in catalogue order, never ISFQSQ; each with its code list.
QList<QueryColumn> ReadQueryColumns(Session& session);

enum class ValueControls { None, Edit, CodeList, Date, DateRange };
ValueControls ValueControlsOf(const QueryColumn& column);
// The texts of the drop-down list: what follows the first "," of each line.
QStringList CodeTexts(const QueryColumn& column);
QString MemoText(const QueryColumn& column);  // lblMemo
QString HintText(const QueryColumn& column);  // lblHint

inline const QString kQueryRefusal =
    QStringLiteral("请先选择或输入查询条件,或输入正确类型的查询条件,再进行查询。");

struct QueryInput {
    QString text{};    // the edit box, or the chosen text of the list
    QDate from{};      // the date picker, or the first of two
    QDate to{};
};
// The condition, or empty when the input gives none (the caller shows kQueryRefusal).
QString TmpRightCondition(Session& session, const QueryColumn& column, const QueryInput& in);

}  // namespace pelor
