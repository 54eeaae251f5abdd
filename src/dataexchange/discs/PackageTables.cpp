// SPDX-License-Identifier: GPL-3.0-or-later
#include "PackageTables.h"

#include "core/DbRoutines.h"
#include "core/Query.h"

namespace pelor {

// Supplies the table list of an exchange package and turns its wizard column into SELECT
// statements. WizardStatements first reads the archive types and the code tables from the
// catalogue into memory, then walks the list once. It expands each name pattern where it stands
// and hands the result to addStatement, which adds at most one statement for it. The statements
// thus keep the order of the list. Apart from the two catalogue queries nothing is run here; the
// caller gets SQL text with its binds.
const QList<PackageTable>& PackageTables()
{
    using S = PackageScope;
    using R = PackageRows;
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. The last two columns are the wizard's rows and the browser's rows: D_PRJ%1 has
    // Structure and ChosenRecords, so the wizard brings its columns and the browser its records.
    static const QList<PackageTable> tables = {
        {"S_MLS", S::Once, R::Structure, R::ChosenNode},
        {"F_S_MLS", S::Once, R::All, R::Not},
        {"F_S_LJF", S::Once, R::All, R::Not},
        {"S_FWQPZ", S::Once, R::All, R::Not},
        {"F_S_FWQPZ", S::Once, R::All, R::Not},
        {"S_DALX", S::Once, R::All, R::Not},
        {"S_ALL", S::Once, R::All, R::Not},
        {"F_S_DALX", S::Once, R::All, R::Not},
        {"S_TB", S::Once, R::All, R::Not},
        {"F_S_TB", S::Once, R::All, R::Not},
        {"S_QZH", S::Once, R::All, R::Not},
        {"F_S_QZH", S::Once, R::All, R::Not},
        {"S_LJF", S::Once, R::All, R::Not},
        {"S_VFM", S::Once, R::All, R::Not},
        {"F_S_VFM", S::Once, R::All, R::Not},
        {"S_MLNODE", S::Once, R::All, R::Not},
        {"F_S_MLNODE", S::Once, R::All, R::Not},
        {"S_XTPXZD", S::Once, R::All, R::Not},
        {"F_S_XTPXZD", S::Once, R::All, R::Not},
        {"F_S_USER", S::Once, R::All, R::Not},
        {"F_S_GROUP", S::Once, R::All, R::Not},
        {"S_USER", S::Once, R::CurrentUser, R::Not},
        {"S_GROUP", S::Once, R::Structure, R::Not},
        {"SEARCHHISTORY", S::Once, R::Structure, R::Not},
        {"S_TBLCODE", S::Once, R::All, R::Not},
        {"F_S_TBLCODE", S::Once, R::All, R::Not},
        {"S_UPDATECRRP", S::Once, R::All, R::Not},
        {"S_UPDATEEXP", S::Once, R::All, R::Not},
        {"S_DAWJKZDDY", S::Once, R::All, R::Not},
        {"S_DEFAULTVALUEDY", S::Once, R::All, R::Not},
        {"S_REPEATFIELDVALUE", S::Once, R::All, R::Not},
        {"S_ROLE", S::Once, R::All, R::Not},
        {"S_USERROLE", S::Once, R::All, R::Not},
        {"S_ROLERIGHT", S::Once, R::All, R::Not},
        {"%1", S::CodeTables, R::All, R::Not},
        {"F_%1", S::CodeTables, R::All, R::Not},
        {"D_DHGZ%1", S::PerType, R::All, R::Not},
        {"F_D_DHGZ%1", S::PerType, R::All, R::Not},
        {"D_PATHCONFIG%1", S::PerType, R::All, R::Not},
        {"F_D_PATHCONFIG%1", S::PerType, R::All, R::Not},
        {"D_PXZD%1", S::PerType, R::All, R::Not},
        {"F_D_PXZD%1", S::PerType, R::All, R::Not},
        {"D_FZZD%1", S::PerType, R::All, R::Not},
        {"F_D_FZZD%1", S::PerType, R::All, R::Not},
        {"D_CLASSIFY%1", S::PerType, R::All, R::Not},
        {"F_D_CLASSIFY%1", S::PerType, R::All, R::Not},
        {"F_E_FILE%1", S::PerType, R::All, R::Not},
        {"F_D_FILE%1", S::PerType, R::All, R::Not},
        {"F_D_PRJ%1", S::WithProjects, R::All, R::Not},
        {"F_D_VOL%1", S::WithVolumes, R::All, R::Not},
        {"D_PRJ%1", S::WithProjects, R::Structure, R::ChosenRecords},
        {"D_VOL%1", S::WithVolumes, R::Structure, R::ChosenRecords},
        {"D_FILE%1", S::PerType, R::Structure, R::ChosenRecords},
        {"E_FILE%1", S::PerType, R::Structure, R::ChosenEfiles},
    };
    return tables;
}

namespace {

// One archive type of S_DALX. The code replaces %1 in the table names; the two flags decide
// whether the WithProjects and WithVolumes entries apply to it.
struct ArchiveType {
    QString code;
    bool projects = false;
    bool volumes = false;
};

// Appends one statement, or none for Not and the Chosen values, which need a choice this step
// doesn't have. The user code travels as a bind, so its content can't change the SQL.
void addStatement(const QString& table, PackageRows rows, const QString& userCode, QList<PackageStatement>& out)
{
    // A table name can't be bound, so it is joined into the text. Names that come from the
    // catalogue must therefore pass IsPlainIdentifier before they get here.
    const QString select = QStringLiteral("SELECT * FROM ") + table;
    switch (rows) {
    case PackageRows::All: out.append({select, {}}); break;
    // The condition is false for every row, yet the result still carries the table's columns, and
    // those are what the copy needs.
    case PackageRows::Structure: out.append({select + QStringLiteral(" WHERE 1=0"), {}}); break;
    case PackageRows::CurrentUser: out.append({select + QStringLiteral(" WHERE USERCODE=?"), {userCode}}); break;
    default: break;
    }
}

}  // namespace

// Appends to out without clearing it. Both queries run before the first append, so when it returns
// false out is unchanged and error holds the query's message.
bool WizardStatements(Database& db, const QString& userCode, QList<PackageStatement>& out, QString& error)
{
    QList<ArchiveType> types;
    Query q(db);
    if (!q.open(QStringLiteral("SELECT CODE, HASPRJ, HASVOL FROM S_DALX WHERE STATUS=0 ORDER BY CODE"))) {
        error = q.lastError();
        return false;
    }
    // Only the value 1 counts as having projects or volumes. The code is trimmed because padding
    // would end up inside a table name.
    for (; !q.eof(); q.next())
        types.append({q.text(QStringLiteral("CODE")).trimmed(), q.integer(QStringLiteral("HASPRJ")) == 1,
                      q.integer(QStringLiteral("HASVOL")) == 1});
    QStringList codeTables;
    if (!q.open(QStringLiteral("SELECT TBLENNAME FROM S_ALL WHERE TBLTYPE=2 ORDER BY DID"))) {
        error = q.lastError();
        return false;
    }
    for (; !q.eof(); q.next()) {
        const QString name = q.text(QStringLiteral("TBLENNAME")).trimmed();
        // P_ZTC is left out in whatever case it is written. A name that isn't a plain identifier
        // is skipped without an error, and the other tables still go through.
        if (name.compare(QLatin1String("P_ZTC"), Qt::CaseInsensitive) != 0 && IsPlainIdentifier(name))
            codeTables << name;
    }
    q.close();
    for (const PackageTable& t : PackageTables()) {
        const QString name = QString::fromUtf8(t.name);
        switch (t.scope) {
        case PackageScope::Once: addStatement(name, t.wizard, userCode, out); break;
        case PackageScope::CodeTables:
            // One entry runs over all the code tables before the next begins: with A and B the
            // order is A, B, F_A, F_B.
            for (const QString& c : std::as_const(codeTables))
                addStatement(name.arg(c), t.wizard, userCode, out);
            break;
        case PackageScope::PerType:
        case PackageScope::WithProjects:
        case PackageScope::WithVolumes:
            for (const ArchiveType& a : std::as_const(types)) {
                // The code stands behind a letter in all of these names, so it is tested behind
                // one too; a code of digits such as 01 is judged as T01.
                if (!IsPlainIdentifier(QStringLiteral("T") + a.code)
                    || (t.scope == PackageScope::WithProjects && !a.projects)
                    || (t.scope == PackageScope::WithVolumes && !a.volumes))
                    continue;
                // With type 01 having projects and type 02 having none, D_PRJ%1 gives D_PRJ01
                // alone, while D_FILE%1 gives D_FILE01 and D_FILE02.
                addStatement(name.arg(a.code), t.wizard, userCode, out);
            }
            break;
        }
    }
    return true;
}

}  // namespace pelor
