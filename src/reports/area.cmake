# SPDX-License-Identifier: GPL-3.0-or-later
# The reports prepare their pages on the report engine; the annual reports read and write
# workbooks by cell.
target_link_libraries(pelor_${name} PUBLIC pelor_report pelor_exchange)
# Report archives are zip files with the traditional PKWARE encryption.
find_package(PkgConfig REQUIRED)
pkg_check_modules(REPORT_ZIP REQUIRED IMPORTED_TARGET libzip)
target_link_libraries(pelor_${name} PRIVATE PkgConfig::REPORT_ZIP)
