#include "platform/data/DataEventHandlers.h"

#include <algorithm>

struct TDataEventHandlers::TState
{
    struct TEntry
    {
        int Key;
        // Shared so that a handler that removes itself lives to its return.
        std::shared_ptr<const TDataEventHandler> Handler;
    };
    std::vector<TEntry> entries; // keys ascending, as they are handed out
    int nextKey = 1;
};

TDataEventHandlers::TDataEventHandlers() : state_(std::make_shared<TState>()) {}

// A notification under way holds the state: it finds no handlers left.
TDataEventHandlers::~TDataEventHandlers()
{
    state_->entries.clear();
}

int TDataEventHandlers::Add(TDataEventHandler handler)
{
    const int key = state_->nextKey++;
    state_->entries.push_back({key, std::make_shared<const TDataEventHandler>(std::move(handler))});
    return key;
}

void TDataEventHandlers::Remove(int key)
{
    std::erase_if(state_->entries, [key](const TState::TEntry& entry) { return entry.Key == key; });
}

void TDataEventHandlers::Notify(TDataEvent event) const
{
    const std::shared_ptr<TState> state = state_;
    const int endKey = state->nextKey;
    int lastKey = 0;
    for (;;) {
        // The list may have changed during the last call: look the next
        // handler up by its key.
        const auto next =
            std::upper_bound(state->entries.begin(), state->entries.end(), lastKey,
                             [](int key, const TState::TEntry& entry) { return key < entry.Key; });
        if (next == state->entries.end() || next->Key >= endKey)
            return;
        lastKey = next->Key;
        const std::shared_ptr<const TDataEventHandler> handler = next->Handler;
        (*handler)(event);
    }
}
