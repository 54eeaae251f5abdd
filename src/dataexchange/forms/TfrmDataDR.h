// SPDX-License-Identifier: GPL-3.0-or-later
// 光盘数据转入: the transfer-in wizard over the database of one disc of a disc set. It is the
// stand-alone wizard's form; only its caption and the field rule of its copy differ (every record
// takes its new number, its parent, the fixed values and the target fonds whatever the mapping).
#pragma once

#include "dataexchange/forms/TfrmDataZR.h"

namespace pelor {

class TfrmDataDR : public TfrmDataZR {
    Q_OBJECT
public:
    TfrmDataDR(Session& session, ModuleHost* host, const QString& caption, FileChoice* files = nullptr,
               QWidget* parent = nullptr);
};

// The navigation entry: one disc wizard at a time, kept apart from the stand-alone one.
bool ShowDiscImport(ModuleCall& call, FileChoice* files = nullptr);

// Binds the record copy to the import actions of both transfer-in wizards, attaching electronic
// files through the upload window (the program does it at start).
void BindTransferInCopy();

}  // namespace pelor
