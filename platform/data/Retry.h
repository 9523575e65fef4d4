#pragma once
#include "platform/data/Connection.h"
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace data {

// The server undid the transaction in favour of another one (deadlock victim,
// lock wait timed out): the same work run again from the start can succeed.
bool isTransientConflict(const DatabaseError &error);

constexpr int kTransactionAttempts = 5;
// A cluster's nodes certify their transactions against each other's after the
// fact, so a row every desktop writes conflicts far more often there.
constexpr int kClusterTransactionAttempts = 20;

// How many times a transaction on this connection's server may run (the
// single server's count when the server cannot be asked).
int transactionAttempts(Connection &connection);

// Transactions run again in this process so far.
int transactionRetries();

namespace detail {
void noteRetry(int attempt); // counts it and pauses a short random time, doubling each attempt up to a limit

// On a cluster, the reads of a transaction run again (and of the settling of a
// lost commit) wait until this node has applied what the other nodes committed
// before them (wsrep_sync_wait), so that the work sees the write it lost to;
// back to plain reads when the work is over. Nothing on a single server.
class CausalReads
{
public:
    explicit CausalReads(Connection &connection) : m_connection(connection) {}
    ~CausalReads();
    CausalReads(const CausalReads &) = delete;
    CausalReads &operator=(const CausalReads &) = delete;
    void on();

private:
    Connection &m_connection;
    bool m_on = false;
};
} // namespace detail

// Runs work as one transaction: all its reads, checks and writes. When the
// server undoes it for another desktop's (deadlock, lock wait timed out) or the
// connection is lost before the COMMIT, the whole work runs again from the
// start (never a replay of single statements), up to transactionAttempts()
// times. When the answer to the COMMIT itself is lost, stored() (reading what
// the work wrote, by its key or a unique value) settles it: stored, the work's
// result stands; not stored, the work runs again; without stored(), the
// unknown outcome is raised. Inside an outer transaction it runs once: only the
// outermost level can start again. What the user sees (messages, printing)
// belongs after it returns.
template <class Work>
std::invoke_result_t<Work &> retryTransaction(Connection &connection, Work &&work, const std::function<bool()> &stored = {})
{
    using Result = std::invoke_result_t<Work &>;
    constexpr bool kVoid = std::is_void_v<Result>;
    std::conditional_t<kVoid, bool, std::optional<Result>> result{};
    detail::CausalReads causal(connection);
    int attempts = 0; // asked after the first failure: nothing more on the way that succeeds
    for (int attempt = 1;; ++attempt) {
        const bool outermost = !connection.inTransaction();
        try {
            Transaction transaction(connection);
            if constexpr (kVoid) {
                work();
                result = true;
            } else {
                result = work();
            }
            transaction.commit();
            if constexpr (!kVoid)
                return std::move(*result);
            else
                return;
        } catch (const DatabaseError &error) {
            if (!outermost)
                throw;
            if (attempts == 0)
                attempts = transactionAttempts(connection);
            if (attempt >= attempts)
                throw;
            if (error.isCommitOutcomeUnknown()) {
                if (!stored)
                    throw;
                causal.on();
                if (stored()) {
                    if constexpr (!kVoid)
                        return std::move(*result);
                    else
                        return;
                }
            } else if (!isTransientConflict(error) && !error.isConnectionLost()) {
                throw;
            }
        }
        detail::noteRetry(attempt);
        causal.on();
    }
}

} // namespace data
