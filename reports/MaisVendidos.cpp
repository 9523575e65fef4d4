/*
 * Builds two sales reports from the sold items in itenssaida, leaving out returned items (a
 * nonzero codigodevolucao). The top-30 listing sums quantities per product in one query and hands
 * it to MontaListagem. The annual movement works in three steps. GeraMovimentacao refills the
 * shared tables: resumo gets one row per item sold, and resumoanual one row per description and
 * month. TRptMovimentacaoAnualColunas then sums those rows per description into a temporary table
 * of this session and lays out twelve month columns. MovimentacaoAnual runs both steps in that
 * order under a scratch lock on resumoanual.
 */
#include "reports/MaisVendidos.h"
#include "platform/data/ScratchLock.h"
#include "common/Listagem.h"
#include "common/RelatorioPeriodo.h"
#include "platform/data/Dataset.h"
#include "platform/ui/Format.h"

using namespace report;

namespace {

// Month headings for the movement report, looked up as kMeses.at(mes - 1), so month 1 is the first
// entry.
const QStringList kMeses = {QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),   QStringLiteral("Abril"),
                            QStringLiteral("Maio"),    QStringLiteral("Junho"),     QStringLiteral("Julho"),   QStringLiteral("Agosto"),
                            QStringLiteral("Setembro"), QStringLiteral("Outubro"),  QStringLiteral("Novembro"), QStringLiteral("Dezembro")};

// The item's group, or its product's current one when the item has none.
QString codigoDoGrupoDoItem()
{
    // NULLIF makes a group code of 0 count as missing, like NULL. For example, i.CodigoGrupo = 0
    // becomes NULL, and COALESCE then takes the product's group expression.
    return QStringLiteral("COALESCE(NULLIF(i.CodigoGrupo, 0), %1)").arg(DoProduto(QStringLiteral("p.CodigoGrupo")));
}

// Same rule for the group name: an empty or NULL i.Grupo falls through to the product's
// description of the group.
QString nomeDoGrupoDoItem()
{
    return QStringLiteral("COALESCE(NULLIF(i.Grupo, ''), %1)").arg(DoProduto(QStringLiteral("p.Descricaogrupo")));
}

} // namespace

Printable TRptProdutosMaisVendidos(data::Connection &connection, const Periodo &p, const QString &filtro, const QString &nomeLoja)
{
    Listagem l;
    l.titulo = QStringLiteral("Relatório Produtos Mais Vendidos no Período: ") + TextoDoPeriodo(p.inicial, p.final);
    // The inner query sums per product and keeps the 30 largest quantities, breaking ties by
    // product code so the cut at 30 is the same on every run. The outer ORDER BY repeats the order
    // because a derived table's order does not carry out of it. %1 goes before GROUP BY, so the
    // filter drops items before they are summed. %2 reads the reference over x. MIN(i.Produto)
    // picks one name when a product was sold under several.
    l.sql = QStringLiteral("SELECT x.Codigoproduto, %2 AS Referencia, x.Produto, x.quant FROM (SELECT i.Codigoproduto, MIN(i.Produto) AS Produto, SUM(i.Qt) AS quant "
                           "FROM itenssaida i WHERE i.Data >= :DataI AND i.Data <= :DataF AND COALESCE(i.codigodevolucao, 0) = 0 "
                           "AND COALESCE(i.Produto, '') <> ''%1 GROUP BY i.Codigoproduto ORDER BY quant DESC, i.Codigoproduto LIMIT 30) x "
                           "ORDER BY x.quant DESC, x.Codigoproduto")
                .arg(filtro.isEmpty() ? QString() : QStringLiteral(" AND ") + filtro, DoProduto(QStringLiteral("p.Referencia"), QStringLiteral("x")));
    // Both ends of the period are inclusive (>= DataI and <= DataF).
    l.parametros = {{QStringLiteral("DataI"), p.inicial}, {QStringLiteral("DataF"), p.final}};
    l.colunas = {{QStringLiteral("Código"), QStringLiteral("Codigoproduto"), 20, Qt::AlignRight, QStringLiteral("0")},
                 {QStringLiteral("Refêrencia"), QStringLiteral("Referencia"), 34},
                 {QStringLiteral("Descrição do Produto"), QStringLiteral("Produto"), 106},
                 {QStringLiteral("Qtd."), QStringLiteral("quant"), 24, Qt::AlignRight, QStringLiteral("#,##0.00")}};
    l.rotuloContagem = QStringLiteral("Total de Itens Listados : ");
    return MontaListagem(connection, nomeLoja, l);
}

int GeraMovimentacao(data::Connection &connection, const Movimentacao &m)
{
    // codigo, codigoPlano and plano are SQL expressions that fill the CodigoCliente, codigoplano
    // and plano columns of resumo. deQuem is an extra WHERE clause. codigoPlano stays NULL except
    // for a list of products.
    QString deQuem, codigo, plano, codigoPlano = QStringLiteral("NULL");
    QVariantMap params = {{QStringLiteral("DataI"), m.periodo.inicial}, {QStringLiteral("DataF"), m.periodo.final}};
    switch (m.tipo) {
    case TipoMovimentacao::Fornecedor:
        // Products bought from the supplier, each sale counted once.
        deQuem = QStringLiteral(" AND EXISTS (SELECT 1 FROM itensnota n WHERE n.Codigoproduto = i.Codigoproduto AND n.CodigoFornecedor = :Mplano)");
        // The supplier's code and name go in as parameters, so every row carries the same values.
        // The name is cut to 50 characters, the size the insert also applies with LEFT.
        codigo = QStringLiteral(":Mplano");
        plano = QStringLiteral(":nome");
        params.insert(QStringLiteral("Mplano"), m.codigo);
        params.insert(QStringLiteral("nome"), m.nome.left(50));
        break;
    case TipoMovimentacao::Grupo:
        // Keeps the items whose effective group (the item's own, else the product's) equals the
        // chosen one, then falls through to take the same columns as Geral.
        deQuem = QStringLiteral(" AND %1 = :Mplano").arg(codigoDoGrupoDoItem());
        params.insert(QStringLiteral("Mplano"), m.codigo);
        [[fallthrough]];
    case TipoMovimentacao::Geral:
        // For Geral and Grupo, CodigoCliente holds the effective group code and plano holds its
        // name.
        codigo = codigoDoGrupoDoItem();
        plano = nomeDoGrupoDoItem();
        break;
    case TipoMovimentacao::Produtos: {
        QStringList marcas;
        // One named parameter per product. For example, two codes give ":p0,:p1" with p0 and p1
        // bound to them.
        for (int k = 0; k < m.produtos.size(); ++k) {
            marcas << QStringLiteral(":p%1").arg(k);
            params.insert(QStringLiteral("p%1").arg(k), m.produtos.at(k));
        }
        // With an empty list the clause becomes IN (NULL), which no row matches, so resumo is left
        // empty instead of getting a malformed IN ().
        deQuem = QStringLiteral(" AND i.Codigoproduto IN (%1)").arg(marcas.isEmpty() ? QStringLiteral("NULL") : marcas.join(QLatin1Char(',')));
        codigo = QStringLiteral("i.Codigoproduto");
        // Here CodigoCliente holds the product code, and codigoplano holds the product's effective
        // group.
        codigoPlano = codigoDoGrupoDoItem();
        plano = QStringLiteral("i.Grupo");
        break;
    }
    }
    data::Transaction transacao(connection);
    // Both tables are emptied first so rows of an earlier run never mix with this one; the deletes
    // and inserts are committed together below.
    connection.execute(QStringLiteral("DELETE FROM resumo"));
    connection.execute(QStringLiteral("DELETE FROM resumoanual"));
    // Each item becomes one row with credito set to its quantity. mes and ano are the two- and
    // four-digit month and year as text. descricao01 holds the first 15 characters of the name and
    // descricao02 characters 16 to 45, for printing on two lines. QString::arg only replaces %1 to
    // %4, so DATE_FORMAT's '%m' and '%Y' reach the SQL unchanged. Rows with product code 0 or NULL
    // are skipped.
    const int itens = connection.executeCommand(
        QStringLiteral("INSERT INTO resumo (CodigoNota, Data, mes, ano, Descricao, historico, descricao01, descricao02, credito, tabela, codigo, "
                       "CodigoCliente, codigoplano, plano) SELECT LEFT(CAST(CAST(i.Codigonota AS SIGNED) AS CHAR), 10), i.Data, "
                       "DATE_FORMAT(i.Data, '%m'), DATE_FORMAT(i.Data, '%Y'), LEFT(i.Produto, 50), LEFT(i.Produto, 50), LEFT(i.Produto, 15), "
                       "SUBSTRING(i.Produto, 16, 30), i.Qt, 'RECEBIMENTO NO PERIODO', i.Codigoproduto, %1, %2, LEFT(%3, 50) FROM itenssaida i "
                       "WHERE i.Data >= :DataI AND i.Data <= :DataF AND COALESCE(i.codigodevolucao, 0) = 0 AND COALESCE(i.Codigoproduto, 0) <> 0%4 "
                       "ORDER BY i.Data, i.Contador")
            .arg(codigo, codigoPlano, plano, deQuem),
        params);
    // Builds twelve column names `01` to `12` and, for each, IF(mes = 'NN', SUM(credito), NULL).
    // Since the SELECT groups by mes, each group fills only its own month. For example, 3 units
    // sold in January and 2 in March give two rows: one with `01` = 3, one with `03` = 2, and the
    // other months NULL.
    QStringList colunasMes, somasMes;
    for (int mes = 1; mes <= 12; ++mes) {
        // Zero-padded to two digits (3 becomes "03") so it matches DATE_FORMAT's '%m' text.
        const QString nome = QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
        colunasMes << QStringLiteral("`%1`").arg(nome);
        somasMes << QStringLiteral("IF(mes = '%1', SUM(credito), NULL)").arg(nome);
    }
    // The MIN calls pick one value for each column that is not grouped; rows of one description
    // normally carry the same values.
    connection.execute(QStringLiteral("INSERT INTO resumoanual (descricao, descricao01, descricao02, codigocliente, codigoplano, plano, mes, %1) "
                                      "SELECT Descricao, MIN(descricao01), MIN(descricao02), MIN(CodigoCliente), MIN(codigoplano), MIN(plano), mes, %2 "
                                      "FROM resumo GROUP BY Descricao, mes")
                           .arg(colunasMes.join(QStringLiteral(", ")), somasMes.join(QStringLiteral(", "))));
    transacao.commit();
    return itens;
}

Printable TRptMovimentacaoAnualColunas(data::Connection &connection, const Movimentacao &m, const QString &nomeLoja)
{
    const QString periodo = TextoDoPeriodo(m.periodo.inicial, m.periodo.final);
    const bool porFornecedor = m.tipo == TipoMovimentacao::Fornecedor;
    Listagem l;
    l.paisagem = true;
    switch (m.tipo) {
    case TipoMovimentacao::Fornecedor:
        l.titulo = QStringLiteral("Relatório de Movimentação Anual no Período: ") + periodo + QStringLiteral(" - Por Fornecedor : ") + m.nome;
        break;
    case TipoMovimentacao::Grupo:
        l.titulo = QStringLiteral("Relatório de Movimentação Anual no Período: ") + periodo + QStringLiteral(" - Por Central de Custo : ") + m.nome;
        break;
    case TipoMovimentacao::Geral:
        l.titulo = QStringLiteral("Relatório de Movimentação Geral  no Ano/Período: ") + periodo;
        break;
    case TipoMovimentacao::Produtos:
        l.titulo = QStringLiteral("Relatório de Movimentação Anual Por Centra de Custo no Período: ") + periodo;
        break;
    }
    QStringList somas, total;
    for (int mes = 1; mes <= 12; ++mes) {
        // For each month, somas gives the column total01…total12. total gives COALESCE(SUM(`NN`),
        // 0), joined with " + " into totalgeral. Without COALESCE, a month with no sales would
        // make the whole total NULL.
        somas << QStringLiteral("SUM(`%1`) AS total%1").arg(mes, 2, 10, QLatin1Char('0'));
        total << QStringLiteral("COALESCE(SUM(`%1`), 0)").arg(mes, 2, 10, QLatin1Char('0'));
    }
    // For Geral and Produtos, rows whose codigocliente is NULL are left out. In Geral that column
    // is the effective group, so items that have no group at all are dropped.
    const bool soComCodigo = m.tipo == TipoMovimentacao::Geral || m.tipo == TipoMovimentacao::Produtos;
    // Dropped first because CREATE would fail if an earlier run in the same session left the table
    // behind.
    connection.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS resumoanual_relatorio"));
    // One row per description, enforced by the unique key and matching the GROUP BY. Because the
    // table belongs to this session, the report can read it after the shared tables are emptied.
    connection.execute(QStringLiteral("CREATE TEMPORARY TABLE resumoanual_relatorio (UNIQUE KEY (descricao)) "
                                      "SELECT descricao, MIN(descricao01) AS descricao01, MIN(descricao02) AS descricao02, %1, %2 AS totalgeral "
                                      "FROM resumoanual%3 GROUP BY descricao")
                           .arg(somas.join(QStringLiteral(", ")), total.join(QStringLiteral(" + ")),
                                soComCodigo ? QStringLiteral(" WHERE codigocliente IS NOT NULL") : QString()));
    l.sql = QStringLiteral("SELECT * FROM resumoanual_relatorio ORDER BY descricao");
    l.chave = {QStringLiteral("descricao")};
    const QString mascara = QStringLiteral("##,##0.00");
    // Only descricao01 (the first 15 characters) is the column's field; the second line is added
    // in ajuste.
    l.colunas = {{porFornecedor ? QStringLiteral("Produto") : QStringLiteral("Produtos"), QStringLiteral("descricao01"), 34}};
    for (int mes = 1; mes <= 12; ++mes)
        l.colunas << Column{kMeses.at(mes - 1), QStringLiteral("total%1").arg(mes, 2, 10, QLatin1Char('0')), 16.5, Qt::AlignRight, mascara};
    l.colunas << Column{QStringLiteral("Total "), QStringLiteral("totalgeral"), 18, Qt::AlignRight, mascara};
    l.rotuloResumo = porFornecedor ? QStringLiteral("Total") : QStringLiteral("Total R$");
    // Every column except the first, the description, is summed in the summary. That means the
    // twelve months and the total.
    for (const Column &c : std::as_const(l.colunas).mid(1))
        l.somasDoResumo << c.field;
    // The grand-total line is left out when the report is by supplier.
    if (!porFornecedor)
        l.somasFinais = {{QStringLiteral("Total Geral => "), [](const data::RowRef &r) { return r.number(QStringLiteral("totalgeral")); }, mascara}};
    // The detail band is made 9 tall so descricao02 fits at 8 points inside the rectangle of the
    // description column.
    l.ajuste = [](Report &r, const ColumnTable &colunas) {
        // The product's description in two lines; the page number as this report has it.
        Band &detalhe = r.band(BandKind::Detail);
        detalhe.height = 9;
        detalhe.items << Report::field(QStringLiteral("descricao02"), colunas.rect(QStringLiteral("descricao01"), 4.5, 4.5));
        detalhe.items.last().pointSize = 8;
        for (Item &i : r.band(BandKind::PageHeader).items)
            if (i.kind == ItemKind::PageNumber)
                i.text = QStringLiteral("Pagina(s):");
    };
    return MontaListagem(connection, nomeLoja, l);
}

Printable MovimentacaoAnual(data::Connection &connection, const Movimentacao &m, const QString &nomeLoja)
{
    // The lock is released when guarda goes out of scope at return, so it covers the generation,
    // the building of the report and the final delete.
    data::ScratchLock guarda(connection, QStringLiteral("resumoanual"));
    // The count of items returned is not used here.
    GeraMovimentacao(connection, m);
    Printable relatorio = TRptMovimentacaoAnualColunas(connection, m, nomeLoja);
    // Empties resumoanual once its sums have been copied into the session's own table by the
    // report function.
    connection.execute(QStringLiteral("DELETE FROM resumoanual"));
    return relatorio;
}
