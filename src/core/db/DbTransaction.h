#pragma once

#include <wx/string.h>

class CADODatabase;

// A transaction on one connection that is rolled back unless committed. Transactions nest: the
// outermost is a write transaction (BEGIN IMMEDIATE), an inner one a savepoint, so that work that
// must land whole on its own can also run inside a caller's larger transaction.
class CDbTransaction
{
public:
    explicit CDbTransaction(CADODatabase& database);
    ~CDbTransaction();
    CDbTransaction(const CDbTransaction&) = delete;
    CDbTransaction& operator=(const CDbTransaction&) = delete;

    // False when the transaction could not begin (database closed or busy); nothing is then
    // protected and the caller should not go on.
    bool IsActive() const { return m_active; }
    // Makes the work permanent (for an inner one: part of the outer transaction). False when that
    // failed, in which case the work is rolled back.
    bool Commit();
    void Rollback();

private:
    bool Run(const wxString& sql, bool recordFailure = false);
    bool StillOnSameConnection() const;

    CADODatabase& m_database;
    int m_level = 0;
    unsigned m_generation = 0;
    bool m_active = false;
};
