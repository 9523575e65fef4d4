#include "reports/uRentabilidade.h"
#include "app/uDM.h"
#include "platform/core/Errors.h"
#include "platform/core/SilentAbort.h"
#include "platform/system/Clock.h"
#include "platform/ui/DatasetModel.h"
#include "reports/Rentabilidade.h"
#include "reports/VendasDoPeriodo.h"
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

TOPVendaRentabilidadeGeral::TOPVendaRentabilidadeGeral(QWidget *parent)
    : OpcaoRelatorio(QStringLiteral("TOPVendaRentabilidadeGeral"), QStringLiteral("Relatorio de Rentabilidade da Loja"), parent),
      qryItens(&DM->MyConnection1, QStringLiteral("qryItens"))
{
    addPeriodo();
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
    qryItens.setReadOnly(true);
    qryItens.setPageSize(200);
    qryItens.setSql(QStringLiteral("SELECT Contador, Codigoproduto, Produto, Preco, PrecoCusto, Qt FROM itenssaidatemp ORDER BY Contador"));
    const QString moeda = QStringLiteral("#,##0.00");
    grdItens = ui::dataGrid(this, QStringLiteral("grdItens"), &qryItens,
                            {{QStringLiteral("Codigoproduto"), QStringLiteral("Codigoproduto"), QStringLiteral("0"), 80},
                             {QStringLiteral("Produto"), QStringLiteral("Produto"), {}, 240},
                             {QStringLiteral("Preco"), QStringLiteral("Preco"), moeda, 80},
                             {QStringLiteral("PrecoCusto"), QStringLiteral("PrecoCusto"), moeda, 80},
                             {QStringLiteral("Qt"), QStringLiteral("Qt"), moeda, 60}});
    addLinha(QString(), grdItens);
    resize(640, 460);
}

void TOPVendaRentabilidadeGeral::showEvent(QShowEvent *event)
{
    OpcaoRelatorio::showEvent(event);
    if (cbGrupo->currentIndex() < 0)
        cbGrupo->setCurrentIndex(0); // "GERAL"
}

report::Document TOPVendaRentabilidadeGeral::relatorio()
{
    if (!rbOrdemVenda->isChecked() && !rbOrdemGrupo->isChecked())
        throw RuleError(QStringLiteral("Selecione um Opção !!!"));
    OpcoesRentabilidade o;
    o.porGrupo = rbOrdemGrupo->isChecked();
    const bool geral = cbGrupo->currentText().trimmed().isEmpty() || cbGrupo->currentText() == QLatin1String("GERAL");
    o.grupo = geral ? QVariant() : codigo(cbGrupo);
    o.nomeGrupo = geral ? QStringLiteral("GERAL") : descricao(cbGrupo);
    o.periodo = {dtpDataInicial->date(), dtpDataFinal->date()};
    o.somenteSemNota = DM->config().local.relatoriosComVendasFiscais == QLatin1String("N");
    // Working: a busy cursor and no buttons until the lines are copied.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    btnOk->hide();
    btnCancelar->hide();
    struct Fim
    {
        TOPVendaRentabilidadeGeral *janela;
        ~Fim()
        {
            janela->btnOk->show();
            janela->btnCancelar->show();
            QApplication::restoreOverrideCursor();
        }
    } fim{this};
    const std::optional<report::Document> d = RelatorioDeRentabilidade(DM->MyConnection1, DM->MyLoja, o,
                                                                       FiltroFiscal(DM->config().local.filtroRelatorioFiscal), DM->nomeLoja(),
                                                                       sys::now());
    qryItens.close();
    qryItens.open();
    if (!d)
        throw SilentAbort();
    return *d;
}
