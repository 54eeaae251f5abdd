// SPDX-License-Identifier: GPL-3.0-or-later
// 选择导入 and 全部导入 of the conversion wizard: the import of the kind the wizard's state
// chooses, with its progress box, then the linking of the imported rows to their parents and,
// when it went through, the roll-up into their volumes under the busy window.
#pragma once

namespace pelor {

class TFrm_SJZC;

// Runs the import over the source's selected rows or all of them.
void RunWizardImport(TFrm_SJZC& form, bool selectedOnly);

// Binds the wizards' import actions to RunWizardImport, unless an import is bound already.
void BindConversionImport();

}  // namespace pelor
