#pragma once

#include "core/recipebox/SearchIndexer.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace panlark::test
{

// Holds the builder after each of its steps until the test lets it on, so that the test sees the
// index built one step at a time and works on the box in between.
class CIndexStepGate
{
public:
    // The longest any wait of a test on the builder may last.
    static constexpr std::chrono::seconds kLongest{120};

    // `tell` is called, on the builder's thread, each time it reaches the gate (the window's own
    // listener, say).
    explicit CIndexStepGate(CSearchIndexer& indexer, std::function<void()> tell = {})
        : m_indexer(indexer), m_tell(std::move(tell))
    {
        indexer.SetListener(
            [this]
            {
                if (m_tell)
                    m_tell();
                Arrive();
            });
    }
    ~CIndexStepGate()
    {
        Open();
        m_indexer.SetListener({});
    }
    CIndexStepGate(const CIndexStepGate&) = delete;
    CIndexStepGate& operator=(const CIndexStepGate&) = delete;

    // Waits until the builder has stopped at the gate this many times.
    bool WaitForArrivals(int count)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, kLongest, [&] { return m_arrived >= count; });
    }
    // Lets the builder on from the gate and waits until it stops there again: after its next step,
    // or when it has nothing left.
    bool Next()
    {
        std::unique_lock lock(m_mutex);
        const int seen = m_arrived;
        ++m_allowed;
        m_changed.notify_all();
        return m_changed.wait_for(lock, kLongest, [&] { return m_arrived > seen; });
    }
    void Open()
    {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }

private:
    void Arrive()
    {
        std::unique_lock lock(m_mutex);
        const int arrival = ++m_arrived;
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return m_open || m_allowed >= arrival; });
    }

    CSearchIndexer& m_indexer;
    std::function<void()> m_tell;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_arrived = 0;
    int m_allowed = 0;
    bool m_open = false;
};

} // namespace panlark::test
