#pragma once

#include "core/app/MainWindowHooks.h"

namespace panlark
{

// Has the window show the busy cursor while it lives.
class CBusyCursor
{
public:
    explicit CBusyCursor(IMainWindowHooks& hooks) : m_hooks(hooks) { m_hooks.BeginBusyCursor(); }
    ~CBusyCursor() { m_hooks.EndBusyCursor(); }
    CBusyCursor(const CBusyCursor&) = delete;
    CBusyCursor& operator=(const CBusyCursor&) = delete;

private:
    IMainWindowHooks& m_hooks;
};

} // namespace panlark
