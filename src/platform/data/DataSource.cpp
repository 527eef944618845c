/*
 * Relays a dataset's data events to its own handlers through one handler it registers on the
 * dataset, and learns of the dataset's destruction through free notification. Unhook undoes both;
 * Notification only drops the pointer, since the dataset's handler list is going away.
 */
#include "platform/data/DataSource.h"

TDataSource::TDataSource(TComponent* owner) : TComponent(owner) {}

TDataSource::~TDataSource()
{
    Unhook();
}

void TDataSource::Unhook()
{
    if (!dataSet_)
        return;
    dataSet_->RemoveDataEventHandler(dataSetKey_);
    RemoveFreeNotification(dataSet_);
    dataSet_ = nullptr;
    dataSetKey_ = 0;
}

void TDataSource::SetDataSet(TDataSet* dataSet)
{
    if (dataSet == dataSet_)
        return;
    Unhook();
    dataSet_ = dataSet;
    if (dataSet_) {
        FreeNotification(dataSet_);
        // The handler captures this; the destructor's Unhook removes it before the source is gone.
        dataSetKey_ =
            dataSet_->AddDataEventHandler([this](TDataEvent event) { handlers_.Notify(event); });
    }
    handlers_.Notify(TDataEvent::deDataSetChange);
}

void TDataSource::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == TOperation::opRemove && component == dataSet_ && dataSet_) {
        // The dataset is being destroyed: its handler list goes with it.
        dataSet_ = nullptr;
        dataSetKey_ = 0;
        handlers_.Notify(TDataEvent::deDataSetChange);
    }
}

int TDataSource::AddDataEventHandler(TDataEventHandler handler)
{
    return handlers_.Add(std::move(handler));
}

void TDataSource::RemoveDataEventHandler(int key)
{
    handlers_.Remove(key);
}
