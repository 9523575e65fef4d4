/*
 * Tests the product price and maintenance routines: the bulk price recalculation, which derives
 * sale and cash prices from each product's cost in one all-or-nothing pass; the import of legacy
 * products; and the table copy into produto_boaopcao. Each test drives the forms by clicking their
 * named buttons. It then checks the results by reading the main database directly through precos
 * or scalar queries, while messages records what the forms showed.
 */
#include "movements/AtualizacaoPrecos.h"
#include "movements/uAtualizacaoPrecos.h"
#include "tests/support/HubFixture.h"
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>

namespace {

class AtualizacaoPrecosTest : public HubFixture
{
protected:
    // Reads a product's sale price, cash price, factor and discount as doubles; a missing product
    // gives an empty list, so the comparisons fail instead of reading past the result.
    QVariantList precos(int codigo)
    {
        QSqlQuery q = db->main().execute(QStringLiteral("SELECT Precovenda, Preco, Fator, descprazovista FROM produto WHERE CodigoProduto = %1").arg(codigo));
        QVariantList v;
        if (q.next())
            for (int i = 0; i < 4; ++i)
                v << q.value(i).toDouble();
        return v;
    }
};

TEST_F(AtualizacaoPrecosTest, PricesFromTheCostAllOrNone)
{
    db->main().execute(QStringLiteral("UPDATE produto SET PrecoCusto = 10 WHERE CodigoProduto = 1"));
    db->main().execute(QStringLiteral("UPDATE produto SET PrecoCusto = 0 WHERE CodigoProduto = 2"));
    db->main().execute(QStringLiteral("UPDATE produto SET PrecoCusto = 3.33 WHERE CodigoProduto = 3")); // 5.1615 -> 5.16; 5.16 - 0.52 = 4.64
    TFrmAlteracaoGeral janela;
    janela.show();
    // The click recalculates every product from its PrecoCusto and saves the result.
    child<QPushButton>(&janela, "btnCalcular")->click();
    EXPECT_TRUE(messages->shown.isEmpty()) << messages->texts().join(u'|').toStdString();
    // Cost 10 with Fator 55 gives 10 × 1.55 = 15.5; the discount of 10 takes 1.55 off, leaving
    // 13.95.
    EXPECT_EQ(precos(1), (QVariantList{15.5, 13.95, 55.0, 10.0}));
    // A zero cost yields zero prices, not an error message.
    EXPECT_EQ(precos(2), (QVariantList{0.0, 0.0, 55.0, 10.0}));
    EXPECT_EQ(precos(3), (QVariantList{5.16, 4.64, 55.0, 10.0}));
    child<QPushButton>(&janela, "btnCalcular")->click(); // the same again: prices depend on the cost only
    EXPECT_EQ(precos(1), (QVariantList{15.5, 13.95, 55.0, 10.0}));

    // A failure on one product leaves every price as it was.
    db->main().execute(QStringLiteral("UPDATE produto SET PrecoCusto = 20 WHERE CodigoProduto = 1"));
    // The trigger makes product 5's update fail partway through the run, after product 1's new
    // cost of 20 has been read.
    db->main().execute(QStringLiteral("CREATE TRIGGER produto_recusa BEFORE UPDATE ON produto FOR EACH ROW "
                                      "BEGIN IF NEW.CodigoProduto = 5 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falha injetada'; END IF; END"));
    messages->shown.clear();
    child<QPushButton>(&janela, "btnCalcular")->click();
    // The trigger is dropped before the checks, so the later statements in this test run without
    // it.
    db->main().execute(QStringLiteral("DROP TRIGGER produto_recusa"));
    EXPECT_EQ(messages->shown.size(), 1);
    // Product 1 keeps the prices from cost 10, not those from cost 20, so the whole pass was
    // undone.
    EXPECT_EQ(precos(1), (QVariantList{15.5, 13.95, 55.0, 10.0}));
}

TEST_F(AtualizacaoPrecosTest, LegacyImportOnceAndTheTableCopy)
{
    db->main().execute(QStringLiteral("INSERT INTO produtoantigo (ID_PRODUTO_SERVICO, CODIGO_BARRA, DESCRICAO, NCM, QUANTIDADE_ESTOQUE, VALOR_CUSTO, "
                                      "VALOR_VENDA, CSOSN, STATUS) VALUES (0, '1', 'SEM CODIGO', '', 1, 1, 2, '102', 'ATIVO'), "
                                      "(880001, '7891234567895', 'PRODUTO LEGADO UM', '90041000', 5, 10, 20, '102', 'ATIVO'), "
                                      "(880002, '', 'PRODUTO LEGADO DOIS', '', 0, 1, 2, '500', 'INATIVO'), "
                                      "(1, '', 'JA CADASTRADO', '', 0, 1, 2, '102', 'ATIVO')"));
    // Row 0 is skipped without being counted, and row 1 is ignored because that code already
    // exists. The first run therefore adds 2 and ignores 1, and the second run ignores all 3 coded
    // rows.
    const ResultadoImportacao primeira = ImportaProdutosAntigos(db->main());
    EXPECT_EQ(primeira.incluidos, 2);
    EXPECT_EQ(primeira.ignorados, 1);
    const ResultadoImportacao segunda = ImportaProdutosAntigos(db->main());
    EXPECT_EQ(segunda.incluidos, 0);
    EXPECT_EQ(segunda.ignorados, 3);
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM produto WHERE CodigoProduto IN (880001, 880002)")).toInt(), 2);
    QSqlQuery q = db->main().execute(QStringLiteral("SELECT ativo, PrecoVenda, Preco, Quantidade FROM produto WHERE CodigoProduto = 880002"));
    ASSERT_TRUE(q.next());
    // Status INATIVO is stored as I.
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("I"));
    // VALOR_VENDA 2 lands in Preco.
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 2.0);

    TFrmCorrigir03 importacao;
    // The form runs the same import and reports the end with one information message.
    child<QPushButton>(&importacao, "btnValue")->click();
    ASSERT_EQ(messages->shown.size(), 1);
    EXPECT_TRUE(messages->shown.first().text.startsWith(QStringLiteral("Terminou !!!")));
    EXPECT_EQ(messages->shown.first().icon, ui::MessageIcon::Information);

    // The table copy numbers each new row with its own key.
    EXPECT_EQ(CopiaProdutosRacao(db->main()), db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM produto_racao")).toInt());
    // Emptying both tables leaves the copy with no source rows.
    db->main().execute(QStringLiteral("DELETE FROM produto_boaopcao"));
    db->main().execute(QStringLiteral("DELETE FROM produto_racao"));
    EXPECT_EQ(CopiaProdutosRacao(db->main()), 0); // an empty source adds nothing
    db->main().execute(QStringLiteral("INSERT INTO produto_racao (Descricao, Preco) VALUES ('RACAO B', 20), ('RACAO A', 10)"));
    TFrmCorrigirReceber copia;
    child<QPushButton>(&copia, "btnExecutar")->click();
    EXPECT_EQ(columnTexts(child<QTableView>(&copia, "grdDestino"), QStringLiteral("Descrição do Produto")),
              (QStringList{QStringLiteral("RACAO A"), QStringLiteral("RACAO B")})); // by description
    // Each copied row's CodigoProduto equals its controle key.
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM produto_boaopcao WHERE CodigoProduto = controle")).toInt(), 2);
}

} // namespace
