// SPDX-License-Identifier: GPL-3.0-or-later
#include "BatchAttach.h"

#include "AttachTexts.h"
#include "core/DbRoutines.h"
#include "core/FunctionRights.h"
#include "core/GridAccess.h"
#include "core/LocalFiles.h"
#include "core/Lookups.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/UserState.h"
#include "core/WorkFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace pelor {

namespace {

QString Text(const char* s) { return QString::fromUtf8(s); }

const QRegularExpression& AutoNumberForm()
{
    static const QRegularExpression re(QStringLiteral("^!\\((-?\\d+),(\\d+)\\)$"));
    return re;
}

const QRegularExpression& FieldPartForm()
{
    static const QRegularExpression re(QStringLiteral("^\\$(.*)\\((\\d+),(\\d+)\\)$"));
    return re;
}

// The progress trace of a run, in the private work folder.
void Trace(const QString& step)
{
    WriteTextFile(QDir(EnsureWorkTempDir()).filePath(QStringLiteral("test.txt")), step);
}

bool HasSeparator(const QString& value)
{
    return value.contains(u'/') || value.contains(u'\\');
}

}  // namespace

QString AutoNumberTerm(int start, int width)
{
    return QStringLiteral("!(%1,%2)").arg(start).arg(width);
}

QString FieldTerm(const QString& name) { return QStringLiteral("$") + name; }

QString FieldPartTerm(const QString& name, int from, int count)
{
    return QStringLiteral("$%1(%2,%3)").arg(name).arg(from).arg(count);
}

QString TextTerm(const QString& text) { return QStringLiteral("%") + text; }

QString TermShownAs(const QString& term)
{
    if (const auto m = AutoNumberForm().match(term); m.hasMatch())
        return m.captured(2) == QLatin1String("0") ? QStringLiteral(" 自动编号(%1)").arg(m.captured(1))
                                                    : QStringLiteral(" 自动编号(%1,%2)").arg(m.captured(1), m.captured(2));
    if (term.startsWith(u'$') || term.startsWith(u'%'))
        return QStringLiteral(" ") + term.mid(1);
    return QStringLiteral(" ") + term;
}

std::optional<QString> EvaluateTerms(const QStringList& terms, int ordinal,
                                     const std::function<std::optional<QString>(const QString&)>& fieldValue,
                                     QString* missing)
{
    QString value;
    for (const QString& term : terms) {
        if (const auto m = AutoNumberForm().match(term); m.hasMatch()) {
            const QString number = QString::number(m.captured(1).toLongLong() + ordinal);
            const int width = m.captured(2).toInt();
            value += width > number.size() ? number.rightJustified(width, u'0') : number;
        } else if (term.startsWith(u'$')) {
            QString name = term.mid(1);
            int from = 0, count = -1;
            if (const auto m = FieldPartForm().match(term); m.hasMatch()) {
                name = m.captured(1);
                from = m.captured(2).toInt();
                count = m.captured(3).toInt();
            }
            const std::optional<QString> v = fieldValue(name);
            if (!v) {
                if (missing)
                    *missing = name;
                return std::nullopt;
            }
            value += count < 0 ? *v : v->mid(std::max(from, 1) - 1, count);
        } else if (term.startsWith(u'%')) {
            value += term.mid(1);
        }
    }
    return value;
}

bool NameMatches(const QString& name, const QString& value, MatchKind kind)
{
    if (HasSeparator(value))
        return false;
    const QString n = name.toCaseFolded();
    const QString v = value.toCaseFolded();
    switch (kind) {
    case MatchKind::Whole:
        // value + ".*": the name without its extension (or with none) is the value.
        return n == v || (n.startsWith(v) && n.size() > v.size() && n.at(v.size()) == u'.');
    case MatchKind::Prefix:
        return n.startsWith(v);
    case MatchKind::Contains:
        return n.contains(v);
    }
    return false;
}

FolderIndex::FolderIndex(const QString& folder, bool subfolders)
{
    // Each folder's entries, then its subfolders in the order they were listed, depth first.
    std::vector<QString> pending{folder};
    while (!pending.empty()) {
        const QString dir = pending.back();
        pending.pop_back();
        std::vector<QString> below;
        QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        while (it.hasNext()) {
            it.next();
            const QFileInfo info = it.fileInfo();
            if (info.isDir()) {
                if (subfolders && !info.isSymLink())
                    below.push_back(info.filePath());
                continue;
            }
            m_sorted.emplace_back(info.fileName().toCaseFolded(), int(m_paths.size()));
            m_paths.push_back(info.filePath());
        }
        pending.insert(pending.end(), below.rbegin(), below.rend());
    }
    std::sort(m_sorted.begin(), m_sorted.end());
}

QStringList FolderIndex::match(const QString& value, MatchKind kind) const
{
    if (HasSeparator(value))
        return {};
    const QString v = value.toCaseFolded();
    std::vector<int> hits;
    if (kind == MatchKind::Contains) {
        for (const auto& [name, at] : m_sorted)
            if (name.contains(v))
                hits.push_back(at);
    } else {
        // Names beginning with the value lie together in the sorted list.
        auto it = std::lower_bound(m_sorted.begin(), m_sorted.end(), std::make_pair(v, -1));
        for (; it != m_sorted.end() && it->first.startsWith(v); ++it)
            if (kind == MatchKind::Prefix || it->first.size() == v.size() || it->first.at(v.size()) == u'.')
                hits.push_back(it->second);
    }
    std::sort(hits.begin(), hits.end());
    QStringList out;
    out.reserve(qsizetype(hits.size()));
    for (int at : hits)
        out << m_paths[size_t(at)];
    return out;
}

bool MayOpenBatchAttach(Session& s, const QString& recordTable, GridAccess* grid)
{
    if (!HasFunctionRight(s, StateOf(s).CurrentUser.DID, QStringLiteral("挂接电子文件"), kAnyLibrary)) {
        MsgInfo(s.prompter, Text(attachtexts::kNoRight));
        return false;
    }
    if (recordTable.trimmed().isEmpty() || !grid || grid->SelectedCount() < 1) {
        MsgInfo(s.prompter, Text(attachtexts::kSelectRowsFirst));
        return false;
    }
    return grid->SelectedCount() != 1 || MsgAsk(s.prompter, Text(attachtexts::kOneRowAsk));
}

int ManagementModeOf(Session& s, const QString& libCode)
{
    if (libCode.contains(QLatin1String("QT"), Qt::CaseInsensitive))
        return -1;
    bool number = false;
    const int code = libCode.toInt(&number);
    if (!number)
        return -1;
    bool ok = false;
    const QVariant v = s.db().scalar(QStringLiteral("SELECT GLMS FROM S_DALX WHERE CODE=?"), {code}, &ok);
    return ok && v.isValid() && !v.isNull() ? v.toInt() : -1;
}

bool RunBatchAttach(Session& s, const BatchRequest& r, GridAccess& grid, UploadProgress& window, QStringList* triples)
{
    QString folder = r.folder.trimmed();
    if (!folder.endsWith(u'/') && !folder.endsWith(u'\\'))
        folder += u'/';
    if (folder.size() < 2 || !QFileInfo(folder).isDir()) {
        MsgInfo(s.prompter, Text(attachtexts::kFolderWrong));
        return false;
    }
    if (r.terms.isEmpty()) {
        MsgInfo(s.prompter, Text(attachtexts::kNoExpression));
        return false;
    }
    QString libCode;
    int level = 0;
    ParseTableName(r.recordTable, libCode, level);
    const int rows = grid.SelectedCount();
    auto bar = [&](int maximum, int position) {
        if (r.bar)
            r.bar(maximum, position);
    };
    bar(rows + 5, 1);
    const FolderIndex index(folder, r.subfolders);
    QStringList list;
    std::vector<int> dids;
    QString missing;
    bool attachedColumn = false;
    {
        DisplaySuspension still(grid);
        for (int i = 0; i < rows; ++i) {
            if (!grid.GoToSelected(i))
                break;
            Trace(QStringLiteral("1"));
            bar(-1, i + 2);
            if (i == 0)
                attachedColumn = grid.CurrentValue(QStringLiteral("ATTACHED")).isValid();
            const int did = grid.CurrentDid();
            dids.push_back(did);
            const std::optional<QString> value =
                EvaluateTerms(r.terms, i, [&](const QString& name) -> std::optional<QString> {
                    const QVariant v = grid.CurrentValue(name);
                    if (!v.isValid())
                        return std::nullopt;
                    return v.toString();
                }, &missing);
            if (!value) {
                MsgWarn(s.prompter, QStringLiteral("Field '%1' not found").arg(missing));
                return false;
            }
            for (const QString& path : index.match(*value, r.kind))
                list << QString::number(did) << path << QString();
        }
    }
    if (triples)
        *triples = list;
    bar(int(list.size() / 3) + 5, 5);
    Trace(QStringLiteral("2"));
    AttachRequest a;
    a.libCode = libCode;
    a.configName = r.configName;
    a.list = list;
    a.writeLog = true;
    a.label = r.label;
    a.bar = [&](int position) { bar(-1, position); };
    if (ManagementModeOf(s, libCode) == 4)
        a.thumbnail = r.thumbnail;
    AttachEFile(s, a, window);
    // The rows that have live files now: one statement for a block of rows.
    const QString indexTable = QStringLiteral("E_FILE") + libCode;
    if (attachedColumn && IsPlainIdentifier(r.recordTable) && IsPlainIdentifier(indexTable)) {
        constexpr size_t kBlock = 500;
        for (size_t from = 0; from < dids.size(); from += kBlock) {
            const size_t to = std::min(dids.size(), from + kBlock);
            QStringList marks;
            QVariantList binds;
            for (size_t i = from; i < to; ++i) {
                marks << QStringLiteral("?");
                binds << dids[i];
            }
            s.db().exec(QStringLiteral("UPDATE %1 SET ATTACHED=1 WHERE DID IN (%2) AND EXISTS (SELECT 1 FROM %3 E "
                                       "WHERE E.PID=%1.DID AND E.STATUS=0)")
                            .arg(r.recordTable, marks.join(u','), indexTable),
                        binds);
            Trace(QStringLiteral("3"));
        }
    }
    Trace(QStringLiteral("99"));
    return true;
}

}  // namespace pelor
