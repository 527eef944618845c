#pragma once
// Base of the components that name the tabular control or data source a
// report reads its rows from. It has no settings of its own; the kinds of
// source derive from it.
#include "platform/core/Component.h"

#include <QStringList>

class TReportSource : public TComponent
{
public:
    QString ClassName() const override { return QStringLiteral("TReportSource"); }

    // The field names a column can choose from, in the control's order (a
    // dialog lists them as the choices for a column's field); none while the
    // source has no control, and for a kind of source that offers none.
    virtual QStringList FieldNames() const { return {}; }

protected:
    explicit TReportSource(TComponent* owner = nullptr) : TComponent(owner) {}

    // Points reference at control (or at nothing) and hears of the new
    // control's destruction instead of the old one's.
    template <class TControl> void Refer(TControl*& reference, TControl* control)
    {
        if (control == reference)
            return;
        if (reference)
            RemoveFreeNotification(reference);
        reference = control;
        if (reference)
            FreeNotification(reference);
    }
    // Clears reference when its control is the component being removed.
    template <class TControl>
    static void Forget(TControl*& reference, const TComponent* component, TOperation operation)
    {
        if (operation == TOperation::opRemove && component == reference)
            reference = nullptr;
    }
};
