// SPDX-License-Identifier: GPL-3.0-or-later
// The database of the administration tests, on both kinds:
//   fonds      0 the organisation's root (no fonds), 1 "001" 总部档案馆, 2 "002" 分部档案馆
//   groups     1 总部 > 3 办公室 > 7 档案科 of 001; 9 财务部 of 002
//   users      password "Ab1" each: ROOT (1), u1 (5, 档案科), u2 (6, 办公室), u3 (7, 财务部),
//              a1 (8, 总部, role 3: administrator of his fonds 001),
//              a2 (9, 财务部, role 1: administrator of several fonds)
//   roles      1 多全宗管理员 and 3 单全宗管理员 (the default roles); 10 档案员 of u1;
//              11 财务员 of u3
//   types      3 文书档案 and 5 科技档案 in use; 8 停用档案 given up (STATUS 1); their file
//              tables D_FILE3 and D_FILE5, two rows each, one by u1 and one by u2
//   catalogue  S_XTGN as the program registers it (the functions named below), 99995/99996 of
//              the schema upgrade, 99999 查看所有部门数据, a stray row 99998, and 12 whose parent 20
//              comes later by DID
//   rights     role 10: 数据管理, 数据维护 for type 3, 档案管理, 档案管理-只能看个人数据 and the fonds
//              scope "asdad,001,"; role 11: the fonds scope "asdad,002,"
//   logs       S_LOG: a login log and a deletion log of u1
//   requests   S_TMPRIGHT: u1 asks to browse D_FILE3 row 1, u2 to download D_FILE5 row 2
#pragma once

#include "core/FunctionRights.h"
#include "login_fixture.h"

namespace pelor::test {

// The catalogue's functions by DID.
inline constexpr int kDataManagement = 1;        // 数据管理, granted as a whole
inline constexpr int kDataMaintenance = 2;       // 数据管理-数据维护(个人数据增、改), per type
inline constexpr int kDataChangeAfterTransfer = 3;  // 数据管理-可以修改移交以后数据
inline constexpr int kArchiveManagement = 4;     // 档案管理
inline constexpr int kOwnDataOnly = 5;           // 档案管理-只能看个人数据
inline constexpr int kCollection = 6;            // 收集整编
inline constexpr int kCollectionMaintenance = 7; // 收集整编-数据维护(个人数据增、改)
inline constexpr int kCollectionChangeAfterTransfer = 8;  // 收集整编-可以修改移交以后数据
inline constexpr int kOrphanFunction = 12;       // its parent 20 comes later
inline constexpr int kLateModule = 20;
inline constexpr int kLoginTimeSettings = 21;    // 登录时间设置, asked by every login

inline const QString kMaintenanceName = QStringLiteral("数据管理-数据维护(个人数据增、改)");
inline const QString kPassword = QStringLiteral("Ab1");

class AdminDb : public LoginDb {
protected:
    void SetUp() override;

    // Logs the user in through the login window's logic, as at the program's start.
    void loginAs(const QString& code);
    // The role's S_ROLERIGHT rows as "GNLX/LIBCODE/GNID/BZ", sorted.
    QStringList roleRows(int role);
};

}  // namespace pelor::test
