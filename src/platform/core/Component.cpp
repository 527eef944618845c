/*
 * Keeps a tree of owned components plus two-way lists of components that want to hear of each
 * other's removal. Construction joins the owner, destruction warns listeners, leaves the owner and
 * deletes every owned child, and Notification passes insert and remove events down through the
 * owned components.
 */
#include "platform/core/Component.h"

#include "platform/core/Exceptions.h"

#include <algorithm>

namespace {
void Erase(std::vector<TComponent*>& list, TComponent* item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
} // namespace

TComponent::TComponent(TComponent* owner)
{
    if (owner)
        owner->InsertComponent(this);
}

TComponent::~TComponent()
{
    // Everyone that holds a reference hears of the removal first.
    const auto listeners = freeNotifies_;
    // A copy is iterated because a listener's Notification may call RemoveFreeNotification and
    // change freeNotifies_.
    for (TComponent* listener : listeners) {
        listener->Notification(this, TOperation::opRemove);
        Erase(listener->freeNotifies_, this);
    }
    if (owner_)
        owner_->RemoveComponent(this);
    // Each delete ends in RemoveComponent on this object, which shrinks components_, so the loop
    // ends once the last child is gone.
    while (!components_.empty())
        delete components_.back(); // the child removes itself from the list
}

void TComponent::SetName(const QString& name)
{
    if (name == name_)
        return;
    // Names are unique among one owner's components, without regard to case; empty names are never
    // checked, and recasing the component's own name passes because the match is this component.
    if (owner_ && !name.isEmpty()) {
        const TComponent* other = owner_->FindComponent(name);
        if (other && other != this)
            throw EComponentNameError(
                QStringLiteral("A component named %1 already exists").arg(name));
    }
    name_ = name;
}

TComponent* TComponent::FindComponent(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    for (TComponent* c : components_)
        if (c->name_.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

void TComponent::FreeNotification(TComponent* other)
{
    if (!other || other == this)
        return;
    // The link is stored once on each side, so either end's destruction or RemoveFreeNotification
    // clears both lists.
    if (std::find(freeNotifies_.begin(), freeNotifies_.end(), other) == freeNotifies_.end())
        freeNotifies_.push_back(other);
    if (std::find(other->freeNotifies_.begin(), other->freeNotifies_.end(), this) ==
        other->freeNotifies_.end())
        other->freeNotifies_.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* other)
{
    if (!other)
        return;
    Erase(freeNotifies_, other);
    Erase(other->freeNotifies_, this);
}

void TComponent::Notification(TComponent* component, TOperation operation)
{
    // An owner passes the news on to everything it owns.
    if (operation == TOperation::opRemove && component)
        Erase(freeNotifies_, component);
    // A copy is iterated because a child's handler may add or remove components.
    for (TComponent* c : std::vector<TComponent*>(components_))
        if (c != component)
            c->Notification(component, operation);
}

void TComponent::InsertComponent(TComponent* component)
{
    components_.push_back(component);
    component->owner_ = this;
    Notification(component, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* component)
{
    // The others are notified before the erase, while the component is still listed.
    Notification(component, TOperation::opRemove);
    Erase(components_, component);
    component->owner_ = nullptr;
}
