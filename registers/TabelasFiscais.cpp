/*
 * Creates the ten datasets of the fiscal code tables, each named and bound to the same connection,
 * and sets each one's SELECT. The column lists and orders are those the fiscal look-ups show and
 * search.
 */
#include "registers/TabelasFiscais.h"

TabelasFiscais::TabelasFiscais(data::Connection *connection)
    : tbTabela(connection, QStringLiteral("tbTabela")),
      tbTabelaNcm(connection, QStringLiteral("tbTabelaNcm")),
      tbCest(connection, QStringLiteral("tbCest")),
      tbCfop(connection, QStringLiteral("tbCfop")),
      tbCst(connection, QStringLiteral("tbCst")),
      tbCson(connection, QStringLiteral("tbCson")),
      tbPis(connection, QStringLiteral("tbPis")),
      tbCofins(connection, QStringLiteral("tbCofins")),
      tbIpi(connection, QStringLiteral("tbIpi")),
      tbOrigemMercadoria(connection, QStringLiteral("tbOrigemMercadoria"))
{
    tbTabela.setSql(QStringLiteral("SELECT * FROM tabela ORDER BY Codalq"));
    tbTabelaNcm.setSql(QStringLiteral("SELECT * FROM TabelaNcm ORDER BY Ncm"));
    // Only the three columns the Cest look-up shows are selected.
    tbCest.setSql(QStringLiteral("SELECT Codigo_Cest, Descricao, Ncm FROM Cest ORDER BY Ncm, Codigo_cest, Descricao"));
    // Only outgoing operations (Entrada_Saida 'S') are listed.
    tbCfop.setSql(QStringLiteral("SELECT MESMA_UF, Entrada_Saida, DESCR_OPERACAO_SERVICO FROM Cfop "
                                 "Where Entrada_Saida = 'S' ORDER BY MESMA_UF, DESCR_OPERACAO_SERVICO"));
    // Ordered by origin first, so the Cst look-up's per-origin filter shows its rows in ICMS
    // taxation order.
    tbCst.setSql(QStringLiteral("SELECT * FROM Cst ORDER BY OrigemMercadoria, Tributacaoicms, DescricaoTribICMS"));
    tbCson.setSql(QStringLiteral("SELECT * FROM Cson ORDER BY cson"));
    tbPis.setSql(QStringLiteral("SELECT CODIGO_CST_PIS, Descricao FROM Cst_Pis ORDER BY CODIGO_CST_PIS, Descricao"));
    tbCofins.setSql(QStringLiteral("SELECT CODIGO_CST_COFINS, Descricao FROM Cst_cofins ORDER BY CODIGO_CST_COFINS, Descricao"));
    tbIpi.setSql(QStringLiteral("SELECT * FROM cst_ipi ORDER BY CODIGO_CST"));
    tbOrigemMercadoria.setSql(QStringLiteral("SELECT * FROM OrigemMercadoria ORDER BY Codigo"));
}
