// SPDX-License-Identifier: GPL-3.0-or-later
// Names of the module entries that are called from outside the navigation table.
#pragma once

namespace pelor {

// The borrowing registration, opened by the start-up notice with "归还管理" or "借阅登记".
inline constexpr char kBorrowRegistrationEntry[] = "ShowBorrowRegistration";
// The temporary-right approval, opened by the start-up notice.
inline constexpr char kRightApprovalEntry[] = "ShowRightApproval";
// The borrowing registration's reservation list (its action btn_Yuyue ticked and run), which a
// navigation request asks for with "CreateFrmBorrowRegOrder".
inline constexpr char kBorrowReservationsEntry[] = "TFrmBorrowReg.btn_YuyueExecute";
// The cross-library search window, which the record editor's 跨库检索(&K) opens free-standing or
// restores when it is open.
inline constexpr char kCrossLibrarySearchEntry[] = "Tfrm_kkjs";

}  // namespace pelor
