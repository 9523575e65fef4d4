/*
 * Lists products under one of two SQL filters chosen by radio buttons, lets the grid edit the
 * current row, and prints the same filter as a report grouped by product group. The list is
 * re-read whenever the window becomes active or the filter changes. Every re-read, print and close
 * posts a pending edit first. The free functions return the filters' SQL, and
 * `TRptEstoqueGeralPorGrupoNcm` wraps any such SQL as a report.
 */
#include "registers/uFiscalErrado.h"
#include "app/uDM.h"
#include "common/FaixaTitulo.h"
#include "common/Listagem.h"
#include "platform/report/Preview.h"
#include "platform/ui/Command.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/NavigatorBar.h"
#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

// Products whose CSOSN row marks CEST as required, joined on cson against the csosn codes.
QString FiltroObrigatorioCest()
{
    return QStringLiteral("select p.controle,p.CodigoProduto,p.Descricao,p.quantidade,p.Cst, p.un,p.origemmercadoria,p.Codigogrupo,"
                          "p.descricaogrupo,p.ncm, p.cest,p.cfop,p.cson from produto p inner join csosn c on p.cson=c.codigo "
                          "where c.CEST_Obrigatorio=\"S\"");
}

// Each product carries the configured CRT plus the CEST-required flags of its CST and of its
// CSOSN. The outer WHERE keeps 8-character NCMs and checks the CEST against the flag that matches
// the CRT. Example: with CRT 1, a non-null cson whose flag is 'S' and a 7-character cest, the row
// is kept.
QString FiltroCorretosParaEmissao()
{
    return QStringLiteral(
        "Select * from ( select p.controle,p.CodigoProduto,p.Descricao, p.un,p.quantidade, p.ncm, p.cest, p.cfop,p.cst,p.cson,p.OrigemMercadoria, "
        "p.CodigoGrupo, p.Descricaogrupo, @CRT:=(select simplesnacional from configuracao where controle is not null limit 1) CRT, "
        "@CST_CEST_Obrigatorio:=(Select cst.CEST_Obrigatorio from cst where cst.TributacaoICMS=p.cst limit 1 ) CST_CEST_Obrigatorio, "
        "@CSON_CEST_Obrigatorio:=(Select csosn.CEST_Obrigatorio from csosn where csosn.codigo=p.cson limit 1 ) CSON_CEST_Obrigatorio "
        "from produto p) a Where (Length(ncm) = 8) and (Length(un) > 0 or un is not null) and (Length(descricao) > 0 or descricao is not null) "
        "and (((CRT=1) and (cson is not null) and (CSON_CEST_Obrigatorio='S' and Length(cest)=7) or (CSON_CEST_Obrigatorio='N' and cest is null) ) "
        "or ((CRT<>1 and (cst is not null) and (CST_CEST_Obrigatorio='S' and Length(cest)=7) or (CST_CEST_Obrigatorio='N' and cest is null) ) )) "
        "order by DescricaoGrupo, Descricao");
}

// The list SQL becomes a subquery ordered by group, description and controle. Rows are grouped by
// Descricaogrupo, each group under a "Grupo =>" heading and counted with the given label.
report::Printable TRptEstoqueGeralPorGrupoNcm(data::Connection &connection, const QString &sqlDaLista, const QString &titulo,
                                             const QString &nomeLoja)
{
    Listagem l;
    l.titulo = titulo;
    l.sql = QStringLiteral("SELECT * FROM (%1) lista ORDER BY Descricaogrupo, Descricao, controle").arg(sqlDaLista);
    const QString qtd = QStringLiteral("#,##0.00");
    l.colunas = {{QStringLiteral("Codigo"), QStringLiteral("CodigoProduto"), 16, Qt::AlignRight, QStringLiteral("0")},
                 {QStringLiteral("Descrição do Produto"), QStringLiteral("Descricao"), 68},
                 {QStringLiteral("Qtd."), QStringLiteral("quantidade"), 16, Qt::AlignRight, qtd},
                 {QStringLiteral("Cst"), QStringLiteral("cst"), 10},
                 {QStringLiteral("Cfop"), QStringLiteral("cfop"), 10},
                 {QStringLiteral("Cson"), QStringLiteral("cson"), 10},
                 {QStringLiteral("Ncm"), QStringLiteral("ncm"), 18},
                 {QStringLiteral("Cest"), QStringLiteral("cest"), 16}};
    l.grupo = [](const data::RowRef &r) { return r.value(QStringLiteral("Descricaogrupo")); };
    l.cabecalhoDoGrupo = [](const data::RowRef &r) { return QStringLiteral("Grupo =>") + r.text(QStringLiteral("Descricaogrupo")); };
    l.rotuloContagem = QStringLiteral("Quantidade de Ítens => ");
    l.nomeDoDocumento = QStringLiteral("Relatório de Estoque de Produto "); // the print's own name; the filter's title heads its pages
    return MontaListagem(connection, nomeLoja, l);
}

TFrmFiscalErrado::TFrmFiscalErrado(QWidget *parent) : QDialog(parent), qryProduto(&DM->MyConnection1, QStringLiteral("qryProduto"))
{
    setObjectName(QStringLiteral("TFrmFiscalErrado"));
    setWindowTitle(QStringLiteral("Tela com Campos Geral Padrão para Venda Fiscal"));
    resize(1100, 620);
    qryProduto.setUpdateTable(QStringLiteral("produto"));
    qryProduto.setKeyFields({QStringLiteral("controle")}); // CodigoProduto is not unique
    qryProduto.setPageSize(200);
    // Neither filter selects codalq. This always-empty calculated field gives the grid's Aliquota
    // column a field to show.
    qryProduto.addCalculatedField(QStringLiteral("codalq"), QMetaType::fromType<QString>(), [](const data::RowRef &) { return QVariant(); });

    auto *filtro = new QGroupBox(QStringLiteral("Filtro"), this);
    auto *f = new QHBoxLayout(filtro);
    rbObrigatorioCest = new QRadioButton(QStringLiteral("Produtos Orbrigatório a ter CEST"), filtro);
    rbObrigatorioCest->setObjectName(QStringLiteral("rbObrigatorioCest"));
    rbCorretos = new QRadioButton(QStringLiteral("Geral de Produtos Corretos para a Emissão Fiscal"), filtro);
    rbCorretos->setObjectName(QStringLiteral("rbCorretos"));
    // The filter of correct products is the one used when the window first opens.
    rbCorretos->setChecked(true);
    auto *grupo = new QButtonGroup(this);
    for (QRadioButton *rb : {rbObrigatorioCest, rbCorretos}) {
        grupo->addButton(rb);
        f->addWidget(rb);
    }
    f->addStretch();
    // Changing the filter re-reads the list through `runCommand`.
    connect(grupo, &QButtonGroup::buttonClicked, this, [this] { ui::runCommand([this] { releLista(); }); });

    // Column `Cst` is shown twice, once under the caption "Filial" and once under "Cst".
    grdProduto = ui::dataGrid(this, QStringLiteral("grdProduto"), &qryProduto,
                              {{QStringLiteral("CodigoProduto"), QStringLiteral("Codigo"), QStringLiteral("0"), 60},
                               {QStringLiteral("descricaogrupo"), QStringLiteral("Descricao Grupo"), {}, 130},
                               {QStringLiteral("Descricao"), QStringLiteral("Descrição do Produto"), {}, 260},
                               {QStringLiteral("quantidade"), QStringLiteral("Quantidade"), QStringLiteral("#,##0.00"), 80, true},
                               {QStringLiteral("cfop"), QStringLiteral("Cfop"), {}, 50, true},
                               {QStringLiteral("cson"), QStringLiteral("Cson"), {}, 50, true},
                               {QStringLiteral("ncm"), QStringLiteral("Ncm"), {}, 80, true},
                               {QStringLiteral("cest"), QStringLiteral("Cest"), {}, 70, true},
                               {QStringLiteral("un"), QStringLiteral("Unid."), {}, 45, true},
                               {QStringLiteral("Cst"), QStringLiteral("Filial"), {}, 45, true},
                               {QStringLiteral("Cst"), QStringLiteral("Cst"), {}, 45, true},
                               {QStringLiteral("codalq"), QStringLiteral("Aliquota"), {}, 60},
                               {QStringLiteral("origemmercadoria"), QStringLiteral("Oorig.Mercadoria"), {}, 100, true}});

    // With Insert and Delete hidden, the bar can only move through, edit and post existing rows.
    auto *navegador = new ui::NavigatorBar(&qryProduto, this);
    navegador->button(ui::NavigatorBar::Insert)->hide();
    navegador->button(ui::NavigatorBar::Delete)->hide();
    auto *impressao = new QPushButton(QStringLiteral("Impressão"), this);
    impressao->setObjectName(QStringLiteral("btnImpressao"));
    auto *fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("btnFecharJanela"));
    for (QPushButton *b : {impressao, fechar})
        b->setAutoDefault(false);
    connect(impressao, &QPushButton::clicked, this, [this] { ui::runCommand([this] { imprime(); }); });
    connect(fechar, &QPushButton::clicked, this, &QDialog::close);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(navegador);
    rodape->addStretch();
    rodape->addWidget(impressao);
    rodape->addWidget(fechar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FaixaComFechar(this, QStringLiteral("Tela com Campos Geral Padrão para Venda Fiscal")));
    layout->addWidget(filtro);
    layout->addWidget(grdProduto, 1);
    layout->addLayout(rodape);
}

// Runs the base handling first and returns its result. Each activation, including the first show
// and the return from the print preview, re-reads the list.
bool TFrmFiscalErrado::event(QEvent *event)
{
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate)
        ui::runCommand([this] { releLista(); });
    return handled;
}

void TFrmFiscalErrado::releLista()
{
    // A correction being typed is saved first, never thrown away by the re-read.
    if (qryProduto.isEditing())
        qryProduto.post();
    // The query is closed before its SQL is replaced, then opened again with the chosen filter.
    qryProduto.close();
    qryProduto.setSql(rbObrigatorioCest->isChecked() ? FiltroObrigatorioCest() : FiltroCorretosParaEmissao());
    qryProduto.open();
}

// The report runs its own query, so a pending edit is posted first to appear in it. The title
// follows the chosen filter.
void TFrmFiscalErrado::imprime()
{
    if (qryProduto.isEditing())
        qryProduto.post();
    const bool cest = rbObrigatorioCest->isChecked();
    report::preview(TRptEstoqueGeralPorGrupoNcm(DM->MyConnection1, cest ? FiltroObrigatorioCest() : FiltroCorretosParaEmissao(),
                                                cest ? QStringLiteral("Ralatório de Produtos Orbrigatório a ter CEST")
                                                     : QStringLiteral("Ralatório Geral dos Corretos para a Emissão Fiscal"),
                                                DM->nomeLoja()));
}

// When the post fails, `runCommand` returns false and the dialog stays open. Otherwise the query
// is closed before the dialog finishes.
void TFrmFiscalErrado::done(int result)
{
    const bool salvo = ui::runCommand([this] {
        if (qryProduto.isEditing())
            qryProduto.post();
    });
    if (!salvo)
        return; // the correction stays on screen
    qryProduto.close();
    QDialog::done(result);
}
