/*
 * Groups database changes so that they are kept only by a successful Commit; the destructor rolls
 * back what is still active. The depth counted in the shared database object decides whether an
 * instance begins a real transaction or a savepoint inside one, so nested instances must end
 * innermost first.
 */
#include "data/db/DbTransaction.h"

#include "data/db/ADODatabase.h"

#include <sqlite3.h>

#include <string>

CDbTransaction::CDbTransaction(CADODatabase& database) : m_database(database)
{
    if (!m_database.IsOpen())
        return;
    m_level = m_database.m_transactionDepth;
    m_generation = m_database.m_generation;
    const std::string begin =
        m_level == 0 ? "BEGIN IMMEDIATE" : "SAVEPOINT panlark_" + std::to_string(m_level);
    if (!Run(begin.c_str()))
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

bool CDbTransaction::Run(const char* sql)
{
    return sqlite3_exec(m_database.Handle(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool CDbTransaction::Commit()
{
    if (!m_active)
        return false;
    // On another connection the old transaction is gone, and the depth is no longer this object's
    // to lower.
    if (!StillOnSameConnection())
    {
        m_active = false;
        return false;
    }
    const std::string end = m_level == 0 ? "COMMIT" : "RELEASE panlark_" + std::to_string(m_level);
    if (!Run(end.c_str()))
    {
        // m_active must still be true here, or Rollback would return without undoing anything.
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
    if (m_level == 0)
    {
        Run("ROLLBACK");
    }
    else
    {
        const std::string name = "panlark_" + std::to_string(m_level);
        // ROLLBACK TO undoes the changes but leaves the savepoint open; RELEASE then removes it.
        Run(("ROLLBACK TO " + name).c_str());
        Run(("RELEASE " + name).c_str());
    }
    --m_database.m_transactionDepth;
}
