// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ArchiveTypes.h"

#include "core/DbRoutines.h"
#include "core/Messages.h"
#include "core/RecycleBin.h"
#include "core/RowNumbers.h"
#include "core/UserState.h"
#include "core/schema/ArchiveTypeTables.h"

namespace pelor {

namespace {

// Held while a new type's code is chosen and its row written, so that two administrators
// adding at once never share a code.
constexpr qint64 kArchiveTypeLock = 7302420;
// Maintains the archive types in S_DALX and derives from a type's code the names of its tables.
// Adding validates the input, picks a code and writes the row under a lock, and creates the type's
// tables after the commit. Renaming and deleting look the type up by name first and then update it
// by DID. Deletion only marks the row, prefixes its name with this text and records it in the
// recycle bin, so the code stays taken. Failures are told to the user here, and callers get just
// the result.
const QString kDeletedPrefix = QStringLiteral("(**已删除@#)");
const QString kTypeColumns = QStringLiteral("DID,CODE,CHNAME,GLMS,HASPRJ,HASVOL,HASCATTABLE,BZ");

// Without a user state the creator, editor and deleter columns receive an empty code.
QString userCode(const Session& s) { return s.state ? s.state->CurrentUser.UserCode : QString(); }

ArchiveType typeOf(const Query& q)
{
    ArchiveType t;
    t.Did = q.integer(QStringLiteral("DID"));
    t.Code = q.integer(QStringLiteral("CODE"));
    t.ChName = q.text(QStringLiteral("CHNAME")).trimmed();
    // Null is tested before the integer read so that a missing mode becomes kNoGlms and is not
    // mistaken for a real mode number.
    t.Glms = q.value(QStringLiteral("GLMS")).isNull() ? kNoGlms : q.integer(QStringLiteral("GLMS"));
    t.HasPrj = q.integer(QStringLiteral("HASPRJ")) == 1;
    t.HasVol = q.integer(QStringLiteral("HASVOL")) == 1;
    t.HasCatTable = q.integer(QStringLiteral("HASCATTABLE")) == 1;
    t.Bz = q.text(QStringLiteral("BZ")).trimmed();
    return t;
}

bool checkName(Session& s, const QString& name)
{
    if (ValueExists(s.db(), QStringLiteral("S_DALX"), QStringLiteral("CHNAME"), name)) {
        MsgInfo(s.prompter, QStringLiteral("对不起，已定义了相同的档案类型名称!"));
        return false;
    }
    return true;
}

}  // namespace

// The position in this list is the stored GLMS value for 0 to 4; the last entry stands for no
// mode. Reordering it would change the meaning of stored rows.
const QStringList& GlmsNames()
{
    static const QStringList names{QStringLiteral("文书档案（传统方式）"), QStringLiteral("文书档案（一事一件）"),
                                   QStringLiteral("科技档案（设计院模式）"), QStringLiteral("照片档案(案卷文件组照说明)"),
                                   QStringLiteral("照片档案(缩略图)"), QStringLiteral("(无)")};
    return names;
}

QString GetGlmsName(int glms)
{
    // Any value outside 0 to 4, kNoGlms included if it lies there, gets the last name "(无)".
    return glms >= 0 && glms <= 4 ? GlmsNames()[glms] : GlmsNames().last();
}

// Builds the levels from the top down, and the file level is always present. A type with code 7,
// volumes, no projects and mode 1 gives 盒 on D_VOL7 and 文件 on D_FILE7; in another mode the first
// is called 案卷 but uses the same table.
QList<ArchiveLevel> TypeLevels(const ArchiveType& t)
{
    const QString c = QString::number(t.Code);
    QList<ArchiveLevel> levels;
    if (t.HasPrj)
        levels.append({QStringLiteral("项目"), QStringLiteral("D_PRJ") + c, 3, QStringLiteral("ProjectTemplate")});
    if (t.HasVol) {
        const bool box = t.Glms == 1;
        levels.append({box ? QStringLiteral("盒") : QStringLiteral("案卷"), QStringLiteral("D_VOL") + c, 2,
                       box ? QStringLiteral("BoxTemplate") : QStringLiteral("VolumeTemplate")});
    }
    levels.append({QStringLiteral("文件"), QStringLiteral("D_FILE") + c, 1, QStringLiteral("FileTemplate")});
    return levels;
}

// Goes by the node text alone and does not consult HasPrj or HasVol. Text that names neither a
// project nor a volume level is treated as the file level, and the text itself is kept as the
// caption. The names and numbers must agree with TypeLevels.
ArchiveLevel LevelOf(const ArchiveType& t, const QString& nodeText)
{
    const QString c = QString::number(t.Code);
    if (nodeText == QStringLiteral("项目"))
        return {nodeText, QStringLiteral("D_PRJ") + c, 3, QStringLiteral("ProjectTemplate")};
    if (nodeText == QStringLiteral("案卷") || nodeText == QStringLiteral("盒"))
        return {nodeText, QStringLiteral("D_VOL") + c, 2,
                nodeText == QStringLiteral("盒") ? QStringLiteral("BoxTemplate") : QStringLiteral("VolumeTemplate")};
    return {nodeText, QStringLiteral("D_FILE") + c, 1, QStringLiteral("FileTemplate")};
}

bool LiveArchiveTypes(Database& db, QList<ArchiveType>& types)
{
    types.clear();
    Query q(db);
    if (!q.open(QStringLiteral("SELECT ") + kTypeColumns + QStringLiteral(" FROM S_DALX WHERE STATUS=0 ORDER BY DID")))
        return false;
    for (; !q.eof(); q.next())
        types.append(typeOf(q));
    return true;
}

// Has no STATUS filter, so it can also find a deleted row by its prefixed name. The output is
// written only for Found, which lets callers tell a failed query from a missing type.
TypeRead ReadArchiveType(Database& db, const QString& name, ArchiveType& type)
{
    Query q(db);
    if (!q.open(QStringLiteral("SELECT ") + kTypeColumns + QStringLiteral(" FROM S_DALX WHERE CHNAME=?"), {name}))
        return TypeRead::Failed;
    if (q.eof())
        return TypeRead::Missing;
    type = typeOf(q);
    return TypeRead::Found;
}

// Walks the codes in ascending order and stops at the first gap: 0, 1, 3 gives 2, and an empty
// table gives 0. Deleted types count as well, since their rows stay in S_DALX. A result of -1
// means the query failed.
int LowestFreeCode(Database& db)
{
    Query q(db);
    if (!q.open(QStringLiteral("SELECT CODE FROM S_DALX ORDER BY CODE")))
        return -1;
    int p = -1;
    for (; !q.eof(); q.next()) {
        const int code = q.integer(QStringLiteral("CODE"));
        if (code > p + 1)
            break;
        // Taking the maximum keeps p in place for repeated codes and for values below zero.
        p = std::max(p, code);
    }
    return p + 1;
}

bool AddArchiveType(Session& s, const ArchiveTypeInput& in, ArchiveType& added, bool* tablesMade)
{
    const QString name = in.Name.trimmed();
    if (name.isEmpty()) {
        MsgInfo(s.prompter, QStringLiteral("请输入档案类型名称!"));
        return false;
    }
    if (in.GlmsIndex < 0) {
        MsgInfo(s.prompter, QStringLiteral("请选择管理模式!"));
        return false;
    }
    if (!checkName(s, name))
        return false;
    Database& db = s.db();
    ArchiveType t;
    t.ChName = name;
    // The list index equals the mode for 0 to 4; the entry "(无)" at index 5 is stored as kNoGlms.
    t.Glms = in.GlmsIndex >= 5 ? kNoGlms : in.GlmsIndex;
    t.HasPrj = in.HasPrj;
    t.HasVol = in.HasVol;
    t.HasCatTable = in.HasCatTable;
    t.Bz = in.Bz.trimmed();
    {
        Transaction tx(db);
        // The lock has to be held before LowestFreeCode runs, because the code is free only as
        // long as no one else inserts one.
        if (!tx.ok() || !TakeLock(db, db.dialect().workLock(kArchiveTypeLock, QStringLiteral("S_DALX")))) {
            MsgWarn(s.prompter, QStringLiteral("档案类型表打开错!"));
            return false;
        }
        // Read again under the lock: another administrator may have added one meanwhile.
        t.Code = LowestFreeCode(db);
        if (t.Code < 0) {
            MsgWarn(s.prompter, QStringLiteral("生成档案类型序号出错!"));
            return false;
        }
        if (!checkName(s, name))
            return false;
        const QDateTime now = GetServerTime(db, s.clock);
        t.Did = InsertNumberedRow(db, QStringLiteral("S_DALX"), [&](int did) {
            return db.exec(QStringLiteral("INSERT INTO S_DALX(DID,CODE,CHNAME,GLMS,HASPRJ,HASVOL,HASCATTABLE,BZ,"
                                          "STATUS,CREATOR,CREATETIME) VALUES(?,?,?,?,?,?,?,?,0,?,?)"),
                           {did, t.Code, t.ChName, t.Glms, int(t.HasPrj), int(t.HasVol), int(t.HasCatTable), t.Bz,
                            userCode(s), db.bindable(now)});
        });
        if (t.Did < 0 || !tx.commit()) {
            MsgWarn(s.prompter, QStringLiteral("添加档案类型出错!"));
            return false;
        }
    }
    // Runs after the commit, so a failure here leaves the new type in place. The function still
    // returns true, and tablesMade is how a caller learns that the tables are missing.
    const bool made = CreateArchiveTypeTables(s, QString::number(t.Code), t.ChName);
    if (!made)
        MsgWarn(s.prompter, QStringLiteral("创建档案类型相关表出错!"));
    if (tablesMade)
        *tablesMade = made;
    added = t;
    return true;
}

bool RenameArchiveType(Session& s, const QString& oldName, const ArchiveTypeInput& in)
{
    const QString name = in.Name.trimmed();
    if (name.isEmpty()) {
        MsgInfo(s.prompter, QStringLiteral("请输入档案类型名称!"));
        return false;
    }
    // An unchanged name skips the check, which would otherwise find the type's own row and refuse
    // an edit of the remark alone.
    if (name != oldName.trimmed() && !checkName(s, name))
        return false;
    Database& db = s.db();
    ArchiveType t;
    const TypeRead read = ReadArchiveType(db, oldName, t);
    if (read != TypeRead::Found) {
        MsgWarn(s.prompter, read == TypeRead::Failed ? QStringLiteral("档案类型表打开错!")
                                                     : QStringLiteral("对不起，该档案类型可能已被删除，无法修改!"));
        return false;
    }
    // Only the name and remark change; code, mode and level flags stay, so the table names remain
    // valid. The count must be exactly 1, which turns a row that vanished since the read into a
    // reported error.
    if (db.execCount(QStringLiteral("UPDATE S_DALX SET CHNAME=?,BZ=?,EDITOR=?,EDITTIME=? WHERE DID=?"),
                     {name, in.Bz.trimmed(), userCode(s), db.bindable(GetServerTime(db, s.clock)), t.Did}) != 1) {
        MsgWarn(s.prompter, QStringLiteral("修改档案类型出错!"));
        return false;
    }
    return true;
}

bool DeleteArchiveType(Session& s, const QString& name)
{
    if (!MsgAsk(s.prompter, QStringLiteral("删除档案类型将会使其下所有信息被删除，确认要删除 ") + name + QStringLiteral(" 吗?")))
        return false;
    Database& db = s.db();
    ArchiveType t;
    const TypeRead read = ReadArchiveType(db, name, t);
    if (read != TypeRead::Found) {
        MsgWarn(s.prompter, read == TypeRead::Failed ? QStringLiteral("档案类型库打开错!")
                                                     : QStringLiteral("该档案类型可能已被删除，无法继续!"));
        return false;
    }
    const QDateTime now = GetServerTime(db, s.clock);
    // The mark, the catalogue-tree rows and the recycle-bin row go together or not at all.
    Transaction tx(db);
    // The && chain stops at the first failing step. The prefix on CHNAME means that looking up the
    // old name no longer finds this row, while the recycle-bin row below keeps the plain name.
    bool ok = tx.ok()
              && db.execCount(QStringLiteral("UPDATE S_DALX SET STATUS=1,DELTOR=?,DELTIME=?,CHNAME=? WHERE DID=?"),
                              {userCode(s), db.bindable(now), kDeletedPrefix + t.ChName, t.Did}) == 1
              && db.exec(QStringLiteral("DELETE FROM S_MLS WHERE LIBCODE=?"), {t.Code});
    if (ok) {
        RecycleBinRow row;
        row.Kind = QStringLiteral("删除档案类型");
        row.LibCode = QString::number(t.Code);
        row.LibName = t.ChName;
        row.SrcId = QString::number(t.Did);
        row.SrcTChName = QStringLiteral("档案类型表");
        row.SrcTEnName = QStringLiteral("S_DALX");
        row.Deletor = userCode(s);
        row.DelTime = now;
        ok = WriteRecycleBin(s, row);
    }
    if (!ok || !tx.commit()) {
        tx.rollback();
        MsgWarn(s.prompter, QStringLiteral("删除档案类型失败!"));
        return false;
    }
    return true;
}

}  // namespace pelor
