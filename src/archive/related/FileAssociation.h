// SPDX-License-Identifier: GPL-3.0-or-later
// File association: the keywords of a record's title, the records of every library whose titles
// hold enough of them (counted per library on a worker connection), the forced links of S_GL,
// and the keyword search over the text fields of every library.
#pragma once

#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <atomic>
#include <memory>
#include <thread>

namespace pelor {

class Database;
struct ConnectTarget;
struct Session;

// The title after the stop words have gone (each at its first occurrence, in their order).
QString RemoveStopWords(const QString& title);
// Runs of ASCII letters and digits are one keyword, every other character not blank one of its
// own; a title of one character or none has none. Duplicates stay.
QStringList TitleKeywords(const QString& title);
// (n + 1) / 2.
int StartThreshold(int keywords);

// One library searched, in order: per archive type its volume table (with volumes) and its file
// table, then the document libraries.
struct RelatedLibrary {
    QString table;
    QString label;  // "<CHNAME>-案卷", "<CHNAME>-文件", "文件库-<WJKMC>"
    bool volume = false;
};
QList<RelatedLibrary> RelatedLibraries(Database& db);

struct AutomaticRow {
    QString title, label, table;
    int count = 0;
    int percent = 0;  // count * 100 / keywords
    bool volume = false;
};

// The statement counting, per title, the keywords it holds, with its bound patterns (escaped for
// " ESCAPE '\'", which escapeClause names; PostgreSQL's LIKE takes that escape without it).
struct BoundSql {
    QString sql;
    QVariantList binds;
};
BoundSql AutomaticListStatement(const QString& table, const QString& label, const QStringList& keywords,
                                int threshold, bool escapeClause = true);

// Runs the automatic list on a connection of its own on a worker thread, one library at a time;
// a cancel is seen between libraries and keeps the rows found so far.
class AutomaticListJob {
public:
    AutomaticListJob(const ConnectTarget& target, QList<RelatedLibrary> libraries, QStringList keywords,
                     int threshold);
    ~AutomaticListJob();
    void start();
    void cancel() { m_cancel = true; }
    bool finished() const { return m_finished; }
    bool failed() const { return m_failed; }
    // The label of the library being searched.
    QString currentLabel() const;
    // The rows found since the last call.
    QList<AutomaticRow> takeRows();
    // Blocks until the job has ended (tests and the window's close).
    void wait();

private:
    void run();

    std::unique_ptr<ConnectTarget> m_target;
    QList<RelatedLibrary> m_libraries;
    QStringList m_keywords;
    int m_threshold;
    std::atomic_bool m_cancel{false}, m_finished{false}, m_failed{false};
    mutable QMutex m_mutex;
    QString m_label;
    QList<AutomaticRow> m_rows;
    std::thread m_thread;
};

// The same on the caller's thread (benchmarks; the job's own loop).
bool RunAutomaticList(Database& db, const QList<RelatedLibrary>& libraries, const QStringList& keywords,
                      int threshold, QList<AutomaticRow>& rows, const std::atomic_bool* cancel = nullptr);

// The record shown, and the far end of a forced link.
struct RelatedRecord {
    QString table;
    int did = 0;
    QString name;  // library caption
    QString title;
};

struct ForcedLink {
    RelatedRecord other;
    int glid = 0;
};

// The links from and to the record, from both ends.
QList<ForcedLink> ForcedLinks(Database& db, const QString& table, int did);

enum class AddLinkResult { Added, AlreadyChosen, Failed };
// Adds the link source -> destination unless the list already holds destination.
AddLinkResult AddForcedLink(Database& db, const RelatedRecord& source, const RelatedRecord& destination,
                            QList<ForcedLink>& links);
bool RemoveForcedLink(Database& db, int glid);

// The first of the title fields a row has: 题名, 正题名, 标题, 文件标题, 样本题名.
QString FirstTitleField(const QStringList& chineseNames);

// The keyword search: the hit nodes of the result tree.
struct HitNode {
    QString table;
    QString typeName;   // the archive type's CHNAME, empty for a document library
    QString nodeText;   // "案卷", "文件", <CHNAME> or <WJKMC>, without its count
    QString select;     // SELECT  DID,<FIELDNAME> AS <CHNAME>,… FROM <table>
    QString condition;  // with ? for each bound pattern
    QVariantList binds;
    QStringList fields; // the text fields the keyword is sought in
    int count = 0;
    // The DSTNAME of a link to a row of this node.
    QString linkName() const;
};

// Base condition of the user's fonds (empty: none).
QList<HitNode> KeywordSearch(Database& db, const QString& keyword, const QString& fonds);
// 结果中检索: narrows each node by the new keyword; nodes without hits are dropped.
bool SearchWithinResults(Database& db, QList<HitNode>& nodes, const QString& keyword);

}  // namespace pelor
