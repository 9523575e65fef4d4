#pragma once
#include <QDateTime>
#include <functional>

// The program's clock; tests set the date and hour.
namespace sys {

QDateTime now();
QDate today();
QTime timeOfDay();

// Replaces the clock (nullptr restores the system clock).
void setClock(std::function<QDateTime()> clock);

// Scoped fixed clock for tests.
class FixedClock
{
public:
    explicit FixedClock(const QDateTime &at);
    ~FixedClock();
    void set(const QDateTime &at) { m_at = at; }
    void advance(int seconds) { m_at = m_at.addSecs(seconds); }

private:
    QDateTime m_at;
};

} // namespace sys
