#pragma once
// Components: named objects with an owner and removal notification.
//
// As with QObject parents, a component created with an owner must be
// allocated with new; the owner deletes it when the owner is destroyed.
// A component without an owner belongs to whoever created it.
#include "platform/core/Persistent.h"

#include <QString>
#include <vector>

enum class TOperation
{
    opInsert,
    opRemove
};

class TComponent : public TPersistent
{
public:
    explicit TComponent(TComponent* owner = nullptr);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    QString ClassName() const override { return QStringLiteral("TComponent"); }

    TComponent* Owner() const { return owner_; }
    const QString& Name() const { return name_; }
    void SetName(const QString& name);

    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const { return components_.at(index); }
    TComponent* FindComponent(const QString& name) const;

    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    // Where the component sat on the form it was designed on (0 to 65535
    // each): nothing here uses it, but a file that records it keeps it.
    int DesignLeft() const { return designLeft_; }
    void SetDesignLeft(int left) { designLeft_ = left; }
    int DesignTop() const { return designTop_; }
    void SetDesignTop(int top) { designTop_ = top; }

    // Asks that other hears of this component's destruction through
    // Notification(this, opRemove), though other is not its sibling.
    void FreeNotification(TComponent* other);
    void RemoveFreeNotification(TComponent* other);

protected:
    // Called on every component of the owner, and on every component that
    // asked for FreeNotification, when component is inserted or removed.
    virtual void Notification(TComponent* component, TOperation operation);

private:
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);

    TComponent* owner_ = nullptr;
    QString name_;
    int tag_ = 0;
    int designLeft_ = 0;
    int designTop_ = 0;
    std::vector<TComponent*> components_;
    std::vector<TComponent*> freeNotifies_;
};
