#include "platform/data/Retry.h"
#include <QRandomGenerator>
#include <QThread>
#include <atomic>

namespace data {

namespace {
std::atomic<int> g_retries{0};
}

bool isTransientConflict(const DatabaseError &error)
{
    // 1213: deadlock (and a cluster's certification conflict); 1205: lock wait timeout.
    return error.nativeCode() == 1213 || error.nativeCode() == 1205;
}

int transactionRetries()
{
    return g_retries.load();
}

void detail::noteRetry(int attempt)
{
    ++g_retries;
    QThread::msleep(QRandomGenerator::global()->bounded(10, 40) * attempt);
}

} // namespace data
