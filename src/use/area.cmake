# SPDX-License-Identifier: GPL-3.0-or-later
# Search, borrowing and use. Its folders, each gathered by the area's glob:
#   borrow/    loan records, the borrowing settings, the loan terms and the borrower's rights
#   pushdesk/  the push workbench: its requests, its browse-only grid limits, emptying the push store
#   push/      the push basket, its rights and period, the push store and the receivers
#   returns/   the return management: its tree, the return list conditions, returns and renewals
#   search/    the keyword search over every library, its result tree and refinement, the full-text page
