// SPDX-License-Identifier: GPL-3.0-or-later
// The grid's export and import on the screen: the file dialogs, the progress window
// Tfrm_rovprocess and the questions TFrmglsj and Tfrm_rovImportOverrideAsk, over GridExchange.
#pragma once

#include "controls/exchange/GridExchange.h"

#include <QPointer>
#include <QWidget>

class QAbstractItemView;

namespace pelor {

class TROVGrid;

// The questions of an import answered by the two dialogs.
class QtImportQuestions : public ImportQuestions {
public:
    explicit QtImportQuestions(QWidget* owner) : m_owner(owner) {}
    QString fieldMapping(const QStringList& importColumns, const QStringList& parentColumns) override;
    int overrideAnswer() override;

private:
    QPointer<QWidget> m_owner;
};

// The marked rows of the grid to a file the user chooses.
bool ExportGridRows(TROVGrid& grid);
// The rows of a file the user chooses, appended through the grid.
bool ImportGridRows(TROVGrid& grid, bool useTransaction);

// What a plain table view shows (its visible columns, its model's rows) to a database file or a
// workbook, with the progress window "处理数据": 1 done or cancelled dialog, 0 the file not
// made, -1 a fault (shown) or a stop. The file is asked through files, the program's file
// dialog when none is given.
int ExportGridToFile(QAbstractItemView& view, const QString& options, const QString& tableName,
                     Prompter& prompter, FileChoice* files = nullptr);

}  // namespace pelor
