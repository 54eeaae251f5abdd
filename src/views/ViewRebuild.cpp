// SPDX-License-Identifier: GPL-3.0-or-later
// Bringing a stored view in line with its table after the table changed: its query block, its
// components, and the code-field rows of its combo boxes.
#include "ViewStorage.h"

#include "core/DbRoutines.h"
#include "core/Lookups.h"
#include "core/RowNumbers.h"
#include "core/Text.h"
#include "core/schema/SchemaWork.h"
#include "core/schema/SystemTables.h"
#include "views/DefaultView.h"
#include "views/VfmCursor.h"
#include "views/VfmText.h"
#include "views/ViewCatalogue.h"
#include "views/ViewDocument.h"
#include "views/ViewMessages.h"

#include <QRegularExpression>
#include <algorithm>

namespace pelor::views {

namespace {

// Three separate entry points start from the stored view of a table. RebuildViewSql works on the
// text alone and carries the component lines over unread. RefreshViewFields loads the view into a
// ViewDocument, removes and appends components and saves the whole view. RebuildCodeFields takes
// the combo boxes of the view and replaces the table's rows in S_TBLCODE. The first two write the
// view as their last step, so a failure before it leaves the stored view as it was.
const QString kCannotOpenText = QStringLiteral("无法打开VFM文件以获取录入界面的定义信息！！");

QString firstWord(const QString& line) { return TrimLow(line).section(QLatin1Char(' '), 0, 0); }

// The view text with its query block replaced by the new lines; no value when the text has no
// alias-and-query line where the reader expects it.
std::optional<QStringList> replaceQueryBlock(const QStringList& lines, const QStringList& query)
{
    qsizetype i = 0;
    if (i < lines.size() && SameWord(firstWord(lines[i]), "VERSION"))
        ++i;
    if (i >= lines.size() || !SameWord(firstWord(lines[i]), "DIALOG"))
        return std::nullopt;
    const qsizetype aliasLine = i + 2;  // after the dialog and caption lines
    if (aliasLine >= lines.size())
        return std::nullopt;
    // The first group keeps the line up to and including SQL, the second takes the one word after
    // it. "ALIAS A SQL NULL" gives "ALIAS A SQL" and "NULL".
    static const QRegularExpression sqlPart(QStringLiteral("^(.*\\sSQL)\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = sqlPart.match(lines[aliasLine]);
    if (!m.hasMatch())
        return std::nullopt;
    QStringList out = lines.mid(0, aliasLine);
    qsizetype next = aliasLine + 1;
    if (SameWord(m.captured(2), "BEGIN")) {
        out << lines[aliasLine] << query;
        // The first query line is taken whatever it reads; the block ends at the END line.
        next = std::min(aliasLine + 2, lines.size());
        while (next < lines.size() && !SameWord(TrimmedLow(lines[next]), "END"))
            ++next;
        // Normally the old END line is still ahead at this point and is copied with the rest
        // below. Only a block that ran to the end of the text needs a new one.
        if (next >= lines.size())
            out << QStringLiteral(" END");
    } else {
        // A view stored without a query gets a block in place of " SQL NULL".
        out << m.captured(1) + QStringLiteral(" BEGIN") << query << QStringLiteral(" END");
    }
    out << lines.mid(next);
    return out;
}

QStringList splitLines(const QString& text, bool* endsWithBreak)
{
    // A text ending in a break yields one empty piece too many. It is dropped and remembered in
    // the flag, so that the caller can put the break back: "a\r\nb\r\n" gives "a" and "b" with the
    // flag set.
    QStringList lines = text.split(QLatin1Char('\n'));
    *endsWithBreak = text.endsWith(QLatin1Char('\n'));
    if (*endsWithBreak)
        lines.removeLast();
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    return lines;
}

}  // namespace

bool RebuildViewSql(ViewContext& ctx, const QString& code, int kind)
{
    Prompter& p = ctx.prompter();
    const QString table = ViewTableName(code, kind);
    const StoredView stored = ReadStoredView(ctx, table);
    if (!stored.queryOk) {
        MsgError(p, kViewCannotRead);
        return false;
    }
    if (!stored.found) {
        MsgError(p, kViewSaveFailed);
        return false;
    }
    QString statement;
    const auto fields = ReadUserFields(ctx, table, &statement);
    if (!fields) {
        MsgError(p, kCannotOpenTable + statement.section(QLatin1Char('\n'), 0, 0));
        return false;
    }
    bool endsWithBreak = false;
    const QStringList lines = splitLines(FromGbk(stored.vfm), &endsWithBreak);
    // A NULL text takes the same way out as one whose query block cannot be located.
    const auto rewritten = stored.isNull ? std::nullopt
                                         : replaceQueryBlock(lines, ViewSqlLines(*fields, table, QStringLiteral(" FROM ")));
    if (!rewritten) {
        MsgError(p, kCannotOpenText);
        return false;
    }
    // The lines are joined with CR LF, whichever break the stored text used.
    QString text = rewritten->join(QStringLiteral("\r\n"));
    if (endsWithBreak)
        text += QStringLiteral("\r\n");
    // The row is addressed by the DID that was read with the text, not by the table name again.
    if (!ctx.db().exec(QStringLiteral("UPDATE S_VFM SET VFM=? WHERE DID=?"), {ToGbk(text), stored.did})) {
        MsgError(p, kViewSaveFailed);
        return false;
    }
    return true;
}

bool RefreshViewFields(ViewContext& ctx, const QString& code, int kind)
{
    if (!IsViewLibType(kind))
        throw ViewError(kImpossibleCall, QStringLiteral("TDESIGNER.AUTOCREATEVIEW"));
    ViewDocument doc(ctx, code, kind);
    if (!doc.ReloadView())
        return false;
    QString statement;
    const auto fields = ReadUserFields(ctx, ViewTableName(code, kind), &statement);
    if (!fields) {
        MsgError(ctx.prompter(), kCannotOpenTable + statement.section(QLatin1Char('\n'), 0, 0));
        return false;
    }
    QSet<QString> names;
    for (const UserField& f : *fields)
        names.insert(f.ChName);

    bool changed = false;
    TComponentList& comps = doc.Components();
    for (auto it = comps.begin(); it != comps.end();) {
        // BoundName and not FieldName: the latter answers empty for a column the query lacks, and
        // such a component would then pass for an unbound one and stay.
        const QString bound = (*it)->BoundName();
        if (!bound.isEmpty() && !names.contains(bound)) {
            it = comps.erase(it);
            changed = true;
        } else {
            ++it;
        }
    }
    // The lowest and rightmost edges of what remains decide where new fields go and how large the
    // window becomes. With no components left they start from 0.
    int bottom = 0, right = 0, labelRight = 0;
    QSet<QString> present;
    for (const auto& c : comps) {
        bottom = std::max(bottom, c->Bounds.Bottom);
        right = std::max(right, c->Bounds.Right);
        if (c->ToolKind == etLabel)
            labelRight = std::max(labelRight, c->Bounds.Right);
        if (!c->BoundName().isEmpty())
            present.insert(c->BoundName());
    }
    TViewRecord& view = doc.View();
    for (const UserField& f : *fields) {
        if (present.contains(f.ChName))
            continue;
        // Each missing field gets a label 5 below the lowest edge and a control level with it, 5
        // to the right of the widest label so far. With bottom 100 and labelRight 80, the label is
        // requested at 105 and the control at 85 across, unless the new label reaches further.
        // Controls placed earlier do not move.
        TComponentRecord& l = doc.AddComponent(FieldLabel(view, f.ChName, bottom + 5));
        right = std::max(right, l.Bounds.Right);
        labelRight = std::max(labelRight, l.Bounds.Right);
        bottom = l.Bounds.Bottom;
        TComponentRecord& c =
            doc.AddComponent(FieldControl(view, f, kind, labelRight + 5, l.Bounds.Top, false));
        right = std::max(right, c.Bounds.Right);
        bottom = std::max(bottom, c.Bounds.Bottom);
        // Two fields of the same Chinese name get only one label and control.
        present.insert(f.ChName);
        changed = true;
    }
    // Nothing is written when fields and components already agree, so the stored rectangle stays
    // as well.
    if (!changed)
        return true;
    doc.Left = view.Bounds.Left;
    doc.Top = view.Bounds.Top;
    doc.ClientWidth = right + 5;
    doc.ClientHeight = bottom + 5;
    // The edges are inclusive: a left of 10 and a client width of 300 give a right of 309.
    view.Bounds = {doc.Left, doc.Top, doc.Left + doc.ClientWidth - 1, doc.Top + doc.ClientHeight - 1};
    return SaveViewDef(ctx, code, kind, view, comps);
}

bool RebuildCodeFields(ViewContext& ctx, const QString& table)
{
    Database& db = ctx.db();
    if (!IsPlainIdentifier(table))
        return false;
    // The first test runs without the lock, so only a save that finds the table missing has to
    // take it.
    if (!TableExists(db, QStringLiteral("S_TBLCODE"))) {
        // Under the schema writers' lock, tested again there: clients saving at once make it once.
        SchemaWork work(ctx.session);
        if (!work.ok())
            return false;
        if (!TableExists(db, QStringLiteral("S_TBLCODE"))) {
            SchemaBuilder builder(work.session());
            if (!DefineCodeFieldTable(builder) || !work.commit())
                return false;
        }
    }
    const StoredView stored = ReadStoredView(ctx, table);
    if (!stored.queryOk || !stored.found || stored.isNull) {
        MsgError(ctx.prompter(), QStringLiteral("无法获取录入界面的定义信息"));
        return false;
    }
    // The names as stored: the view is read without a database, so nothing is filtered.
    TViewRecord view;
    TComponentList comps;
    ReadViewText(stored.vfm, view, comps, &ctx.prompter());

    struct CodeRow {
        QString field, codeTable, desCode, desShow;
    };
    QList<CodeRow> rows;
    for (const auto& c : comps) {
        if (c->ToolKind != etComboBox)
            continue;
        CodeRow r{c->FieldName(), GetTableEnName(ctx.session, c->ParamLib()), {}, {}};
        const QString catalogue = QStringLiteral("F_") + r.codeTable;
        // Leaves out the first character and keeps at most the next 100, so of 150 characters the
        // 2nd to the 101st remain.
        const QString expr = c->OptionExpr().mid(1).left(100);
        r.desCode = GetFieldEnName(ctx.session, c->ValueField, catalogue, 2);
        // An expression with "#" is not looked up as a field name; DESSHOW then repeats the field
        // of DESCODE.
        r.desShow = expr.contains(QLatin1Char('#')) ? r.desCode
                                                    : GetFieldEnName(ctx.session, expr, catalogue, 2);
        rows.append(r);
    }

    // The old rows go only when all the new ones are written.
    Transaction tx(db);
    // The delete runs even when the view has no combo box, so rows of removed ones disappear. The
    // table name is matched without regard to case.
    if (!tx.ok() || !db.exec(QStringLiteral("DELETE FROM S_TBLCODE WHERE ")
                                 + db.dialect().equalsIgnoringCase(QStringLiteral("TBLNAME")),
                             {table}))
        return false;
    if (!rows.isEmpty()) {
        // The rows take consecutive numbers from the one passed in: with 40 and three rows, 40, 41
        // and 42. A negative result means failure and leaves before the commit.
        const int first = InsertNumberedRows(db, QStringLiteral("S_TBLCODE"), int(rows.size()), [&](int did) {
            for (qsizetype i = 0; i < rows.size(); ++i) {
                const CodeRow& r = rows[i];
                if (!db.exec(QStringLiteral("INSERT INTO S_TBLCODE(DID,TBLNAME,SRCFIELDNAME,CODETBL,DESCODE,DESSHOW) "
                                            "VALUES(?,?,?,?,?,?)"),
                             {did + int(i), table, r.field, r.codeTable, r.desCode, r.desShow}))
                    return false;
            }
            return true;
        });
        if (first < 0)
            return false;
    }
    return tx.commit();
}

}  // namespace pelor::views
