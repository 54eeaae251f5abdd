// SPDX-License-Identifier: GPL-3.0-or-later
// The subject-term list P_ZTC as its maintenance window works on it: the listed rows (all, or the
// found ones), adding, changing, deleting and clearing terms, and the term files, one term per
// line (written in GBK; read as UTF-8 when valid, else as GBK).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace pelor {

struct Session;

struct SubjectTerm {
    QString Term;
    QString Bz;
};

class SubjectTermList {
public:
    explicit SubjectTermList(Session& session) : m_s(session) {}

    // Lists every term ("主题词信息库打开错!" on failure, the list then closed).
    bool Open();
    // Lists the terms containing the text.
    bool Find(const QString& text);
    void Close();
    bool IsOpen() const { return m_open; }
    const QList<SubjectTerm>& Rows() const { return m_rows; }
    // The group box caption.
    QString CountCaption() const;
    // Adding reads a closed list again first, so it is always offered.
    bool CanAdd() const { return true; }
    bool CanImport() const { return m_open; }
    bool CanChange() const { return m_open && !m_rows.isEmpty(); }

    // The listed index of the new term, -1 when refused or not stored. A closed list is read
    // again first; a value longer than its column is refused with the field named.
    int Add(const QString& term, const QString& bz);
    bool Modify(int index, const QString& term, const QString& bz);
    // Asks "确信删除？" and deletes the rows in one transaction; false when not done.
    bool Delete(const QList<int>& indexes);
    // Needs the right 主题词维护-清空; asks, empties the table and lists it again.
    bool Clear();

    // The name as the export writes it: ".TXT" appended unless it ends so in any case.
    static QString ExportFileName(const QString& chosen);
    // Writes the listed terms, trimmed, one a line, to the chosen name as ExportFileName makes
    // it (an existing file only after a yes). A term GBK cannot hold stops it before anything is
    // written.
    bool Export(const QString& chosen);
    // Asks, offers to clear a listed table first, and stores every distinct new term of the file
    // in one transaction. A line that is not text or longer than a term refuses the file whole
    // (its line named); a file without a term is refused before the table is cleared. The listed
    // rows are then out of date: the caller lists them again.
    bool Import(const QString& fileName);

private:
    bool list(const QString& sql, const QVariantList& binds);
    bool clearTable(const QString& failure);
    // Whether the row's values fit P_ZTC's columns (told when not).
    bool fits(const SubjectTerm& row);

    Session& m_s;
    QList<SubjectTerm> m_rows;
    bool m_open = false;
};

}  // namespace pelor
