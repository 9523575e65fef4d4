/*
 * A read-only product lookup with three search buttons. Each search selects the kColunas columns
 * from PRODUTO, runs the query on qryProduto through runSearch and moves focus to the grid.
 * showEvent empties the search box every time the dialog appears. Only the Fechar button ends the
 * dialog, by rejecting, so no product is handed back to the caller.
 */
#include "registers/uLProdutoP.h"
#include "platform/core/Centavos.h"
#include "app/uDM.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/NavigatorBar.h"
#include "platform/ui/SearchBox.h"
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The columns the grid shows, and the key.
const QString kColunas = QStringLiteral("controle, Referencia, CodigoProduto, Descricao, Quantidade, Preco, PrecoVenda");
} // namespace

TFrmL_ProdutoP::TFrmL_ProdutoP(QWidget *parent) : QDialog(parent), qryProduto(&DM->MyConnection1, QStringLiteral("qryProduto"))
{
    setObjectName(QStringLiteral("TFrmL_ProdutoP"));
    setWindowTitle(QStringLiteral("Localizar Produtos Matriz Centro"));
    resize(900, 520);
    // Read-only, with pages of 200 rows; the grid and the navigator bar both browse this one
    // dataset.
    qryProduto.setReadOnly(true);
    qryProduto.setPageSize(200);

    pesquisa = new ui::SearchBox(QStringLiteral("Digite os Dados para a Consulta"), this);
    pesquisa->addButton(QStringLiteral("&Codigo"), [this] { porCodigo(); });
    pesquisa->addButton(QStringLiteral("&Descrição"), [this] { porDescricao(); });
    pesquisa->addButton(QStringLiteral("&Referencia"), [this] { porReferencia(); });

    // The grid shows every column of kColunas except controle; quantity and both prices use the
    // Centavos display mask.
    grdProduto = ui::dataGrid(this, QStringLiteral("grdProduto"), &qryProduto,
                              {{QStringLiteral("Referencia"), QStringLiteral("Referencia"), {}, 100},
                               {QStringLiteral("CodigoProduto"), QStringLiteral("Codigo"), QStringLiteral("0"), 70},
                               {QStringLiteral("Descricao"), QStringLiteral("Descrição do Produto"), {}, 360},
                               {QStringLiteral("Quantidade"), QStringLiteral("Quantidade"), Centavos::mascara(), 85},
                               {QStringLiteral("Preco"), QStringLiteral("Pr.Vista"), Centavos::mascara(), 85},
                               {QStringLiteral("PrecoVenda"), QStringLiteral("Pr.Venda"), Centavos::mascara(), 85}});

    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    // A QDialog makes an auto-default button its default, so without this, Enter in the search box
    // could press Fechar and close the window instead of searching.
    btnFechar->setAutoDefault(false);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new ui::NavigatorBar(&qryProduto, this, true));
    bottom->addStretch();
    bottom->addWidget(btnFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pesquisa);
    layout->addWidget(grdProduto, 1);
    layout->addLayout(bottom);
}

void TFrmL_ProdutoP::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Clearing on each show lets a dialog that is kept and shown again start with an empty box,
    // while the last result stays in the grid.
    pesquisa->edit->clear();
    pesquisa->edit->setFocus();
}

void TFrmL_ProdutoP::porCodigo()
{
    const QString texto = pesquisa->typed(QStringLiteral("Codigo do Produto em Branco !!!"));
    // codeSearch turns the typed code into a WHERE condition and its parameters. The whole
    // parameter map is passed to runSearch here, whereas the product register passes only "texto".
    const data::CodeSearch codigo = data::codeSearch(QStringLiteral("Codigoproduto"), texto);
    ui::runSearch(qryProduto, QStringLiteral("SELECT %1 FROM PRODUTO WHERE %2 ORDER BY CODIGOPRODUTO").arg(kColunas, codigo.condition), codigo.params);
    grdProduto->setFocus();
}

void TFrmL_ProdutoP::porDescricao()
{
    const QString texto = pesquisa->typed(QStringLiteral("Descrição do Produto em Branco !!!"));
    // The trailing '%' makes this a prefix match: typing PARAF finds the descriptions that begin
    // with PARAF, ordered by description.
    ui::runSearch(qryProduto, QStringLiteral("SELECT %1 FROM PRODUTO WHERE descricao LIKE(:texto) ORDER BY DESCRICAO").arg(kColunas),
                  data::likeText(texto) + QLatin1Char('%'));
    grdProduto->setFocus();
}

void TFrmL_ProdutoP::porReferencia()
{
    const QString texto = pesquisa->typed(QStringLiteral("Referencia do Produto em Branco !!!"));
    // The same prefix match as porDescricao, applied to REFERENCIA and ordered by it.
    ui::runSearch(qryProduto, QStringLiteral("SELECT %1 FROM PRODUTO WHERE REFERENCIA LIKE(:texto) ORDER BY REFERENCIA").arg(kColunas),
                  data::likeText(texto) + QLatin1Char('%'));
    grdProduto->setFocus();
}
