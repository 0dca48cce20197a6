#pragma once

#include "core/exchange/TransferPump.h"

#include <functional>

// The window side of the program's own web transfers: between reads the toolkit handles the
// waiting input, so the window stays usable (a command may run inside a transfer). A request to
// close the program while a transfer runs ends every running transfer first; the close is then
// asked for again.
class CWxTransferPump : public panlark::ITransferPump
{
public:
    // closeAgain: asks for the close once the last transfer has ended.
    explicit CWxTransferPump(std::function<void()> closeAgain) : m_closeAgain(std::move(closeAgain)) {}

    void TransferStarted() override { ++m_depth; }
    void TransferEnded() override;
    bool DispatchWaiting() override;

    bool IsTransferring() const { return m_depth > 0; }
    // The program is to close: the transfers running are abandoned, then closeAgain runs.
    void RequestClose() { m_closeRequested = true; }

private:
    std::function<void()> m_closeAgain;
    int m_depth = 0;
    bool m_closeRequested = false;
};
