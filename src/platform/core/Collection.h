#pragma once
// Ordered, owned collections of settings items (a report's columns, bands).
#include "platform/core/Persistent.h"

#include <QString>
#include <memory>
#include <vector>

class TCollection;

class TCollectionItem : public TPersistent
{
public:
    ~TCollectionItem() override = default;
    TCollectionItem(const TCollectionItem&) = delete;
    TCollectionItem& operator=(const TCollectionItem&) = delete;

    QString ClassName() const override { return QStringLiteral("TCollectionItem"); }

    TCollection* Collection() const { return collection_; }
    // Position in the collection; setting it moves the item.
    int Index() const;
    void SetIndex(int index);

    // The name a collection editor lists for the item.
    virtual QString GetDisplayName() const { return ClassName(); }

protected:
    explicit TCollectionItem(TCollection* collection) : collection_(collection) {}
    // Tells the collection that this item's settings changed.
    void Changed();

private:
    TCollection* collection_;
};

class TCollection : public TPersistent
{
public:
    ~TCollection() override;
    TCollection(const TCollection&) = delete;
    TCollection& operator=(const TCollection&) = delete;

    QString ClassName() const override { return QStringLiteral("TCollection"); }

    int Count() const { return static_cast<int>(items_.size()); }
    TCollectionItem& Items(int index) const;
    TCollectionItem& AddItem();
    void Delete(int index);
    void Clear();
    void Move(int from, int to);
    int IndexOf(const TCollectionItem* item) const;

    // The object the collection belongs to (a report), for editors and streams.
    virtual TPersistent* GetOwner() const { return nullptr; }
    // Called after items are added, removed, moved or changed; nullptr = many.
    virtual void Update(TCollectionItem* item);

    // Empties this collection and adds a copy of each item of another collection
    // of the same class; other sources fall to the default assignment.
    void Assign(const TPersistent& source) override;

protected:
    TCollection() = default;
    // Makes a new item of the collection's own class.
    virtual std::unique_ptr<TCollectionItem> CreateItem() = 0;

private:
    std::vector<std::unique_ptr<TCollectionItem>> items_;
};

// A collection whose items are all of class Item.
template <class Item> class TOwnedCollection : public TCollection
{
public:
    Item& Add() { return static_cast<Item&>(AddItem()); }
    Item& Items(int index) const { return static_cast<Item&>(TCollection::Items(index)); }
    Item& operator[](int index) const { return Items(index); }

    // Range-for over the items in collection order.
    class iterator
    {
    public:
        iterator(const TOwnedCollection* collection, int index) : c_(collection), i_(index) {}
        Item& operator*() const { return c_->Items(i_); }
        iterator& operator++()
        {
            ++i_;
            return *this;
        }
        bool operator!=(const iterator& other) const { return i_ != other.i_; }

    private:
        const TOwnedCollection* c_;
        int i_;
    };
    iterator begin() const { return iterator(this, 0); }
    iterator end() const { return iterator(this, Count()); }
};
