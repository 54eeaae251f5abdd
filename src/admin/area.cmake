# SPDX-License-Identifier: GPL-3.0-or-later
# Users and rights administration. Its folders, each gathered by the area's glob:
#   roles/     roles and their function rights
#   users/     organisations, users and groups
#   timewin/   login time windows
#   rights/    data rights per record, by rule, by default and temporary
#   approval/  approval of temporary-right requests
#   logs/      the operation log
#   recycle/   the recycle bin
