// SPDX-License-Identifier: GPL-3.0-or-later
// The user's column settings and the roll-up rules, read at every build of the SELECT.
#include "ArchiveGrid.h"

#include "controls/grid/UserSettingsStore.h"
#include "core/Query.h"
#include "core/Text.h"

namespace pelor {

namespace {

// A missing key reads as the default 0, hence false.
bool flag(const IniFile& ini, const QString& section, const QString& key)
{
    // Written as integers; anything but a number other than 0 reads as false.
    return ini.readInteger(section, key, 0) != 0;
}

}  // namespace

// Fills the column lists from the user's stored settings, then adds the roll-up rules from
// S_DAWJKZDDY when Isda is set. FieldList must be loaded first, which BuildSelect sees to.
void ArchiveGrid::LoadPersonalSettings()
{
    if (!namesGiven())
        return;
    // The lists are only appended to below, so without this each rebuild would double the entries.
    for (QStringList* l : {&OrderList, &RepeatField, &RepeatFieldOp, &RangeField, &RangeFieldOp,
                           &RepeatSlots, &WidthList, &WidthNames, &FollowList, &VisibleList})
        l->clear();
    // This name is in the list whether or not settings are stored.
    FollowList.append(QStringLiteral("所属部门"));

    UserSettingsStore store;
    if (m_con && store.Load(*m_con, Auser, UserSettingsStore::PerUserSettings(m_session.programDir))
        && store.found()) {
        const IniFile& ini = store.ini();
        // One slot per catalogue field, hidden ones included. Without stored settings OrderList
        // stays empty, and BuildSelect uses the catalogue order.
        for (int i = 0; i < FieldList.size(); ++i)
            OrderList.append(QString());
        const QString k = UserSettingsStore::SectionKey(store.owner(), ModeType, m_tbname, rovVolType);
        const QString order = k + QStringLiteral("_字段顺序"), width = k + QStringLiteral("_字段宽度"),
                      repeat = k + QStringLiteral("_字段重复"), count = k + QStringLiteral("_字段自增"),
                      follow = k + QStringLiteral("_跟随案卷");
        // The section without a suffix decides: if it is absent, the order, width and other
        // sections are not read either.
        const bool present = ini.sections().contains(k, Qt::CaseInsensitive);
        for (const auto& f : std::as_const(FieldList)) {
            if (f.fcAttr > 20 && !IsBookkeeping(TrimLow(f.fieldName)))
                continue;
            if (!present)
                break;
            const QString name = TrimLow(f.chName);
            bool isNumber = false;
            const int position = ini.readString(order, name).toInt(&isNumber);
            // A position beyond the slots belongs to a column removed since: skipped.
            if (isNumber && position >= 0 && position < OrderList.size())
                OrderList[position] = name;
            if (flag(ini, k, name))
                VisibleList.append(name);
            // Repeat takes precedence over count, so a column gets one entry at most. RepeatField
            // and RepeatFieldOp must grow together, as they are matched by index.
            if (flag(ini, repeat, name)) {
                RepeatField.append(name);
                RepeatFieldOp.append(QStringLiteral("重复"));
            } else if (flag(ini, count, name)) {
                RepeatField.append(name);
                RepeatFieldOp.append(QStringLiteral("自增"));
            }
            const QString w = ini.readString(width, name);
            if (!w.isEmpty()) {
                // Only columns with a stored width are listed, so WidthNames is needed to tell
                // which column each width belongs to.
                WidthList.append(w);
                WidthNames.append(name);
            }
            if (flag(ini, follow, name))
                FollowList.append(name);
        }
    }

    if (Isda && m_con) {
        const QString t = TrimLow(m_tbname).toUpper();
        const QString n = QString::number(DAlxdm);
        struct Step {
            const char* contains;
            const char* parent;
            const char* rule;
            QStringList* field;
            QStringList* op;
            const char* w1;
            const char* w2;
        };
        const Step steps[] = {
            {"D_FILE", "D_VOL", "求和", &RepeatField, &RepeatFieldOp, "案卷求和", "参数"},
            {"D_FILE", "D_VOL", "最小值-最大值", &RangeField, &RangeFieldOp, "最小值-最大值", "大小值"},
            {"D_FILE", "D_VOL", "最大值", &RangeField, &RangeFieldOp, "最大值", "最大值"},
            {"D_VOL", "D_PRJ", "最大值", &RangeField, &RangeFieldOp, "最大值", "最大值"},
            {"D_FILE", "D_VOL", "最小值", &RangeField, &RangeFieldOp, "最小值", "最小值"},
            {"D_FILE", "D_VOL", "罗列", &RangeField, &RangeFieldOp, "罗列", "数据罗列"},
        };
        for (const Step& s : steps) {
            // For the table D_FILE3 and DAlxdm 3, the D_FILE steps look for rules from D_FILE3 to
            // D_VOL3. The order of the steps is the order in which their entries reach the lists.
            if (!t.contains(QLatin1String(s.contains)))
                continue;
            Query q(*m_con);
            if (!q.open(QStringLiteral("Select * from S_DAWJKZDDY Where SRCTBL=? And DSTTBL=? And DYGZ=?"),
                        {t, QLatin1String(s.parent) + n, QString::fromUtf8(s.rule)}))
                continue;
            for (; !q.eof(); q.next()) {
                // Each rule adds two entries to both lists: the source's Chinese name and the
                // target field on one side, two operation words on the other. The indexes thus
                // stay aligned.
                s.field->append(GetChName(q.text(QStringLiteral("SFIELD"))));
                s.field->append(q.text(QStringLiteral("DFIELD")));
                s.op->append(QString::fromUtf8(s.w1));
                s.op->append(QString::fromUtf8(s.w2));
            }
        }
    }
    // One empty slot per RepeatField entry. This has to come last, because the roll-up rules above
    // lengthen that list.
    for (int i = 0; i < RepeatField.size(); ++i)
        RepeatSlots.append(QString());
}

// The open check comes first, so a closed grid answers false without namesGiven showing a message.
bool ArchiveGrid::CanShowPersonalSettings() { return m_adq.isOpen() && namesGiven(); }

void ArchiveGrid::PersonalSettingsChanged()
{
    BuiltTbname.clear();
    RefreshData();
}

}  // namespace pelor
