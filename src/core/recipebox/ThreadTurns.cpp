#include "core/recipebox/ThreadTurns.h"

#ifdef __linux__
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#endif

namespace panlark
{

#ifdef __linux__
namespace
{

// A thread's scheduling attributes as the sched_getattr and sched_setattr calls take them.
struct ThreadScheduling
{
    std::uint32_t size = sizeof(ThreadScheduling);
    std::uint32_t policy = 0;
    std::uint64_t flags = 0;
    std::int32_t nice = 0;
    std::uint32_t priority = 0;
    // For the ordinary policies, the turn the thread asks for (ns); 0 before Linux 6.12.
    std::uint64_t runtime = 0;
    std::uint64_t deadline = 0;
    std::uint64_t period = 0;
    std::uint32_t utilMin = 0;
    std::uint32_t utilMax = 0;
};

bool ReadScheduling(long threadId, ThreadScheduling& scheduling)
{
    return syscall(SYS_sched_getattr, threadId, &scheduling, sizeof scheduling, 0) == 0;
}

} // namespace
#endif

bool AskForShortTurns(std::chrono::nanoseconds turn)
{
#ifdef __linux__
    ThreadScheduling scheduling;
    // Only the ordinary policies have turns of this kind; the nice level read is written back.
    if (!ReadScheduling(0, scheduling) ||
        (scheduling.policy != SCHED_OTHER && scheduling.policy != SCHED_BATCH))
        return false;
    scheduling.size = sizeof scheduling;
    scheduling.flags = 0;
    scheduling.runtime = static_cast<std::uint64_t>(turn.count());
    if (syscall(SYS_sched_setattr, 0, &scheduling, 0) != 0)
        return false;
    const std::optional<std::chrono::nanoseconds> given = ThreadTurn(0);
    return given && *given == turn;
#else
    (void)turn;
    return false;
#endif
}

std::optional<std::chrono::nanoseconds> ThreadTurn(long threadId)
{
#ifdef __linux__
    ThreadScheduling scheduling;
    if (!ReadScheduling(threadId, scheduling) || scheduling.runtime == 0)
        return std::nullopt;
    return std::chrono::nanoseconds(scheduling.runtime);
#else
    (void)threadId;
    return std::nullopt;
#endif
}

} // namespace panlark
