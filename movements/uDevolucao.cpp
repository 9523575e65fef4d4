/*
 * The exchange window has two stacked parts. The upper group edits the entry note (tbNota, limited
 * to 'TROCA' notes) and its items. The lower panel shows the exit that FechaEntradaTroca creates
 * for the client, with its items and the settlement bar. Incluir appends a note and hides the exit
 * panel until the entry is closed. Fechar Entrada closes the note and moves tbSaida to the new
 * exit. Calcular compares the totals and shows the employee and species choices when the client
 * pays. Fechar closes the exit through FechaSaidaTroca and previews any voucher to hand over. Item
 * saves are refused once their document is closed, and mostraSituacao makes those item grids
 * read-only.
 */
#include "movements/uDevolucao.h"
#include "platform/core/Centavos.h"
#include "movements/ProdutoDoItem.h"
#include "app/uDM.h"
#include "common/UsuarioAtual.h"
#include "movements/DocumentoAberto.h"
#include "movements/Troca.h"
#include "platform/ui/ComboFill.h"
#include "platform/core/Errors.h"
#include "platform/system/Clock.h"
#include "platform/textprint/TextDocument.h"
#include "platform/ui/Command.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/KeyCommands.h"
#include "platform/ui/Format.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/RegisterToolbars.h"
#include "platform/ui/Widgets.h"
#include "registers/uLClienteOrcamento.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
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

// The shorter height is used while a new entry is typed and the exit panel is hidden. The full
// height is used when both parts are shown.
const int kAlturaSoEntrada = 380;
const int kAlturaInteira = 716;

QString textoEmReais(Centavos quantia)
{
    return QStringLiteral("R$ ") + quantia.texto();
}

// Both lookup dialogs share these options and differ only in the class name. Users search by code,
// description or reference, and the result grid shows stock and sale price.
LocalizaProduto::Options buscaDaTroca(const QString &className)
{
    return {className,
            {{QStringLiteral("Codigo"), QStringLiteral("CodigoProduto")},
             {QStringLiteral("Descrição"), QStringLiteral("Descricao")},
             {QStringLiteral("Referencia"), QStringLiteral("Referencia")}},
            {{QStringLiteral("CodigoProduto"), QStringLiteral("Codigo"), QStringLiteral("0"), 70},
             {QStringLiteral("Referencia"), QStringLiteral("Referencia"), {}, 100},
             {QStringLiteral("Descricao"), QStringLiteral("Descrição do Produto"), {}, 320},
             {QStringLiteral("Quantidade"), QStringLiteral("Qt.Atual"), Centavos::mascara(), 80},
             {QStringLiteral("PrecoVenda"), QStringLiteral("Preço"), Centavos::mascara(), 80}},
            QStringLiteral("Descricao")};
}

// The right-click menu of an item grid with its one deleting entry.
void menuDeExclusao(QTableView *grade, const QString &caption, std::function<void()> exclui)
{
    // The menu is parented to the grid, so it lives as long as the grid. The click position
    // arrives in viewport coordinates and is mapped to screen coordinates for the popup.
    grade->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *menu = new QMenu(grade);
    menu->addAction(caption, grade, [exclui = std::move(exclui)] { ui::runCommand(exclui); });
    QObject::connect(grade, &QWidget::customContextMenuRequested, grade, [grade, menu](const QPoint &p) { menu->popup(grade->viewport()->mapToGlobal(p)); });
}

} // namespace

TFrmL_DevolucaoEntrada::TFrmL_DevolucaoEntrada(QWidget *parent) : LocalizaProduto(buscaDaTroca(QStringLiteral("TFrmL_DevolucaoEntrada")), parent) {}

TFrmL_DevolucaoSaida::TFrmL_DevolucaoSaida(QWidget *parent) : LocalizaProduto(buscaDaTroca(QStringLiteral("TFrmL_DevolucaoSaida")), parent) {}

TFrmDevolucao::TFrmDevolucao(QWidget *parent)
    : QDialog(parent),
      tbNota(&DM->MyConnection1, QStringLiteral("tbNota")),
      tbItensNota(&DM->MyConnection1, QStringLiteral("tbItensNota")),
      tbSaida(&DM->MyConnection1, QStringLiteral("tbSaida")),
      tbItensSaida(&DM->MyConnection1, QStringLiteral("tbItensSaida"))
{
    setObjectName(QStringLiteral("TFrmDevolucao"));
    setWindowTitle(QStringLiteral("Troca de Produtos"));
    resize(860, kAlturaInteira);

    // Only exchange documents: entries marked "TROCA" when first saved, exits made for them.
    tbNota.setSql(QStringLiteral("SELECT * FROM nota WHERE aplicacao = 'TROCA' ORDER BY Codigonota"));
    tbNota.setUpdateTable(QStringLiteral("nota"));
    tbNota.setKeyFields({QStringLiteral("Codigonota")});
    // Each new note starts with today's date and aplicacao 'TROCA', the value tbNota's query
    // filters on, so the new note stays in the list after a refresh.
    tbNota.onNewRecord = [](data::Dataset &d) {
        d.setValue(QStringLiteral("Data"), sys::today());
        d.setValue(QStringLiteral("aplicacao"), QStringLiteral("TROCA"));
        d.setValue(QStringLiteral("Tipo"), QStringLiteral("T"));
    };
    // The items carry the note's client and date.
    tbNota.afterPost = [](data::Dataset &d) {
        // This runs after every note save. Changing the client or date of a note that already has
        // items updates those items too.
        CopiaClienteEDataParaItens(*d.connection(), d.value(QStringLiteral("Codigonota")), d.value(QStringLiteral("Codigofornecedor")),
                                   d.value(QStringLiteral("Data")));
    };
    // The items follow the current note: the master's Codigonota fills the :Codigonota parameter.
    tbItensNota.setSql(QStringLiteral("SELECT * FROM itensnota WHERE Codigonota = :Codigonota ORDER BY Contador"));
    tbItensNota.setUpdateTable(QStringLiteral("itensnota"));
    tbItensNota.setKeyFields({QStringLiteral("Contador")});
    tbItensNota.setMaster(&tbNota, {QStringLiteral("Codigonota")});
    // The row total is computed, not stored: Qt 2 with Preco 15.50 shows 31.00.
    tbItensNota.addCalculatedField(QStringLiteral("ValorTotal"), QMetaType::fromType<double>(), [](const data::RowRef &r) {
        return QVariant(r.number(QStringLiteral("Qt")) * r.number(QStringLiteral("Preco")));
    });
    tbItensNota.onNewRecord = [](data::Dataset &d) { d.setValue(QStringLiteral("Qt"), 1); };
    // An item save is refused for a closed note or an empty product code. TravaDocumentoAberto is
    // called with the note's code before anything is written. The note's key, client and date are
    // then copied into the item.
    tbItensNota.beforePost = [this](data::Dataset &d) {
        if (notaFechada())
            throw RuleError(QStringLiteral("Nota já Foi Fechada"));
        if (d.value(QStringLiteral("Codigoproduto")).isNull())
            throw RuleError(QStringLiteral("Produtos em Branco !!!"));
        TravaDocumentoAberto(*d.connection(), kEntradaTrocaDoc, tbNota.value(QStringLiteral("Codigonota")));
        d.setValue(QStringLiteral("Codigonota"), tbNota.value(QStringLiteral("Codigonota")));
        d.setValue(QStringLiteral("CodigoFornecedor"), tbNota.value(QStringLiteral("Codigofornecedor")));
        d.setValue(QStringLiteral("Data"), tbNota.value(QStringLiteral("Data")));
    };

    // A delete goes through the same TravaDocumentoAberto call. excluiItem catches the RuleError
    // that can come from it and refreshes the documents.
    tbItensNota.beforeDelete = [this](data::Dataset &d) {
        TravaDocumentoAberto(*d.connection(), kEntradaTrocaDoc, tbNota.value(QStringLiteral("Codigonota")));
    };

    // Exchange exits are the exits whose troca holds the code of their entry note; the current-row
    // handler below locates them by that column.
    tbSaida.setSql(QStringLiteral("SELECT * FROM saida WHERE troca IS NOT NULL ORDER BY Codigonota"));
    tbSaida.setUpdateTable(QStringLiteral("saida"));
    tbSaida.setKeyFields({QStringLiteral("Codigonota")});
    tbItensSaida.setSql(QStringLiteral("SELECT * FROM itenssaida WHERE Codigonota = :Codigonota ORDER BY Contador"));
    tbItensSaida.setUpdateTable(QStringLiteral("itenssaida"));
    tbItensSaida.setKeyFields({QStringLiteral("Contador")});
    tbItensSaida.setMaster(&tbSaida, {QStringLiteral("Codigonota")});
    tbItensSaida.addCalculatedField(QStringLiteral("TotalItem"), QMetaType::fromType<double>(), [](const data::RowRef &r) {
        return QVariant(r.number(QStringLiteral("Qt")) * r.number(QStringLiteral("Preco")));
    });
    tbItensSaida.onNewRecord = [](data::Dataset &d) { d.setValue(QStringLiteral("Qt"), 1); };
    // These are the exit's rules, like the entry's. The item also takes the exit's key, client
    // code, client name and date.
    tbItensSaida.beforePost = [this](data::Dataset &d) {
        if (saidaFechada())
            throw RuleError(QStringLiteral("Troca já Foi Fechada"));
        if (d.value(QStringLiteral("Codigoproduto")).isNull())
            throw RuleError(QStringLiteral("Produtos em Branco !!!"));
        TravaDocumentoAberto(*d.connection(), kSaidaTrocaDoc, tbSaida.value(QStringLiteral("Codigonota")));
        for (const char *campo : {"Codigonota", "Codigocliente", "Cliente", "Data"})
            d.setValue(QLatin1String(campo), tbSaida.value(QLatin1String(campo)));
        // A cost that neither the lookup nor buscaProduto supplied is read with PrecoDeCusto
        // before saving.
        if (d.value(QStringLiteral("PrecoCusto")).isNull())
            d.setValue(QStringLiteral("PrecoCusto"), PrecoDeCusto(*d.connection(), d.value(QStringLiteral("Codigoproduto"))));
    };
    tbItensSaida.beforeDelete = [this](data::Dataset &d) {
        TravaDocumentoAberto(*d.connection(), kSaidaTrocaDoc, tbSaida.value(QStringLiteral("Codigonota")));
    };
    // Totals are recomputed after each item save and each time an item list is reloaded, for
    // example when the master row moves.
    for (data::Dataset *itens : {&tbItensNota, &tbItensSaida}) {
        itens->afterPost = [this](data::Dataset &) { atualizaTotais(); };
        connect(itens, &data::Dataset::rowsReset, this, &TFrmDevolucao::atualizaTotais);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(criaEntrada(), 1);
    pnlSaida = new QWidget(this);
    pnlSaida->setObjectName(QStringLiteral("pnlSaida"));
    auto *saida = new QVBoxLayout(pnlSaida);
    saida->setContentsMargins(0, 0, 0, 0);
    saida->addWidget(criaSaida(), 1);
    saida->addWidget(criaAcerto());
    layout->addWidget(pnlSaida, 1);

    // Ctrl+S saves the item being typed.
    (new ui::KeyCommands(this))->add(Qt::CTRL | Qt::Key_S, [this] {
        for (data::Dataset *d : {&tbItensNota, &tbItensSaida})
            if (d->isEditing())
                d->post();
    });

    // The exit of the note shown follows it.
    connect(&tbNota, &data::Dataset::currentRowChanged, this, [this] {
        // The exit is moved only when it is not being edited, so an exit edit in progress is not
        // carried to another row.
        if (tbSaida.isOpen() && !tbSaida.isEditing() && tbNota.currentRow() >= 0)
            tbSaida.locate(QStringLiteral("troca"), tbNota.value(QStringLiteral("Codigonota")));
        mostraSituacao();
    });
    for (data::Dataset *d : {&tbNota, &tbSaida}) {
        connect(d, &data::Dataset::currentRowChanged, this, &TFrmDevolucao::atualizaTotais);
        connect(d, &data::Dataset::stateChanged, this, &TFrmDevolucao::mostraSituacao);
    }
    // A different exit hides and resets the employee and species choices, so choices made for one
    // exit are never sent for another.
    connect(&tbSaida, &data::Dataset::currentRowChanged, this, [this] {
        escondeAcerto();
        mostraSituacao();
    });
}

QWidget *TFrmDevolucao::criaEntrada()
{
    auto *caixa = new QGroupBox(QStringLiteral("Entrada de Produtos"), this);
    caixa->setObjectName(QStringLiteral("gbEntrada"));
    barrasEntrada = new ui::RegisterToolbars(&tbNota, caixa);
    barrasEntrada->addMain(QStringLiteral("&Incluir"), [this] { incluir(); });
    // Alterar also puts an open exit into edit. A single Cancelar can then discard changes to
    // both.
    barrasEntrada->addMain(QStringLiteral("&Alterar "), [this] {
        if (!tbNota.isOpen() || tbNota.currentRow() < 0)
            return;
        if (notaFechada())
            throw RuleError(QStringLiteral("Nota já Foi Fechada"));
        tbNota.edit();
        if (tbSaida.isOpen() && tbSaida.currentRow() >= 0 && !saidaFechada())
            tbSaida.edit();
    });
    barrasEntrada->addMain(QStringLiteral("&Excluir"), [this] { excluiEntrada(); });
    barrasEntrada->addMain(QStringLiteral("  &Fechar   "), [this] { close(); });
    // Salvar posts only the note; item rows are posted by the grid's focus handling or Ctrl+S.
    barrasEntrada->addEdit(QStringLiteral("&Salvar"), [this] {
        if (tbNota.isEditing())
            tbNota.post();
        barrasEntrada->showEditing(false);
    });
    // Cancelar discards the item, note and exit edits, and shows again the exit panel that incluir
    // hid.
    barrasEntrada->addEdit(QStringLiteral("  &Cancelar  "), [this] {
        for (data::Dataset *d : {&tbItensNota, &tbNota, &tbSaida})
            if (d->isEditing())
                d->cancel();
        barrasEntrada->showEditing(false);
        pnlSaida->show();
        resize(width(), kAlturaInteira);
    });
    barrasEntrada->addMoves({QStringLiteral("&Primeiro"), QStringLiteral("A&nterior"), QStringLiteral("Pró&ximo "),
                             QStringLiteral("    Últi&mo    ")});

    auto *binder = new ui::FieldBinder(&tbNota, this);
    // The note number is read-only and skipped by Tab, because it is assigned when the note is
    // saved.
    auto *controle = binder->addLineEdit(caixa, QStringLiteral("edtControle"), QStringLiteral("Codigonota"), {.readOnly = true});
    controle->setFixedWidth(80);
    controle->setFocusPolicy(Qt::NoFocus);
    dtpData = ui::optionalDateEdit(caixa, QStringLiteral("dtpData"));
    binder->bind(dtpData, QStringLiteral("Data"));
    // The client name can be set only through the lookup button, which writes both the code and
    // the name.
    edtCliente = binder->addLineEdit(caixa, QStringLiteral("edtCliente"), QStringLiteral("NomeFornecedor"), {.readOnly = true});
    edtCliente->setFocusPolicy(Qt::NoFocus);
    QPushButton *localizaCli = ui::lookupButton(caixa, QStringLiteral("btnLocalizarCliente"), QStringLiteral("Localizar Cliente"),
                                                [this] { localizaCliente(); });
    auto *fecharEntrada = new QPushButton(QStringLiteral("Fechar Entrada"), caixa);
    fecharEntrada->setObjectName(QStringLiteral("btnFecharEntrada"));
    fecharEntrada->setToolTip(QStringLiteral("Fechar Nota"));
    fecharEntrada->setAutoDefault(false);
    connect(fecharEntrada, &QPushButton::clicked, this, [this] { ui::runCommand([this] { fechaEntrada(); }); });
    // The box shows the note's closed state and is kept current by mostraSituacao.
    chkFechada = ui::stateCheckBox(caixa, QStringLiteral("chkFechada"), QStringLiteral("Fechada"));
    lblTotalEntrada = new QLabel(caixa);
    lblTotalEntrada->setObjectName(QStringLiteral("lblTotalEntrada"));
    lblTotalEntrada->setMinimumWidth(110);
    lblTotalEntrada->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Controle"), caixa), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Dt. Emissão"), caixa), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Razão Social do Cliente"), caixa), 0, 2);
    g->addWidget(controle, 1, 0);
    g->addWidget(dtpData, 1, 1);
    g->addWidget(edtCliente, 1, 2);
    g->addWidget(localizaCli, 1, 3);
    g->addWidget(fecharEntrada, 1, 4);
    g->addWidget(chkFechada, 1, 5);
    g->addWidget(lblTotalEntrada, 1, 6);
    g->setColumnStretch(2, 1);

    grdEntrada = ui::dataGrid(caixa, QStringLiteral("grdEntrada"), &tbItensNota,
                              {{QStringLiteral("Codigoproduto"), QStringLiteral("Codigo"), QStringLiteral("0"), 80, true},
                               {QStringLiteral("produto"), QStringLiteral("Descrição do Produto"), {}, 330, true},
                               {QStringLiteral("Qt"), QStringLiteral("Quant."), Centavos::mascara(), 70, true},
                               {QStringLiteral("Preco"), QStringLiteral("Preco"), Centavos::mascara(), 90, true},
                               {QStringLiteral("ValorTotal"), QStringLiteral("Valor Total"), Centavos::mascara(), 100}});
    // The window's event filter watches this grid for F2 and for focus moves that save the note.
    grdEntrada->installEventFilter(this);
    menuDeExclusao(grdEntrada, QStringLiteral("Excluir Item"), [this] { excluiItem(tbItensNota, notaFechada()); });
    // Entry items do not take a cost price; only exit items get one.
    acompanhaDigitacao(tbItensNota, grdEntrada, false);
    QPushButton *produto = ui::lookupButton(caixa, QStringLiteral("btnLocalizarProdutoEntrada"), QStringLiteral("Localizar Produto (F2)"),
                                            [this] { localizaProdutoEntrada(); });
    auto *grade = new QHBoxLayout;
    grade->addWidget(grdEntrada, 1);
    grade->addWidget(produto, 0, Qt::AlignTop);

    auto *v = new QVBoxLayout(caixa);
    v->addWidget(barrasEntrada);
    v->addLayout(g);
    v->addLayout(grade, 1);
    return caixa;
}

// The exit toolbar has no include action: exits come only from closing an entry.
QWidget *TFrmDevolucao::criaSaida()
{
    auto *caixa = new QGroupBox(QStringLiteral("Saída de Produtos"), this);
    caixa->setObjectName(QStringLiteral("gbSaida"));
    barrasSaida = new ui::RegisterToolbars(&tbSaida, caixa);
    auto nomeia = [](QPushButton *b, const char *nome, const QString &dica) {
        b->setObjectName(QLatin1String(nome));
        b->setToolTip(dica);
    };
    nomeia(barrasSaida->addMain(QStringLiteral("Alterar "),
                                [this] {
                                    if (!tbSaida.isOpen() || tbSaida.currentRow() < 0)
                                        return;
                                    if (saidaFechada())
                                        throw RuleError(QStringLiteral("Troca já Foi Fechada"));
                                    tbSaida.edit();
                                }),
           "btnAlterarSaida", QStringLiteral("Alterar "));
    nomeia(barrasSaida->addMain(QStringLiteral("Excluir"), [this] { excluiSaida(); }), "btnExcluirSaida", QStringLiteral("Excluir"));
    nomeia(barrasSaida->addMain(QStringLiteral("Fechar Formulário"), [this] { close(); }), "btnFecharFormulario",
           QStringLiteral("Fechar Formulário"));
    nomeia(barrasSaida->addEdit(QStringLiteral("Gravar "),
                                [this] {
                                    if (tbSaida.isEditing())
                                        tbSaida.post();
                                    barrasSaida->showEditing(false);
                                }),
           "btnGravarSaida", QStringLiteral("Gravar "));
    nomeia(barrasSaida->addEdit(QStringLiteral("Cancelar Dados "),
                                [this] {
                                    if (tbSaida.isEditing())
                                        tbSaida.cancel();
                                    barrasSaida->showEditing(false);
                                }),
           "btnCancelarSaida", QStringLiteral("Cancelar Dados "));
    barrasSaida->addMoves({QStringLiteral("Primeiro Registro"), QStringLiteral("Registro Anterior"), QStringLiteral("Próximo Registro"),
                           QStringLiteral("Último Registro")});

    auto *binder = new ui::FieldBinder(&tbSaida, this);
    auto *g = new QGridLayout;
    int coluna = 0;
    // Each header field becomes a read-only line edit under its label. A width of 0 leaves the
    // client name free to stretch in column 2.
    for (const auto &[campo, rotulo, largura] : QList<std::tuple<const char *, QString, int>>{
             {"Codigonota", QStringLiteral("Nº Controle"), 80},
             {"Codigocliente", QStringLiteral("Código"), 80},
             {"Cliente", QStringLiteral("Nome do Cliente"), 0},
             {"Data", QStringLiteral("Data "), 90}}) {
        QLineEdit *e = binder->addLineEdit(caixa, QStringLiteral("edtSaida") + QLatin1String(campo), QLatin1String(campo), {.readOnly = true});
        e->setFocusPolicy(Qt::NoFocus);
        if (largura > 0)
            e->setFixedWidth(largura);
        g->addWidget(new QLabel(rotulo, caixa), 0, coluna);
        g->addWidget(e, 1, coluna++);
    }
    g->setColumnStretch(2, 1);

    grdSaida = ui::dataGrid(caixa, QStringLiteral("grdSaida"), &tbItensSaida,
                            {{QStringLiteral("Codigoproduto"), QStringLiteral("Codigo"), QStringLiteral("0"), 80, true},
                             {QStringLiteral("Produto"), QStringLiteral("Descrição"), {}, 330, true},
                             {QStringLiteral("Qt"), QStringLiteral("Qt"), Centavos::mascara(), 70, true},
                             {QStringLiteral("Preco"), QStringLiteral("Preço"), Centavos::mascara(), 90, true},
                             {QStringLiteral("TotalItem"), QStringLiteral("total"), Centavos::mascara(), 100}});
    grdSaida->installEventFilter(this);
    menuDeExclusao(grdSaida, QStringLiteral("Excluir"), [this] { excluiItem(tbItensSaida, saidaFechada()); });
    acompanhaDigitacao(tbItensSaida, grdSaida, true);
    QPushButton *produto = ui::lookupButton(caixa, QStringLiteral("btnLocalizarProdutoSaida"), QStringLiteral("Localizar Produto (F2)"),
                                            [this] { localizaProdutoSaida(); });
    auto *grade = new QHBoxLayout;
    grade->addWidget(grdSaida, 1);
    grade->addWidget(produto, 0, Qt::AlignTop);

    auto *v = new QVBoxLayout(caixa);
    v->addWidget(barrasSaida);
    v->addLayout(g);
    v->addLayout(grade, 1);
    return caixa;
}

QWidget *TFrmDevolucao::criaAcerto()
{
    auto *barra = new QWidget(this);
    auto *h = new QHBoxLayout(barra);
    h->setContentsMargins(0, 0, 0, 0);
    lblTotalSaida = new QLabel(barra);
    lblTotalSaida->setObjectName(QStringLiteral("lblTotalSaida"));
    lblDiferenca = new QLabel(barra);
    lblDiferenca->setObjectName(QStringLiteral("lblDiferenca"));
    btnCalcular = new QPushButton(QStringLiteral("&Calcular"), barra);
    btnCalcular->setObjectName(QStringLiteral("btnCalcular"));
    btnFecharTroca = new QPushButton(QStringLiteral("&Fechar"), barra);
    btnFecharTroca->setObjectName(QStringLiteral("btnFecharTroca"));
    // The buttons are not auto-default, so Enter moving through the combos does not close the
    // exchange.
    for (QPushButton *b : {btnCalcular, btnFecharTroca})
        b->setAutoDefault(false);
    connect(btnCalcular, &QPushButton::clicked, this, [this] { ui::runCommand([this] { calcular(); }); });
    connect(btnFecharTroca, &QPushButton::clicked, this, [this] { ui::runCommand([this] { fechaSaida(); }); });
    cbFuncionario = new QComboBox(barra);
    cbFuncionario->setObjectName(QStringLiteral("cbFuncionario"));
    cbFuncionario->setMinimumWidth(200);
    cbFuncionario->setPlaceholderText(QStringLiteral("Funcionário"));
    cbEspecie = new QComboBox(barra);
    cbEspecie->setObjectName(QStringLiteral("cbEspecie"));
    cbEspecie->setPlaceholderText(QStringLiteral("Espécie"));
    cbEspecie->addItems({QStringLiteral("DINHEIRO"), QStringLiteral("CHEQUE"), QStringLiteral("CARTAO CREDITO"), QStringLiteral("CARTAO DEBITO")});
    // Enter moves from the employee combo to the species combo, as Tab would.
    ui::enterAsTab(this, {cbFuncionario, cbEspecie});
    h->addWidget(new QLabel(QStringLiteral("Total Saída"), barra));
    h->addWidget(lblTotalSaida);
    h->addWidget(new QLabel(QStringLiteral("Diferença"), barra));
    h->addWidget(lblDiferenca);
    h->addStretch();
    h->addWidget(cbFuncionario);
    h->addWidget(cbEspecie);
    h->addWidget(btnCalcular);
    h->addWidget(btnFecharTroca);
    setTabOrder(cbFuncionario, cbEspecie);
    setTabOrder(cbEspecie, btnFecharTroca);
    // The settlement choices stay hidden until calcular finds that the client has to pay.
    escondeAcerto();
    return barra;
}

void TFrmDevolucao::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Data is loaded only on the first show; any later show finds tbNota already open.
    if (tbNota.isOpen())
        return;
    ui::runCommand([this] {
        ui::fillCombo(cbFuncionario, DM->MyConnection1,
                      QStringLiteral("SELECT CodigoFuncionario, NomeFuncionario FROM funcionario ORDER BY NomeFuncionario"));
        // Index -1 leaves the combo empty, showing its placeholder, so no employee is preselected.
        cbFuncionario->setCurrentIndex(-1);
        // Masters are opened before their item lists.
        for (data::Dataset *d : {&tbNota, &tbItensNota, &tbSaida, &tbItensSaida})
            d->open();
        if (tbNota.currentRow() >= 0)
            tbSaida.locate(QStringLiteral("troca"), tbNota.value(QStringLiteral("Codigonota")));
        atualizaTotais();
        mostraSituacao();
    });
}

bool TFrmDevolucao::eventFilter(QObject *watched, QEvent *event)
{
    // Saves follow the user's moves, not a message box opening over the grid.
    const bool movida = ui::isUserFocusMove(event);
    // Entering the entry grid posts a note still being edited, so the note exists before items are
    // typed under it.
    if (movida && event->type() == QEvent::FocusIn && watched == grdEntrada && tbNota.isEditing())
        ui::runCommand([this] { tbNota.post(); }); // the note gets its number
    if (movida && event->type() == QEvent::FocusIn && watched == grdSaida && tbSaida.isEditing())
        ui::runCommand([this] { tbSaida.post(); });
    // The item row is posted only when focus leaves the exit grid altogether; moving into the
    // grid's own cell editor does not post it.
    if (movida && event->type() == QEvent::FocusOut && watched == grdSaida && tbItensSaida.isEditing()
        && !grdSaida->isAncestorOf(QApplication::focusWidget()))
        ui::runCommand([this] { tbItensSaida.post(); });
    // F2 on either grid opens that grid's product lookup and consumes the key.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F2) {
        if (watched == grdEntrada)
            ui::runCommand([this] { localizaProdutoEntrada(); });
        if (watched == grdSaida)
            ui::runCommand([this] { localizaProdutoSaida(); });
        if (watched == grdEntrada || watched == grdSaida)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmDevolucao::incluir()
{
    // Pending item and exit edits are discarded before the new note is appended.
    for (data::Dataset *d : {&tbItensNota, &tbItensSaida, &tbSaida})
        if (d->isEditing())
            d->cancel();
    tbNota.append();
    escondeAcerto();
    pnlSaida->hide();
    resize(width(), kAlturaSoEntrada);
    dtpData->setFocus();
}

void TFrmDevolucao::localizaCliente()
{
    if (notaFechada())
        throw RuleError(QStringLiteral("Nota já Foi Fechada"));
    // The note is put into insert or edit mode so the lookup can write Codigofornecedor and
    // NomeFornecedor into it.
    if (!tbNota.isEditing()) {
        if (tbNota.currentRow() < 0)
            tbNota.append();
        else
            tbNota.edit();
    }
    TfrmL_ClienteOrcamento busca(&tbNota, this, QStringLiteral("Codigofornecedor"), QStringLiteral("NomeFornecedor"));
    ui::messages().execModal(busca);
}

void TFrmDevolucao::acompanhaDigitacao(data::Dataset &itens, QTableView *grade, bool comCusto)
{
    // A typed code brings its product (and the stock warning); a typed quantity is compared with the stock.
    auto ajustando = std::make_shared<bool>(false);
    connect(&itens, &data::Dataset::rowChanged, this, [this, ajustando, &itens, grade, comCusto](int, const QString &campo) {
        if (*ajustando || !itens.isEditing())
            return;
        // Only edits to the product code or the quantity react. A code brings the product and
        // checks stock; a quantity only checks stock.
        const bool codigo = campo.compare(QLatin1String("Codigoproduto"), Qt::CaseInsensitive) == 0;
        const bool quantidade = campo.compare(QLatin1String("Qt"), Qt::CaseInsensitive) == 0;
        if (!codigo && !quantidade)
            return;
        *ajustando = true;
        ui::runCommand([&] {
            if (codigo)
                buscaProduto(itens, comCusto);
            confereEstoque(itens, grade);
        });
        *ajustando = false;
    });
}

void TFrmDevolucao::buscaProduto(data::Dataset &itens, bool comCusto)
{
    const std::optional<ProdutoDoItem> p = LeProdutoDoItem(DM->MyConnection1, itens.value(QStringLiteral("Codigoproduto")));
    // An unknown code leaves the row as typed.
    if (!p)
        return;
    // The description goes through data::setFittedText, then the sale price is set; the cost is
    // set only for exit items.
    data::setFittedText(itens, QStringLiteral("produto"), p->descricao);
    itens.setValue(QStringLiteral("Preco"), p->precoVenda);
    if (comCusto)
        itens.setValue(QStringLiteral("PrecoCusto"), p->precoCusto);
}

void TFrmDevolucao::confereEstoque(data::Dataset &itens, QTableView *grade)
{
    const ConferenciaEstoque c = ConfereEstoque(DM->MyConnection1, itens.value(QStringLiteral("Codigoproduto")), itens.number(QStringLiteral("Qt")));
    // Nothing happens when ConfereEstoque reports temEstoque as false.
    if (!c.temEstoque)
        return;
    // A stock warning is shown. Otherwise the cursor moves to column 2, which is the quantity
    // column in both grids.
    if (!c.aviso.isEmpty())
        ui::showMessage(c.aviso);
    else
        grade->setCurrentIndex(grade->model()->index(itens.currentRow(), 2));
}

void TFrmDevolucao::localizaProdutoEntrada()
{
    if (!tbNota.isOpen() || notaFechada())
        return;
    // The note is saved first so that a new note has its number before items are added.
    if (tbNota.isEditing())
        tbNota.post();
    if (tbNota.currentRow() < 0)
        return;
    TFrmL_DevolucaoEntrada busca(this);
    ui::messages().execModal(busca);
    if (!busca.escolheu())
        return;
    if (!tbItensNota.isEditing())
        tbItensNota.append();
    // Setting the code while the row is being edited triggers rowChanged, so buscaProduto also
    // fills the price from the product.
    tbItensNota.setValue(QStringLiteral("Codigoproduto"), busca.escolhido(QStringLiteral("CodigoProduto")));
    data::setFittedText(tbItensNota, QStringLiteral("produto"), busca.escolhido(QStringLiteral("Descricao")).toString());
    grdEntrada->setFocus();
    grdEntrada->setCurrentIndex(grdEntrada->model()->index(tbItensNota.currentRow(), 2));
}

void TFrmDevolucao::localizaProdutoSaida()
{
    if (!tbSaida.isOpen() || tbSaida.currentRow() < 0 || saidaFechada())
        return;
    if (tbSaida.isEditing())
        tbSaida.post();
    TFrmL_DevolucaoSaida busca(this);
    ui::messages().execModal(busca);
    if (!busca.escolheu())
        return;
    if (!tbItensSaida.isEditing())
        tbItensSaida.append();
    tbItensSaida.setValue(QStringLiteral("Codigoproduto"), busca.escolhido(QStringLiteral("CodigoProduto")));
    data::setFittedText(tbItensSaida, QStringLiteral("Produto"), busca.escolhido(QStringLiteral("Descricao")).toString());
    // The exit item takes its price and cost straight from the chosen lookup row.
    tbItensSaida.setValue(QStringLiteral("Preco"), busca.escolhido(QStringLiteral("PrecoVenda")));
    tbItensSaida.setValue(QStringLiteral("PrecoCusto"), busca.escolhido(QStringLiteral("PrecoCusto")));
    grdSaida->setFocus();
    grdSaida->setCurrentIndex(grdSaida->model()->index(tbItensSaida.currentRow(), 2));
}

void TFrmDevolucao::fechaEntrada()
{
    // This needs an open note list and either a current note or a note being typed.
    if (!tbNota.isOpen() || (tbNota.currentRow() < 0 && !tbNota.isEditing()))
        return;
    if (notaFechada()) {
        ui::showMessage(QStringLiteral("Nota já Foi Fechada"));
        return;
    }
    // The pending item is posted before the note, then the note. A client is required, and
    // confirmation is asked only after those checks.
    if (tbItensNota.isEditing())
        tbItensNota.post();
    if (tbNota.isEditing())
        tbNota.post();
    if (tbNota.value(QStringLiteral("Codigofornecedor")).isNull())
        throw RuleError(QStringLiteral("Cliente em Branco !!!"));
    if (!ui::messages().confirm(ui::applicationTitle(), QStringLiteral("Confirma o Fechamento da Entrada da Troca?")))
        return;
    const FechamentoEntrada r = FechaEntradaTroca(DM->MyConnection1, tbNota.value(QStringLiteral("Codigonota")).toInt());
    for (const QString &aviso : r.avisos)
        ui::showMessage(aviso);
    // Closing creates the client's exit. After the refresh, tbSaida is moved to that exit by
    // r.codigoSaida and the exit panel is shown again.
    tbNota.refresh();
    tbSaida.refresh();
    tbSaida.locate(QStringLiteral("Codigonota"), r.codigoSaida);
    barrasEntrada->showEditing(false);
    pnlSaida->show();
    resize(width(), kAlturaInteira);
    atualizaTotais();
    mostraSituacao();
    grdEntrada->setFocus();
}

void TFrmDevolucao::calcular()
{
    if (!tbSaida.isOpen() || tbSaida.currentRow() < 0)
        return;
    if (tbItensSaida.isEditing())
        tbItensSaida.post();
    // The totals are read from the database, so the item just posted is included.
    const TotaisTroca t = TotaisDaTroca(DM->MyConnection1, tbSaida.value(QStringLiteral("troca")), tbSaida.value(QStringLiteral("Codigonota")));
    // Entry 80 against exit 50 leaves the client 30 in credit. Entry 50 against exit 80 shows the
    // combos because the client pays 30. Equal sides do nothing.
    if (t.entrada > t.saida) {
        ui::showMessage(QStringLiteral("Diferença de Valores"));
        btnFecharTroca->setFocus();
    } else if (t.entrada < t.saida) {
        cbFuncionario->show();
        cbEspecie->show();
        cbFuncionario->setFocus();
    }
}

void TFrmDevolucao::fechaSaida()
{
    if (!tbSaida.isOpen() || tbSaida.currentRow() < 0)
        return;
    if (saidaFechada()) {
        ui::showMessage(QStringLiteral("Troca já Foi Fechada"));
        return;
    }
    if (tbItensSaida.isEditing())
        tbItensSaida.post();
    if (tbSaida.isEditing())
        tbSaida.post();
    if (!ui::messages().confirm(ui::applicationTitle(), QStringLiteral("Confirma o Fechamento da Saída da Troca?")))
        return;
    AcertoTroca acerto;
    // An empty combo sends an empty species and a null employee. FechaSaidaTroca checks these only
    // when the client pays.
    if (cbEspecie->currentIndex() >= 0)
        acerto.especie = cbEspecie->currentText();
    if (cbFuncionario->currentIndex() >= 0) {
        acerto.funcionario = cbFuncionario->currentData();
        acerto.nomeFuncionario = cbFuncionario->currentText();
    }
    acerto.usuario = usuario::nome();
    acerto.numCaixa = DM->config().local.numCaixa;
    // The exit is closed with the current date and time, this user and this desktop's register.
    const FechamentoSaida r = FechaSaidaTroca(DM->MyConnection1, tbSaida.value(QStringLiteral("Codigonota")).toInt(), acerto, sys::now());
    for (const QString &aviso : r.avisos)
        ui::showMessage(aviso);
    tbSaida.refresh();
    barrasSaida->showEditing(false);
    escondeAcerto();
    atualizaTotais();
    mostraSituacao();
    // Equal sides: the voucher row records the exchange, but there is nothing to hand over.
    if (r.vale > 0 && r.totais.diferenca() != Centavos())
        textprint::preview(MontaValeMercadoria(LeValeMercadoria(DM->MyConnection1, r.vale)), DM->config().local.impressora);
}

// Deleting is refused while the note is being edited, and for a closed note.
void TFrmDevolucao::excluiEntrada()
{
    if (!tbNota.isOpen() || tbNota.currentRow() < 0 || tbNota.isEditing())
        return;
    if (notaFechada())
        throw RuleError(QStringLiteral("Nota já Foi Fechada"));
    if (!ui::messages().confirm(QStringLiteral("Tela de Exclusão"), QStringLiteral("Deseja excluir?")))
        return;
    ExcluiEntradaTroca(DM->MyConnection1, tbNota.value(QStringLiteral("Codigonota")).toInt());
    tbNota.refresh();
    atualizaTotais();
}

// The same rules apply to the exit header. Its items are not deleted with it.
void TFrmDevolucao::excluiSaida()
{
    if (!tbSaida.isOpen() || tbSaida.currentRow() < 0 || tbSaida.isEditing())
        return;
    if (saidaFechada())
        throw RuleError(QStringLiteral("Troca já Foi Fechada"));
    if (!ui::messages().confirm(QStringLiteral("Tela de Exclusão"), QStringLiteral("Deseja excluir?")))
        return;
    ExcluiSaidaTroca(DM->MyConnection1, tbSaida.value(QStringLiteral("Codigonota")).toInt());
    tbSaida.refresh();
    atualizaTotais();
}

void TFrmDevolucao::excluiItem(data::Dataset &itens, bool fechado)
{
    if (fechado || !itens.isOpen())
        return;
    // A row being typed is discarded instead of deleted, so a new unsaved row just disappears.
    if (itens.isEditing()) {
        itens.cancel();
        return;
    }
    if (itens.currentRow() >= 0) {
        try {
            itens.remove();
        } catch (const RuleError &) {
            // Closed on another desktop: show the documents as they are now.
            tbNota.refresh();
            tbSaida.refresh();
            mostraSituacao();
            throw;
        }
    }
    atualizaTotais();
}

void TFrmDevolucao::atualizaTotais()
{
    if (!tbNota.isOpen() || !tbSaida.isOpen())
        return;
    // With no current row, the code is null and that side's totals come from a null key.
    const QVariant nota = tbNota.currentRow() >= 0 ? tbNota.value(QStringLiteral("Codigonota")) : QVariant();
    const QVariant saida = tbSaida.currentRow() >= 0 ? tbSaida.value(QStringLiteral("Codigonota")) : QVariant();
    // The entry label uses the note alone. The exit side uses the exit's troca note and its own
    // code, so entry 80 with exit 50 gives a difference of 50 − 80 = −30.
    const TotaisTroca daNota = TotaisDaTroca(DM->MyConnection1, nota, {});
    const TotaisTroca daSaida = TotaisDaTroca(DM->MyConnection1, saida.isNull() ? QVariant() : tbSaida.value(QStringLiteral("troca")), saida);
    lblTotalEntrada->setText(textoEmReais(daNota.entrada));
    lblTotalSaida->setText(textoEmReais(daSaida.saida));
    // The difference shows zero when there is no current exit.
    lblDiferenca->setText(textoEmReais(saida.isNull() ? Centavos() : daSaida.diferenca()));
}

bool TFrmDevolucao::notaFechada() const
{
    // A note being appended counts as well. Its Fechada text is compared with "1".
    return tbNota.isOpen() && (tbNota.currentRow() >= 0 || tbNota.isEditing()) && tbNota.text(QStringLiteral("Fechada")) == QLatin1String("1");
}

// The exit is read only from its saved current row; there is no editing case.
bool TFrmDevolucao::saidaFechada() const
{
    return tbSaida.isOpen() && tbSaida.currentRow() >= 0 && tbSaida.value(QStringLiteral("Fechada")).toInt() == 1;
}

void TFrmDevolucao::mostraSituacao()
{
    chkFechada->setChecked(notaFechada());
    // Closed documents are no longer edited.
    tbItensNota.setReadOnly(notaFechada());
    // Item grids become read-only once their document is closed, whichever dataset change caused
    // the refresh.
    tbItensSaida.setReadOnly(saidaFechada());
}

void TFrmDevolucao::escondeAcerto()
{
    cbFuncionario->hide();
    cbEspecie->hide();
    // Both choices are reset as well as hidden, so a later calcular starts with no employee or
    // species.
    cbFuncionario->setCurrentIndex(-1);
    cbEspecie->setCurrentIndex(-1);
}

void TFrmDevolucao::done(int result)
{
    // Item lists are closed before their masters.
    for (data::Dataset *d : {&tbItensNota, &tbItensSaida, &tbNota, &tbSaida})
        d->close();
    QDialog::done(result);
}
