#pragma once

#include <wx/string.h>

#include <atomic>
#include <memory>
#include <mutex>

namespace panlark
{

// That a database file is damaged, shared by the connections to it (the window's, and those that
// read or write it beside the window on threads of their own): once one of them finds the damage,
// none of them writes to the file any more. What was found is kept for the user, and so is whether
// any of them wrote to the file, which the messages about the damage tell.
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

    // A write transaction of one of the connections ended, committed or rolled back: the file may
    // have changed meanwhile (a rollback puts back pages written before it).
    void NoteWriteEnded() { ++m_writesEnded; }
    unsigned WritesEnded() const { return m_writesEnded.load(); }
    // A write transaction of one of the connections committed to the file.
    void NoteCommitted() { m_committed = true; }
    bool Committed() const { return m_committed.load(); }

    // While set, a check holds the file to confirm damage it found: the connections wait for it,
    // however long that takes, rather than give up their writes.
    void SetHeldForCheck(bool held) { m_heldForCheck = held; }
    bool HeldForCheck() const { return m_heldForCheck.load(); }

private:
    std::atomic<bool> m_found{false};
    mutable std::mutex m_mutex;
    wxString m_what;
    std::atomic<unsigned> m_writesEnded{0};
    std::atomic<bool> m_committed{false};
    std::atomic<bool> m_heldForCheck{false};
};

} // namespace panlark
