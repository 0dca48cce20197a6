#pragma once

#include "core/recipebox/SearchIndex.h"

#include <wx/string.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class CADODatabase;

namespace panlark
{

// Reads the word index's rows of the builder's next step on a thread and a connection of its own,
// while the builder stores the step before it (CSearchIndexer): the reading never waits for the
// builder's writes, nor they for it. A box it cannot open is read by the builder itself.
class CIndexRowReader
{
public:
    explicit CIndexRowReader(const wxString& path);
    ~CIndexRowReader();
    CIndexRowReader(const CIndexRowReader&) = delete;
    CIndexRowReader& operator=(const CIndexRowReader&) = delete;

    // Starts reading the rows of the first `most` recipes pending above `after`, as the box stands
    // when the reading begins; a reading asked for earlier and not taken is dropped.
    void Ask(long long after, int most);
    // Waits for the rows asked for. Nothing when none were asked for, or the reading failed.
    std::optional<CPendingIndexRows> Take();

private:
    void Run();

    std::unique_ptr<CADODatabase> m_box;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_asked = false;
    bool m_reading = false;
    bool m_stop = false;
    long long m_after = 0;
    int m_most = 0;
    std::optional<CPendingIndexRows> m_rows;
    std::thread m_thread;
};

} // namespace panlark
