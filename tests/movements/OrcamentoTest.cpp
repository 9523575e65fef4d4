#include "common/Permissao.h"
#include "movements/uSaida10.h"
#include "platform/system/Clock.h"
#include "platform/ui/SearchBox.h"
#include "registers/uLClienteOrcamento.h"
#include "tests/support/HubFixture.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

class OrcamentoTest : public HubFixture
{
protected:
    void SetUp() override
    {
        HubFixture::SetUp();
        permissoes::set(QStringLiteral("ORC"), QStringLiteral("SSSSSSSSSS"));
    }
    void setCell(TfrmSaida10ParcelaSEntrada &janela, int column, const QVariant &value)
    {
        QAbstractItemModel *m = janela.grdItens->model();
        ASSERT_TRUE(m->setData(m->index(janela.tbItens.currentRow(), column), value, Qt::EditRole));
    }
};

TEST_F(OrcamentoTest, AQuoteEnteredAndClosedIntoInstalments)
{
    sys::FixedClock relogio(QDateTime(QDate(2023, 12, 15), QTime(10, 0)));
    const double estoque = db->main().scalar(QStringLiteral("SELECT Quantidade FROM produto WHERE CodigoProduto = 1")).toDouble();
    TfrmSaida10ParcelaSEntrada janela;
    janela.show();
    QApplication::setActiveWindow(&janela);
    EXPECT_EQ(janela.tbSaida.recordCount(), 0); // starts empty

    answerClientPicker(QStringLiteral("MARI"));
    click(&janela, "btnLocalizarCliente");
    ASSERT_TRUE(janela.tbSaida.isEditing());
    EXPECT_EQ(janela.tbSaida.text(QStringLiteral("Cliente")), QStringLiteral("MARIANA OLIVEIRA SANTOS"));
    EXPECT_EQ(janela.tbSaida.value(QStringLiteral("Data")).toDate(), QDate(2023, 12, 15));
    janela.cbFuncionario->setCurrentIndex(janela.cbFuncionario->findData(1));
    emit janela.cbFuncionario->activated(janela.cbFuncionario->currentIndex());
    janela.cbParcela->setCurrentIndex(janela.cbParcela->findText(QStringLiteral("3X SEM ENTRADA")));
    emit janela.cbParcela->activated(janela.cbParcela->currentIndex());

    click(&janela, "btnIncluirItem");
    ASSERT_FALSE(janela.tbSaida.isEditing()); // the header was saved for its number
    const int nota = janela.tbSaida.value(QStringLiteral("Codigonota")).toInt();
    EXPECT_GT(nota, 0);
    setCell(janela, 0, 1);
    EXPECT_FALSE(janela.tbItens.text(QStringLiteral("Produto")).isEmpty()); // the product's description and price came
    setCell(janela, 3, 60.0);
    setCell(janela, 2, 1.0);
    click(&janela, "btnIncluirItem");
    setCell(janela, 0, 2);
    setCell(janela, 3, 40.0);
    QTest::keyClick(janela.grdItens, Qt::Key_Up); // leaving the row saves it
    EXPECT_EQ(janela.edtTotal->text(), QStringLiteral("100,00"));

    messages->answers = {true};
    click(&janela, "btnFinalizar");
    EXPECT_EQ(messages->confirmations.value(0).text, QStringLiteral("Confirma o Fechamento da Orçamento"));
    EXPECT_TRUE(janela.chkFechada->isChecked());
    EXPECT_EQ(janela.chkFechada->text(), QStringLiteral("FECHADO"));
    ASSERT_EQ(janela.qryReceber.recordCount(), 3);
    EXPECT_EQ(janela.qryReceber.valueAt(2, QStringLiteral("Valor")).toDouble(), 33.34);
    EXPECT_EQ(janela.qryReceber.valueAt(0, QStringLiteral("DataVenc")).toDate(), QDate(2024, 1, 14));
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
    EXPECT_TRUE(janela.tbItens.isReadOnly());
}

TEST_F(OrcamentoTest, AnOpenQuoteIsDeletedWithItsItems)
{
    TfrmSaida10ParcelaSEntrada janela;
    janela.show();
    janela.cbParcela->setCurrentIndex(0);
    emit janela.cbParcela->activated(0);
    click(&janela, "btnIncluirItem");
    const int nota = janela.tbSaida.value(QStringLiteral("Codigonota")).toInt();
    setCell(janela, 0, 1);
    click(&janela, "btnIncluirItem"); // the item is saved as the next one starts
    janela.tbItens.cancel();
    ASSERT_EQ(db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM itenssaida WHERE Codigonota = %1").arg(nota)).toInt(), 1);
    messages->answers = {true};
    click(&janela, "btnExcluir");
    EXPECT_EQ(messages->confirmations.value(0).text, QStringLiteral("Deseja excluir o orçamento ?"));
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM saida WHERE Codigonota = %1").arg(nota)).toInt(), 0);
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM itenssaida WHERE Codigonota = %1").arg(nota)).toInt(), 0);

    // Closing without items or condition is refused before any write.
    janela.cbParcela->setCurrentIndex(0);
    emit janela.cbParcela->activated(0);
    click(&janela, "btnIncluirItem");
    janela.tbItens.cancel();
    messages->answers = {true};
    messages->shown.clear();
    click(&janela, "btnFinalizar");
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Produtos em Branco !!!")});
}

} // namespace

namespace {

TEST_F(OrcamentoTest, TheConditionsBoxesFollowTheListAndEnterGoesToBanco)
{
    TfrmSaida10ParcelaSEntrada janela;
    janela.show();
    QApplication::setActiveWindow(&janela);
    click(&janela, "btnIncluir");
    janela.cbParcela->setFocus();
    // Chosen with the keys: the boxes follow at once; Enter moves to the first cheque box.
    while (janela.cbParcela->currentText() != QStringLiteral("CHEQUE 30/60"))
        QTest::keyClick(janela.cbParcela, Qt::Key_Down);
    EXPECT_TRUE(janela.pnlCheque->isVisible());
    EXPECT_FALSE(janela.pnlCartao->isVisible());
    QTest::keyClick(janela.cbParcela, Qt::Key_Return);
    EXPECT_TRUE(janela.edtBanco->hasFocus()) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
    // A card condition swaps the boxes; a credit one hides both.
    janela.cbParcela->setFocus();
    while (janela.cbParcela->currentText() != QStringLiteral("CARTAO CREDITO 3X"))
        QTest::keyClick(janela.cbParcela, Qt::Key_Up);
    EXPECT_FALSE(janela.pnlCheque->isVisible());
    EXPECT_TRUE(janela.pnlCartao->isVisible());
    while (janela.cbParcela->currentText() != QStringLiteral("3X SEM ENTRADA"))
        QTest::keyClick(janela.cbParcela, Qt::Key_Up);
    EXPECT_FALSE(janela.pnlCheque->isVisible() || janela.pnlCartao->isVisible());
}

TEST_F(OrcamentoTest, ACheQueSaleWithoutItsDetailsIsRefused)
{
    TfrmSaida10ParcelaSEntrada janela;
    janela.show();
    click(&janela, "btnIncluir");
    janela.cbParcela->setCurrentIndex(janela.cbParcela->findText(QStringLiteral("CHEQUE 30/60")));
    emit janela.cbParcela->activated(janela.cbParcela->currentIndex());
    click(&janela, "btnIncluirItem");
    setCell(janela, 0, 1);
    messages->answers = {true};
    click(&janela, "btnFinalizar");
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Dados do Cheque em Branco !!!")});
    EXPECT_TRUE(messages->confirmations.isEmpty());
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT Fechada FROM saida WHERE Codigonota = %1")
                                    .arg(janela.tbSaida.value(QStringLiteral("Codigonota")).toInt()))
                  .toInt(),
              0);
}

} // namespace

namespace {

TEST_F(OrcamentoTest, AWindowOpenedBeforeAnotherDesktopClosedTheQuoteWritesNothingInIt)
{
    TfrmSaida10ParcelaSEntrada janela;
    janela.show();
    QApplication::setActiveWindow(&janela);
    janela.cbParcela->setCurrentIndex(0);
    emit janela.cbParcela->activated(0);
    click(&janela, "btnIncluirItem");
    const int nota = janela.tbSaida.value(QStringLiteral("Codigonota")).toInt();
    setCell(janela, 0, 1);
    click(&janela, "btnIncluirItem"); // the first item is saved as the next one starts
    setCell(janela, 0, 2);
    db->main().execute(QStringLiteral("UPDATE saida SET Fechada = 1 WHERE Codigonota = %1").arg(nota)); // closed on another desktop

    QTest::keyClick(janela.grdItens, Qt::Key_Up); // leaving the row tries to save it
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Orçamento Fechado !")});
    janela.tbItens.cancel(); // the typed item is given up

    messages->shown.clear();
    messages->answers = {true};
    click(&janela, "btnExcluir");
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Orçamento Fechado !")});
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM saida WHERE Codigonota = %1").arg(nota)).toInt(), 1);
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM itenssaida WHERE Codigonota = %1").arg(nota)).toInt(), 1);
    EXPECT_TRUE(janela.chkFechada->isChecked()); // the window now shows it closed
}

} // namespace
