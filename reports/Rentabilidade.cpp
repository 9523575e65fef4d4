/*
 * Builds the store profitability report for a period from per-item lines, each carrying the price
 * and cost it reports and a group derived for it. RelatorioDeRentabilidade binds the period, and a
 * group when one is chosen. It reads the per-group summary of ResumoDaRentabilidade into Totais
 * and rewrites the store database's gruposnaoimpresso and relmemo tables from it. Only then, when
 * a filter is given, does it build a listing either by sale or by group. Listing and summary read
 * the same linhas subquery over itensDoPeriodo's condition with one shared parameter map, and only
 * lines with impresso = 1 reach the print or the money totals.
 */
#include "reports/Rentabilidade.h"
#include "platform/core/Centavos.h"
#include "common/Listagem.h"
#include "common/RelatorioPeriodo.h"
#include "platform/core/Errors.h"
#include "platform/data/Dataset.h"
#include "platform/ui/Format.h"
#include <QSqlQuery>
#include <cmath>

using namespace report;

namespace {

// Both spellings of the cash label, so lines written with or without the accent are coloured
// alike; ResumoDaRentabilidade matches the same two.
const QStringList kAVista = {QStringLiteral("VENDA À VISTA"), QStringLiteral("VENDA A VISTA")};

// The item's group as the report takes it: its own (code and name both given),
// else the registered group of its code, else 99999 "DIVERSOS".
const QString kProprio = QStringLiteral("(COALESCE(i.codgrupos, 0) > 0 AND COALESCE(i.Grupo, '') <> '')");
// Example: an item with codgrupos 0 and CodigoGrupo 7 takes 7 and the name of registered group 7;
// if 7 is not in grupo, it takes 99999 and DIVERSOS. The fallback looks up i.CodigoGrupo, not
// codgrupos.
const QString kCodigoGrupo = QStringLiteral("IF(%1, i.codgrupos, COALESCE(g.CodigoGrupo, 99999))").arg(kProprio);
const QString kNomeGrupo = QStringLiteral("IF(%1, i.Grupo, COALESCE(g.Descricao, 'DIVERSOS'))").arg(kProprio);
// A group of its own that is not registered is left out of the print.
const QString kImpresso = QStringLiteral("(NOT %1 OR i.codgrupos = 99999 OR EXISTS (SELECT 1 FROM grupo r WHERE r.CodigoGrupo = i.codgrupos))")
                              .arg(kProprio);

// One line per item with the price and cost it reports: a "KG" item at its
// full price; a missing cost taken from the product (the product is read only
// for the lines that need it). The unit is read for printed lines only.
QString linhas(const QString &condicao, bool comUnidade)
{
    // A correlated subquery for the first two letters of the product's unit. It feeds the KG price
    // test on every line and, when comUnidade is set, also the printed un column.
    const QString unidade = DoProduto(QStringLiteral("LEFT(p.un, 2)"));
    // The inner query y settles each line's Preco and PrecoCusto, and the outer one derives the
    // totals from them. A NULL precocheio makes the <> test NULL, so the item's Preco stands. Only
    // an item cost that is neither 0 nor NULL is kept; otherwise the product's cost is used, else
    // 0. Example: Qt 2, Preco 15 and PrecoCusto 10 give total 30, totalcusto 20, difprecocusto 10
    // and totallucro 30 / 20 × 100 − 100 = 50.
    return QStringLiteral(
               "SELECT y.*, y.Qt * y.Preco AS total, y.Qt * y.PrecoCusto AS totalcusto, y.Qt * y.Preco - y.Qt * y.PrecoCusto AS difprecocusto, "
               "IF(y.Qt * y.PrecoCusto <> 0, (y.Qt * y.Preco) / (y.Qt * y.PrecoCusto) * 100 - 100, NULL) AS totallucro FROM ("
               "SELECT i.Contador, i.Data AS DataI, i.Codigonota, i.Codigoproduto, i.Produto, i.Qt, i.DescParcela AS descparcela, i.nfce AS Nfce, "
               "%1 AS CodigoGrupo, %2 AS grupo, %3 AS impresso, %4 AS un, "
               "IF(i.precocheio <> i.Preco AND %5 = 'KG', i.precocheio, i.Preco) AS Preco, "
               "IF(COALESCE(i.PrecoCusto, 0) <> 0, i.PrecoCusto, COALESCE(%6, 0)) AS PrecoCusto "
               "FROM itenssaida i LEFT JOIN grupo g ON g.CodigoGrupo = i.CodigoGrupo WHERE %7) y")
        .arg(kCodigoGrupo, kNomeGrupo, kImpresso, comUnidade ? unidade : QStringLiteral("NULL"), unidade,
             DoProduto(QStringLiteral("p.PrecoCusto")), condicao);
}

// The items of the period the report reads.
QString itensDoPeriodo(const OpcoesRentabilidade &o)
{
    // Both dates are inclusive, and a NULL NFCancelada counts as not cancelled.
    QString condicao = QStringLiteral("i.Data >= :DataI AND i.Data <= :DataF AND COALESCE(i.NFCancelada, 'N') = 'N'");
    const bool umGrupo = !o.grupo.isNull() && o.grupo.isValid();
    // The chosen group is matched against the raw i.CodigoGrupo, not the group derived in linhas.
    if (umGrupo)
        condicao += QStringLiteral(" AND i.CodigoGrupo = :grupo");
    // A single group in group order takes every item of it, invoice or not.
    if (o.somenteSemNota && !(o.porGrupo && umGrupo))
        condicao += QStringLiteral(" AND i.nfce IS NULL");
    return condicao;
}

// Everything the summary and the store database need, in one pass over the
// period: per group (and whether it prints) the figures of the printed lines.
struct Totais
{
    // Money sums over printed groups only: cash sales, credit sales, cost and profit.
    Centavos vista, prazo, custo, lucro;
    QStringList deixados;     // the names of the groups left out
    // At most 15 product codes, one per unprinted group, each quoted as - 'code'.
    QStringList codigosDeixados;
    // Every code-and-name row of the summary, printed or not. A code appears more than once if it
    // comes with two names or with both print states.
    QList<QPair<QVariant, QString>> grupos;
    QStringList semNome;      // product codes of lines without a group name
};

Totais somaDoPeriodo(data::Connection &c, const OpcoesRentabilidade &o, const QVariantMap &params, const QString &filtro)
{
    // Columns are read by position: 0 group code, 1 name, 2 impresso, 3 cash, 4 credit, 5 cost, 6
    // profit, 7 the group's lowest product code.
    QSqlQuery q = c.execute(ResumoDaRentabilidade(o, filtro), params);
    Totais t;
    while (q.next()) {
        const bool impresso = q.value(2).toInt() == 1;
        t.grupos.push_back({q.value(0), q.value(1).toString()});
        // Checked before the print test, so a nameless group is recorded whether or not it prints.
        if (q.value(1).toString().isEmpty())
            t.semNome << q.value(7).toString();
        if (!impresso) {
            t.deixados << QStringLiteral(" - ") + q.value(1).toString();
            if (t.codigosDeixados.size() < 15)
                t.codigosDeixados << QStringLiteral(" - '") + ui::formatFloat(QStringLiteral("0"), q.value(7).toDouble()) + QLatin1Char('\'');
            // An unprinted group adds nothing to the money sums.
            continue;
        }
        t.vista += Centavos::deReais(q.value(3));
        t.prazo += Centavos::deReais(q.value(4));
        t.custo += Centavos::deReais(q.value(5));
        t.lucro += Centavos::deReais(q.value(6));
    }
    return t;
}

QStringList linhasFinais(const Totais &t)
{
    // No cost, no division: the average is zero.
    const double media = t.custo != Centavos() ? double(t.lucro.valor()) / double(t.custo.valor()) * 100.0 : 0.0;
    // The mean is the period's total profit over its total cost, not an average of the line
    // percentages: lucro 10,00 on custo 40,00 gives 25.
    QStringList finais = {QStringLiteral("Venda a Vista => ") + ui::formatFloat(Centavos::mascara(), t.vista.reais()),
                          QStringLiteral("Venda a Prazo => ") + ui::formatFloat(Centavos::mascara(), t.prazo.reais()),
                          QStringLiteral("Media de Percentual neste Periodo       : ") + ui::formatFloat(Centavos::mascara(), media) + QLatin1Char('%')};
    // Added only when some group was left out: the names of all of them, up to 15 product codes,
    // and a count one more than the codes listed (3 codes print 4).
    if (!t.deixados.isEmpty())
        finais << QStringLiteral("Grupo(s) que não foram impressos : ") + t.deixados.join(QString())
               << QStringLiteral("Codigo Produto sem Grupo(s) : ") + t.codigosDeixados.join(QString()) + QStringLiteral(" - Exitem mais de : ")
                      + QString::number(t.codigosDeixados.size() + 1) + QStringLiteral(" Codigos");
    return finais;
}

// What the store database keeps of the run: the groups read and the codes of lines without a group name.
void anotaNaLoja(data::Connection &loja, const Totais &t)
{
    // The codes of nameless lines, joined as - 'code' into one text for relmemo.
    QString semNome;
    for (const QString &codigo : t.semNome)
        semNome += QStringLiteral(" - '") + codigo + QLatin1Char('\'');
    // Both tables are emptied and refilled inside one transaction that is committed only after the
    // last insert, so the previous run's rows are replaced in a single commit.
    data::Transaction transacao(loja);
    loja.execute(QStringLiteral("DELETE FROM gruposnaoimpresso"));
    // Every group read goes in, printed or not, with its name cut to 50 characters.
    for (const auto &[codigo, nome] : t.grupos)
        loja.execute(QStringLiteral("INSERT INTO gruposnaoimpresso (codigogrupo, grupo, dataprocessamento) VALUES (:c, :g, NOW())"),
                     {{QStringLiteral("c"), codigo}, {QStringLiteral("g"), nome.left(50)}});
    loja.execute(QStringLiteral("DELETE FROM relmemo"));
    loja.execute(QStringLiteral("INSERT INTO relmemo (obs, dataprocessamento) VALUES (:obs, NOW())"), {{QStringLiteral("obs"), semNome}});
    transacao.commit();
}

Listagem porVenda(const OpcoesRentabilidade &o, const QString &condicao, const QString &filtro)
{
    const bool umGrupo = !o.grupo.isNull() && o.grupo.isValid();
    Listagem l;
    l.titulo = QStringLiteral("Relatório de Rentabilidade da Loja Por Grupo no Período: ") + TextoDoPeriodo(o.periodo.inicial, o.periodo.final);
    // The group line appears in the title only when one group is chosen.
    if (umGrupo)
        l.linhasDoTitulo = {QStringLiteral(" Descrição do Grupo => ") + o.nomeGrupo};
    l.paisagem = true;
    // In sale order, as the items' date index reads them.
    l.sql = QStringLiteral("SELECT * FROM (%1) l WHERE impresso = 1%2 ORDER BY DataI, Codigonota, Contador")
                .arg(linhas(condicao, true), filtro.isEmpty() ? QString() : QStringLiteral(" AND ") + filtro);
    l.chave = {QStringLiteral("Contador")};
    l.colunas = {{QStringLiteral("Data"), QStringLiteral("DataI"), 18, Qt::AlignLeft, QStringLiteral("dd/mm/yyyy")},
                 {QStringLiteral("Nº Nota"), QStringLiteral("Codigonota"), 15, Qt::AlignRight, QStringLiteral("0")},
                 {QStringLiteral("UN."), QStringLiteral("un"), 8},
                 {QStringLiteral("Codigo"), QStringLiteral("Codigoproduto"), 15, Qt::AlignRight, QStringLiteral("0")},
                 {QStringLiteral("Descrição do Produto"), QStringLiteral("Produto"), 60},
                 {QStringLiteral("Quant."), QStringLiteral("Qt"), 17, Qt::AlignRight, QStringLiteral("#,##0.000")},
                 {QStringLiteral("Pr.Custo"), QStringLiteral("PrecoCusto"), 17, Qt::AlignRight, Centavos::mascara()},
                 {QStringLiteral("Pr.Venda"), QStringLiteral("Preco"), 17, Qt::AlignRight, Centavos::mascara()},
                 {QStringLiteral("T.Custo"), QStringLiteral("totalcusto"), 19, Qt::AlignRight, Centavos::mascara()},
                 {QStringLiteral("T.Venda "), QStringLiteral("total"), 19, Qt::AlignRight, Centavos::mascara()},
                 {QStringLiteral("Lucro R$"), QStringLiteral("difprecocusto"), 19, Qt::AlignRight, Centavos::mascara()},
                 {QStringLiteral("Lucro %"), QStringLiteral("totallucro"), 16, Qt::AlignRight, Centavos::mascara()}};
    // Every listed column is coloured by payment, with cash matched in either spelling.
    QStringList campos;
    for (const Column &coluna : std::as_const(l.colunas))
        campos << coluna.field;
    l.antesDaLinha = CoresPorPagamento(campos, QStringLiteral("descparcela"), kAVista);
    l.rotuloContagem = QStringLiteral("Quantidade de Itens => ");
    l.somasDoResumo = {QStringLiteral("Qt"), QStringLiteral("totalcusto"), QStringLiteral("total"), QStringLiteral("difprecocusto"),
                       QStringLiteral("totallucro")};
    return l;
}

Listagem porGrupo(const OpcoesRentabilidade &o, const QString &condicao, const QString &filtro, const QDateTime &agora)
{
    Listagem l;
    l.titulo = QStringLiteral("Relatório de Rentabilidade da Loja Por Grupo no Período: ") + TextoDoPeriodo(o.periodo.inicial, o.periodo.final);
    l.linhasDoTitulo = {QStringLiteral(" Descrição do Grupo => ") + o.nomeGrupo};
    l.paisagem = true;
    // Ordered by group name, then code, then sale order. The grouping below breaks on CodigoGrupo,
    // and the header prints its code and name.
    l.sql = QStringLiteral("SELECT * FROM (%1) l WHERE impresso = 1%2 ORDER BY grupo, CodigoGrupo, DataI, Codigonota, Contador")
                .arg(linhas(condicao, true), filtro.isEmpty() ? QString() : QStringLiteral(" AND ") + filtro);
    l.chave = {QStringLiteral("Contador")};
    l.colunas = {{QStringLiteral("Nota"), QStringLiteral("Codigonota"), 18, Qt::AlignRight, QStringLiteral("0")},
                 {QStringLiteral("Dt.Emissão"), QStringLiteral("DataI"), 22, Qt::AlignLeft, QStringLiteral("dd/mm/yyyy")},
                 {QStringLiteral("Descrição do Produto"), QStringLiteral("Produto"), 100},
                 {QStringLiteral("Quant."), QStringLiteral("Qt"), 20, Qt::AlignRight, Centavos::mascara()},
                 {QStringLiteral("P.Custo"), QStringLiteral("PrecoCusto"), 22, Qt::AlignRight, Centavos::mascara()},
                 {QStringLiteral("P.Venda"), QStringLiteral("Preco"), 22, Qt::AlignRight, Centavos::mascara()},
                 {QStringLiteral("T.Custo R$"), QStringLiteral("totalcusto"), 26, Qt::AlignRight, Centavos::mascara()},
                 {QStringLiteral("T.Venda R$"), QStringLiteral("total"), 26, Qt::AlignRight, Centavos::mascara()}};
    l.grupo = [](const data::RowRef &r) { return r.value(QStringLiteral("CodigoGrupo")); };
    l.cabecalhoDoGrupo = [](const data::RowRef &r) {
        return QStringLiteral("Descrição do Grupo => ") + ui::formatFloat(QStringLiteral("0"), r.number(QStringLiteral("CodigoGrupo")))
               + QLatin1Char(' ') + r.text(QStringLiteral("grupo"));
    };
    l.rotuloSubTotal = QStringLiteral("SubTotal => ");
    l.somasDoGrupo = {QStringLiteral("Qt"), QStringLiteral("totalcusto"), QStringLiteral("total")};
    l.rotuloContagem = QStringLiteral("Qtd.Itens Listados => ");
    l.rotuloResumo = QStringLiteral("Total R$ => ");
    l.somasDoResumo = l.somasDoGrupo;
    // Adds the caller's time to the page header at left 217, top 10, as dd/MM/yyyy HH:mm.
    l.ajuste = [agora](Report &r, const ColumnTable &) {
        r.band(BandKind::PageHeader).items << Report::text(QStringLiteral("Data/Hora : ") + agora.toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                                                           {217, 10, 60, 5}, 9, false, Qt::AlignRight);
    };
    return l;
}

} // namespace

// An empty filter becomes 1, which is always true, so the IF tests stay valid SQL. The filter sits
// inside the sums rather than in a WHERE, so every group of the period returns a row, with zeros
// where the filter drops all its lines. A NULL descparcela counts as credit. Lines come from
// linhas without the unit.
QString ResumoDaRentabilidade(const OpcoesRentabilidade &o, const QString &filtro)
{
    const QString noFiltro = filtro.isEmpty() ? QStringLiteral("1") : filtro;
    const QString vista = QStringLiteral("COALESCE(descparcela, '') IN ('VENDA À VISTA', 'VENDA A VISTA')");
    return QStringLiteral("SELECT CodigoGrupo, grupo, impresso, ROUND(SUM(IF(%1 AND %2, total, 0)), 2), ROUND(SUM(IF(%1 AND NOT %2, total, 0)), 2), "
                          "ROUND(SUM(IF(%1, totalcusto, 0)), 2), ROUND(SUM(IF(%1, difprecocusto, 0)), 2), MIN(Codigoproduto) FROM (%3) l "
                          "GROUP BY CodigoGrupo, grupo, impresso ORDER BY CodigoGrupo")
        .arg(noFiltro, vista, linhas(itensDoPeriodo(o), false));
}

std::shared_ptr<PagedDocument> RelatorioDeRentabilidade(data::Connection &connection, data::Connection &loja, const OpcoesRentabilidade &o,
                                                        const std::optional<QString> &filtro, const QString &nomeLoja, const QDateTime &agora)
{
    // The same map binds the existence check, the summary and the listing; grupo is bound only
    // when itensDoPeriodo adds :grupo.
    QVariantMap params = {{QStringLiteral("DataI"), o.periodo.inicial}, {QStringLiteral("DataF"), o.periodo.final}};
    const bool umGrupo = !o.grupo.isNull() && o.grupo.isValid();
    if (umGrupo)
        params.insert(QStringLiteral("grupo"), o.grupo);
    const QString condicao = itensDoPeriodo(o);
    // With one group chosen in group order, a result with no row stops the run with RuleError
    // before anything is written to the store database.
    if (o.porGrupo && umGrupo && !connection.scalar(QStringLiteral("SELECT 1 FROM itenssaida i WHERE %1 LIMIT 1").arg(condicao), params).isValid())
        throw RuleError(QStringLiteral("Não Existe(s) Registro com este Grupo !!!"));

    // The totals and store tables are handled before the filter is checked, so a call without a
    // filter only refreshes the store database and returns nullptr.
    const Totais totais = somaDoPeriodo(connection, o, params, filtro.value_or(QString()));
    anotaNaLoja(loja, totais);
    if (!filtro)
        return nullptr;
    Listagem l = o.porGrupo ? porGrupo(o, condicao, *filtro, agora) : porVenda(o, condicao, *filtro);
    // The summary lines are added only to the listing in sale order.
    if (!o.porGrupo)
        l.linhasFinais = linhasFinais(totais);
    l.parametros = params;
    return MontaListagem(connection, nomeLoja, l).paged();
}
