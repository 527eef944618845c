/*
 * Relays a dataset's data events to this source's own handlers. SetDataSet registers one handler
 * on the dataset plus a free notification, and Broadcast forwards each event to every handler in
 * the order they were added. Unhook or a removal notification detaches again, and each change of
 * dataset, including to none, is broadcast as deDataSetChange.
 */
#include "platform/DataSource.h"

#include <algorithm>

TDataSource::TDataSource(TComponent* owner) : TComponent(owner) {}

TDataSource::~TDataSource()
{
    // Removes this source's handler from the dataset, so the dataset keeps no callback capturing
    // this.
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
    // Setting the same dataset again does nothing and broadcasts nothing.
    if (dataSet == dataSet_)
        return;
    Unhook();
    dataSet_ = dataSet;
    if (dataSet_) {
        FreeNotification(dataSet_);
        dataSetKey_ = dataSet_->AddDataEventHandler([this](TDataEvent event) { Broadcast(event); });
    }
    Broadcast(TDataEvent::deDataSetChange);
}

void TDataSource::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == TOperation::opRemove && component == dataSet_ && dataSet_) {
        // The dataset is being destroyed: its handler list goes with it.
        dataSet_ = nullptr;
        dataSetKey_ = 0;
        Broadcast(TDataEvent::deDataSetChange);
    }
}

int TDataSource::AddDataEventHandler(TDataEventHandler handler)
{
    // Keys only increase and are never reused, so removing one handler cannot remove another; an
    // unknown key removes nothing.
    const int key = nextHandlerKey_++;
    handlers_.emplace_back(key, std::move(handler));
    return key;
}

void TDataSource::RemoveDataEventHandler(int key)
{
    std::erase_if(handlers_, [key](const auto& entry) { return entry.first == key; });
}

void TDataSource::Broadcast(TDataEvent event)
{
    // Iterates over a copy, so a handler may add or remove handlers during a broadcast. A handler
    // removed mid-broadcast still receives the current event.
    const auto handlers = handlers_;
    for (const auto& [key, handler] : handlers)
        handler(event);
}
