#pragma once

namespace panlark
{

// Keeps the window alive during the program's own web transfers: the transfer calls it between
// reads. The window side lets the toolkit handle the waiting input (commands may then run inside
// the transfer, another transfer included) and tells the transfer when the program is closing.
class ITransferPump
{
public:
    virtual ~ITransferPump() = default;

    // A transfer starts and ends (they nest): the window does not go away while one runs.
    virtual void TransferStarted() {}
    virtual void TransferEnded() {}
    // Handles the waiting input. False once the program is closing: the transfer is abandoned.
    virtual bool DispatchWaiting() = 0;
};

// No window: nothing to handle, never closing.
class CNoTransferPump : public ITransferPump
{
public:
    bool DispatchWaiting() override { return true; }
};

} // namespace panlark
