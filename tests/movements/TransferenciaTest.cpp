/*
 * Tests store transfers through the TFrmTransferencia01 window and through the functions behind
 * it. FechaTransferencia closes a transfer and takes its items out of stock, while
 * TRptTransferencia and TRptTransferenciaFornecedor build the reports. Window tests pick the
 * receiving store in cbLoja, which saves the header for its number, add products through a product
 * search dialog answered by a handler, and save rows with Ctrl+S. Other tests seed transfers
 * straight into the tables and race two desktops on the same closing to show that only one of them
 * deducts stock.
 */
#include "common/Permissao.h"
#include "common/uGeral.h"
#include "movements/Transferencia.h"
#include "movements/uTransferencia.h"
#include "platform/core/Errors.h"
#include "platform/ui/Format.h"
#include "tests/support/HubFixture.h"
#include "tests/support/Race.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QMenu>

namespace {

class TransferenciaTest : public HubFixture
{
protected:
    // Current stock of a product, read back after each closing.
    double stock(int produto)
    {
        return db->main().scalar(QStringLiteral("SELECT Quantidade FROM produto WHERE CodigoProduto = %1").arg(produto)).toDouble();
    }
    // An open transfer of the items (product, quantity) to no store yet.
    int transfer(const QList<QPair<int, double>> &itens)
    {
        // Inserts the header with only a date, then takes the highest number as the new
        // transfer's; each item gets price 10 and store 2, bound through named parameters.
        db->main().execute(QStringLiteral("INSERT INTO transferencia (Data) VALUES ('2030-03-10')"));
        const int nota = db->main().scalar(QStringLiteral("SELECT MAX(Codigonota) FROM transferencia")).toInt();
        for (const auto &[produto, qt] : itens)
            db->main().execute(QStringLiteral("INSERT INTO itenstransferencia (Codigonota, Codigoproduto, Produto, Qt, Preco, Data, "
                                              "CodigoFornecedor, Fornecedor) VALUES (:n, :p, 'P', :q, 10, '2030-03-10', 2, 'LOJA DOIS')"),
                               {{QStringLiteral("n"), nota}, {QStringLiteral("p"), produto}, {QStringLiteral("q"), qt}});
        return nota;
    }
};

TEST_F(TransferenciaTest, AWholeTransferTypedClosedAndPrinted)
{
    // The fourth position of the TRF string is N here, and btnRelatorios is expected to be
    // disabled.
    permissoes::set(QStringLiteral("TRF"), QStringLiteral("SSSNSSSS")); // no reports
    // Stock 2 for product 1, so closing three units must take it to -1.
    db->main().execute(QStringLiteral("UPDATE produto SET Quantidade = 2 WHERE CodigoProduto = 1"));
    TFrmTransferencia01 janela;
    janela.show();
    QApplication::setActiveWindow(&janela);
    EXPECT_FALSE(child<QPushButton>(&janela, "btnRelatorios")->isEnabled());
    QTableView *itens = child<QTableView>(&janela, "grdItens");
    QPushButton *salvar = child<QPushButton>(&janela, "btnSalvar");
    EXPECT_EQ(itens->model()->rowCount(), 0); // nothing read before "Incluir"

    click(&janela, "btnIncluir");
    ASSERT_TRUE(salvar->isVisible());
    auto *lojas = child<QComboBox>(&janela, "cbLoja");
    // Store 2 is chosen by its data; the emitted activated signal saves the header and gives
    // edtControle its number.
    lojas->setCurrentIndex(lojas->findData(2));
    emit lojas->activated(lojas->currentIndex());
    itens->setFocus();
    ASSERT_FALSE(salvar->isVisible()); // saved for its number
    const int nota = child<QLineEdit>(&janela, "edtControle")->text().toInt();
    ASSERT_GT(nota, 0);
    const QString loja = lojas->currentText();
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT NomeFornecedor FROM transferencia WHERE Codigonota = %1").arg(nota)).toString(), loja);

    // The product search dialog is answered by its class name: typing 1 selects a product, and OK
    // returns the dialog's result to the window.
    messages->handlers.insert(QStringLiteral("TfrmL_Produto3"), [](QDialog &d) {
        auto &busca = static_cast<TfrmL_Produto3 &>(d);
        QTest::keyClicks(child<QLineEdit>(&busca, "edtPesquisa"), QStringLiteral("1"));
        EXPECT_EQ(currentText(child<QTableView>(&busca, "grdProduto"), QStringLiteral("Código")), QStringLiteral("1")); // the first code starting with 1
        child<QPushButton>(&busca, "btnOk")->click();
        return busca.result();
    });
    click(&janela, "btnLocalizarProduto");
    ASSERT_EQ(itens->model()->rowCount(), 1);
    EXPECT_EQ(currentText(itens, QStringLiteral("Código")), QStringLiteral("1"));
    typeInCell(itens, 2, QStringLiteral("3")); // three units, typed
    // Ctrl+S saves the row; the item is stored with type S and the store's name as Fornecedor.
    QTest::keyClick(itens, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT CONCAT(Tipo, '/', Fornecedor) FROM itenstransferencia WHERE Codigonota = %1").arg(nota))
                  .toString(),
              QStringLiteral("S/") + loja);
    const double preco = db->main().scalar(QStringLiteral("SELECT PrecoVenda FROM produto WHERE CodigoProduto = 1")).toDouble();
    // The total is three times product 1's sale price, in the #,##0.00 format.
    EXPECT_EQ(child<QLineEdit>(&janela, "edtTotal")->text(), ui::formatFloat(QStringLiteral("#,##0.00"), 3 * preco));

    messages->answers = {true};
    click(&janela, "btnFecharTransferencia");
    EXPECT_EQ(messages->confirmations.value(0).text, QStringLiteral("Confirma o Fechamento do Transferência"));
    // Closing takes the three units from a stock of 2, leaving -1, so the stock goes below zero
    // rather than the closing being refused.
    EXPECT_DOUBLE_EQ(stock(1), -1);
    EXPECT_TRUE(child<QCheckBox>(&janela, "chkFechada")->isChecked());

    // Closed: a second closing only says so; an item cannot be added, silently.
    messages->shown.clear();
    // Dialogs opened so far; an unchanged count shows that the product search did not open on a
    // closed transfer.
    const qsizetype buscas = messages->dialogs.size();
    click(&janela, "btnFecharTransferencia");
    click(&janela, "btnLocalizarProduto");
    // Only the second closing shows a message; the refused search is silent.
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Pedido já Foi Fechada")});
    EXPECT_EQ(messages->dialogs.size(), buscas);
    EXPECT_EQ(itens->model()->rowCount(), 1);
    EXPECT_DOUBLE_EQ(stock(1), -1);

    // The transfer on screen printed.
    messages->handlers.insert(QStringLiteral("PreviewDialog"), [](QDialog &) { return int(QDialog::Accepted); });
    click(&janela, "btnImprimir");
    EXPECT_TRUE(messages->dialogs.contains(QStringLiteral("PreviewDialog")));
    // Builds the same report directly for this transfer and store, to read its first page.
    const report::Page pagina = TRptTransferencia(db->main(), nota, loja, DM->nomeLoja()).pages().value(0);
    EXPECT_TRUE(pagina.find(QStringLiteral("Nome da Loja que Recebeu    => ") + loja));
    EXPECT_TRUE(pagina.find(QStringLiteral("Quantidade de Notas => 1")));
    EXPECT_EQ(pagina.named(QStringLiteral("total"))->text, ui::formatFloat(QStringLiteral("#,##0.00"), 3 * preco));
}

// Closing with a null store throws RuleError before touching stock. Then two desktops close the
// same transfer at once, and only one of them deducts.
TEST_F(TransferenciaTest, ClosingIsOnceAndNeedsTheStore)
{
    db->main().execute(QStringLiteral("UPDATE produto SET Quantidade = 10 WHERE CodigoProduto IN (1, 2)"));
    // Product 999999 does not exist, so its item cannot be taken from stock.
    const int nota = transfer({{1, 3}, {2, 1.5}, {999999, 1}});
    EXPECT_THROW(FechaTransferencia(db->main(), nota, QDate(2030, 3, 11), QVariant()), RuleError);
    EXPECT_DOUBLE_EQ(stock(1), 10);

    // Two desktops close it at once: one closes, the other is told.
    QStringList avisos;
    // Each of the two desktops runs the closing on its own connection to the main database, and
    // the losing desktop's refusal message is collected.
    const QList<RaceOutcome> fim = raceDesktops(2, db->mainName(), [&](data::Connection &conexao, int) {
        avisos = FechaTransferencia(conexao, nota, QDate(2030, 3, 11), 2); // only the desktop that closes gets here
    });
    EXPECT_EQ(doneCount(fim), 1);
    EXPECT_EQ(refusals(fim), QStringList{QStringLiteral("Pedido já Foi Fechada")});
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Erro Nº 50, Comunique ao Suporte")}); // the product that is gone
    // Stock 10 less the closed quantities, deducted once: 10 − 3 = 7 and 10 − 1,5 = 8,5.
    EXPECT_DOUBLE_EQ(stock(1), 7);
    EXPECT_DOUBLE_EQ(stock(2), 8.5);
    // The closing marks the header closed, moves its date to the closing day and stores the name
    // of supplier 2 as the receiving store.
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT CONCAT(Fechada, '/', Data, '/', NomeFornecedor) FROM transferencia WHERE Codigonota = %1")
                                    .arg(nota))
                  .toString(),
              QStringLiteral("1/2030-03-11/") + db->main().scalar(QStringLiteral("SELECT Nome FROM fornecedor WHERE CodigoFornecedor = 2")).toString());
}

TEST_F(TransferenciaTest, ReportsOfThePeriodAndOfOneStore)
{
    // A transfer of 2 units at price 10 (20,00) plus a loose item of document 77 for store 3 at
    // 5,00: the period report counts 2 notes totalling 25,00, and the store report counts only
    // 5,00.
    transfer({{1, 2}});
    db->main().execute(QStringLiteral("INSERT INTO itenstransferencia (Codigonota, Codigoproduto, Qt, Preco, Data, CodigoFornecedor, Fornecedor) "
                                      "VALUES (77, 2, 1, 5, '2030-03-12', 3, 'LOJA TRES')"));
    const QDate de{2030, 3, 1}, ate{2030, 3, 31};
    const report::Page periodo = TRptTransferencia(db->main(), de, ate, QString(), DM->nomeLoja()).pages().value(0);
    EXPECT_TRUE(periodo.find(QStringLiteral("Relatório de Transferência no Período: 01/03/2030 à 31/03/2030")));
    EXPECT_TRUE(periodo.find(QStringLiteral("Quantidade de Notas => 2")));
    EXPECT_EQ(periodo.named(QStringLiteral("total"))->text, QStringLiteral("25,00"));
    const report::Page loja = TRptTransferenciaFornecedor(db->main(), 3, QStringLiteral("LOJA TRES"), de, ate, DM->nomeLoja()).pages().value(0);
    EXPECT_TRUE(loja.find(QStringLiteral("Nome da Loja que Recebeu :=> LOJA TRES")));
    EXPECT_TRUE(loja.find(QStringLiteral("Loja Que Enviou => ") + DM->nomeLoja()));
    // The store report groups by date, so its group header holds the label and 12/03/2030.
    EXPECT_EQ(loja.texts(report::BandKind::GroupHeader), (QStringList{QStringLiteral("Data => "), QStringLiteral("12/03/2030")}));
    EXPECT_EQ(loja.named(QStringLiteral("total"))->text, QStringLiteral("5,00"));

    // From the window's menu, through the option dialog.
    permissoes::set(QStringLiteral("TRF"), QStringLiteral("SSSSSSSS"));
    TFrmTransferencia01 janela;
    janela.show();
    EXPECT_TRUE(child<QPushButton>(&janela, "btnRelatorios")->isEnabled());
    messages->handlers.insert(QStringLiteral("TOPTransferenciaFornecedor"), [](QDialog &d) {
        auto &opcao = static_cast<TOPTransferenciaFornecedor &>(d);
        child<QComboBox>(&opcao, "cbFornecedor")->setCurrentIndex(child<QComboBox>(&opcao, "cbFornecedor")->findData(3));
        child<QPushButton>(&opcao, "btnOk")->click();
        return opcao.result();
    });
    messages->handlers.insert(QStringLiteral("PreviewDialog"), [](QDialog &) { return int(QDialog::Accepted); });
    // The second action of the reports menu opens the store option dialog, whose OK goes on to the
    // preview.
    child<QPushButton>(&janela, "btnRelatorios")->menu()->actions().at(1)->trigger();
    EXPECT_EQ(messages->dialogs, (QStringList{QStringLiteral("TOPTransferenciaFornecedor"), QStringLiteral("PreviewDialog")}));
}

} // namespace

namespace {

// A transfer is closed elsewhere while the window is open. Deleting its item from the context menu
// is refused, the item stays, and stock keeps the one unit the closing took.
TEST_F(TransferenciaTest, AWindowOpenedBeforeAnotherDesktopClosedTheTransferDeletesNoItem)
{
    permissoes::set(QStringLiteral("TRF"), QStringLiteral("SSSSSSSS"));
    TFrmTransferencia01 janela;
    janela.show();
    QApplication::setActiveWindow(&janela);
    click(&janela, "btnIncluir");
    auto *lojas = child<QComboBox>(&janela, "cbLoja");
    lojas->setCurrentIndex(lojas->findData(2));
    emit lojas->activated(lojas->currentIndex());
    child<QTableView>(&janela, "grdItens")->setFocus();
    const int nota = child<QLineEdit>(&janela, "edtControle")->text().toInt();
    messages->handlers.insert(QStringLiteral("TfrmL_Produto3"), [](QDialog &d) {
        auto &busca = static_cast<TfrmL_Produto3 &>(d);
        QTest::keyClicks(child<QLineEdit>(&busca, "edtPesquisa"), QStringLiteral("1"));
        child<QPushButton>(&busca, "btnOk")->click();
        return busca.result();
    });
    click(&janela, "btnLocalizarProduto");
    QTest::keyClick(child<QTableView>(&janela, "grdItens"), Qt::Key_S, Qt::ControlModifier);
    // Stock after the item is saved, before any closing.
    const double antes = stock(1);

    FechaTransferencia(db->main(), nota, QDate(2030, 3, 10), 2); // closed on another desktop
    chooseFromContextMenu(child<QTableView>(&janela, "grdItens"), QStringLiteral("Excluir Item"));
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Pedido já Foi Fechada")});
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM itenstransferencia WHERE Codigonota = %1").arg(nota)).toInt(), 1);
    // The closing elsewhere took the item's single unit, and the refused deletion put nothing
    // back.
    EXPECT_DOUBLE_EQ(stock(1), antes - 1);
    EXPECT_TRUE(child<QCheckBox>(&janela, "chkFechada")->isChecked());
}

} // namespace
