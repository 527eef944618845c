// The README's example, as a program would run it: a report over an SQLite
// query, printed on the built-in PDF printer and saved as a report file.
#include "component/Band.h"
#include "component/Bands.h"
#include "component/Column.h"
#include "component/Columns.h"
#include "component/RowStore.h"
#include "component/SDataSource.h"
#include "component/VorletReport.h"
#include "platform/data/DataSource.h"
#include "platform/printing/PdfPrinter.h"
#include "platform/printing/Printer.h"
#include "platform/data/SqlConnection.h"
#include "platform/data/SqlQuery.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The example's function, with the database and file names as parameters.
void PrintContracts(TComponent& form, const QString& database, const QString& reportFile)
{
    auto* connection = new TSqlConnection(&form);
    connection->SetDatabaseName(database);
    auto* query = new TSqlQuery(&form);
    query->SetConnection(connection);
    query->SetSQL("SELECT name, amount FROM contracts ORDER BY name, amount DESC");
    query->Open();
    auto* dataSource = new TDataSource(&form);
    dataSource->SetDataSet(query);
    auto* source = new TSDataSource(&form);
    source->SetDataSource(dataSource);

    auto* report = new TVorletReport(&form);
    report->SetName("Contracts");
    report->SetReportSource(source);
    TColumn& name = report->Columns().Add();
    name.SetFieldName("name");
    name.MasterOption().SetMaster(true);
    TColumn& amount = report->Columns().Add();
    amount.SetFieldName("amount");
    amount.SetFormat("￥#,##0.00");
    amount.SetAlignment(TAlignment::taRightJustify);
    TBand& footer = report->Bands().Add();
    footer.SetBandType(TBandType::PageFooter);
    footer.SetText("第|#|页");

    report->SetOnPrintDetail(
        [](int, std::vector<QString>& cells, bool& canPrint) { canPrint = cells.at(1) != "0"; });
    report->Print();
    report->SaveToFile(reportFile);
}

TEST(ReadmeExample, PrintsAndSavesAReportOverAQuery)
{
    TTestDatabase db;
    db.Exec("CREATE TABLE contracts (name TEXT, amount REAL)");
    db.Exec("INSERT INTO contracts VALUES ('甲', 1234.5), ('甲', 0), ('乙', 10)");
    QTemporaryDir dir;
    auto printer = std::make_unique<TPdfPrinter>();
    printer->SetOutputFileName(dir.filePath("out.pdf"));
    auto previous = SetPrinter(std::move(printer));

    TComponent form;
    PrintContracts(form, db.Path(), dir.filePath("contracts.rep"));
    SetPrinter(std::move(previous));

    EXPECT_TRUE(QFile::exists(dir.filePath("out.pdf")));
    TVorletReport loaded;
    loaded.LoadFromFile(dir.filePath("contracts.rep"));
    // Three rows in the query's order (乙 U+4E59 sorts before 甲 U+7532);
    // the master column shows 甲 in its group's first row only.
    ASSERT_EQ(loaded.RowStore().Count(), 3);
    EXPECT_EQ(loaded.RowStore().Line(0), "┆乙┆10");
    EXPECT_EQ(loaded.RowStore().Line(1), "┆甲┆1234.5");
    EXPECT_EQ(loaded.RowStore().Line(2), "┆┆0");
}

} // namespace
