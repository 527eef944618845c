#pragma once
// Published properties of the report and its settings classes, in
// declaration order, and the names of the report's enumerations. Report files
// write and read these tables; dialogs list the enumeration names.
class TEnumNames;
class TPropertyTable;

const TPropertyTable&
ReportProperties(); // Tag, Page, ReportSource, Detail, Bands, ColsTitle, Columns
const TPropertyTable& PageProperties();
const TPropertyTable& DetailProperties();
const TPropertyTable& ColsTitleProperties();
const TPropertyTable& FrameProperties();
const TPropertyTable& BandProperties();   // one band of Bands
const TPropertyTable& ColumnProperties(); // one column of Columns
const TPropertyTable& TitleProperties();
const TPropertyTable& AutoReturnProperties();
const TPropertyTable& MasterOptionProperties();

const TEnumNames& PageSizeNames(); // A3 ... Letter
const TEnumNames& ArrangeNames();  // Horizontal, Vertical
const TEnumNames& ShapeNames();    // FBox, FBottomLine, FLeftLine, FRightLine, FTopLine
const TEnumNames& BandTypeNames(); // ReportTitle ... PageFooter
