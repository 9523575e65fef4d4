/*
 * A product picker. It searches by code prefix or by the start of the description into a paged,
 * read-only grid it owns, and shows the current row's application text below the grid. After the
 * dialog closes with OK, the caller reads the chosen product's code through escolhido; nothing is
 * written to any other dataset.
 */
#include "registers/uLProduto.h"
#include "platform/core/Centavos.h"
#include "app/uDM.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/SearchBox.h"
#include "platform/ui/Widgets.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The columns the grid and the application box show, and the key.
const QString kColunasPicker = QStringLiteral("controle, CodigoProduto, Referencia, Descricao, Quantidade, PrecoVenda, "
                                              "CodigoFornecedor, CodigoGrupo, QtMinima, PrecoCusto, Preco, Aplicacao");
} // namespace

TfrmL_Produto::TfrmL_Produto(QWidget *parent) : QDialog(parent), qryProduto(&DM->MyConnection1, QStringLiteral("qryProduto"))
{
    setObjectName(QStringLiteral("TfrmL_Produto"));
    setWindowTitle(QStringLiteral("Localizar Dados do Produto"));
    resize(1000, 560);
    // No statement is set here, so the grid stays empty until the first search gives runSearch its
    // SQL.
    qryProduto.setReadOnly(true);
    qryProduto.setPageSize(200);

    pesquisa = new ui::SearchBox(QStringLiteral("Digite os Dados para a Consulta"), this);
    pesquisa->addButton(QStringLiteral("Por Código"), [this] { porCodigo(); });
    pesquisa->addButton(QStringLiteral("Por Descrição"), [this] { porDescricao(); });

    // Aplicacao is selected but not given a grid column; the memo below shows it instead.
    grdProduto = ui::dataGrid(this, QStringLiteral("grdProduto"), &qryProduto,
                              {{QStringLiteral("CodigoProduto"), QStringLiteral("Código"), QStringLiteral("0"), 60},
                               {QStringLiteral("Referencia"), QStringLiteral("Referencia"), {}, 90},
                               {QStringLiteral("Descricao"), QStringLiteral("Descrição do Produto"), {}, 300},
                               {QStringLiteral("Quantidade"), QStringLiteral("Qtd."), Centavos::mascara(), 65},
                               {QStringLiteral("PrecoVenda"), QStringLiteral("Pr.Venda"), Centavos::mascara(), 75},
                               {QStringLiteral("CodigoFornecedor"), QStringLiteral("Fornec."), QStringLiteral("0"), 55},
                               {QStringLiteral("CodigoGrupo"), QStringLiteral("Gr."), QStringLiteral("0"), 40},
                               {QStringLiteral("QtMinima"), QStringLiteral("Qtd.Min."), Centavos::mascara(), 65},
                               {QStringLiteral("PrecoCusto"), QStringLiteral("Pr.Custo"), Centavos::mascara(), 75},
                               {QStringLiteral("Preco"), QStringLiteral("Pr.Vista"), Centavos::mascara(), 75}});

    memAplicacao = new QPlainTextEdit(this);
    memAplicacao->setObjectName(QStringLiteral("memAplicacao"));
    memAplicacao->setReadOnly(true);
    memAplicacao->setMaximumHeight(70);
    // The memo follows the current row and is cleared when the query is closed or has no current
    // row.
    auto mostraAplicacao = [this] {
        memAplicacao->setPlainText(qryProduto.isOpen() && qryProduto.currentRow() >= 0 ? qryProduto.text(QStringLiteral("Aplicacao")) : QString());
    };
    connect(&qryProduto, &data::Dataset::currentRowChanged, this, mostraAplicacao);

    QHBoxLayout *buttons = ui::okCancelRow(this, btnOk, btnCancelar);
    // OK only accepts, and there is no double-click hookup; the choice is read later from the
    // query's current row.
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pesquisa);
    layout->addWidget(grdProduto, 1);
    layout->addWidget(new QLabel(QStringLiteral("Aplicação"), this));
    layout->addWidget(memAplicacao);
    layout->addLayout(buttons);
    pesquisa->edit->setFocus();
}

void TfrmL_Produto::porCodigo()
{
    const QString texto = pesquisa->typed(QStringLiteral("Codigo do Produto em Branco !!!"));
    const data::CodeSearch codigo = data::codePrefixSearch(QStringLiteral("CODIGOPRODUTO"), texto);
    // The condition and its parameters both come from codePrefixSearch on the typed text, ordered
    // by code.
    ui::runSearch(qryProduto, QStringLiteral("SELECT %1 FROM PRODUTO WHERE %2 ORDER BY CODIGOPRODUTO").arg(kColunasPicker, codigo.condition),
                  codigo.params);
}

void TfrmL_Produto::porDescricao()
{
    const QString texto = pesquisa->typed(QStringLiteral("Descrição do Produto em Branco !!!"));
    // The description search is a starts-with LIKE, ordered by description.
    ui::runSearch(qryProduto, QStringLiteral("SELECT %1 FROM PRODUTO WHERE DESCRICAO LIKE(:texto) ORDER BY DESCRICAO").arg(kColunasPicker),
                  data::likeText(texto) + QLatin1Char('%'));
}

QVariant TfrmL_Produto::escolhido() const
{
    // An empty QVariant means no choice: the dialog was cancelled, no search ever opened the
    // query, or no row is current.
    if (result() != Accepted || !qryProduto.isOpen() || qryProduto.currentRow() < 0)
        return {};
    return qryProduto.value(QStringLiteral("CodigoProduto"));
}
