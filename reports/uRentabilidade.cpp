/*
 * Builds the store profitability option dialog: the period, a group list headed by "GERAL", and a
 * pair of radio buttons for sale or group order. It overrides imprime to gather the choices into
 * OpcoesRentabilidade, build the paged report under a busy guard and open the preview. showEvent
 * and limpaEscolhas put the group list back on "GERAL".
 */
#include "reports/uRentabilidade.h"
#include "app/uDM.h"
#include "platform/core/Errors.h"
#include "platform/core/SilentAbort.h"
#include "platform/system/Clock.h"
#include "platform/report/Preview.h"
#include "reports/Rentabilidade.h"
#include "reports/VendasDoPeriodo.h"
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TOPVendaRentabilidadeGeral::TOPVendaRentabilidadeGeral(QWidget *parent)
    : OpcaoRelatorio(QStringLiteral("TOPVendaRentabilidadeGeral"), QStringLiteral("Relatorio de Rentabilidade da Loja"), parent)
{
    addPeriodo();
    // The first row is NULL, 'GERAL', so index 0 is the whole-store choice, and the groups follow
    // sorted by description.
    cbGrupo = addEscolha(QStringLiteral("Descrição do Grupo"), QStringLiteral("cbGrupo"),
                         QStringLiteral("SELECT NULL, 'GERAL' UNION ALL (SELECT CodigoGrupo, Descricao FROM grupo ORDER BY Descricao)"));
    auto *tipo = new QWidget(this);
    auto *h = new QHBoxLayout(tipo);
    h->setContentsMargins(0, 0, 0, 0);
    rbOrdemVenda = new QRadioButton(QStringLiteral("Ordem de Venda "), tipo);
    rbOrdemVenda->setObjectName(QStringLiteral("rbOrdemVenda"));
    rbOrdemGrupo = new QRadioButton(QStringLiteral("Ordem de Grupo"), tipo);
    rbOrdemGrupo->setObjectName(QStringLiteral("rbOrdemGrupo"));
    auto *grupo = new QButtonGroup(this);
    for (QRadioButton *rb : {rbOrdemVenda, rbOrdemGrupo}) {
        grupo->addButton(rb);
        h->addWidget(rb);
    }
    addLinha(QStringLiteral("Tipo do Relatorio"), tipo);
    ficaAbertaAposImprimir();
    resize(520, 200);
}

void TOPVendaRentabilidadeGeral::showEvent(QShowEvent *event)
{
    OpcaoRelatorio::showEvent(event);
    // Selects "GERAL" on showing only while nothing is selected, so a group the user picked stays
    // chosen.
    if (cbGrupo->currentIndex() < 0)
        cbGrupo->setCurrentIndex(0); // "GERAL"
}

void TOPVendaRentabilidadeGeral::limpaEscolhas()
{
    OpcaoRelatorio::limpaEscolhas();
    // After the base class clears the choices, the list returns to "GERAL" instead of staying
    // empty.
    cbGrupo->setCurrentIndex(0); // "GERAL"
}

void TOPVendaRentabilidadeGeral::imprime()
{
    // If neither order is chosen, this stops with a rule error before any query runs.
    if (!rbOrdemVenda->isChecked() && !rbOrdemGrupo->isChecked())
        throw RuleError(QStringLiteral("Selecione um Opção !!!"));
    OpcoesRentabilidade o;
    o.porGrupo = rbOrdemGrupo->isChecked();
    // A blank list and the "GERAL" row both mean the whole store: a null group code and the name
    // "GERAL".
    const bool geral = cbGrupo->currentText().trimmed().isEmpty() || cbGrupo->currentText() == QLatin1String("GERAL");
    o.grupo = geral ? QVariant() : codigo(cbGrupo);
    o.nomeGrupo = geral ? QStringLiteral("GERAL") : descricao(cbGrupo);
    o.periodo = {dtpDataInicial->date(), dtpDataFinal->date()};
    o.somenteSemNota = DM->config().local.relatoriosComVendasFiscais == QLatin1String("N");
    std::shared_ptr<report::PagedDocument> d;
    {
        const Trabalhando trabalhando(*this); // until the first page is ready
        d = RelatorioDeRentabilidade(DM->relatorios(), DM->MyLoja, o, FiltroFiscal(DM->config().local.filtroRelatorioFiscal), DM->nomeLoja(),
                                     sys::now());
        // Reads the first page while the busy guard still holds; a null document skips it.
        if (d)
            d->ensurePages(1);
    }
    // No document ends silently, with no preview.
    if (!d)
        throw SilentAbort();
    report::preview(d);
}
