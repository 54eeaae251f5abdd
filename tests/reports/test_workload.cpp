// SPDX-License-Identifier: GPL-3.0-or-later
// Workload statistics: the periods, the counts of 增加, 删除 and 挂接 per user of a department or a
// fonds, 数量汇总 per user and archive type with its text file, and the name a workbook is saved
// under.
#include "core/Text.h"
#include "reports/statistics/Workload.h"
#include "statistics_fixture.h"

#include <QFile>

using namespace pelor;
using namespace pelor::test;

namespace {

TEST(WorkloadPeriod, MonthsDaysAndBetween)
{
    const struct {
        PeriodKind kind;
        int n;
        QDate today;
        QDate from;
        QDate to;
    } cases[] = {
        {PeriodKind::Months, 1, {2027, 3, 15}, {2027, 2, 15}, {2027, 3, 15}},
        {PeriodKind::Months, 1, {2024, 3, 15}, {2024, 2, 15}, {2024, 3, 15}},  // 29 days of a leap February
        {PeriodKind::Months, 1, {2027, 1, 10}, {2026, 12, 10}, {2027, 1, 10}},
        {PeriodKind::Months, 2, {2027, 3, 15}, {2027, 1, 15}, {2027, 3, 15}},
        // The days of the month before are taken, not the calendar month: 31 March less February's 28.
        {PeriodKind::Months, 1, {2027, 3, 31}, {2027, 3, 3}, {2027, 3, 31}},
        {PeriodKind::Days, 7, {2027, 3, 15}, {2027, 3, 8}, {2027, 3, 15}},
    };
    for (const auto& c : cases) {
        const Period p = ComputePeriod(c.kind, c.n, c.today);
        EXPECT_EQ(p.from, c.from) << c.today.toString().toStdString() << " " << c.n;
        EXPECT_EQ(p.to, c.to);
    }
    const Period b = ComputePeriod(PeriodKind::Between, 0, {}, {2027, 3, 9}, {2027, 3, 1});
    EXPECT_EQ(b.from, QDate(2027, 3, 1));
    EXPECT_EQ(b.to, QDate(2027, 3, 9));
    EXPECT_EQ(b.upper(), QDateTime(QDate(2027, 3, 10), QTime(0, 0)));
    EXPECT_EQ(WorkloadTitle(QStringLiteral("办公室"), b), QStringLiteral("办公室职工工作量统计表(2027-03-01至2027-03-09)"));
}

TEST(WorkloadFile, ColumnsArePaddedToElevenBytes)
{
    const QList<QuantityRow> rows = {
        {QStringLiteral("张三"), QStringLiteral("u1"), QStringLiteral("文书"), {}, {}, 2},
        {QStringLiteral("欧阳长名字"), QStringLiteral("u2"), QStringLiteral("科技"), 3, 1, {}},  // 10 bytes
        {QStringLiteral("欧阳长名字长"), QStringLiteral("u3"), QStringLiteral("科技"), {}, {}, {}},  // 12 bytes
    };
    const QStringList lines = FromGbk(QuantityFileText(rows)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("用户姓名   用户代码   档案类型   项目数量   案卷数量   文件数量"));
    EXPECT_EQ(lines[1], QStringLiteral("张三       u1         文书       0          0          2"));
    EXPECT_EQ(lines[2], QStringLiteral("欧阳长名字 u2         科技       3          1          0"));
    // A value of 11 bytes or more is written without blanks, so its line's columns shift.
    EXPECT_EQ(lines[3], QStringLiteral("欧阳长名字长u3         科技       0          0          0"));
    for (int i = 1; i < 3; ++i)
        EXPECT_EQ(ToGbk(lines[i]).size(), 56);

    const QString path = WriteQuantityFile(rows);
    ASSERT_FALSE(path.isEmpty());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QuantityFileText(rows));
    f.close();
    QFile::remove(path);

    EXPECT_EQ(WorkbookSaveName(QStringLiteral("/tmp/x")), QStringLiteral("/tmp/x.xlsx"));
    EXPECT_EQ(WorkbookSaveName(QStringLiteral("/tmp/x.XLSX")), QStringLiteral("/tmp/x.XLSX"));
}

class Workload : public StatisticsDb {
protected:
    void SetUp() override
    {
        StatisticsDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        log(1, "u1", "增加", at(3, 2, 9));
        log(2, "u1", "增加", at(3, 15, 18));  // the end day counts whole
        log(3, "u1", "挂接", at(3, 5, 10));
        log(4, "u1", "增加", at(2, 28, 12));  // the day before
        log(5, "u1", "修改", at(3, 5, 10));   // another kind
        log(6, "u9", "增加", at(3, 5, 10));   // a user of no department counted
    }
    static QDateTime at(int month, int day, int hour) { return {QDate(2027, month, day), QTime(hour, 0)}; }
    static Period march() { return ComputePeriod(PeriodKind::Between, 0, {}, {2027, 3, 15}, {2027, 3, 1}); }
    static QStringList texts(const QList<WorkloadRow>& rows)
    {
        QStringList out;
        for (const WorkloadRow& r : rows)
            out << QStringList{r.name, r.code, r.added.toString(), r.deleted.toString(), r.attached.toString(),
                               QString::number(r.subtotal)}
                       .join('|');
        out.sort();
        return out;
    }
};

TEST_P(Workload, CountsPerUserOfADepartmentOrAFonds)
{
    const QStringList expected{"张三|u1|2||1|3", "李四|u2||||0"};
    const auto dept = CountWorkload(s(), {{10, 11}, {}}, march());
    ASSERT_TRUE(dept);
    EXPECT_EQ(texts(*dept), expected);
    for (const WorkloadRow& r : *dept)
        EXPECT_TRUE(r.deleted.isNull());

    // The fonds name holds a quote: it is bound, not spliced.
    const auto fonds = CountWorkload(s(), {{}, QStringLiteral("总'馆")}, march());
    ASSERT_TRUE(fonds);
    EXPECT_EQ(texts(*fonds), expected);

    // Only the sub-department; a fonds that is not there leaves nothing counted.
    const auto sub = CountWorkload(s(), {{11}, {}}, march());
    ASSERT_TRUE(sub);
    EXPECT_EQ(texts(*sub), QStringList{"李四|u2||||0"});
    EXPECT_FALSE(CountWorkload(s(), {{}, QStringLiteral("无此全宗")}, march()));

    // 前 1 月 on 15 March reaches back to 15 February and takes the 28th in.
    const auto month = CountWorkload(s(), {{10}, {}}, ComputePeriod(PeriodKind::Months, 1, {2027, 3, 15}));
    ASSERT_TRUE(month);
    EXPECT_EQ(texts(*month), QStringList{"张三|u1|3||1|4"});
}

TEST_P(Workload, QuantitiesPerUserAndArchiveType)
{
    created("D_FILE3", 1, "u1", at(3, 2, 9));
    created("D_FILE3", 2, "u1", at(3, 15, 20));
    created("D_FILE3", 3, "u1", at(3, 3, 9), 1);  // deleted
    created("D_FILE3", 4, "u1", at(2, 27, 9));    // before the period
    created("D_VOL5", 1, "u1", at(3, 4, 9));
    created("D_FILE5", 1, "u2", at(3, 4, 9));
    const auto users = CountWorkload(s(), {{10, 11}, {}}, march());
    ASSERT_TRUE(users);
    QList<WorkloadRow> ordered = *users;
    std::sort(ordered.begin(), ordered.end(), [](auto& a, auto& b) { return a.code < b.code; });
    QStringList out;
    for (const QuantityRow& r : CountQuantities(s(), ordered, march()))
        out << QStringList{r.userName, r.userCode, r.typeName, r.projects.toString(), r.volumes.toString(),
                           r.files.toString()}
                   .join('|');
    // Users in order, then the types; 照片 has no tables and is left out for everyone.
    EXPECT_EQ(out, (QStringList{"张三|u1|文书|||2", "张三|u1|科技||1|", "李四|u2|文书|||", "李四|u2|科技|||1"}));
}

}  // namespace

PELOR_BOTH_BACKENDS(Workload);
