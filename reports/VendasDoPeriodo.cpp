/*
 * Builds three period reports from the sale items in itenssaida, plus the fiscal condition they
 * share. Each report function writes a SQL query with the :DataI/:DataF period bounds and, when
 * present, the fiscal condition that FiltroFiscal produced. It then lays out a Report with header,
 * column table, optional group and summary bands, and passes report, query and parameters to
 * pagedReport. An empty filter adds no condition, so "A" (all items) needs no special case in the
 * queries.
 */
#include "reports/VendasDoPeriodo.h"
#include "platform/core/Centavos.h"
#include "common/RelatorioPeriodo.h"
#include "platform/data/Dataset.h"
#include "platform/report/Columns.h"
#include "platform/ui/Format.h"

using namespace report;

namespace {

// Items sold, not returned, with a product.
const QString kVendidos = QStringLiteral("COALESCE(codigodevolucao, 0) = 0 AND COALESCE(Codigoproduto, 0) <> 0");

// The title is the prefix followed by the period text, so the page header and the Report name
// carry the same string.
QString titulo(const QString &prefixo, const QDate &inicial, const QDate &final)
{
    return prefixo + TextoDoPeriodo(inicial, final);
}

// An empty filter leaves the base unchanged; otherwise it is joined with AND, e.g. kVendidos plus
// "(Nfce IS NULL)" gives "... <> 0 AND (Nfce IS NULL)".
QString condicao(const QString &base, const QString &filtro)
{
    return filtro.isEmpty() ? base : base + QStringLiteral(" AND ") + filtro;
}

// The keys match the :DataI and :DataF placeholders of every query here, and each query uses both
// bounds inclusively (>= and <=).
QVariantMap parametrosDoPeriodo(const QDate &inicial, const QDate &final)
{
    return {{QStringLiteral("DataI"), inicial}, {QStringLiteral("DataF"), final}};
}

// Takes a copy and returns it bold, so a freshly built item can be styled inside a << chain.
Item negrito(Item i)
{
    i.bold = true;
    return i;
}

} // namespace

// The comparison is exact and case-sensitive, so "f" or an empty setting returns nullopt, which
// the caller treats as "print nothing". "A" returns an empty string, and condicao then adds no
// condition.
std::optional<QString> FiltroFiscal(const QString &configuracao)
{
    if (configuracao == QLatin1String("F"))
        return QStringLiteral("(Nfce IS NOT NULL)");
    if (configuracao == QLatin1String("N"))
        return QStringLiteral("(Nfce IS NULL)");
    if (configuracao == QLatin1String("A"))
        return QString();
    return std::nullopt;
}

Printable TRptProdutoVendidos01(data::Connection &connection, const QDate &inicial, const QDate &final, const QString &filtro,
                               const QString &nomeLoja)
{
    // The period's rows by the date index: for a month the optimiser may misjudge the range and scan every item.
    const QString sql = QStringLiteral("SELECT Contador, Codigoproduto, Produto, Codigocliente, nomecliente, Codigonota, Data, Qt, Preco, Qt * Preco AS Valor "
                       "FROM itenssaida FORCE INDEX (ix_data) WHERE Data >= :DataI AND Data <= :DataF AND %1 ORDER BY Produto, Data, Contador")
            .arg(condicao(kVendidos, filtro));
    const QVariantMap params = parametrosDoPeriodo(inicial, final);
    const QString t = titulo(QStringLiteral("Relatorio Geral de Produtos Vendidos no Período: "), inicial, final);
    Report r(t);
    storePageHeader(r, nomeLoja, t);
    const ColumnTable colunas({{QStringLiteral("Codigo"), QStringLiteral("Codigocliente"), 16, Qt::AlignRight, QStringLiteral("0")},
                               {QStringLiteral("Nome do Cliente"), QStringLiteral("nomecliente"), 58},
                               {QStringLiteral("Nº Nota"), QStringLiteral("Codigonota"), 18, Qt::AlignRight, QStringLiteral("0")},
                               {QStringLiteral("Data "), QStringLiteral("Data"), 20, Qt::AlignLeft, QStringLiteral("dd/mm/yyyy")},
                               {QStringLiteral("Qtd."), QStringLiteral("Qt"), 18, Qt::AlignRight, Centavos::mascara()},
                               {QStringLiteral("Preço"), QStringLiteral("Preco"), 22, Qt::AlignRight, Centavos::mascara()},
                               {QStringLiteral("Valor R$"), QStringLiteral("Valor"), 26, Qt::AlignRight, QStringLiteral("#,##0.000")}});
    colunas.header(r.band(BandKind::ColumnHeader));
    colunas.detail(r.band(BandKind::Detail));
    // Breaks on each change of Produto. The query sorts by Produto first, so each product's rows
    // are contiguous and get a single header and sub-total.
    Group &produto = r.addGroup(QStringLiteral("produto"), [](const Context &c) { return c.row.value(QStringLiteral("Produto")); });
    produto.header.height = 7;
    // Shows the product code formatted with the "0" mask, then the name, taken from the row that
    // opens the group.
    produto.header.items << negrito(Report::expression(
        QStringLiteral("produto"),
        [](const Context &c) {
            return QVariant(QStringLiteral("Codigo/Descrição do Produto => ")
                            + ui::formatFloat(QStringLiteral("0"), c.row.value(QStringLiteral("Codigoproduto")).toDouble()) + QStringLiteral(" ")
                            + c.row.value(QStringLiteral("Produto")).toString());
        },
        {0, 1, 190, 6}));
    produto.footer.height = 8;
    produto.footer.items << negrito(Report::text(QStringLiteral("Sub-Total => "), {100, 1, 60, 6}, 9, true, Qt::AlignRight))
                         << colunas.sum(QStringLiteral("subTotal"), QStringLiteral("Valor"), 1);
    // last() is the sum just appended, so the sub-total prints with the same three decimals as the
    // Valor column.
    produto.footer.items.last().mask = QStringLiteral("#,##0.000");
    Band &resumo = r.band(BandKind::Summary);
    resumo.height = 10;
    // The summary holds a rule, the count of listed rows and the grand total of Valor.
    resumo.items << Report::line({0, 1, 190, 0.3})
                 << negrito(Report::count(QStringLiteral("quantidade"), {0, 3, 100, 6}, QStringLiteral("Quantidade de Itens Listados => ")))
                 << colunas.sum(QStringLiteral("total"), QStringLiteral("Valor"), 3);
    resumo.items.last().mask = QStringLiteral("#,##0.000");
    // Contador is the key list passed with the query. It is also the last ORDER BY term, so rows
    // with equal product and date keep a fixed order.
    return pagedReport(std::move(r), connection, sql, params, {QStringLiteral("Contador")});
}

// Aggregates per product name. MIN(Codigoproduto) picks one code when several codes share a name.
// lucro is NULL when the summed cost is 0 or NULL: with no PrecoCusto, a sale of 50 prints a blank
// profit rather than 50.
Printable TRptLucro(data::Connection &connection, const QDate &inicial, const QDate &final, const QString &filtro, const QString &nomeLoja)
{
    const QString sql = QStringLiteral("SELECT MIN(Codigoproduto) AS Codigoproduto, Produto, SUM(Qt) AS total, SUM(Qt * Preco) AS venda, "
                       "SUM(Qt * PrecoCusto) AS custo, IF(SUM(Qt * PrecoCusto) <> 0, SUM(Qt * Preco) - SUM(Qt * PrecoCusto), NULL) AS lucro "
                       "FROM itenssaida WHERE Data >= :DataI AND Data <= :DataF AND %1 GROUP BY Produto ORDER BY Produto")
            .arg(condicao(kVendidos, filtro));
    const QVariantMap params = parametrosDoPeriodo(inicial, final);
    const QString t = titulo(QStringLiteral("Relatório de Lucratividade no Período: "), inicial, final);
    const QString mascara = QStringLiteral("###,##0.00");
    Report r(t);
    Band &cabecalho = r.band(BandKind::PageHeader);
    cabecalho.height = 20;
    // Emission date and page number sit at x 145 with width 45, ending at 190, the same right edge
    // as the rule at 17.
    Item emissao = Report::system(ItemKind::Date, {145, 0, 45, 5}, QStringLiteral("Emissão: "), Qt::AlignRight);
    Item pagina = Report::system(ItemKind::PageNumber, {145, 5, 45, 5}, QStringLiteral("Página: "), Qt::AlignRight);
    Item tituloItem = Report::text(t, {0, 9, 145, 6}, 10, true);
    // shrinkToFit lets a long title plus period text fit the 145 width that sits left of the date
    // and page items.
    tituloItem.shrinkToFit = true;
    cabecalho.items << Report::text(nomeLoja, {0, 0, 140, 8}, 14, true) << tituloItem << emissao << pagina << Report::line({0, 17, 190, 0.3});
    const ColumnTable colunas({{QStringLiteral("Código"), QStringLiteral("Codigoproduto"), 18, Qt::AlignRight, QStringLiteral("0")},
                               {QStringLiteral("Descrição"), QStringLiteral("Produto"), 68},
                               {QStringLiteral("Qtd Vendida"), QStringLiteral("total"), 22, Qt::AlignRight, mascara},
                               {QStringLiteral("Custo"), QStringLiteral("custo"), 24, Qt::AlignRight, mascara},
                               {QStringLiteral("Venda Total"), QStringLiteral("venda"), 24, Qt::AlignRight, mascara},
                               {QStringLiteral("Lucro"), QStringLiteral("lucro"), 24, Qt::AlignRight, mascara}});
    colunas.header(r.band(BandKind::ColumnHeader));
    colunas.detail(r.band(BandKind::Detail));
    Band &resumo = r.band(BandKind::Summary);
    resumo.height = 10;
    resumo.items << Report::line({0, 1, 190, 0.3})
                 << negrito(Report::count(QStringLiteral("quantidade"), {0, 3, 90, 6}, QStringLiteral("Quantidade de Itens Listados => ")));
    // One sum per numeric column, named soma_total, soma_custo, soma_venda and soma_lucro, each
    // printed with the column's mask.
    for (const char *campo : {"total", "custo", "venda", "lucro"}) {
        resumo.items << colunas.sum(QStringLiteral("soma_") + QLatin1String(campo), QLatin1String(campo), 3);
        resumo.items.last().mask = mascara;
    }
    // Produto is unique per row here because of GROUP BY Produto.
    return pagedReport(std::move(r), connection, sql, params, {QStringLiteral("Produto")});
}

// Unlike the two reports above, the query does not apply kVendidos, so returned items and items
// without a product are listed too. Only the period and the fiscal filter limit the rows.
Printable TRptProdutoCheio(data::Connection &connection, const QDate &inicial, const QDate &final, const QString &filtro,
                          const QString &nomeLoja)
{
    // Diferenca treats NULL prices as 0. For example, precocheio 10 and Preco 8 give 2, while a
    // missing precocheio with Preco 8 gives -8.
    const QString sql = QStringLiteral("SELECT Contador, Codigonota, nomecliente, Codigoproduto, Produto, Data, Qt, Preco, precocheio, "
                       "COALESCE(precocheio, 0) - COALESCE(Preco, 0) AS Diferenca FROM itenssaida "
                       "WHERE Data >= :DataI AND Data <= :DataF%1 ORDER BY Data, Produto, Contador")
            .arg(filtro.isEmpty() ? QString() : QStringLiteral(" AND ") + filtro);
    const QVariantMap params = parametrosDoPeriodo(inicial, final);
    const QString t = titulo(QStringLiteral("Relatório de Produtos Vendidos com Preço Vendidos e Cheio no Período: "), inicial, final);
    Report r(t);
    r.setPage(QPageSize::A4, QPageLayout::Landscape);
    // Landscape A4 leaves 277 of printable width. The header and the column table both receive it
    // instead of the default used by the other reports.
    const double largura = 277;
    storePageHeader(r, nomeLoja, t, largura);
    const ColumnTable colunas({{QStringLiteral("Nota"), QStringLiteral("Codigonota"), 18, Qt::AlignRight, QStringLiteral("0")},
                               {QStringLiteral("Nome do Cliente"), QStringLiteral("nomecliente"), 60},
                               {QStringLiteral("Codigo"), QStringLiteral("Codigoproduto"), 18, Qt::AlignRight, QStringLiteral("0")},
                               {QStringLiteral("Descrição do Produto"), QStringLiteral("Produto"), 75},
                               {QStringLiteral("Qtd."), QStringLiteral("Qt"), 18, Qt::AlignRight, Centavos::mascara()},
                               {QStringLiteral("Pr.Venda"), QStringLiteral("Preco"), 24, Qt::AlignRight, Centavos::mascara()},
                               {QStringLiteral("Pr.Cheio"), QStringLiteral("precocheio"), 24, Qt::AlignRight, Centavos::mascara()},
                               {QStringLiteral("Dif."), QStringLiteral("Diferenca"), 24, Qt::AlignRight, Centavos::mascara()}},
                              largura);
    colunas.header(r.band(BandKind::ColumnHeader));
    colunas.detail(r.band(BandKind::Detail));
    // Groups by day. ORDER BY Data comes first, so each date appears once with its own sub-total.
    Group &dia = r.addGroup(QStringLiteral("data"), [](const Context &c) { return c.row.value(QStringLiteral("Data")); });
    dia.header.height = 7;
    dia.header.items << Report::text(QStringLiteral("Data => "), {0, 1, 20, 6}, 9, true)
                     << negrito(Report::field(QStringLiteral("Data"), {20, 1, 40, 6}, QStringLiteral("dd/mm/yyyy")));
    // Fills a band with a right-aligned label and sums of Preco, precocheio and Diferenca. The
    // prefix keeps the names distinct: sub_Preco in each day footer, total_Preco in the summary.
    auto somas = [&colunas](Band &band, const QString &prefixo, const QString &rotulo) {
        band.height = 8;
        band.items << Report::text(rotulo, {110, 1, 60, 6}, 9, true, Qt::AlignRight);
        for (const char *campo : {"Preco", "precocheio", "Diferenca"})
            band.items << colunas.sum(prefixo + QLatin1String(campo), QLatin1String(campo), 1);
    };
    somas(dia.footer, QStringLiteral("sub_"), QStringLiteral("Sub-Total => "));
    somas(r.band(BandKind::Summary), QStringLiteral("total_"), QStringLiteral("Valor Total =>"));
    Band &rodape = r.band(BandKind::PageFooter);
    rodape.height = 7;
    // The item count sits in the page footer instead of the summary, so it prints at the bottom of
    // every page.
    rodape.items << negrito(Report::count(QStringLiteral("itens"), {0, 1, 90, 6}, QStringLiteral("Total de Itens => ")));
    return pagedReport(std::move(r), connection, sql, params, {QStringLiteral("Contador")});
}
