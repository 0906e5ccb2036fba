#include "core/receiptdocument.h"
#include "tests/ui/windowfixture.h"
#include "ui/application.h"
#include "ui/mainwindow/labellededit.h"

#include <QTableWidget>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

constexpr int Rows = 255;

// A key released in the price column of the last of 255 rows, until the new sub total is drawn.
void PriceKeyUpRow255(benchmark::State& state)
{
    WindowFixture fixture;
    TFormMain& w = fixture.start();
    ReceiptDocument doc = w.Document();
    doc.Items.clear();
    for (int i = 1; i <= Rows; ++i) {
        ItemRow row;
        row[ItemRow::Nomor] = QString::number(i);
        row[ItemRow::Deskripsi] = QStringLiteral("BUKU TULIS %1").arg(i);
        row[ItemRow::Harga] = QStringLiteral("1000");
        row[ItemRow::Jml] = QStringLiteral("2");
        row[ItemRow::Pot] = QStringLiteral("0");
        row[ItemRow::Total] = QStringLiteral("2.000");
        row[ItemRow::TotalCalc] = QStringLiteral("2000");
        doc.Items << row;
    }
    w.showDocument(doc);
    auto* grid = Find<QTableWidget>(w, "sgridData");
    auto* subTotal = Find<LabelledEdit>(w, "ledTotal");
    grid->setFocus();
    grid->setCurrentCell(Rows - 1, ItemRow::Harga);
    for (auto _ : state) {
        subTotal->clear();
        // A key that changes no cell: only its release's recalculation is timed.
        QTest::keyClick(grid, Qt::Key_Shift);
        subTotal->repaint();
    }
    if (subTotal->text() != QLatin1String("510.000")) {
        state.SkipWithError("sub total not recomputed");
    }
}

} // namespace

BENCHMARK(PriceKeyUpRow255)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    KertaposApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
