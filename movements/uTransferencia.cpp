/*
 * Edits transfers between stores: a header row in transferencia and its item rows in
 * itenstransferencia, with a product search and a report-option dialog beside them. tbItens is a
 * detail of tbTransferencia linked by Codigonota, so moving the header reloads the items, and that
 * reload recomputes the total. Before an item is saved it copies the header's date, store and
 * number, and takes the product's cost. Closing saves pending edits, calls FechaTransferencia and
 * refreshes the header. mostraSituacao then makes both datasets read-only whenever Fechada reads
 * "1". The header must be posted, which gives it its Codigonota, before items can be added.
 */
#include "movements/uTransferencia.h"
#include "platform/core/Centavos.h"
#include "movements/ProdutoDoItem.h"
#include "app/uDM.h"
#include "common/FaixaTitulo.h"
#include "common/Janelas.h"
#include "common/Permissao.h"
#include "common/RelatorioPeriodo.h"
#include "movements/DocumentoAberto.h"
#include "movements/Transferencia.h"
#include "platform/ui/ComboFill.h"
#include "platform/core/Errors.h"
#include "platform/core/SilentAbort.h"
#include "platform/report/Preview.h"
#include "platform/system/Clock.h"
#include "platform/ui/Command.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/KeyCommands.h"
#include "platform/ui/Format.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/RegisterToolbars.h"
#include "platform/ui/Widgets.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Permission code for the form; the second argument of the checks below is 2 to include, 3 to
// refresh and 4 to enable the reports menu.
const QString kPermissaoTransferencia = QStringLiteral("TRF");
// Shared by the store combo of the form and the one in TOPTransferenciaFornecedor, so both list
// the same stores in name order.
const QString kLojas = QStringLiteral("SELECT CodigoFornecedor, Nome FROM fornecedor ORDER BY Nome");

} // namespace

// localizaProduto reads CodigoProduto, Descricao and PrecoVenda from the row chosen here.
TfrmL_Produto3::TfrmL_Produto3(QWidget *parent)
    : LocalizaProduto({QStringLiteral("TfrmL_Produto3"),
                       {{QStringLiteral("Código"), QStringLiteral("CodigoProduto")}, {QStringLiteral("Descrição"), QStringLiteral("Descricao")}},
                       {{QStringLiteral("CodigoProduto"), QStringLiteral("Código"), QStringLiteral("0"), 70},
                        {QStringLiteral("Descricao"), QStringLiteral("Descrição do Produto"), {}, 360},
                        {QStringLiteral("Quantidade"), QStringLiteral("Quant"), Centavos::mascara(), 80},
                        {QStringLiteral("PrecoVenda"), QStringLiteral("Preço"), Centavos::mascara(), 80}},
                       QStringLiteral("CodigoProduto")},
                      parent)
{
}

TFrmTransferencia01::TFrmTransferencia01(QWidget *parent)
    : QDialog(parent),
      tbTransferencia(&DM->MyConnection1, QStringLiteral("tbTransferencia")),
      tbItens(&DM->MyConnection1, QStringLiteral("tbItens"))
{
    setObjectName(QStringLiteral("TFrmTransferencia01"));
    setWindowTitle(QStringLiteral("Formulário de Transferência"));
    resize(820, 600);

    tbTransferencia.setSql(QStringLiteral("SELECT * FROM transferencia ORDER BY Codigonota"));
    tbTransferencia.setUpdateTable(QStringLiteral("transferencia"));
    tbTransferencia.setKeyFields({QStringLiteral("Codigonota")});
    tbTransferencia.onNewRecord = [](data::Dataset &d) { d.setValue(QStringLiteral("Data"), sys::today()); };
    // NomeFornecedor stores the combo's visible text next to the code the binder writes, and is
    // empty when no store is selected; reports and item rows read the name from this field.
    tbTransferencia.beforePost = [this](data::Dataset &d) {
        data::setFittedText(d, QStringLiteral("NomeFornecedor"), cbLoja->currentIndex() >= 0 ? cbLoja->currentText() : QString());
    };
    tbItens.setSql(QStringLiteral("SELECT * FROM itenstransferencia WHERE Codigonota = :Codigonota ORDER BY Contador"));
    tbItens.setUpdateTable(QStringLiteral("itenstransferencia"));
    tbItens.setKeyFields({QStringLiteral("Contador")});
    // Items are reselected with the current header's Codigonota whenever the header row changes.
    tbItens.setMaster(&tbTransferencia, {QStringLiteral("Codigonota")});
    // Computed per row and not stored; for example Qt 3 and Preco 2.50 give a Total of 7.50.
    tbItens.addCalculatedField(QStringLiteral("Total"), QMetaType::fromType<double>(), [](const data::RowRef &r) {
        return QVariant(r.number(QStringLiteral("Qt")) * r.number(QStringLiteral("Preco")));
    });
    tbItens.onNewRecord = [](data::Dataset &d) { d.setValue(QStringLiteral("Qt"), 1); };
    // An item carries its transfer's header and its product's cost; a closed
    // transfer takes no item.
    tbItens.beforePost = [this](data::Dataset &d) {
        // SilentAbort drops the post without a message, and also does so when no header row is
        // current.
        if (fechada() || tbTransferencia.currentRow() < 0)
            throw SilentAbort();
        if (d.value(QStringLiteral("Codigoproduto")).isNull())
            throw RuleError(QStringLiteral("Produtos em Branco !!!"));
        d.setValue(QStringLiteral("Data"), tbTransferencia.value(QStringLiteral("Data")));
        d.setValue(QStringLiteral("CodigoFornecedor"), tbTransferencia.value(QStringLiteral("CodigoFornecedor")));
        data::setFittedText(d, QStringLiteral("Fornecedor"), tbTransferencia.text(QStringLiteral("NomeFornecedor")));
        // The cost is read from the product when the item is saved, not taken from the search.
        d.setValue(QStringLiteral("Custo"), PrecoDeCusto(*d.connection(), d.value(QStringLiteral("Codigoproduto"))));
        d.setValue(QStringLiteral("Codigonota"), tbTransferencia.value(QStringLiteral("Codigonota")));
        d.setValue(QStringLiteral("Tipo"), QStringLiteral("S"));
        // Deleting goes through the same call; excluiItem treats a RuleError raised there as the
        // transfer having been closed elsewhere.
        TravaDocumentoAberto(*d.connection(), kTransferenciaDoc, tbTransferencia.value(QStringLiteral("Codigonota")));
    };
    tbItens.beforeDelete = [this](data::Dataset &d) {
        TravaDocumentoAberto(*d.connection(), kTransferenciaDoc, tbTransferencia.value(QStringLiteral("Codigonota")));
    };
    // The footer total is recomputed after each saved item and after every reload of the item
    // rows.
    tbItens.afterPost = [this](data::Dataset &) { atualizaTotal(); };
    connect(&tbItens, &data::Dataset::rowsReset, this, &TFrmTransferencia01::atualizaTotal);
    // The checkbox, read-only state and total follow both a change of row and a change of edit
    // state.
    connect(&tbTransferencia, &data::Dataset::currentRowChanged, this, &TFrmTransferencia01::mostraSituacao);
    connect(&tbTransferencia, &data::Dataset::stateChanged, this, &TFrmTransferencia01::mostraSituacao);

    barras = new ui::RegisterToolbars(&tbTransferencia, this);
    barras->addMain(QStringLiteral("Incluir"), [this] { incluir(); });
    barras->addMain(QStringLiteral("Atualizar"), [this] { atualizar(); });
    // The button has no action of its own; its menu holds the two reports, and showEvent enables
    // it by permission.
    btnRelatorios = barras->addMain(QStringLiteral("Relatórios"), [] {});
    auto *menu = new QMenu(btnRelatorios);
    menu->addAction(QStringLiteral("No Período"), this, [this] { ui::runCommand([this] { relatorioDoPeriodo(); }); });
    menu->addAction(QStringLiteral("Por Fornecedor no Período"), this,
                    [this] { ui::runCommand([this] { AbreModal<TOPTransferenciaFornecedor>(this); }); });
    btnRelatorios->setMenu(menu);
    barras->addMain(QStringLiteral("   Fechar   "), [this] { close(); });
    barras->addSaveCancel(QStringLiteral("Salvar"), QStringLiteral(" Cancelar  "));
    barras->addMoves({QStringLiteral("Primeiro "), QStringLiteral("Anterior"), QStringLiteral("Próximo "), QStringLiteral("   Último    ")});

    auto *binder = new ui::FieldBinder(&tbTransferencia, this);
    // Shows the number, which is set only when the header is posted.
    QLineEdit *controle = binder->addLineEdit(this, QStringLiteral("edtControle"), QStringLiteral("Codigonota"), {.readOnly = true});
    controle->setFocusPolicy(Qt::NoFocus);
    controle->setFixedWidth(80);
    dtpData = ui::optionalDateEdit(this, QStringLiteral("dtpData"));
    binder->bind(dtpData, QStringLiteral("Data"));
    // Shows the code that the combo bound to the same field writes.
    edtCodigoLoja = binder->addLineEdit(this, QStringLiteral("edtCodigoFornecedor"), QStringLiteral("CodigoFornecedor"), {.readOnly = true});
    edtCodigoLoja->setFocusPolicy(Qt::NoFocus);
    edtCodigoLoja->setFixedWidth(70);
    cbLoja = new QComboBox(this);
    cbLoja->setObjectName(QStringLiteral("cbLoja"));
    binder->bind(cbLoja, QStringLiteral("CodigoFornecedor"));
    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Controle"), this), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Data Emissão"), this), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Código"), this), 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Nome da Loja que Vai Receber"), this), 0, 3);
    g->addWidget(controle, 1, 0);
    g->addWidget(dtpData, 1, 1);
    g->addWidget(edtCodigoLoja, 1, 2);
    g->addWidget(cbLoja, 1, 3);
    g->setColumnStretch(3, 1);

    grdItens = ui::dataGrid(this, QStringLiteral("grdItens"), &tbItens,
                            {{QStringLiteral("Codigoproduto"), QStringLiteral("Código"), QStringLiteral("0"), 80, true},
                             {QStringLiteral("Produto"), QStringLiteral("Descrição do Produto"), {}, 340, true},
                             {QStringLiteral("Qt"), QStringLiteral("Quant"), Centavos::mascara(), 70, true},
                             {QStringLiteral("Preco"), QStringLiteral("Preço"), Centavos::mascara(), 90, true},
                             {QStringLiteral("Total"), QStringLiteral("Total"), Centavos::mascara(), 100}});
    // The filter posts the header when the grid gets focus and turns F2 into the product search.
    grdItens->installEventFilter(this);
    grdItens->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *itemMenu = new QMenu(grdItens);
    itemMenu->addAction(QStringLiteral("Excluir Item"), this, [this] { ui::runCommand([this] { excluiItem(); }); });
    connect(grdItens, &QWidget::customContextMenuRequested, this,
            [this, itemMenu](const QPoint &p) { itemMenu->popup(grdItens->viewport()->mapToGlobal(p)); });
    QPushButton *produto = ui::lookupButton(this, QStringLiteral("btnLocalizarProduto"), QStringLiteral("Localizar Produto (F2)"),
                                            [this] { localizaProduto(); });
    auto *grade = new QHBoxLayout;
    grade->addWidget(grdItens, 1);
    grade->addWidget(produto, 0, Qt::AlignTop);

    auto *fechar = new QPushButton(QStringLiteral("Fechar Transferência"), this);
    fechar->setObjectName(QStringLiteral("btnFecharTransferencia"));
    fechar->setToolTip(QStringLiteral("Fechar Caixa"));
    auto *imprimirBotao = new QPushButton(QStringLiteral("&Imprimir"), this);
    imprimirBotao->setObjectName(QStringLiteral("btnImprimir"));
    // Without this, Enter in an editor could press Fechar or Imprimir as the default button.
    for (QPushButton *b : {fechar, imprimirBotao})
        b->setAutoDefault(false);
    connect(fechar, &QPushButton::clicked, this, [this] { ui::runCommand([this] { fechaTransferencia(); }); });
    connect(imprimirBotao, &QPushButton::clicked, this, [this] { ui::runCommand([this] { imprimir(); }); });
    chkFechada = ui::stateCheckBox(this, QStringLiteral("chkFechada"), QStringLiteral("Fechada"));
    edtTotal = ui::totalBox(this, QStringLiteral("edtTotal"));
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(fechar);
    rodape->addWidget(imprimirBotao);
    rodape->addWidget(chkFechada);
    rodape->addStretch();
    rodape->addWidget(new QLabel(QStringLiteral("Total"), this));
    rodape->addWidget(edtTotal);

    // Ctrl+S saves the item being typed.
    (new ui::KeyCommands(this))->add(Qt::CTRL | Qt::Key_S, [this] {
        if (tbItens.isEditing())
            tbItens.post();
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FaixaComFechar(this, QStringLiteral("Transferência")));
    layout->addWidget(barras);
    layout->addLayout(g);
    layout->addLayout(grade, 1);
    layout->addLayout(rodape);
}

void TFrmTransferencia01::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The permission is read again at each show, so a change takes effect on reopening.
    btnRelatorios->setEnabled(TemPermissao(permissoes::get(kPermissaoTransferencia), 4));
    barras->showEditing(tbTransferencia.isEditing());
}

bool TFrmTransferencia01::eventFilter(QObject *watched, QEvent *event)
{
    // Items need the header's Codigonota, so entering the grid saves a header that is still being
    // typed; runCommand reports a failed post and the focus event still goes on.
    if (watched == grdItens && event->type() == QEvent::FocusIn && tbTransferencia.isEditing())
        ui::runCommand([this] { tbTransferencia.post(); }); // the transfer gets its number
    if (watched == grdItens && event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F2) {
        ui::runCommand([this] { localizaProduto(); });
        // Consumed so the grid does not also handle F2.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmTransferencia01::abreTabelas()
{
    // The tables open only once, and later calls keep the current rows.
    if (tbTransferencia.isOpen())
        return;
    ui::fillCombo(cbLoja, DM->MyConnection1, kLojas);
    // No store is selected until a bound record sets one.
    cbLoja->setCurrentIndex(-1);
    tbTransferencia.open();
    tbItens.open();
}

void TFrmTransferencia01::incluir()
{
    VerificaPermissao(permissoes::get(kPermissaoTransferencia), 2);
    abreTabelas();
    // A closed transfer left the dataset read-only through mostraSituacao; it is cleared here so a
    // new header can be appended.
    tbTransferencia.setReadOnly(false);
    tbTransferencia.append();
    dtpData->setFocus();
}

void TFrmTransferencia01::atualizar()
{
    VerificaPermissao(permissoes::get(kPermissaoTransferencia), 3);
    if (tbTransferencia.isOpen() && !tbTransferencia.isEditing())
        tbTransferencia.refresh();
}

void TFrmTransferencia01::localizaProduto()
{
    if (!tbTransferencia.isOpen() || fechada())
        return;
    // Saving the header first gives it the number the new item will copy.
    if (tbTransferencia.isEditing())
        tbTransferencia.post();
    if (tbTransferencia.currentRow() < 0)
        return;
    TfrmL_Produto3 busca(this);
    ui::messages().execModal(busca);
    if (!busca.escolheu()) {
        // On cancel the focus goes back to the current item, or to the first row when none is
        // current (a row of -1 becomes 0).
        grdItens->setCurrentIndex(grdItens->model()->index(qMax(tbItens.currentRow(), 0), 0));
        return;
    }
    // A row already being typed is reused, so F2 on it replaces its product instead of adding a
    // row.
    if (!tbItens.isEditing())
        tbItens.append();
    tbItens.setValue(QStringLiteral("Codigoproduto"), busca.escolhido(QStringLiteral("CodigoProduto")));
    data::setFittedText(tbItens, QStringLiteral("Produto"), busca.escolhido(QStringLiteral("Descricao")).toString());
    tbItens.setValue(QStringLiteral("Preco"), busca.escolhido(QStringLiteral("PrecoVenda")));
    grdItens->setFocus();
    // Column 2 is Qt, so the user types the quantity next.
    grdItens->setCurrentIndex(grdItens->model()->index(tbItens.currentRow(), 2));
}

void TFrmTransferencia01::fechaTransferencia()
{
    // There is nothing to close when the tables are shut, or when no row is current and none is
    // being inserted.
    if (!tbTransferencia.isOpen() || (tbTransferencia.currentRow() < 0 && !tbTransferencia.isEditing()))
        return;
    if (fechada()) {
        ui::showMessage(QStringLiteral("Pedido já Foi Fechada"));
        return;
    }
    // The RuleError stops the command before the confirmation question when no store is chosen.
    if (cbLoja->currentIndex() < 0)
        throw RuleError(QStringLiteral("Loja que Vai Receber em Branco !!!"));
    if (!ui::messages().confirm(ui::applicationTitle(), QStringLiteral("Confirma o Fechamento do Transferência")))
        return;
    // Pending item and header edits are saved so that closing works on what is shown.
    if (tbItens.isEditing())
        tbItens.post();
    if (tbTransferencia.isEditing())
        tbTransferencia.post();
    // Any warnings returned are shown one at a time.
    const QStringList avisos = FechaTransferencia(DM->MyConnection1, tbTransferencia.value(QStringLiteral("Codigonota")).toInt(), dtpData->date(),
                                                  cbLoja->currentData());
    for (const QString &aviso : avisos)
        ui::showMessage(aviso);
    // The refresh reloads Fechada, and mostraSituacao then locks both datasets.
    tbTransferencia.refresh();
    barras->showEditing(false);
    mostraSituacao();
}

void TFrmTransferencia01::imprimir()
{
    if (!tbTransferencia.isOpen() || tbTransferencia.currentRow() < 0)
        return;
    if (tbItens.isEditing())
        tbItens.post();
    report::preview(TRptTransferencia(DM->MyConnection1, tbTransferencia.value(QStringLiteral("Codigonota")).toInt(),
                                      tbTransferencia.text(QStringLiteral("NomeFornecedor")), DM->nomeLoja()));
}

void TFrmTransferencia01::relatorioDoPeriodo()
{
    // The period report is limited to the current transfer's store name, or left unfiltered with
    // an empty name when no transfer is current.
    const QString loja = tbTransferencia.isOpen() && tbTransferencia.currentRow() >= 0 ? tbTransferencia.text(QStringLiteral("NomeFornecedor"))
                                                                                      : QString();
    RelatorioDoPeriodo([&loja](const QDate &inicial, const QDate &final) {
        return TRptTransferencia(DM->MyConnection1, inicial, final, loja, DM->nomeLoja());
    });
}

void TFrmTransferencia01::excluiItem()
{
    if (fechada() || !tbItens.isOpen())
        return;
    // Excluir Item on a row still being typed discards it instead of deleting a saved row.
    if (tbItens.isEditing()) {
        tbItens.cancel();
    } else if (tbItens.currentRow() >= 0) {
        try {
            tbItens.remove();
        } catch (const RuleError &) {
            // Closed on another desktop: show the transfer as it is now.
            tbTransferencia.refresh();
            mostraSituacao();
            // The error is rethrown after the refresh so the command wrapper still shows its
            // message.
            throw;
        }
    }
    atualizaTotal();
}

void TFrmTransferencia01::atualizaTotal()
{
    // A null code is passed when no transfer is current.
    const QVariant codigo = tbTransferencia.isOpen() && tbTransferencia.currentRow() >= 0 ? tbTransferencia.value(QStringLiteral("Codigonota"))
                                                                                          : QVariant();
    edtTotal->setText(ui::formatFloat(Centavos::mascara(), TotalDosItens(DM->MyConnection1, QStringLiteral("itenstransferencia"), codigo)));
}

bool TFrmTransferencia01::fechada() const
{
    // True also while the current row is being edited; Fechada is compared as text, so only "1"
    // counts as closed.
    return tbTransferencia.isOpen() && (tbTransferencia.currentRow() >= 0 || tbTransferencia.isEditing())
           && tbTransferencia.text(QStringLiteral("Fechada")) == QLatin1String("1");
}

void TFrmTransferencia01::mostraSituacao()
{
    const bool closed = fechada();
    chkFechada->setChecked(closed);
    // A closed transfer takes no more edits.
    tbTransferencia.setReadOnly(closed);
    // The items are locked together with the header, so no item can be added or changed on a
    // closed transfer.
    tbItens.setReadOnly(closed);
    atualizaTotal();
}

void TFrmTransferencia01::done(int result)
{
    // The items are closed before their master.
    for (data::Dataset *d : {&tbItens, &tbTransferencia})
        d->close();
    QDialog::done(result);
}

TOPTransferenciaFornecedor::TOPTransferenciaFornecedor(QWidget *parent)
    : OpcaoRelatorio(QStringLiteral("TOPTransferenciaFornecedor"), QStringLiteral("Opção de Relatorio de Transferência Por Fornecedor"), parent)
{
    // The same store query as the form, followed by the initial and final date pickers.
    cbFornecedor = addEscolha(QStringLiteral("Nome da Loja que Recebeu"), QStringLiteral("cbFornecedor"), kLojas);
    addPeriodo();
}

report::Printable TOPTransferenciaFornecedor::relatorio()
{
    // Passes the chosen store's code and name together with the period.
    return TRptTransferenciaFornecedor(DM->MyConnection1, codigo(cbFornecedor), descricao(cbFornecedor), dtpDataInicial->date(),
                                       dtpDataFinal->date(), DM->nomeLoja());
}
