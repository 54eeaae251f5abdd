// SPDX-License-Identifier: GPL-3.0-or-later
// The directory service of the program: OpenLDAP's client library, LDAP v3, simple binds.
#pragma once

#include "DirectoryService.h"

namespace pelor {

class LdapDirectoryService : public DirectoryService {
public:
    DirectoryAnswer probeContainer(const DirectoryTarget& target, const QString& base) override;
    DirectoryAnswer bind(const DirectoryTarget& target, const QString& bindName,
                         const QString& password) override;
};

}  // namespace pelor
