/*
 * Drives the finance registration windows through their widgets. It covers payment conditions
 * (TfrmParcelas), card types (TfrmTipoCartao), card receipts and their search dialog (TfrmCarto,
 * TfrmL_Cartao), bank accounts (TFrmConta) and the current-account statement (TFrmContaCorrente)
 * with its period report. Each test opens a window, clicks named children, types into fields and
 * then reads the database back to see what was stored. Message boxes and dialogs go through the
 * fixture's messages object, which records them and answers through registered handlers.
 */
#include "common/Funcoes.h"
#include "common/Permissao.h"
#include "finance/RegistraJanelas.h"
#include "finance/UCaixaRelatorio2OP02.h"
#include "finance/uCarto.h"
#include "finance/uConta.h"
#include "finance/uParcelas.h"
#include "finance/uTipoCartao.h"
#include "platform/ui/RegisterToolbars.h"
#include "platform/ui/SearchBox.h"
#include "tests/support/HubFixture.h"
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QCheckBox>

namespace {

// Fixture granting full rights before each test, with a shorthand for single-value queries.
class PagamentosTest : public HubFixture
{
protected:
    // Sets "S" in all ten positions for CPG, TCO, CMOC and CHQ, so every button works. A test that
    // checks refusals narrows a group afterwards.
    void SetUp() override
    {
        HubFixture::SetUp();
        for (const char *grupo : {"CPG", "TCO", "CMOC", "CHQ"})
            permissoes::set(QLatin1String(grupo), QStringLiteral("SSSSSSSSSS"));
    }
    // Returns the first column of the first row of the query on the main connection.
    QVariant column(const QString &sql) { return db->main().scalar(sql); }
};

// Editing a condition must keep the species of the selected row, upper-case the typed text and
// copy the card type's name and application.
TEST_F(PagamentosTest, AnEditKeepsTheRowsSpeciesAndTheCopiedNames)
{
    TfrmParcelas janela;
    janela.show();
    QApplication::setActiveWindow(&janela);
    auto *grade = child<QTableView>(&janela, "grdParcela");
    auto *especie = child<QComboBox>(&janela, "cbEspecie");
    auto *descricao = child<QLineEdit>(&janela, "edtDescparcela");
    // The search field must have focus as soon as the window opens.
    EXPECT_TRUE(child<QLineEdit>(&janela, "edtPesquisa")->hasFocus());
    // Sorted by description: "1+2 COM ENTRADA", "3X SEM ENTRADA", "CARTAO CREDITO 3X", "CHEQUE 30/60", "VENDA À VISTA".
    ASSERT_EQ(grade->model()->rowCount(), 5);
    EXPECT_EQ(currentText(grade, QStringLiteral("Descrição")), QStringLiteral("1+2 COM ENTRADA"));
    // Row 3 in description order is "CHEQUE 30/60", whose species is CHEQUE.
    clickRow(grade, 3);
    EXPECT_EQ(especie->currentText(), QStringLiteral("CHEQUE"));
    // Row 2 is "CARTAO CREDITO 3X", code 5, which the query below reads back.
    clickRow(grade, 2);
    EXPECT_EQ(especie->currentText(), QStringLiteral("CARTÃO"));
    click(&janela, "btnAlterar");
    EXPECT_TRUE(descricao->hasFocus());
    // Typed in lower case, expected back in upper case.
    type(descricao, QStringLiteral("cartao credito 4x"));
    click(&janela, "btnSalvar");
    QSqlQuery q = db->main().execute(QStringLiteral("SELECT Descparcela, Especie, tipo, Aplicacao FROM parcela WHERE CodigoParcela = 5"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("CARTAO CREDITO 4X"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("CARTÃO"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("CREDITO BANDEIR")); // the card type's name, cut to 15
    // The application is copied along with the card type name.
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("CARTÃO CREDITO"));

    // Typing a species puts the row into editing and is what is saved.
    ASSERT_TRUE(clickRowWith(grade, QStringLiteral("Codigo"), QStringLiteral("1")));
    EXPECT_FALSE(child<QWidget>(&janela, "tbEdicao")->isVisible());
    // One keystroke in the species box is enough to put the row into editing.
    QTest::keyClicks(especie->lineEdit(), QStringLiteral("x"));
    EXPECT_TRUE(child<QWidget>(&janela, "tbEdicao")->isVisible()); // "Salvar" and "Cancelar" shown
    // Lower-case "pix" must be stored as "PIX".
    especie->setEditText(QStringLiteral("pix"));
    click(&janela, "btnSalvar");
    EXPECT_EQ(column(QStringLiteral("SELECT Especie FROM parcela WHERE CodigoParcela = 1")).toString(), QStringLiteral("PIX"));
}

// Duplicating a condition that is last by description must copy its fields under a code no other
// row uses.
TEST_F(PagamentosTest, ADuplicateUnderTheDescriptionOrderGetsAFreeCode)
{
    TfrmParcelas janela;
    janela.show();
    auto *grade = child<QTableView>(&janela, "grdParcela");
    ASSERT_TRUE(clickRowWith(grade, QStringLiteral("Codigo"), QStringLiteral("4"))); // "CHEQUE 30/60": last by description, not by code
    // No message may appear, so the copy hits no key conflict. Code 5 already exists, so the new
    // code must be above it.
    chooseFromContextMenu(grade, QStringLiteral("Duplicar Registro"));
    EXPECT_TRUE(messages->shown.isEmpty()) << messages->texts().join(u'|').toStdString();
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM parcela")).toInt(), 6);
    const int novo = column(QStringLiteral("SELECT MAX(CodigoParcela) FROM parcela")).toInt();
    EXPECT_GT(novo, 5);
    EXPECT_EQ(currentText(grade, QStringLiteral("Codigo")), QString::number(novo)); // the window is on the new row
    QSqlQuery q = db->main().execute(QStringLiteral("SELECT Descparcela, Quantidade, Entrada, Especie, dias, CodigoFiscal FROM parcela "
                                                    "WHERE CodigoParcela = :c"),
                                     {{QStringLiteral("c"), novo}});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("CHEQUE 30/60"));
    EXPECT_EQ(q.value(1).toInt(), 2);
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("CHEQUE"));
    EXPECT_EQ(q.value(4).toInt(), 30);
    EXPECT_EQ(q.value(5).toInt(), 2);
}

// Each search button filters the grid by the text in edtPesquisa. Removing insert, alter and
// delete rights must refuse those buttons without entering editing.
TEST_F(PagamentosTest, ConditionSearchesAndRights)
{
    TfrmParcelas janela;
    janela.show();
    auto *grade = child<QTableView>(&janela, "grdParcela");
    auto *pesquisa = child<QLineEdit>(&janela, "edtPesquisa");
    // One search: the button to press, the text typed and the codes the grid must show.
    struct Case
    {
        const char *button;
        QString text;
        QList<int> codes;
    };
    const QList<Case> cases = {{"btnCodigo", QStringLiteral("4"), {4}},
                               {"btnDescricao", QStringLiteral("  C"), {5, 4}},
                               {"btnAplicacao", QStringLiteral("CRED"), {2, 3}},
                               {"btnQtdParcelas", QStringLiteral("3"), {2, 5}},
                               {"btnPorTipo", QStringLiteral("CREDITO B"), {5}},
                               {"btnDescricao", QStringLiteral("%'\\"), {}}};
    for (const Case &c : cases) {
        pesquisa->setText(c.text);
        click(&janela, c.button);
        QList<int> codes;
        for (const QString &codigo : columnTexts(grade, QStringLiteral("Codigo")))
            codes << codigo.toInt();
        // These two searches return rows in no fixed order, so only the sets of codes are
        // compared.
        if (QLatin1String(c.button) != QLatin1String("btnAplicacao") && QLatin1String(c.button) != QLatin1String("btnQtdParcelas")) {
            EXPECT_EQ(codes, c.codes) << c.button;
        } else {
            EXPECT_EQ(QSet<int>(codes.begin(), codes.end()), QSet<int>(c.codes.begin(), c.codes.end())) << c.button;
        }
    }
    EXPECT_TRUE(messages->shown.isEmpty());
    pesquisa->clear();
    // With the search text empty, this button warns "Entrada em Branco !!!" under the title
    // "Atenção".
    click(&janela, "btnEntradaSN");
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Entrada em Branco !!!")});
    EXPECT_EQ(messages->shown.first().title, QStringLiteral("Atenção"));

    // With "N" in the second to fourth places, each of insert, alter and delete must open
    // TfrmAcessoNegado.
    permissoes::set(QStringLiteral("CPG"), QStringLiteral("SNNNSSSSSS"));
    messages->handlers.insert(QStringLiteral("TfrmAcessoNegado"), [](QDialog &) { return int(QDialog::Accepted); });
    click(&janela, "btnIncluir");
    click(&janela, "btnAlterar");
    click(&janela, "btnExcluir");
    EXPECT_EQ(messages->dialogs.count(QStringLiteral("TfrmAcessoNegado")), 3);
    EXPECT_FALSE(child<QWidget>(&janela, "tbEdicao")->isVisible()); // nothing put in editing
    EXPECT_TRUE(messages->confirmations.isEmpty());
}

// Covers saving a card type, navigating receipts, searching them by date and name, creating one
// from a card type and deleting it.
TEST_F(PagamentosTest, CardTypesAndReceipts)
{
    {
        TfrmTipoCartao tipos;
        tipos.show();
        // The lower-case name typed is expected to be stored upper-cased.
        click(&tipos, "btnIncluir");
        type(child<QLineEdit>(&tipos, "edtNome"), QStringLiteral("voucher alimentacao"));
        click(&tipos, "btnSalvar");
        EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM tipocartao WHERE NomeCartao = 'VOUCHER ALIMENTACAO'")).toInt(), 1);
    }
    // Replaces the receipts with three rows: one settled and past due, one unsettled and past due,
    // and one settled and due later.
    db->main().execute(QStringLiteral("DELETE FROM cartao"));
    const QDate hoje = QDate::currentDate();
    db->main().execute(QStringLiteral("INSERT INTO cartao (Numero, NomeCartao, DataEmissao, DataVenc, DataQuitacao, Valor) VALUES "
                                      "('4411', 'CREDITO BANDEIRA A', '2024-02-10', :passado, :passado, 10),"
                                      "('4422', 'DEBITO BANDEIRA B', '2024-02-11', :passado, NULL, 20),"
                                      "('5533', 'CREDITO BANDEIRA B', '2024-02-12', :futuro, :passado, 30)"),
                       {{QStringLiteral("passado"), hoje.addDays(-3)}, {QStringLiteral("futuro"), hoje.addDays(20)}});
    TfrmCarto cartoes;
    cartoes.show();
    QLineEdit *numero = child<QLineEdit>(&cartoes, "edtNumero");
    // Last then previous walks receipts by number: 5533, then 4422.
    click(&cartoes, "btnUltimo");
    ASSERT_EQ(numero->text(), QStringLiteral("5533"));
    click(&cartoes, "btnAnterior");
    ASSERT_EQ(numero->text(), QStringLiteral("4422"));

    QList<QColor> cores;
    QStringList achados;
    messages->handlers.insert(QStringLiteral("TfrmL_Cartao"), [&](QDialog &d) {
        auto &busca = static_cast<TfrmL_Cartao &>(d);
        // Reads each grid row's background colour so the colours can be compared in number order
        // below.
        for (int r = 0; r < 3; ++r)
            cores << child<QTableView>(&busca, "grdCartao")->model()->index(r, 0).data(Qt::BackgroundRole).value<QColor>();
        child<QRadioButton>(&busca, QStringLiteral("rbLocalizar%1").arg(TfrmL_Cartao::DataEmissao))->click();
        // A date with a two-digit year and one with a four-digit year each find the receipt issued
        // that day. An impossible day and plain letters each give "Caracter Inválido".
        for (const char *texto : {"11/02/24", "12/02/2024", "31/02/2024", "XX"}) {
            messages->shown.clear();
            type(child<QLineEdit>(&busca, "edtDados"), QLatin1String(texto));
            child<QPushButton>(&busca, "btnProcura")->click();
            // Records either the number the main window moved to or the warning texts.
            achados << (messages->shown.isEmpty() ? numero->text() : messages->texts().join(u'|'));
        }
        child<QRadioButton>(&busca, QStringLiteral("rbLocalizar%1").arg(TfrmL_Cartao::NomeCartao))->click();
        // Lower-case "debito" must find the debit receipt by name.
        type(child<QLineEdit>(&busca, "edtDados"), QStringLiteral("debito"));
        child<QPushButton>(&busca, "btnProcura")->click();
        achados << numero->text();
        child<QPushButton>(&busca, "btnCancelar")->click();
        return busca.result();
    });
    click(&cartoes, "btnLocalizar");
    EXPECT_EQ(cores, (QList<QColor>{QColor(228, 254, 218), QColor(255, 166, 166), QColor(248, 248, 248)})); // by number
    EXPECT_EQ(achados, (QStringList{QStringLiteral("4422"), QStringLiteral("5533"), QStringLiteral("Caracter Inválido"),
                                    QStringLiteral("Caracter Inválido"), QStringLiteral("4422")}));
    EXPECT_EQ(numero->text(), QStringLiteral("4422")); // cancelled: back where it was
    // OK stays on the receipt found, although the list goes back to its own order.
    messages->handlers.insert(QStringLiteral("TfrmL_Cartao"), [](QDialog &d) {
        auto &busca = static_cast<TfrmL_Cartao &>(d);
        child<QRadioButton>(&busca, QStringLiteral("rbLocalizar%1").arg(TfrmL_Cartao::NomeCartao))->click();
        type(child<QLineEdit>(&busca, "edtDados"), QStringLiteral("credito bandeira b"));
        child<QPushButton>(&busca, "btnProcura")->click();
        child<QPushButton>(&busca, "btnOk")->click();
        return busca.result();
    });
    click(&cartoes, "btnLocalizar");
    EXPECT_EQ(numero->text(), QStringLiteral("5533"));
    // A two-digit year such as 26 must come back as 2026, and a day missing from the month must
    // give an invalid date.
    EXPECT_EQ(DataDigitada(QStringLiteral("05/03/26")), QDate(2026, 3, 5));
    EXPECT_FALSE(DataDigitada(QStringLiteral("31/02/2024")).isValid());

    // A new receipt takes the chosen card type's name; delete goes at once.
    click(&cartoes, "btnIncluir");
    auto *nomeCartao = child<QComboBox>(&cartoes, "cbNomeCartao");
    nomeCartao->setCurrentIndex(nomeCartao->findText(QStringLiteral("DEBITO BANDEIRA A")));
    // QComboBox emits activated only on user interaction, so the test emits it by hand after
    // setting the index.
    emit nomeCartao->activated(nomeCartao->currentIndex());
    type(numero, QStringLiteral("9999"));
    click(&cartoes, "btnSalvar");
    EXPECT_EQ(column(QStringLiteral("SELECT NomeCartao FROM cartao WHERE Numero = '9999'")).toString(), QStringLiteral("DEBITO BANDEIRA A"));
    // Deleting must ask for no confirmation.
    click(&cartoes, "btnExcluir");
    EXPECT_TRUE(messages->confirmations.isEmpty());
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM cartao WHERE Numero = '9999'")).toInt(), 0);
}

// Covers adding a bank account tied to a card type and searching accounts by agency. It then
// enters statement lines with and without a type and runs the period report from the menu.
TEST_F(PagamentosTest, AccountsAndAMovementOnTheStatement)
{
    {
        TFrmConta contas;
        contas.show();
        QApplication::setActiveWindow(&contas);
        QTableView *grade = child<QTableView>(&contas, "grdRegistro");
        // The fixture holds two accounts.
        EXPECT_EQ(grade->model()->rowCount(), 2);
        click(&contas, "btnIncluir");
        // Insert adds a blank row to the grid before anything is saved.
        EXPECT_EQ(grade->model()->rowCount(), 3); // the new row
        EXPECT_TRUE(child<QLineEdit>(&contas, "edtbanco")->hasFocus());
        type(child<QLineEdit>(&contas, "edtbanco"), QStringLiteral("banco novo"));
        auto *tipoCartao = child<QComboBox>(&contas, "cbTipoCartao");
        tipoCartao->setCurrentIndex(tipoCartao->findText(QStringLiteral("CREDITO BANDEIRA B")));
        emit tipoCartao->activated(tipoCartao->currentIndex());
        click(&contas, "btnSalvar");
        QSqlQuery q = db->main().execute(QStringLiteral("SELECT nomecartao, codigocartao FROM conta WHERE banco = 'BANCO NOVO'"));
        ASSERT_TRUE(q.next());
        // The account stores the card type's name cut to 15 characters, and the card type's code.
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("CREDITO BANDEIR"));
        EXPECT_EQ(q.value(1).toInt(), 3);
        // Searching agency 0101 must leave one row.
        child<QLineEdit>(&contas, "edtPesquisa")->setText(QStringLiteral("0101"));
        click(&contas, "btnAgencia");
        EXPECT_EQ(grade->model()->rowCount(), 1);
        // Declines the confirmation, so nothing is deleted; only the question text is checked.
        messages->answers = {false};
        click(&contas, "btnExcluir");
        EXPECT_EQ(messages->confirmations.value(0).text, QStringLiteral("Deseja excluir o cheque?"));
    }

    // Starts from an empty statement so each supplier name below matches one row.
    db->main().execute(QStringLiteral("DELETE FROM contacorrente"));
    TFrmContaCorrente corrente;
    corrente.show();
    struct Movimento
    {
        const char *descricao;
        int tipo; // radio button, -1 none
        const char *es;
    };
    // A value entered with type 0 saves "E". A debit with type 1, or with no type chosen, saves
    // "S". The supplier is queried upper-cased.
    for (const Movimento &m : {Movimento{"deposito vendas", 0, "E"}, Movimento{"aluguel", 1, "S"}, Movimento{"sem tipo", -1, "S"}}) {
        click(&corrente, "btnIncluir");
        // Insert must switch to the second tab.
        EXPECT_EQ(child<QTabWidget>(&corrente, "pgcRegistro")->currentIndex(), 1);
        auto *data = corrente.findChild<QDateEdit *>(QStringLiteral("dtpdatalancamento"));
        data->setDate(QDate(2026, 11, 10));
        type(child<QLineEdit>(&corrente, "edtfornecedor"), QLatin1String(m.descricao));
        type(child<QLineEdit>(&corrente, m.tipo == 0 ? "edtvalor" : "edtdebito"), QStringLiteral("120,50"));
        if (m.tipo >= 0)
            corrente.findChild<QRadioButton *>(QStringLiteral("rbtipos%1").arg(m.tipo))->click();
        click(&corrente, "btnSalvar");
        EXPECT_EQ(column(QStringLiteral("SELECT es FROM contacorrente WHERE fornecedor = '%1'").arg(QString::fromLatin1(m.descricao).toUpper()))
                      .toString(),
                  QLatin1String(m.es))
            << m.descricao;
    }
    EXPECT_TRUE(child<QPushButton>(&corrente, "btnRelatorios")->isEnabled());
    QString pagina;
    // Answers the period dialog by typing both dates as digits and pressing print. It also
    // installs a nested handler that captures the preview page's text.
    messages->handlers.insert(QStringLiteral("TFCaixa_Relatorio2_OP02"), [&pagina, this](QDialog &d) {
        auto &dialogo = static_cast<TFCaixa_Relatorio2_OP02 &>(d);
        messages->handlers.insert(QStringLiteral("TextPreviewDialog"), [&pagina](QDialog &p) {
            pagina = p.findChild<QLabel *>(QStringLiteral("txtPagina"))->text();
            return int(QDialog::Accepted);
        });
        QTest::keyClicks(child<QLineEdit>(&dialogo, "edtDataInicial"), QStringLiteral("01112026"));
        QTest::keyClicks(child<QLineEdit>(&dialogo, "edtDataFinal"), QStringLiteral("30112026"));
        child<QPushButton>(&dialogo, "btnImprimir")->click();
        return int(QDialog::Accepted);
    });
    RegistraJanelasFinanceiro();
    child<QMenu>(&corrente, "mnuRelatorios")->findChild<QAction *>(QStringLiteral("mnuPeriodo"))->trigger();
    EXPECT_TRUE(pagina.contains(QStringLiteral("DEPOSITO VENDAS"))) << pagina.toStdString();
    EXPECT_TRUE(pagina.contains(QStringLiteral("ALUGUEL")));

    // With "N" in the fifth place of CHQ, a newly opened statement window must disable its reports
    // button.
    permissoes::set(QStringLiteral("CHQ"), QStringLiteral("SSSSNSSSSS"));
    TFrmContaCorrente semRelatorio;
    semRelatorio.show();
    EXPECT_FALSE(child<QPushButton>(&semRelatorio, "btnRelatorios")->isEnabled());
}

} // namespace
