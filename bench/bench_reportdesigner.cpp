// SPDX-License-Identifier: GPL-3.0-or-later
// The report designer opening and saving a template of 500 cells, beside ReadTemplate and
// WriteTemplate of it plus making 500 labels (offscreen).
#include "platform/ScriptedPrompter.h"
#include "platform/report/ReportDesign.h"
#include "platform/report/forms/TLabelPanel.h"
#include "platform/report/forms/TReportDesigner.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace pelor;
using namespace pelor::report;

namespace {

QByteArray bigTemplate()
{
    ReportTemplate t = NewReportTemplate();
    // The cells go into the template's last band, and BM_BareReadWriteAndLabels reads them back
    // from the last band too.
    ReportBand& band = t.bands.last();
    band.height = 250;
    band.cells.clear();
    for (int i = 0; i < 500; ++i) {
        ReportCell c;
        // Ten columns of 19 by fifty rows of 5. Cell 499 lands at x 171, y 245 and ends at 190 by
        // 250, exactly filling the band height set above.
        c.rect = QRectF((i % 10) * 19, (i / 10) * 5, 19, 5);
        c.text = QStringLiteral("[\"字段%1\"]").arg(i);
        c.borders = {true, true, true, true, 0.2};
        band.cells << c;
    }
    return WriteTemplate(t);
}

void BM_BareReadWriteAndLabels(benchmark::State& state)
{
    const QByteArray stored = bigTemplate();
    for (auto _ : state) {
        const std::optional<ReportTemplate> t = ReadTemplate(stored);
        QWidget panel;
        // The labels are children of the panel, which deletes them at the end of each iteration,
        // so their destruction is timed as well. The vector only points at them.
        std::vector<TDummyLabel*> labels;
        for (const ReportCell& c : t->bands.last().cells) {
            auto* l = new TDummyLabel(&panel);
            LabelValues v;
            v.caption = c.text;
            // Template units are scaled by 4 to whole pixels: cell 1 at x 19, 19 wide and 5 high,
            // becomes x 76, 76 wide and 20 high.
            v.bounds = QRect(int(c.rect.x() * 4), int(c.rect.y() * 4), int(c.rect.width() * 4), int(c.rect.height() * 4));
            l->setValues(v);
            labels.push_back(l);
        }
        benchmark::DoNotOptimize(WriteTemplate(*t).size());
    }
}

void BM_DesignerOpenAndSave(benchmark::State& state)
{
    const QByteArray stored = bigTemplate();
    // Declared before the designer, so it is destroyed after it.
    ScriptedPrompter prompter;
    // The window is made once, as a user opens one template after another in it.
    TReportDesigner designer(prompter, nullptr, 96);
    for (auto _ : state) {
        designer.Open(ReadTemplate(stored), {}, {});
        designer.Save();
        benchmark::DoNotOptimize(designer.SavedBytes().size());
    }
}

}  // namespace

BENCHMARK(BM_BareReadWriteAndLabels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DesignerOpenAndSave)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Must precede the QApplication, whose constructor picks the platform plugin; set later, it
    // would have no effect and a display would be needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
