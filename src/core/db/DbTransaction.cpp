#include "core/db/DbTransaction.h"

#include "core/db/ADODatabase.h"

#include <sqlite3.h>

#include <deque>
#include <string>

namespace
{

// The texts of the statements that begin and end transactions, made once: an import begins and
// ends one per recipe. Level 0 is the outermost transaction, deeper levels are savepoints.
struct CLevelStatements
{
    wxString begin, commit, rollback, rollbackTo;
};

const CLevelStatements& StatementsOfLevel(int level)
{
    // Each thread its own (the word index is built on a thread of its own); its elements stay where
    // they are as it grows.
    thread_local std::deque<CLevelStatements> levels;
    while (static_cast<int>(levels.size()) <= level)
    {
        const int next = static_cast<int>(levels.size());
        const wxString name = wxString::Format("panlark_%d", next);
        if (next == 0)
            levels.push_back({"BEGIN IMMEDIATE", "COMMIT", "ROLLBACK", wxString()});
        else
            levels.push_back(
                {"SAVEPOINT " + name, "RELEASE " + name, "RELEASE " + name, "ROLLBACK TO " + name});
    }
    return levels[static_cast<size_t>(level)];
}

} // namespace

CDbTransaction::CDbTransaction(CADODatabase& database) : m_database(database)
{
    if (!m_database.IsOpen())
        return;
    m_level = m_database.m_transactionDepth;
    m_generation = m_database.m_generation;
    if (!Run(StatementsOfLevel(m_level).begin, true))
        return;
    m_active = true;
    ++m_database.m_transactionDepth;
}

CDbTransaction::~CDbTransaction()
{
    if (m_active)
        Rollback();
}

bool CDbTransaction::StillOnSameConnection() const
{
    return m_database.IsOpen() && m_database.m_generation == m_generation;
}

bool CDbTransaction::Run(const wxString& sql, bool recordFailure)
{
    return m_database.RunQuietly(sql, recordFailure);
}

bool CDbTransaction::Commit()
{
    if (!m_active)
        return false;
    if (!StillOnSameConnection())
    {
        m_active = false;
        return false;
    }
    // Ended by SQLite after a failure, it has nothing left to commit: the failure that ended it
    // stays the one recorded.
    if (m_database.TransactionEndedUnderUs() || !Run(StatementsOfLevel(m_level).commit, true))
    {
        Rollback();
        return false;
    }
    m_active = false;
    --m_database.m_transactionDepth;
    return true;
}

void CDbTransaction::Rollback()
{
    if (!m_active)
        return;
    m_active = false;
    if (!StillOnSameConnection())
        return;
    const CLevelStatements& statements = StatementsOfLevel(m_level);
    if (m_database.TransactionEndedUnderUs())
    {
        --m_database.m_transactionDepth;
        return;
    }
    if (m_level > 0)
        Run(statements.rollbackTo);
    Run(statements.rollback);
    --m_database.m_transactionDepth;
}
