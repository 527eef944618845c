#pragma once
// The field names a report source offers its columns (a dialog lists them as
// the choices for a column's field): a data grid's column field names, a
// string grid's row 0, a list view's column captions, a dataset's field
// names. None for no source or a source without its control.
#include <QStringList>

class TReportSource;

QStringList SourceFieldNames(const TReportSource* source);
