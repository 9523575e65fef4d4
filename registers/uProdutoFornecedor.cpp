/*
 * Links products to the suppliers that sell them. A product search fills the top grid. The product
 * row that is current decides which associations the grid below it lists. A chosen supplier plus
 * two typed fields become a new produtofornecedor row. Every product search ends in
 * carregaAssociacoes, as does a click on a product row. Associating needs a supplier chosen first
 * through the picker dialog. The picker works on this window's own qryFornecedor, so its current
 * row is read back directly once it is accepted. Closing the window closes all four datasets.
 */
#include "registers/uProdutoFornecedor.h"
#include "app/uDM.h"
#include "platform/system/Clock.h"
#include "platform/ui/Command.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/SearchBox.h"
#include "platform/ui/Widgets.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// kProdutoColunas is the select list of every product search. kFornecedorColunas is shared by the
// supplier list's first query and the picker's name search, so both return the columns the picker
// grid binds to.
const QString kProdutoColunas = QStringLiteral("controle, Codigoproduto, descricao, referencia, un, quantembalegemvenda");
const QString kFornecedorColunas = QStringLiteral("CodigoFornecedor, nome, cgc, ativo");
} // namespace

TFrmProdutoFornecedor::TFrmProdutoFornecedor(const QVariant &codigoProduto, QWidget *parent)
    : QDialog(parent),
      qryProduto(&DM->MyConnection1, QStringLiteral("qryProduto")),
      qryAssociacoes(&DM->MyConnection1, QStringLiteral("qryAssociacoes")),
      qryFornecedor(&DM->MyConnection1, QStringLiteral("qryFornecedor")),
      qryTodas(&DM->MyConnection1, QStringLiteral("qryTodas")),
      m_codigoInicial(codigoProduto)
{
    setObjectName(QStringLiteral("TFrmProdutoFornecedor"));
    setWindowTitle(QStringLiteral("Cadastro de  Fornecedor Por Produto"));
    resize(1000, 680);
    // qryProduto gets no SQL here; each search in pesquisaProdutos supplies it. It and qryTodas
    // are read-only lists fetched in pages of 200 rows.
    qryProduto.setReadOnly(true);
    qryProduto.setPageSize(200);
    // This is the only writable query. carregaAssociacoes binds :codigo. The key on id, with
    // produtofornecedor as update table, lets associa and excluiAssociacao write single rows back.
    qryAssociacoes.setSql(QStringLiteral("SELECT * FROM produtofornecedor WHERE Codigoproduto = :codigo ORDER BY id"));
    qryAssociacoes.setUpdateTable(QStringLiteral("produtofornecedor"));
    qryAssociacoes.setKeyFields({QStringLiteral("id")});
    qryFornecedor.setSql(QStringLiteral("SELECT %1 FROM Fornecedor ORDER BY Nome").arg(kFornecedorColunas));
    qryFornecedor.setReadOnly(true);
    qryTodas.setSql(QStringLiteral("SELECT * FROM produtofornecedor ORDER BY id"));
    qryTodas.setReadOnly(true);
    qryTodas.setPageSize(200);

    pesquisa = new ui::SearchBox(QStringLiteral("Digite os Dados para a Consulta"), this);
    pesquisa->addButton(QStringLiteral("Por &Codigo"), [this] { porCodigo(); });
    pesquisa->addButton(QStringLiteral("Por &Descrição"), [this] { porDescricao(); });
    pesquisa->addButton(QStringLiteral("Codigo &Barra"), [this] { porCodigoBarra(); });
    grdProduto = ui::dataGrid(this, QStringLiteral("grdProduto"), &qryProduto,
                              {{QStringLiteral("Codigoproduto"), QStringLiteral("Codigo"), QStringLiteral("0"), 70},
                               {QStringLiteral("descricao"), QStringLiteral("Descrição do Produto"), {}, 330},
                               {QStringLiteral("referencia"), QStringLiteral("Referencia"), {}, 110},
                               {QStringLiteral("un"), QStringLiteral("Un"), {}, 40},
                               {QStringLiteral("quantembalegemvenda"), QStringLiteral("Qtd.Emb."), QStringLiteral("#,##0.00"), 70}});
    // A click on a product row reloads the association grid for the product row then current.
    connect(grdProduto, &QTableView::clicked, this, [this] { ui::runCommand([this] { carregaAssociacoes(); }); });
    // Both association grids show the same columns. grdAssociacoes holds the current product's
    // rows and grdTodas holds every row of produtofornecedor.
    const QList<ui::GridColumn> associacao = {{QStringLiteral("CodigoFornecedor"), QStringLiteral("Codigo"), {}, 60},
                                              {QStringLiteral("nomefornecedor"), QStringLiteral("Nome do Fornecedor"), {}, 220},
                                              {QStringLiteral("CodigoProduto"), QStringLiteral("Produto"), QStringLiteral("0"), 60},
                                              {QStringLiteral("ReferenciaFornecedor"), QStringLiteral("Referencia"), {}, 110},
                                              {QStringLiteral("DescricaoFornecedor"), QStringLiteral("Descrição do Produto no Fornecedor"), {}, 260},
                                              {QStringLiteral("data"), QStringLiteral("Data"), QStringLiteral("dd/mm/yyyy"), 85}};
    grdAssociacoes = ui::dataGrid(this, QStringLiteral("grdAssociacoes"), &qryAssociacoes, associacao);
    grdTodas = ui::dataGrid(this, QStringLiteral("grdTodas"), &qryTodas, associacao);

    auto *fornecedor = new QPushButton(QStringLiteral("&Fornecedor"), this);
    fornecedor->setObjectName(QStringLiteral("btnFornecedor"));
    auto *excluir = new QPushButton(QStringLiteral("&Excluir a Associação"), this);
    excluir->setObjectName(QStringLiteral("btnExcluirAssociacao"));
    btnAssociar = new QPushButton(QStringLiteral("&Associar o Produto"), this);
    btnAssociar->setObjectName(QStringLiteral("btnAssociar"));
    // A push button in a QDialog is auto-default, so Enter in the edit boxes could press one.
    // Turning that off leaves Enter to enterAsTab.
    for (QPushButton *b : {fornecedor, excluir, btnAssociar})
        b->setAutoDefault(false);
    connect(fornecedor, &QPushButton::clicked, this, [this] { ui::runCommand([this] { escolheFornecedor(); }); });
    connect(excluir, &QPushButton::clicked, this, [this] { ui::runCommand([this] { excluiAssociacao(); }); });
    connect(btnAssociar, &QPushButton::clicked, this, [this] { ui::runCommand([this] { associa(); }); });

    pnlFornecedor = new QWidget(this);
    pnlFornecedor->setObjectName(QStringLiteral("pnlFornecedor"));
    m_lblFornecedor = new QLabel(pnlFornecedor);
    m_lblFornecedor->setObjectName(QStringLiteral("lblFornecedor"));
    edtReferencia = new QLineEdit(pnlFornecedor);
    edtReferencia->setObjectName(QStringLiteral("edtReferencia"));
    edtReferencia->setMaxLength(20);
    edtDescricao = new QLineEdit(pnlFornecedor);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    edtDescricao->setMaxLength(100);
    // Both boxes force upper case and treat Enter as Tab. associa still stores their text through
    // setFittedText.
    for (QLineEdit *e : {edtReferencia, edtDescricao}) {
        ui::forceUpperCase(e);
        ui::enterAsTab(this, e);
    }
    auto *f = new QGridLayout(pnlFornecedor);
    f->setContentsMargins(0, 0, 0, 0);
    f->addWidget(m_lblFornecedor, 0, 0, 1, 4);
    f->addWidget(new QLabel(QStringLiteral("Referencia"), pnlFornecedor), 1, 0);
    f->addWidget(edtReferencia, 1, 1);
    f->addWidget(new QLabel(QStringLiteral("Descrição do Produto no Fornecedor"), pnlFornecedor), 1, 2);
    f->addWidget(edtDescricao, 1, 3);
    f->setColumnStretch(3, 1);

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(fornecedor);
    botoes->addWidget(btnAssociar);
    botoes->addStretch();
    botoes->addWidget(excluir);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pesquisa);
    layout->addWidget(grdProduto, 2);
    layout->addWidget(grdAssociacoes, 1);
    layout->addLayout(botoes);
    layout->addWidget(pnlFornecedor);
    layout->addWidget(grdTodas, 1);
    // Shown once a supplier is chosen.
    for (QWidget *w : {static_cast<QWidget *>(pnlFornecedor), static_cast<QWidget *>(btnAssociar), static_cast<QWidget *>(grdTodas)})
        w->hide();
}

// Focus goes to the search box on every show. The initial product is loaded only when a code was
// given and qryProduto is still closed, so a later show keeps the search the user ran.
void TFrmProdutoFornecedor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    pesquisa->edit->setFocus();
    if (m_codigoInicial.isNull() || qryProduto.isOpen())
        return;
    ui::runCommand([this] {
        // The code is echoed in the search box and searched without the active-only filter, so an
        // inactive product the window was opened on still appears.
        pesquisa->edit->setText(QString::number(m_codigoInicial.toLongLong()));
        pesquisaProdutos(QStringLiteral("Codigoproduto = :codigo"), {{QStringLiteral("codigo"), m_codigoInicial}}, false);
    });
}

// QString::arg with four arguments fills %1 to %4 in order: the column list, the condition, an
// ORDER BY column picked from how the condition starts, and the active filter or TRUE. For
// example, 'descricao LIKE(:texto)' sorts by descricao, 'codbarra LIKE(:texto)' by codbarra, and
// any other condition by Codigoproduto. Reloading the associations afterwards makes the lower grid
// match the new result's current row.
void TFrmProdutoFornecedor::pesquisaProdutos(const QString &condicao, const QVariantMap &params, bool somenteAtivos)
{
    ui::runSearch(qryProduto, QStringLiteral("SELECT %1 FROM produto WHERE %4 AND %2 ORDER BY %3")
                                  .arg(kProdutoColunas, condicao,
                                       condicao.startsWith(QLatin1String("descricao")) ? QStringLiteral("descricao")
                                       : condicao.startsWith(QLatin1String("codbarra")) ? QStringLiteral("codbarra")
                                                                                        : QStringLiteral("Codigoproduto"),
                                       somenteAtivos ? QStringLiteral("(Ativo = 'S')") : QStringLiteral("TRUE")),
                  params);
    carregaAssociacoes();
}

// Reopens the association query for the product row then current. With no open product query or no
// current row, it binds -1 in place of a product code, so the query still opens with a value.
void TFrmProdutoFornecedor::carregaAssociacoes()
{
    const bool temProduto = qryProduto.isOpen() && qryProduto.currentRow() >= 0;
    qryAssociacoes.close();
    qryAssociacoes.setParam(QStringLiteral("codigo"), temProduto ? qryProduto.value(QStringLiteral("Codigoproduto")) : QVariant(-1));
    qryAssociacoes.open();
}

void TFrmProdutoFornecedor::porCodigo()
{
    // Unlike the two text searches, the condition and its parameters come from codeSearch rather
    // than a fixed LIKE.
    const QString texto = pesquisa->typed(QStringLiteral("Codigo do Produto em Branco !!!"));
    const data::CodeSearch codigo = data::codeSearch(QStringLiteral("CODIGOPRODUTO"), texto);
    pesquisaProdutos(codigo.condition, codigo.params);
}

void TFrmProdutoFornecedor::porDescricao()
{
    const QString texto = pesquisa->typed(QStringLiteral("Descrição do Produto em Branco !!!"));
    // The '%' appended after likeText turns this into a starts-with search on descricao.
    pesquisaProdutos(QStringLiteral("descricao LIKE(:texto)"), {{QStringLiteral("texto"), data::likeText(texto) + QLatin1Char('%')}});
}

void TFrmProdutoFornecedor::porCodigoBarra()
{
    const QString texto = pesquisa->typed(QStringLiteral("Codigo de Barra do Produto em Branco !!!"));
    // No '%' is appended here, unlike the description search, so the pattern is only what likeText
    // makes of the barcode.
    pesquisaProdutos(QStringLiteral("codbarra LIKE(:texto)"), {{QStringLiteral("texto"), data::likeText(texto)}});
}

// Runs the picker modally over qryFornecedor itself, so on OK the picker's current row is the
// supplier read here. Cancel, or an accept with no open list or no row, leaves the previous choice
// untouched. A choice stores the code, name and CNPJ for associa, clears the two boxes and reveals
// the panel, the associate button and grdTodas.
void TFrmProdutoFornecedor::escolheFornecedor()
{
    TFrmL_ProdutoFornecedor picker(qryFornecedor, this);
    if (ui::messages().execModal(picker) != QDialog::Accepted || !qryFornecedor.isOpen() || qryFornecedor.currentRow() < 0)
        return;
    m_fornecedor = qryFornecedor.value(QStringLiteral("CodigoFornecedor"));
    m_nomeFornecedor = qryFornecedor.text(QStringLiteral("nome"));
    m_cnpjFornecedor = qryFornecedor.text(QStringLiteral("cgc"));
    m_lblFornecedor->setText(QStringLiteral("Codigo: %1    Nome do Fornecedor: %2    Cnpj: %3")
                                 .arg(m_fornecedor.toString(), m_nomeFornecedor, m_cnpjFornecedor));
    // The list of all associations opens on the first supplier choice and is refreshed on later
    // ones.
    if (qryTodas.isOpen())
        qryTodas.refresh();
    else
        qryTodas.open();
    edtReferencia->clear();
    edtDescricao->clear();
    for (QWidget *w : {static_cast<QWidget *>(pnlFornecedor), static_cast<QWidget *>(btnAssociar), static_cast<QWidget *>(grdTodas)})
        w->show();
    edtReferencia->setFocus();
}

// Writes one produtofornecedor row from the chosen supplier, the current product and the two
// boxes, stamped with today's date and time. The product's own description goes to Descricao and
// the typed one to DescricaoFornecedor.
void TFrmProdutoFornecedor::associa()
{
    if (m_fornecedor.isNull() || !qryProduto.isOpen() || qryProduto.currentRow() < 0)
        return; // no supplier or no product: nothing to associate
    // If the association list is closed, it is loaded for the current product before appending, so
    // the new row joins that product's list.
    if (!qryAssociacoes.isOpen())
        carregaAssociacoes();
    data::Dataset &a = qryAssociacoes;
    a.append();
    a.setValue(QStringLiteral("CodigoFornecedor"), m_fornecedor);
    data::setFittedText(a, QStringLiteral("nomefornecedor"), m_nomeFornecedor);
    data::setFittedText(a, QStringLiteral("CNPJ_Fornecedor"), m_cnpjFornecedor);
    a.setValue(QStringLiteral("CodigoProduto"), qryProduto.value(QStringLiteral("Codigoproduto")));
    data::setFittedText(a, QStringLiteral("Descricao"), qryProduto.text(QStringLiteral("descricao")));
    data::setFittedText(a, QStringLiteral("ReferenciaFornecedor"), edtReferencia->text());
    data::setFittedText(a, QStringLiteral("DescricaoFornecedor"), edtDescricao->text());
    a.setValue(QStringLiteral("data"), sys::today());
    a.setValue(QStringLiteral("hora"), sys::timeOfDay());
    // After the post both lists are refreshed to show the new row. The button is hidden, so the
    // next association needs another supplier choice, which shows it again.
    a.post();
    a.refresh();
    qryTodas.refresh();
    btnAssociar->hide();
}

// Deletes the association row current in grdAssociacoes after a yes to the confirmation. With no
// open list or no rows, it returns without asking.
void TFrmProdutoFornecedor::excluiAssociacao()
{
    if (!qryAssociacoes.isOpen() || qryAssociacoes.isEmpty())
        return;
    if (ui::messages().confirm(QStringLiteral("Exclusão"), QStringLiteral("Deseja excluir a Associação do Produto?")))
        qryAssociacoes.remove();
}

// Closes every dataset on accept or reject before the dialog finishes. Because showEvent tests
// qryProduto.isOpen(), showing this dialog again reloads the initial product.
void TFrmProdutoFornecedor::done(int result)
{
    for (data::Dataset *d : {&qryAssociacoes, &qryProduto, &qryFornecedor, &qryTodas})
        d->close();
    QDialog::done(result);
}

// Binds its grid to the caller's dataset held by reference, so the row left current here is the
// one escolheFornecedor reads after OK. A double click accepts the same as OK.
TFrmL_ProdutoFornecedor::TFrmL_ProdutoFornecedor(data::Dataset &fornecedores, QWidget *parent)
    : QDialog(parent), m_fornecedores(fornecedores)
{
    setObjectName(QStringLiteral("TFrmL_ProdutoFornecedor"));
    setWindowTitle(QStringLiteral("Localizar Fornecedor"));
    resize(760, 460);
    pesquisa = new ui::SearchBox(QStringLiteral("Digite os Dados para a Consulta"), this);
    pesquisa->addButton(QStringLiteral("&Localizar"), [this] { localizar(); });
    grdFornecedor = ui::dataGrid(this, QStringLiteral("grdFornecedor"), &fornecedores,
                                 {{QStringLiteral("CodigoFornecedor"), QStringLiteral("Codigo"), {}, 70},
                                  {QStringLiteral("nome"), QStringLiteral("Nome do Fornecedor"), {}, 330},
                                  {QStringLiteral("cgc"), QStringLiteral("Cnpj"), {}, 160},
                                  {QStringLiteral("ativo"), QStringLiteral("Ativo"), {}, 50}});
    connect(grdFornecedor, &QTableView::doubleClicked, this, &QDialog::accept);
    QHBoxLayout *botoes = ui::okCancelRow(this, btnOk, btnCancelar);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pesquisa);
    layout->addWidget(grdFornecedor, 1);
    layout->addLayout(botoes);
    pesquisa->edit->setFocus();
}

// Reruns the caller's supplier query as a name search with '%' after the text. It keeps
// kFornecedorColunas so the grid's columns still exist, then moves focus to the grid for choosing
// a row.
void TFrmL_ProdutoFornecedor::localizar()
{
    const QString texto = pesquisa->typed(QStringLiteral("Nome do Fornecedor em Branco !!!"));
    ui::runSearch(m_fornecedores, QStringLiteral("SELECT %1 FROM FORNECEDOR WHERE NOME LIKE(:texto) ORDER BY NOME").arg(kFornecedorColunas),
                  data::likeText(texto) + QLatin1Char('%'));
    grdFornecedor->setFocus();
}
