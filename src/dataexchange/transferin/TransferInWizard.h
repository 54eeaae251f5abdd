// SPDX-License-Identifier: GPL-3.0-or-later
// The state and the rules of the transfer-in wizard for stand-alone data, apart from its form:
// the package it reads (its connection, fonds and archive types), the target choices, the
// update mode and its stamp values, the level check, the pages and their flow, the mapping
// lists of each level with their gestures, the data page over the package's top level, its
// search, and the two import actions over the copy that is bound to them.
#pragma once

#include "dataexchange/conversion/ConversionSteps.h"
#include "dataexchange/conversion/FieldMapping.h"
#include "dataexchange/transferin/TransferInLevels.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace pelor {

class ArchiveGrid;
class ExchangeDatabase;
class Progress;
class TransferInWizard;
struct Session;
struct TCurrentUser;

// The pages, in the order of the page control.
enum class TransferPage { Tab1 = 0, Tab2 = 1, Tab3 = 2, Tab4 = 3, Tab5 = 4 };

// What the form shows of a page: the page alone, the two buttons and the three actions other
// than 退出 (选择导入, 全部导入, 检索).
struct TransferPageView {
    TransferPage page = TransferPage::Tab1;
    bool previousVisible = false;
    bool nextVisible = true;
    bool actionsEnabled = false;
};

// The two lists of one level: the source catalogue (字段名, 说明) and the target catalogue with
// the source field mapped onto each row (源字段名, 目的字段名, 中文字段名, 字段缺省值).
struct TransferLevelLists {
    QList<CatalogueField> source;
    FieldMapping target;
    // True when a target row has a source field.
    bool anyMapped() const { return !target.pairs().isEmpty(); }
};

// What the copy reports: the rows written, the rows it could not write, and whether it was
// stopped (the 取消 of the progress box) or ended by an error it did not absorb.
struct TransferCopyOutcome {
    int written = 0;
    int skipped = 0;
    bool cancelled = false;
    bool failed = false;
};

// The copy of the records level by level, from the top level: over every row of the grid's
// query when allRows, else over its marked rows; it steps the progress and stops when it is
// cancelled.
using TransferInCopy =
    std::function<TransferCopyOutcome(TransferInWizard& wizard, ArchiveGrid& rows, bool allRows, Progress& progress)>;

// The target fonds: every fonds for ROOT, else those of the user's fonds scope (none without
// one); each carries QZH and QZMC. Shown as QZH "--" QZMC (FondsChoiceText).
QList<tUserRecord> TargetFondsChoices(Session& session, const TCurrentUser& user);

class TransferInWizard {
public:
    TransferInWizard(Session& session, const QString& caption);
    ~TransferInWizard();
    TransferInWizard(const TransferInWizard&) = delete;
    TransferInWizard& operator=(const TransferInWizard&) = delete;

    Session& session() { return m_session; }
    // The navigation caption; the prefix of the right 选择导入 asks.
    QString ModuleCaption() const { return m_caption; }
    const TCurrentUser& user() const;

    // ==== The first page ====
    // The target lists, as the form shows: fonds, archive types, storage configurations (a
    // failing statement told with the database's text).
    void fillTargets();
    QList<tUserRecord> targetFonds;
    ArchiveTypeList targetTypes;  // TVDA and TargetTypeCodes
    QStringList storageNames;     // FAImPZ

    // 测试连接 over the chosen file: true with "测试连接成功." and the package's fonds and types
    // listed; "连接数据库失败!" otherwise (the lists and the connection kept from before).
    bool testConnection(const QString& file);
    // The package connection (ADOConSour); null before a test succeeded.
    Database* source();
    bool sourceBoxesEnabled() const { return m_sourceBoxes; }
    // The package file of the connection (the electronic files lie beside it); empty before.
    QString PackageFile() const;
    // The disc-data wizard writes the fixed values of every record whatever the mapping.
    bool DiscFieldRule = false;
    QStringList sourceFonds;  // ComSourQZ: QZH "--" QZMC
    ArchiveTypeList sourceTypes;  // ComSourType and SourceTypeCodes

    // The choices of the first page: indices into the lists above, -1 while none.
    int sourceFondsIndex = -1;
    int sourceTypeIndex = -1;
    int targetFondsIndex = -1;
    int targetTypeIndex = -1;
    int storageIndex = -1;
    int rangeIndex = 0;  // 数据范围: 0 归档后库, 1 归档前库

    // The update mode: the current user as the one entry of ChosenUsers, or an empty list.
    void setUpdateMode(UpdateMode mode);
    UpdateMode updateMode() const { return m_mode; }
    bool setUserEnabled() const { return m_mode == UpdateMode::OtherUser; }
    QList<tUserRecord> ChosenUsers;

    // The level check of the chosen codes ("获取源档案库信息失败！" …); sets the two levels.
    bool CheckArchiveLevels();
    bool HasProjectLevel() const { return m_hasProject; }
    bool HasVolumeLevel() const { return m_hasVolume; }

    // ==== The pages ====
    // 下一步 and 上一步 by the active page; false when a check stopped the step.
    bool next();
    void back();
    TransferPageView view() const { return m_view; }
    TransferPage page() const { return m_view.page; }

    // The values the copy takes.
    QString SourceTypeCode() const { return m_sourceCode; }
    QString TargetTypeCode() const { return m_targetCode; }
    QString TargetFondsCode() const { return m_targetFonds; }
    QString StorageName() const;
    int AttrValue() const { return m_attr; }
    bool StampWithUser() const { return m_stamp; }
    QString StampUserCode() const { return m_stampUser; }
    QString StampDepartment() const { return m_stampDept; }
    bool ImportAllRows() const { return m_allRows; }
    QString SourceTableName() const { return m_sourceTable; }

    // ==== The mapping pages ====
    TransferLevelLists& lists(TransferLevel level) { return m_lists[int(level)]; }
    const TransferLevelLists& lists(TransferLevel level) const { return m_lists[int(level)]; }
    // Fills the two lists of the active mapping page.
    void FillFieldLists();
    // ">" (and a double click on the source list): the target row takes the source row's name.
    void mapSelected(TransferLevel level, int sourceRow, int targetRow);
    // "<" (and a double click on the target list).
    void unmapSelected(TransferLevel level, int targetRow);
    // A press on the source list carries the name of its selected row; a release over a target
    // row gives it that name. False when nothing was dropped.
    void beginDrag(TransferLevel level, int selectedSourceRow);
    bool drop(TransferLevel level, int targetRow);
    void cancelDrag() { DraggedFieldName.clear(); }
    QString DraggedFieldName;

    // ==== The data page ====
    // Opens the top level of the package in the grid (its columns from the source catalogue,
    // the live rows only) and sets Label12; the grid is the one the form shows (DBGrid1).
    void setGrid(ArchiveGrid* grid) { m_grid = grid; }
    ArchiveGrid* grid() const { return m_grid; }
    bool OpenSourceData();
    QString Label12;
    // 检索 with the condition the fuzzy search handed back: the top level reopened under the
    // condition and the level's own filter. False when nothing was shown anew.
    bool search(const QString& condition);

    // The copy the import actions run; unset: the actions stay disabled.
    static void BindCopy(TransferInCopy copy);
    static bool CopyBound();
    // 选择导入 (allRows false) and 全部导入; the progress box is made only once the checks passed.
    void importRows(bool allRows, const std::function<std::unique_ptr<Progress>()>& makeProgress);

private:
    void show(TransferPage page, bool previousVisible);
    bool nextFromFirstPage();
    TransferLevel levelOfPage() const;
    TransferLevel topLevel() const;
    bool topRowsPresent();

    Session& m_session;
    QString m_caption;
    std::unique_ptr<ExchangeDatabase> m_package;
    bool m_sourceBoxes = false;
    UpdateMode m_mode = UpdateMode::None;
    bool m_hasProject = false;
    bool m_hasVolume = false;
    TransferPageView m_view;
    QString m_sourceCode;
    QString m_targetCode;
    QString m_targetFonds;
    QString m_storage;
    int m_attr = 0;
    bool m_stamp = false;
    QString m_stampUser;
    QString m_stampDept;
    bool m_allRows = false;
    QString m_sourceTable;
    TransferLevelLists m_lists[3];
    ArchiveGrid* m_grid = nullptr;
};

}  // namespace pelor
