// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/saving/ArchivalCode.h"

#include "controls/grid/ArchiveGrid.h"
#include "core/DbRoutines.h"
#include "core/IniFile.h"
#include "core/Lookups.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/Text.h"
#include "settings/ArchiveCodeRules.h"

#include <QDir>
#include <stdexcept>

namespace pelor {

namespace {

// Composes a row's code from a list of rule parts, writes it into the grid's current row and asks
// before keeping a code that another stored row holds. ComposeArchivalCode calls the ComposeCode
// overload that reads the rule, which hands it to the overload that walks the parts; a caller with
// a rule at hand can start there. Part values come from the current rows of up to three grids: the
// row's own and the two in the options. Tables whose name contains PRJ, and grids with neither
// code column, pass through untouched. Failed statements leave as std::runtime_error.
const QString kKeyword = QStringLiteral("档号");
const QString kFileCode = QStringLiteral("文件档号");

QString textOf(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// The result column of a table column of the grid: by its field name, else by its Chinese name.
QString columnOf(const ArchiveGrid& grid, const QString& fieldName)
{
    const QString byField = grid.ResultName(fieldName);
    if (!byField.isEmpty())
        return byField;
    const QString ch = grid.GetChName(fieldName);
    // An empty Chinese name is not passed on to ColumnOf; the empty result tells fieldValue that
    // there is no column to read.
    return ch.isEmpty() ? QString() : grid.ColumnOf(ch);
}

// The trimmed value of a field of the grid's current row; empty when the grid has no such column.
QString fieldValue(const ArchiveGrid* grid, const QString& fieldName)
{
    // A part whose owner grid is null or has no open data set yields an empty value, and
    // composition goes on.
    if (!grid || !grid->Adq().isOpen())
        return {};
    const QString column = columnOf(*grid, fieldName);
    return column.isEmpty() ? QString() : TrimLow(textOf(grid->Adq().value(column)));
}

// Being noreturn, it lets the code after a failed open rely on the statement being open.
[[noreturn]] void failed(const Query& q)
{
    throw std::runtime_error(q.lastError().toStdString());
}

// The value a field's code table shows in its column named column for the stored value; the
// value itself when the table has no such row. Every name the statements carry is checked against
// the catalogues; a value is bound.
QString codeColumnValue(Session& session, const QString& table, const QString& chName, const QString& column,
                        const QString& value)
{
    Database& db = session.db();
    Query code(db);
    // CODETBL names the code table of the field, DESCODE the column in it that stored values are
    // matched against.
    if (!code.open(QStringLiteral("Select CODETBL, DESCODE From S_TBLCODE Where SRCFIELDNAME=? And TBLNAME=?"),
                   {chName, table}))
        failed(code);
    if (code.eof())
        return value;
    const QString codeTable = TrimLow(code.text(QStringLiteral("CODETBL")));
    const QString desCode = TrimLow(code.text(QStringLiteral("DESCODE")));
    // Both names become statement text, where nothing can be bound, so a name outside the
    // catalogues ends the lookup with the stored value.
    if (!IsCataloguedTable(session, codeTable) || !IsCataloguedField(session, codeTable, desCode))
        return value;
    Query name(db);
    // The rule gives the wanted column by its Chinese name; F_ plus the code table's name is where
    // that is turned into a field name.
    if (!name.open(QStringLiteral("Select FIELDNAME From F_") + codeTable + QStringLiteral(" Where CHNAME=?"),
                   {column}))
        failed(name);
    if (name.eof())
        return value;
    const QString field = TrimLow(name.text(QStringLiteral("FIELDNAME")));
    if (!IsCataloguedField(session, codeTable, field))
        return value;
    Query row(db);
    if (!row.open(QStringLiteral("Select ") + field + QStringLiteral(" From ") + codeTable + QStringLiteral(" Where ")
                      + desCode + QStringLiteral("=?"),
                  {value}))
        failed(row);
    // With CODETBL t, DESCODE c and FIELDNAME n, a stored 3 runs Select n From t Where c=? with 3
    // bound, and the first row's n takes the place of 3. A null n gives an empty string.
    return row.eof() ? value : TrimLow(textOf(row.value(0)));
}

// Which column carries the code: 档号, else 文件档号; empty when neither.
QString codeColumnName(const ArchiveGrid& grid)
{
    if (grid.Adq().hasColumn(kKeyword))
        return kKeyword;
    if (grid.Adq().hasColumn(kFileCode))
        return kFileCode;
    return {};
}

// Gate shared by both ComposeCode overloads and ComposeArchivalCode, so that an unsuitable grid is
// left before a rule is read or the row is touched.
bool composes(const ArchiveGrid& grid)
{
    return !grid.Tbname().contains(QStringLiteral("PRJ"), Qt::CaseInsensitive) && !codeColumnName(grid).isEmpty();
}

}  // namespace

QString ComposeCode(Session& session, ArchiveGrid& grid, const ArchivalCodeOptions& options)
{
    if (!composes(grid))
        return {};
    // With DAlxdm 3, a table whose name contains D_FILE uses the rule D_FILE3 and any other the
    // rule D_VOL3.
    const QString level = grid.Tbname().contains(QStringLiteral("D_FILE"), Qt::CaseInsensitive)
                              ? QStringLiteral("D_FILE")
                              : QStringLiteral("D_VOL");
    const QString c = QString::number(grid.DAlxdm);
    ArchiveCodeRule rule;
    // A failed read is thrown, because ComposeArchivalCode would take an empty code as nothing to
    // store.
    if (!ReadArchiveCodeRule(session, grid.DAlxdm, level + c, rule))
        throw std::runtime_error(session.db().lastError().toStdString());
    return ComposeCode(session, grid, rule, options);
}

QString ComposeCode(Session& session, ArchiveGrid& grid, const ArchiveCodeRule& rule,
                    const ArchivalCodeOptions& options)
{
    if (!composes(grid))
        return {};
    const QString c = QString::number(grid.DAlxdm);
    QString code;
    // Positions of the last field part cut in this call. A lastStart of 0 means none yet, since a
    // valid start is at least 1.
    int lastStart = 0, lastLength = 0;
    for (const ArchiveCodePart& part : std::as_const(rule)) {
        if (part.kind == CodePartKind::Connector) {
            code += part.text;
            continue;
        }
        // A null volume or project grid gives an empty value, which a padded field part still
        // fills up: length 3 adds 000.
        const ArchiveGrid* owner = part.owner == CodePartOwner::Volume    ? options.volumes
                                   : part.owner == CodePartOwner::Project ? options.projects
                                                                          : &grid;
        const QString value = fieldValue(owner, part.fieldName);
        switch (part.kind) {
        case CodePartKind::WholeField:
            code += value;
            break;
        case CodePartKind::FieldPart: {
            int start = part.start, length = part.length;
            // Positions count from 1 and both must lie in 1 to 9. Otherwise the user is told and
            // the part adds nothing, unless previousPositions is set and an earlier part left
            // positions to reuse.
            if (start < 1 || start > 9 || length < 1 || length > 9) {
                MsgInfo(session.prompter, options.texts.ruleFault);
                if (!options.previousPositions || lastStart == 0)
                    break;
                start = lastStart;
                length = lastLength;
            }
            lastStart = start;
            lastLength = length;
            // mid counts from 0, hence start - 1. Value 2023 with start 3 and length 2 gives 23;
            // value 7 with start 1 and length 3 gives 7, padded to 007.
            const QString piece = value.mid(start - 1, length);
            code += options.padParts ? piece.rightJustified(length, QLatin1Char('0')) : piece;
            break;
        }
        case CodePartKind::CodeColumn: {
            const QString ownerTable = part.owner == CodePartOwner::Volume    ? QStringLiteral("D_VOL") + c
                                       : part.owner == CodePartOwner::Project ? QStringLiteral("D_PRJ") + c
                                                                              : grid.Tbname();
            // Without an owner grid the Chinese name is taken from the row's own grid; value is
            // already empty in that case.
            const ArchiveGrid* names = owner ? owner : &grid;
            code += codeColumnValue(session, ownerTable, names->GetChName(part.fieldName), part.column, value);
            break;
        }
        default:
            break;
        }
    }
    return code;
}

bool ComposeArchivalCode(Session& session, ArchiveGrid& grid, const ArchivalCodeOptions& options)
{
    if (!composes(grid))
        return true;
    const QString code = ComposeCode(session, grid, options);
    // With nothing composed, the row keeps the code it has and no duplicate is looked for.
    if (code.isEmpty())
        return true;
    GridDataSet& q = grid.Adq();
    const QString chName = codeColumnName(grid);
    const QString column = grid.ColumnOf(chName);
    const bool fileCode = chName == kFileCode;
    const QString stored = textOf(q.value(column));
    // An equal code is not written again. For 文件档号, or with storedCodeAsksNothing, the duplicate
    // test is skipped as well; an unchanged 档号 otherwise still goes through it.
    if (stored == code) {
        if (fileCode || options.storedCodeAsksNothing)
            return true;
    } else {
        if (!q.editing())
            q.edit();
        q.setValue(column, code);
    }

    // The code is in the row by now, so the early returns that follow skip only the duplicate
    // test.
    const bool fileTable = grid.Tbname().contains(QStringLiteral("D_FILE"), Qt::CaseInsensitive);
    const IniFile ini(QDir(session.programDir).filePath(QStringLiteral("设置.ini")));
    bool askTaken = true;
    if (!options.askSetting.isEmpty()) {
        if (grid.ParentGrid && fileTable)
            return true;
        // A switch that is off only clears askTaken: the count below still runs, and its failure
        // still throws.
        askTaken = ini.readString(options.askSetting, options.askSetting, QStringLiteral("1")) == QLatin1String("1");
    } else {
        const QString ask = ini.readString(QStringLiteral("二级以上结构文件级档号重复提示"), QStringLiteral("showmessage"),
                                           QStringLiteral("0"));
        // This switch concerns only file tables shown under a parent grid; volumes and files
        // without a parent grid are tested whatever it says.
        if (ask != QLatin1String("1") && grid.ParentGrid && fileTable)
            return true;
    }
    // The column the code is stored in is the one compared.
    const QString field = q.column(q.columnIndex(column)).fieldName;
    if (!IsPlainIdentifier(field) || !IsPlainIdentifier(grid.Tbname()))
        return true;
    // The scope goes in as text without brackets, so it must be a non-empty condition whose terms
    // are joined by and.
    QString sql = QStringLiteral("select count(*) from ") + grid.Tbname() + QStringLiteral(" where ")
                  + options.duplicateScope + QStringLiteral(" and ") + field + QStringLiteral("=?");
    QVariantList binds{code};
    const QString didColumn = grid.ResultName(QStringLiteral("DID"));
    // A stored row would otherwise find itself: with DID 12 the statement ends in did<>? bound to
    // 12. A new row, or one without a DID, counts every holder in the scope.
    if (!q.inserting() && !didColumn.isEmpty() && !q.value(didColumn).isNull()) {
        sql += QStringLiteral(" and did<>?");
        binds.append(q.value(didColumn));
    }
    bool ok = false;
    const int taken = session.db().scalar(sql, binds, &ok).toInt();
    if (!ok)
        throw std::runtime_error(session.db().lastError().toStdString());
    if (taken <= 0 || options.ordering || !askTaken)
        return true;
    if (MsgAsk(session.prompter, fileCode ? options.texts.fileCodeTaken : options.texts.keywordTaken))
        return true;
    // No: an edited row gets its former values back and stays in edit; a new row keeps what
    // was typed.
    if (!q.inserting()) {
        // Cancelling also drops the code written above, so the next save composes it afresh.
        q.cancel();
        q.edit();
    }
    return false;
}

}  // namespace pelor
