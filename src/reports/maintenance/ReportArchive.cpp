// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/maintenance/ReportArchive.h"

#include "core/IniFile.h"
#include "core/Query.h"
#include "core/Text.h"
#include "core/UserState.h"
#include "core/WorkFolder.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <zip.h>

namespace pelor {

namespace {

// Lists the stored reports as a tree, packs chosen S_REPORT rows into an encrypted zip, and writes
// one row from such a zip over an existing report. Export turns the rows into files in a private
// folder and the same bytes in memory, then zips the bytes. Import takes two steps that share
// m_dir and m_rows: Open extracts and lists the archive, and Finish needs that result to update
// the database. The two sides agree on the tab-separated list rpt.lst, on MemberBase for naming a
// report's files, and on .ini for STAITEM and .rls for RPTITEM.
const QString kNil = QStringLiteral("nil");

QString Key(const QString& table, const QString& type, const QString& code = kNil)
{
    return QStringLiteral("B") + table + QStringLiteral("G") + type + QStringLiteral("C") + code;
}

ReportExportNode Node(const QString& text, const QString& table = kNil, const QString& type = kNil,
                      const QString& code = kNil)
{
    return {text, Key(table, type, code), -1, {}};
}

// The key's table and type: between the first "B" and "G", and the first "G" and "C".
QString KeyPart(const QString& key, QChar from, QChar to)
{
    // For BW_QT1G0Cnil the pair B, G gives W_QT1 and the pair G, C gives 0.
    const int a = key.indexOf(from);
    const int b = key.indexOf(to, a + 1);
    return a < 0 || b < 0 ? QString() : key.mid(a + 1, b - a - 1);
}

// The first node in tree order for each (table, type); grouping nodes offer nothing.
void IndexNodes(ReportExportNode& n, QHash<QString, ReportExportNode*>& index)
{
    const QString table = KeyPart(n.key, QLatin1Char('B'), QLatin1Char('G'));
    const QString type = KeyPart(n.key, QLatin1Char('G'), QLatin1Char('C'));
    if (type != kNil) {
        const QString k = table + QLatin1Char('\t') + type;
        // The index keeps addresses inside the tree, so a list that holds indexed nodes must not
        // grow or be replaced while the index is in use.
        if (!index.contains(k))
            index.insert(k, &n);
    }
    for (ReportExportNode& c : n.children)
        IndexNodes(c, index);
}

// A value of an rpt.lst line: trimmed, and kept on one field of one line.
QString ListValue(const QVariant& v)
{
    QString s = TrimLow(v.toString());
    // A tab or line break inside a value would shift the fields or split the line when readList
    // takes it apart.
    for (QChar& c : s)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return s;
}

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // Success needs the full byte count and a flush, so a full disk is reported instead of leaving
    // a short file unnoticed.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush();
}

std::unique_ptr<QTemporaryDir> PrivateFolder()
{
    const QString work = EnsureWorkTempDir();
    if (work.isEmpty())
        return nullptr;
    // The X's are replaced by random characters, and the folder is removed with its contents when
    // the object is destroyed.
    auto dir = std::make_unique<QTemporaryDir>(QDir(work).filePath(QStringLiteral("Rpt-XXXXXX")));
    if (!dir->isValid())
        return nullptr;
    return dir;
}

const QString kInfo = QStringLiteral("详细资料");

}  // namespace

namespace rptarchive {

QString ListMember() { return QStringLiteral("rpt.lst"); }

QString MemberBase(const QString& name, const QString& did)
{
    QString s = TrimLow(name) + QLatin1Char('_') + TrimLow(did);
    static const QString kBad = QStringLiteral("/\\:*?\"<>|");
    // Example: name a/b with DID 12 gives a_b_12. The DID keeps reports of the same name apart.
    for (QChar& c : s)
        if (c.unicode() < 0x20 || kBad.contains(c) || !GbkEncodes(QString(c)))
            c = QLatin1Char('_');
    return s;
}

bool PlainMemberName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // extract joins the name to its folder, so separators and the colon, which can mark a drive on
    // Windows, are refused.
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':'))
            return false;
    return true;
}

std::optional<QString> Password(const Session& session, bool forExport)
{
    const QString set = ReadIniString(QDir(session.programDir).filePath(QStringLiteral("设置.ini")),
                                      QStringLiteral("报表"), QStringLiteral("报表文件密码"));
    if (!set.isEmpty())
        return set;
    std::optional<QString> typed = session.prompter.password(
        forExport ? QStringLiteral("导出报表") : QStringLiteral("导入报表"), QStringLiteral("报表文件密码"), forExport);
    // An empty entry counts as a cancel, so callers get either nothing or a password with at least
    // one character.
    if (typed && typed->isEmpty())
        return std::nullopt;
    return typed;
}

}  // namespace rptarchive

ReportExportNode BuildReportExportTree(const Session& session)
{
    Database& db = session.db();
    ReportExportNode root = Node(QStringLiteral("报表维护"));
    ReportExportNode types = Node(QStringLiteral("档案类型报表"));
    {
        Query q(db);
        if (q.open(QStringLiteral("SELECT * FROM S_DALX WHERE STATUS=0")))
            for (; !q.eof(); q.next()) {
                const QString code = TrimLow(q.text(QStringLiteral("code")));
                ReportExportNode t = Node(TrimLow(q.text(QStringLiteral("chname"))));
                if (q.value(QStringLiteral("hasprj")).toInt() == 1)
                    t.children << Node(QStringLiteral("项目"), QStringLiteral("D_PRJ") + code, QStringLiteral("0"), code);
                if (q.value(QStringLiteral("hasvol")).toInt() == 1)
                    t.children << Node(QStringLiteral("案卷"), QStringLiteral("D_VOL") + code, QStringLiteral("0"), code);
                t.children << Node(QStringLiteral("文件"), QStringLiteral("D_FILE") + code, QStringLiteral("0"), code);
                types.children << t;
            }
    }
    ReportExportNode docs = Node(QStringLiteral("文件统计项"));
    docs.children << Node(QStringLiteral("发文管理"), QStringLiteral("W_QT1"), QStringLiteral("0"))
                  << Node(QStringLiteral("收文管理"), QStringLiteral("W_QT2"), QStringLiteral("0"))
                  << Node(QStringLiteral("其他文件"), QStringLiteral("W_QT3"), QStringLiteral("0"));
    ReportExportNode topics = Node(QStringLiteral("专题信息统计项"));
    {
        Query q(db);
        if (q.open(QStringLiteral("SELECT * FROM S_ztkml ")))
            for (; !q.eof(); q.next())
                topics.children << Node(TrimLow(q.text(QStringLiteral("ztkmc"))),
                                        QStringLiteral("T_ZTK") + TrimLow(q.text(QStringLiteral("did"))),
                                        QStringLiteral("4"));
    }
    ReportExportNode fixed = Node(QStringLiteral("固定统计项"));
    fixed.children << Node(QStringLiteral("借阅"), QStringLiteral("S_BORROW"), QStringLiteral("2"))
                   << Node(QStringLiteral("销毁"), QStringLiteral("S_DESTORY"), QStringLiteral("3"));
    root.children << types << docs << topics << Node(QStringLiteral("自定义统计项"), kNil, QStringLiteral("4")) << fixed
                  << Node(QStringLiteral("报表模板"), kNil, QStringLiteral("1"));

    // Indexed after the whole tree is joined, since << copies nodes and addresses taken earlier
    // would point at the local originals.
    QHash<QString, ReportExportNode*> index;
    IndexNodes(root, index);
    Query q(db);
    if (q.open(QStringLiteral("SELECT DID,RPTNAME,SRCTBL,RPTTYPE FROM S_REPORT WHERE STATUS=0 ORDER BY SRCTBL")))
        for (; !q.eof(); q.next()) {
            // Same form as in IndexNodes, for example W_QT1, a tab and 0. A null RPTTYPE converts
            // to 0.
            const QString k = TrimLow(q.value(2).toString()) + QLatin1Char('\t') + QString::number(q.value(3).toInt());
            // A report with no matching node is left out. The key of a report node is its bare
            // DID, which isReport tells from the leading B of the other nodes.
            if (ReportExportNode* n = index.value(k))
                n->children << ReportExportNode{TrimLow(q.value(1).toString()), QString::number(q.value(0).toLongLong()),
                                                q.value(0).toLongLong(), {}};
        }
    return root;
}

void ReportExport::message(const QString& caption, const QString& text)
{
    m_session.prompter.message(caption, text, BoxIcon::Information);
}

bool ReportExport::writeMembers(const QString& folder, const QList<qint64>& dids, QStringList& members,
                                QList<QByteArray>& contents, int& lines)
{
    QStringList numbers;
    // The ids are 64-bit integers, so the text placed in the SQL holds just numbers and commas.
    // The list must not be empty, which Export checks first.
    for (qint64 d : dids)
        numbers << QString::number(d);
    Query q(m_session.db());
    if (!q.open(QStringLiteral("SELECT DID,RPTNAME,BZ,CREATETIME,SRCTBL,SQLSTR,STAITEM,RPTITEM FROM S_REPORT WHERE DID IN (") +
                numbers.join(QLatin1Char(',')) + QLatin1Char(')')))
        return false;
    QStringList list;
    const QDir dir(folder);
    for (; !q.eof(); q.next()) {
        const QString did = QString::number(q.value(0).toLongLong());
        const QDateTime created = AsDateTime(q.value(3));
        // Six fields: DID, name, remark, creation time, source table, SQL. readList uses the first
        // four. An invalid time leaves an empty field, so the later ones keep their place.
        list << QStringList{did, ListValue(q.value(1)), ListValue(q.value(2)),
                            created.isValid() ? created.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) : QString(),
                            ListValue(q.value(4)), ListValue(q.value(5))}
                    .join(QLatin1Char('\t'));
        const QString base = rptarchive::MemberBase(q.value(1).toString(), did);
        const QByteArray fields = q.value(6).toByteArray();
        const QByteArray layout = q.value(7).toByteArray();
        for (const auto& [bytes, ext] : {std::pair{fields, QStringLiteral(".ini")}, std::pair{layout, QStringLiteral(".rls")}}) {
            // An empty column gets no member, and Finish then leaves that column of the target
            // report as it is.
            if (bytes.isEmpty())
                continue;
            if (!WriteBytes(dir.filePath(base + ext), bytes))
                return false;
            // members and contents grow together, because Export pairs them by index.
            members << base + ext;
            contents << bytes;
        }
    }
    lines = list.size();
    members.prepend(rptarchive::ListMember());
    contents.prepend(ToGbk(list.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    return WriteBytes(dir.filePath(rptarchive::ListMember()), contents.first());
}

bool ReportExport::Export(const QList<qint64>& dids, const QString& path)
{
    if (dids.isEmpty()) {
        message(QStringLiteral("提示信息"), QStringLiteral("请指定要导出的报表！"));
        return false;
    }
    if (TrimLow(path).isEmpty()) {
        message(kInfo, QStringLiteral("请指定报表要导出的路径目录！"));
        return false;
    }
    // Asked before the folder is made, so a cancel ends the export without files and without a
    // message.
    const std::optional<QString> password = rptarchive::Password(m_session, true);
    if (!password)
        return false;
    const QString failed = QStringLiteral("生成报表文件错误，请确认指定路径是否正确！");
    std::unique_ptr<QTemporaryDir> dir = PrivateFolder();
    if (!dir) {
        message(kInfo, failed);
        return false;
    }
    m_lastFolder = dir->path();
    QStringList members;
    QList<QByteArray> contents;
    int lines = 0;
    if (!writeMembers(dir->path(), dids, members, contents, lines)) {
        message(kInfo, failed);
        return false;
    }

    int error = 0;
    // ZIP_TRUNCATE makes an existing file at path count as empty, so the archive is replaced
    // rather than added to.
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    bool ok = za != nullptr;
    const QByteArray secret = ToGbk(*password);
    // The zip sources do not copy their buffers, and libzip reads them in zip_close, so contents
    // must stay unchanged until then.
    for (int i = 0; ok && i < members.size(); ++i) {
        // The bytes just written to the folder, zipped from memory rather than read back.
        zip_source_t* src = zip_source_buffer(za, contents[i].constData(), static_cast<zip_uint64_t>(contents[i].size()), 0);
        const QByteArray name = ToGbk(members[i]);
        // The names are GBK bytes. The CP437 flag has them stored as given, without the UTF-8
        // mark, and extract reads them back raw.
        const zip_int64_t at = src ? zip_file_add(za, name.constData(), src, ZIP_FL_ENC_CP437 | ZIP_FL_OVERWRITE) : -1;
        if (at < 0) {
            // zip_file_add takes over the source on success; after a failure it is still the
            // caller's to free.
            if (src)
                zip_source_free(src);
            ok = false;
        } else {
            ok = zip_file_set_encryption(za, static_cast<zip_uint64_t>(at), ZIP_EM_TRAD_PKWARE, secret.constData()) == 0;
        }
    }
    if (za) {
        // zip_close frees the archive on success. When it fails, or was skipped, zip_discard must
        // free it.
        if (ok)
            ok = zip_close(za) == 0;
        if (!ok)
            zip_discard(za);
    }
    if (!ok) {
        message(kInfo, failed);
        return false;
    }
    // Removes the unencrypted files before the message box waits for the user.
    dir.reset();
    message(kInfo, QStringLiteral("生成报表文件") + path + QStringLiteral(",导出") + QString::number(lines) + QStringLiteral("个报表！"));
    return true;
}

void ReportImport::message(const QString& text)
{
    m_session.prompter.message(QStringLiteral("详细信息"), text, BoxIcon::Information);
}

void ReportImport::Discard()
{
    m_dir.reset();
    m_rows.clear();
}

bool ReportImport::extract(const QString& path, const QString& password)
{
    int error = 0;
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!za)
        return false;
    const QByteArray secret = ToGbk(password);
    const QDir dir(m_dir->path());
    bool ok = true;
    const zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; ok && i < n; ++i) {
        const char* raw = zip_get_name(za, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        const QString name = raw ? DecodeLocalText(QByteArray(raw)) : QString();
        // A member without a name arrives here as an empty string. One refused name rejects the
        // whole archive.
        if (!rptarchive::PlainMemberName(name)) {
            ok = false;
            break;
        }
        zip_file_t* f = zip_fopen_index_encrypted(za, static_cast<zip_uint64_t>(i), 0, secret.constData());
        if (!f) {
            ok = false;
            break;
        }
        QByteArray bytes;
        char buffer[65536];
        zip_int64_t got = 0;
        while ((got = zip_fread(f, buffer, sizeof buffer)) > 0)
            bytes.append(buffer, static_cast<qsizetype>(got));
        // zip_fclose comes first so that the handle is released whatever happened. got is negative
        // after a read or checksum error, which also catches a wrong password that
        // zip_fopen_index_encrypted let through.
        ok = zip_fclose(f) == 0 && got == 0 && WriteBytes(dir.filePath(name), bytes);
    }
    zip_discard(za);
    return ok;
}

bool ReportImport::readList()
{
    const QDir dir(m_dir->path());
    QString list;
    for (const QString& f : dir.entryList(QDir::Files))
        if (f.compare(rptarchive::ListMember(), Qt::CaseInsensitive) == 0)
            list = dir.filePath(f);
    QFile f(list);
    if (list.isEmpty() || !f.open(QIODevice::ReadOnly))
        return false;
    for (QString line : DecodeLocalText(f.readAll()).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // The exported list ends with a line break, so the split yields a blank last line.
        if (TrimLow(line).isEmpty())
            continue;
        const QStringList v = line.split(QLatin1Char('\t'));
        bool number = false;
        const qint64 did = v.value(0).trimmed().toLongLong(&number);
        // One bad line fails the whole list, and Open then clears the rows added before it. The
        // number 17, a name and two empty fields still pass, since empty fields count.
        if (!number || v.size() < 4)
            return false;
        m_rows.append({did, v[1], v[2], v[3], dir.filePath(rptarchive::MemberBase(v[1], QString::number(did)))});
    }
    return true;
}

bool ReportImport::Open(const QString& path)
{
    Discard();
    if (path.isEmpty()) {
        message(QStringLiteral("电子文件导入地址不能为空！"));
        return false;
    }
    if (!QFileInfo(path).isFile()) {
        message(QStringLiteral("请确认电子文件是否存在！"));
        return false;
    }
    const std::optional<QString> password = rptarchive::Password(m_session, false);
    if (!password)
        return false;
    m_dir = PrivateFolder();
    if (m_dir)
        m_lastFolder = m_dir->path();
    if (!m_dir || !extract(path, *password) || !readList()) {
        Discard();
        message(QStringLiteral("请确认电子文件格式是否正确！"));
        return false;
    }
    return true;
}

bool ReportImport::Finish(int row)
{
    if (row < 0 || row >= m_rows.size()) {
        message(QStringLiteral("请选择要导入的报表！"));
        return false;
    }
    const ReportArchiveRow& r = m_rows[row];
    Database& db = m_session.db();
    // The placeholders must stay in step with binds: four here, then the columns found by the
    // loop, then the DID.
    QString sql = QStringLiteral("UPDATE S_REPORT SET BZ=?, SQLCHANGED=0, CREATOR=?, CREATETIME=?, SQLSTR=?");
    // The remark comes from the archive, but the time stored is today at midnight, not the
    // archived one.
    QVariantList binds{r.remark, m_session.state ? m_session.state->CurrentUser.UserCode : QString(),
                       db.bindable(QDateTime(m_session.clock.now().date(), QTime(0, 0))), QString()};
    for (const auto& [column, ext] : {std::pair{QStringLiteral("STAITEM"), QStringLiteral(".ini")},
                                      std::pair{QStringLiteral("RPTITEM"), QStringLiteral(".rls")}}) {
        QFile f(r.memberBase + ext);
        if (!f.exists())
            continue;
        if (!f.open(QIODevice::ReadOnly)) {
            message(QStringLiteral("请确认电子文件格式是否正确！"));
            return false;
        }
        sql += QStringLiteral(", ") + column + QStringLiteral("=?");
        binds << QVariant(f.readAll());
    }
    sql += QStringLiteral(" WHERE DID=?");
    // The target is the report given to the constructor; the archive's own DID serves to find its
    // files.
    binds << m_did;
    // On failure the extracted files and rows stay, so Finish can be called again without a new
    // Open.
    if (db.execCount(sql, binds) <= 0) {
        message(QStringLiteral("查找不到该报表！"));
        return false;
    }
    // Empties m_rows, so r must not be used after this.
    Discard();
    return true;
}

}  // namespace pelor
