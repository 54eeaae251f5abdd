// SPDX-License-Identifier: GPL-3.0-or-later
// Loading, counting and capping the rows, the labels above the grid and the master-detail chain.
#include "ArchiveGrid.h"

#include "core/Text.h"

#include <QRegularExpression>

namespace pelor {

namespace {

const QString kShowData = QStringLiteral("显示数据    ");
// LinkLabelClick recognises this caption by its text, without the trailing blanks, so a change of
// wording must be made in both places.
const QString kShowAllData = QStringLiteral("显示所有数据     ");
const QString kRefreshData = QStringLiteral("刷新数据    ");

// Tells whether the value is a whole number; out is written only when it is.
bool readsAsKey(const QVariant& v, qlonglong* out)
{
    bool ok = false;
    const qlonglong n = TrimLow(v.toString()).toLongLong(&ok);
    if (ok && out)
        *out = n;
    return ok;
}

}  // namespace

// Settles the pending edit, builds the conditions, opens the rows, sets the labels by the shape of
// the load and ends in DoAfterScroll, which loads the detail grid. False means that no rows were
// loaded and the labels keep their old text.
bool ArchiveGrid::LoadData()
{
    if (!m_con)
        return false;
    GridDataSet& q = m_adq;
    if (q.editing() && q.modified()) {
        // A failed save here is given up silently.
        auto shown = std::exchange(q.hooks.postError, nullptr);
        if (!q.post())
            q.cancel();
        q.hooks.postError = shown;
    } else if (q.editing()) {
        q.cancel();
    }
    const int mode = ReadSetting(QStringLiteral("数据显示方式"), QStringLiteral("直接显示"));
    // Mode 1 works without a cap, and the member stays 0 after this load.
    if (mode == 1)
        MaxShow = 0;
    // The select is built again only when the table has changed, so a reload for another master
    // row skips that work.
    if (BuiltTbname != m_tbname) {
        BuildSelect();
        BuiltTbname = m_tbname;
    }
    if (SelectText.isEmpty())
        return false;

    // Each condition in brackets, so that an OR inside one cannot escape the others.
    QString where = QStringLiteral(" WHERE 1=1 ");
    if (!Alimit.isEmpty())
        where += QStringLiteral(" AND (") + Alimit + QLatin1Char(')');
    if (!Awhere.isEmpty())
        where += QStringLiteral(" AND (") + Awhere + QLatin1Char(')');
    KeyedSelect s;
    if (ParentGrid) {
        GridDataSet& master = ParentGrid->Adq();
        qlonglong did = 0;
        if (master.isOpen() && !master.isEmpty() && !master.inserting()
            && readsAsKey(master.value(QStringLiteral("DID")), &did)) {
            // Bound, so that every master row runs the one prepared statement.
            s.shownWhere = where + QStringLiteral(" AND (PID=%1)").arg(did);
            where += QStringLiteral(" AND (PID=?)");
            s.binds = {did};
        } else {
            where += QStringLiteral(" AND 1=0");
        }
    }
    s.list = m_selectList;
    s.table = m_selectTable;
    s.where = where;
    s.byKey = m_selectHasDid;
    // This is the same case that ends in the Direct shape below, since the other modes force
    // ShowOnOpen. It ignores a temporary order and uses the default one.
    const bool stepTen = !ShowOnOpen && HasLinkControl && mode == 1;
    s.orderBy = ExecutedOrder(!stepTen && !TempOrderStr.trimmed().isEmpty() ? TempOrderStr
                                                                              : DefaultOrder);
    const QString counted = QStringLiteral("SELECT  ") + s.list + QStringLiteral(" FROM ") + s.table + where;
    const QVariantList countBinds = s.binds;

    q.disableControls();
    // Opening moves the cursor, and each move would reload the detail grid. Scrolling stays
    // unhooked until the rows are in place, and DoAfterScroll is then called once at the end.
    hookScroll(false);
    if (mode != 1)
        ShowOnOpen = true;
    bool ok = true;
    LoadShape shape = LoadShape::All;
    int n = 0;
    if (ShowOnOpen || !HasLinkControl) {
        // The count is needed only to decide on the cap; otherwise the key list tells it.
        if (MaxShow > 0) {
            bool counting = false;
            n = m_con->scalar(QStringLiteral("SELECT COUNT(*) FROM (") + counted + QStringLiteral(")  AAA"),
                              countBinds, &counting)
                    .toInt();
            // A failed count stops the load here, and the message below reports it.
            ok = counting;
        }
        if (ok) {
            // With a cap of 100, a table of 80 rows loads whole; one of 250 loads 100 rows, or all
            // of them when ShowAll is set.
            if (MaxShow <= 0 || MaxShow >= n)
                shape = LoadShape::All;
            else if (ShowAll)
                shape = LoadShape::ShowAll;
            else {
                shape = LoadShape::Capped;
                s.limit = MaxShow;
            }
            ok = q.open(s, resultColumns());
            if (ok && MaxShow <= 0) {
                // A result longer than its first page is counted by one statement: the key list
                // is read only when a row past the page is wanted.
                bool counting = q.keysComplete();
                n = counting ? q.recordCount()
                             : m_con->scalar(QStringLiteral("SELECT COUNT(*) FROM (") + counted + QStringLiteral(")  AAA"),
                                             countBinds, &counting)
                                   .toInt();
                // When counting fails the rows are still shown, so the dataset's own number serves
                // as the total.
                if (!counting)
                    n = q.recordCount();
            }
        }
    } else {
        shape = LoadShape::Direct;
        ok = q.open(s, resultColumns());
        if (ok)
            n = q.recordCount();
    }
    // Both are undone before the error check, so a failed load does not leave the grid frozen.
    // DoAfterScroll also skips the detail grid while the controls are disabled.
    hookScroll(true);
    q.enableControls();
    if (!ok) {
        m_session.prompter.message(QStringLiteral("错误"), QStringLiteral("查询出错，请检查操作是否正确"),
                                   BoxIcon::Stop);
        return false;
    }
    switch (shape) {
    case LoadShape::All:
        CountLabel.text = QStringLiteral("共有 %1条数据").arg(n);
        // In mode 1 the rows are already on display, so the link has nothing to offer and is
        // hidden.
        LinkLabel = {kShowData, mode != 1};
        break;
    case LoadShape::ShowAll:
        CountLabel.text = QStringLiteral("共有 %1条数据").arg(n);
        LinkLabel = {kRefreshData, true};
        break;
    case LoadShape::Capped:
        CountLabel.text = QStringLiteral("共有%1条数据,显示前%2条").arg(n).arg(MaxShow);
        LinkLabel = {kShowAllData, true};
        break;
    case LoadShape::Direct:
        CountLabel.text = QStringLiteral("共有 %1条数据").arg(n);
        LinkLabel = {kShowData, true};
        break;
    }
    this->Shape = shape;
    CountLabel.visible = HasLinkControl;
    LinkLabel.visible = LinkLabel.visible && HasLinkControl;
    LinkClickHooked = true;
    if (HasLinkControl) {
        PageImagesVisible = HasImages;
        RowLabel.visible = true;
        // The box is shown once; CloseData clears the mark so that the next load can show it
        // again.
        if (ShowSearchBox && !SearchBoxPlaced) {
            SearchEditVisible = true;
            SearchBoxPlaced = true;
        }
    }
    applyColumnRules();
    loadRules(true, true);
    if (HasShowlabel)
        Showlabel.text = QStringLiteral("共有%1条").arg(q.recordCount());
    DoAfterScroll();
    emitLabels();
    return true;
}

// Rebuilds the column states from the opened result, so it has to run after the open. Later steps
// only ever hide a column, which keeps the first HiddenCount columns hidden whatever the settings
// say.
void ArchiveGrid::applyColumnRules()
{
    Columns.clear();
    const int rootSees = ReadSetting(QStringLiteral("是否可见创建者等字段"), QStringLiteral("ROOT可见创建者字段"));
    const bool isRoot = Auser.toUpper() == QLatin1String("ROOT");
    const bool gridEditing = ReadSetting(QStringLiteral("网格编辑"), QStringLiteral("是否允许网格编辑")) != 0;
    static const QHash<QString, QString> titles = {
        {QStringLiteral("CREATOR"), QStringLiteral("创建者")},
        {QStringLiteral("CREATETIME"), QStringLiteral("创建时间")},
        {QStringLiteral("EDITOR"), QStringLiteral("修改者")},
        {QStringLiteral("EDITTIME"), QStringLiteral("修改时间")}};
    for (int i = 0; i < m_adq.columnCount(); ++i) {
        GridColumnState c;
        c.name = m_adq.columnName(i);
        c.title = c.name;
        c.editable = gridEditing && !IsBookkeeping(c.name);
        if (i < HiddenCount)
            c.visible = false;
        const bool bookkeeping = IsBookkeeping(c.name);
        // With this setting only ROOT sees the bookkeeping columns, under Chinese titles. A
        // bookkeeping name without an entry in titles would get an empty heading.
        if (rootSees == 1 && bookkeeping) {
            c.visible = isRoot && c.visible;
            c.title = titles.value(c.name.toUpper());
        }
        if (i >= HiddenCount) {
            if (VisibleList.isEmpty()) {
                // DoAfterInsert copies the columns in this list from the parent row.
                if (c.name == QStringLiteral("案卷号") || c.name == QStringLiteral("盒号"))
                    FollowList.append(c.name);
                if (bookkeeping && rootSees == 0)
                    c.visible = false;
            } else if (bookkeeping && rootSees == 1) {
                // These columns were given new titles above, so the list is searched for the title
                // instead of the column name.
                if (!VisibleList.contains(TrimLow(c.title)))
                    c.visible = false;
            } else if (!VisibleList.contains(c.name)) {
                c.visible = false;
            }
        }
        const qsizetype w = WidthNames.indexOf(TrimLow(c.name));
        if (w >= 0)
            c.width = WidthList.value(w).toInt();
        // CodeList is one flat list: a header line with the column name, the choices, then an end
        // marker. The choices run up to that marker or to the end of the list.
        const qsizetype header = CodeList.indexOf(QStringLiteral("代码表字段名称:$") + c.name);
        if (header >= 0) {
            for (qsizetype k = header + 1;
                 k < CodeList.size() && CodeList[k] != QStringLiteral("代码表内容结束$"); ++k)
                c.pickList.append(CodeList[k]);
        }
        Columns.append(c);
    }
}

bool ArchiveGrid::RefreshData()
{
    const bool onOpen = ShowOnOpen, all = ShowAll;
    ShowOnOpen = true;
    // More rows than the cap means that all rows were on display, and the reload keeps it so: with
    // a cap of 100, 250 loaded rows stay 250, while a capped load of 100 stays capped.
    ShowAll = m_adq.isOpen() && MaxShow > 0 && m_adq.recordCount() > MaxShow;
    const bool ok = LoadData();
    ShowOnOpen = onOpen;
    ShowAll = all;
    return ok;
}

void ArchiveGrid::CloseData()
{
    if (m_adq.editing()) {
        auto shown = std::exchange(m_adq.hooks.postError, nullptr);
        // Unchanged edits are cancelled without a post, and a failed post is cancelled too, with
        // its message held back.
        if (!m_adq.modified() || !m_adq.post())
            m_adq.cancel();
        m_adq.hooks.postError = shown;
    }
    m_adq.close();
    CountLabel.text.clear();
    LinkLabel.text.clear();
    if (HasShowlabel)
        Showlabel.text.clear();
    SearchEditVisible = false;
    SearchBoxPlaced = false;
    ReloadFlag = 0;
    LinkClickHooked = false;
    emitLabels();
}

void ArchiveGrid::LinkLabelClick()
{
    const bool onOpen = ShowOnOpen;
    ShowOnOpen = true;
    // The caption tells which link was clicked and must be read before LoadData replaces it.
    ShowAll = TrimLow(LinkLabel.text) == QStringLiteral("显示所有数据");
    LoadData();
    ShowAll = false;
    ShowOnOpen = onOpen;
}

void ArchiveGrid::DoAfterScroll()
{
    GridDataSet& q = m_adq;
    if (HasShowlabel)
        Showlabel.text = QStringLiteral("共有%1条").arg(q.recordCount());
    if (q.isEmpty())
        RowLabel.text = QStringLiteral("当前为第 0 条");
    else if (!q.inserting())
        RowLabel.text = QStringLiteral("当前为第 %1 条").arg(q.recNo());
    emitLabels();
    if (Ondbafterscroll)
        Ondbafterscroll(*this);
    if (!q.controlsDisabled() && SonGrid) {
        // LoadData takes the PID condition from ParentGrid, so the link is set before the refresh.
        // The detail grid's own filter is dropped, and its load ends in this method again, which
        // carries the chain down to the next level.
        SonGrid->ParentGrid = this;
        SonGrid->Awhere.clear();
        SonGrid->RefreshData();
        HasSonGridRetrieve = true;
    }
}

void ArchiveGrid::ShiftCountLabel(int delta)
{
    // Matches only the total: in "共有250条数据,显示前100条", a delta of 1 turns 250 into 251 and leaves
    // 100 alone. A caption without a total is not touched.
    static const QRegularExpression number(QStringLiteral("共有\\s*(\\d+)\\s*条数据"));
    const auto m = number.match(CountLabel.text);
    if (!m.hasMatch())
        return;
    const QString digits = m.captured(1);
    const qsizetype at = CountLabel.text.indexOf(digits);
    CountLabel.text.replace(at, digits.size(), QString::number(digits.toLongLong() + delta));
}

void ArchiveGrid::DoBeforeCancel()
{
    // Must run before the cancel, while the row still reads as inserting. Cancelling an edit of an
    // existing row does not change the count.
    if (!m_adq.inserting())
        return;
    if (HasShowlabel)
        Showlabel.text = QStringLiteral("共有%1条").arg(m_adq.recordCount());
    if (HasLinkControl)
        ShiftCountLabel(-1);
    emitLabels();
}

}  // namespace pelor
