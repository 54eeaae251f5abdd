// SPDX-License-Identifier: GPL-3.0-or-later
#include "dataexchange/forms/DataexchangeModules.h"

#include "core/mainwindow/ModuleRegistry.h"
#include "dataexchange/forms/ConversionImportRun.h"
#include "dataexchange/forms/TFrm_SJZC.h"
#include "dataexchange/forms/Tfrm_BuildCD.h"
#include "dataexchange/forms/TfrmDataZR.h"
#include "dataexchange/forms/TfrmDataDR.h"

namespace pelor {

void RegisterDataexchangeModules(ModuleRegistry& registry)
{
    // 数据转换 of both navigation panels.
    registry.Register(QStringLiteral("ShowDataConversion"), [](ModuleCall& call) { ShowDataConversion(call); });
    // 单机版数据转入 of 系统维护.
    registry.Register(QStringLiteral("ShowStandaloneImport"), [](ModuleCall& call) { ShowStandaloneImport(call); });
    // 光盘数据转入 of 系统维护: the transfer-in wizard over one disc's database.
    registry.Register(QStringLiteral("ShowDiscImport"), [](ModuleCall& call) { ShowDiscImport(call); });
    // 光盘制作: the disc-package wizard, which opens the disc-package browser.
    registry.Register(QStringLiteral("ShowBuildCd"), [](ModuleCall& call) { ShowBuildCd(call); });
    // Its 选择导入 and 全部导入.
    BindConversionImport();
}

}  // namespace pelor
