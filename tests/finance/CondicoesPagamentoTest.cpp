/*
 * Checks that duplicating a payment condition gives a new parcela row under a higher code whose
 * term columns all match the source row.
 */
#include "finance/CondicoesPagamento.h"
#include "tests/support/DatabaseSuite.h"
#include <QSqlQuery>

namespace {

class CondicoesPagamentoTest : public DemoSuite
{
};

TEST_F(CondicoesPagamentoTest, ACopyTakesEveryTermUnderANewCode)
{
    db->main().execute(QStringLiteral("INSERT INTO parcela (Descparcela, Entrada, Aplicacao, Especie, Quantidade, JurosMensal, dias, CodigoFiscal) "
                                      "VALUES ('CARTAO 4X', 'S', 'CARTAO', 'CREDITO', 4, 1.99, 30, '03')"));
    // The highest code is taken as the row just inserted, so the test assumes no other row is
    // inserted in between.
    const QVariant original = db->main().scalar(QStringLiteral("SELECT MAX(CodigoParcela) FROM parcela"));
    // The result is used both as a number to compare codes and as the bound value that selects the
    // copy's row.
    const QVariant copia = DuplicaCondicaoPagamento(db->main(), original);
    EXPECT_GT(copia.toInt(), original.toInt());
    const QString colunas = QStringLiteral("Descparcela, Entrada, Aplicacao, Especie, Quantidade, JurosMensal, dias, CodigoFiscal");
    QSqlQuery a = db->main().execute(QStringLiteral("SELECT %1 FROM parcela WHERE CodigoParcela = :c").arg(colunas), {{QStringLiteral("c"), original}});
    QSqlQuery b = db->main().execute(QStringLiteral("SELECT %1 FROM parcela WHERE CodigoParcela = :c").arg(colunas), {{QStringLiteral("c"), copia}});
    ASSERT_TRUE(a.next());
    ASSERT_TRUE(b.next());
    // The eight indexes follow the columns named in colunas; the index is streamed with a failure
    // so the differing column can be identified.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(a.value(i), b.value(i)) << i;
}

} // namespace
