/*
 * Supplies the data behind the six monthly charts. consulta() gives one SQL statement per chart,
 * each returning dia, codigo, nome and total in that order. All of them are bound to :datai and
 * :dataf from a MesDoPainel. DadosDoGrafico() runs the statement and reads the columns by
 * position. TRptRelatorio() reuses the same statement as a subquery of a printed list that filters
 * and orders it. Definicao() gives each chart its titles, bar colour and whether it is drawn as a
 * pie.
 */
#include "dashboard/Dashboard.h"
#include "platform/core/Centavos.h"
#include "common/Listagem.h"
#include "platform/data/Dataset.h"
#include <QSqlQuery>

namespace {

QString consulta(Grafico g, bool semGrupo9)
{
    // Every statement: dia, codigo, nome, total.
    switch (g) {
    // Open receivables leave out rows with DataQuitacao set and rows with dInativotLan set.
    case Grafico::ReceberAberto:
        return QStringLiteral("SELECT DataVenc AS dia, NULL AS codigo, '' AS nome, SUM(Valor) AS total FROM receber WHERE DataVenc >= :datai "
                              "AND DataVenc <= :dataf AND DataQuitacao IS NULL AND dInativotLan IS NULL GROUP BY DataVenc ORDER BY DataVenc");
    case Grafico::ReceberQuitado:
        return QStringLiteral("SELECT DataQuitacao AS dia, NULL AS codigo, '' AS nome, SUM(TotalPg) AS total FROM receber WHERE DataQuitacao >= "
                              ":datai AND DataQuitacao <= :dataf GROUP BY DataQuitacao ORDER BY DataQuitacao");
    case Grafico::Vendas:
        return QStringLiteral("SELECT Data AS dia, NULL AS codigo, '' AS nome, SUM(Preco * Qt) AS total FROM itenssaida WHERE Data >= :datai "
                              "AND Data <= :dataf GROUP BY Data ORDER BY Data");
    // Grouped by employee rather than by day, so dia is just the earliest date among that
    // employee's items. An employee code without a funcionario row still appears, with an empty
    // name.
    case Grafico::VendasFuncionario:
        // The period's rows by the date index: for a month the optimiser may misjudge the range and scan every item.
        return QStringLiteral("SELECT MIN(i.Data) AS dia, i.CodigoFuncionario AS codigo, COALESCE(MIN(f.NomeFuncionario), '') AS nome, "
                              "SUM(i.Preco * i.Qt) AS total FROM itenssaida i FORCE INDEX (ix_data) LEFT JOIN funcionario f ON f.CodigoFuncionario = "
                              "i.CodigoFuncionario WHERE i.Data >= :datai AND i.Data <= :dataf%1 GROUP BY i.CodigoFuncionario "
                              "ORDER BY i.CodigoFuncionario")
            .arg(semGrupo9 ? QStringLiteral(" AND COALESCE(i.CodigoGrupo, 0) <> 9") : QString());
    case Grafico::PagarAberto:
        return QStringLiteral("SELECT Datavenc AS dia, NULL AS codigo, '' AS nome, SUM(Valor) AS total FROM pagar WHERE Datavenc >= :datai "
                              "AND Datavenc <= :dataf AND Dataquitacao IS NULL GROUP BY Datavenc ORDER BY Datavenc");
    case Grafico::PagarQuitado:
        return QStringLiteral("SELECT Dataquitacao AS dia, NULL AS codigo, '' AS nome, SUM(totalpg) AS total FROM pagar WHERE Dataquitacao >= "
                              ":datai AND Dataquitacao <= :dataf GROUP BY Dataquitacao ORDER BY Dataquitacao");
    }
    // Reached only for a value outside the enumeration, which then gets an empty statement.
    return {};
}

QVariantMap doMes(const MesDoPainel &mes)
{
    return {{QStringLiteral("datai"), mes.inicio}, {QStringLiteral("dataf"), mes.fim}};
}

} // namespace

MesDoPainel MesDe(const QDate &dia)
{
    const QDate primeiro(dia.year(), dia.month(), 1);
    const QDate ultimo = primeiro.addMonths(1).addDays(-1);
    // For a day in February of a leap year this gives the 1st at 00:00:00 through the 29th at
    // 23:59:59, so the <= bound takes in times during the last day.
    return {QDateTime(primeiro, QTime(0, 0)), QDateTime(ultimo, QTime(23, 59, 59))};
}

const DefinicaoGrafico &Definicao(Grafico g)
{
    static const DefinicaoGrafico definicoes[] = {
        {QStringLiteral("Vendas de Produtos no Mês"), QStringLiteral("VENDAS DE PRODUTOS MÊS"), QColor(0, 128, 192)},
        {QStringLiteral("Vendas de Produtos Por Funcionario no Mês"), QStringLiteral("VENDAS DE PRODUTOS POR FUNCIONARIO NO MÊS"), QColor(), true},
        {QStringLiteral("Contas a Receber em Aberto no Mês"), QStringLiteral("CONTAS A RECEBER EM ABERTO NO MÊS"), QColor(0, 170, 0)},
        {QStringLiteral("Contas a Receber Quitado no Mês"), QStringLiteral("CONTAS A RECEBER QUITADO NO MÊS"), QColor(128, 128, 255)},
        {QStringLiteral("Contas a Pagar em Aberto no Mês"), QStringLiteral("CONTAS A PAGAR EM ABERTO NO MÊS"), QColor(255, 128, 0)},
        {QStringLiteral("Contas a Pagar Quitadas no Mês"), QStringLiteral("CONTAS A PAGAR QUITADAS NO MÊS"), QColor(Qt::yellow)},
    };
    // Indexed by the enumeration's value, so the array must keep the declaration order Vendas,
    // VendasFuncionario, ReceberAberto, ReceberQuitado, PagarAberto, PagarQuitado.
    return definicoes[int(g)];
}

QList<PontoDoGrafico> DadosDoGrafico(data::Connection &connection, Grafico g, const MesDoPainel &mes, bool semGrupo9)
{
    QList<PontoDoGrafico> pontos;
    QSqlQuery q = connection.execute(consulta(g, semGrupo9), doMes(mes));
    while (q.next())
        pontos.push_back({q.value(0), q.value(1), q.value(2).toString(), q.value(3).toDouble()});
    return pontos;
}

QString NomeFantasiaDaLoja(data::Connection &connection)
{
    return connection.scalar(QStringLiteral("SELECT nomefantasia FROM configuracao ORDER BY Controle LIMIT 1")).toString();
}

report::Printable TRptRelatorio(data::Connection &connection, Grafico g, const MesDoPainel &mes, bool semGrupo9, const QString &nomeFantasia)
{
    const bool porFuncionario = g == Grafico::VendasFuncionario;
    Listagem l;
    l.titulo = Definicao(g).tituloImpresso;
    // Wrapping the chart's statement drops lines whose total is zero. Employee lists order by
    // total and then code; day lists order by day.
    l.sql = QStringLiteral("SELECT * FROM (%1) lista WHERE total <> 0 ORDER BY %2")
                .arg(consulta(g, semGrupo9), porFuncionario ? QStringLiteral("total, codigo") : QStringLiteral("dia"));
    l.parametros = doMes(mes);
    // A list of days shows the day; a list of employees, the code and the name.
    if (porFuncionario)
        l.colunas = {{QStringLiteral("Codigo"), QStringLiteral("codigo"), 20, Qt::AlignRight, QStringLiteral("0")},
                     {QStringLiteral("Descrição"), QStringLiteral("nome"), 120},
                     {QStringLiteral("Total R$"), QStringLiteral("total"), 40, Qt::AlignRight, Centavos::mascara()}};
    else
        l.colunas = {{QStringLiteral("Data"), QStringLiteral("dia"), 30, Qt::AlignLeft, QStringLiteral("dd/mm/yyyy")},
                     {QStringLiteral("Total R$"), QStringLiteral("total"), 40, Qt::AlignRight, Centavos::mascara()}};
    l.rotuloContagem = QStringLiteral("Quantidade de Listados => ");
    // The total column is summed in the list's summary.
    l.somasDoResumo = {QStringLiteral("total")};
    l.nomeDoDocumento = QStringLiteral("Relatório de Receita no Periodo "); // the caption; the chart's title heads the pages
    return MontaListagem(connection, nomeFantasia, l);
}
