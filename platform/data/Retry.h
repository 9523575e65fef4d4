#pragma once
#include "platform/data/Connection.h"
#include <type_traits>
#include <utility>

namespace data {

// The server undid the transaction in favour of another one (deadlock victim,
// lock wait timed out): the same work run again from the start can succeed.
bool isTransientConflict(const DatabaseError &error);

constexpr int kTransactionAttempts = 5;

// Transactions run again in this process so far.
int transactionRetries();

namespace detail {
void noteRetry(int attempt); // counts it and pauses a short random time, longer each attempt
}

// Runs work as one transaction: all its reads, checks and writes. When the
// server undoes it for another desktop's, the whole work runs again from the
// start (never a replay of single statements), up to kTransactionAttempts
// times. Inside an outer transaction it runs once: only the outermost level
// can start again. What the user sees (messages, printing) belongs after it
// returns.
template <class Work>
std::invoke_result_t<Work &> retryTransaction(Connection &connection, Work &&work)
{
    for (int attempt = 1;; ++attempt) {
        const bool outermost = !connection.inTransaction();
        try {
            Transaction transaction(connection);
            if constexpr (std::is_void_v<std::invoke_result_t<Work &>>) {
                work();
                transaction.commit();
                return;
            } else {
                auto result = work();
                transaction.commit();
                return result;
            }
        } catch (const DatabaseError &error) {
            if (!outermost || !isTransientConflict(error) || attempt >= kTransactionAttempts)
                throw;
        }
        detail::noteRetry(attempt);
    }
}

} // namespace data
