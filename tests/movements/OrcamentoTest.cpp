/*
 * Drives the quote window TfrmSaida10ParcelaSEntrada end to end through its widgets, found by
 * object name, and checks the database behind it. Each test builds the window on the hub fixture
 * and picks a payment condition. It then adds items with btnIncluirItem and edits the current row
 * of the item grid, and finally closes, deletes or is refused. The first btnIncluirItem saves the
 * header so the window gets its number, and an item row is written when focus leaves it or when
 * the next item starts. Confirmation dialogs are answered from messages->answers, and the messages
 * shown are read back through messages->texts().
 */
#include "common/Permissao.h"
#include "movements/uSaida10.h"
#include "platform/system/Clock.h"
#include "platform/ui/SearchBox.h"
#include "registers/uLClienteOrcamento.h"
#include "tests/support/HubFixture.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// Fixture shared by every quote test; its helpers act on the window passed in, so each test owns
// its own window.
class OrcamentoTest : public HubFixture
{
protected:
    void SetUp() override
    {
        HubFixture::SetUp();
        // Sets the ORC permission string with every position at S before each test, on top of the
        // hub fixture's setup.
        permissoes::set(QStringLiteral("ORC"), QStringLiteral("SSSSSSSSSS"));
    }
    void setCell(TfrmSaida10ParcelaSEntrada &janela, int column, const QVariant &value)
    {
        // Edits the row the grid's current index points at; the tests use column 0 for the product
        // code, 2 for the quantity and 3 for the price. A refused edit records a fatal failure.
        QTableView *itens = child<QTableView>(&janela, "grdItens");
        ASSERT_TRUE(itens->model()->setData(itens->model()->index(itens->currentIndex().row(), column), value, Qt::EditRole));
    }
    // Reads the quote number from edtCodigonota; an empty box converts to 0, which the tests take
    // as not saved yet.
    static int numero(QWidget *janela) { return child<QLineEdit>(janela, "edtCodigonota")->text().toInt(); }
    static void escolhe(QComboBox *lista, int indice)
    {
        // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so
        // the signal is raised by hand to run the window's handler.
        lista->setCurrentIndex(indice);
        emit lista->activated(indice);
    }
};

TEST_F(OrcamentoTest, AQuoteEnteredAndClosedIntoInstalments)
{
    // Pins the clock to 15/12/2023, which becomes the quote date and the base of the due dates
    // checked at the end.
    sys::FixedClock relogio(QDateTime(QDate(2023, 12, 15), QTime(10, 0)));
    // Stock of product 1 before the sale, so the deduction made by the closing can be checked as a
    // difference.
    const double estoque = db->main().scalar(QStringLiteral("SELECT Quantidade FROM produto WHERE CodigoProduto = 1")).toDouble();
    TfrmSaida10ParcelaSEntrada janela;
    janela.show();
    QApplication::setActiveWindow(&janela);
    EXPECT_TRUE(child<QLineEdit>(&janela, "edtCodigonota")->text().isEmpty()); // starts empty
    EXPECT_TRUE(child<QLineEdit>(&janela, "edtCliente")->text().isEmpty());

    // Queues the search text for the client picker that btnLocalizarCliente opens; MARI finds
    // MARIANA OLIVEIRA SANTOS.
    answerClientPicker(QStringLiteral("MARI"));
    click(&janela, "btnLocalizarCliente");
    EXPECT_EQ(child<QLineEdit>(&janela, "edtCliente")->text(), QStringLiteral("MARIANA OLIVEIRA SANTOS"));
    EXPECT_EQ(child<QDateEdit>(&janela, "dtpData")->date(), QDate(2023, 12, 15));
    EXPECT_EQ(numero(&janela), 0); // not saved yet
    auto *funcionario = child<QComboBox>(&janela, "cbFuncionario");
    // Employee with code 1, found by its item data rather than its position in the list.
    escolhe(funcionario, funcionario->findData(1));
    auto *parcela = child<QComboBox>(&janela, "cbParcela");
    escolhe(parcela, parcela->findText(QStringLiteral("3X SEM ENTRADA")));

    click(&janela, "btnIncluirItem");
    const int nota = numero(&janela); // the header was saved for its number
    ASSERT_GT(nota, 0);
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT Cliente FROM saida WHERE Codigonota = %1").arg(nota)).toString(),
              QStringLiteral("MARIANA OLIVEIRA SANTOS"));
    setCell(janela, 0, 1);
    QTableView *itens = child<QTableView>(&janela, "grdItens");
    EXPECT_FALSE(currentText(itens, QStringLiteral("Produto")).isEmpty()); // the product's description and price came
    setCell(janela, 3, 60.0);
    setCell(janela, 2, 1.0);
    click(&janela, "btnIncluirItem");
    // Product 2 at price 40 with the default quantity brings the total to 60 + 40 = 100,00.
    setCell(janela, 0, 2);
    setCell(janela, 3, 40.0);
    QTest::keyClick(child<QTableView>(&janela, "grdItens"), Qt::Key_Up); // leaving the row saves it
    EXPECT_EQ(child<QLineEdit>(&janela, "edtTotal")->text(), QStringLiteral("100,00"));

    // One confirmation answer is queued: yes to the closing question.
    messages->answers = {true};
    click(&janela, "btnFinalizar");
    EXPECT_EQ(messages->confirmations.value(0).text, QStringLiteral("Confirma o Fechamento da Orçamento"));
    EXPECT_TRUE(child<QCheckBox>(&janela, "chkFechada")->isChecked());
    EXPECT_EQ(child<QCheckBox>(&janela, "chkFechada")->text(), QStringLiteral("FECHADO"));
    QTableView *parcelas = child<QTableView>(&janela, "grdParcelas");
    // 100,00 in three instalments: the cent left over from three times 33,33 goes to the third,
    // 33,34. The first falls due 30 days after 15/12/2023, on 14/01/2024.
    ASSERT_EQ(parcelas->model()->rowCount(), 3);
    EXPECT_EQ(columnTexts(parcelas, QStringLiteral("Parcela")).value(2), QStringLiteral("33,34"));
    EXPECT_EQ(columnTexts(parcelas, QStringLiteral("Dt.Venc.")).value(0), QStringLiteral("14/01/2024"));
    // Closing deducts the sold quantity, 1, from the product's stock and copies the client name
    // onto the items.
    EXPECT_DOUBLE_EQ(db->main().scalar(QStringLiteral("SELECT Quantidade FROM produto WHERE CodigoProduto = 1")).toDouble(), estoque - 1);
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT Cliente FROM itenssaida WHERE Codigonota = %1 LIMIT 1").arg(nota)).toString(),
              QStringLiteral("MARIANA OLIVEIRA SANTOS"));

    // Closed: no second closing, no deletion, no editing.
    messages->shown.clear();
    click(&janela, "btnFinalizar");
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Venda já Foi Fechada")});
    messages->shown.clear();
    click(&janela, "btnExcluir");
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Orçamento Fechado !")});
    // Sum of the item quantities, read before and after the refused edit to show that nothing was
    // written.
    const QString quantidades = QStringLiteral("SELECT SUM(Qt) FROM itenssaida WHERE Codigonota = %1").arg(nota);
    const double antes = db->main().scalar(quantidades).toDouble();
    EXPECT_FALSE(itens->model()->setData(itens->model()->index(0, 2), 5.0, Qt::EditRole)); // the items are read-only
    EXPECT_DOUBLE_EQ(db->main().scalar(quantidades).toDouble(), antes);
}

// Deleting an open quote removes the header and its items after the confirmation; after that, a
// quote with no items is refused at closing.
TEST_F(OrcamentoTest, AnOpenQuoteIsDeletedWithItsItems)
{
    TfrmSaida10ParcelaSEntrada janela;
    janela.show();
    // Condition at index 0, enough for the first btnIncluirItem to save the header.
    escolhe(child<QComboBox>(&janela, "cbParcela"), 0);
    click(&janela, "btnIncluirItem");
    const int nota = numero(&janela);
    setCell(janela, 0, 1);
    click(&janela, "btnIncluirItem"); // the item is saved as the next one starts
    click(&janela, "btnCancelar");    // the next one given up
    // Only the first item reached itenssaida; the cancelled row left nothing behind.
    ASSERT_EQ(db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM itenssaida WHERE Codigonota = %1").arg(nota)).toInt(), 1);
    messages->answers = {true};
    click(&janela, "btnExcluir");
    EXPECT_EQ(messages->confirmations.value(0).text, QStringLiteral("Deseja excluir o orçamento ?"));
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM saida WHERE Codigonota = %1").arg(nota)).toInt(), 0);
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM itenssaida WHERE Codigonota = %1").arg(nota)).toInt(), 0);

    // Closing without items or condition is refused before any write.
    escolhe(child<QComboBox>(&janela, "cbParcela"), 0);
    click(&janela, "btnIncluirItem");
    click(&janela, "btnCancelar");
    messages->answers = {true};
    messages->shown.clear();
    click(&janela, "btnFinalizar");
    // After the list was cleared, the refusal is the only message shown.
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Produtos em Branco !!!")});
}

} // namespace

namespace {

// Choosing the condition with the arrow keys shows the cheque panel for a cheque condition, the
// card panel for a card one and neither for others. Return in the list moves focus to edtBanco.
TEST_F(OrcamentoTest, TheConditionsBoxesFollowTheListAndEnterGoesToBanco)
{
    TfrmSaida10ParcelaSEntrada janela;
    janela.show();
    QApplication::setActiveWindow(&janela);
    click(&janela, "btnIncluir");
    auto *parcela = child<QComboBox>(&janela, "cbParcela");
    parcela->setFocus();
    // Chosen with the keys: the boxes follow at once; Enter moves to the first cheque box.
    while (parcela->currentText() != QStringLiteral("CHEQUE 30/60"))
        QTest::keyClick(parcela, Qt::Key_Down);
    EXPECT_TRUE(child<QWidget>(&janela, "pnlCheque")->isVisible());
    EXPECT_FALSE(child<QWidget>(&janela, "pnlCartao")->isVisible());
    QTest::keyClick(parcela, Qt::Key_Return);
    // On failure, prints the object name of the widget that has focus instead.
    EXPECT_TRUE(child<QLineEdit>(&janela, "edtBanco")->hasFocus()) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
    // A card condition swaps the boxes; a credit one hides both.
    parcela->setFocus();
    while (parcela->currentText() != QStringLiteral("CARTAO CREDITO 3X"))
        QTest::keyClick(parcela, Qt::Key_Up);
    EXPECT_FALSE(child<QWidget>(&janela, "pnlCheque")->isVisible());
    EXPECT_TRUE(child<QWidget>(&janela, "pnlCartao")->isVisible());
    while (parcela->currentText() != QStringLiteral("3X SEM ENTRADA"))
        QTest::keyClick(parcela, Qt::Key_Up);
    EXPECT_FALSE(child<QWidget>(&janela, "pnlCheque")->isVisible() || child<QWidget>(&janela, "pnlCartao")->isVisible());
}

// A cheque condition with no bank details is refused before the confirmation question, and the
// quote stays open in saida.
TEST_F(OrcamentoTest, ACheQueSaleWithoutItsDetailsIsRefused)
{
    TfrmSaida10ParcelaSEntrada janela;
    janela.show();
    click(&janela, "btnIncluir");
    auto *parcela = child<QComboBox>(&janela, "cbParcela");
    escolhe(parcela, parcela->findText(QStringLiteral("CHEQUE 30/60")));
    click(&janela, "btnIncluirItem");
    setCell(janela, 0, 1);
    messages->answers = {true};
    click(&janela, "btnFinalizar");
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Dados do Cheque em Branco !!!")});
    // No confirmation was asked, so the queued answer is left unused.
    EXPECT_TRUE(messages->confirmations.isEmpty());
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT Fechada FROM saida WHERE Codigonota = %1")
                                    .arg(numero(&janela)))
                  .toInt(),
              0);
}

} // namespace

namespace {

// The window holds a quote that another desktop closes through a direct UPDATE. The next row save
// and the deletion are both refused with the closed message, the database keeps its rows, and the
// window then shows the quote as closed.
TEST_F(OrcamentoTest, AWindowOpenedBeforeAnotherDesktopClosedTheQuoteWritesNothingInIt)
{
    TfrmSaida10ParcelaSEntrada janela;
    janela.show();
    QApplication::setActiveWindow(&janela);
    escolhe(child<QComboBox>(&janela, "cbParcela"), 0);
    click(&janela, "btnIncluirItem");
    const int nota = numero(&janela);
    setCell(janela, 0, 1);
    click(&janela, "btnIncluirItem"); // the first item is saved as the next one starts
    setCell(janela, 0, 2);
    db->main().execute(QStringLiteral("UPDATE saida SET Fechada = 1 WHERE Codigonota = %1").arg(nota)); // closed on another desktop

    QTest::keyClick(child<QTableView>(&janela, "grdItens"), Qt::Key_Up); // leaving the row tries to save it
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Orçamento Fechado !")});
    click(&janela, "btnCancelar"); // the typed item is given up

    messages->shown.clear();
    messages->answers = {true};
    click(&janela, "btnExcluir");
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Orçamento Fechado !")});
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM saida WHERE Codigonota = %1").arg(nota)).toInt(), 1);
    // Only the item saved before the closing remains; the second one, typed after it, was never
    // written.
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM itenssaida WHERE Codigonota = %1").arg(nota)).toInt(), 1);
    EXPECT_TRUE(child<QCheckBox>(&janela, "chkFechada")->isChecked()); // the window now shows it closed
}

} // namespace
