/*
 * Tests the start-of-day bookkeeping against a real database. MarcaPrimeiroInicioDoDia claims the
 * day by writing a row to trabalhos, RegistraInicio adds a row to numerocaixaloja, and
 * LimpaRegistrosAntigos prunes both tables by date. A fixed clock pins "today" so the surviving
 * dates can be listed exactly. The shift checks read turno and abrefechacaixa through the main
 * connection, while the day marks live in the store connection.
 */
#include "platform/system/Clock.h"
#include "shell/InicioDoDia.h"
#include "tests/support/DatabaseSuite.h"
#include "tests/support/Race.h"
#include <atomic>

namespace {

class InicioDoDiaTest : public DatabaseSuite
{
};

TEST_F(InicioDoDiaTest, OldMarksAndStartRecordsAreDeletedByDate)
{
    // Today is fixed so the cleanup cutoffs are deterministic.
    sys::FixedClock clock(QDateTime(QDate(2031, 7, 20), QTime(8, 0)));
    db->store().execute(QStringLiteral("DELETE FROM trabalhos"));
    db->store().execute(QStringLiteral("DELETE FROM numerocaixaloja"));
    // Day marks from three, two and one days back. Only the oldest is expected to go, so marks
    // from the two previous days survive next to today's.
    for (const char *day : {"2031-07-17", "2031-07-18", "2031-07-19"})
        db->store().execute(QStringLiteral("INSERT INTO trabalhos (data) VALUES (:d)"), {{QStringLiteral("d"), QLatin1String(day)}});
    // Only the oldest start record lies past the cleanup cutoff. The others, from about half a
    // year back up to yesterday, stay.
    for (const char *day : {"2030-12-31", "2031-01-21", "2031-01-22", "2031-07-19"})
        db->store().execute(QStringLiteral("INSERT INTO numerocaixaloja (data) VALUES (:d)"), {{QStringLiteral("d"), QLatin1String(day)}});

    // The first desktop claims today and gets true. A second desktop the same day finds the mark
    // and gets false, so only one mark for today is written.
    EXPECT_TRUE(MarcaPrimeiroInicioDoDia(db->store(), QStringLiteral("Domingo"), QStringLiteral("CAIXA01-loja")));
    EXPECT_FALSE(MarcaPrimeiroInicioDoDia(db->store(), QStringLiteral("Domingo"), QStringLiteral("CAIXA02-loja")));
    // Adds today's start record, which is why four start dates are expected below.
    RegistraInicio(db->store(), QStringLiteral("CAIXA01-loja"));
    LimpaRegistrosAntigos(db->store());

    QStringList marks;
    QSqlQuery q = db->store().execute(QStringLiteral("SELECT data FROM trabalhos ORDER BY data"));
    while (q.next())
        marks << q.value(0).toDate().toString(Qt::ISODate);
    EXPECT_EQ(marks, (QStringList{QStringLiteral("2031-07-18"), QStringLiteral("2031-07-19"), QStringLiteral("2031-07-20")}));
    QStringList starts;
    q = db->store().execute(QStringLiteral("SELECT data FROM numerocaixaloja ORDER BY data"));
    while (q.next())
        starts << q.value(0).toDate().toString(Qt::ISODate);
    EXPECT_EQ(starts, (QStringList{QStringLiteral("2031-01-21"), QStringLiteral("2031-01-22"), QStringLiteral("2031-07-19"),
                                   QStringLiteral("2031-07-20")}));
}

TEST_F(InicioDoDiaTest, TwoDesktopsStartingTogetherClaimTheDayOnce)
{
    sys::FixedClock clock(QDateTime(QDate(2031, 8, 4), QTime(7, 59)));
    db->store().execute(QStringLiteral("DELETE FROM trabalhos"));
    // Each round clears the marks first, so both desktops compete for an unclaimed day.
    for (int rodada = 0; rodada < 5; ++rodada) {
        db->store().execute(QStringLiteral("DELETE FROM trabalhos"));
        std::atomic<int> primeiros = 0;
        // Two connections race the claim, and the atomic counter tallies winners across threads.
        // Exactly one must win in each of five rounds, with one mark row left, so the claim holds
        // under concurrency and not only in sequence.
        const QList<RaceOutcome> fim = raceDesktops(2, db->storeName(), [&](data::Connection &loja, int n) {
            if (MarcaPrimeiroInicioDoDia(loja, QStringLiteral("Segunda"), QStringLiteral("CAIXA0%1").arg(n)))
                ++primeiros;
        });
        EXPECT_EQ(failures(fim), QStringList{});
        EXPECT_EQ(primeiros.load(), 1) << "round " << rodada;
        EXPECT_EQ(db->store().scalar(QStringLiteral("SELECT COUNT(*) FROM trabalhos")).toInt(), 1);
    }
}

TEST_F(InicioDoDiaTest, TheShiftsRegisterLeftOpenSinceYesterday)
{
    sys::FixedClock clock(QDateTime(QDate(2031, 7, 20), QTime(14, 30)));
    db->main().execute(QStringLiteral("DELETE FROM turno"));
    db->main().execute(QStringLiteral("DELETE FROM abrefechacaixa"));
    // The two shifts split the day at 13:00, so 14:30 falls in shift 2.
    db->main().execute(QStringLiteral("INSERT INTO turno (controle, horaabertura, horafechamento) VALUES "
                                      "(1, '00:00', '12:59'), (2, '13:00', '23:59')"));
    struct Case
    {
        const char *opened;
        const char *closed; // nullptr: still open
        int turno;
        bool open;
    };
    // A register counts as left open only if it was opened before today, is still unclosed and
    // belongs to the shift of the given time. Each failing case breaks exactly one of these.
    const Case cases[] = {
        {"2031-07-19", nullptr, 2, true},          // yesterday, this shift
        {"2031-07-20", nullptr, 2, false},         // today's own register
        {"2031-07-19", nullptr, 1, false},         // another shift
        {"2031-07-10", "2031-07-10", 2, false},    // closed
    };
    for (const Case &c : cases) {
        db->main().execute(QStringLiteral("DELETE FROM abrefechacaixa"));
        // DataFechamento is bound as a null QVariant when the case has no closing date; that is
        // how an open register is stored.
        db->main().execute(QStringLiteral("INSERT INTO abrefechacaixa (NumCaixa, DataAbertura, DataFechamento, turno) VALUES ('001', :a, :f, :t)"),
                           {{QStringLiteral("a"), QLatin1String(c.opened)},
                            {QStringLiteral("f"), c.closed ? QVariant(QLatin1String(c.closed)) : QVariant()},
                            {QStringLiteral("t"), c.turno}});
        EXPECT_EQ(CaixaDoTurnoAberto(db->main(), QStringLiteral("14:30")), c.open) << c.opened << " shift " << c.turno;
    }
    // 09:15 falls in the 00:00–12:59 window, so shift 1.
    EXPECT_EQ(TurnoDaHora(db->main(), QTime(9, 15)).toInt(), 1);
}

} // namespace
