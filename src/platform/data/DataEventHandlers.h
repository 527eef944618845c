#pragma once
// The handlers that hear a dataset's (or a data source's) data events.
#include <functional>
#include <memory>
#include <vector>

enum class TDataEvent
{
    deDataSetChange, // opened, closed, or changed as a whole: show it afresh
    deRecordMove     // the current record changed
};

using TDataEventHandler = std::function<void(TDataEvent)>;

class TDataEventHandlers
{
public:
    TDataEventHandlers();
    ~TDataEventHandlers();
    TDataEventHandlers(const TDataEventHandlers&) = delete;
    TDataEventHandlers& operator=(const TDataEventHandlers&) = delete;

    // Returns a key for Remove.
    int Add(TDataEventHandler handler);
    void Remove(int key);
    // Calls the handlers in the order they were added. A handler may add and
    // remove handlers, or destroy their owners (even this list's), while it
    // runs: handlers added meanwhile wait for the next event, and removed
    // ones are not called any more.
    void Notify(TDataEvent event) const;

private:
    struct TState;
    std::shared_ptr<TState> state_;
};
