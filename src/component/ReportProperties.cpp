// The published-property tables of the report and its settings classes. The
// order of each table is the declaration order that report files keep.
#include "component/ReportProperties.h"

#include "component/AutoReturn.h"
#include "component/Bands.h"
#include "component/ColsTitle.h"
#include "component/Columns.h"
#include "component/Detail.h"
#include "component/Frame.h"
#include "component/MasterOption.h"
#include "component/Page.h"
#include "component/ReportSource.h"
#include "component/Title.h"
#include "component/VorletReport.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Properties.h"

// NAME wraps QStringLiteral, so every enumeration and property name in these tables is built from
// static string data instead of being converted from a char literal at run time.
#define NAME(text) QStringLiteral(text)

// The list is built on the first call and the same object is returned by every later call, so
// callers may keep the reference for the life of the program.
const TEnumNames& PageSizeNames()
{
    static const TEnumNames names(NAME("TPageSize"),
                                  {NAME("A3"), NAME("A4"), NAME("A5"), NAME("B4"), NAME("B5"),
                                   NAME("CSheet"), NAME("Custom"), NAME("Default"),
                                   NAME("Executive"), NAME("Letter")});
    return names;
}

// Built once on first use, like the other name lists; the two names cover the Arrange property of
// a detail.
const TEnumNames& ArrangeNames()
{
    static const TEnumNames names(NAME("TArrange"), {NAME("Horizontal"), NAME("Vertical")});
    return names;
}

// The five frame shapes, used only by the Shape property of FrameProperties.
const TEnumNames& ShapeNames()
{
    static const TEnumNames names(NAME("TShape"),
                                  {NAME("FBox"), NAME("FBottomLine"), NAME("FLeftLine"),
                                   NAME("FRightLine"), NAME("FTopLine")});
    return names;
}

// The band kinds, used by the BandType property of each item in a report's Bands collection.
const TEnumNames& BandTypeNames()
{
    static const TEnumNames names(NAME("TBandType"),
                                  {NAME("ReportTitle"), NAME("DetailHeader"), NAME("DetailFooter"),
                                   NAME("PageHeader"), NAME("PageFooter")});
    return names;
}

// Each nested table is reached through its own function, whose local static is built on demand
// before this table's initialiser uses it, so tables referring to one another never see an unbuilt
// table. Page, Detail and ColsTitle have no setter: the accessor lambdas return the report's own
// sub-object, which is read and written through its table. Bands and Columns are collections whose
// items are described by BandProperties and ColumnProperties.
const TPropertyTable& ReportProperties()
{
    // Events are not published to files: their handlers belong to the host.
    static const TPropertyTable table(
        NAME("TVorletReport"),
        {IntegerProperty<TVorletReport>(NAME("Tag"), &TComponent::Tag, &TComponent::SetTag, 0),
         ObjectProperty<TVorletReport>(NAME("Page"), PageProperties(),
                                       [](TVorletReport& r) -> TPersistent& { return r.Page(); }),
         ReferenceProperty<TVorletReport>(
             NAME("ReportSource"),
             [](const TVorletReport& r) -> TComponent* { return r.ReportSource(); },
             [](TVorletReport& r, TComponent* component) {
                 // The reference setter receives any component; the cast keeps only report
                 // sources.
                 auto* source = dynamic_cast<TReportSource*>(component);
                 // A null component passes and clears the report's source; a component of another
                 // class throws before the report is touched, so a bad name in a file leaves the
                 // previous source in place.
                 if (component && !source)
                     throw EConvertError(NAME("Invalid property value"));
                 r.SetReportSource(source);
             }),
         ObjectProperty<TVorletReport>(NAME("Detail"), DetailProperties(),
                                       [](TVorletReport& r) -> TPersistent& { return r.Detail(); }),
         CollectionProperty<TVorletReport>(
             NAME("Bands"), BandProperties(),
             [](TVorletReport& r) -> TCollection& { return r.Bands(); }),
         ObjectProperty<TVorletReport>(
             NAME("ColsTitle"), ColsTitleProperties(),
             [](TVorletReport& r) -> TPersistent& { return r.ColsTitle(); }),
         CollectionProperty<TVorletReport>(
             NAME("Columns"), ColumnProperties(),
             [](TVorletReport& r) -> TCollection& { return r.Columns(); })});
    return table;
}

// The four margins come first and Orientation last, after the size; Orientation takes its names
// from PrinterOrientationNames, not from a list in this file.
const TPropertyTable& PageProperties()
{
    // PageSize precedes Height and Width, so a custom size is restored: the
    // size kind is set first, then the two lengths take effect.
    static const TPropertyTable table(
        NAME("TPage"),
        {RealProperty<TPage>(NAME("LeftMargin"), &TPage::LeftMargin, &TPage::SetLeftMargin),
         RealProperty<TPage>(NAME("RightMargin"), &TPage::RightMargin, &TPage::SetRightMargin),
         RealProperty<TPage>(NAME("TopMargin"), &TPage::TopMargin, &TPage::SetTopMargin),
         RealProperty<TPage>(NAME("BottomMargin"), &TPage::BottomMargin, &TPage::SetBottomMargin),
         EnumProperty<TPage>(NAME("PageSize"), PageSizeNames(), &TPage::PageSize,
                             &TPage::SetPageSize),
         RealProperty<TPage>(NAME("Height"), &TPage::Height, &TPage::SetHeight),
         RealProperty<TPage>(NAME("Width"), &TPage::Width, &TPage::SetWidth),
         EnumProperty<TPage>(NAME("Orientation"), PrinterOrientationNames(), &TPage::Orientation,
                             &TPage::SetOrientation)});
    return table;
}

// ColsLine and RowsLine are two distinct pen objects of the detail that share one PenProperties
// table; Font and Frame likewise use the shared font and frame tables.
const TPropertyTable& DetailProperties()
{
    static const TPropertyTable table(
        NAME("TDetail"),
        {EnumProperty<TDetail>(NAME("Arrange"), ArrangeNames(), &TDetail::Arrange,
                               &TDetail::SetArrange),
         RealProperty<TDetail>(NAME("Rowspace"), &TDetail::Rowspace, &TDetail::SetRowspace),
         ObjectProperty<TDetail>(NAME("Font"), FontProperties(),
                                 [](TDetail& d) -> TPersistent& { return d.Font(); }),
         RealProperty<TDetail>(NAME("Top"), &TDetail::Top, &TDetail::SetTop),
         ObjectProperty<TDetail>(NAME("Frame"), FrameProperties(),
                                 [](TDetail& d) -> TPersistent& { return d.Frame(); }),
         ObjectProperty<TDetail>(NAME("ColsLine"), PenProperties(),
                                 [](TDetail& d) -> TPersistent& { return d.ColsLine(); }),
         ObjectProperty<TDetail>(NAME("RowsLine"), PenProperties(),
                                 [](TDetail& d) -> TPersistent& { return d.RowsLine(); })});
    return table;
}

// TitleArray is read through a const accessor returning the list and written whole through
// SetTitleArray, so a file replaces the list rather than adding to it. Print, EveryPage and
// EveryRow are plain booleans; Rowspace is a real, as in the detail's table.
const TPropertyTable& ColsTitleProperties()
{
    static const TPropertyTable table(
        NAME("TColsTitle"),
        {ObjectProperty<TColsTitle>(NAME("Font"), FontProperties(),
                                    [](TColsTitle& c) -> TPersistent& { return c.Font(); }),
         StringListProperty<TColsTitle>(
             NAME("TitleArray"),
             [](const TColsTitle& c) -> const TStrings& { return c.TitleArray(); },
             &TColsTitle::SetTitleArray),
         BooleanProperty<TColsTitle>(NAME("Print"), &TColsTitle::Print, &TColsTitle::SetPrint),
         RealProperty<TColsTitle>(NAME("Rowspace"), &TColsTitle::Rowspace,
                                  &TColsTitle::SetRowspace),
         BooleanProperty<TColsTitle>(NAME("EveryPage"), &TColsTitle::EveryPage,
                                     &TColsTitle::SetEveryPage),
         BooleanProperty<TColsTitle>(NAME("EveryRow"), &TColsTitle::EveryRow,
                                     &TColsTitle::SetEveryRow),
         ObjectProperty<TColsTitle>(NAME("Frame"), FrameProperties(),
                                    [](TColsTitle& c) -> TPersistent& { return c.Frame(); }),
         ObjectProperty<TColsTitle>(NAME("ColsLine"), PenProperties(),
                                    [](TColsTitle& c) -> TPersistent& { return c.ColsLine(); }),
         ObjectProperty<TColsTitle>(NAME("RowsLine"), PenProperties(),
                                    [](TColsTitle& c) -> TPersistent& { return c.RowsLine(); })});
    return table;
}

// The frame's pen is published under the lower-case name "pen"; the table name is what a report
// file carries for it, so changing the spelling changes which name is written and read.
const TPropertyTable& FrameProperties()
{
    static const TPropertyTable table(
        NAME("TFrame"),
        {EnumProperty<TFrame>(NAME("Shape"), ShapeNames(), &TFrame::Shape, &TFrame::SetShape),
         ObjectProperty<TFrame>(NAME("pen"), PenProperties(),
                                [](TFrame& f) -> TPersistent& { return f.Pen(); })});
    return table;
}

// The table for one item of a report's Bands collection; Alignment uses the shared AlignmentNames,
// as columns and titles do, and BandType comes last.
const TPropertyTable& BandProperties()
{
    static const TPropertyTable table(
        NAME("TBand"), {StringProperty<TBand>(NAME("Text"), &TBand::Text, &TBand::SetText),
                        ObjectProperty<TBand>(NAME("Font"), FontProperties(),
                                              [](TBand& b) -> TPersistent& { return b.Font(); }),
                        EnumProperty<TBand>(NAME("Alignment"), AlignmentNames(), &TBand::Alignment,
                                            &TBand::SetAlignment),
                        RealProperty<TBand>(NAME("Space"), &TBand::Space, &TBand::SetSpace),
                        EnumProperty<TBand>(NAME("BandType"), BandTypeNames(), &TBand::BandType,
                                            &TBand::SetBandType)});
    return table;
}

// The table for one item of Columns. Width is an integer here while the page and detail lengths
// are reals. Autoreturn, Title and MasterOption are the column's own sub-objects, each described
// by its table further down.
const TPropertyTable& ColumnProperties()
{
    static const TPropertyTable table(
        NAME("TColumn"),
        {ObjectProperty<TColumn>(NAME("Autoreturn"), AutoReturnProperties(),
                                 [](TColumn& c) -> TPersistent& { return c.Autoreturn(); }),
         ObjectProperty<TColumn>(NAME("Font"), FontProperties(),
                                 [](TColumn& c) -> TPersistent& { return c.Font(); }),
         ColorProperty<TColumn>(NAME("Color"), &TColumn::Color, &TColumn::SetColor),
         IntegerProperty<TColumn>(NAME("Width"), &TColumn::Width, &TColumn::SetWidth),
         ObjectProperty<TColumn>(NAME("Title"), TitleProperties(),
                                 [](TColumn& c) -> TPersistent& { return c.Title(); }),
         StringProperty<TColumn>(NAME("FieldName"), &TColumn::FieldName, &TColumn::SetFieldName),
         StringProperty<TColumn>(NAME("Format"), &TColumn::Format, &TColumn::SetFormat),
         EnumProperty<TColumn>(NAME("Alignment"), AlignmentNames(), &TColumn::Alignment,
                               &TColumn::SetAlignment),
         ObjectProperty<TColumn>(NAME("MasterOption"), MasterOptionProperties(),
                                 [](TColumn& c) -> TPersistent& { return c.MasterOption(); })});
    return table;
}

// A column title: Text is a string list with one entry per title line, assigned whole through
// SetText.
const TPropertyTable& TitleProperties()
{
    static const TPropertyTable table(
        NAME("TTitle"),
        {ColorProperty<TTitle>(NAME("Color"), &TTitle::Color, &TTitle::SetColor),
         StringListProperty<TTitle>(
             NAME("Text"), [](const TTitle& t) -> const TStrings& { return t.Text(); },
             &TTitle::SetText),
         ObjectProperty<TTitle>(NAME("Font"), FontProperties(),
                                [](TTitle& t) -> TPersistent& { return t.Font(); }),
         EnumProperty<TTitle>(NAME("Alignment"), AlignmentNames(), &TTitle::Alignment,
                              &TTitle::SetAlignment)});
    return table;
}

// Two booleans of a column's Autoreturn object.
const TPropertyTable& AutoReturnProperties()
{
    static const TPropertyTable table(
        NAME("TAutoReturn"),
        {BooleanProperty<TAutoReturn>(NAME("Enabled"), &TAutoReturn::Enabled,
                                      &TAutoReturn::SetEnabled),
         BooleanProperty<TAutoReturn>(NAME("Pagination"), &TAutoReturn::Pagination,
                                      &TAutoReturn::SetPagination)});
    return table;
}

// A column's MasterOption: two booleans and the Expression string.
const TPropertyTable& MasterOptionProperties()
{
    static const TPropertyTable table(
        NAME("TMasterOption"),
        {BooleanProperty<TMasterOption>(NAME("Master"), &TMasterOption::Master,
                                        &TMasterOption::SetMaster),
         BooleanProperty<TMasterOption>(NAME("SingleRow"), &TMasterOption::SingleRow,
                                        &TMasterOption::SetSingleRow),
         StringProperty<TMasterOption>(NAME("Expression"), &TMasterOption::Expression,
                                       &TMasterOption::SetExpression)});
    return table;
}
