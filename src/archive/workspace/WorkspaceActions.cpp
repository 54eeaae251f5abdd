// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/workspace/WorkspaceActions.h"

namespace pelor {

// Supplies the workspace's command table as one constant list, built on the first call and handed
// out by reference after that. Each row fills an ActionDef in field order, and a row that stops
// early takes the defaults: on the tool bar, not in the pop-up menu, not checkable. The list is
// shared and const, so what changes at run time is kept in ActionState instead.
const QList<ActionDef>& WorkspaceActionDefs()
{
    // The flags are positional: "actdel" with true, true is in both places, "actRefresh" with
    // false, true only in the pop-up menu, "actback" with a lone false in neither. A checkable row
    // must spell out the two flags before it, as "actBM" does. Names mix upper and lower case, and
    // QString keys compare case-sensitively.
    static const QList<ActionDef> defs = {
        {"actCLose", "退出(&U)", "Ctrl+U"},
        {"actDetail", "编辑(&N)", "Ctrl+N", true, true},
        {"actadd", "增加(&S)", "Ctrl+S", true, true},
        {"actdel", "删除(&T)", "Ctrl+T", true, true},
        {"actSelAll", "全选(&M)", "Ctrl+M", true, true},
        {"actDYSQSJ", "打印(&Z)", "Ctrl+Z"},
        {"actDataRange", "数据范围(&O)", "Ctrl+O"},
        {"actAllBM", "所有部门数据(&X)", "", false, false, true},
        {"actBM", "本部门数据(&Y)", "", false, false, true},
        {"actBR", "本人数据(&Z)", "", false, false, true},
        {"actSearch", "检索(&R)", "Ctrl+R"},
        {"act_FilePreview", "原文浏览(&B)", ""},
        {"ActSearchAll", "列所有(&A)", "Ctrl+A", false},
        {"Act_grid_edit", "网格编辑(&J)", "", true, false, true},
        {"actBatupload", "批量挂接(&Y)", "Ctrl+Y"},
        {"actBatEdit", "批量修改(&E)", "Ctrl+E"},
        {"actClearEfile", "清空电子文件(&Q)", "Ctrl+Q"},
        {"Act_AddToZtk", "加入专题(&P)", "Ctrl+P"},
        {"actDAJD", "复制到鉴定库(&X)", "Ctrl+X"},
        {"actImport", "转入数据", "Ctrl+I"},
        {"actExport", "转出数据(&W)", "Ctrl+W"},
        {"actSetShowField", "个性设置(&L)", "Ctrl+L"},
        {"ActSearchParent", "锁定上级(&C)", ""},
        {"Actdayj", "移交档案(&D)", ""},
        {"Action4", "临时排序(&F)", ""},
        {"Act_Import_Ktd", "读入快图档文件(&G)", ""},
        {"act_FileMove", "文件迁移(&H)", "", true, true},
        {"actRmsy", "人名索引(&V)", ""},
        {"actSetCorrespondRMSY", "人名索引对应(&A)", ""},
        {"Action5", "批量下载电子文件", ""},
        {"actRefresh", "刷新", "", false, true},
        {"Actcopy", "复制", "", false, true},
        {"yj", "移交", "", false, true},
        {"js", "接收", "", false, true},
        {"dh", "打回", "", false, true},
        {"Actdhzbk", "打回整编库", "", false, true},
        {"actbeginsort", "开始排序", "", false, true},
        {"actcaclesort", "取消排序", "", false, true},
        {"actdosort", "提交排序", "", false, true},
        {"actjiaru", "加入", "", false},
        {"Acti_update_ajh", "同步案卷号", "", false},
        {"actback", "数据备份", "", false},
        {"Act_Create_JH", "生成件号", "", false},
    };
    return defs;
}

}  // namespace pelor
