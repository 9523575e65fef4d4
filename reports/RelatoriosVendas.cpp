/*
 * Builds the sales listings: each public function fills a Listagem with its title, SQL, named
 * parameters, columns, grouping and totals, then hands it to MontaListagem with the connection and
 * store name to get the printable. The SQL is assembled from shared pieces. The item table i is
 * joined to its product p, and item columns fall back to the product's. The period condition has
 * the caller's fiscal filter ANDed on. Every query binds :DataI and :DataF through doPeriodo, plus
 * at most one or a few parameters of its own. The grupo and cabecalhoDoGrupo lambdas read the
 * grouping key and header text from each row.
 */
#include "reports/RelatoriosVendas.h"
#include "platform/core/Centavos.h"
#include "common/RelatorioPeriodo.h"
#include "platform/data/Dataset.h"
#include "platform/ui/Format.h"
#include "common/Listagem.h"

using namespace report;

namespace {

// The payment label of a cash sale, matched against descparcela both to colour the employee
// report's lines and to split its final sales total.
const QString kVendaAVista = QStringLiteral("VENDA À VISTA");

// The item's product p, joined (not looked up per item) so that a filter on
// its columns can start from their indexes; one row per item: of a code
// repeated in the register, the first row, as the look-up by code reads it.
const QString kComProduto = QStringLiteral(
    " LEFT JOIN produto p ON p.CodigoProduto = i.Codigoproduto "
    "AND NOT EXISTS (SELECT 1 FROM produto d WHERE d.CodigoProduto = p.CodigoProduto AND d.controle < p.controle)");

// The product's own column where the item has none.
QString doProduto(const QString &colunaItem, const QString &colunaProduto)
{
    // Example: doProduto("Grupo", "Descricaogrupo") gives COALESCE(i.Grupo, p.Descricaogrupo).
    // Only NULL falls back, so an item value of 0 or '' is kept; with no product row p's column is
    // NULL and the item's value stands.
    return QStringLiteral("COALESCE(i.%1, p.%2)").arg(colunaItem, colunaProduto);
}

QString descricaoDoItem()
{
    // NULLIF turns an empty item description into NULL, so both '' and NULL take the product's
    // Descricao, while an item text such as 'X' stays 'X'.
    return QStringLiteral("COALESCE(NULLIF(i.Produto, ''), p.Descricao)");
}

// Items of the period sold and kept, with a product, under the fiscal filter.
QString vendidosNoPeriodo(const QString &filtro)
{
    // Both dates are inclusive. A NULL or 0 return code counts as kept, and a NULL or 0 product
    // code drops the item. The filter is raw SQL ANDed on, so it may name i and p columns; an
    // empty filter adds nothing.
    return QStringLiteral("i.Data >= :DataI AND i.Data <= :DataF AND COALESCE(i.codigodevolucao, 0) = 0 AND COALESCE(i.Codigoproduto, 0) <> 0")
           + (filtro.isEmpty() ? QString() : QStringLiteral(" AND ") + filtro);
}

QVariantMap doPeriodo(const Periodo &p, const QVariantMap &mais = {})
{
    // Starts from the report's own parameters and then inserts the dates, so a DataI or DataF key
    // passed in mais is overwritten by the period.
    QVariantMap m = mais;
    m.insert(QStringLiteral("DataI"), p.inicial);
    m.insert(QStringLiteral("DataF"), p.final);
    return m;
}

QString codigo(const data::RowRef &r, const char *campo)
{
    // Prints a numeric code with the same "0" mask the code columns use, for the group headers.
    return ui::formatFloat(QStringLiteral("0"), r.number(QLatin1String(campo)));
}

// The columns, groups and totals of the subgroup and composite reports.
Listagem porProduto(const QString &titulo)
{
    // Shared by the subgroup and composite reports. The columns name fields of kItensPorProduto,
    // and Qt and Valor are summed both per group and for the whole report. Callers set the SQL,
    // parameters, grouping and group header.
    Listagem l;
    l.titulo = titulo;
    l.colunas = {{QStringLiteral("Nota"), QStringLiteral("Codigonota"), 16, Qt::AlignRight, QStringLiteral("0")},
                 {QStringLiteral("Dt.Emissão"), QStringLiteral("Data"), 20, Qt::AlignLeft, QStringLiteral("dd/mm/yyyy")},
                 {QStringLiteral("Descrição do Produto"), QStringLiteral("Produto"), 86},
                 {QStringLiteral("Quant."), QStringLiteral("Qt"), 16, Qt::AlignRight, Centavos::mascara()},
                 {QStringLiteral("Preço "), QStringLiteral("Preco"), 20, Qt::AlignRight, Centavos::mascara()},
                 {QStringLiteral("Valor R$"), QStringLiteral("Valor"), 22, Qt::AlignRight, Centavos::mascara()}};
    l.rotuloSubTotal = QStringLiteral("SubTotal => ");
    l.somasDoGrupo = {QStringLiteral("Qt"), QStringLiteral("Valor")};
    l.rotuloContagem = QStringLiteral("Quantidade de Itens Listados => ");
    l.rotuloResumo = QStringLiteral("Total R$      => ");
    l.somasDoResumo = {QStringLiteral("Qt"), QStringLiteral("Valor")};
    return l;
}

// Placeholders, filled in one arg call: %1 is the description, %2 the group code, %3 the group
// name and %4 the whole WHERE condition. The caller appends ORDER BY afterwards. Codigocliente and
// Cliente are selected for the composite report's grouping.
const QString kItensPorProduto = QStringLiteral(
    "SELECT i.Codigonota, i.Data, %1 AS Produto, i.Qt, i.Preco, i.Qt * i.Preco AS Valor, i.Codigoproduto, %2 AS CodigoGrupo, "
    "%3 AS Grupo, i.Codigocliente, i.Cliente FROM itenssaida i") + kComProduto + QStringLiteral(" WHERE %4");

} // namespace

QString DoProduto(const QString &coluna, const QString &item)
{
    // Unlike kComProduto, this is a correlated subquery run per outer row, and it yields NULL when
    // no product has the code. Example: DoProduto("p.Referencia", "x") gives (SELECT p.Referencia
    // FROM produto p WHERE p.CodigoProduto = x.Codigoproduto LIMIT 1).
    return QStringLiteral("(SELECT %1 FROM produto p WHERE p.CodigoProduto = %2.Codigoproduto LIMIT 1)").arg(coluna, item);
}

Printable TRptProdutosVen(data::Connection &connection, const QVariant &produto, const Periodo &p, const QString &filtro, const QString &nomeLoja)
{
    Listagem l;
    l.titulo = QStringLiteral("Relatório de Venda Individual de Produtos no Período: ") + TextoDoPeriodo(p.inicial, p.final);
    // The client's name is nomecliente when not empty, else Cliente. Every row carries the chosen
    // product code, so the code grouping below makes one group, while ordering by Produto still
    // sorts items whose own descriptions differ.
    l.sql = (QStringLiteral("SELECT i.Codigonota, i.Data, COALESCE(NULLIF(i.nomecliente, ''), i.Cliente) AS nomecliente, i.Qt, i.Preco, i.Qt * i.Preco AS Valor, i.Codigoproduto, %1 AS Produto "
                           "FROM itenssaida i") + kComProduto + QStringLiteral(" WHERE i.Codigoproduto = :MProduto AND %2 ORDER BY Produto, i.Data, i.Contador"))
                .arg(descricaoDoItem(), vendidosNoPeriodo(filtro));
    l.parametros = doPeriodo(p, {{QStringLiteral("MProduto"), produto}});
    // Quantity here uses the whole-number mask #,##0 rather than the money mask of the other sales
    // listings.
    l.colunas = {{QStringLiteral("Nº Nota "), QStringLiteral("Codigonota"), 18, Qt::AlignRight, QStringLiteral("0")},
                 {QStringLiteral("Data "), QStringLiteral("Data"), 20, Qt::AlignLeft, QStringLiteral("dd/mm/yyyy")},
                 {QStringLiteral("Nome do Cliente"), QStringLiteral("nomecliente"), 84},
                 {QStringLiteral("Quant."), QStringLiteral("Qt"), 16, Qt::AlignRight, QStringLiteral("#,##0")},
                 {QStringLiteral("Preço "), QStringLiteral("Preco"), 20, Qt::AlignRight, Centavos::mascara()},
                 {QStringLiteral("Valor R$"), QStringLiteral("Valor"), 22, Qt::AlignRight, Centavos::mascara()}};
    l.grupo = [](const data::RowRef &r) { return r.value(QStringLiteral("Codigoproduto")); };
    l.cabecalhoDoGrupo = [](const data::RowRef &r) {
        return QStringLiteral("Descrição do Produto => ") + codigo(r, "Codigoproduto") + QStringLiteral("- ") + r.text(QStringLiteral("Produto"));
    };
    // Rebuilds the first group's footer by hand as two rows in a 14-high band: the Qt sum at top 1
    // and the Valor sum at top 7. Each label is right-aligned in a box that ends 2 units left of
    // its sum (82 − 80 and 42 − 40).
    l.ajuste = [](Report &r, const ColumnTable &colunas) {
        Band &rodape = r.groups().first().footer;
        rodape.height = 14;
        Item qt = colunas.sum(QStringLiteral("sub_Qt"), QStringLiteral("Qt"), 1);
        // Overrides the column's mask so the quantity sum prints without decimals.
        qt.mask = QStringLiteral("####0");
        Item valor = colunas.sum(QStringLiteral("sub_Valor"), QStringLiteral("Valor"), 7);
        for (Item *i : {&qt, &valor})
            i->bold = true;
        rodape.items << Report::text(QStringLiteral("Quantidade de Itens Listados =>"), {qt.rect.left() - 82, 1, 80, 6}, 9, true, Qt::AlignRight)
                     << qt << Report::text(QStringLiteral("Valor R$ =>"), {valor.rect.left() - 42, 7, 40, 6}, 9, true, Qt::AlignRight) << valor;
    };
    return MontaListagem(connection, nomeLoja, l);
}

Printable TRptClienteProduto01(data::Connection &connection, const QVariant &cliente, const QString &nomeCliente, const Periodo &p,
                              const QString &filtro, const QString &nomeLoja)
{
    Listagem l;
    l.titulo = QStringLiteral("Relatorio Produtos Vendido Por Cliente no Período: ") + TextoDoPeriodo(p.inicial, p.final);
    l.linhasDoTitulo = {QStringLiteral("Nome do Cliente: ") + nomeCliente};
    // Ordered by date first because the grouping below breaks on Data, so each day's items sit
    // together under its header.
    l.sql = (QStringLiteral("SELECT i.Codigonota, i.Codigoproduto, %1 AS Produto, i.Qt, i.Preco, i.Qt * i.Preco AS Valor, i.Data "
                           "FROM itenssaida i") + kComProduto + QStringLiteral(" WHERE i.Codigocliente = :MCliente AND %2 ORDER BY i.Data, Produto, i.Contador"))
                .arg(descricaoDoItem(), vendidosNoPeriodo(filtro));
    l.parametros = doPeriodo(p, {{QStringLiteral("MCliente"), cliente}});
    l.colunas = {{QStringLiteral("Nota"), QStringLiteral("Codigonota"), 18, Qt::AlignRight, QStringLiteral("0")},
                 {QStringLiteral("Codigo"), QStringLiteral("Codigoproduto"), 18, Qt::AlignRight, QStringLiteral("0")},
                 {QStringLiteral("Decrição do Produto"), QStringLiteral("Produto"), 86},
                 {QStringLiteral("Qtd."), QStringLiteral("Qt"), 16, Qt::AlignRight, Centavos::mascara()},
                 {QStringLiteral("Preço R$"), QStringLiteral("Preco"), 20, Qt::AlignRight, Centavos::mascara()},
                 {QStringLiteral("Valor R$"), QStringLiteral("Valor"), 22, Qt::AlignRight, Centavos::mascara()}};
    l.grupo = [](const data::RowRef &r) { return r.value(QStringLiteral("Data")); };
    l.cabecalhoDoGrupo = [](const data::RowRef &r) { return QStringLiteral("Data => ") + ui::formatDate(r.value(QStringLiteral("Data")).toDate()); };
    l.rotuloSubTotal = QStringLiteral("Sub-Total => ");
    // Only Valor is summed, per day and overall; quantities are not totalled.
    l.somasDoGrupo = {QStringLiteral("Valor")};
    l.rotuloResumo = QStringLiteral("Valor Total =>");
    l.somasDoResumo = {QStringLiteral("Valor")};
    l.rotuloContagem = QStringLiteral("Total de Itens => ");
    l.contagemNoRodape = true;
    return MontaListagem(connection, nomeLoja, l);
}

Printable TRptVendaGrife(data::Connection &connection, const QVariant &grife, const Periodo &p, const QString &filtro, const QString &nomeLoja)
{
    Listagem l;
    l.titulo = QStringLiteral("Relatório Produtos Vendidos Por Grife no Período: ") + TextoDoPeriodo(p.inicial, p.final);
    // The inner query collapses the items to one row per product code with SUM(i.Qt); reference
    // and description are then read by DoProduto once per product through alias x. Example: items
    // of product 10 with Qt 2 and 3 give one row with total 5. The brand tested is the item's
    // CodigoGrife, else its product's; ties in total are ordered by code.
    l.sql = (QStringLiteral("SELECT x.Codigoproduto, %1 AS Referencia, %2 AS Descricao, x.total "
                           "FROM (SELECT i.Codigoproduto, SUM(i.Qt) AS total FROM itenssaida i") + kComProduto + QStringLiteral(" WHERE %3 = :MGrife AND %4 "
                           "GROUP BY i.Codigoproduto) x ORDER BY x.total, x.Codigoproduto"))
                .arg(DoProduto(QStringLiteral("p.Referencia"), QStringLiteral("x")), DoProduto(QStringLiteral("p.Descricao"), QStringLiteral("x")),
                     doProduto(QStringLiteral("CodigoGrife"), QStringLiteral("CodigoGrife")), vendidosNoPeriodo(filtro));
    l.parametros = doPeriodo(p, {{QStringLiteral("MGrife"), grife}});
    l.colunas = {{QStringLiteral("Código"), QStringLiteral("Codigoproduto"), 20, Qt::AlignRight, QStringLiteral("0")},
                 {QStringLiteral("Refêrencia"), QStringLiteral("Referencia"), 34},
                 {QStringLiteral("Descrição do Produto"), QStringLiteral("Descricao"), 108},
                 {QStringLiteral("Qtd."), QStringLiteral("total"), 20, Qt::AlignRight, Centavos::mascara()}};
    l.rotuloContagem = QStringLiteral("Total de Produtos : ");
    return MontaListagem(connection, nomeLoja, l);
}

Printable TRptVendaSubGrupo(data::Connection &connection, const QVariant &subGrupo, const Periodo &p, const QString &filtro,
                           const QString &nomeLoja, const QDateTime &agora)
{
    // Reuses porProduto's columns and sums. Because the subgroup test is on p, an item with no
    // product row can never match, as NULL equals nothing.
    Listagem l = porProduto(QStringLiteral("Relatório de Venda Por SubGrupo no Período: ") + TextoDoPeriodo(p.inicial, p.final));
    // The subgroup is the product's (items carry none).
    l.sql = kItensPorProduto.arg(descricaoDoItem(), doProduto(QStringLiteral("CodigoGrupo"), QStringLiteral("CodigoGrupo")),
                                 doProduto(QStringLiteral("Grupo"), QStringLiteral("Descricaogrupo")),
                                 QStringLiteral("p.CodigoSubGrupo = :MSubGrupo AND ")
                                     + vendidosNoPeriodo(filtro))
            + QStringLiteral(" ORDER BY Produto, i.Data, i.Contador");
    l.parametros = doPeriodo(p, {{QStringLiteral("MSubGrupo"), subGrupo}});
    // Groups by product code, while the header prints the group code and name of the row rather
    // than the product.
    l.grupo = [](const data::RowRef &r) { return r.value(QStringLiteral("Codigoproduto")); };
    l.cabecalhoDoGrupo = [](const data::RowRef &r) {
        return QStringLiteral("Descrição do Grupo => ") + codigo(r, "CodigoGrupo") + QLatin1Char(' ') + r.text(QStringLiteral("Grupo"));
    };
    // Adds the caller's time to the page header, right-aligned in a 60-wide box at left 130, top
    // 10, as dd/MM/yyyy HH:mm. agora is captured by value, so the time printed is the one passed
    // in, not the moment of printing.
    l.ajuste = [agora](Report &r, const ColumnTable &) {
        r.band(BandKind::PageHeader).items << Report::text(QStringLiteral("Data/Hora : ") + agora.toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                                                           {130, 10, 60, 5}, 9, false, Qt::AlignRight);
    };
    return MontaListagem(connection, nomeLoja, l);
}

Printable TRptVendaComposta(data::Connection &connection, const Composicao &c, const Periodo &p, const QString &filtro, const QString &nomeLoja)
{
    Listagem l = porProduto(QStringLiteral("Relatório de Venda de Produtos por Cliente no Periodo Compostas - Grupo / Grife / SubGrupo : ")
                            + TextoDoPeriodo(p.inicial, p.final));
    l.linhasDoTitulo = {QStringLiteral(" Grupo    : ") + c.nomeGrupo, QStringLiteral(" Grife    : ") + c.nomeGrife,
                        QStringLiteral(" SubGrupo : ") + c.nomeSubGrupo};
    QStringList condicoes;
    QVariantMap escolhas;
    // Adds a condition and its parameter only for a chosen value; a null or invalid QVariant adds
    // neither, so that criterion takes all. Example: with only grife set, the WHERE is
    // COALESCE(i.CodigoGrife, p.CodigoGrife) = :MGrife AND the period condition, and the
    // parameters are MGrife, DataI and DataF.
    auto escolha = [&](const QVariant &valor, const QString &coluna, const QString &parametro) {
        if (valor.isNull() || !valor.isValid())
            return;
        condicoes << coluna + QStringLiteral(" = :") + parametro;
        escolhas.insert(parametro, valor);
    };
    escolha(c.grupo, doProduto(QStringLiteral("CodigoGrupo"), QStringLiteral("CodigoGrupo")), QStringLiteral("MGrupo"));
    escolha(c.grife, doProduto(QStringLiteral("CodigoGrife"), QStringLiteral("CodigoGrife")), QStringLiteral("MGrife"));
    // The subgroup comes from the product only, so with a subgroup chosen an item without a
    // product row cannot match.
    escolha(c.subGrupo, QStringLiteral("p.CodigoSubGrupo"), QStringLiteral("MSubgrupo"));
    // The period condition is always added last, so the joined condition is never empty, even when
    // no choice is made.
    condicoes << vendidosNoPeriodo(filtro);
    l.sql = kItensPorProduto.arg(descricaoDoItem(), doProduto(QStringLiteral("CodigoGrupo"), QStringLiteral("CodigoGrupo")),
                                 doProduto(QStringLiteral("Grupo"), QStringLiteral("Descricaogrupo")), condicoes.join(QStringLiteral(" AND ")))
            + QStringLiteral(" ORDER BY i.Cliente, i.Data, Produto, i.Contador");
    l.parametros = doPeriodo(p, escolhas);
    // Groups by client code; the header prints that code with the client name stored on the item.
    l.grupo = [](const data::RowRef &r) { return r.value(QStringLiteral("Codigocliente")); };
    l.cabecalhoDoGrupo = [](const data::RowRef &r) {
        return QStringLiteral("Nome do Cliente => ") + codigo(r, "Codigocliente") + QLatin1Char(' ') + r.text(QStringLiteral("Cliente"));
    };
    return MontaListagem(connection, nomeLoja, l);
}

// The description prefers i.Produtos, then the item's Produto, then the product's Descricao, and
// descparcela is cut to 30 characters. COALESCE falls back only on a NULL cost, so an item cost of
// 0 stays 0. A NULL NFCancelada counts as not cancelled. Unlike the other sales queries, it
// neither drops returned items nor applies the fiscal filter, which the caller adds around it.
QString VendasDoFuncionario(bool somenteSemNota)
{
    // Each item as the report prints it: the description cut where the old
    // work table cut it, the cost of the item or else of its product.
    return (QStringLiteral("SELECT i.Contador, i.Data AS DataI, i.Codigonota, LEFT(COALESCE(NULLIF(i.Produtos, ''), %1), 100) AS Produto, i.Qt, "
                           "i.Preco, %2 AS PrecoCusto, LEFT(i.DescParcela, 30) AS descparcela, i.nfce AS Nfce FROM itenssaida i")
            + kComProduto
            + QStringLiteral(" WHERE i.CodigoFuncionario = :f AND i.Data >= :DataI AND i.Data <= :DataF AND COALESCE(i.NFCancelada, 'N') = 'N'%3"))
        .arg(descricaoDoItem(), doProduto(QStringLiteral("PrecoCusto"), QStringLiteral("PrecoCusto")),
             somenteSemNota ? QStringLiteral(" AND i.nfce IS NULL") : QString());
}

Printable TRptVendaSinteticoFunc(data::Connection &connection, const QVariant &funcionario, const QString &nomeFuncionario, const Periodo &p,
                                bool somenteSemNota, const QString &filtro, const QString &nomeLoja)
{
    Listagem l;
    l.titulo = QStringLiteral("Relatório Geral de Vendas Analíticas de Produtos Por Funcionário no Período: ") + TextoDoPeriodo(p.inicial, p.final);
    l.linhasDoTitulo = {QStringLiteral("Nome do Funcionário => ") + nomeFuncionario};
    // Wrapping the employee query as v lets the filter name its output columns, such as Nfce or
    // descparcela. Example: Qt 2, PrecoCusto 6 and Preco 10 give TCusto 12, TVenda 20 and Lucro 8.
    l.sql = QStringLiteral("SELECT Contador, DataI, Codigonota, Produto, Qt, PrecoCusto, Preco, Qt * PrecoCusto AS TCusto, Qt * Preco AS TVenda, "
                           "Qt * Preco - Qt * PrecoCusto AS Lucro, descparcela FROM (%1) v%2 ORDER BY DataI, Produto, Contador")
                .arg(VendasDoFuncionario(somenteSemNota), filtro.isEmpty() ? QString() : QStringLiteral(" WHERE ") + filtro);
    l.parametros = doPeriodo(p, {{QStringLiteral("f"), funcionario}});
    l.colunas = {{QStringLiteral("Data"), QStringLiteral("DataI"), 18, Qt::AlignLeft, QStringLiteral("dd/mm/yyyy")},
                 {QStringLiteral("Contr."), QStringLiteral("Codigonota"), 14, Qt::AlignRight, QStringLiteral("0")},
                 {QStringLiteral("Descrição do Produto"), QStringLiteral("Produto"), 40},
                 {QStringLiteral("Quant."), QStringLiteral("Qt"), 12, Qt::AlignRight, Centavos::mascara()},
                 {QStringLiteral("P.Custo"), QStringLiteral("PrecoCusto"), 17, Qt::AlignRight, Centavos::mascara()},
                 {QStringLiteral("P.Venda"), QStringLiteral("Preco"), 17, Qt::AlignRight, Centavos::mascara()},
                 {QStringLiteral("T.Custo"), QStringLiteral("TCusto"), 17, Qt::AlignRight, Centavos::mascara()},
                 {QStringLiteral("T.Venda "), QStringLiteral("TVenda"), 17, Qt::AlignRight, Centavos::mascara()},
                 {QStringLiteral("Lucro R$"), QStringLiteral("Lucro"), 17, Qt::AlignRight, Centavos::mascara()}};
    // The listed fields are coloured by whether descparcela equals the cash label.
    l.antesDaLinha = CoresPorPagamento({"DataI", "Codigonota", "Produto", "Qt", "PrecoCusto", "Preco", "TCusto", "TVenda", "Lucro"},
                                       QStringLiteral("descparcela"), {kVendaAVista});
    l.rotuloContagem = QStringLiteral("Quantidade de Itens => ");
    l.somasDoResumo = {QStringLiteral("Qt"), QStringLiteral("TCusto"), QStringLiteral("TVenda"), QStringLiteral("Lucro")};
    l.chave = {QStringLiteral("Contador")};
    // The final lines split the TVenda total by descparcela using the same cash label as the
    // colours, so a line's colour and its side of the split agree.
    l.somasFinais = VendasAVistaEAPrazo(QStringLiteral("TVenda"), QStringLiteral("descparcela"), {kVendaAVista});
    return MontaListagem(connection, nomeLoja, l);
}
