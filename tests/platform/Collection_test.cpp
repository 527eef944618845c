// Collections of items: assignment from another collection.
#include "platform/core/Collection.h"
#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// An item that refuses to copy a negative number.
class TNumberItem : public TCollectionItem
{
public:
    explicit TNumberItem(TCollection* collection) : TCollectionItem(collection) {}
    void Assign(const TPersistent& source) override
    {
        // dynamic_cast to a reference throws std::bad_cast when the source is not a TNumberItem,
        // so an item copies only from its own kind.
        const auto& other = dynamic_cast<const TNumberItem&>(source);
        // The check comes before the store, so a refused copy leaves this item's number as it was.
        if (other.number < 0)
            throw EConvertError(QStringLiteral("negative"));
        number = other.number;
    }
    int number = 0;
};

class TNumbers : public TOwnedCollection<TNumberItem>
{
public:
    explicit TNumbers(const std::vector<int>& numbers)
    {
        for (int n : numbers)
            Add().number = n;
    }
    std::vector<int> Numbers() const
    {
        std::vector<int> numbers;
        for (const TNumberItem& item : *this)
            numbers.push_back(item.number);
        return numbers;
    }

protected:
    std::unique_ptr<TCollectionItem> CreateItem() override
    {
        return std::make_unique<TNumberItem>(this);
    }
};

TEST(Collection, AssignCopiesEveryItemOrNone)
{
    TNumbers target({7, 8});
    const TNumberItem* first = &target[0];
    // The source's -1 makes its item's Assign throw; the checks below require the whole copy to
    // fail, leaving target with neither the value 1 nor new item objects.
    EXPECT_THROW(target.Assign(TNumbers({1, -1})), EConvertError);
    // The failed copy left the items as they were, the same objects.
    EXPECT_EQ(target.Numbers(), std::vector<int>({7, 8}));
    EXPECT_EQ(&target[0], first);

    target.Assign(TNumbers({1, 2, 3}));
    EXPECT_EQ(target.Numbers(), std::vector<int>({1, 2, 3}));
    // The third item is new to target, and it must report target as its collection rather than the
    // temporary it was copied from.
    EXPECT_EQ(target[2].Collection(), &target);
}

} // namespace
