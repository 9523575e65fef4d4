/*
 * Three small dialogs, each running one bulk job on the main connection and then showing its
 * effect. TFrmAlteracaoGeral pages through the products in an editable grid. On Calcular it posts
 * any pending edit, runs AtualizaPrecosGeral under a busy cursor and refreshes the grid.
 * TFrmCorrigir03 runs ImportaProdutosAntigos and reports how many products were included and how
 * many ignored. TFrmCorrigirReceber shows two read-only tables, runs CopiaProdutosRacao, then
 * opens or refreshes both. Every button action goes through ui::runCommand, and the two dialogs
 * that hold datasets close them in done() before the dialog finishes.
 */
#include "movements/uAtualizacaoPrecos.h"
#include "platform/core/Centavos.h"
#include "app/uDM.h"
#include "movements/AtualizacaoPrecos.h"
#include "platform/ui/Command.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/NavigatorBar.h"
#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {


// A long run shows the busy cursor until it ends.
struct CursorOcupado
{
    // Each constructor pushes one override cursor and each destructor pops one. Because the
    // restore is in the destructor, a job that throws still gives the cursor back during
    // unwinding.
    CursorOcupado() { QApplication::setOverrideCursor(Qt::BusyCursor); }
    ~CursorOcupado() { QApplication::restoreOverrideCursor(); }
};

// With autoDefault off, the button never becomes the dialog's default, so Enter pressed in the
// grid or another widget does not press it.
QPushButton *botao(QDialog *janela, const QString &caption, const char *nome)
{
    auto *b = new QPushButton(caption, janela);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFrmAlteracaoGeral::TFrmAlteracaoGeral(QWidget *parent) : QDialog(parent), tbProduto(&DM->MyConnection1, QStringLiteral("tbProduto"))
{
    setObjectName(QStringLiteral("TFrmAlteracaoGeral"));
    setWindowTitle(QStringLiteral("QOX Sistemas - Formulario de Alteração de Preço Geral"));
    resize(980, 600);
    // The grid reads these product columns, and edits are written back to the produto table, keyed
    // by controle.
    tbProduto.setSql(QStringLiteral("SELECT controle, CodigoProduto, Descricao, PrecoCusto, Fator, Precovenda, descprazovista, Preco FROM Produto"));
    tbProduto.setUpdateTable(QStringLiteral("produto"));
    tbProduto.setKeyFields({QStringLiteral("controle")});
    tbProduto.setPageSize(200);
    tbProduto.setCheckUnchanged(true);
    btnCalcular = botao(this, QStringLiteral("&Calcular"), "btnCalcular");
    // The click runs calcular through ui::runCommand, the same path every command of these dialogs
    // takes.
    connect(btnCalcular, &QPushButton::clicked, this, [this] { ui::runCommand([this] { calcular(); }); });
    grdProduto = ui::dataGrid(this, QStringLiteral("grdProduto"), &tbProduto,
                              {{QStringLiteral("CodigoProduto"), QStringLiteral("Codigo"), QStringLiteral("0"), 80},
                               {QStringLiteral("Descricao"), QStringLiteral("Descrição do Produto"), {}, 330},
                               {QStringLiteral("PrecoCusto"), QStringLiteral("Pr.Custo R$"), Centavos::mascara(), 95, true},
                               {QStringLiteral("Fator"), QStringLiteral("Margem %"), Centavos::mascara(), 80, true},
                               {QStringLiteral("Precovenda"), QStringLiteral("Pr.Prazo"), Centavos::mascara(), 95, true},
                               {QStringLiteral("descprazovista"), QStringLiteral("Desconto %"), Centavos::mascara(), 85, true},
                               {QStringLiteral("Preco"), QStringLiteral("Pr.Vista R$"), Centavos::mascara(), 95, true}});
    auto *barra = new QHBoxLayout;
    barra->addWidget(btnCalcular);
    barra->addWidget(new ui::NavigatorBar(&tbProduto, this, true));
    barra->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(barra);
    layout->addWidget(grdProduto, 1);
    // The table is opened through ui::runCommand, like the button actions, rather than directly in
    // the constructor body.
    ui::runCommand([this] { tbProduto.open(); });
}

void TFrmAlteracaoGeral::calcular()
{
    // A row still being typed is posted first, so the bulk job works on the user's values and the
    // refresh after it reloads rows that are already saved.
    if (tbProduto.isEditing())
        tbProduto.post();
    {
        // The inner scope ends the busy cursor as soon as the job returns, before the grid
        // refresh.
        CursorOcupado ocupado;
        AtualizaPrecosGeral(DM->MyConnection1);
    }
    tbProduto.refresh();
}

// The dataset is closed before the dialog finishes, whichever way it is left.
void TFrmAlteracaoGeral::done(int result)
{
    tbProduto.close();
    QDialog::done(result);
}

TFrmCorrigir03::TFrmCorrigir03(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFrmCorrigir03"));
    setWindowTitle(QStringLiteral("Conversão de Codigo"));
    resize(420, 140);
    btnValue = botao(this, QStringLiteral("Value"), "btnValue");
    connect(btnValue, &QPushButton::clicked, this, [this] { ui::runCommand([this] { importar(); }); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(btnValue);
    layout->addStretch();
}

void TFrmCorrigir03::importar()
{
    // The result is declared outside the cursor's scope so it can be reported after the normal
    // cursor is back.
    ResultadoImportacao r;
    {
        CursorOcupado ocupado;
        r = ImportaProdutosAntigos(DM->MyConnection1);
    }
    ui::messages().show(QStringLiteral("Atenção"),
                        QStringLiteral("Terminou !!!\n%1 produto(s) incluído(s), %2 já cadastrado(s).").arg(r.incluidos).arg(r.ignorados),
                        ui::MessageIcon::Information);
}

TFrmCorrigirReceber::TFrmCorrigirReceber(QWidget *parent)
    : QDialog(parent), qryDestino(&DM->MyConnection1, QStringLiteral("qryDestino")), qryOrigem(&DM->MyConnection1, QStringLiteral("qryOrigem"))
{
    setObjectName(QStringLiteral("TFrmCorrigirReceber"));
    setWindowTitle(QStringLiteral("Conversão de Codigo"));
    resize(760, 520);
    qryDestino.setSql(QStringLiteral("SELECT controle, CodigoProduto, Descricao, estoque FROM produto_boaopcao ORDER BY controle"));
    qryOrigem.setSql(QStringLiteral("SELECT Descricao, Preco, quantidade FROM produto_racao ORDER BY Descricao"));
    // Both grids only show data: they are read-only and fetched in pages of 200 rows.
    for (data::Dataset *d : {&qryDestino, &qryOrigem}) {
        d->setReadOnly(true);
        d->setPageSize(200);
    }
    btnExecutar = botao(this, QStringLiteral("&Executar"), "btnExecutar");
    connect(btnExecutar, &QPushButton::clicked, this, [this] { ui::runCommand([this] { executar(); }); });
    auto *destino = ui::dataGrid(this, QStringLiteral("grdDestino"), &qryDestino,
                                 {{QStringLiteral("CodigoProduto"), QStringLiteral("Codigo"), QStringLiteral("0"), 80},
                                  {QStringLiteral("Descricao"), QStringLiteral("Descrição do Produto"), {}, 400},
                                  {QStringLiteral("estoque"), QStringLiteral("Estoque"), {}, 70}});
    auto *origem = ui::dataGrid(this, QStringLiteral("grdOrigem"), &qryOrigem,
                                {{QStringLiteral("Descricao"), QStringLiteral("Descrição do Produto"), {}, 400},
                                 {QStringLiteral("Preco"), QStringLiteral("Preço"), Centavos::mascara(), 90},
                                 {QStringLiteral("quantidade"), QStringLiteral("Quantidade"), Centavos::mascara(), 90}});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(btnExecutar, 0, Qt::AlignLeft);
    layout->addWidget(destino, 1);
    layout->addWidget(origem, 1);
}

// The copy runs first. Its effect is then shown in both grids.
void TFrmCorrigirReceber::executar()
{
    {
        CursorOcupado ocupado;
        CopiaProdutosRacao(DM->MyConnection1);
    }
    // The constructor never opens these datasets, so the first run opens them and later runs
    // refresh them.
    for (data::Dataset *d : {&qryDestino, &qryOrigem})
        d->isOpen() ? d->refresh() : d->open();
}

// Both queries are closed before the dialog finishes.
void TFrmCorrigirReceber::done(int result)
{
    qryDestino.close();
    qryOrigem.close();
    QDialog::done(result);
}
