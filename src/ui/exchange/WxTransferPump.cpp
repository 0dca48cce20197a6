#include "ui/exchange/WxTransferPump.h"

#include <wx/app.h>

void CWxTransferPump::TransferEnded()
{
    if (--m_depth > 0 || !m_closeRequested)
        return;
    m_closeRequested = false;
    if (m_closeAgain)
        m_closeAgain();
}

bool CWxTransferPump::DispatchWaiting()
{
    if (m_closeRequested)
        return false;
    // A transfer started from a command handled here pumps no further: the outer one does.
    if (wxTheApp)
        wxTheApp->Yield(true);
    return !m_closeRequested;
}
