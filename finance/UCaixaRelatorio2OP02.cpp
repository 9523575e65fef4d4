/*
 * Dialog that prints the current-account statement for a typed period. The constructor builds two
 * masked date boxes, the "Calcular Saldo Anterior" check and two buttons, and fixes the tab order.
 * `imprimir` validates both dates and fills `ExtratoParametros`. When asked, it reads the balance
 * before the start date, then reads the period's movements and previews the statement on the
 * configured printer.
 */
#include "finance/UCaixaRelatorio2OP02.h"
#include "common/uGeral.h"
#include "app/uDM.h"
#include "finance/ExtratoContaCorrente.h"
#include "platform/system/Clock.h"
#include "platform/ui/Command.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/MessageService.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Returns an invalid QDate when the box is incomplete or names a day that does not exist. The
// caller treats that as an unselected period.
QDate typedDate(const QLineEdit *edit)
{
    return QDate::fromString(edit->text(), QStringLiteral("dd/MM/yyyy"));
}

} // namespace

TFCaixa_Relatorio2_OP02::TFCaixa_Relatorio2_OP02(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFCaixa_Relatorio2_OP02"));
    setWindowTitle(QStringLiteral("QOX Sistemas - Relatorio do Conta Corrente"));
    auto dateBox = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        // The "_" after the semicolon shows unfilled positions as underscores, so a partly typed
        // box fails to parse.
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        e->setFixedWidth(110);
        ui::enterAsTab(this, e);
        return e;
    };
    edtDataInicial = dateBox("edtDataInicial");
    edtDataFinal = dateBox("edtDataFinal");
    chkSaldoAnterior = new QCheckBox(QStringLiteral("Calcular Saldo Anterior"), this);
    chkSaldoAnterior->setObjectName(QStringLiteral("chkSaldoAnterior"));
    chkSaldoAnterior->setChecked(true);
    ui::enterAsTab(this, chkSaldoAnterior);
    btnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnVoltar = new QPushButton(QStringLiteral("&Voltar"), this);
    btnVoltar->setObjectName(QStringLiteral("btnVoltar"));
    // With auto-default off, pressing Enter in a box does not trigger Imprimir or Voltar.
    for (QPushButton *b : {btnImprimir, btnVoltar})
        b->setAutoDefault(false);
    connect(btnImprimir, &QPushButton::clicked, this, [this] { ui::runCommand([this] { imprimir(); }); });
    connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Período:"), this), 0, 0);
    layout->addWidget(edtDataInicial, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("a"), this), 0, 2);
    layout->addWidget(edtDataFinal, 0, 3);
    layout->addWidget(chkSaldoAnterior, 1, 1, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnImprimir);
    buttons->addWidget(btnVoltar);
    layout->addLayout(buttons, 2, 0, 1, 4);
    setTabOrder(edtDataInicial, edtDataFinal);
    setTabOrder(edtDataFinal, chkSaldoAnterior);
    setTabOrder(chkSaldoAnterior, btnImprimir);
    setTabOrder(btnImprimir, btnVoltar);
}

void TFCaixa_Relatorio2_OP02::imprimir()
{
    const QDate inicial = typedDate(edtDataInicial);
    const QDate final = typedDate(edtDataFinal);
    // Both dates must parse before anything else is checked, and the focus returns to the first
    // box.
    if (!inicial.isValid() || !final.isValid()) {
        ui::messages().show(QStringLiteral("Atenção"), QStringLiteral("Selecione o período !"), ui::MessageIcon::Error);
        edtDataInicial->setFocus();
        return;
    }
    // `PeriodoValido` decides whether the range is acceptable. When it refuses, the focus goes to
    // the end date.
    if (!PeriodoValido(inicial, final)) {
        edtDataFinal->setFocus();
        return;
    }
    ExtratoParametros p;
    // The statement header receives the dates as typed text, while the queries use the parsed
    // QDate values.
    p.dataInicial = edtDataInicial->text();
    p.dataFinal = edtDataFinal->text();
    p.emissao = sys::today();
    p.saldoAnterior = chkSaldoAnterior->isChecked();
    // The balance is queried only when the check is on, so `valorSaldoAnterior` keeps its default
    // otherwise.
    if (p.saldoAnterior)
        p.valorSaldoAnterior = SaldoAnteriorDaConta(DM->MyConnection1, inicial);
    p.loja = DM->nomeLoja();
    textprint::preview(MontaExtratoContaCorrente(MovimentosDaConta(DM->MyConnection1, inicial, final), p),
                       DM->config().local.impressora);
    // The boxes are cleared after the preview returns, ready for the next period.
    edtDataInicial->clear();
    edtDataFinal->clear();
    edtDataInicial->setFocus();
}
