/*
 * Builds the daily cash report of a cash opening and closes openings. CaixaDiarioDaAbertura
 * gathers an opening's lines, totals and report sections, plus an optional count per species, into
 * one printable document. ReimprimeFechamento builds that report again for an opening already
 * closed, using the count and closing hour stored at closing. TFechamentoCaixa loads an opening,
 * either the current shift's or one given by its number, and shows its fields. Its Fechamento
 * button stores the closing first and shows the print preview after.
 */
#include "finance/uFechamentoCaixa.h"
#include "app/uDM.h"
#include "common/FaixaTitulo.h"
#include "common/UsuarioAtual.h"
#include "platform/core/Errors.h"
#include "platform/system/Clock.h"
#include "platform/ui/FormGrid.h"
#include "platform/ui/Command.h"
#include "platform/ui/Format.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Widgets.h"
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

// The totals come from the opening's lines and the shift's discounts. Each report option is true
// when its configuration flag is "S", except the last, which is true when local printing is "N".
// The count section is added only when contado is not empty. It starts from the amounts expected
// per species; each species then takes the amount typed for the same species. A typed species with
// no expected entry is dropped. Example: with DINHEIRO and CHEQUE expected and only DINHEIRO 100
// typed, DINHEIRO becomes 100 and CHEQUE keeps what EsperadoPorEspecie gave it.
CaixaDiario CaixaDiarioDaAbertura(const AberturaCaixa &abertura, const QList<ContagemEspecie> &contado, const QTime &hora)
{
    data::Connection &c = DM->MyConnection1;
    const QDate dia = abertura.dataAbertura;
    const QVariant turno = abertura.turno;
    const QList<LinhaCaixa> linhas = LinhasDoCaixa(c, dia, turno, abertura.controle);
    const TotaisCaixa totais = TotaisDoCaixa(linhas, DescontosDoTurno(c, dia, turno));
    QList<ContagemEspecie> contagem;
    const Configuracao &cfg = DM->config();
    const OpcoesCaixa opcoes{cfg.geral.relatorioProdutosVendidos == QLatin1String("S"), cfg.geral.relatorioVendasVendedor == QLatin1String("S"),
                             cfg.geral.entradaProdutos == QLatin1String("S"), cfg.geral.relatorioMinimo == QLatin1String("S"),
                             cfg.local.imprimir == QLatin1String("N")};
    // The header carries both today's date, as the printing date, and the opening's own day. The
    // closing hour is written as HH:mm:ss.
    const CabecalhoCaixa cabecalho{DM->nomeLoja(), abertura.usuario, sys::today(), dia, hora.toString(QStringLiteral("HH:mm:ss"))};
    QList<SecaoCaixa> secoes = SecoesDoCaixa(c, dia, turno, opcoes);
    if (!contado.isEmpty()) {
        contagem = EsperadoPorEspecie(totais);
        for (ContagemEspecie &e : contagem)
            for (const ContagemEspecie &digitada : contado)
                if (digitada.especie == e.especie)
                    e.contado = digitada.contado;
        secoes << SecaoDaContagem(contagem);
    }
    return {MontaCaixaDiario(cabecalho, linhas, totais, secoes), totais, contagem};
}

// Throws RuleError when no opening has this number, or when it has no DataFechamento, because then
// the query gives an invalid value. The stored HoraFechamento and count are used so the report
// matches what was stored at closing. This only previews; nothing is written.
void ReimprimeFechamento(int controle)
{
    const std::optional<AberturaCaixa> abertura = AberturaPorControle(DM->MyConnection1, controle);
    if (!abertura)
        throw RuleError(QStringLiteral("Abertura de Caixa não encontrada !!!"));
    const QVariant fechamento = DM->MyConnection1.scalar(QStringLiteral("SELECT HoraFechamento FROM abrefechacaixa WHERE Controle = :c "
                                                                        "AND DataFechamento IS NOT NULL"),
                                                         {{QStringLiteral("c"), controle}});
    if (!fechamento.isValid())
        throw RuleError(QStringLiteral("Este Caixa ainda não foi Fechado !!!"));
    const CaixaDiario caixa = CaixaDiarioDaAbertura(*abertura, ContagemGravada(DM->MyConnection1, controle), fechamento.toTime());
    textprint::preview(caixa.documento, DM->config().local.impressora);
}

// Finds the opening of the shift that the current hour falls in, on today's date. If none is
// found, m_abertura stays empty and fechamento refuses to close. m_quemFecha stays empty, so the
// opener's name is the one recorded.
TFechamentoCaixa::TFechamentoCaixa(QWidget *parent) : QDialog(parent)
{
    ui::runCommand([this] { m_abertura = AberturaDoTurno(DM->MyConnection1, TurnoDaHora(DM->MyConnection1, sys::timeOfDay()), sys::today()); });
    monta();
}

// Loads the opening by its number only while it is still not closed. The closing is recorded under
// the current user, and the given count goes into the report.
TFechamentoCaixa::TFechamentoCaixa(int abertura, const QList<ContagemEspecie> &contagem, QWidget *parent)
    : QDialog(parent), m_contagem(contagem), m_quemFecha(usuario::nome())
{
    ui::runCommand([this, abertura] {
        // Nothing to close when another desktop closed it meanwhile.
        m_abertura = LeAbertura(DM->MyConnection1, QStringLiteral("Controle = :c AND DataFechamento IS NULL"), {{QStringLiteral("c"), abertura}});
    });
    monta();
}

void TFechamentoCaixa::monta()
{
    setObjectName(QStringLiteral("TFechamentoCaixa"));
    setWindowTitle(QStringLiteral("FECHAMENTO DO CAIXA"));
    resize(560, 300);

    QWidget *faixa = FaixaComFechar(this, QStringLiteral("FECHAMENTO DO CAIXA"));

    auto *campos = new QGridLayout;
    ui::FormGrid form(this, campos, 3);
    auto campo = [&](const QString &caption, const QString &valor) {
        auto *e = new QLineEdit(valor, this);
        e->setReadOnly(true);
        e->setObjectName(ui::objectNameFor(QStringLiteral("edt"), caption));
        form.add(caption, e);
    };
    // Without an opening, the boxes show the values of an empty AberturaCaixa. The amount box is
    // left blank instead of showing a formatted default.
    const AberturaCaixa a = m_abertura.value_or(AberturaCaixa{});
    campo(QStringLiteral("Nº do Caixa"), a.numCaixa);
    campo(QStringLiteral("Dt.Abertura"), ui::formatDate(a.dataAbertura));
    campo(QStringLiteral("H.Abertura"), a.horaAbertura);
    campo(QStringLiteral("Turno"), a.turno.toString());
    campo(QStringLiteral("Desc.PC"), a.maquina);
    campo(QStringLiteral("Usuário"), a.usuario);
    campo(QStringLiteral("Valor R$"), m_abertura ? ui::formatFloat(QStringLiteral("#,##0.00"), a.troco) : QString());
    // The closing date and hour boxes start empty, since the dialog is shown before the closing.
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
    // A range of 0 to 0 makes the bar a busy indicator with no percentage.
    progresso->setRange(0, 0);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // The destructor gives the cursor back on every way out, including exceptions thrown while
    // building or writing the report.
    struct Cursor
    {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    // The same hour goes into the printed report and into the stored closing.
    const QTime agora = sys::timeOfDay();
    const CaixaDiario caixa = CaixaDiarioDaAbertura(*m_abertura, m_contagem, agora);
    // Written first, printed after: a closing run again (another desktop's
    // conflicting write, a lost answer) never prints what was not stored.
    FechaComContagem(DM->MyConnection1, m_abertura->controle, m_abertura->dataAbertura, agora,
                     m_quemFecha.isEmpty() ? m_abertura->usuario : m_quemFecha, caixa.totais, caixa.contagem);
    progresso->hide();
    // The dialog is accepted as soon as the closing is stored. A later printing failure is only
    // reported, not passed on, because the closing already exists and can be printed again.
    accept();
    try {
        textprint::preview(caixa.documento, DM->config().local.impressora);
    } catch (...) {
        ui::showError(QStringLiteral("O caixa foi fechado, mas a impressão falhou: imprima-o por \"Reimprimir Fechamento\" no cadastro do caixa."),
                      ui::describeException(std::current_exception()));
    }
}
