/*
 * Builds product listings from the produto table, each by filling a Listagem and passing it to
 * MontaListagem. A Listagem holds the title, SQL, key field, parameters, columns (heading, field,
 * width, alignment, mask), an optional group with its heading and sums, count and total labels,
 * and an ajuste callback that changes the report's bands. Most queries keep only products of type
 * F or A. They end their ORDER BY with controle, which is also the key, so rows with equal sort
 * values always come out in the same order. The two price tables share one layout from
 * tabelaDePreco.
 */
#include "reports/RelatoriosProduto.h"
#include "platform/ui/Format.h"
#include "common/Listagem.h"

using namespace report;

namespace {

// A mask with thousands separators and two decimals, used for quantities and prices alike.
const QString kQtd = QStringLiteral("#,##0.00");
// Kept in parentheses because it is joined with AND. Without them, "a OR b AND c" would group as
// "a OR (b AND c)".
const QString kFiscais = QStringLiteral("(Tipoproduto = 'F' OR Tipoproduto = 'A')");

// COALESCE makes a NULL quantity count as zero, so such products go to the list without stock.
// Negative quantities count as in stock.
QString estoque(bool comEstoque)
{
    return comEstoque ? QStringLiteral("COALESCE(Quantidade, 0) <> 0") : QStringLiteral("COALESCE(Quantidade, 0) = 0");
}

QString codigoENome(const data::RowRef &r, const char *codigo, const char *nome, const QString &entre)
{
    // The code is formatted with the mask "0", then the separator and the name are added. For
    // example, code 7, separator " " and name "Bebidas" give "7 Bebidas".
    return ui::formatFloat(QStringLiteral("0"), r.number(QLatin1String(codigo))) + entre + r.text(QLatin1String(nome));
}

// The page number at the foot of every page.
void paginaNoRodape(Report &r, const ColumnTable &)
{
    // The column table is not used. The footer band is set to height 7, holding a right-aligned
    // page number with the prefix "Página : ".
    Band &rodape = r.band(BandKind::PageFooter);
    rodape.height = 7;
    rodape.items << Report::system(ItemKind::PageNumber, {140, 1, 50, 6}, QStringLiteral("Página : "), Qt::AlignRight);
}

// Shared layout of the price tables. The caller fills sql, chave and parametros, and its SELECT
// must supply the fields CodigoProduto, DescricaoComGrife and PrecoVenda, as kColunasTabela does.
Listagem tabelaDePreco(const QString &titulo, const QString &precoMascara)
{
    Listagem l;
    l.titulo = titulo;
    l.colunas = {{QStringLiteral("Cód."), QStringLiteral("CodigoProduto"), 18, Qt::AlignRight, QStringLiteral("0")},
                 {QStringLiteral("Descrição do Produto"), QStringLiteral("DescricaoComGrife"), 140},
                 {QStringLiteral("Preço "), QStringLiteral("PrecoVenda"), 26, Qt::AlignRight, precoMascara}};
    l.rotuloContagem = QStringLiteral("Total de Itens : ");
    l.ajuste = paginaNoRodape;
    return l;
}

// CONCAT_WS skips NULL arguments, so a product with no DescricaoGrife prints only its Descricao.
const QString kColunasTabela = QStringLiteral("CodigoProduto, CONCAT_WS(' ', Descricao, DescricaoGrife) AS DescricaoComGrife, PrecoVenda");

} // namespace

Printable TRptRelatorioZerado(data::Connection &connection, bool comEstoque, const QString &nomeLoja)
{
    Listagem l;
    l.titulo = QStringLiteral("Relatório de Estoque");
    // comEstoque true lists fiscal products with a nonzero quantity. False lists those with zero
    // or NULL.
    l.sql = QStringLiteral("SELECT controle, CodigoProduto, Descricao, QtMinima, Quantidade, quantidadenaofiscal FROM produto WHERE %1 AND %2 "
                           "ORDER BY Descricao, controle")
                .arg(kFiscais, estoque(comEstoque));
    l.chave = {QStringLiteral("controle")};
    l.colunas = {{QStringLiteral("Código"), QStringLiteral("CodigoProduto"), 18, Qt::AlignRight, QStringLiteral("0")},
                 {QStringLiteral("Descrição do Produto"), QStringLiteral("Descricao"), 100},
                 {QStringLiteral("Qtd.Minima"), QStringLiteral("QtMinima"), 20, Qt::AlignRight, kQtd},
                 {QStringLiteral("Qtd.Fiscal"), QStringLiteral("Quantidade"), 20, Qt::AlignRight, kQtd},
                 {QStringLiteral("Qtd.N.Fiscal"), QStringLiteral("quantidadenaofiscal"), 22, Qt::AlignRight, kQtd}};
    return MontaListagem(connection, nomeLoja, l);
}

Printable TRptProdutoMinimo(data::Connection &connection, const QTime &hora, const QString &nomeLoja)
{
    Listagem l;
    l.titulo = QStringLiteral("Relatório de Estoque Minímo dos Produtos");
    // Lists products below their minimum, counting a NULL quantity as 0. For example, Quantidade
    // NULL with QtMinima 5 is listed. A NULL QtMinima makes the comparison NULL, so the product is
    // left out. The query orders by CodigoGrupo first, so each group's rows come together.
    l.sql = QStringLiteral("SELECT controle, CodigoProduto, Descricao, QtMinima, Quantidade, CodigoGrupo, Grupo FROM produto "
                           "WHERE %1 AND COALESCE(Quantidade, 0) < QtMinima ORDER BY CodigoGrupo, Descricao, controle")
                .arg(kFiscais);
    l.chave = {QStringLiteral("controle")};
    l.colunas = {{QStringLiteral("Código"), QStringLiteral("CodigoProduto"), 18, Qt::AlignRight, QStringLiteral("0")},
                 {QStringLiteral("Produto"), QStringLiteral("Descricao"), 120},
                 {QStringLiteral("Qtd.Minima"), QStringLiteral("QtMinima"), 22, Qt::AlignRight, kQtd},
                 {QStringLiteral("Est.Atual"), QStringLiteral("Quantidade"), 22, Qt::AlignRight, kQtd}};
    // The group value changes only where CodigoGrupo changes, and the ORDER BY keeps each group's
    // rows together.
    l.grupo = [](const data::RowRef &r) { return r.value(QStringLiteral("CodigoGrupo")); };
    l.cabecalhoDoGrupo = [](const data::RowRef &r) {
        return QStringLiteral("Descrição do Grupo => ") + codigoENome(r, "CodigoGrupo", "Grupo", QStringLiteral(" "));
    };
    l.rotuloContagem = QStringLiteral("Quantidade de Itens => ");
    // The time is captured by value and added to the page header's items.
    l.ajuste = [hora](Report &r, const ColumnTable &) {
        r.band(BandKind::PageHeader).items << Report::text(QStringLiteral("Hora : ") + hora.toString(QStringLiteral("HH:mm:ss")),
                                                           {145, 10, 45, 5}, 9, false, Qt::AlignRight);
    };
    return MontaListagem(connection, nomeLoja, l);
}

Printable TRptRelatorioZeradoCusto(data::Connection &connection, const QString &nomeLoja)
{
    Listagem l;
    l.titulo = QStringLiteral("Relatorio de Estoque Custificado");
    l.paisagem = true;
    // No type filter here, so every product is listed. CustoTotal and TotalVista are worked out
    // per row in the SQL. For example, cost 2.50 and quantity 4 give 10.00.
    l.sql = QStringLiteral("SELECT controle, CodigoProduto, Descricao, PrecoCusto, Quantidade, PrecoCusto * Quantidade AS CustoTotal, Preco, "
                           "Preco * Quantidade AS TotalVista FROM produto ORDER BY controle");
    l.chave = {QStringLiteral("controle")};
    l.colunas = {{QStringLiteral("Codigo"), QStringLiteral("CodigoProduto"), 20, Qt::AlignRight, QStringLiteral("0")},
                 {QStringLiteral("Descrição do Produto"), QStringLiteral("Descricao"), 110},
                 {QStringLiteral("Preço de Custo"), QStringLiteral("PrecoCusto"), 26, Qt::AlignRight, kQtd},
                 {QStringLiteral("Quantidade"), QStringLiteral("Quantidade"), 22, Qt::AlignRight, kQtd},
                 {QStringLiteral("Custo Total R$"), QStringLiteral("CustoTotal"), 28, Qt::AlignRight, kQtd},
                 {QStringLiteral("Preço Vista"), QStringLiteral("Preco"), 24, Qt::AlignRight, kQtd},
                 {QStringLiteral("Total Vista R$"), QStringLiteral("TotalVista"), 29, Qt::AlignRight, kQtd}};
    l.rotuloContagem = QStringLiteral("Quantidade de Itens => ");
    // Only the two value columns are totalled at the end.
    l.somasDoResumo = {QStringLiteral("CustoTotal"), QStringLiteral("TotalVista")};
    return MontaListagem(connection, nomeLoja, l);
}

Printable TrptGrupoProd(data::Connection &connection, const QVariant &grupo, const QString &nomeGrupo, const QString &nomeLoja)
{
    Listagem l;
    l.titulo = QStringLiteral("Grupo =>: ") + nomeGrupo;
    // The group code is bound as the named parameter :MGrupo. nomeGrupo only appears in the title.
    l.sql = QStringLiteral("SELECT controle, CodigoProduto, Referencia, Descricao, Preco, PrecoVenda FROM produto WHERE %1 AND CodigoGrupo = :MGrupo "
                           "ORDER BY Descricao, controle")
                .arg(kFiscais);
    l.chave = {QStringLiteral("controle")};
    l.parametros = {{QStringLiteral("MGrupo"), grupo}};
    l.colunas = {{QStringLiteral("Código"), QStringLiteral("CodigoProduto"), 18, Qt::AlignRight, QStringLiteral("0")},
                 {QStringLiteral("Referencia"), QStringLiteral("Referencia"), 30},
                 {QStringLiteral("Descrição do Produto"), QStringLiteral("Descricao"), 90},
                 {QStringLiteral("Pr.Vista"), QStringLiteral("Preco"), 22, Qt::AlignRight, kQtd},
                 {QStringLiteral("Pr.Prazo"), QStringLiteral("PrecoVenda"), 22, Qt::AlignRight, kQtd}};
    l.rotuloContagem = QStringLiteral("Total de Produtos : ");
    return MontaListagem(connection, nomeLoja, l);
}

Printable TrptProdFor(data::Connection &connection, const QVariant &fornecedor, const QString &nomeLoja)
{
    Listagem l;
    l.titulo = QStringLiteral("Relatorio de Produto Por Fornecedor");
    // Balanco is an empty text column under the heading "Est.Balanço". The query orders by
    // NomeFornecedor first so the grouping below meets each supplier's rows together.
    l.sql = QStringLiteral("SELECT controle, CodigoProduto, Descricao, Quantidade, '' AS Balanco, CodigoFornecedor, NomeFornecedor FROM produto "
                           "WHERE %1 AND CodigoFornecedor = :MFornecedor ORDER BY NomeFornecedor, CodigoProduto, controle")
                .arg(kFiscais);
    l.chave = {QStringLiteral("controle")};
    l.parametros = {{QStringLiteral("MFornecedor"), fornecedor}};
    l.colunas = {{QStringLiteral("Código"), QStringLiteral("CodigoProduto"), 18, Qt::AlignRight, QStringLiteral("0")},
                 {QStringLiteral("Descrição do Produto"), QStringLiteral("Descricao"), 116},
                 {QStringLiteral("Est.Atual"), QStringLiteral("Quantidade"), 22, Qt::AlignRight, kQtd},
                 {QStringLiteral("Est.Balanço"), QStringLiteral("Balanco"), 26}};
    // With a single supplier selected there is one group, so the subtotal and the final sum of
    // Quantidade come out the same.
    l.grupo = [](const data::RowRef &r) { return r.value(QStringLiteral("NomeFornecedor")); };
    l.cabecalhoDoGrupo = [](const data::RowRef &r) {
        return QStringLiteral("Descrição do Fornecedor => ") + codigoENome(r, "CodigoFornecedor", "NomeFornecedor", QStringLiteral("-"));
    };
    l.rotuloSubTotal = QStringLiteral("Sub-Total =>");
    l.somasDoGrupo = {QStringLiteral("Quantidade")};
    l.rotuloContagem = QStringLiteral("Total de Itens : ");
    l.somasDoResumo = {QStringLiteral("Quantidade")};
    return MontaListagem(connection, nomeLoja, l);
}

Printable TRptGrife(data::Connection &connection, const QVariant &subGrupo, const QString &nomeLoja)
{
    Listagem l;
    l.titulo = QStringLiteral("Relatorio de Produto Por SubGrupo");
    // Only one subgroup is selected, so the listing has one group header and one subtotal. No
    // final sum is set.
    l.sql = QStringLiteral("SELECT controle, CodigoProduto, Referencia, Descricao, Quantidade, '' AS Balanco, CodigoSubGrupo, DescricaosubGrupo "
                           "FROM produto WHERE %1 AND CodigoSubGrupo = :MGrife ORDER BY CodigoProduto, controle")
                .arg(kFiscais);
    l.chave = {QStringLiteral("controle")};
    l.parametros = {{QStringLiteral("MGrife"), subGrupo}};
    l.colunas = {{QStringLiteral("Codigo"), QStringLiteral("CodigoProduto"), 18, Qt::AlignRight, QStringLiteral("0")},
                 {QStringLiteral("Referencia"), QStringLiteral("Referencia"), 30},
                 {QStringLiteral("Descrição do Produto"), QStringLiteral("Descricao"), 86},
                 {QStringLiteral("Est.Atual"), QStringLiteral("Quantidade"), 22, Qt::AlignRight, kQtd},
                 {QStringLiteral("Est.Balanço"), QStringLiteral("Balanco"), 24}};
    l.grupo = [](const data::RowRef &r) { return r.value(QStringLiteral("CodigoSubGrupo")); };
    l.cabecalhoDoGrupo = [](const data::RowRef &r) {
        return QStringLiteral("Descrição do Sub Grupo =>  ") + codigoENome(r, "CodigoSubGrupo", "DescricaosubGrupo", QStringLiteral("-"));
    };
    l.rotuloSubTotal = QStringLiteral("Sub-Total => ");
    l.somasDoGrupo = {QStringLiteral("Quantidade")};
    l.rotuloContagem = QStringLiteral("Total de Itens : ");
    return MontaListagem(connection, nomeLoja, l);
}

Printable TrptProdutoII(data::Connection &connection, const QVariant &fornecedor, const QString &nomeFornecedor, const QString &nomeLoja)
{
    // Supplier price table: same layout, with the two-decimal mask on the price.
    Listagem l = tabelaDePreco(QStringLiteral("Tabela de Preço Por Fornecedor => ") + nomeFornecedor, kQtd);
    l.sql = QStringLiteral("SELECT controle, %1 FROM produto WHERE %2 AND CodigoFornecedor = :MFornecedor ORDER BY CodigoProduto, controle")
                .arg(kColunasTabela, kFiscais);
    l.chave = {QStringLiteral("controle")};
    l.parametros = {{QStringLiteral("MFornecedor"), fornecedor}};
    return MontaListagem(connection, nomeLoja, l);
}

Printable TrptProdutoIII(data::Connection &connection, bool comEstoque, const QString &nomeLoja)
{
    // General price table: a wider price mask, filtered by stock like TRptRelatorioZerado.
    Listagem l = tabelaDePreco(QStringLiteral("Relatório Geral de Preço em Colunas"), QStringLiteral("####,##0.00"));
    l.sql = QStringLiteral("SELECT controle, %1 FROM produto WHERE %2 AND %3 ORDER BY CodigoProduto, controle").arg(kColunasTabela, kFiscais, estoque(comEstoque));
    l.chave = {QStringLiteral("controle")};
    return MontaListagem(connection, nomeLoja, l);
}

Printable TrptGeralProduto(data::Connection &connection, const QString &nomeLoja)
{
    Listagem l;
    l.titulo = QStringLiteral("Relatório de Produto Por Grupo");
    // Grouped by the group's description text, ordered by it first. Two groups with the same
    // description print as one.
    l.sql = QStringLiteral("SELECT controle, CodigoProduto, Descricao, Referencia, Preco, PrecoVenda, Descricaogrupo FROM produto WHERE %1 "
                           "ORDER BY Descricaogrupo, Descricao, controle")
                .arg(kFiscais);
    l.chave = {QStringLiteral("controle")};
    l.colunas = {{QStringLiteral("Código"), QStringLiteral("CodigoProduto"), 18, Qt::AlignRight, QStringLiteral("0")},
                 {QStringLiteral("Descrição do Produto "), QStringLiteral("Descricao"), 90},
                 {QStringLiteral("Referência"), QStringLiteral("Referencia"), 30},
                 {QStringLiteral("Pr.Vista"), QStringLiteral("Preco"), 22, Qt::AlignRight, kQtd},
                 {QStringLiteral("Pr.Prazo"), QStringLiteral("PrecoVenda"), 22, Qt::AlignRight, kQtd}};
    l.grupo = [](const data::RowRef &r) { return r.value(QStringLiteral("Descricaogrupo")); };
    l.cabecalhoDoGrupo = [](const data::RowRef &r) { return QStringLiteral("Descrição do Grupo =>") + r.text(QStringLiteral("Descricaogrupo")); };
    l.rotuloContagem = QStringLiteral("Total de Ietns : ");
    return MontaListagem(connection, nomeLoja, l);
}

Printable TRptProdutoSemCodigoBarras(data::Connection &connection, const QString &nomeLoja)
{
    Listagem l;
    l.titulo = QStringLiteral("Relatorio de Produtos Sem Codigo de Barras");
    // As the store has always read it: an empty barcode of any type, a missing one of a fiscal product.
    l.sql = QStringLiteral("SELECT controle, codigoproduto, descricao, quantidade, quantidadenaofiscal, ncm FROM produto WHERE (codbarra = '') OR "
                           "(codbarra IS NULL) AND ((Tipoproduto = 'F') OR (Tipoproduto = 'A')) ORDER BY descricao, controle");
    l.chave = {QStringLiteral("controle")};
    // Field names are lower case as the SELECT above gives them; ncm is printed as text with no
    // mask.
    l.colunas = {{QStringLiteral("Código"), QStringLiteral("codigoproduto"), 18, Qt::AlignRight, QStringLiteral("0")},
                 {QStringLiteral("Decrição do Produto"), QStringLiteral("descricao"), 100},
                 {QStringLiteral("Qtd.Fiscal"), QStringLiteral("quantidade"), 20, Qt::AlignRight, kQtd},
                 {QStringLiteral("Qtd.N.Fiscal"), QStringLiteral("quantidadenaofiscal"), 22, Qt::AlignRight, kQtd},
                 {QStringLiteral("Ncm"), QStringLiteral("ncm"), 22}};
    l.rotuloContagem = QStringLiteral("Quantidade de Lançamentos => ");
    return MontaListagem(connection, nomeLoja, l);
}
