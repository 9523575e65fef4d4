#include "finance/uFechamentoCaixa.h"
#include "app/uDM.h"
#include "common/FaixaTitulo.h"
#include "platform/core/Errors.h"
#include "platform/system/Clock.h"
#include "platform/ui/FormGrid.h"
#include "platform/ui/Command.h"
#include "platform/ui/Format.h"
#include "platform/ui/Widgets.h"
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TFechamentoCaixa::TFechamentoCaixa(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFechamentoCaixa"));
    setWindowTitle(QStringLiteral("FECHAMENTO DO CAIXA"));
    resize(560, 300);

    QWidget *faixa = FaixaComFechar(this, QStringLiteral("FECHAMENTO DO CAIXA"));

    ui::runCommand([this] {
        m_turno = TurnoDaHora(DM->MyConnection1, sys::timeOfDay());
        m_abertura = AberturaDoTurno(DM->MyConnection1, m_turno, sys::today());
    });
    auto *campos = new QGridLayout;
    ui::FormGrid form(this, campos, 3);
    auto campo = [&](const QString &caption, const QString &valor) {
        auto *e = new QLineEdit(valor, this);
        e->setReadOnly(true);
        e->setObjectName(ui::objectNameFor(QStringLiteral("edt"), caption));
        form.add(caption, e);
    };
    const AberturaCaixa a = m_abertura.value_or(AberturaCaixa{});
    campo(QStringLiteral("Nº do Caixa"), a.numCaixa);
    campo(QStringLiteral("Dt.Abertura"), ui::formatDate(a.dataAbertura));
    campo(QStringLiteral("H.Abertura"), a.horaAbertura);
    campo(QStringLiteral("Turno"), a.turno.toString());
    campo(QStringLiteral("Desc.PC"), a.maquina);
    campo(QStringLiteral("Usuário"), a.usuario);
    campo(QStringLiteral("Valor R$"), m_abertura ? ui::formatFloat(QStringLiteral("#,##0.00"), a.troco) : QString());
    campo(QStringLiteral("Dt.Fech."), QString());
    campo(QStringLiteral("H.Fech."), QString());

    btnFechamento = new QPushButton(QStringLiteral("Fechamento"), this);
    btnFechamento->setObjectName(QStringLiteral("btnFechamento"));
    connect(btnFechamento, &QPushButton::clicked, this, [this] { ui::runCommand([this] { fechamento(); }); });
    progresso = new QProgressBar(this);
    progresso->setObjectName(QStringLiteral("pbProgresso"));
    progresso->hide();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(faixa);
    layout->addLayout(campos);
    layout->addStretch();
    layout->addWidget(progresso);
    layout->addWidget(btnFechamento, 0, Qt::AlignRight);
}

void TFechamentoCaixa::fechamento()
{
    // No open opening of this shift: nothing to close, nothing written.
    if (!m_abertura)
        throw RuleError(QStringLiteral("Este Data o Caixa já foi Fechado  !!!"), QStringLiteral("Qox Sistemas, Atenção !!!"));
    progresso->show();
    progresso->setRange(0, 0);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    struct Cursor
    {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    data::Connection &c = DM->MyConnection1;
    const QDate dia = m_abertura->dataAbertura;
    const QList<LinhaCaixa> linhas = LinhasDoCaixa(c, dia, m_turno);
    const TotaisCaixa totais = TotaisDoCaixa(linhas, DescontosDoTurno(c, dia, m_turno));
    const Configuracao &cfg = DM->config();
    const OpcoesCaixa opcoes{cfg.geral.relatorioProdutosVendidos == QLatin1String("S"), cfg.geral.relatorioVendasVendedor == QLatin1String("S"),
                             cfg.geral.entradaProdutos == QLatin1String("S"), cfg.geral.relatorioMinimo == QLatin1String("S"),
                             cfg.local.imprimir == QLatin1String("N")};
    const QTime agora = sys::timeOfDay();
    const CabecalhoCaixa cabecalho{DM->nomeLoja(), m_abertura->usuario, sys::today(), dia, agora.toString(QStringLiteral("HH:mm:ss"))};
    textprint::preview(MontaCaixaDiario(cabecalho, linhas, totais, SecoesDoCaixa(c, dia, m_turno, opcoes)), cfg.local.impressora);
    FechaAbertura(c, m_abertura->controle, dia, agora, m_abertura->usuario, totais);
    progresso->hide();
    accept();
}
