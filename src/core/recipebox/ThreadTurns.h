#pragma once

#include <chrono>
#include <optional>

namespace panlark
{

// A thread's turns on the processor. A thread that holds what another waits for (the builder of the
// word index holds the box's one write lock through its transactions) asks for short turns: Linux
// runs a thread of short turns again soon after putting it aside on a busy machine, where one of
// ordinary turns has been seen to wait 100-230 ms in the queue with a few milliseconds of work
// left. The thread's share of the processor and its nice level stay as they were.

// Asks for turns of `turn` for the calling thread. False where the system has no such turns (older
// kernels, other systems) or refused them; nothing changes then.
bool AskForShortTurns(std::chrono::nanoseconds turn);
// The turn the machine gives a thread of this process (its system id, 0 for the calling thread);
// nothing where the system does not say.
std::optional<std::chrono::nanoseconds> ThreadTurn(long threadId);

} // namespace panlark
