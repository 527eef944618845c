#pragma once
// A remembered position in a dataset: the index of a record. A bookmark
// taken on an empty or closed dataset is empty and leads nowhere.
#include <optional>

class TBookmark
{
public:
    TBookmark() = default;
    explicit TBookmark(int recordIndex) : recordIndex_(recordIndex) {}

    bool IsEmpty() const { return !recordIndex_.has_value(); }
    // The 0-based record the bookmark points at; only for a non-empty bookmark.
    int RecordIndex() const { return recordIndex_.value_or(-1); }

    bool operator==(const TBookmark&) const = default;

private:
    std::optional<int> recordIndex_;
};
