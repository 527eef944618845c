#pragma once
// The link between a dataset and the controls that show it. Controls bind to
// a data source, not to the dataset, so the dataset can be exchanged under
// them; they hear the dataset's data events through the source.
#include "platform/core/Component.h"
#include "platform/data/DataSet.h"

class TDataSource : public TComponent
{
public:
    explicit TDataSource(TComponent* owner = nullptr);
    ~TDataSource() override;

    QString ClassName() const override { return QStringLiteral("TDataSource"); }

    // Not owned; cleared when the dataset is destroyed.
    TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TDataSet* dataSet);

    // Handlers hear the dataset's events, and deDataSetChange when the
    // source is given another dataset (or loses its dataset).
    int AddDataEventHandler(TDataEventHandler handler);
    void RemoveDataEventHandler(int key);

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    void Unhook();

    TDataSet* dataSet_ = nullptr;
    int dataSetKey_ = 0;
    TDataEventHandlers handlers_;
};
