/*
 * Builds two register windows on the main connection: TFrmConta for bank accounts with a card
 * number and card type, and TFrmContaCorrente for credit and debit entries of an account. Each
 * window is a RegisterWindow built from its declaration function. Each constructor adds the
 * widgets the declaration lacks and a beforePost hook that writes a derived column at saving.
 * TFrmConta reads the card types through a second, read-only dataset that fills a combo, and
 * closes that dataset in done.
 */
#include "finance/uConta.h"
#include "platform/core/Centavos.h"
#include "app/uDM.h"
#include "common/Janelas.h"
#include "finance/RegistroFinanceiro.h"
#include "platform/ui/ComboFill.h"
#include "platform/ui/Command.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/SearchBox.h"
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>

namespace {


// The data page declares only the card number at row 0. Row 1 is kept for the card type combo that
// the constructor adds.
ui::RegisterDeclaration declaracaoConta()
{
    const auto topo = ui::RegisterBox::Header;
    ui::RegisterDeclaration d = RegistroFinanceiro(QStringLiteral("TFrmConta"), QStringLiteral("Controle de Conta"), QStringLiteral("conta"),
                                                   QStringLiteral("tbConta"), QStringLiteral("Dados "), 0, false, QStringLiteral("edtbanco"));
    d.boxes = {ui::lineBoxAt(topo, 0, 0, QStringLiteral("Banco"), QStringLiteral("banco"), {.upperCase = true}),
                      ui::lineBoxAt(topo, 0, 2, QStringLiteral("Agência"), QStringLiteral("agencia"), {}, 70),
                      ui::lineBoxAt(topo, 0, 4, QStringLiteral("Nº Conta"), QStringLiteral("conta"), {}, 140),
                      ui::lineBoxAt(ui::RegisterBox::DataPage, 0, 0, QStringLiteral("Numero do Cartão de Credito"), QStringLiteral("cartao"), {}, 220)};
    // nomecartao is not typed in any box; it holds the card type name that beforePost copies from
    // the combo.
    d.columns = {{QStringLiteral("agencia"), QStringLiteral("Agencia"), {}, 80},
                        {QStringLiteral("conta"), QStringLiteral("Conta"), {}, 130},
                        {QStringLiteral("banco"), QStringLiteral("Banco"), {}, 200},
                        {QStringLiteral("cartao"), QStringLiteral("Nº Cartão"), {}, 180},
                        {QStringLiteral("nomecartao"), QStringLiteral("Tipo"), {}, 120}};
    // Each search pairs a button caption with a query on the typed text, bound to :texto, and
    // gives the message for a blank search text.
    d.searches = {{QStringLiteral("&Agencia"), QStringLiteral("SELECT * FROM Conta WHERE agencia LIKE(:texto) ORDER BY agencia"),
                          QStringLiteral("Nome do Emitente em Branco !!!")},
                         {QStringLiteral("&Conta"), QStringLiteral("SELECT * FROM Conta WHERE conta LIKE(:texto) ORDER BY conta"),
                          QStringLiteral("Nº da Conta em Branco !!!")},
                         {QStringLiteral("&Banco"), QStringLiteral("SELECT * FROM Conta WHERE banco LIKE(:texto) ORDER BY banco"),
                          QStringLiteral("Banco em Branco !!!")}};
    return d;
}

// A credit is typed into valor and a debit into debito. Data rows 0 to 3 are declared here, and
// row 4 is kept for the credit/debit radio group that the constructor adds.
ui::RegisterDeclaration declaracaoContaCorrente()
{
    const auto topo = ui::RegisterBox::Header;
    const auto dados = ui::RegisterBox::DataPage;
    ui::RegisterDeclaration d = RegistroFinanceiro(QStringLiteral("TFrmContaCorrente"), QStringLiteral("Conta Corrente"),
                                                   QStringLiteral("contacorrente"), QStringLiteral("tbContaCorrente"), QStringLiteral("Dados "), 2,
                                                   true, QStringLiteral("edtbanco"));
    d.boxes = {ui::lineBoxAt(topo, 0, 0, QStringLiteral("Agência"), QStringLiteral("agencia"), {}, 70),
                      ui::lineBoxAt(topo, 0, 2, QStringLiteral("Banco"), QStringLiteral("banco"), {.upperCase = true}),
                      ui::lineBoxAt(topo, 0, 4, QStringLiteral("Nº Conta"), QStringLiteral("conta")),
                      ui::dateBoxAt(dados, 0, 0, QStringLiteral("Data de Emissão"), QStringLiteral("datalancamento")),
                      ui::lineBoxAt(dados, 1, 0, QStringLiteral("Credito"), QStringLiteral("valor"), {.displayMask = Centavos::mascara()}, 120),
                      ui::lineBoxAt(dados, 2, 0, QStringLiteral("Debito"), QStringLiteral("debito"), {.displayMask = Centavos::mascara()}, 120),
                      ui::lineBoxAt(dados, 3, 0, QStringLiteral("Descrição"), QStringLiteral("fornecedor"), {.upperCase = true})};
    d.columns = {{QStringLiteral("tiposaida"), QStringLiteral("Tipo"), {}, 90},
                        {QStringLiteral("agencia"), QStringLiteral("agencia"), {}, 70},
                        {QStringLiteral("conta"), QStringLiteral("conta"), {}, 110},
                        {QStringLiteral("banco"), QStringLiteral("banco"), {}, 150},
                        {QStringLiteral("datalancamento"), QStringLiteral("Dt.Emissao"), QStringLiteral("dd/mm/yyyy"), 90},
                        {QStringLiteral("valor"), QStringLiteral("Credito R$"), Centavos::mascara(), 100},
                        {QStringLiteral("debito"), QStringLiteral("Debito R$]"), Centavos::mascara(), 100}};
    // Each search pairs a button caption with a query on the typed text, bound to :texto, and
    // gives the message for a blank search text.
    d.searches = {{QStringLiteral("&Emitente"),
                          QStringLiteral("SELECT * FROM Contacorrente WHERE fornecedor LIKE(:texto) ORDER BY fornecedor"),
                          QStringLiteral("Nome do Emitente em Branco !!!")},
                         {QStringLiteral("&Conta"), QStringLiteral("SELECT * FROM Contacorrente WHERE conta LIKE(:texto) ORDER BY conta"),
                          QStringLiteral("Nº da Conta em Branco !!!")},
                         {QStringLiteral("C&heque"), QStringLiteral("SELECT * FROM Contacorrente WHERE cheque LIKE(:texto) ORDER BY cheque"),
                          QStringLiteral("Nº do Cheque em Branco !!!")}};
    return d;
}

} // namespace

// tbTipoCartao is a second dataset on the same connection. It is used only to list the card types
// in the combo.
TFrmConta::TFrmConta(QWidget *parent)
    : ui::RegisterWindow(DM->MyConnection1, declaracaoConta(), parent), tbTipoCartao(&DM->MyConnection1, QStringLiteral("tbTipoCartao"))
{
    cbTipoCartao = new QComboBox(this);
    cbTipoCartao->setObjectName(QStringLiteral("cbTipoCartao"));
    dataPageLayout()->addWidget(new QLabel(QStringLiteral("Tipos de Cartão"), this), 1, 0);
    dataPageLayout()->addWidget(cbTipoCartao, 1, 1);
    // Column 2 takes the spare width, so the card number box and the combo keep their own widths.
    dataPageLayout()->setColumnStretch(2, 1);
    ui::enterAsTab(this, cbTipoCartao);
    // The card types are read only to fill the list, so the dataset is opened read-only.
    tbTipoCartao.setSql(QStringLiteral("SELECT CodigoCartao, NomeCartao FROM tipocartao ORDER BY NomeCartao"));
    tbTipoCartao.setReadOnly(true);
    // The combo is filled once, when the window is built. NomeCartao is the shown text and
    // CodigoCartao is each item's value.
    ui::runCommand([this] {
        ui::fillCombo(cbTipoCartao, tbTipoCartao, QStringLiteral("NomeCartao"), QStringLiteral("CodigoCartao"));
    });
    // The chosen item's value, a CodigoCartao, is kept in the account's codigocartao column.
    binder()->bind(cbTipoCartao, QStringLiteral("codigocartao"));
    // The card type's name goes with the account, cut to its column.
    dataset().beforePost = [this](data::Dataset &d) {
        // With no item chosen (index -1), nomecartao is written empty so no earlier name stays
        // with the account. Otherwise the shown name is cut to the column's width.
        data::setFittedText(d, QStringLiteral("nomecartao"), cbTipoCartao->currentIndex() >= 0 ? cbTipoCartao->currentText() : QString());
    };
}

// Closes the card type dataset before the base class ends the dialog.
void TFrmConta::done(int result)
{
    tbTipoCartao.close();
    ui::RegisterWindow::done(result);
}

TFrmContaCorrente::TFrmContaCorrente(QWidget *parent) : ui::RegisterWindow(DM->MyConnection1, declaracaoContaCorrente(), parent)
{
    // The radio group is bound to the tipos column. It stores CREDITO or DEBITO, and its captions
    // are "Credito" and "Debito".
    QWidget *tipo = binder()->addRadioGroup(this, QStringLiteral("tipos"), {QStringLiteral("Credito"), QStringLiteral("Debito")},
                                            {QStringLiteral("CREDITO"), QStringLiteral("DEBITO")});
    dataPageLayout()->addWidget(new QLabel(QStringLiteral("Tipo "), this), 4, 0);
    dataPageLayout()->addWidget(tipo, 4, 1);
    dataPageLayout()->setColumnStretch(1, 1);
    // A credit enters the account; anything else leaves it.
    dataset().beforePost = [](data::Dataset &d) {
        // es becomes E only when tipos is exactly CREDITO. DEBITO, and a tipos where no button was
        // chosen, both give S.
        d.setValue(QStringLiteral("es"), d.text(QStringLiteral("tipos")) == QLatin1String("CREDITO") ? QStringLiteral("E") : QStringLiteral("S"));
    };
    // Clicking a grid row shows that row's data.
    connect(grid(), &QTableView::clicked, this, &ui::RegisterWindow::showData);
    QAction *periodo = menu(QStringLiteral("mnuRelatorios"))->addAction(QStringLiteral("Período"));
    periodo->setObjectName(QStringLiteral("mnuPeriodo"));
    // The statement by period opens in a separate window, looked up by its name through
    // janelas::open.
    connect(periodo, &QAction::triggered, this, [] { ui::runCommand([] { janelas::open(QStringLiteral("TFCaixa_Relatorio2_OP02")); }); });
}
