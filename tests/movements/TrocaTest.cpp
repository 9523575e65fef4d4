/*
 * Tests the exchange workflow end to end. Closing an entry note of returned goods adds them to
 * stock and creates an exit note linked to it through saida.troca. Closing that exit settles the
 * difference between the two sides as a voucher, a receber row and, when the client pays, a caixa
 * row. The fixture's helpers either seed closed entries through SQL and FechaEntradaTroca or drive
 * TFrmDevolucao through its buttons, grids and scripted dialog answers, and the tests read results
 * back with SQL. Later tests cover totals compared in cents, deletions refused on closed or
 * non-exchange notes, and a window whose view of a half is stale.
 */
#include "finance/FechamentoCaixa.h"
#include "movements/Troca.h"
#include "movements/uDevolucao.h"
#include "platform/core/Errors.h"
#include "platform/system/Clock.h"
#include "platform/ui/SearchBox.h"
#include "registers/uLClienteOrcamento.h"
#include "tests/support/HubFixture.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

namespace {

// Shared helpers for the exchange tests. db and messages come from HubFixture; the search helpers
// register a lambda in messages->handlers under a window's name before the click that opens that
// window.
class TrocaTest : public HubFixture
{
protected:
    // Tests compare a product's stock before and after an action, so only the change matters, not
    // the seeded quantity.
    double stock(int produto)
    {
        return db->main().scalar(QStringLiteral("SELECT Quantidade FROM produto WHERE CodigoProduto = %1").arg(produto)).toDouble();
    }
    QVariant scalar(const QString &sql) { return db->main().scalar(sql); }
    // An exchange entry of client 1 with items (product, quantity, price), closed: the exit's number.
    int entradaFechada(const QList<std::tuple<int, double, double>> &itens)
    {
        // A TROCA note is the only kind FechaEntradaTroca accepts; a note of another aplicacao is
        // refused further down.
        db->main().execute(QStringLiteral("INSERT INTO nota (Data, Codigofornecedor, NomeFornecedor, aplicacao, Tipo) "
                                          "VALUES (CURDATE(), 1, 'JOSE CARLOS PEREIRA', 'TROCA', 'T')"));
        // MAX picks the note just inserted, which holds while this test's session is the only one
        // writing notes.
        const int nota = scalar(QStringLiteral("SELECT MAX(Codigonota) FROM nota")).toInt();
        // Each tuple becomes one item with the placeholder description 'X'; values are bound by
        // name. For example, {{1, 1, 100.0}} gives an entry worth 100,00.
        for (const auto &[produto, qt, preco] : itens)
            db->main().execute(QStringLiteral("INSERT INTO itensnota (Codigonota, Codigoproduto, produto, Qt, Preco) VALUES (:n, :p, 'X', :q, :v)"),
                               {{QStringLiteral("n"), nota}, {QStringLiteral("p"), produto}, {QStringLiteral("q"), qt}, {QStringLiteral("v"), preco}});
        // Closing the entry is what creates the exit note, so callers get a number they can add
        // exit items to.
        return FechaEntradaTroca(db->main(), nota).codigoSaida;
    }
    void itemDeSaida(int saida, int produto, double qt, double preco)
    {
        // The exit item goes straight into itenssaida, bypassing the window; it counts in
        // TotaisDaTroca and FechaSaidaTroca like a typed one.
        db->main().execute(QStringLiteral("INSERT INTO itenssaida (Codigonota, Codigoproduto, Produto, Qt, Preco) VALUES (:s, :p, 'Y', :q, :v)"),
                           {{QStringLiteral("s"), saida}, {QStringLiteral("p"), produto}, {QStringLiteral("q"), qt}, {QStringLiteral("v"), preco}});
    }
    // Writes into the grid's current row through the model with EditRole; the assertion fails at
    // once if the model refuses the column or the value.
    static void setCell(QTableView *grade, int column, const QVariant &value)
    {
        QAbstractItemModel *m = grade->model();
        ASSERT_TRUE(m->setData(m->index(grade->currentIndex().row(), column), value, Qt::EditRole));
    }
    // An empty or non-numeric box reads as 0, since QString::toInt returns 0 on failure.
    static int numero(QWidget *janela, const char *caixa) { return child<QLineEdit>(janela, caixa)->text().toInt(); }
    // The exit half of that number shown, through the exit toolbar's moves.
    static void vaiParaSaida(QWidget *janela, int saida)
    {
        // Starts from the last record and steps back at most 50 times; the assertion fails if the
        // exit is not among the last 51 records.
        click(janela, "btnUltimoRegistro");
        for (int passos = 0; passos < 50 && numero(janela, "edtSaidaCodigonota") != saida; ++passos)
            click(janela, "btnRegistroAnterior");
        ASSERT_EQ(numero(janela, "edtSaidaCodigonota"), saida);
    }
    // The product search answers with the product of that code.
    void escolheProduto(const char *janela, int codigo)
    {
        // The lambda plays the search dialog: it types the code into the search box, presses OK
        // and returns the dialog's result as the dialog's exec would. It casts to LocalizaProduto,
        // so it must only be registered under the name of a product search window.
        messages->handlers.insert(QLatin1String(janela), [codigo](QDialog &d) {
            auto &busca = static_cast<LocalizaProduto &>(d);
            QTest::keyClicks(child<QLineEdit>(&busca, "edtPesquisa"), QString::number(codigo));
            child<QPushButton>(&busca, "btnOk")->click();
            return busca.result();
        });
    }
};

TEST_F(TrocaTest, ReturnWorthMoreGivesAVoucher)
{
    // Taken first so the entry's +2 and the exit's -1 can be checked as changes.
    const double antes1 = stock(1), antes2 = stock(2);
    TFrmDevolucao janela;
    janela.show();
    QApplication::setActiveWindow(&janela);

    click(&janela, "btnIncluir");
    EXPECT_TRUE(child<QWidget>(&janela, "pnlSaida")->isHidden()); // only the entry half while the note is typed
    // Scripts the client search so that typing MARI picks the first matching client.
    answerClientPicker(QStringLiteral("MARI"));
    click(&janela, "btnLocalizarCliente");
    EXPECT_EQ(child<QLineEdit>(&janela, "edtCliente")->text(), QStringLiteral("MARIANA OLIVEIRA SANTOS"));
    child<QTableView>(&janela, "grdEntrada")->setFocus();
    const int nota = numero(&janela, "edtControle"); // saved for its number
    ASSERT_GT(nota, 0);
    // The note is created as TROCA; that is the only kind the entry closing accepts.
    EXPECT_EQ(scalar(QStringLiteral("SELECT aplicacao FROM nota WHERE Codigonota = %1").arg(nota)).toString(), QStringLiteral("TROCA"));

    // Registered before the click, since the click opens the search window at once.
    escolheProduto("TFrmL_DevolucaoEntrada", 1);
    click(&janela, "btnLocalizarProdutoEntrada");
    ASSERT_EQ(child<QTableView>(&janela, "grdEntrada")->model()->rowCount(), 1);
    EXPECT_FALSE(currentText(child<QTableView>(&janela, "grdEntrada"), QStringLiteral("Descrição do Produto")).isEmpty());
    // Column 2 is the quantity and column 3 the price: 2 × 75,00 makes the 150,00 below, and the
    // +2 stock change after closing confirms the quantity.
    setCell(child<QTableView>(&janela, "grdEntrada"), 2, 2.0);
    setCell(child<QTableView>(&janela, "grdEntrada"), 3, 75.0);
    // Ctrl+S posts the row; the total label only changes once the row is stored.
    QTest::keyClick(child<QTableView>(&janela, "grdEntrada"), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(child<QLabel>(&janela, "lblTotalEntrada")->text(), QStringLiteral("R$ 150,00"));

    // One scripted yes answers the closing confirmation.
    messages->answers = {true};
    click(&janela, "btnFecharEntrada");
    EXPECT_EQ(messages->confirmations.value(0).text, QStringLiteral("Confirma o Fechamento da Entrada da Troca?"));
    // Closing the entry checks Fechada, shows the exit half, adds the 2 units to stock and creates
    // an exit whose troca column points back to this note.
    EXPECT_TRUE(child<QCheckBox>(&janela, "chkFechada")->isChecked());
    EXPECT_FALSE(child<QWidget>(&janela, "pnlSaida")->isHidden());
    EXPECT_DOUBLE_EQ(stock(1), antes1 + 2);
    ASSERT_EQ(scalar(QStringLiteral("SELECT troca FROM saida WHERE Codigonota = %1").arg(numero(&janela, "edtSaidaCodigonota"))).toInt(), nota);
    EXPECT_EQ(child<QLineEdit>(&janela, "edtSaidaCliente")->text(), QStringLiteral("MARIANA OLIVEIRA SANTOS"));

    escolheProduto("TFrmL_DevolucaoSaida", 2);
    click(&janela, "btnLocalizarProdutoSaida");
    // Only the price is set; the quantity stays 1, as the -1 stock change after closing shows. The
    // difference is exit 100,00 minus entry 150,00, which gives -50,00.
    setCell(child<QTableView>(&janela, "grdSaida"), 3, 100.0);
    QTest::keyClick(child<QTableView>(&janela, "grdSaida"), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(child<QLabel>(&janela, "lblDiferenca")->text(), QStringLiteral("R$ -50,00"));
    // Cleared so that only the message of the calculation is checked.
    messages->shown.clear();
    click(&janela, "btnCalcular");
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Diferença de Valores")});
    // With the store owing the client, no payment species is asked for, so the species box stays
    // hidden.
    EXPECT_TRUE(child<QComboBox>(&janela, "cbEspecie")->isHidden());

    QStringList vale;
    // Captures the printed voucher from the preview dialog's page label, one element per line, and
    // accepts the dialog.
    messages->handlers.insert(QStringLiteral("TextPreviewDialog"), [&vale](QDialog &d) {
        vale = d.findChild<QLabel *>(QStringLiteral("txtPagina"))->text().split(QLatin1Char('\n'));
        return int(QDialog::Accepted);
    });
    messages->answers = {true};
    click(&janela, "btnFecharTroca");
    const int saida = numero(&janela, "edtSaidaCodigonota");
    EXPECT_DOUBLE_EQ(stock(2), antes2 - 1);
    // The voucher holds the 50,00 the store owes, and CodigoNota01 links it to the entry note.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT Valor FROM vales WHERE CodigoNota = %1").arg(saida)).toDouble(), 50.0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT CodigoNota01 FROM vales WHERE CodigoNota = %1").arg(saida)).toInt(), nota);
    // receber.CodigoNota is compared as text here, hence the quotes around the number.
    QSqlQuery receber = db->main().execute(QStringLiteral("SELECT Total, TotalPg, Condicao, Fechada, DataQuitacao FROM receber WHERE CodigoNota = '%1'").arg(saida));
    ASSERT_TRUE(receber.next());
    // Negative because the store owes the client: 100,00 - 150,00.
    EXPECT_DOUBLE_EQ(receber.value(0).toDouble(), -50.0);
    EXPECT_EQ(receber.value(2).toString(), QStringLiteral("TROCA"));
    EXPECT_EQ(receber.value(3).toString(), QStringLiteral("1"));
    // No cash movement when the client pays nothing.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM caixa WHERE CodigoNota = '%1'").arg(saida)).toInt(), 0);
    // Fechada 1, Tipo 2 and Aplicacao TROCA concatenated into one string.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(Fechada, Tipo, Aplicacao) FROM saida WHERE Codigonota = %1").arg(saida)).toString(),
              QStringLiteral("12TROCA"));
    // The voucher as printed from the stored row: 34 lines of 48 columns.
    ASSERT_EQ(vale.size(), 34);
    EXPECT_TRUE(vale.at(7).startsWith(QStringLiteral("Cliente :MARIANA OLIVEIRA SANTOS")));
    // Double-width lines take two columns a character.
    EXPECT_EQ(vale.at(9).trimmed(), QStringLiteral("V A L E   D E   M E R C A D O R I A"));
    // The voucher is numbered by the exit note, not by the entry.
    EXPECT_TRUE(vale.at(11).startsWith(QStringLiteral("Controle: ") + QString::number(saida)));
    EXPECT_EQ(vale.at(13).simplified().remove(QLatin1Char(' ')), QStringLiteral("ValorR$50,00"));

    // Closed halves: no second closing, no deletion.
    messages->shown.clear();
    // Each of the three clicks shows exactly one refusal, in click order; the entry closing and
    // the deletion share the same text.
    click(&janela, "btnFecharTroca");
    click(&janela, "btnFecharEntrada");
    click(&janela, "btnExcluir");
    EXPECT_EQ(messages->texts(), (QStringList{QStringLiteral("Troca já Foi Fechada"), QStringLiteral("Nota já Foi Fechada"),
                                              QStringLiteral("Nota já Foi Fechada")}));
    // The refused deletion leaves the note and the stock it added.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM nota WHERE Codigonota = %1").arg(nota)).toInt(), 1);
    EXPECT_DOUBLE_EQ(stock(1), antes1 + 2);
}

TEST_F(TrocaTest, ClientPayingTheDifferenceGoesToTheShiftsCash)
{
    // Fixes the time of the closing below at 10:15 today.
    sys::FixedClock relogio(QDateTime(QDate::currentDate(), QTime(10, 15)));
    // Opens register 002, shift 1, with opening Controle 9100; the cash row is checked for that
    // opening.
    db->main().execute(QStringLiteral("INSERT INTO abrefechacaixa (Controle, NumCaixa, DataAbertura, UsuarioCaixa, turno, troco) "
                                      "VALUES (9100, '002', CURDATE(), 'CAIXA2', 1, 0)"));
    // Entry 100,00 against exit 130,00: the client pays 30,00, which is 3000 cents.
    const int saida = entradaFechada({{1, 1, 100.0}});
    itemDeSaida(saida, 2, 1, 130.0);
    // Money in today's shift 1 before closing, so the 3000-cent increase can be checked
    // afterwards.
    const Centavos dinheiroAntes = TotaisDoCaixa(LinhasDoCaixa(db->main(), sys::today(), 1), Centavos()).dinheiro;

    // Built with an empty first string; especie is only filled after the refusal below.
    AcertoTroca acerto{QString(), 1, QStringLiteral("ANA PAULA RIBEIRO"), QStringLiteral("GERENTE")};
    acerto.numCaixa = QStringLiteral("002"); // this desktop's register
    // A positive difference needs a species: the closing throws RuleError and leaves the exit
    // open.
    try {
        FechaSaidaTroca(db->main(), saida, acerto, sys::now());
        FAIL() << "closed without the species";
    } catch (const RuleError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Espécie em Branco !!!"));
    }
    // COALESCE makes a never-set Fechada read as 0.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(Fechada, 0) FROM saida WHERE Codigonota = %1").arg(saida)).toInt(), 0);

    acerto.especie = QStringLiteral("DINHEIRO");
    const FechamentoSaida r = FechaSaidaTroca(db->main(), saida, acerto, sys::now());
    // 130,00 - 100,00 = 3000 cents. No voucher is written when the client pays.
    EXPECT_EQ(r.totais.diferenca().valor(), 3000);
    EXPECT_EQ(r.vale, 0);
    QSqlQuery caixa = db->main().execute(QStringLiteral("SELECT Credito, es, Tipo, Especie, NFCancelada, Turno, idAberturaCaixa, NumCaixa, Data "
                                                        "FROM caixa WHERE Controle = %1").arg(r.caixa));
    ASSERT_TRUE(caixa.next());
    // The cash row is an entry (E) of 30,00 in DINHEIRO, not cancelled, in shift 1 of register
    // 002.
    EXPECT_DOUBLE_EQ(caixa.value(0).toDouble(), 30.0);
    EXPECT_EQ(QStringList({caixa.value(1).toString(), caixa.value(2).toString(), caixa.value(3).toString(), caixa.value(4).toString(),
                           caixa.value(5).toString(), caixa.value(7).toString()}),
              QStringList({"E", "CREDITO", "DINHEIRO", "N", "1", "002"}));
    EXPECT_EQ(caixa.value(6).toInt(), 9100);
    // Positive here, where the first test's receber total was negative.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT Total FROM receber WHERE CodigoNota = '%1'").arg(saida)).toDouble(), 30.0);
    // The shift's closing counts the money.
    EXPECT_EQ((TotaisDoCaixa(LinhasDoCaixa(db->main(), sys::today(), 1), Centavos()).dinheiro - dinheiroAntes).valor(), 3000);
}

TEST_F(TrocaTest, EqualTotalsInCentsAndDeletions)
{
    // 0,10 + 0,20 against 0,30: equal, whatever the floating sum says.
    const int saida = entradaFechada({{1, 1, 0.10}, {2, 1, 0.20}});
    // In cents the entry is 10 + 20 = 30 and the exit is 30, so the difference is exactly 0.
    itemDeSaida(saida, 3, 1, 0.30);
    // TotaisDaTroca takes the entry number, read from the exit's troca column, together with the
    // exit number.
    const TotaisTroca t = TotaisDaTroca(db->main(), scalar(QStringLiteral("SELECT troca FROM saida WHERE Codigonota = %1").arg(saida)), saida);
    EXPECT_EQ(t.diferenca().valor(), 0);
    // With no difference an empty AcertoTroca is accepted, and a voucher row of 0,00 is still
    // written; r.vale is its Controle.
    const FechamentoSaida r = FechaSaidaTroca(db->main(), saida, {}, sys::now());
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT Valor FROM vales WHERE Controle = %1").arg(r.vale)).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT Total FROM receber WHERE CodigoNota = '%1'").arg(saida)).toDouble(), 0.0);
    // A second closing of the same exit is refused.
    EXPECT_THROW(FechaSaidaTroca(db->main(), saida, {}, sys::now()), RuleError);

    // An open exit's header goes alone: its items and the stock stay.
    const int outra = entradaFechada({{1, 1, 10.0}});
    itemDeSaida(outra, 2, 1, 10.0);
    const double estoque = stock(2);
    // Deleting an open exit removes only its header: its item row stays, and stock is untouched
    // because only closing moves it.
    ExcluiSaidaTroca(db->main(), outra);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM saida WHERE Codigonota = %1").arg(outra)).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM itenssaida WHERE Codigonota = %1").arg(outra)).toInt(), 1);
    EXPECT_DOUBLE_EQ(stock(2), estoque);
    // A closed exit and a sale that is not an exchange are not deleted here.
    EXPECT_THROW(ExcluiSaidaTroca(db->main(), saida), RuleError);
    // The first exit with no troca link is an ordinary sale from the seed data.
    const int venda = scalar(QStringLiteral("SELECT MIN(Codigonota) FROM saida WHERE troca IS NULL")).toInt();
    EXPECT_THROW(ExcluiSaidaTroca(db->main(), venda), RuleError);
    // The first note whose aplicacao is not TROCA is a purchase; neither deleting nor closing it
    // as an entry is allowed.
    const int compra = scalar(QStringLiteral("SELECT MIN(Codigonota) FROM nota WHERE aplicacao <> 'TROCA'")).toInt();
    EXPECT_THROW(ExcluiEntradaTroca(db->main(), compra), RuleError);
    EXPECT_THROW(FechaEntradaTroca(db->main(), compra), RuleError);
}

} // namespace

namespace {

TEST_F(TrocaTest, EqualSidesRecordAZeroVoucherAndPrintNothing)
{
    TFrmDevolucao janela;
    janela.show();
    QApplication::setActiveWindow(&janela);
    click(&janela, "btnIncluir");
    answerClientPicker(QStringLiteral("MARI"));
    click(&janela, "btnLocalizarCliente");
    child<QTableView>(&janela, "grdEntrada")->setFocus();
    escolheProduto("TFrmL_DevolucaoEntrada", 1);
    click(&janela, "btnLocalizarProdutoEntrada");
    // typeInCell types through the cell editor instead of setting model data; quantity stays 1, so
    // both sides are 100,00.
    typeInCell(child<QTableView>(&janela, "grdEntrada"), 3, QStringLiteral("100"));
    messages->answers = {true};
    click(&janela, "btnFecharEntrada");
    escolheProduto("TFrmL_DevolucaoSaida", 2);
    click(&janela, "btnLocalizarProdutoSaida");
    typeInCell(child<QTableView>(&janela, "grdSaida"), 3, QStringLiteral("100"));
    messages->answers = {true};
    // Cleared so that only dialogs opened by the closing are checked.
    messages->dialogs.clear();
    click(&janela, "btnFecharTroca");
    const int saida = numero(&janela, "edtSaidaCodigonota");
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT Valor FROM vales WHERE CodigoNota = %1").arg(saida)).toDouble(), 0.0);
    EXPECT_FALSE(messages->dialogs.contains(QStringLiteral("TextPreviewDialog"))) << "no voucher of R$ 0,00 is printed";
}

} // namespace

namespace {

TEST_F(TrocaTest, AWindowOpenedBeforeAnotherDesktopClosedAHalfDeletesNoItemOfIt)
{
    TFrmDevolucao janela;
    janela.show();
    QApplication::setActiveWindow(&janela);
    click(&janela, "btnIncluir");
    answerClientPicker(QStringLiteral("MARI"));
    click(&janela, "btnLocalizarCliente");
    child<QTableView>(&janela, "grdEntrada")->setFocus();
    // Kept so the note can be closed behind the window's back.
    const int nota = numero(&janela, "edtControle");
    escolheProduto("TFrmL_DevolucaoEntrada", 1);
    click(&janela, "btnLocalizarProdutoEntrada");
    // Entry worth 300,00 at quantity 1; with the exit at 100,00 the voucher later is 300,00 -
    // 100,00 = 200,00.
    setCell(child<QTableView>(&janela, "grdEntrada"), 3, 300.0);
    QTest::keyClick(child<QTableView>(&janela, "grdEntrada"), Qt::Key_S, Qt::ControlModifier);

    // The entry closed on another desktop: the returned item stays with it.
    const int saida = FechaEntradaTroca(db->main(), nota).codigoSaida;
    // Deleting an item re-reads the stored state and refuses. The item stays, and the window now
    // shows the note closed.
    chooseFromContextMenu(child<QTableView>(&janela, "grdEntrada"), QStringLiteral("Excluir Item"));
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Nota já Foi Fechada")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM itensnota WHERE Codigonota = %1").arg(nota)).toInt(), 1);
    EXPECT_TRUE(child<QCheckBox>(&janela, "chkFechada")->isChecked());

    // The same for the exit half closed elsewhere while this window shows it open.
    vaiParaSaida(&janela, saida);
    // The exit half gets an item while still open, then is closed behind the window below.
    escolheProduto("TFrmL_DevolucaoSaida", 2);
    click(&janela, "btnLocalizarProdutoSaida");
    setCell(child<QTableView>(&janela, "grdSaida"), 3, 100.0);
    QTest::keyClick(child<QTableView>(&janela, "grdSaida"), Qt::Key_S, Qt::ControlModifier);
    const FechamentoSaida fechamento = FechaSaidaTroca(db->main(), saida, {}, sys::now());
    messages->shown.clear();
    // The exit grid's deletion is refused with the exchange's own message, and its item stays.
    chooseFromContextMenu(child<QTableView>(&janela, "grdSaida"), QStringLiteral("Excluir"));
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Troca já Foi Fechada")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM itenssaida WHERE Codigonota = %1").arg(saida)).toInt(), 1);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT Valor FROM vales WHERE Controle = %1").arg(fechamento.vale)).toDouble(), 200.0);
}

} // namespace

namespace {

TEST_F(TrocaTest, AWindowOpeningOverTheItemsSavesNothing)
{
    // The exit comes from an entry worth 50,00 and has no items yet.
    const int saida = entradaFechada({{1, 1, 50.0}});
    TFrmDevolucao janela;
    janela.show();
    QApplication::setActiveWindow(&janela);
    vaiParaSaida(&janela, saida);
    // With real windows, the search dialog opens on screen over the grid, taking focus from it as
    // in normal use.
    messages->realWindows = true;
    escolheProduto("TFrmL_DevolucaoSaida", 1);
    // F2 in the exit grid opens the product search and fills a new, unsaved row with product 1.
    QTest::keyClick(child<QTableView>(&janela, "grdSaida"), Qt::Key_F2);
    ASSERT_EQ(child<QTableView>(&janela, "grdSaida")->model()->rowCount(), 1); // the item being typed

    // Searching again for the row being typed changes its product: the search
    // window opening over the grid saves nothing.
    escolheProduto("TFrmL_DevolucaoSaida", 2);
    // A second F2 on the same row replaces its product; the row is still not written to
    // itenssaida.
    QTest::keyClick(child<QTableView>(&janela, "grdSaida"), Qt::Key_F2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM itenssaida WHERE Codigonota = %1").arg(saida)).toInt(), 0);
    ASSERT_EQ(columnTexts(child<QTableView>(&janela, "grdSaida"), QStringLiteral("Codigo")), QStringList{QStringLiteral("2")}); // still one row, now product 2
    // Ctrl+S stores the single row with product 2, and no message is shown along the way.
    QTest::keyClick(child<QTableView>(&janela, "grdSaida"), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(scalar(QStringLiteral("SELECT GROUP_CONCAT(Codigoproduto) FROM itenssaida WHERE Codigonota = %1").arg(saida)).toString(),
              QStringLiteral("2"));
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(QLatin1Char('|')).toStdString();
}

} // namespace
