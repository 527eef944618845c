#include "component/ListViewSource.h"

#include "platform/ListView.h"

TListViewSource::~TListViewSource()
{
    SetListView(nullptr);
}

void TListViewSource::SetListView(TListView* listView)
{
    if (listView == listView_)
        return;
    if (listView_)
        RemoveFreeNotification(listView_);
    listView_ = listView;
    if (listView_)
        FreeNotification(listView_);
}

void TListViewSource::Notification(TComponent* component, TOperation operation)
{
    TReportSource::Notification(component, operation);
    if (operation == TOperation::opRemove && component == listView_)
        listView_ = nullptr;
}

QStringList TListViewSource::FieldNames() const
{
    QStringList names;
    if (!listView_)
        return names;
    for (int i = 0; i < listView_->Columns().Count(); ++i)
        names.append(listView_->Columns()[i].Caption());
    return names;
}
