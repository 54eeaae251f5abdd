// SPDX-License-Identifier: GPL-3.0-or-later
#include "TypeTree.h"

#include "core/Query.h"
#include "core/Session.h"
#include "core/Text.h"

namespace pelor {

// Builds the archive-type tree in one pass over the S_DALX rows a user may see. FillTypeTree asks
// BuildTypeQuery for the statement and its binds, which must be opened together: for user 1 there
// is no placeholder and binds is left as it came, otherwise exactly one value is added. Each row
// becomes a type node, and LevelTableName names the table of each level node below it.
QString BuildTypeQuery(int userDid, QVariantList& binds)
{
    if (userDid == 1)
        return QStringLiteral("Select DID, CODE, CHNAME, HASPRJ, HASVOL, HASCATTABLE, GLMS  From S_DALX Where STATUS=0");
    binds << userDid;
    return QStringLiteral(
        "Select DID, CODE, CHNAME, HASPRJ, HASVOL, HASCATTABLE, GLMS From S_DALX Where CODE in (Select LIBCODE "
        "From S_ROLERIGHT Where JSID in (Select JSID From S_USERROLE Where YHID=?)) And  STATUS=0");
}

// The code is appended as a plain number, so level 2 of type 12 gives D_VOL12.
QString LevelTableName(int level, int code)
{
    switch (level) {
    case 3: return QStringLiteral("D_PRJ%1").arg(code);
    case 2: return QStringLiteral("D_VOL%1").arg(code);
    case 1: return QStringLiteral("D_FILE%1").arg(code);
    default: return {};
    }
}

void FillTypeTree(Session& session, int userDid, TypeNodes& nodes)
{
    QVariantList binds;
    const QString sql = BuildTypeQuery(userDid, binds);
    Query q(session.db());
    if (!q.open(sql, binds))
        return;
    struct Level {
        int level;
        const char* name;
    };
    static const Level kLevels[] = {{3, "项目"}, {2, "案卷"}, {1, "文件"}};
    for (; !q.eof(); q.next()) {
        TypeNode type;
        tDALXTreeRec& r = type.rec;
        r.DID = q.integer(QStringLiteral("DID"));
        r.CODE = q.integer(QStringLiteral("CODE"));
        r.HASPRJ = q.integer(QStringLiteral("HASPRJ"));
        r.HASVOL = q.integer(QStringLiteral("HASVOL"));
        r.HASCATTABLE = q.integer(QStringLiteral("HASCATTABLE"));
        r.CHNAME = q.text(QStringLiteral("CHNAME"));
        type.caption = r.CHNAME;
        for (const Level& l : kLevels) {
            // Only projects and volumes depend on a flag, so each type gets a file node: CODE 12
            // with HASPRJ 0 and HASVOL 1 gets D_VOL12 and D_FILE12, in that order.
            if ((l.level == 3 && r.HASPRJ != 1) || (l.level == 2 && r.HASVOL != 1))
                continue;
            TypeNode level;
            // Repeats the type's DID and CODE, so that a chosen level node identifies its type
            // without a way back to the parent.
            level.rec.DID = r.DID;
            level.rec.CODE = r.CODE;
            level.rec.Level = l.level;
            level.rec.TableName = LevelTableName(l.level, r.CODE);
            level.rec.LevelName = QString::fromUtf8(l.name);
            level.caption = level.rec.LevelName;
            type.children.append(level);
        }
        nodes.append(type);
    }
}

}  // namespace pelor
