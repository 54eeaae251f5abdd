# SPDX-License-Identifier: GPL-3.0-or-later
# The login window, the domain login, the requests between programs, the progress form and the
# database login prompt.
set(PELOR_LOGIN_FIXTURE ${CMAKE_CURRENT_LIST_DIR}/login_fixture.h ${CMAKE_CURRENT_LIST_DIR}/login_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rights_fixture.h ${CMAKE_CURRENT_LIST_DIR}/rights_fixture.cpp)
pelor_add_test(test_core_login
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_login.cpp ${CMAKE_CURRENT_LIST_DIR}/test_login_domain.cpp
          ${PELOR_LOGIN_FIXTURE})
pelor_add_test(test_core_loginparts
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_login_parts.cpp
          ${CMAKE_CURRENT_LIST_DIR}/fake_ldap_server.h ${CMAKE_CURRENT_LIST_DIR}/fake_ldap_server.cpp
  LIBS Qt6::Network)
pelor_add_test(test_core_loginforms
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_loginforms.cpp ${PELOR_LOGIN_FIXTURE}
  LIBS pelor_core_forms Qt6::Test Qt6::Network GUI)
