#include "finance/uConta.h"
#include "app/uDM.h"
#include "common/Janelas.h"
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
const QString kDinheiro = QStringLiteral("#,##0.00");
}

TFrmConta::TFrmConta(QWidget *parent)
    : RegistroComPaginas({.className = QStringLiteral("TFrmConta"),
                          .title = QStringLiteral("Controle de Conta"),
                          .dataset = QStringLiteral("tbConta"),
                          .table = QStringLiteral("Conta"),
                          .key = QStringLiteral("codigoconta"),
                          .paginaDados = QStringLiteral("Dados "),
                          .direitoIncluir = 0,
                          .incluirMostraDados = false,
                          .focoEdicao = QStringLiteral("banco")},
                         parent),
      tbTipoCartao(&DM->MyConnection1, QStringLiteral("tbTipoCartao"))
{
    caixa(cabecalho(), 0, 0, QStringLiteral("Banco"), QStringLiteral("banco"), {.upperCase = true});
    caixa(cabecalho(), 0, 2, QStringLiteral("Agência"), QStringLiteral("agencia"), {}, 70);
    caixa(cabecalho(), 0, 4, QStringLiteral("Nº Conta"), QStringLiteral("conta"), {}, 140);
    caixa(dados(), 0, 0, QStringLiteral("Numero do Cartão de Credito"), QStringLiteral("cartao"), {}, 220);
    cbTipoCartao = new QComboBox(this);
    cbTipoCartao->setObjectName(QStringLiteral("cbTipoCartao"));
    dados()->addWidget(new QLabel(QStringLiteral("Tipos de Cartão"), this), 1, 0);
    dados()->addWidget(cbTipoCartao, 1, 1);
    dados()->setColumnStretch(2, 1);
    ui::enterAsTab(this, cbTipoCartao);
    tbTipoCartao.setSql(QStringLiteral("SELECT CodigoCartao, NomeCartao FROM tipocartao ORDER BY NomeCartao"));
    tbTipoCartao.setReadOnly(true);
    ui::runCommand([this] {
        ui::fillCombo(cbTipoCartao, tbTipoCartao, QStringLiteral("NomeCartao"), QStringLiteral("CodigoCartao"));
    });
    binder()->bind(cbTipoCartao, QStringLiteral("codigocartao"));
    // The card type's name goes with the account, cut to its column.
    tabela.beforePost = [this](data::Dataset &d) {
        data::setFittedText(d, QStringLiteral("nomecartao"), cbTipoCartao->currentIndex() >= 0 ? cbTipoCartao->currentText() : QString());
    };

    montaGrade({{QStringLiteral("agencia"), QStringLiteral("Agencia"), {}, 80},
                {QStringLiteral("conta"), QStringLiteral("Conta"), {}, 130},
                {QStringLiteral("banco"), QStringLiteral("Banco"), {}, 200},
                {QStringLiteral("cartao"), QStringLiteral("Nº Cartão"), {}, 180},
                {QStringLiteral("nomecartao"), QStringLiteral("Tipo"), {}, 120}});
    adicionaPesquisa({QStringLiteral("&Agencia"), QStringLiteral("SELECT * FROM Conta WHERE agencia LIKE(:texto) ORDER BY agencia"),
                      QStringLiteral("Nome do Emitente em Branco !!!")});
    adicionaPesquisa({QStringLiteral("&Conta"), QStringLiteral("SELECT * FROM Conta WHERE conta LIKE(:texto) ORDER BY conta"),
                      QStringLiteral("Nº da Conta em Branco !!!")});
    adicionaPesquisa({QStringLiteral("&Banco"), QStringLiteral("SELECT * FROM Conta WHERE banco LIKE(:texto) ORDER BY banco"),
                      QStringLiteral("Banco em Branco !!!")});
}

void TFrmConta::done(int result)
{
    tbTipoCartao.close();
    RegistroComPaginas::done(result);
}

TFrmContaCorrente::TFrmContaCorrente(QWidget *parent)
    : RegistroComPaginas({.className = QStringLiteral("TFrmContaCorrente"),
                          .title = QStringLiteral("Conta Corrente"),
                          .dataset = QStringLiteral("tbContaCorrente"),
                          .table = QStringLiteral("Contacorrente"),
                          .key = QStringLiteral("controle"),
                          .paginaDados = QStringLiteral("Dados "),
                          .focoEdicao = QStringLiteral("banco")},
                         parent)
{
    caixa(cabecalho(), 0, 0, QStringLiteral("Agência"), QStringLiteral("agencia"), {}, 70);
    caixa(cabecalho(), 0, 2, QStringLiteral("Banco"), QStringLiteral("banco"), {.upperCase = true});
    caixa(cabecalho(), 0, 4, QStringLiteral("Nº Conta"), QStringLiteral("conta"));
    data(dados(), 0, 0, QStringLiteral("Data de Emissão"), QStringLiteral("datalancamento"));
    caixa(dados(), 1, 0, QStringLiteral("Credito"), QStringLiteral("valor"), {.displayMask = kDinheiro}, 120);
    caixa(dados(), 2, 0, QStringLiteral("Debito"), QStringLiteral("debito"), {.displayMask = kDinheiro}, 120);
    caixa(dados(), 3, 0, QStringLiteral("Descrição"), QStringLiteral("fornecedor"), {.upperCase = true});
    QWidget *tipo = binder()->addRadioGroup(this, QStringLiteral("tipos"), {QStringLiteral("Credito"), QStringLiteral("Debito")},
                                            {QStringLiteral("CREDITO"), QStringLiteral("DEBITO")});
    dados()->addWidget(new QLabel(QStringLiteral("Tipo "), this), 4, 0);
    dados()->addWidget(tipo, 4, 1);
    dados()->setColumnStretch(1, 1);
    // A credit enters the account; anything else leaves it.
    tabela.beforePost = [](data::Dataset &d) {
        d.setValue(QStringLiteral("es"), d.text(QStringLiteral("tipos")) == QLatin1String("CREDITO") ? QStringLiteral("E") : QStringLiteral("S"));
    };

    montaGrade({{QStringLiteral("tiposaida"), QStringLiteral("Tipo"), {}, 90},
                {QStringLiteral("agencia"), QStringLiteral("agencia"), {}, 70},
                {QStringLiteral("conta"), QStringLiteral("conta"), {}, 110},
                {QStringLiteral("banco"), QStringLiteral("banco"), {}, 150},
                {QStringLiteral("datalancamento"), QStringLiteral("Dt.Emissao"), QStringLiteral("dd/mm/yyyy"), 90},
                {QStringLiteral("valor"), QStringLiteral("Credito R$"), kDinheiro, 100},
                {QStringLiteral("debito"), QStringLiteral("Debito R$]"), kDinheiro, 100}});
    connect(grade, &QTableView::clicked, this, &RegistroComPaginas::mostraDados);
    adicionaPesquisa({QStringLiteral("&Emitente"),
                      QStringLiteral("SELECT * FROM Contacorrente WHERE fornecedor LIKE(:texto) ORDER BY fornecedor"),
                      QStringLiteral("Nome do Emitente em Branco !!!")});
    adicionaPesquisa({QStringLiteral("&Conta"), QStringLiteral("SELECT * FROM Contacorrente WHERE conta LIKE(:texto) ORDER BY conta"),
                      QStringLiteral("Nº da Conta em Branco !!!")});
    adicionaPesquisa({QStringLiteral("C&heque"), QStringLiteral("SELECT * FROM Contacorrente WHERE cheque LIKE(:texto) ORDER BY cheque"),
                      QStringLiteral("Nº do Cheque em Branco !!!")});
    QAction *periodo = mnuRelatorios->addAction(QStringLiteral("Período"));
    periodo->setObjectName(QStringLiteral("mnuPeriodo"));
    connect(periodo, &QAction::triggered, this, [] { ui::runCommand([] { janelas::open(QStringLiteral("TFCaixa_Relatorio2_OP02")); }); });
}
