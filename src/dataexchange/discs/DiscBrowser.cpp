// SPDX-License-Identifier: GPL-3.0-or-later
#include "DiscBrowser.h"

#include "core/Dialect.h"
#include "core/Text.h"

namespace pelor {

namespace {

// Works out which grids, tables and labels a show mode has, and builds the row conditions of those
// grids. ChooseNode stores the base, node and row filters that the later calls build on.
// ChooseRange, ChooseClass and LeaveClassTab each change one part and then rebuild all conditions
// through ApplyFilters, which refuses while there is no base. A part that does not restrict
// anything is held as 1=1, so the And chains stay valid.
const QString kAll = QStringLiteral("1=1");

// Empty parts at the front add no And, but a later empty part would leave one with nothing after
// it, so callers pass kAll for a missing filter.
QString join(std::initializer_list<QString> parts)
{
    QString out;
    for (const QString& p : parts) {
        if (!out.isEmpty())
            out += QStringLiteral(" And ");
        out += p;
    }
    return out;
}

QString orAll(const QString& filter) { return filter.trimmed().isEmpty() ? kAll : filter; }

// An empty code and a bare "%" both stand for the whole class tree, that is, no class condition.
bool isRootClass(const QString& code) { return code.isEmpty() || code == QLatin1String("%"); }

}  // namespace

// An unknown mode gives a view with valid false and no tables. Mode "11" with type code 3 gives
// D_PRJ3, D_VOL3 and D_FILE3.
DiscBrowserView DiscBrowserViewOf(const QString& showMode, int typeCode, int glms)
{
    DiscBrowserView v;
    const ModeGrids g = GridsOfMode(showMode);
    if (!g.valid)
        return v;
    v.valid = true;
    v.project = g.project;
    v.volume = g.volume;
    v.file = true;
    const QString code = QString::number(typeCode);
    if (v.project)
        v.projectTable = (showMode == QLatin1String("10") ? QStringLiteral("D_Prj") : QStringLiteral("D_PRJ")) + code;
    if (v.volume)
        v.volumeTable = QStringLiteral("D_VOL") + code;
    v.fileTable = QStringLiteral("D_FILE") + code;
    if (showMode == QLatin1String("11")) {
        v.upperLabel = QStringLiteral("项目内案卷");
        v.fileLabel = QStringLiteral("案卷内文件");
    } else if (showMode == QLatin1String("10")) {
        v.upperLabel = QStringLiteral("项目");
        v.fileLabel = QStringLiteral("项目内文件");
    } else if (showMode == QLatin1String("01")) {
        // glms changes only the labels of this mode, not its tables.
        v.upperLabel = glms == 1 ? QStringLiteral("盒") : QStringLiteral("案卷");
        v.fileLabel = glms == 1 ? QStringLiteral("盒内文件") : QStringLiteral("案卷内文件");
    } else {
        v.fileLabel = QStringLiteral("文件");
    }
    return v;
}

// Stores its arguments for later ApplyFilters calls, but the limits it returns leave out the range
// and the class. In mode "11" only the project grid is tied to the node; volumes and files get the
// base and their own filter.
DiscGridLimits DiscBrowserFilters::ChooseNode(const QString& showMode, const QString& fonds, const QString& nodeCondition,
                                              const QString& projectFilter, const QString& volumeFilter,
                                              const QString& fileFilter)
{
    m_mode = showMode;
    m_base = BaseLimitText(*m_d, QStringLiteral("STATUS=0 AND ATTR=0"), fonds);
    m_node = NodeConditionText(nodeCondition);
    m_projectFilter = orAll(projectFilter);
    m_volumeFilter = orAll(volumeFilter);
    m_fileFilter = orAll(fileFilter);
    const ModeGrids g = GridsOfMode(showMode);
    DiscGridLimits l;
    // Every grid starts from the base; the top one adds the node, each its own row filter.
    const QString start = join({m_base, kAll});
    if (g.project)
        l.project = join({start, m_node, m_projectFilter});
    if (g.volume)
        l.volume = g.project ? join({start, m_volumeFilter}) : join({start, m_node, m_volumeFilter});
    if (g.file)
        l.file = (g.project || g.volume) ? join({start, m_fileFilter}) : join({start, m_node, m_fileFilter});
    return l;
}

bool DiscBrowserFilters::ApplyFilters(DiscGridLimits& out) const
{
    // Without a base no node has been chosen, and out is left as it was.
    if (m_base.isEmpty())
        return false;
    // The class counts only while its tab is open; c is otherwise just the base.
    const QString c = m_classTab ? join({m_base, m_class}) : m_base;
    out = {};
    if (m_mode == QLatin1String("11")) {
        // The project grid takes no class condition here; volumes and files get it through c.
        out.project = join({m_base, m_range, m_node, m_projectFilter});
        out.volume = join({m_base, m_range, m_node, m_volumeFilter, c});
        out.file = join({c, m_range, m_fileFilter});
    } else if (m_mode == QLatin1String("01")) {
        out.volume = join({c, m_range, m_node, m_volumeFilter});
        out.file = join({c, m_range, m_fileFilter});
    } else if (m_mode == QLatin1String("00")) {
        out.file = join({c, m_range, m_node, m_fileFilter});
    } else {
        // Modes not handled above answer false, with out already cleared.
        return false;
    }
    return true;
}

// The range holds for this one call: it is set, applied, and put back to 1=1 even when nothing
// could be applied.
bool DiscBrowserFilters::ChooseRange(DataRange range, const QString& department, const QString& userCode,
                                     DiscGridLimits& out)
{
    m_range = RangeConditionText(*m_d, range, department, userCode);
    const bool applied = ApplyFilters(out);
    // A later node shows every row the rights allow.
    m_range = kAll;
    return applied;
}

bool DiscBrowserFilters::ChooseClass(const QString& code, const QString& fileLimit, DiscGridLimits& out)
{
    m_classCode = code;
    if (!isRootClass(code)) {
        // The "%" is added after the escaping, so it stays a wildcard while those in the code are
        // taken literally: A1 gives FLH LIKE 'A1%', which finds A1 and everything that begins with
        // it.
        m_class = QStringLiteral("(FLH LIKE ") + m_d->textLiteral(EscapeLikeText(code) + QLatin1Char('%'))
                  + QStringLiteral(" ESCAPE '\\')");
        return ApplyFilters(out);
    }
    m_class = kAll;
    // Going back to the root needs new limits only if the file grid still carries a class
    // condition; otherwise the answer is false and out is untouched.
    return fileLimit.contains(QLatin1String("FLH LIKE"), Qt::CaseInsensitive) && ApplyFilters(out);
}

bool DiscBrowserFilters::LeaveClassTab(DiscGridLimits& out)
{
    m_classTab = false;
    // Read before the code is cleared: if no class was chosen, the limits have no class part to
    // lose and need no rebuilding.
    const bool chosen = !isRootClass(m_classCode);
    m_classCode.clear();
    m_class = kAll;
    return chosen && ApplyFilters(out);
}

QString DiscBrowserFilters::SearchCondition(const QString& old, const QString& condition, bool scopeAll)
{
    // The old condition is put in brackets so that an OR inside it stays together: A=1 OR A=2
    // narrowed by B=3 gives (A=1 OR A=2) AND B=3.
    if (!scopeAll && !old.trimmed().isEmpty())
        return QLatin1Char('(') + old + QStringLiteral(") AND ") + condition;
    return condition;
}

}  // namespace pelor
