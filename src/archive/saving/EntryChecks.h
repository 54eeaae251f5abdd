// SPDX-License-Identifier: GPL-3.0-or-later
// The entry checks of a row before it is saved: the required fields left empty and the fields
// that must be unique whose value another row holds already become the grid's check flags and
// messages, which the grid shows and which stop the save. The texts and the rows a duplicate is
// looked for among are the caller's: the archived-data workspace, the collection and the
// data-conversion import share these checks.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace pelor {

class ArchiveGrid;
struct Session;

struct EntryCheckTexts {
    QString heading = QStringLiteral("对不起，数据无法保存，请确认以下信息：\r\n");
    QString missing = QStringLiteral(" 不能为空，请填入相应信息");
    QString duplicate =
        QStringLiteral(" 被设置为不可重复，请尝试填入不同的内容 ,或者请确认回收站中是否有相同信息的数据存在 ");
};

struct EntryCheckOptions {
    EntryCheckTexts texts;
    // The stored rows a duplicate is looked for among: a condition of fixed names and literals;
    // empty for every row, deleted ones included.
    QString duplicateScope;
    // The Chinese names of the required and the unique fields when the caller read them once
    // (GetRequiredFieldNames) for many rows; read for each check otherwise.
    struct Fields {
        QStringList notNull;
        QStringList noDuplicate;
    };
    std::optional<Fields> fields;
    // While editing, a duplicate is one stored row with another DID and no more (the collection's
    // rule); false: any row with another DID.
    bool editSingleOtherHit = false;
};

// Fills NotNullValueCheck, NotNullErrMsg, RepeatValueCheck and RepeatErrMsg of the grid for its
// current row (the flags false when nothing is wrong). Values are bound; a field name enters a
// statement only as the grid's catalogue names it.
void CheckEntryRules(Session& session, ArchiveGrid& grid, const EntryCheckOptions& options = {});

// Whether the user's grid settings of the table number the field (section
// <user>_0_<table>_0_字段自增, value 1).
bool IsAutoIncrementField(Session& session, const QString& table, const QString& chName);

}  // namespace pelor
