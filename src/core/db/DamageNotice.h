#pragma once

#include <wx/string.h>

#include <atomic>
#include <memory>
#include <mutex>

namespace panlark
{

// That a database file is damaged, shared by the connections to it (the window's, and those that
// read or write it beside the window on threads of their own): once one of them finds the damage,
// none of them writes to the file any more. What was found is kept for the user.
class CDamageNotice
{
public:
    bool Found() const { return m_found.load(); }
    // Notes the damage (from any thread); the first description given is the one kept.
    void Note(const wxString& what)
    {
        std::lock_guard lock(m_mutex);
        if (m_what.empty())
            m_what = what;
        m_found = true;
    }
    wxString What() const
    {
        std::lock_guard lock(m_mutex);
        return m_what;
    }

private:
    std::atomic<bool> m_found{false};
    mutable std::mutex m_mutex;
    wxString m_what;
};

} // namespace panlark
