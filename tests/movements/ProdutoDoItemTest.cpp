/*
 * Checks the database helpers that give an item its product data. They read a product's
 * description, group, grife and prices, and check a quantity against its stock. They also total a
 * document's items and read the values a quote header copies from its condition, client and
 * employee. Each call takes the connection and the keys directly, and products 9001 and 9002 are
 * seeded fresh for every test.
 */
#include "movements/CabecalhoOrcamento.h"
#include "movements/ProdutoDoItem.h"
#include "tests/support/DatabaseSuite.h"
#include <QDate>

namespace {

class ProdutoDoItemTest : public DatabaseSuite
{
protected:
    void SetUp() override
    {
        // Deletes the test range first, so each test's insert never collides with rows left by an
        // earlier run; 9002 has no stock, group or grife, all NULL.
        db->main().execute(QStringLiteral("DELETE FROM produto WHERE CodigoProduto >= 9000"));
        db->main().execute(QStringLiteral("INSERT INTO produto (CodigoProduto, Descricao, PrecoVenda, PrecoCusto, PrecoCompra, Quantidade, "
                                          "CodigoGrupo, Descricaogrupo, CodigoGrife, DescricaoGrife) VALUES "
                                          "(9001, 'ARMACAO TESTE', 150.5, 60.25, 55, 3, 7, 'ARMACOES', 4, 'GRIFE X'), "
                                          "(9002, 'SEM ESTOQUE', 10, 5, 4, NULL, NULL, NULL, NULL, NULL)"));
    }
};

TEST_F(ProdutoDoItemTest, AnItemTakesItsProductsDataAndPrices)
{
    const std::optional<ProdutoDoItem> p = LeProdutoDoItem(db->main(), 9001);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->descricao, QStringLiteral("ARMACAO TESTE"));
    EXPECT_DOUBLE_EQ(p->precoVenda.toDouble(), 150.5);
    EXPECT_DOUBLE_EQ(p->precoCusto.toDouble(), 60.25);
    EXPECT_EQ(p->codigoGrupo.toInt(), 7);
    EXPECT_EQ(p->grupo, QStringLiteral("ARMACOES"));
    EXPECT_EQ(p->codigoGrife.toInt(), 4);
    EXPECT_EQ(p->grife, QStringLiteral("GRIFE X"));
    // An unknown product code gives an empty optional rather than a product with blank fields.
    EXPECT_FALSE(LeProdutoDoItem(db->main(), 9999).has_value());
    // The quote stores the purchase price as the item's cost; the exchange and the transfer the cost price.
    EXPECT_DOUBLE_EQ(PrecoDeCompra(db->main(), 9001).toDouble(), 55);
    EXPECT_DOUBLE_EQ(PrecoDeCusto(db->main(), 9001).toDouble(), 60.25);
    // For an unknown product the cost price comes back as a null QVariant.
    EXPECT_TRUE(PrecoDeCusto(db->main(), 9999).isNull());
}

TEST_F(ProdutoDoItemTest, TheStockWarningWhenTheQuantityIsMoreThanTheStock)
{
    // Each case gives the product, the quantity, the expected temEstoque and the expected warning.
    // 3 units against a stock of 3 pass silently, while 3.5 exceeds it and the warning quotes the
    // stock, 3. A NULL stock counts as no stock yet gives no warning.
    const struct
    {
        int produto;
        double quantidade;
        bool temEstoque;
        const char *aviso;
    } casos[] = {
        {9001, 3, true, ""},
        {9001, 3.5, true, "Quantidade em Estoque é:3"},
        {9002, 1, false, ""}, // no stock figure: no warning
        {9999, 1, false, ""}, // no product
    };
    for (const auto &c : casos) {
        const ConferenciaEstoque r = ConfereEstoque(db->main(), c.produto, c.quantidade);
        // Streams the case's product and quantity, so a failure names the row that broke.
        EXPECT_EQ(r.temEstoque, c.temEstoque) << c.produto << ' ' << c.quantidade;
        EXPECT_EQ(r.aviso, QString::fromUtf8(c.aviso)) << c.produto << ' ' << c.quantidade;
    }
}

TEST_F(ProdutoDoItemTest, TotalsOfADocumentsItems)
{
    db->main().execute(QStringLiteral("DELETE FROM itenstransferencia WHERE Codigonota = 9100"));
    // A document with no items, or a null document number, totals 0.
    EXPECT_EQ(TotalDosItens(db->main(), QStringLiteral("itenstransferencia"), 9100), 0);
    EXPECT_EQ(TotalDosItens(db->main(), QStringLiteral("itenstransferencia"), QVariant()), 0);
    db->main().execute(QStringLiteral("INSERT INTO itenstransferencia (Codigonota, Codigoproduto, Qt, Preco) VALUES "
                                      "(9100, 9001, 2, 10.5), (9100, 9002, 1, 0.25), (9101, 9001, 1, 99)"));
    // Only document 9100 counts: 2 × 10,5 + 1 × 0,25 = 21,25, and the 99 of document 9101 is left
    // out.
    EXPECT_DOUBLE_EQ(TotalDosItens(db->main(), QStringLiteral("itenstransferencia"), 9100), 21.25);
}

TEST_F(ProdutoDoItemTest, AQuoteHeaderCopiesItsConditionClientAndEmployee)
{
    // ON DUPLICATE KEY UPDATE lets the seed run again when the condition, client and employee rows
    // already exist.
    db->main().execute(QStringLiteral("INSERT INTO parcela (CodigoParcela, Descparcela, Quantidade) VALUES (9200, 'TESTE 3X', 3) "
                                      "ON DUPLICATE KEY UPDATE Descparcela = 'TESTE 3X'"));
    db->main().execute(QStringLiteral("INSERT INTO cliente (Codigocliente, Nome, Controle, Datanasc) VALUES (9300, 'CLIENTE', '009300', '1980-05-02') "
                                      "ON DUPLICATE KEY UPDATE Controle = '009300'"));
    db->main().execute(QStringLiteral("INSERT INTO funcionario (CodigoFuncionario, NomeFuncionario, Comissao) VALUES (9400, 'VENDEDOR', 2.5) "
                                      "ON DUPLICATE KEY UPDATE Comissao = 2.5"));
    const CopiasDoCabecalho c = LeCopiasDoCabecalho(db->main(), 9200, 9300, 9400);
    EXPECT_EQ(c.descParcela, QStringLiteral("TESTE 3X"));
    EXPECT_EQ(c.controle, QStringLiteral("009300"));
    EXPECT_EQ(c.dataNascimento.toDate(), QDate(1980, 5, 2));
    EXPECT_DOUBLE_EQ(c.comissao.toDouble(), 2.5);
    // An unknown client leaves the file number empty and the birth date null (a date, for the column).
    const CopiasDoCabecalho semCliente = LeCopiasDoCabecalho(db->main(), 9200, 9999, 9400);
    EXPECT_TRUE(semCliente.controle.isEmpty());
    EXPECT_TRUE(semCliente.dataNascimento.isNull());
    // Even when null, the birth date keeps the QDate type, so writing it to a date column binds a
    // date.
    EXPECT_EQ(semCliente.dataNascimento.metaType(), QMetaType::fromType<QDate>());
}

} // namespace
