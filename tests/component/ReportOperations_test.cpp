// The report's own operations: preview, print and report files reached
// through TVorletReport, with what each run leaves on the report.
#include "CompositionFixture.h"

#include <QBuffer>

namespace {

class ReportOperations : public CompositionFixture
{
protected:
    ReportOperations()
    {
        AddColumn(1, "A");
        AddBand(TBandType::ReportTitle, "Title");
        AddRow({"x"});
        AddRow({"y"});
    }
};

TEST_F(ReportOperations, PreviewRecordsPagesOnTheReportAndRaisesAfterPrint)
{
    int afterPrint = 0;
    Report.SetAfterPrint([&](TComponent&) { ++afterPrint; });
    Report.Preview(&Surface, Context);
    EXPECT_EQ(Report.PageCountQuery(), 1);
    EXPECT_EQ(Report.RenderState().Pages.size(), 1u);
    EXPECT_EQ(afterPrint, 1);
}

TEST_F(ReportOperations, PrintIsOneJobAndLeavesThePreviewPagesAlone)
{
    int afterPrint = 0;
    Report.SetAfterPrint([&](TComponent&) { ++afterPrint; });
    Report.Preview(nullptr, Context);
    Report.Print(Context);
    EXPECT_EQ(Printer_->JobCount(), 1);
    EXPECT_EQ(Printer_->JobTitle(), "VorletPrint--Title");
    EXPECT_EQ(Report.RenderState().Pages.size(), 1u);
    // AfterPrint follows the preview only.
    EXPECT_EQ(afterPrint, 1);
}

TEST_F(ReportOperations, SaveToStreamAndLoadFromStreamKeepSettingsAndRows)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    Report.SaveToStream(buffer);

    TVorletReport loaded;
    loaded.LoadFromStream(buffer);
    ASSERT_EQ(loaded.Columns().Count(), 1);
    EXPECT_EQ(loaded.Columns()[0].Title().Text()[0], "A");
    ASSERT_EQ(loaded.RowStore().Count(), 2);
    EXPECT_EQ(loaded.RowStore().Cell(1, 0), u"y");
}

} // namespace
