#pragma once
#include "platform/data/Connection.h"
#include "platform/report/Report.h"
#include <QColor>
#include <QDateTime>

// The manager's dashboard: six figures of the current calendar month.

// The month of a day: its first day at 00:00:00 to its last at 23:59:59.
struct MesDoPainel
{
    QDateTime inicio;
    QDateTime fim;
};
MesDoPainel MesDe(const QDate &dia);

enum class Grafico { Vendas, VendasFuncionario, ReceberAberto, ReceberQuitado, PagarAberto, PagarQuitado };
inline constexpr Grafico kGraficos[] = {Grafico::ReceberAberto, Grafico::ReceberQuitado, Grafico::Vendas,
                                        Grafico::VendasFuncionario, Grafico::PagarAberto, Grafico::PagarQuitado};

struct DefinicaoGrafico
{
    QString titulo;         // over the chart
    QString tituloImpresso; // of its printed list
    QColor cor;             // of the bars
    bool pizza = false;     // the per-employee chart
};
const DefinicaoGrafico &Definicao(Grafico g);

// One bar or slice: a day (or an employee) and its total.
struct PontoDoGrafico
{
    QVariant dia;    // the day (for an employee: the day of one of the employee's items)
    QVariant codigo; // the employee (per-employee chart)
    QString nome;    // the employee's name
    double total = 0;
};
// The chart's rows for the month, in the chart's order (days ascending,
// employees by code). Per employee, group 9 is left out when asked.
QList<PontoDoGrafico> DadosDoGrafico(data::Connection &connection, Grafico g, const MesDoPainel &mes, bool semGrupo9);

// The chart's figures as a printed list: days ascending (employees by
// ascending total), lines whose total is zero left out.
// The store's trade name: `nomefantasia` of the first `configuracao` row by its key.
QString NomeFantasiaDaLoja(data::Connection &connection);

report::Printable TRptRelatorio(data::Connection &connection, Grafico g, const MesDoPainel &mes, bool semGrupo9, const QString &nomeFantasia);
