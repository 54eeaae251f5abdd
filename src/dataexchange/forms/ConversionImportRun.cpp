// SPDX-License-Identifier: GPL-3.0-or-later
#include "dataexchange/forms/ConversionImportRun.h"

#include "archive/forms/Tfrm_DataOutProcess.h"
#include "controls/forms/TROVGrid.h"
#include "core/IniFile.h"
#include "dataexchange/conversion/ConversionImport.h"
#include "dataexchange/conversion/ConversionRows.h"
#include "dataexchange/conversion/ImportFollowUps.h"
#include "dataexchange/forms/TFrmExecProcess.h"
#include "dataexchange/forms/TFrm_SJZC.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QRadioButton>
#include <QTableView>

#include <memory>
#include <vector>

namespace pelor {

namespace {

// The rows picked in the plain grid, by their positions.
std::unique_ptr<std::vector<int>> pickedRows(QTableView* grid)
{
    auto out = std::make_unique<std::vector<int>>();
    // A view without a model has no selection model; the list then stays empty. An empty list
    // means that nothing is picked, unlike the null that RunWizardImport passes for a full import.
    if (QItemSelectionModel* m = grid->selectionModel()) {
        for (const QModelIndex& i : m->selectedIndexes())
            out->push_back(i.row());
    }
    return out;
}

}  // namespace

void RunWizardImport(TFrm_SJZC& form, bool selectedOnly)
{
    ConversionWizard& w = form.wizard();
    Session& session = w.session();
    // Without a chosen target whose table exists the action ends silently.
    if (!w.target() || !w.targetExists())
        return;
    ImportOptions o;
    o.target = *w.target();
    o.target.TableName = o.target.TableName.trimmed();
    o.pairs = w.mapping.pairs();
    // isHidden asks whether the box itself was hidden. isVisible would be false here, because the
    // box sits on another wizard page than the import actions. A hidden box, or one with no button
    // checked, leaves the range unset.
    if (!form.RadioGroup1->isHidden()) {
        if (form.rbBefore->isChecked())
            o.range = 1;
        else if (form.rbAfter->isChecked())
            o.range = 0;
    }
    o.fonds = form.cbb1->currentIndex() < 0 ? QString() : form.cbb1->currentData().toString();
    o.stamp = w.stamp();
    o.creator = w.stampCreator();
    o.bmid = w.stampBmid();
    o.qzh = w.stampQzh();
    o.selectedOnly = selectedOnly;
    o.sourceTable = w.source.table();
    o.source = w.source.source();
    ArchiveGrid& target = form.DBGrid1->logic();

    std::unique_ptr<ConversionRows> rows;
    if (form.gridMode()) {
        o.kind = ImportKind::Grid;
        rows = std::make_unique<GridRows>(form.rovGridSrc->logic().Adq(), selectedOnly);
    } else {
        if (!o.source || form.plainStatement().isEmpty())
            return;
        const QString logged = IniFile(QDir(session.programDir).filePath(QStringLiteral("设置.ini")))
                                   .readString(QStringLiteral("是否显示提示问题"), QStringLiteral("isShowMess"),
                                               QStringLiteral("0"));
        // The logged kind needs both a full import and a setting of exactly "1"; an import of
        // selected rows is Plain whatever the setting says.
        o.kind = !selectedOnly && logged == QLatin1String("1") ? ImportKind::Logged : ImportKind::Plain;
        rows = std::make_unique<QueryRows>(*o.source, form.plainStatement(),
                                           selectedOnly ? pickedRows(form.DBGrid2) : nullptr);
    }
    ImportOutcome out;
    {
        // The inner scope destroys the progress box before the follow-up work opens its own busy
        // window.
        Tfrm_DataOutProcess box(&form);
        out = RunConversionImport(session, target, *rows, box, o);
    }
    if (!out.committed())
        return;
    LinkOptions link;
    link.childTable = o.target.TableName;
    link.parentTable = w.parentTable();
    link.links = w.mapping.parentLinks();
    // An unset range falls back to the target grid's attr, so the rows are linked within the range
    // that grid works on.
    link.range = o.range.value_or(target.attr);
    link.fonds = o.fonds;
    link.dids = out.dids;
    // The order matters: linking runs first for every committed import, and the roll-up follows
    // only if linking succeeded, the target has a PID field and the table has a volume level.
    if (!LinkImportedRows(session, link) || target.ResultName(QStringLiteral("PID")).isEmpty()
        || !HasVolumeLevel(session, link.childTable))
        return;
    TFrmExecProcess busy(&form);
    RollUpImportedVolumes(session, link.childTable, out.dids, busy);
}

void BindConversionImport()
{
    // The first binding stays, so registering the modules again changes nothing.
    if (ConversionWizard::ImportBound())
        return;
    ConversionWizard::BindImport([](ConversionWizard& wizard, bool selectedOnly) {
        // The callback receives just the wizard, so the form is looked up by it; if no form holds
        // that wizard, nothing is imported.
        if (TFrm_SJZC* form = TFrm_SJZC::OfWizard(wizard))
            RunWizardImport(*form, selectedOnly);
    });
}

}  // namespace pelor
