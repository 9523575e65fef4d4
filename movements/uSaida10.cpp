/*
 * Entry of quotes: the header row lives in SAIDA, its items in itenssaida, and its instalments are
 * shown read-only from receber. tbSaida is the master of tbItens and qryReceber through
 * Codigonota, while tbParcela and tbFuncionario only fill the condition and employee combos.
 * Starting an item while the header is being typed posts the header first, so the quote has its
 * number. The beforePost hooks copy header data and the product's cost onto each item and lock the
 * open document. finalizar posts pending edits, checks cheque data, confirms, calls
 * FechaOrcamento, reloads the quote and offers the booklet print. mostraSituacao runs after row
 * and state changes, making a closed quote read-only and showing or hiding Cancelar and Excluir.
 */
#include "movements/uSaida10.h"
#include "finance/ContasReceber.h"
#include "platform/core/Centavos.h"
#include "movements/CabecalhoOrcamento.h"
#include "movements/ProdutoDoItem.h"
#include "app/uDM.h"
#include "common/Janelas.h"
#include "common/Permissao.h"
#include "movements/DocumentoAberto.h"
#include "movements/FechamentoOrcamento.h"
#include "platform/ui/ComboFill.h"
#include "platform/core/Errors.h"
#include "platform/core/SilentAbort.h"
#include "platform/system/Clock.h"
#include "platform/ui/Command.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/Format.h"
#include "platform/ui/KeyCommands.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/SearchBox.h"
#include "platform/ui/Widgets.h"
#include "registers/uLClienteOrcamento.h"
#include "registers/uLProduto.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QAbstractItemView>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The permission code checked with level 2 for a new quote, 3 for deleting, and 4 and 5 for the
// two report menus.
const QString kOrcamento = QStringLiteral("ORC");

// One report menu entry: its caption, and the window name passed to janelas::open.
struct Entrada
{
    const char *caption;
    const char *janela;
};

} // namespace

TfrmSaida10ParcelaSEntrada::TfrmSaida10ParcelaSEntrada(QWidget *parent)
    : QDialog(parent),
      tbSaida(&DM->MyConnection1, QStringLiteral("tbSaida")),
      tbItens(&DM->MyConnection1, QStringLiteral("tbItens")),
      qryReceber(&DM->MyConnection1, QStringLiteral("qryReceber")),
      tbParcela(&DM->MyConnection1, QStringLiteral("tbParcela")),
      tbFuncionario(&DM->MyConnection1, QStringLiteral("tbFuncionario"))
{
    setObjectName(QStringLiteral("TfrmSaida10ParcelaSEntrada"));
    setWindowTitle(QStringLiteral("Qox Sistemas"));
    resize(900, 700);

    // This is the same query mostraOrcamento uses when no quote is asked for, so the form opens
    // without loading an existing quote.
    tbSaida.setSql(QStringLiteral("SELECT * FROM SAIDA Where CodigoNota < 0"));
    tbSaida.setUpdateTable(QStringLiteral("saida"));
    tbSaida.setKeyFields({QStringLiteral("Codigonota")});
    // A new quote starts dated today and open (Fechada 0).
    tbSaida.onNewRecord = [](data::Dataset &d) {
        d.setValue(QStringLiteral("Data"), sys::today());
        d.setValue(QStringLiteral("Fechada"), 0);
    };
    // What the header carries from the condition, the client and the employee.
    tbSaida.beforePost = [](data::Dataset &d) {
        // Before the header is saved, the condition's description, the control, the birth date and
        // the commission are looked up from the chosen condition, client and employee codes and
        // written onto the row.
        const CopiasDoCabecalho c = LeCopiasDoCabecalho(*d.connection(), d.value(QStringLiteral("Codigoparcela")),
                                                        d.value(QStringLiteral("Codigocliente")), d.value(QStringLiteral("CodigoFuncionario")));
        data::setFittedText(d, QStringLiteral("Descparcela"), c.descParcela);
        data::setFittedText(d, QStringLiteral("Controle"), c.controle);
        d.setValue(QStringLiteral("DataNascimento"), c.dataNascimento);
        d.setValue(QStringLiteral("Comissao"), c.comissao);
    };
    // Items are saved to itenssaida by their Contador key, and the :Codigonota parameter follows
    // the current quote.
    tbItens.setSql(QStringLiteral("SELECT * FROM itenssaida WHERE Codigonota = :Codigonota ORDER BY Contador"));
    tbItens.setUpdateTable(QStringLiteral("itenssaida"));
    tbItens.setKeyFields({QStringLiteral("Contador")});
    tbItens.setMaster(&tbSaida, {QStringLiteral("Codigonota")});
    // TotalItem is computed for each row as Qt × Preco, so 2 × 45.00 shows 90.00.
    tbItens.addCalculatedField(QStringLiteral("TotalItem"), QMetaType::fromType<double>(), [](const data::RowRef &r) {
        return QVariant(r.number(QStringLiteral("Qt")) * r.number(QStringLiteral("Preco")));
    });
    // A new item starts with quantity 1.
    tbItens.onNewRecord = [](data::Dataset &d) { d.setValue(QStringLiteral("Qt"), 1); };
    // An item carries its quote's header and the product's cost.
    tbItens.beforePost = [this](data::Dataset &d) {
        // An item without a product code or description is rejected before any lock or copy is
        // made.
        if (d.value(QStringLiteral("Codigoproduto")).isNull() || d.text(QStringLiteral("Produto")).isEmpty())
            throw RuleError(QStringLiteral("Produtos em Branco !!!"));
        // The quote is locked as an open document before its item is saved, and the same lock
        // guards deletion below.
        TravaDocumentoAberto(*d.connection(), kOrcamentoDoc, tbSaida.value(QStringLiteral("Codigonota")));
        // These header fields are copied onto the item. The condition's code and description are
        // spelled differently in itenssaida, hence the separate lines.
        for (const char *campo : {"Codigonota", "Data", "Codigocliente", "Cliente", "Controle", "CodigoFuncionario"})
            d.setValue(QLatin1String(campo), tbSaida.value(QLatin1String(campo)));
        d.setValue(QStringLiteral("CodigoParcela"), tbSaida.value(QStringLiteral("Codigoparcela")));
        data::setFittedText(d, QStringLiteral("DescParcela"), tbSaida.text(QStringLiteral("Descparcela")));
        d.setValue(QStringLiteral("Tipo"), QStringLiteral("S"));
        // The cost saved with the item is the product's purchase price read at the moment of
        // posting.
        d.setValue(QStringLiteral("PrecoCusto"), PrecoDeCompra(*d.connection(), d.value(QStringLiteral("Codigoproduto"))));
    };
    tbItens.beforeDelete = [this](data::Dataset &d) {
        TravaDocumentoAberto(*d.connection(), kOrcamentoDoc, tbSaida.value(QStringLiteral("Codigonota")));
    };
    // After each saved item, the total is re-read from the database.
    tbItens.afterPost = [this](data::Dataset &) { atualizaTotal(); };
    // As in the receivables lookups elsewhere, the quote number is cast to integer and then to
    // latin1 text to compare with receber's CodigoNota.
    qryReceber.setSql(QStringLiteral("SELECT Controle, CodigoNota, Controles, DataEmissao, DataVenc, DataQuitacao, Total, Valor, Condicao, "
                                     "Condicaovenda FROM receber WHERE CodigoNota = CONVERT(CAST(:Codigonota AS SIGNED) USING latin1) ORDER BY Controle"));
    qryReceber.setReadOnly(true);
    qryReceber.setMaster(&tbSaida, {QStringLiteral("Codigonota")});
    tbParcela.setSql(QStringLiteral("SELECT CodigoParcela, Descparcela, Aplicacao FROM parcela ORDER BY Descparcela"));
    tbParcela.setReadOnly(true);
    tbFuncionario.setSql(QStringLiteral("SELECT CodigoFuncionario, NomeFuncionario FROM funcionario ORDER BY NomeFuncionario"));
    tbFuncionario.setReadOnly(true);

    // The reports menu.
    auto menu = [this](const QString &caption, const QList<Entrada> &entradas) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(ui::objectNameFor(QStringLiteral("btn"), caption));
        auto *m = new QMenu(b);
        for (const Entrada &e : entradas) {
            const QString janela = QLatin1String(e.janela);
            // The window name is copied into the lambda because the Entrada list is temporary.
            m->addAction(QString::fromUtf8(e.caption), this, [janela] { ui::runCommand([janela] { janelas::open(janela); }); });
        }
        b->setMenu(m);
        return b;
    };
    btnRelatorios = menu(QStringLiteral(" Relatórios "),
                         {{"Produtos no Período", "TOPReltProdutoVendido"},
                          {"Vendidos no Período", "TRptProdutoVendidos01"},
                          {"Por Produto/Cliente no Período", "TOpClienteProduto"},
                          {"Por Custo", "TRptLucro"},
                          {"Produtos Vendidos por Grupo", "TOPVendaRentabilidadeGeral"},
                          {"Produtos Vendidos por Grife", "TOpVendaGrife01"},
                          {"Produtos Vendidos por SubGrupo", "TOPVendaSubGrupo"},
                          {"Quantidade  Produtos Mais  Vendidos no Periodo", "TOpProdutosMaisVendidos"},
                          {"Produto Vendidos/Cheio no Periodo", "TRptProdutoCheio"},
                          {"Produtos Vendidos Por Cliente Composto no Periodo - Grupo / Grife / SubGrupo ", "TOPVendaComposta"}});
    btnRelGerencial = menu(QStringLiteral("Rel.Gerencial"), {{"Rentabilidade por Funcionário", "TOPVendaSinteticoFuncNovo"},
                                                             {"Rentabilidade por Loja", "TOPVendaRentabilidadeGeral"},
                                                             {"Produtos Mais Vendidos em Colunas no Periodo", "TFrmMovimentacaoProdutosMaisVendidos"}});
    auto *fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    fechar->setObjectName(QStringLiteral("btnFechar"));
    connect(fechar, &QPushButton::clicked, this, &QDialog::close);
    auto *barra = new QHBoxLayout;
    for (QPushButton *b : {btnRelatorios, btnRelGerencial, fechar}) {
        b->setAutoDefault(false);
        barra->addWidget(b);
    }
    barra->addStretch();
    auto *relatorios = new QGroupBox(QStringLiteral("Relatorios"), this);
    relatorios->setLayout(barra);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(relatorios);
    layout->addWidget(criaCabecalho());
    layout->addWidget(criaItens(), 1);

    // F2 opens the product lookup from anywhere in the dialog.
    auto *teclas = new ui::KeyCommands(this);
    teclas->add(Qt::Key_F2, [this] { localizaProduto(); });

    // The status view tracks both moving to another quote and entering or leaving edit or insert.
    connect(&tbSaida, &data::Dataset::currentRowChanged, this, &TfrmSaida10ParcelaSEntrada::mostraSituacao);
    connect(&tbSaida, &data::Dataset::stateChanged, this, &TfrmSaida10ParcelaSEntrada::mostraSituacao);
    // The combos are filled first from their lookup datasets, and then the header and its two
    // details are opened.
    ui::runCommand([this] {
        ui::fillCombo(cbParcela, tbParcela, QStringLiteral("Descparcela"), QStringLiteral("CodigoParcela"));
        ui::fillCombo(cbFuncionario, tbFuncionario, QStringLiteral("NomeFuncionario"), QStringLiteral("CodigoFuncionario"));
        for (data::Dataset *d : {&tbSaida, &tbItens, &qryReceber})
            d->open();
    });
    // This direct call sets the status widgets once even if opening fired no signal.
    mostraSituacao();
}

QWidget *TfrmSaida10ParcelaSEntrada::criaCabecalho()
{
    auto *caixa = new QGroupBox(QStringLiteral("Orçamento"), this);
    auto *binder = new ui::FieldBinder(&tbSaida, this);
    auto *g = new QGridLayout(caixa);
    // Creates a line edit bound to a field of tbSaida. A width of 0 leaves it free to stretch.
    // Read-only boxes are left out of focus, editable ones move on with Enter, and each is kept in
    // campos under its field name.
    auto campo = [&](const char *field, const ui::EditOptions &o, int largura) {
        QLineEdit *e = binder->addLineEdit(caixa, QStringLiteral("edt") + QLatin1String(field), QLatin1String(field), o);
        if (largura > 0)
            e->setFixedWidth(largura);
        if (!o.readOnly)
            ui::enterAsTab(this, e);
        else
            e->setFocusPolicy(Qt::NoFocus);
        campos.insert(QLatin1String(field), e);
        return e;
    };
    g->addWidget(new QLabel(QStringLiteral("Controle"), caixa), 0, 0);
    g->addWidget(campo("Codigonota", {.readOnly = true}, 90), 0, 1);
    dtpData = ui::optionalDateEdit(caixa, QStringLiteral("dtpData"));
    binder->bind(dtpData, QStringLiteral("Data"));
    ui::enterAsTab(this, dtpData);
    g->addWidget(new QLabel(QStringLiteral("Data Emissão"), caixa), 0, 2);
    g->addWidget(dtpData, 0, 3);
    auto *localizar = new QPushButton(QStringLiteral("..."), caixa);
    localizar->setObjectName(QStringLiteral("btnLocalizarCliente"));
    localizar->setToolTip(QStringLiteral("Localizar Cliente"));
    connect(localizar, &QPushButton::clicked, this, [this] { ui::runCommand([this] { localizaCliente(); }); });
    g->addWidget(localizar, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Código"), caixa), 1, 1, Qt::AlignRight);
    g->addWidget(campo("Codigocliente", {.readOnly = true}, 90), 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Cliente"), caixa), 1, 3, Qt::AlignRight);
    g->addWidget(campo("Cliente", {.readOnly = true}, 0), 1, 4, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Código"), caixa), 2, 0);
    g->addWidget(campo("CodigoFuncionario", {}, 60), 2, 1);
    cbFuncionario = new QComboBox(caixa);
    cbFuncionario->setObjectName(QStringLiteral("cbFuncionario"));
    // The employee combo and the CodigoFuncionario box are bound to the same field, so either one
    // changes it.
    binder->bind(cbFuncionario, QStringLiteral("CodigoFuncionario"));
    ui::enterAsTab(this, cbFuncionario);
    g->addWidget(new QLabel(QStringLiteral("Funcionário"), caixa), 2, 2);
    g->addWidget(cbFuncionario, 2, 3, 1, 2);
    cbParcela = new QComboBox(caixa);
    cbParcela->setObjectName(QStringLiteral("cbParcela"));
    binder->bind(cbParcela, QStringLiteral("Codigoparcela"));
    // The event filter handles Enter and leaving the condition combo, through arrumaDetalhes in
    // eventFilter.
    cbParcela->installEventFilter(this);
    // The detail boxes follow the condition however it was chosen (mouse, keys, or the quote shown).
    connect(cbParcela, &QComboBox::currentIndexChanged, this, [this] { mostraDetalhes(); });
    g->addWidget(new QLabel(QStringLiteral("Condição de Pagamento"), caixa), 3, 0, 1, 2);
    g->addWidget(cbParcela, 3, 2, 1, 3);
    auto *cadastroCliente = new QPushButton(QStringLiteral("Cadastro de Cliente"), caixa);
    cadastroCliente->setObjectName(QStringLiteral("btnCadastroCliente"));
    connect(cadastroCliente, &QPushButton::clicked, this, [] {
        ui::runCommand([] {
            // Each register button checks its permission code at level 1 before opening the
            // window.
            VerificaPermissao(permissoes::get(QStringLiteral("CLI")), 1);
            janelas::open(QStringLiteral("TfrmCliente"));
        });
    });
    auto *cadastroProduto = new QPushButton(QStringLiteral("Cadastro de Produto"), caixa);
    cadastroProduto->setObjectName(QStringLiteral("btnCadastroProduto"));
    connect(cadastroProduto, &QPushButton::clicked, this, [] {
        ui::runCommand([] {
            VerificaPermissao(permissoes::get(QStringLiteral("PRO")), 1);
            janelas::open(QStringLiteral("TfrmProduto"));
        });
    });
    for (QPushButton *b : {localizar, cadastroCliente, cadastroProduto})
        b->setAutoDefault(false);
    g->addWidget(cadastroCliente, 0, 5);
    g->addWidget(cadastroProduto, 0, 6);

    // The detail boxes of a cheque or a credit-card condition.
    pnlCheque = new QWidget(caixa);
    pnlCheque->setObjectName(QStringLiteral("pnlCheque"));
    auto *c = new QHBoxLayout(pnlCheque);
    c->setContentsMargins(0, 0, 0, 0);
    auto chequeBox = [&](QLineEdit *&edit, const char *name, const QString &caption, int largura, bool maiusculas) {
        edit = new QLineEdit(pnlCheque);
        edit->setObjectName(QLatin1String(name));
        edit->setMaxLength(largura);
        if (maiusculas)
            ui::forceUpperCase(edit);
        ui::enterAsTab(this, edit);
        c->addWidget(new QLabel(caption, pnlCheque));
        c->addWidget(edit);
    };
    // Bank, branch, account and cheque number are forced to upper case. The CPF and CNPJ boxes
    // keep what is typed, limited to 14 and 18 characters.
    chequeBox(edtBanco, "edtBanco", QStringLiteral("Banco"), 25, true);
    chequeBox(edtAgencia, "edtAgencia", QStringLiteral("Agência"), 10, true);
    chequeBox(edtConta, "edtConta", QStringLiteral("Conta"), 10, true);
    chequeBox(edtCheque, "edtCheque", QStringLiteral("Cheque"), 10, true);
    chequeBox(edtCpf, "edtCpf", QStringLiteral("Cpf"), 14, false);
    chequeBox(edtCnpj, "edtCnpj", QStringLiteral("Cnpj"), 18, false);
    pnlCartao = new QWidget(caixa);
    pnlCartao->setObjectName(QStringLiteral("pnlCartao"));
    auto *k = new QHBoxLayout(pnlCartao);
    k->setContentsMargins(0, 0, 0, 0);
    // The card number and the RO batch, unlike the cheque data, are bound to the Ncartao and Ro
    // fields of the quote.
    QLineEdit *cartao = binder->addLineEdit(pnlCartao, QStringLiteral("edtNcartao"), QStringLiteral("Ncartao"));
    QLineEdit *lote = binder->addLineEdit(pnlCartao, QStringLiteral("edtRo"), QStringLiteral("Ro"));
    for (QLineEdit *e : {cartao, lote})
        ui::enterAsTab(this, e);
    k->addWidget(new QLabel(QStringLiteral("Nº C. Crédito"), pnlCartao));
    k->addWidget(cartao);
    k->addWidget(new QLabel(QStringLiteral("Nº Lote RO"), pnlCartao));
    k->addWidget(lote);
    k->addStretch();
    g->addWidget(pnlCheque, 4, 0, 1, 7);
    g->addWidget(pnlCartao, 5, 0, 1, 7);
    // Both panels stay hidden until mostraDetalhes shows the one matching the condition.
    pnlCheque->hide();
    pnlCartao->hide();
    g->setColumnStretch(4, 1);
    return caixa;
}

QWidget *TfrmSaida10ParcelaSEntrada::criaItens()
{
    auto *paginas = new QTabWidget(this);
    auto *itens = new QWidget(this);
    grdItens = ui::dataGrid(itens, QStringLiteral("grdItens"), &tbItens,
                            {{QStringLiteral("Codigoproduto"), QStringLiteral("Código"), QStringLiteral("0"), 80, true},
                             {QStringLiteral("Produto"), QStringLiteral("Produto"), {}, 330, true},
                             {QStringLiteral("Qt"), QStringLiteral("Qtd."), Centavos::mascara(), 70, true},
                             {QStringLiteral("Preco"), QStringLiteral("Preço"), Centavos::mascara(), 90, true},
                             {QStringLiteral("TotalItem"), QStringLiteral("Total R$"), Centavos::mascara(), 100}});
    // The grid's event filter calls entraNosItens when the user moves focus into it.
    grdItens->installEventFilter(this);
    // An item begun while the header is still being typed: the quote gets its number first.
    connect(&tbItens, &data::Dataset::stateChanged, this, [this] {
        // Beginning an item while the header is still in edit posts the header, which gives it the
        // number the item will copy.
        if (tbItens.isEditing() && tbSaida.isEditing())
            ui::runCommand([this] { tbSaida.post(); });
    });
    // A typed code brings its product; a typed quantity is compared with the stock.
    connect(&tbItens, &data::Dataset::rowChanged, this, [this](int, const QString &campo) {
        // m_ajustando blocks re-entry: buscaProduto sets several item fields, each emitting
        // rowChanged, and those changes must not start another lookup.
        if (m_ajustando || !tbItens.isEditing())
            return;
        // Field names are compared without case, so "QT" and "Qt" both count.
        const bool codigo = campo.compare(QLatin1String("Codigoproduto"), Qt::CaseInsensitive) == 0;
        const bool quantidade = campo.compare(QLatin1String("Qt"), Qt::CaseInsensitive) == 0;
        if (!codigo && !quantidade)
            return;
        m_ajustando = true;
        // The [&] capture is fine here because runCommand runs the work before the flag is reset.
        ui::runCommand([&] { codigo ? buscaProduto() : confereEstoque(); });
        m_ajustando = false;
    });
    auto *obs = new QPlainTextEdit(itens);
    obs->setObjectName(QStringLiteral("memObsItem"));
    obs->setMaximumWidth(220);
    obs->setTabChangesFocus(true);
    (new ui::FieldBinder(&tbItens, this))->bind(obs, QStringLiteral("Obs"));
    auto *incluir = new QPushButton(QStringLiteral("Incluir Item"), itens);
    incluir->setObjectName(QStringLiteral("btnIncluirItem"));
    auto *produto = new QPushButton(QStringLiteral("Localizar Produto (F2)"), itens);
    produto->setObjectName(QStringLiteral("btnLocalizarProduto"));
    for (QPushButton *b : {incluir, produto})
        b->setAutoDefault(false);
    connect(incluir, &QPushButton::clicked, this, [this] { ui::runCommand([this] { incluiItem(); }); });
    connect(produto, &QPushButton::clicked, this, [this] { ui::runCommand([this] { localizaProduto(); }); });
    auto *lado = new QVBoxLayout;
    lado->addWidget(incluir);
    lado->addWidget(produto);
    lado->addWidget(new QLabel(QStringLiteral("Obs"), itens));
    lado->addWidget(obs, 1);
    auto *h = new QHBoxLayout(itens);
    h->addWidget(grdItens, 1);
    h->addLayout(lado);

    // The instalments grid shows qryReceber for the current quote on the second tab.
    grdParcelas = ui::dataGrid(this, QStringLiteral("grdParcelas"), &qryReceber,
                               {{QStringLiteral("CodigoNota"), QStringLiteral("Nº Nota"), {}, 70},
                                {QStringLiteral("Controles"), QStringLiteral("Controles"), {}, 90},
                                {QStringLiteral("DataEmissao"), QStringLiteral("Dt.Emissão"), QStringLiteral("dd/mm/yyyy"), 85},
                                {QStringLiteral("DataVenc"), QStringLiteral("Dt.Venc."), QStringLiteral("dd/mm/yyyy"), 85},
                                {QStringLiteral("DataQuitacao"), QStringLiteral("Dt.Quitação"), QStringLiteral("dd/mm/yyyy"), 85},
                                {QStringLiteral("Total"), QStringLiteral("Total Nota"), Centavos::mascara(), 90},
                                {QStringLiteral("Valor"), QStringLiteral("Parcela"), Centavos::mascara(), 90},
                                {QStringLiteral("Condicao"), QStringLiteral("Condição"), {}, 100},
                                {QStringLiteral("Condicaovenda"), QStringLiteral("Tipo de Venda"), {}, 110}});
    paginas->addTab(itens, QStringLiteral("Itens"));
    paginas->addTab(grdParcelas, QStringLiteral("Parcelas"));

    btnFinalizar = new QPushButton(QStringLiteral("Finalizar  "), this);
    btnFinalizar->setObjectName(QStringLiteral("btnFinalizar"));
    btnFinalizar->setToolTip(QStringLiteral("Fechar Caixa"));
    auto *receita = new QPushButton(QStringLiteral("Receita"), this);
    receita->setObjectName(QStringLiteral("btnReceita"));
    receita->setToolTip(QStringLiteral("Controle de Òtica"));
    btnIncluir = new QPushButton(QStringLiteral("Incluir"), this);
    btnIncluir->setObjectName(QStringLiteral("btnIncluir"));
    btnIncluir->setToolTip(QStringLiteral("Novo Orçamento"));
    connect(btnIncluir, &QPushButton::clicked, this, [this] { ui::runCommand([this] { novoOrcamento(); }); });
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnExcluir = new QPushButton(QStringLiteral("Excluir"), this);
    btnExcluir->setObjectName(QStringLiteral("btnExcluir"));
    connect(btnFinalizar, &QPushButton::clicked, this, [this] { ui::runCommand([this] { finalizar(); }); });
    connect(receita, &QPushButton::clicked, this, [] {
        ui::runCommand([] {
            VerificaPermissao(permissoes::get(QStringLiteral("REC")), 1);
            janelas::open(QStringLiteral("TfrmControle"));
        });
    });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { ui::runCommand([this] { cancelar(); }); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { ui::runCommand([this] { excluir(); }); });
    chkFechada = ui::stateCheckBox(this, QStringLiteral("chkFechada"), QStringLiteral("ABERTO"));
    lblCondicao = new QLabel(this);
    lblCondicao->setObjectName(QStringLiteral("lblCondicao"));
    edtTotal = ui::totalBox(this, QStringLiteral("edtTotal"));
    auto *fechamento = new QHBoxLayout;
    for (QPushButton *b : {btnIncluir, btnFinalizar, receita, btnCancelar, btnExcluir}) {
        b->setAutoDefault(false);
        fechamento->addWidget(b);
    }
    fechamento->addWidget(chkFechada);
    fechamento->addWidget(lblCondicao, 1);
    fechamento->addWidget(new QLabel(QStringLiteral("Total R$"), this));
    fechamento->addWidget(edtTotal);
    // Both buttons stay hidden until mostraSituacao decides from the dataset state.
    btnCancelar->hide();
    btnExcluir->hide();

    auto *area = new QWidget(this);
    auto *v = new QVBoxLayout(area);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(paginas, 1);
    v->addLayout(fechamento);
    return area;
}

void TfrmSaida10ParcelaSEntrada::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The report menus are re-checked on each show against the ORC levels 4 and 5.
    btnRelatorios->setEnabled(TemPermissao(permissoes::get(kOrcamento), 4));
    btnRelGerencial->setEnabled(TemPermissao(permissoes::get(kOrcamento), 5));
}

bool TfrmSaida10ParcelaSEntrada::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the list (not for its own drop-down, opened by the mouse) or Enter arranges the details.
    const bool saiDaLista = event->type() == QEvent::FocusOut && ui::isUserFocusMove(event) && !cbParcela->view()->isVisible();
    if (watched == cbParcela && (saiDaLista || (event->type() == QEvent::KeyPress
                                                && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return))) {
        ui::runCommand([this] { arrumaDetalhes(); });
        // Return is consumed (true) so it goes no further, while a focus loss is passed on (false)
        // to the normal handling.
        return event->type() == QEvent::KeyPress;
    }
    if (watched == grdItens && event->type() == QEvent::FocusIn && ui::isUserFocusMove(event))
        ui::runCommand([this] { entraNosItens(); });
    return QDialog::eventFilter(watched, event);
}

// Finds the tbParcela row whose code equals the combo's data and returns its Aplicacao, or empty
// text when none matches. The isNull check stops an empty selection, whose toInt is 0, from
// matching a condition coded 0.
QString TfrmSaida10ParcelaSEntrada::aplicacaoEscolhida() const
{
    const QVariant codigo = cbParcela->currentData();
    for (int r = 0; r < tbParcela.recordCount(); ++r)
        if (tbParcela.valueAt(r, QStringLiteral("CodigoParcela")).toInt() == codigo.toInt() && !codigo.isNull())
            return tbParcela.valueAt(r, QStringLiteral("Aplicacao")).toString();
    return {};
}

void TfrmSaida10ParcelaSEntrada::mostraDetalhes()
{
    const QString aplicacao = aplicacaoEscolhida();
    // Only these exact Aplicacao texts show a panel, and any other condition hides both.
    pnlCheque->setVisible(aplicacao == QLatin1String("CHEQUE"));
    pnlCartao->setVisible(aplicacao == QStringLiteral("CARTÃO CREDITO"));
}

void TfrmSaida10ParcelaSEntrada::arrumaDetalhes()
{
    mostraDetalhes();
    const QString aplicacao = aplicacaoEscolhida();
    const bool cheque = aplicacao == QLatin1String("CHEQUE");
    const bool cartao = aplicacao == QStringLiteral("CARTÃO CREDITO");
    // Focus goes to the first box of the visible panel, or straight to the items when the
    // condition needs no details.
    if (cheque)
        edtBanco->setFocus();
    else if (cartao)
        findChild<QLineEdit *>(QStringLiteral("edtNcartao"))->setFocus();
    else
        grdItens->setFocus();
}

void TfrmSaida10ParcelaSEntrada::entraNosItens()
{
    // Posting the header gives it its number before the items are opened and totalled.
    if (tbSaida.isEditing())
        tbSaida.post(); // the quote gets its number
    if (!tbItens.isOpen())
        tbItens.open();
    atualizaTotal();
}

void TfrmSaida10ParcelaSEntrada::localizaCliente()
{
    // The lookup dialog receives tbSaida and writes the chosen client into it. An open quote is
    // put in edit first, unless it is already being edited.
    TfrmL_ClienteOrcamento busca(&tbSaida, this);
    if (!tbSaida.isEditing() && !fechada())
        tbSaida.edit();
    // When the lookup is not accepted, only an edit of an existing row is cancelled. A new quote
    // being inserted keeps what was typed.
    if (ui::messages().execModal(busca) != QDialog::Accepted && tbSaida.isEditing() && tbSaida.currentRow() >= 0
        && tbSaida.state() == data::DatasetState::Edit)
        tbSaida.cancel();
}

void TfrmSaida10ParcelaSEntrada::incluiItem()
{
    // A closed quote rejects new items.
    if (fechada())
        throw RuleError(QStringLiteral("Orçamento Fechado !"));
    entraNosItens();
    // If there is still no header row after entraNosItens, no item is started.
    if (tbSaida.currentRow() < 0)
        return;
    tbItens.append();
    grdItens->setFocus();
    // The cursor goes to the code column of the new row.
    grdItens->setCurrentIndex(grdItens->model()->index(tbItens.currentRow(), 0));
}

void TfrmSaida10ParcelaSEntrada::localizaProduto()
{
    if (fechada())
        throw RuleError(QStringLiteral("Orçamento Fechado !"));
    TfrmL_Produto busca(this);
    ui::messages().execModal(busca);
    // escolhido is null when the lookup was left without choosing, and then nothing changes.
    const QVariant codigo = busca.escolhido();
    if (codigo.isNull())
        return;
    // An item already in edit is reused. Otherwise a new one is started, with the same closed and
    // header checks.
    if (!tbItens.isEditing())
        incluiItem();
    tbItens.setValue(QStringLiteral("Codigoproduto"), codigo);
    buscaProduto();
    // After filling the product, the cursor moves to column 2, the quantity.
    grdItens->setCurrentIndex(grdItens->model()->index(tbItens.currentRow(), 2));
}

void TfrmSaida10ParcelaSEntrada::buscaProduto()
{
    if (!tbItens.isEditing())
        return;
    const std::optional<ProdutoDoItem> p = LeProdutoDoItem(DM->MyConnection1, tbItens.value(QStringLiteral("Codigoproduto")));
    // An unknown code leaves the item's fields as they were and puts the cursor back on the code
    // column.
    if (!p) {
        grdItens->setCurrentIndex(grdItens->model()->index(tbItens.currentRow(), 0));
        return;
    }
    // The product's description, sale price, group and grife are copied into the item, along with
    // the current quote number.
    tbItens.setValue(QStringLiteral("Codigonota"), tbSaida.value(QStringLiteral("Codigonota")));
    data::setFittedText(tbItens, QStringLiteral("Produto"), p->descricao);
    tbItens.setValue(QStringLiteral("Preco"), p->precoVenda);
    tbItens.setValue(QStringLiteral("CodigoGrupo"), p->codigoGrupo);
    data::setFittedText(tbItens, QStringLiteral("Grupo"), p->grupo);
    tbItens.setValue(QStringLiteral("CodigoGrife"), p->codigoGrife);
    data::setFittedText(tbItens, QStringLiteral("Grife"), p->grife);
}

void TfrmSaida10ParcelaSEntrada::confereEstoque()
{
    if (!tbItens.isEditing())
        return;
    // ConfereEstoque compares the typed quantity with the product's stock. Its warning is shown
    // only when it is not empty.
    const ConferenciaEstoque c = ConfereEstoque(DM->MyConnection1, tbItens.value(QStringLiteral("Codigoproduto")), tbItens.number(QStringLiteral("Qt")));
    if (!c.aviso.isEmpty())
        ui::showMessage(c.aviso);
}

void TfrmSaida10ParcelaSEntrada::atualizaTotal()
{
    // Without a current quote, a null code is passed, and the total is summed by TotalDosItens
    // from the saved itenssaida rows.
    const QVariant codigo = tbSaida.isOpen() && tbSaida.currentRow() >= 0 ? tbSaida.value(QStringLiteral("Codigonota")) : QVariant();
    edtTotal->setText(ui::formatFloat(Centavos::mascara(), TotalDosItens(DM->MyConnection1, QStringLiteral("itenssaida"), codigo)));
}

bool TfrmSaida10ParcelaSEntrada::fechada() const
{
    // A quote counts as closed only when the header is open, has a row or is being edited, and its
    // Fechada is 1.
    return tbSaida.isOpen() && (tbSaida.currentRow() >= 0 || tbSaida.isEditing()) && tbSaida.value(QStringLiteral("Fechada")).toInt() == 1;
}

void TfrmSaida10ParcelaSEntrada::mostraSituacao()
{
    const bool closed = fechada();
    chkFechada->setChecked(closed);
    chkFechada->setText(closed ? QStringLiteral("FECHADO") : QStringLiteral("ABERTO"));
    chkFechada->setStyleSheet(closed ? QStringLiteral("color: red; font-weight: bold;") : QStringLiteral("color: green; font-weight: bold;"));
    // The condition label shows the quote's Condicao only while it is closed.
    lblCondicao->setText(closed ? tbSaida.text(QStringLiteral("Condicao")) : QString());
    // A closed quote is no longer edited: typing into it says so.
    tbSaida.setReadOnly(closed, QStringLiteral("Orçamento Fechado !"));
    tbItens.setReadOnly(closed, QStringLiteral("Orçamento Fechado !"));
    // Cancelar shows only during an edit. Excluir shows only for a saved quote being viewed.
    const bool editando = tbSaida.isOpen() && tbSaida.isEditing();
    btnCancelar->setVisible(editando);
    btnExcluir->setVisible(!editando && tbSaida.isOpen() && tbSaida.currentRow() >= 0);
}

void TfrmSaida10ParcelaSEntrada::finalizar()
{
    // With no quote in view or being typed, there is nothing to close.
    if (!tbSaida.isOpen() || (tbSaida.currentRow() < 0 && !tbSaida.isEditing()))
        throw RuleError(QStringLiteral("Produtos em Branco !!!"));
    if (fechada()) {
        ui::showMessage(QStringLiteral("Venda já Foi Fechada"));
        return;
    }
    // The item is posted before the header, so both are saved before closing.
    if (tbItens.isEditing())
        tbItens.post();
    if (tbSaida.isEditing())
        tbSaida.post();
    // A cheque condition needs at least the bank and the cheque number. The other cheque boxes may
    // be empty.
    if (aplicacaoEscolhida() == QLatin1String("CHEQUE") && (edtBanco->text().trimmed().isEmpty() || edtCheque->text().trimmed().isEmpty())) {
        mostraDetalhes();
        edtBanco->setFocus();
        throw RuleError(QStringLiteral("Dados do Cheque em Branco !!!"));
    }
    if (!ui::messages().confirm(ui::applicationTitle(), QStringLiteral("Confirma o Fechamento da Orçamento")))
        return;
    const DadosCheque cheque{edtBanco->text().trimmed(), edtAgencia->text().trimmed(), edtConta->text().trimmed(),
                             edtCheque->text().trimmed(), edtCpf->text().trimmed(), edtCnpj->text().trimmed()};
    // The number is read after the posts above, so a new quote already has its own.
    const int codigo = tbSaida.value(QStringLiteral("Codigonota")).toInt();
    // FechaOrcamento gets the cheque data, today's date and the local cash register number. Each
    // warning it returns is shown in turn.
    const FechamentoOrcamento resultado = FechaOrcamento(DM->MyConnection1, codigo, cheque, sys::today(), DM->config().local.numCaixa);
    for (const QString &aviso : resultado.avisos)
        ui::showMessage(aviso);
    // The quote is reloaded to show its closed state and its new instalments.
    mostraOrcamento(codigo);
    atualizaTotal();
    mostraSituacao();
    // Bought on credit: the client takes the booklet of the instalments.
    const QString numero = QString::number(codigo);
    // scalar returns an invalid value when no row exists, so aPrazo is true only if at least one
    // instalment of this quote is still unpaid. The number is passed as text.
    const bool aPrazo = DM->MyConnection1
                            .scalar(QStringLiteral("SELECT 1 FROM receber WHERE CodigoNota = :n AND DataQuitacao IS NULL LIMIT 1"),
                                    {{QStringLiteral("n"), numero}})
                            .isValid();
    if (aPrazo && ui::messages().confirm(QStringLiteral("Carnê"), QStringLiteral("Imprimir o carnê de pagamento ?")))
        textprint::preview(CarneDaVenda(DM->MyConnection1, numero, DM->nomeLoja()), DM->config().local.impressora);
}

void TfrmSaida10ParcelaSEntrada::excluir()
{
    // Deletion needs ORC level 3 before anything else is checked.
    VerificaPermissao(permissoes::get(kOrcamento), 3);
    if (!tbSaida.isOpen() || tbSaida.currentRow() < 0)
        return;
    if (fechada()) {
        ui::showWarning(QStringLiteral("Atenção"), QStringLiteral("Orçamento Fechado !"));
        return;
    }
    if (!ui::messages().confirm(QStringLiteral("Exclusão"), QStringLiteral("Deseja excluir o orçamento ?")))
        return;
    try {
        // A RuleError from ExcluiOrcamento reloads the quote as the database now holds it and is
        // then rethrown for runCommand to show.
        ExcluiOrcamento(DM->MyConnection1, tbSaida.value(QStringLiteral("Codigonota")).toInt());
    } catch (const RuleError &) {
        // Closed on another desktop meanwhile: show it as it is now.
        mostraOrcamento(tbSaida.value(QStringLiteral("Codigonota")));
        throw;
    }
    // After deletion the form shows no quote.
    mostraOrcamento({});
}

void TfrmSaida10ParcelaSEntrada::mostraOrcamento(const QVariant &codigo)
{
    // A null code loads the empty query. Otherwise exactly the given quote is loaded.
    if (codigo.isNull())
        ui::runSearch(tbSaida, QStringLiteral("SELECT * FROM SAIDA Where CodigoNota < 0"), QVariantMap{});
    else
        ui::runSearch(tbSaida, QStringLiteral("SELECT * FROM SAIDA WHERE Codigonota = :nota"), QVariantMap{{QStringLiteral("nota"), codigo}});
    // The instalments are refreshed explicitly, so rows written by the closing appear.
    if (qryReceber.isOpen())
        qryReceber.refresh();
    atualizaTotal();
    mostraSituacao();
}

void TfrmSaida10ParcelaSEntrada::novoOrcamento()
{
    // A new quote needs ORC level 2. Pending item and header edits are saved before the form is
    // cleared.
    VerificaPermissao(permissoes::get(kOrcamento), 2);
    if (tbItens.isEditing())
        tbItens.post();
    if (tbSaida.isEditing())
        tbSaida.post();
    mostraOrcamento({});
    // The unbound cheque boxes are cleared by hand so the previous quote's cheque is not carried
    // over.
    for (QLineEdit *e : {edtBanco, edtAgencia, edtConta, edtCheque, edtCpf, edtCnpj})
        e->clear();
    // The new row gets today's date and Fechada 0 from onNewRecord.
    tbSaida.append();
    mostraSituacao();
    cbFuncionario->setFocus();
}

void TfrmSaida10ParcelaSEntrada::cancelar()
{
    // The item edit is cancelled before the header's.
    if (tbItens.isEditing())
        tbItens.cancel();
    if (tbSaida.isEditing())
        tbSaida.cancel();
    mostraSituacao();
}

void TfrmSaida10ParcelaSEntrada::done(int result)
{
    // The details are closed before their master, and the lookup datasets last.
    for (data::Dataset *d : {&tbItens, &qryReceber, &tbSaida, &tbParcela, &tbFuncionario})
        d->close();
    QDialog::done(result);
}
