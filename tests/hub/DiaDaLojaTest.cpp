// The store's day from the program's own start, driven only through the main
// window's menus, buttons and keys and the windows they open.
#include "finance/uCadastroCaixa.h"
#include "finance/uCadastroPagar.h"
#include "finance/uCadastroReceber.h"
#include "movements/uCancelamento.h"
#include "registers/ProgramasDeCadastro.h"
#include "shell/uPrincipal.h"
#include "tests/support/ProgramasNoProcesso.h"
#include "platform/system/Clock.h"
#include "tests/support/ProgramaFixture.h"
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

using DiaDaLojaTest = ProgramaFixture;

TEST_F(DiaDaLojaTest, UmDiaDaLojaPeloProgramaTodo)
{
    // 1. Yesterday's register of this shift left open: the start closes it and leads out.
    db->main().execute(QStringLiteral("INSERT INTO abrefechacaixa (NumCaixa, DataAbertura, HoraAbertura, UsuarioCaixa, turno, maquina, troco) "
                                      "VALUES ('001', :ontem, '08:00:00', 'CAIXA', 1, 'BALCAO', 50)"),
                       {{QStringLiteral("ontem"), hoje.addDays(-1)}});
    // Each previous-day register row has its matching cash-book entry for the 50 float. The forced
    // closing then has a movement to print, and the receipt checked below shows it on its TROCO
    // line.
    db->main().execute(QStringLiteral("INSERT INTO caixa (es, Especie, troco, Credito, Data, Hora, Turno, NFCancelada, Descricao) "
                                      "VALUES ('E', 'AD.TROCO', 50, 0, :ontem, '08:00:00', '1', 'N', 'ABERTURA')"),
                       {{QStringLiteral("ontem"), hoje.addDays(-1)}});
    // The start opens the closing window by itself. The handler presses its closing button and
    // hands back the dialog's own result, so the start's flow decides what follows.
    messages->handlers.insert(QStringLiteral("TFechamentoCaixa"), [](QDialog &d) {
        click(&d, "btnFechamento");
        return d.result();
    });
    // An open register from an earlier day makes inicia return false: after the forced closing the
    // program leads out through TfrmSair and never reaches sign-in.
    EXPECT_FALSE(inicia()) << "the program ends after the forced closing";
    ASSERT_FALSE(messages->shown.isEmpty());
    EXPECT_EQ(messages->shown.first().title, QStringLiteral("Qox Sistemas, Atenção !!!"));
    EXPECT_EQ(messages->shown.first().text, QStringLiteral("O Caixa não foi Fechado  !!!"));
    EXPECT_TRUE(messages->dialogs.contains(QStringLiteral("TFechamentoCaixa"))) << messages->dialogs.join(' ').toStdString();
    EXPECT_TRUE(messages->dialogs.contains(QStringLiteral("TfrmSair")));
    // The closing date is the day the register was opened (yesterday), not today.
    EXPECT_EQ(valor(db->main(), QStringLiteral("SELECT DataFechamento FROM abrefechacaixa")).toDate(), hoje.addDays(-1));
    // The forced closing prints exactly one receipt. Steps 2 to 4 never clear this list again, so
    // the single printout expected in step 5 also requires those steps to print nothing.
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_TRUE(impressos.first().contains(QStringLiteral("TROCO                R$"))) << impressos.first().toStdString();

    // The morning's opening of today, as the cash-register program writes it.
    db->main().execute(QStringLiteral("INSERT INTO abrefechacaixa (NumCaixa, DataAbertura, HoraAbertura, UsuarioCaixa, turno, maquina, troco) "
                                      "VALUES ('001', :hoje, '08:00:00', 'CAIXA', 1, 'BALCAO', 0)"),
                       {{QStringLiteral("hoje"), hoje}});
    // Condition 9 has Quantidade 1 and Entrada 'S', so a sale under it splits into a down payment
    // plus one instalment. That gives the two receber rows and two cheque rows checked after the
    // sale.
    db->main().execute(QStringLiteral("INSERT INTO parcela (CodigoParcela, Descparcela, Quantidade, Entrada, Aplicacao, Especie) "
                                      "VALUES (9, 'CHEQUE 1+1', 1, 'S', 'CHEQUE', 'CHEQUE')"));

    // 2. A cheque sale at the counter, signed in as CAIXA.
    messages->shown.clear();
    // Cleared here and not again before step 5, so any printout from the sale, the exchange or the
    // clock punches would break step 5's count of one.
    impressos.clear();
    // Today's open register, inserted above, lets the start go on to sign-in this time.
    ASSERT_TRUE(inicia());
    entraComo(QStringLiteral("CAIXA"), QStringLiteral("4321"));
    int numeroVenda = 0;
    // Queues MARIA as the answer for the client search that btnLocalizarCliente opens inside the
    // quote.
    answerClientPicker(QStringLiteral("MARIA"));
    messages->handlers.insert(QStringLiteral("TfrmSaida10ParcelaSEntrada"), [&](QDialog &d) {
        ativa(d);
        click(&d, "btnIncluir");
        auto *funcionario = d.findChild<QComboBox *>(QStringLiteral("cbFuncionario"));
        funcionario->setFocus();
        // One Down key moves the employee box off the entry it starts on, using the keyboard as a
        // user would.
        QTest::keyClick(funcionario, Qt::Key_Down);
        click(&d, "btnLocalizarCliente");
        // The client picker has closed, so the quote is activated again before its boxes are used.
        ativa(d);
        auto *condicao = d.findChild<QComboBox *>(QStringLiteral("cbParcela"));
        // The condition is chosen with the mouse. The cheque boxes only become visible after this
        // choice, which the next check relies on.
        escolheComMouse(condicao, QStringLiteral("CHEQUE 1+1"));
        EXPECT_EQ(condicao->currentText(), QStringLiteral("CHEQUE 1+1")) << messages->texts().join(" | ").toStdString();
        auto *banco = d.findChild<QLineEdit *>(QStringLiteral("edtBanco"));
        EXPECT_TRUE(banco->isVisible()) << "the cheque boxes follow the condition chosen with the mouse";
        type(banco, QStringLiteral("banco do sul"));
        type(d.findChild<QLineEdit *>(QStringLiteral("edtAgencia")), QStringLiteral("0042"));
        type(d.findChild<QLineEdit *>(QStringLiteral("edtConta")), QStringLiteral("1234-5"));
        type(d.findChild<QLineEdit *>(QStringLiteral("edtCheque")), QStringLiteral("000777"));
        type(d.findChild<QLineEdit *>(QStringLiteral("edtCpf")), QStringLiteral("111.444.777-35"));
        // Item columns: 0 is the product code and 2 the quantity. Each pass adds a new row first
        // with btnIncluirItem.
        auto *itens = d.findChild<QTableView *>(QStringLiteral("grdItens"));
        // Three items: 2 x product 1, 1 x product 2, and 3 x product 3 whose stock is 1.
        for (const auto &[codigo, quantidade] : QList<QPair<QString, QString>>{{"1", "2"}, {"2", "1"}, {"3", "3"}}) {
            click(&d, "btnIncluirItem");
            typeInCell(itens, 0, codigo);
            typeInCell(itens, 2, quantidade);
        }
        // Asking for 3 of product 3 with 1 in stock shows this warning but, as the stock check
        // after the sale shows, does not stop the item.
        EXPECT_TRUE(messages->texts().contains(QStringLiteral("Quantidade em Estoque é:1"))) << messages->texts().join(" | ").toStdString();
        // Queued yes for the confirmation that btnFinalizar asks before closing the quote.
        messages->answers << true;
        click(&d, "btnFinalizar");
        // The quote number is read before btnIncluir, which empties this box for the next quote.
        numeroVenda = d.findChild<QLineEdit *>(QStringLiteral("edtCodigonota"))->text().toInt();
        // Typing into the closed quote says so; "Incluir" starts the next one.
        messages->shown.clear();
        // Any typing into the closed quote must produce only this one message, so the list was
        // cleared just before.
        QTest::keyClicks(d.findChild<QLineEdit *>(QStringLiteral("edtCodigoFuncionario")), QStringLiteral("2"));
        EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Orçamento Fechado !")});
        click(&d, "btnIncluir");
        EXPECT_TRUE(d.findChild<QLineEdit *>(QStringLiteral("edtCodigonota"))->text().isEmpty());
        click(&d, "btnFechar");
        return int(QDialog::Rejected);
    });
    // The quote window hangs directly on the top-level "&Relatorios" menu item.
    clicaMenu({QStringLiteral("&Relatorios")});
    ASSERT_TRUE(messages->dialogs.contains(QStringLiteral("TfrmSaida10ParcelaSEntrada"))) << messages->dialogs.join(' ').toStdString();
    ASSERT_GT(numeroVenda, 0);
    const QString nota = QString::number(numeroVenda);
    // 2 x 199,90 + 249,90 + 3 x 139,90 = 1069,40: a down payment and one instalment of 534,70.
    QSqlQuery saida = db->main().execute(QStringLiteral("SELECT Fechada, Total, Aplicacao, Codigocliente, turno FROM saida WHERE Codigonota = :n"),
                                         {{QStringLiteral("n"), numeroVenda}});
    // Fechada 1 marks the quote as closed. Turno is stored as text, hence the comparison with "1".
    ASSERT_TRUE(saida.next());
    EXPECT_EQ(saida.value(0).toInt(), 1);
    EXPECT_DOUBLE_EQ(saida.value(1).toDouble(), 1069.40);
    EXPECT_EQ(saida.value(2).toString(), QStringLiteral("CHEQUE"));
    EXPECT_FALSE(saida.value(3).isNull()) << "the client chosen in the picker";
    EXPECT_EQ(saida.value(4).toString(), QStringLiteral("1"));
    // GROUP_CONCAT joins each row's pieces and separates rows with commas. With the 1069,40 total
    // split in two, the result reads "<nota>Entr.=534.7,<nota>/1=534.7".
    EXPECT_EQ(valor(db->main(), QStringLiteral("SELECT GROUP_CONCAT(Controles, '=', Valor ORDER BY Controle) FROM receber WHERE CodigoNota = '%1'")
                                    .arg(nota))
                  .toString(),
              nota + QStringLiteral("Entr.=534.7,") + nota + QStringLiteral("/1=534.7"));
    // One cheque row per part of the sale (down payment and instalment), both with the bank name
    // stored upper-cased.
    EXPECT_EQ(valor(db->main(), QStringLiteral("SELECT GROUP_CONCAT(Banco, '|', Cheque, '|', Cpf ORDER BY Contador) FROM cheque WHERE Codigonota = %1")
                                    .arg(nota))
                  .toString(),
              QStringLiteral("BANCO DO SUL|000777|111.444.777-35,BANCO DO SUL|000777|111.444.777-35"));
    // Product 3 started at 1 and 3 were sold: 1 - 3 = -2, so the stock warning did not cap the
    // quantity.
    EXPECT_DOUBLE_EQ(valor(db->main(), QStringLiteral("SELECT Quantidade FROM produto WHERE CodigoProduto = 3")).toDouble(), -2);
    // The sale also stamps the client's last purchase date with today.
    EXPECT_EQ(valor(db->main(), QStringLiteral("SELECT Datacompra FROM cliente c JOIN saida s ON s.Codigocliente = c.Codigocliente "
                                               "WHERE s.Codigonota = %1").arg(nota))
                  .toDate(),
              hoje);
    // Only the down payment reaches the cash book: 534,70, not the 1069,40 total. The row is tied
    // to the open register by idAberturaCaixa and NumCaixa 001.
    QSqlQuery caixa = db->main().execute(QStringLiteral("SELECT es, Especie, Credito, Descricao, Turno, NFCancelada, idAberturaCaixa, NumCaixa "
                                                        "FROM caixa WHERE CodigoNota = :n"),
                                         {{QStringLiteral("n"), nota}});
    ASSERT_TRUE(caixa.next()) << "the down payment reaches the cash book";
    EXPECT_EQ(caixa.value(0).toString(), QStringLiteral("E"));
    EXPECT_EQ(caixa.value(1).toString(), QStringLiteral("CHEQUE"));
    EXPECT_DOUBLE_EQ(caixa.value(2).toDouble(), 534.70);
    EXPECT_EQ(caixa.value(3).toString(), QStringLiteral("VENDA ") + nota);
    EXPECT_EQ(caixa.value(4).toString(), QStringLiteral("1"));
    EXPECT_EQ(caixa.value(5).toString(), QStringLiteral("N"));
    EXPECT_FALSE(caixa.value(6).isNull());
    EXPECT_EQ(caixa.value(7).toString(), QStringLiteral("001"));

    // 3. As GERENTE: an exchange where the client returns one item and takes two, typed in the grids.
    ASSERT_TRUE(inicia());
    entraComo(QStringLiteral("GERENTE"), QStringLiteral("1234"));
    // Stocks are read before the exchange so the checks after it are relative and do not depend on
    // the demo data's starting quantities.
    const double estoque4 = valor(db->main(), QStringLiteral("SELECT Quantidade FROM produto WHERE CodigoProduto = 4")).toDouble();
    const double estoque1 = valor(db->main(), QStringLiteral("SELECT Quantidade FROM produto WHERE CodigoProduto = 1")).toDouble();
    // Registers a handler for a product lookup window that types the code and confirms. The code
    // is captured by value because the handler runs later, after the loop below has moved on to
    // the next code.
    auto produtoDeCodigo = [this](const char *janela, int codigo) {
        messages->handlers.insert(QLatin1String(janela), [codigo](QDialog &d) {
            ativa(d);
            QTest::keyClicks(d.findChild<QLineEdit *>(QStringLiteral("edtPesquisa")), QString::number(codigo));
            click(&d, "btnOk");
            return d.result();
        });
    };
    int numeroTroca = 0;
    // Drives the exchange: the returned item on the entry grid, then the taken items on the exit
    // grid, then the difference paid in cash.
    messages->handlers.insert(QStringLiteral("TFrmDevolucao"), [&](QDialog &d) {
        ativa(d);
        click(&d, "btnIncluir");
        click(&d, "btnLocalizarCliente");
        ativa(d);
        auto *entrada = d.findChild<QTableView *>(QStringLiteral("grdEntrada"));
        entrada->setFocus(); // the note is saved for its number
        // The lookup handler must be in place before the button is clicked, since the lookup
        // window opens and is answered inside the click.
        produtoDeCodigo("TFrmL_DevolucaoEntrada", 4);
        click(&d, "btnLocalizarProdutoEntrada");
        ativa(d);
        // Entry columns 2 and 3 are quantity and price: 1 returned at 300.
        typeInCell(entrada, 2, QStringLiteral("1"));
        typeInCell(entrada, 3, QStringLiteral("300"));
        // Queued yes for the question asked when the returned side is closed.
        messages->answers << true;
        click(&d, "btnFecharEntrada");
        auto *saida = d.findChild<QTableView *>(QStringLiteral("grdSaida"));
        // Taken: 2 x 150 + 1 x 100 = 400. Less the 300 returned, the client owes 100, the figure
        // shown in lblDiferenca after btnCalcular.
        for (const auto &[codigo, quantidade, preco] : QList<std::tuple<int, QString, QString>>{{1, "2", "150"}, {2, "1", "100"}}) {
            produtoDeCodigo("TFrmL_DevolucaoSaida", codigo);
            click(&d, "btnLocalizarProdutoSaida");
            ativa(d);
            typeInCell(saida, 2, quantidade);
            typeInCell(saida, 3, preco);
        }
        click(&d, "btnCalcular");
        EXPECT_EQ(d.findChild<QLabel *>(QStringLiteral("lblDiferenca"))->text(), QStringLiteral("R$ 100,00"));
        auto *funcionario = d.findChild<QComboBox *>(QStringLiteral("cbFuncionario"));
        auto *especie = d.findChild<QComboBox *>(QStringLiteral("cbEspecie"));
        // Employee and payment-type boxes only show once a difference is owed, so both must be
        // visible before they are chosen.
        EXPECT_TRUE(funcionario->isVisible() && especie->isVisible());
        escolheComMouse(funcionario, funcionario->itemText(0));
        // DINHEIRO makes the 100 a cash credit, found below as the CREDITO row DINHEIRO=100.
        escolheComMouse(especie, QStringLiteral("DINHEIRO"));
        messages->answers << true;
        click(&d, "btnFecharTroca");
        // The exchange's number is read before the form is closed, while its box still holds it.
        numeroTroca = d.findChild<QLineEdit *>(QStringLiteral("edtSaidaCodigonota"))->text().toInt();
        click(&d, "btnFecharFormulario");
        return int(QDialog::Rejected);
    });
    clicaMenu({QStringLiteral("&Utilitários"), QStringLiteral("&Troca de Produtos")});
    ASSERT_TRUE(messages->dialogs.contains(QStringLiteral("TFrmDevolucao"))) << messages->dialogs.join(' ').toStdString();
    // The returned product 4 goes back into stock (+1) and the taken product 1 leaves it (-2).
    EXPECT_DOUBLE_EQ(valor(db->main(), QStringLiteral("SELECT Quantidade FROM produto WHERE CodigoProduto = 4")).toDouble(), estoque4 + 1);
    EXPECT_DOUBLE_EQ(valor(db->main(), QStringLiteral("SELECT Quantidade FROM produto WHERE CodigoProduto = 1")).toDouble(), estoque1 - 2);
    const QVariant trocaNoCaixa = valor(db->main(), QStringLiteral("SELECT CONCAT(Especie, '=', Credito) FROM caixa WHERE Tipo = 'CREDITO' "
                                                                   "AND Data = CURDATE()"));
    EXPECT_EQ(trocaNoCaixa.toString(), QStringLiteral("DINHEIRO=100"));
    // The difference is also recorded as one receivable with condition TROCA and total 100.
    EXPECT_EQ(valor(db->main(), QStringLiteral("SELECT COUNT(*) FROM receber WHERE Condicao = 'TROCA' AND Total = 100")).toInt(), 1);
    EXPECT_EQ(valor(db->main(), QStringLiteral("SELECT COUNT(*) FROM vales")).toInt(), 0) << "the client paid: no voucher";

    // 4. Two employees clock in and out; a corrected hour is typed and kept.
    messages->handlers.insert(QStringLiteral("TFrmPontootica"), [&](QDialog &d) {
        // Each punch is made with the program clock set to its hour. Four punches give two per
        // employee: codes 1111 and 2222 at 08:00/12:00 and 08:05/12:10.
        ativa(d);
        auto *senha = d.findChild<QLineEdit *>(QStringLiteral("edtSenha"));
        for (const auto &[hora, codigo] : QList<QPair<QTime, QString>>{{QTime(8, 0), "1111"}, {QTime(8, 5), "2222"},
                                                                       {QTime(12, 0), "1111"}, {QTime(12, 10), "2222"}}) {
            // The clock callback captures the day and hour by value, because it outlives this loop
            // iteration.
            sys::setClock([dia = hoje, hora] { return QDateTime(dia, hora); });
            type(senha, codigo);
            click(&d, "btnLocalizar");
        }
        // The clock goes back to today before the correction window is opened from btnAlteracao.
        relogio(hoje);
        click(&d, "btnAlteracao");
        return int(QDialog::Rejected);
    });
    messages->handlers.insert(QStringLiteral("TFrmAlteracaoPonto"), [&](QDialog &d) {
        ativa(d);
        auto *funcionario = d.findChild<QComboBox *>(QStringLiteral("cbFuncionario"));
        funcionario->setFocus();
        // The employee with data 1 is reached with Up/Down keys only, stepping towards its index
        // until it is current.
        const int indice = funcionario->findData(1);
        while (funcionario->currentIndex() != indice)
            QTest::keyClick(funcionario, funcionario->currentIndex() < indice ? Qt::Key_Down : Qt::Key_Up);
        click(&d, "btnPesquisa");
        auto *grade = d.findChild<QTableView *>(QStringLiteral("grdPonto"));
        // Cell (0, 3) is made current so the typed hour replaces employee 1's first punch, 08:00.
        grade->setCurrentIndex(grade->model()->index(0, 3));
        typeInCell(grade, 3, QStringLiteral("07:55:00"));
        QTest::keyClick(grade, Qt::Key_Down); // leaving the row keeps it
        return int(QDialog::Rejected);
    });
    // The punch-clock window is opened from the main window's toolbar button, not from a menu.
    QTest::mouseClick(hub->principal().findChild<QToolButton *>(QStringLiteral("btnPonto")), Qt::LeftButton);
    ASSERT_TRUE(messages->dialogs.contains(QStringLiteral("TFrmAlteracaoPonto"))) << messages->dialogs.join(' ').toStdString();
    // Ordered by employee then hour, only employee 1's first punch changed, from 08:00 to 07:55.
    // Employee 2's hours are as punched.
    EXPECT_EQ(valor(db->main(), QStringLiteral("SELECT GROUP_CONCAT(codigofuncionario, '@', hora ORDER BY codigofuncionario, hora) FROM ponto "
                                               "WHERE data = CURDATE()"))
                  .toString(),
              QStringLiteral("1@07:55:00,1@12:00:00,2@08:05:00,2@12:10:00"));

    // 5. The next day's start finds today's register open and closes it with the day's money.
    messages->shown.clear();
    // Moving the clock to tomorrow makes today's open register belong to an earlier day, the same
    // situation as step 1.
    relogio(hoje.addDays(1));
    EXPECT_FALSE(inicia());
    // No register is left without a closing date after the forced closing.
    EXPECT_EQ(valor(db->main(), QStringLiteral("SELECT COUNT(*) FROM abrefechacaixa WHERE DataFechamento IS NULL")).toInt(), 0);
    ASSERT_EQ(impressos.size(), 1);
    const QString fechamento = impressos.first();
    // The closing receipt lists the sale by its number and totals the day's cheque and cash
    // entries. The dotted leaders and R$ padding are matched with regular expressions.
    EXPECT_TRUE(fechamento.contains(QStringLiteral("VENDA ") + nota)) << fechamento.toStdString();
    EXPECT_TRUE(fechamento.contains(QRegularExpression(QStringLiteral("ENTRADA DE CHEQUE\\.+R\\$ +534,70")))) << fechamento.toStdString();
    EXPECT_TRUE(fechamento.contains(QRegularExpression(QStringLiteral("ENTRADA DE DINHEIRO\\.+R\\$ +100,00")))) << fechamento.toStdString();
    // The closed register row stores the cheque total, the down payment of 534,70.
    EXPECT_DOUBLE_EQ(valor(db->main(), QStringLiteral("SELECT TotalCheque FROM abrefechacaixa WHERE DataAbertura = CURDATE()")).toDouble(),
                     534.70);
}

// The suite's money programs reached from the running hub, started by its
// buttons and menu with the signed-in user, one after the other.
TEST_F(DiaDaLojaTest, OsProgramasDoDinheiroPelosBotoesEMenusDoHub)
{
    // Each program installed under an exe name runs inside this process. lancados records each
    // launch line and conduz is run on the launched main window.
    ProgramasNoProcesso programas;
    // Only these three programs are installed here. The others answer with a "não instalado"
    // message, as the rights table in DireitosTest shows.
    programas.instala(QStringLiteral("CadastroCaixa.exe"), TFrmCadastroCaixa::programa());
    programas.instala(QStringLiteral("CadastroReceber.exe"), TFrmCadastroReceber::programa());
    programas.instala(QStringLiteral("Cancelamento.exe"), TFrmCancelamento::programa());
    ASSERT_TRUE(inicia());
    entraComo(QStringLiteral("CAIXA"), QStringLiteral("4321"));
    // The main window reference is kept across these steps; a new reference is taken only after
    // the program is started again.
    TfrmPrincipal &principal = hub->principal();

    // "Caixa" with the mouse: the register opened with 100,00 in the program.
    messages->handlers.insert(QStringLiteral("TFrmAbreCaixa"), [](QDialog &d) {
        // The opening window's float box is overwritten with selectAll and confirmed with Return.
        auto *troco = d.findChild<QLineEdit *>(QStringLiteral("edtTroco"));
        troco->selectAll();
        QTest::keyClicks(troco, QStringLiteral("100,00"));
        QTest::keyClick(troco, Qt::Key_Return);
        return d.result();
    });
    QString situacao;
    // Clicking btnAbrir in the launched program opens TFrmAbreCaixa, answered by the handler
    // above. The status label is read after it closes.
    programas.conduz = [&situacao](QMainWindow &janela) {
        ativa(janela);
        QTest::mouseClick(janela.findChild<QToolButton *>(QStringLiteral("btnAbrir")), Qt::LeftButton);
        situacao = janela.findChild<QLabel *>(QStringLiteral("lblSituacao"))->text();
    };
    QTest::mouseClick(principal.botao(QStringLiteral("btnCaixa")), Qt::LeftButton);
    // A launch line is the exe name, the fixed QOXsistemas argument and the signed-in user.
    EXPECT_EQ(programas.lancados, QStringList{QStringLiteral("CadastroCaixa.exe QOXsistemas CAIXA")});
    EXPECT_TRUE(situacao.startsWith(QStringLiteral("Caixa 001 ABERTO"))) << situacao.toStdString();
    // The register is opened by CAIXA with troco 100, stored as a plain number.
    EXPECT_EQ(valor(db->main(), QStringLiteral("SELECT CONCAT(UsuarioCaixa, '|', troco) FROM abrefechacaixa WHERE DataFechamento IS NULL")).toString(),
              QStringLiteral("CAIXA|100"));

    // Alt+R: the receivables program finds a demo client's open instalments.
    int parcelas = -1;
    programas.conduz = [&parcelas](QMainWindow &janela) {
        ativa(janela);
        auto *busca = janela.findChild<QLineEdit *>(QStringLiteral("edtBusca"));
        QTest::keyClicks(busca, QStringLiteral("MARIA"));
        QTest::keyClick(busca, Qt::Key_Return);
        parcelas = janela.findChild<QTableWidget *>(QStringLiteral("grdParcelas"))->rowCount();
    };
    ativa(principal);
    // Alt+R runs the receivables button of the main window.
    QTest::keyClick(&principal, Qt::Key_R, Qt::AltModifier);
    ASSERT_EQ(programas.lancados.size(), 2);
    EXPECT_EQ(programas.lancados.last(), QStringLiteral("CadastroReceber.exe QOXsistemas CAIXA"));
    EXPECT_GT(parcelas, 0);

    // The cancellation is not CAIXA's: the hub refuses before launching it.
    messages->dialogs.clear();
    // CAIXA is refused the cancellation, so no launch is recorded: the count stays at 2.
    clicaMenu({QStringLiteral("&Utilitários"), QStringLiteral("Cancelamento de &Vendas")});
    EXPECT_TRUE(messages->dialogs.contains(QStringLiteral("TfrmAcessoNegado"))) << messages->dialogs.join(' ').toStdString();
    EXPECT_EQ(programas.lancados.size(), 2);

    // The hub goes on as before: "Caixa" again finds the register open.
    programas.conduz = [&situacao](QMainWindow &janela) { situacao = janela.findChild<QLabel *>(QStringLiteral("lblSituacao"))->text(); };
    QTest::mouseClick(principal.botao(QStringLiteral("btnCaixa")), Qt::LeftButton);
    EXPECT_EQ(programas.lancados.size(), 3);
    EXPECT_TRUE(situacao.startsWith(QStringLiteral("Caixa 001 ABERTO"))) << situacao.toStdString();

    // The manager reaches the cancellation from the menu.
    ASSERT_TRUE(inicia());
    entraComo(QStringLiteral("GERENTE"), QStringLiteral("1234"));
    QString janelaAberta;
    programas.conduz = [&janelaAberta](QMainWindow &janela) { janelaAberta = janela.objectName(); };
    clicaMenu({QStringLiteral("&Utilitários"), QStringLiteral("Cancelamento de &Vendas")});
    EXPECT_EQ(programas.lancados.last(), QStringLiteral("Cancelamento.exe QOXsistemas GERENTE"));
    EXPECT_EQ(janelaAberta, QStringLiteral("TFrmCancelamento"));
}

TEST_F(DiaDaLojaTest, OsProgramasDoEscritorioPelosBotoesEMenusDoHub)
{
    ProgramasNoProcesso programas;
    programas.instala(QStringLiteral("CadastroPagar.exe"), TFrmCadastroPagar::programa());
    // The register programs are built from the hub's own register windows, as the window names
    // checked below confirm.
    programas.instala(QStringLiteral("CadastroCliente.exe"), ProgramaCadastroCliente());
    programas.instala(QStringLiteral("CadastroProdutoNaoFiscal.exe"), ProgramaCadastroProdutoGeral({}));
    ASSERT_TRUE(inicia());
    entraComo(QStringLiteral("GERENTE"), QStringLiteral("1234"));
    TfrmPrincipal &principal = hub->principal();

    // Alt+P: the manager enters the light bill in the payables program and pays it from the register.
    messages->handlers.insert(QStringLiteral("TFrmContaPagar"), [](QDialog &d) {
        ativa(d);
        // The bill is entered by keyboard: Down and Return pick the supplier. Each later Return
        // moves focus to the next field, so every key goes to the widget that has focus at that
        // moment.
        auto *fornecedor = d.findChild<QComboBox *>(QStringLiteral("cboFornecedor"));
        fornecedor->setFocus();
        QTest::keyClick(fornecedor, Qt::Key_Down);
        QTest::keyClick(fornecedor, Qt::Key_Return);
        // The note is typed as "luz03". It is found below stored as "LUZ03/1", upper-cased and
        // with its instalment number.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("luz03"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // issue date as it is
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // due date as it is
        // The value is typed with a comma decimal separator.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("312,45"));
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("btnConfirmar")), Qt::LeftButton);
        return d.result();
    });
    messages->handlers.insert(QStringLiteral("TFrmPagamento"), [](QDialog &d) {
        // The payment window is confirmed as it opens, with no changes.
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("btnConfirmar")), Qt::LeftButton);
        return d.result();
    });
    QStringList contas;
    programas.conduz = [&contas](QMainWindow &janela) {
        ativa(janela);
        QTest::keyClick(&janela, Qt::Key_I, Qt::AltModifier);
        auto *grade = janela.findChild<QTableWidget *>(QStringLiteral("grdContas"));
        // Column 1 holds the note and column 4 the value. The matching row is selected so that
        // Alt+P pays it.
        for (int r = 0; r < grade->rowCount(); ++r)
            if (grade->item(r, 1)->text() == QLatin1String("LUZ03/1")) {
                grade->selectRow(r);
                contas << grade->item(r, 4)->text();
            }
        // The program window is activated again after the entry window closed, so Alt+P reaches
        // it.
        ativa(janela);
        QTest::keyClick(&janela, Qt::Key_P, Qt::AltModifier);
    };
    ativa(principal);
    // GERENTE holds the payables right, so Alt+P launches the program rather than the denial
    // window.
    QTest::keyClick(&principal, Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(programas.lancados, QStringList{QStringLiteral("CadastroPagar.exe QOXsistemas GERENTE")});
    EXPECT_EQ(contas, QStringList{QStringLiteral("312,45")}) << messages->texts().join(u'|').toStdString() << messages->dialogs.join(u'|').toStdString();
    // The payment's cash-book row is found by its "PAGTO <note>" description. Totalpg and Debito
    // both hold 312.45. COALESCE turns a null CodigoNota into the empty text at the end of the
    // expected value.
    EXPECT_EQ(valor(db->main(), QStringLiteral("SELECT CONCAT(p.totalpg, '|', c.Debito, '|', COALESCE(c.CodigoNota, '')) FROM pagar p "
                                               "JOIN caixa c ON c.Descricao LIKE CONCAT('PAGTO ', p.Nota, '%') WHERE p.Nota = 'LUZ03/1'"))
                  .toString(),
              QStringLiteral("312.45|312.45|"))
        << messages->texts().join(u'|').toStdString() << messages->dialogs.join(u'|').toStdString();

    // "&Cliente" and "Produto &Geral": the register programs show the hub's own register windows.
    QStringList janelas;
    // Each launch records its central widget's object name and its window title.
    programas.conduz = [&janelas](QMainWindow &janela) { janelas << janela.centralWidget()->objectName() + QLatin1Char('|') + janela.windowTitle(); };
    QTest::mouseClick(principal.botao(QStringLiteral("btnCliente")), Qt::LeftButton);
    QTest::mouseClick(principal.botao(QStringLiteral("btnProdutoGeral")), Qt::LeftButton);
    EXPECT_EQ(janelas, (QStringList{QStringLiteral("TfrmCliente|Cadastro de Cliente"), QStringLiteral("TfrmProduto|Cadastro de Produtos Geral")}));
    // mid(1) skips the payables launch recorded first.
    EXPECT_EQ(programas.lancados.mid(1), (QStringList{QStringLiteral("CadastroCliente.exe QOXsistemas GERENTE"),
                                                      QStringLiteral("CadastroProdutoNaoFiscal.exe QOXsistemas GERENTE")}));
}

} // namespace
