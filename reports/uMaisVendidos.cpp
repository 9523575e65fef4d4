/*
 * Provides two screens for best-selling-products reports. TOpProdutosMaisVendidos is a period
 * option: relatorio() resolves the store's fiscal filter and builds TRptProdutosMaisVendidos for
 * the chosen dates. TFrmMovimentacaoProdutosMaisVendidos is a dialog where the user picks a period
 * and one kind: supplier, group, general, or a hand-built list of products. gera() collects the
 * choices through movimentacao(), builds the report into m_gerado with MovimentacaoAnual and swaps
 * the enabled buttons; imprime() previews it, and done() discards it. escolheTipo keeps enabled
 * only the inputs of the checked kind.
 */
#include "reports/uMaisVendidos.h"
#include "app/uDM.h"
#include "common/BuscaRegistro.h"
#include "common/FaixaTitulo.h"
#include "common/Funcoes.h"
#include "platform/ui/ComboFill.h"
#include "platform/core/Errors.h"
#include "platform/core/SilentAbort.h"
#include "platform/report/Preview.h"
#include "platform/system/Clock.h"
#include "platform/ui/Command.h"
#include "platform/ui/MessageService.h"
#include "reports/VendasDoPeriodo.h"
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

TOpProdutosMaisVendidos::TOpProdutosMaisVendidos(QWidget *parent)
    : OpcaoRelatorio(QStringLiteral("TOpProdutosMaisVendidos"), QStringLiteral("Opção Produtos Mais Vendidos"), parent)
{
    addPeriodo();
}

report::Printable TOpProdutosMaisVendidos::relatorio()
{
    // An unrecognised setting yields no filter, and SilentAbort is thrown instead of building a
    // report.
    const std::optional<QString> filtro = FiltroFiscal(DM->config().local.filtroRelatorioFiscal);
    if (!filtro)
        throw SilentAbort();
    // For "A" the filter is an empty string, meaning every item of the period.
    return TRptProdutosMaisVendidos(DM->relatorios(), {dtpDataInicial->date(), dtpDataFinal->date()}, *filtro, DM->nomeLoja());
}

TFrmMovimentacaoProdutosMaisVendidos::TFrmMovimentacaoProdutosMaisVendidos(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFrmMovimentacaoProdutosMaisVendidos"));
    setWindowTitle(QStringLiteral("Movimentação de Produtos mais Vendidos no Periodo"));
    resize(760, 560);

    // Both dates start at today, so the default period is a single day.
    dtpDataInicial = new QDateEdit(sys::today(), this);
    dtpDataInicial->setObjectName(QStringLiteral("dtpDataInicial"));
    dtpDataFinal = new QDateEdit(sys::today(), this);
    dtpDataFinal->setObjectName(QStringLiteral("dtpDataFinal"));
    for (QDateEdit *d : {dtpDataInicial, dtpDataFinal}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }

    auto *tipo = new QGroupBox(QStringLiteral("Tipo :"), this);
    auto *t = new QHBoxLayout(tipo);
    auto *grupoTipos = new QButtonGroup(this);
    // Each radio button goes into the group box's row and into one QButtonGroup, which is
    // exclusive by default, so at most one kind is checked. None is checked at first.
    auto opcao = [&](QRadioButton *&rb, const char *nome, const QString &caption) {
        rb = new QRadioButton(caption, tipo);
        rb->setObjectName(QLatin1String(nome));
        grupoTipos->addButton(rb);
        t->addWidget(rb);
    };
    opcao(rbFornecedor, "rbFornecedor", QStringLiteral("Por Forrnecedor"));
    opcao(rbGrupo, "rbGrupo", QStringLiteral("Por Grupo"));
    opcao(rbGeral, "rbGeral", QStringLiteral("Geral"));
    opcao(rbProduto, "rbProduto", QStringLiteral("Selecione o Produto"));
    // Any click on a kind re-runs escolheTipo, which enables that kind's inputs.
    connect(grupoTipos, &QButtonGroup::buttonClicked, this, &TFrmMovimentacaoProdutosMaisVendidos::escolheTipo);

    auto lista = [this](const char *nome, const QString &sql) {
        auto *c = new QComboBox(this);
        c->setObjectName(QLatin1String(nome));
        // The fill runs through ui::runCommand, the same wrapper the button actions use.
        ui::runCommand([&] { ui::fillCombo(c, DM->relatorios(), sql); });
        return c;
    };
    // Only suppliers with a non-empty name are listed. Groups also require relatorios = 'S', and
    // the combo's data is the code that movimentacao() reads.
    cbFornecedor = lista("cbFornecedor", QStringLiteral("SELECT CodigoFornecedor, Nome FROM fornecedor WHERE COALESCE(Nome, '') <> '' ORDER BY Nome"));
    cbGrupo = lista("cbGrupo", QStringLiteral("SELECT CodigoGrupo, Descricao FROM grupo WHERE COALESCE(Descricao, '') <> '' AND relatorios = 'S' "
                                              "ORDER BY Descricao"));
    // The search offers only active products matching the typed text, at most 50 at a time.
    edtProduto = new BuscaRegistro(QStringLiteral("Descrição do Produto"),
                                   QStringLiteral("SELECT CodigoProduto, Descricao FROM produto WHERE ativo = 'S' AND Descricao LIKE :texto "
                                                  "ORDER BY Descricao LIMIT 50"),
                                   this);
    edtProduto->setObjectName(QStringLiteral("edtProduto"));
    btnAdicionar = new QPushButton(QStringLiteral("+"), this);
    btnAdicionar->setObjectName(QStringLiteral("btnAdicionar"));
    btnAdicionar->setToolTip(QStringLiteral("Selecione Mais Produto"));
    btnRemover = new QPushButton(QStringLiteral("-"), this);
    btnRemover->setObjectName(QStringLiteral("btnRemover"));
    connect(btnAdicionar, &QPushButton::clicked, this, [this] { ui::runCommand([this] { adicionaProduto(); }); });
    connect(btnRemover, &QPushButton::clicked, this, [this] { ui::runCommand([this] { removeProduto(); }); });
    // The grid is read-only and selects whole rows. Column 0 also keeps the product's code in
    // Qt::UserRole, so movimentacao() reads the original value, not the displayed text.
    grdProdutos = new QTableWidget(0, 2, this);
    grdProdutos->setObjectName(QStringLiteral("grdProdutos"));
    grdProdutos->setHorizontalHeaderLabels({QStringLiteral("codigoproduto"), QStringLiteral("Descricao")});
    grdProdutos->horizontalHeader()->setStretchLastSection(true);
    grdProdutos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdProdutos->setSelectionBehavior(QAbstractItemView::SelectRows);

    auto *form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("Data Inicial"), this), 0, 0);
    form->addWidget(dtpDataInicial, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("Data Final"), this), 0, 2);
    form->addWidget(dtpDataFinal, 0, 3);
    form->addWidget(tipo, 1, 0, 1, 4);
    // Rows 2 to 4 pair each chooser with a label whose buddy it is; the product buttons follow on
    // row 5.
    const QList<QPair<QString, QWidget *>> escolhas = {{QStringLiteral("Descrição do Fornecedor"), cbFornecedor},
                                                       {QStringLiteral("Descrição do Grupo"), cbGrupo},
                                                       {QStringLiteral("Descrição do Produto"), edtProduto}};
    for (int i = 0; i < escolhas.size(); ++i) {
        auto *rotulo = new QLabel(escolhas.at(i).first, this);
        rotulo->setBuddy(escolhas.at(i).second);
        form->addWidget(rotulo, 2 + i, 0);
        form->addWidget(escolhas.at(i).second, 2 + i, 1, 1, 3);
    }
    auto *botoesProduto = new QHBoxLayout;
    botoesProduto->addWidget(btnAdicionar);
    botoesProduto->addWidget(btnRemover);
    botoesProduto->addStretch();
    form->addLayout(botoesProduto, 5, 1, 1, 3);

    btnGerar = new QPushButton(QStringLiteral("&Gerar"), this);
    btnGerar->setObjectName(QStringLiteral("btnGerar"));
    btnColunas = new QPushButton(QStringLiteral("&Colunas"), this);
    btnColunas->setObjectName(QStringLiteral("btnColunas"));
    // Colunas stays disabled until gera() has produced a report to show.
    btnColunas->setEnabled(false);
    auto *normal = new QPushButton(QStringLiteral("&Normal"), this);
    normal->setObjectName(QStringLiteral("btnNormal"));
    auto *fechar = new QPushButton(QStringLiteral("&Close"), this);
    fechar->setObjectName(QStringLiteral("btnClose"));
    connect(btnGerar, &QPushButton::clicked, this, [this] { ui::runCommand([this] { gera(); }); });
    connect(btnColunas, &QPushButton::clicked, this, [this] { ui::runCommand([this] { imprime(); }); });
    connect(fechar, &QPushButton::clicked, this, &QDialog::close);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    // setAutoDefault(false) keeps Enter in a field from clicking one of these buttons in the
    // dialog.
    for (QPushButton *b : {btnGerar, btnColunas, normal, fechar}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FaixaComFechar(this, QStringLiteral("Movimentação de Produtos mais Vendidos no Periodo")));
    layout->addLayout(form);
    layout->addWidget(grdProdutos, 1);
    layout->addLayout(botoes);
    // With no kind checked yet, this call disables the supplier and group combos and all product
    // controls.
    escolheTipo();
}

TFrmMovimentacaoProdutosMaisVendidos::~TFrmMovimentacaoProdutosMaisVendidos() = default;

void TFrmMovimentacaoProdutosMaisVendidos::escolheTipo()
{
    cbFornecedor->setEnabled(rbFornecedor->isChecked());
    cbGrupo->setEnabled(rbGrupo->isChecked());
    for (QWidget *w : std::initializer_list<QWidget *>{edtProduto, btnAdicionar, btnRemover, grdProdutos})
        w->setEnabled(rbProduto->isChecked());
}

// Appends whatever edtProduto currently holds, without checking for repeats, so the same product
// can appear twice in the list.
void TFrmMovimentacaoProdutosMaisVendidos::adicionaProduto()
{
    const QVariant codigo = edtProduto->codigo();
    const int linha = grdProdutos->rowCount();
    grdProdutos->insertRow(linha);
    grdProdutos->setItem(linha, 0, new QTableWidgetItem(codigo.toString()));
    grdProdutos->setItem(linha, 1, new QTableWidgetItem(edtProduto->descricao()));
    grdProdutos->item(linha, 0)->setData(Qt::UserRole, codigo);
    grdProdutos->setCurrentCell(linha, 0);
}

void TFrmMovimentacaoProdutosMaisVendidos::removeProduto()
{
    // Does nothing without a current row, and removes the row only after the user confirms.
    if (grdProdutos->currentRow() < 0)
        return;
    if (!ui::messages().confirm(QStringLiteral("Exclusão"), QStringLiteral("Deseja excluir o Registro do Produto?")))
        return;
    grdProdutos->removeRow(grdProdutos->currentRow());
}

// Fills only the fields of the checked kind. For "Geral" the result keeps its default type and
// code apart from the period.
Movimentacao TFrmMovimentacaoProdutosMaisVendidos::movimentacao() const
{
    Movimentacao m;
    m.periodo = {dtpDataInicial->date(), dtpDataFinal->date()};
    if (rbFornecedor->isChecked()) {
        m.tipo = TipoMovimentacao::Fornecedor;
        m.codigo = cbFornecedor->currentData();
        m.nome = cbFornecedor->currentText();
    } else if (rbGrupo->isChecked()) {
        m.tipo = TipoMovimentacao::Grupo;
        m.codigo = cbGrupo->currentData();
        m.nome = cbGrupo->currentText();
    } else if (rbProduto->isChecked()) {
        m.tipo = TipoMovimentacao::Produtos;
        for (int r = 0; r < grdProdutos->rowCount(); ++r)
            m.produtos << grdProdutos->item(r, 0)->data(Qt::UserRole);
    }
    return m;
}

void TFrmMovimentacaoProdutosMaisVendidos::gera()
{
    // The group starts with nothing checked, so generating before picking a kind raises this rule
    // error.
    if (!rbFornecedor->isChecked() && !rbGrupo->isChecked() && !rbGeral->isChecked() && !rbProduto->isChecked())
        throw RuleError(QStringLiteral("Selecione um Opção !!!"));
    const Movimentacao m = movimentacao();
    // An empty supplier or group combo gives an invalid currentData, which is rejected the same
    // way.
    if ((m.tipo == TipoMovimentacao::Fornecedor || m.tipo == TipoMovimentacao::Grupo) && !m.codigo.isValid())
        throw RuleError(QStringLiteral("Selecione um Opção !!!"));
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // The destructor restores the cursor on every exit, including when MovimentacaoAnual throws.
    struct Cursor
    {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    m_gerado = MovimentacaoAnual(DM->relatorios(), m, DM->nomeLoja());
    // After one generation, Gerar is disabled and Colunas becomes the way to view the result.
    btnGerar->setEnabled(false);
    btnColunas->setEnabled(true);
}

void TFrmMovimentacaoProdutosMaisVendidos::imprime()
{
    // Empties the product list first, then previews only if gera() has stored a report.
    grdProdutos->setRowCount(0);
    if (m_gerado)
        report::preview(*m_gerado);
    LiberaMemoria();
}

// Dropping m_gerado and the product list here covers every way the dialog closes (accept, reject
// or close), before QDialog finishes.
void TFrmMovimentacaoProdutosMaisVendidos::done(int result)
{
    m_gerado.reset();
    grdProdutos->setRowCount(0);
    QDialog::done(result);
}
