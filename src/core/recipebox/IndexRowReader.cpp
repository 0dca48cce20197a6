#include "core/recipebox/IndexRowReader.h"

#include "core/db/ADODatabase.h"

#include <sqlite3.h>

namespace panlark
{

CIndexRowReader::CIndexRowReader(const wxString& path) : m_box(std::make_unique<CADODatabase>())
{
    if (!m_box->Open(CADODatabase::ConnectionStringFor(path)))
    {
        m_box.reset();
        return;
    }
    // It reads each row once, in the order of the ids: the window's large cache would only hold
    // pages it never reads again.
    m_box->Execute("PRAGMA cache_size = -4096");
    m_thread = std::thread([this] { Run(); });
}

CIndexRowReader::~CIndexRowReader()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        // A reading under way is taken back.
        if (m_reading && m_box)
            sqlite3_interrupt(m_box->Handle());
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void CIndexRowReader::Ask(long long after, int most)
{
    if (!m_box)
        return;
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_reading; });
        m_after = after;
        m_most = most;
        m_rows.reset();
        m_asked = true;
    }
    m_changed.notify_all();
}

std::optional<CPendingIndexRows> CIndexRowReader::Take()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_asked && !m_reading; });
    std::optional<CPendingIndexRows> rows = std::move(m_rows);
    m_rows.reset();
    return rows;
}

void CIndexRowReader::Run()
{
    for (;;)
    {
        long long after = 0;
        int most = 0;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_asked || m_stop; });
            if (m_stop)
                return;
            m_asked = false;
            m_reading = true;
            after = m_after;
            most = m_most;
        }
        // A reading that failed leaves the builder to read its step itself.
        CPendingIndexRows rows;
        int failure = 0;
        const bool read = rows.Read(*m_box, after, most, failure);
        {
            std::lock_guard lock(m_mutex);
            m_reading = false;
            if (read && !m_stop)
                m_rows = std::move(rows);
        }
        m_changed.notify_all();
    }
}

} // namespace panlark
