# SPDX-License-Identifier: GPL-3.0-or-later
# Search, borrowing and use. Its folders, each gathered by the area's glob:
#   borrow/    loan records, the borrowing settings, the loan terms and the borrower's rights
#   returns/   the return management: its tree, the return list conditions, returns and renewals
