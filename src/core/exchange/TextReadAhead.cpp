#include "core/exchange/TextReadAhead.h"

#include "core/exchange/ImportProgress.h"
#include "core/recipe/Recipe.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace panlark
{

namespace
{

// A recipe read, with the rows that store it.
struct CReadRecipe
{
    // Copies the recipe, as the reader's own record is only lent for the call. recipe must stay
    // declared before rows: members are built in that order, and rows is made from the copy.
    explicit CReadRecipe(const CRecipe& read) : recipe(read), rows(recipe) {}
    CRecipe recipe;
    CNewRecipeRows rows;
};

// What the reader met, in order.
struct CReadEvent
{
    enum class Kind
    {
        Lines, // `count` lines read at `percent`
        Show,
        Message,
        Hide,
        Recipe,
    };
    Kind kind = Kind::Lines;
    int percent = 0;
    int count = 0;
    wxString text;
    std::unique_ptr<CReadRecipe> recipe;
};
using CReadChunk = std::vector<CReadEvent>;

// The reader hands its events over in chunks of about this many recipes or lines, and runs at most
// kChunksAhead chunks ahead of the caller.
constexpr int kChunkRecipes = 16;
constexpr int kChunkLines = 4096;
constexpr size_t kChunksAhead = 8;

// A bounded queue between one reader and one taker. A single mutex guards the fields, and one
// condition variable serves both waits, for room and for a chunk, so each change that could end a
// wait notifies all.
class CReadQueue
{
public:
    // Dropped once the taker stopped. The chunks the taker gave back are freed here, on the
    // reader's thread, which made them: the taker's thread is the one that stores. The last few
    // go with the queue.
    void Push(CReadChunk chunk)
    {
        // Declared outside the locked block, so the spent chunks are destroyed after the mutex is
        // released and the taker does not wait for it.
        std::vector<CReadChunk> spent;
        {
            std::unique_lock lock(m_mutex);
            // Waits while 8 chunks are queued. Stop ends the wait as well; otherwise a reader
            // blocked here could not be joined.
            m_changed.wait(lock, [this] { return m_chunks.size() < kChunksAhead || m_stopping; });
            if (m_stopping)
                return;
            m_chunks.push_back(std::move(chunk));
            spent.swap(m_spent);
            m_changed.notify_all();
        }
    }
    void GiveBack(CReadChunk chunk)
    {
        std::lock_guard lock(m_mutex);
        m_spent.push_back(std::move(chunk));
    }
    void Close(const CTextRead& read, std::exception_ptr failure)
    {
        // The outcome is stored under the same lock as m_closed, so once Pop returns false Read
        // and Failure give the final values. Closing does not wait for room, and chunks still
        // queued can be taken.
        std::lock_guard lock(m_mutex);
        m_closed = true;
        m_read = read;
        m_failure = std::move(failure);
        m_changed.notify_all();
    }
    // False once the reader closed and every chunk was taken.
    bool Pop(CReadChunk& chunk)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_chunks.empty() || m_closed; });
        // Tests the chunks and not m_closed: a closed queue is emptied first.
        if (m_chunks.empty())
            return false;
        chunk = std::move(m_chunks.front());
        m_chunks.pop_front();
        m_changed.notify_all();
        return true;
    }
    void Stop()
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        // Emptying the queue drops what was read ahead; m_stopping makes later pushes drop theirs.
        m_chunks.clear();
        m_changed.notify_all();
    }
    bool Stopping() const { return m_stopping; }
    CTextRead Read() const
    {
        std::lock_guard lock(m_mutex);
        return m_read;
    }
    std::exception_ptr Failure() const
    {
        std::lock_guard lock(m_mutex);
        return m_failure;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<CReadChunk> m_chunks;
    std::vector<CReadChunk> m_spent;
    bool m_closed = false;
    // Set under the mutex; read without it by the reader between lines.
    std::atomic<bool> m_stopping{false};
    CTextRead m_read;
    std::exception_ptr m_failure;
};

// The progress the reader's thread sees: it notes every call as an event for the caller.
class CReaderSide : public IImportProgress
{
public:
    // Lives on the reader's thread and gathers events in m_chunk without a lock; only the queue is
    // shared.
    explicit CReaderSide(CReadQueue& queue) : m_queue(queue) {}

    void ShowRecipe(const wxString& title, int percent) override
    {
        Add(CReadEvent::Kind::Show, percent, title);
    }
    void AddMessage(const wxString& text) override { Add(CReadEvent::Kind::Message, 0, text); }
    bool StopRequested(int percent) override
    {
        // The real progress is not asked here. The caller asks it during the replay, and its
        // answer comes back through Stop, possibly many lines later.
        if (m_queue.Stopping())
            return true;
        // Lines in a row at the same percent share one event: three at 10 become a count of 3. Any
        // other event between them starts a new one, which keeps the order.
        if (!m_chunk.empty() && m_chunk.back().kind == CReadEvent::Kind::Lines &&
            m_chunk.back().percent == percent)
            ++m_chunk.back().count;
        else
            Add(CReadEvent::Kind::Lines, percent, wxString(), 1);
        // Counts lines, not events, so a long stretch without recipes still reaches the caller
        // every 4096 lines and Cancel can be noticed.
        if (++m_lines >= kChunkLines)
            Flush();
        return false;
    }
    void Hide() override { Add(CReadEvent::Kind::Hide, 0, wxString()); }

    void Recipe(const CRecipe& recipe)
    {
        CReadEvent event;
        event.kind = CReadEvent::Kind::Recipe;
        // The copy and its rows are made here, on the reader's thread, which spares the storing
        // thread that work.
        event.recipe = std::make_unique<CReadRecipe>(recipe);
        m_chunk.push_back(std::move(event));
        if (++m_recipes >= kChunkRecipes)
            Flush();
    }

    void Flush()
    {
        if (!m_chunk.empty())
            m_queue.Push(std::move(m_chunk));
        // A moved-from vector has no promised content, so a fresh one takes its place. Both counts
        // restart, whichever of them caused the flush.
        m_chunk = CReadChunk();
        m_recipes = m_lines = 0;
    }

private:
    void Add(CReadEvent::Kind kind, int percent, const wxString& text, int count = 0)
    {
        CReadEvent event;
        event.kind = kind;
        event.percent = percent;
        event.count = count;
        event.text = text;
        m_chunk.push_back(std::move(event));
    }

    CReadQueue& m_queue;
    CReadChunk m_chunk;
    int m_recipes = 0;
    int m_lines = 0;
};

} // namespace

CTextRead ReadTextRecipesAhead(CTextFileLines& file, const wxString& name, IImportProgress& progress,
                               const ReadAheadHandler& onRecipe, const TextReaderFactory& makeReader)
{
    CReadQueue queue;
    // The thread works on the caller's variables by reference, so they must outlive it; the join
    // below sees to that on the way out. Until then file belongs to the reader's thread.
    std::thread reading(
        [&]
        {
            CReaderSide side(queue);
            CTextRead read;
            std::exception_ptr failure;
            try
            {
                read = ReadTextRecipes(
                    file, name, side, [&](CRecipe& recipe) { side.Recipe(recipe); }, makeReader);
                // Sends the last, partly filled chunk, with any recipe that Finish handed over.
                // After Stop it is dropped.
                side.Flush();
            }
            catch (...)
            {
                // An exception that left the thread function would end the program, so it is
                // carried through Close and thrown again on the caller's thread.
                failure = std::current_exception();
            }
            queue.Close(read, failure);
        });

    bool cancelled = false;
    bool anyLine = false;
    CReadChunk chunk;
    while (!cancelled && queue.Pop(chunk))
    {
        for (CReadEvent& event : chunk)
        {
            switch (event.kind)
            {
            case CReadEvent::Kind::Lines:
                anyLine = true;
                // The real progress is asked once for each line, as in a direct read. Lines
                // sharing an event had no other event between them, so stopping partway through
                // the count loses nothing that came before Cancel.
                for (int i = 0; i < event.count && !cancelled; ++i)
                    cancelled = progress.StopRequested(event.percent);
                break;
            case CReadEvent::Kind::Show:
                progress.ShowRecipe(event.text, event.percent);
                break;
            case CReadEvent::Kind::Message:
                progress.AddMessage(event.text);
                break;
            case CReadEvent::Kind::Hide:
                progress.Hide();
                break;
            case CReadEvent::Kind::Recipe:
                onRecipe(event.recipe->recipe, event.recipe->rows);
                break;
            }
            if (cancelled)
            {
                // Leaves the rest of this chunk unplayed and wakes a reader waiting for room, so
                // that the join can finish.
                queue.Stop();
                break;
            }
        }
        if (!cancelled)
            queue.GiveBack(std::move(chunk));
    }
    reading.join();
    if (const std::exception_ptr failure = queue.Failure())
        std::rethrow_exception(failure);
    if (!cancelled)
        return queue.Read();
    // After Cancel the outcome is built from what was replayed: the reader may have reached the
    // end of the file by then and report no Cancel.
    CTextRead read;
    read.anyLine = anyLine;
    read.cancelled = true;
    return read;
}

} // namespace panlark
