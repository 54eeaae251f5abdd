// SPDX-License-Identifier: GPL-3.0-or-later
// Report archives: password-protected zip files that carry S_REPORT rows between installations,
// a list file rpt.lst and, per report, its field list (.ini) and its layout (.rls).
#pragma once

#include "core/Session.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>

namespace pelor {

// A node of the export tree: grouping and source nodes carry "B<table>G<type>C<code>" ("nil"
// for a missing part), report nodes the report's DID.
struct ReportExportNode {
    QString text;
    QString key;
    qint64 did = -1;  // a report node's DID
    QList<ReportExportNode> children;
    bool isReport() const { return !key.startsWith(QLatin1Char('B')); }
};

// One line of an archive's rpt.lst as the import lists it.
struct ReportArchiveRow {
    qint64 did = 0;
    QString name;
    QString remark;
    QString created;
    QString memberBase;  // the path of its .ini and .rls in the private folder, without extension
};

namespace rptarchive {
QString ListMember();
// The member base "<name>_<did>" with the characters a file name cannot hold, and those GBK
// cannot write, made "_".
QString MemberBase(const QString& name, const QString& did);
// True when an archive member names a file at the archive's top level, not a path.
bool PlainMemberName(const QString& name);
// The archive password: 设置.ini [报表] 报表文件密码, else asked (twice for an export); nothing
// when the user cancels. The value is never stored.
std::optional<QString> Password(const Session& session, bool forExport);
}  // namespace rptarchive

// The export tree: root 报表维护 with its six level-1 nodes and the live reports below the
// first node of their table and type.
ReportExportNode BuildReportExportTree(const Session& session);

class ReportExport {
public:
    explicit ReportExport(const Session& session) : m_session(session) {}
    // 确  定: writes the chosen reports into the archive at path; false after its message.
    bool Export(const QList<qint64>& dids, const QString& path);
    // The private folder the last export worked in (gone once Export returns).
    QString lastFolder() const { return m_lastFolder; }

private:
    bool writeMembers(const QString& folder, const QList<qint64>& dids, QStringList& members,
                      QList<QByteArray>& contents, int& lines);
    void message(const QString& caption, const QString& text);

    Session m_session;
    QString m_lastFolder;
};

class ReportImport {
public:
    ReportImport(const Session& session, qint64 did) : m_session(session), m_did(did) {}
    // 下一步: extracts the archive into a private folder and lists its rpt.lst; false after its
    // message, with nothing extracted left behind.
    bool Open(const QString& path);
    const QList<ReportArchiveRow>& rows() const { return m_rows; }
    // 完成: writes the chosen row over the report; false after its message.
    bool Finish(int row);
    // Removes what was extracted.
    void Discard();
    QString folder() const { return m_lastFolder; }

private:
    bool extract(const QString& path, const QString& password);
    bool readList();
    void message(const QString& text);

    Session m_session;
    qint64 m_did;
    std::unique_ptr<QTemporaryDir> m_dir;
    QList<ReportArchiveRow> m_rows;
    QString m_lastFolder;
};

}  // namespace pelor
