/*
 * Holds the database steps of the main window's start-up. Each runs one statement on the
 * connection it is given and dates rows with sys::today and HoraAtual. RegistraInicio and
 * LimpaRegistrosAntigos write and prune the store tables. CaixaDoTurnoAberto checks the main
 * database's register openings, and MarcaPrimeiroInicioDoDia decides whether this is the day's
 * first start.
 */
#include "shell/InicioDoDia.h"
#include "common/Funcoes.h"
#include "finance/FechamentoCaixa.h"
#include "platform/system/Clock.h"

void RegistraInicio(data::Connection &loja, const QString &maquina)
{
    loja.execute(QStringLiteral("INSERT INTO numerocaixaloja (data, hora, usuario) VALUES (:data, :hora, :usuario)"),
                 {{QStringLiteral("data"), sys::today()}, {QStringLiteral("hora"), HoraAtual()}, {QStringLiteral("usuario"), maquina.left(35)}});
}

bool CaixaDoTurnoAberto(data::Connection &principal, const QString &hora)
{
    return principal
        .scalar(QStringLiteral("select 1 from abrefechacaixa where (dataAbertura<=:Mdata) and ((datafechamento is null) "
                               "and (turno =:Mturno)) LIMIT 1"),
                {{QStringLiteral("Mdata"), sys::today().addDays(-1)}, {QStringLiteral("Mturno"), TurnoDaHora(principal, QTime::fromString(hora, QStringLiteral("HH:mm")))}})
        .isValid();
}

bool MarcaPrimeiroInicioDoDia(data::Connection &loja, const QString &diaSemana, const QString &maquina)
{
    // The day is a key: of two desktops starting together, one claims it.
    return loja.executeCommand(QStringLiteral("INSERT IGNORE INTO trabalhos (data, hora, diasemana, situacao, usuarios) "
                                              "VALUES (:data, :hora, :dia, 'S', :usuarios)"),
                               {{QStringLiteral("data"), sys::today()},
                                {QStringLiteral("hora"), HoraAtual()},
                                {QStringLiteral("dia"), diaSemana},
                                {QStringLiteral("usuarios"), maquina.left(20)}})
           > 0;
}

void LimpaRegistrosAntigos(data::Connection &loja)
{
    // Date arithmetic on the program's date (the server's "curdate()-180" is
    // a number, not a date, and deletes nothing).
    const QDate today = sys::today();
    // Example: on the 10th, marks dated the 7th or earlier are deleted, keeping the 8th, 9th and
    // 10th.
    loja.execute(QStringLiteral("Delete from trabalhos Where data < :limite"), {{QStringLiteral("limite"), today.addDays(-2)}});
    loja.execute(QStringLiteral("Delete from numerocaixaloja Where data < :limite"), {{QStringLiteral("limite"), today.addDays(-180)}});
}
