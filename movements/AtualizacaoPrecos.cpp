/*
 * Batch SQL maintenance of the product tables, each function one transaction committed only after
 * its statements return: prices recomputed from cost, legacy products imported once, and one
 * product table copied into another with fresh codes.
 */
#include "movements/AtualizacaoPrecos.h"

namespace {
// Rounded to the cent on the decimal value: halves away from zero.
QString centavos(const QString &expressao)
{
    // The cast to an exact decimal makes ROUND work on decimal digits rather than on a binary
    // fraction.
    return QStringLiteral("ROUND(CAST(%1 AS DECIMAL(22,6)), 2)").arg(expressao);
}
} // namespace

int AtualizaPrecosGeral(data::Connection &connection)
{
    data::Transaction transacao(connection);
    // A null cost counts as 0, so such a product gets zero prices.
    const QString custo = centavos(QStringLiteral("COALESCE(PrecoCusto, 0)"));
    // QString::arg fills both %1 markers with the rounded cost. Example: cost 10.005 gives 10.01,
    // instalment 10.01 + 5.5055 = 15.5155, rounded to 15.52; the discount 1.552 rounds to 1.55, so
    // the cash price is 13.97.
    const QString prazo = centavos(QStringLiteral("%1 + %1 * 55 / 100").arg(custo));
    const int linhas = connection.executeCommand(
        QStringLiteral("UPDATE produto SET Precovenda = %1, Preco = %2, descprazovista = 10, Fator = 55")
            .arg(prazo, centavos(QStringLiteral("%1 - %2").arg(prazo, centavos(QStringLiteral("%1 * 10 / 100").arg(prazo))))));
    transacao.commit();
    return linhas;
}

ResultadoImportacao ImportaProdutosAntigos(data::Connection &connection)
{
    data::Transaction transacao(connection);
    const QString novos = QStringLiteral("FROM produtoantigo a WHERE COALESCE(a.ID_PRODUTO_SERVICO, 0) <> 0 "
                                         "AND NOT EXISTS (SELECT 1 FROM produto p WHERE p.CodigoProduto = a.ID_PRODUTO_SERVICO)");
    ResultadoImportacao r;
    // Counted over all legacy rows with a code, registered or not, so the difference from the rows
    // inserted is those skipped: 120 candidates and 100 inserted give 20 ignored.
    const int candidatos = connection.scalar(QStringLiteral("SELECT COUNT(*) FROM produtoantigo WHERE COALESCE(ID_PRODUTO_SERVICO, 0) <> 0")).toInt();
    r.incluidos = connection.executeCommand(
        QStringLiteral("INSERT INTO produto (CodigoProduto, codbarra, codbarratrib, codbarrainterno, Descricao, ncm, cest, Quantidade, "
                       "PrecoCusto, markup, PrecoVenda, Preco, cson, ativo) "
                       "SELECT a.ID_PRODUTO_SERVICO, LEFT(a.CODIGO_BARRA, 15), LEFT(a.CODIGO_BARRA, 15), LEFT(a.CODIGO_BARRA, 15), "
                       "LEFT(a.DESCRICAO, 100), LEFT(a.NCM, 8), LEFT(a.CEST, 7), a.QUANTIDADE_ESTOQUE, a.VALOR_CUSTO, a.MARKUP, "
                       "a.VALOR_VENDA, a.VALOR_VENDA, LEFT(a.CSOSN, 4), LEFT(a.STATUS, 1) %1 ORDER BY a.ID_PRODUTO_SERVICO")
            .arg(novos));
    r.ignorados = candidatos - r.incluidos;
    transacao.commit();
    return r;
}

int CopiaProdutosRacao(data::Connection &connection)
{
    data::Transaction transacao(connection);
    const QString colunas = QStringLiteral("Preco, quantidade, ncm, CodigoGrupo, Descricaogrupo, PrecoCusto, PrecoCompra, PrecoVenda, "
                                           "CodigoSubGrupo, DescricaosubGrupo, un, codbarra, ativo, cst, cfop, cson, cest, cofins, pis, "
                                           "enviarfiscal, PrecoNaoFiscal, PrecoCompraNaoFiscal, Fator");
    // COALESCE gives 0 on an empty table, so every row then counts as new.
    const int antes = connection.scalar(QStringLiteral("SELECT COALESCE(MAX(controle), 0) FROM produto_boaopcao")).toInt();
    const int copiados = connection.executeCommand(
        QStringLiteral("INSERT INTO produto_boaopcao (Descricao, %1) SELECT LEFT(Descricao, 60), %1 FROM produto_racao ORDER BY Descricao")
            .arg(colunas));
    // Rows whose controle exceeds the maximum read before the insert are taken as the ones just
    // copied; with keys following on from 340, 25 rows copied get codes 341 to 365.
    connection.executeCommand(QStringLiteral("UPDATE produto_boaopcao SET CodigoProduto = controle WHERE controle > :antes"),
                              {{QStringLiteral("antes"), antes}});
    transacao.commit();
    return copiados;
}
