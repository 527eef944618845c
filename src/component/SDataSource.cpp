/*
 * Refers to a data source without owning it, through the base class's Refer and Forget, and offers
 * its dataset's field names. The destructor drops the reference so the data source stops notifying
 * a destroyed object.
 */
#include "component/SDataSource.h"

#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"

TSDataSource::~TSDataSource()
{
    SetDataSource(nullptr);
}

void TSDataSource::SetDataSource(TDataSource* dataSource)
{
    Refer(dataSource_, dataSource);
}

void TSDataSource::Notification(TComponent* component, TOperation operation)
{
    TReportSource::Notification(component, operation);
    Forget(dataSource_, component, operation);
}

// Empty without a data source or without a dataset.
QStringList TSDataSource::FieldNames() const
{
    QStringList names;
    if (!dataSource_)
        return names;
    const TDataSet* dataSet = dataSource_->DataSet();
    if (!dataSet)
        return names;
    // Fields exist while the dataset is open.
    for (int i = 0; i < dataSet->FieldCount(); ++i)
        names.append(dataSet->Fields(i).FieldName());
    return names;
}
