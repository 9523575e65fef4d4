/*
 * Runs the same work on several threads at once, one per desktop, each with its own database
 * connections, and reports how each desktop ended. race opens every thread's connections first,
 * and a latch holds the threads until all have connected, so the work starts together. Exceptions
 * thrown by the work become a refusal (RuleError) or a failure. The public functions differ only
 * in how each desktop gets its connection settings, and the counting helpers read the outcome
 * list.
 */
#include "tests/support/Race.h"
#include "platform/core/Errors.h"
#include "tests/support/TestDatabase.h"
#include <latch>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Each desktop's connections: its settings per database.
using DesktopSettings = std::function<QList<data::ConnectionSettings>(int desktop)>;

QList<RaceOutcome> race(int desktops, const DesktopSettings &settingsOf, const RaceWork &work)
{
    QList<RaceOutcome> outcomes(desktops);
    std::latch start(desktops);
    std::vector<std::thread> threads;
    for (int n = 1; n <= desktops; ++n) {
        // n is captured by copy and everything else by reference. Each thread writes only its own
        // outcomes slot, outcomes[n - 1].
        threads.emplace_back([&, n] {
            RaceOutcome &outcome = outcomes[n - 1];
            std::vector<std::unique_ptr<data::Connection>> owned;
            QList<data::Connection *> connections;
            try {
                for (const data::ConnectionSettings &settings : settingsOf(n)) {
                    // Names carry the desktop, the database and the port, for example
                    // race2.t4242_1_main.33061, so no two connections share a name.
                    owned.push_back(std::make_unique<data::Connection>(QStringLiteral("race%1.%2.%3").arg(n).arg(settings.database).arg(settings.port), settings));
                    owned.back()->open();
                    connections << owned.back().get();
                }
            } catch (const data::DatabaseError &e) {
                outcome.failure = e.text();
            }
            // A desktop that failed to connect still arrives at the latch, so the others are not
            // left waiting for it.
            start.arrive_and_wait(); // every desktop connected: all go at once
            if (!outcome.failure.isEmpty())
                return;
            try {
                work(connections, n);
                outcome.done = true;
            } catch (const RuleError &e) {
                outcome.refusal = e.message();
            } catch (const data::DatabaseError &e) {
                outcome.failure = e.text();
            } catch (const std::exception &e) {
                outcome.failure = QString::fromLocal8Bit(e.what());
            } catch (...) {
                outcome.failure = QStringLiteral("unknown exception");
            }
        });
    }
    for (std::thread &t : threads)
        t.join();
    return outcomes;
}

} // namespace

QList<RaceOutcome> raceDesktops(int desktops, const QStringList &databases, const RaceWork &work)
{
    return race(
        desktops,
        [&databases](int) {
            QList<data::ConnectionSettings> list;
            for (const QString &database : databases)
                list << TestDatabase::settingsFor(database);
            return list;
        },
        work);
}

QList<RaceOutcome> raceDesktopsOn(const QList<data::ConnectionSettings> &servers, const std::function<void(data::Connection &, int)> &work)
{
    // Desktop n uses servers[n - 1], so there are as many desktops as servers.
    return race(
        int(servers.size()), [&servers](int n) { return QList<data::ConnectionSettings>{servers.at(n - 1)}; },
        [&work](const QList<data::Connection *> &c, int n) { work(*c.first(), n); });
}

QList<RaceOutcome> raceDesktops(int desktops, const QString &database, const std::function<void(data::Connection &, int)> &work)
{
    return raceDesktops(desktops, QStringList{database}, [&work](const QList<data::Connection *> &c, int n) { work(*c.first(), n); });
}

int doneCount(const QList<RaceOutcome> &outcomes)
{
    return int(std::count_if(outcomes.begin(), outcomes.end(), [](const RaceOutcome &o) { return o.done; }));
}

QStringList refusals(const QList<RaceOutcome> &outcomes)
{
    QStringList list;
    for (const RaceOutcome &o : outcomes)
        if (!o.refusal.isEmpty())
            list << o.refusal;
    return list;
}

QStringList failures(const QList<RaceOutcome> &outcomes)
{
    QStringList list;
    for (const RaceOutcome &o : outcomes)
        if (!o.failure.isEmpty())
            list << o.failure;
    return list;
}
