#include "ui/app/WindowManager.h"

#include "support/LoadedSymbol.h"

#include <gtest/gtest.h>
#include <wx/utils.h>

#include <vector>

namespace window_manager_ui_test
{

namespace
{

#ifdef __WXGTK__
// The root window's marks of a running window manager, set as a manager sets them and taken away
// again: the check window it names (here the root itself) and the list of what it supports.
class CManagerMarks
{
public:
    CManagerMarks()
    {
        using panlark::test::LoadedSymbol;
        m_display = wxGetDisplayInfo().dpy;
        m_intern = LoadedSymbol<unsigned long (*)(void*, const char*, int)>("XInternAtom");
        m_root = LoadedSymbol<unsigned long (*)(void*)>("XDefaultRootWindow");
        m_change = LoadedSymbol<int (*)(void*, unsigned long, unsigned long, unsigned long, int, int,
                                        const unsigned char*, int)>("XChangeProperty");
        m_delete = LoadedSymbol<int (*)(void*, unsigned long, unsigned long)>("XDeleteProperty");
        m_sync = LoadedSymbol<int (*)(void*, int)>("XSync");
    }
    ~CManagerMarks() { Remove(); }
    CManagerMarks(const CManagerMarks&) = delete;
    CManagerMarks& operator=(const CManagerMarks&) = delete;

    bool Usable() const { return m_display && m_intern && m_root && m_change && m_delete && m_sync; }

    // Marks a manager that supports the atoms named.
    void Set(std::initializer_list<const char*> supported)
    {
        constexpr unsigned long kAtomType = 4;    // XA_ATOM
        constexpr unsigned long kWindowType = 33; // XA_WINDOW
        constexpr int kReplace = 0;               // PropModeReplace
        const unsigned long root = m_root(m_display);
        const long check[] = {static_cast<long>(root)};
        m_change(m_display, root, Atom("_NET_SUPPORTING_WM_CHECK"), kWindowType, 32, kReplace,
                 reinterpret_cast<const unsigned char*>(check), 1);
        std::vector<long> atoms;
        for (const char* name : supported)
            atoms.push_back(static_cast<long>(Atom(name)));
        m_change(m_display, root, Atom("_NET_SUPPORTED"), kAtomType, 32, kReplace,
                 reinterpret_cast<const unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
        m_sync(m_display, 0);
    }
    void Remove()
    {
        if (!Usable())
            return;
        const unsigned long root = m_root(m_display);
        m_delete(m_display, root, Atom("_NET_SUPPORTING_WM_CHECK"));
        m_delete(m_display, root, Atom("_NET_SUPPORTED"));
        m_sync(m_display, 0);
    }

private:
    unsigned long Atom(const char* name) const { return m_intern(m_display, name, 0); }

    void* m_display = nullptr;
    unsigned long (*m_intern)(void*, const char*, int) = nullptr;
    unsigned long (*m_root)(void*) = nullptr;
    int (*m_change)(void*, unsigned long, unsigned long, unsigned long, int, int, const unsigned char*,
                    int) = nullptr;
    int (*m_delete)(void*, unsigned long, unsigned long) = nullptr;
    int (*m_sync)(void*, int) = nullptr;
};
#endif

} // namespace

// The window is left to a window manager that maximises windows; where none runs, or the one that
// runs cannot maximise, the program sizes the window itself.
TEST(WindowManager, OnlyAManagerThatMaximisesIsLeftTheWindow)
{
#ifdef __WXGTK__
    CManagerMarks marks;
    ASSERT_TRUE(marks.Usable());
    EXPECT_FALSE(panlark::WindowManagerMaximises()) << "the test's display runs no manager";
    marks.Set({"_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"});
    EXPECT_TRUE(panlark::WindowManagerMaximises());
    marks.Set({"_NET_WM_STATE", "_NET_WM_STATE_FULLSCREEN"});
    EXPECT_FALSE(panlark::WindowManagerMaximises()) << "a manager that cannot maximise";
    marks.Remove();
    EXPECT_FALSE(panlark::WindowManagerMaximises());
#else
    EXPECT_TRUE(panlark::WindowManagerMaximises());
#endif
}

} // namespace window_manager_ui_test
