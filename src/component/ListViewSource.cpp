/*
 * Holds a list view it does not own through Refer and Forget, and offers its column captions as
 * field names.
 */
#include "component/ListViewSource.h"

#include "platform/controls/ListView.h"

TListViewSource::~TListViewSource()
{
    // Clearing through SetListView sends the release through the same Refer call as any other
    // change.
    SetListView(nullptr);
}

void TListViewSource::SetListView(TListView* listView)
{
    Refer(listView_, listView);
}

void TListViewSource::Notification(TComponent* component, TOperation operation)
{
    TReportSource::Notification(component, operation);
    Forget(listView_, component, operation);
}

// Captions come in column order; with no list view the list is empty.
QStringList TListViewSource::FieldNames() const
{
    QStringList names;
    if (!listView_)
        return names;
    for (int i = 0; i < listView_->Columns().Count(); ++i)
        names.append(listView_->Columns()[i].Caption());
    return names;
}
