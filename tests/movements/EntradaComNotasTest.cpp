/*
 * Checks the window that lists incoming notes by period and searches their items by product code
 * and by description, including the warnings it shows when nothing matches. The fixture replaces
 * the nota and itensnota tables with four notes. Note 1 has a key and two items, note 2 has an
 * empty key and is cancelled, note 3 has a NULL key, and note 4 has a key but no items. The period
 * filter and the code search leave out note 3, while the description search still finds its item.
 */
#include "movements/uEntradaComNotas.h"
#include "platform/ui/SearchBox.h"
#include "tests/support/HubFixture.h"
#include <QDateEdit>
#include <QLineEdit>
#include <QTableView>

namespace {

class EntradaComNotasTest : public HubFixture
{
protected:
    void SetUp() override
    {
        HubFixture::SetUp();
        db->main().execute(QStringLiteral("DELETE FROM itensnota"));
        db->main().execute(QStringLiteral("DELETE FROM nota"));
        // Note 4 has the earliest date, so it is listed first. Note 2's key is empty rather than
        // NULL, and note 3's key is NULL.
        db->main().execute(QStringLiteral("INSERT INTO nota (Codigonota, Notafiscal, Data, chave, NFCancelada) VALUES "
                                          "(1, '100', '2026-11-03', '35261111222333000181550010000001001000000010', 'N'), "
                                          "(2, '200', '2026-11-04', '', 'S'), (3, '300', '2026-11-05', NULL, 'N'), (4, '400', '2026-11-02', 'K4', 'N')"));
        db->main().execute(QStringLiteral("INSERT INTO itensnota (Codigonota, notafiscal, Codigoproduto, produto, grupo, Qt, Preco) VALUES "
                                          "(1, '100', 12, 'LENTE DOZE', 'LENTES', 1, 10), (1, '100', 120, 'LENTE CENTO E VINTE', 'LENTES', 2, 5), "
                                          "(2, '200', 12, 'LENTE DOZE', 'LENTES', 3, 10), (3, '300', 12, 'LENTE DOZE', 'LENTES', 4, 10)"));
    }
};

TEST_F(EntradaComNotasTest, PeriodAndItemSearches)
{
    TFrmEntradaComNotas janela;
    janela.show();
    auto *notas = child<QTableView>(&janela, "grdNota");
    auto *itens = child<QTableView>(&janela, "grdItens");
    auto *pesquisa = child<QLineEdit>(&janela, "edtPesquisa");
    child<QDateEdit>(&janela, "dtpDataInicial")->setDate(QDate(2026, 11, 1));
    child<QDateEdit>(&janela, "dtpDataFinal")->setDate(QDate(2026, 11, 30));
    // The period runs from 1 to 30 November. Notes 4, 1 and 2 are listed, and note 3 is not.
    click(&janela, "btnFiltrarPeriodo");
    // A null key is never listed, an empty one is; the first note (by date) has no items.
    ASSERT_EQ(notas->model()->rowCount(), 3);
    EXPECT_EQ(columnTexts(notas, QStringLiteral("Nº Nota")).value(0), QStringLiteral("400"));
    // This warning, titled "Atenção", is the only message shown so far.
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Codigo do Produto não Encontrado!!!")});
    EXPECT_EQ(messages->shown.first().title, QStringLiteral("Atenção"));

    // Clearing the messages lets the last assertion see only the description-search warning.
    messages->shown.clear();
    pesquisa->setText(QStringLiteral("12"));
    // The code search matches 12 exactly. Note 2's item is found even though the note is
    // cancelled, while note 3's item for product 12 is not.
    click(&janela, "btnCodProduto");
    EXPECT_EQ(columnTexts(itens, QStringLiteral("Codigo")), (QStringList{QStringLiteral("12"), QStringLiteral("12")})); // not 120
    QStringList numeros = columnTexts(itens, QStringLiteral("Nº Nota"));
    numeros.sort();
    EXPECT_EQ(numeros, (QStringList{QStringLiteral("100"), QStringLiteral("200")})); // the note without a key is left out
    // A wildcard typed by the user is passed through. All 4 items match, including note 3's item
    // that the code search left out.
    pesquisa->setText(QStringLiteral("LENTE%"));
    click(&janela, "btnPorDescricao");
    EXPECT_EQ(itens->model()->rowCount(), 4);
    // Without a wildcard, "LENTE" matches no description in full, so the not-found warning is
    // shown.
    pesquisa->setText(QStringLiteral("LENTE"));
    click(&janela, "btnPorDescricao"); // matched whole: no wildcard added
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Descrição do Produto não Encontrado!!!")});
}

} // namespace
