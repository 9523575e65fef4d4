/*
 * Every date and time read goes through one replaceable function held in a function-local static.
 * When that function is empty, the system clock answers. FixedClock installs itself as that
 * function for its lifetime.
 */
#include "platform/system/Clock.h"

namespace sys {

namespace {
std::function<QDateTime()> &clockFunction()
{
    static std::function<QDateTime()> f;
    return f;
}
} // namespace

QDateTime now()
{
    const auto &f = clockFunction();
    return f ? f() : QDateTime::currentDateTime();
}

QDate today()
{
    return now().date();
}

QTime timeOfDay()
{
    return now().time();
}

void setClock(std::function<QDateTime()> clock)
{
    clockFunction() = std::move(clock);
}

FixedClock::FixedClock(const QDateTime &at) : m_at(at)
{
    setClock([this] { return m_at; });
}

FixedClock::~FixedClock()
{
    setClock(nullptr);
}

} // namespace sys
