/*
 * Builds the supplier register dialog around one supplier dataset and two read-only detail
 * queries: the invoices of the current supplier, and the items of the current invoice. A toolbar,
 * a search box and three tabs (list, data, invoices) all work on that same supplier dataset, and
 * one field binder ties the line edits and combos to its columns. Before each post, the CNPJ/CPF
 * is checked and the names of the chosen type and cost centre are copied into text columns. The
 * detail queries open after the first search, and closing the dialog cancels any edit and closes
 * all five datasets.
 */
#include "registers/uFornecedor.h"
#include "platform/core/Centavos.h"
#include "app/uDM.h"
#include "platform/ui/FormGrid.h"
#include "platform/ui/ComboFill.h"
#include "platform/core/SilentAbort.h"
#include "platform/ui/Command.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/KeyCommands.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/RegisterToolbars.h"
#include "platform/ui/SearchBox.h"
#include "registers/Documentos.h"
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Background for rows whose NFCancelada is "S", in both the invoices grid and the items grid.
const QColor kCancelada(0xFF, 0xA6, 0xA6);
// Background for item rows whose importacao is "N". The items grid tests this before kCancelada.
const QColor kNaoImportada(0xFF, 0xFF, 0x93);

// Returns the text of the chosen item, or a null string when no item is chosen (index -1). It is
// used for the Tipos and gerencial columns in beforePost.
QString nomeEscolhido(const QComboBox *combo)
{
    return combo->currentIndex() >= 0 ? combo->currentText() : QString();
}

} // namespace

// Connects all five datasets to the shared connection, then builds the toolbars, header, search,
// pages and keys. The combos are filled and bound at the end, because criaDados creates them while
// the pages are added.
TfrmFornecedor::TfrmFornecedor(QWidget *parent)
    : QDialog(parent),
      tbFornecedor(&DM->MyConnection1, QStringLiteral("tbFornecedor")),
      qryNota(&DM->MyConnection1, QStringLiteral("qryNota")),
      qryItens(&DM->MyConnection1, QStringLiteral("qryItens")),
      tbTipos(&DM->MyConnection1, QStringLiteral("tbTipos")),
      tbGerencial(&DM->MyConnection1, QStringLiteral("tbGerencial"))
{
    setObjectName(QStringLiteral("TfrmFornecedor"));
    setWindowTitle(QStringLiteral("Cadastro de Fornecedor"));
    resize(1000, 680);

    tbFornecedor.setSql(QStringLiteral("Select * From Fornecedor"));
    // Posts go to the fornecedor table and rows are identified by CodigoFornecedor. The select is
    // read in pages of 200 rows.
    tbFornecedor.setUpdateTable(QStringLiteral("fornecedor"));
    tbFornecedor.setKeyFields({QStringLiteral("CodigoFornecedor")});
    tbFornecedor.setPageSize(200);
    tbFornecedor.setCheckUnchanged(true);
    // The document check and the names of the chosen type and cost centre, before every save.
    tbFornecedor.beforePost = [this](data::Dataset &d) {
        // When the document check fails, its message is shown, the Dados page comes forward with
        // the cursor in the Cgccpf edit, and SilentAbort is thrown so the post does not go on.
        if (const auto falha = VerificaDocumentoFornecedor(d.text(QStringLiteral("Cgccpf")))) {
            ui::showMessage(falha->mensagem);
            paginas->setCurrentIndex(Dados);
            campos.value(QStringLiteral("Cgccpf"))->setFocus();
            throw SilentAbort();
        }
        // Only runs once the document check has passed. It stores the visible names next to the
        // codes that the binder writes to CodigoTipo and codigogerencial.
        data::setFittedText(d, QStringLiteral("Tipos"), nomeEscolhido(cbTipo));
        data::setFittedText(d, QStringLiteral("gerencial"), nomeEscolhido(cbGerencial));
    };
    // Invoices of one supplier, in control-number order. The parameter :CodigoFornecedor comes
    // from the master row.
    qryNota.setSql(QStringLiteral("SELECT Codigonota, Codigofornecedor, NFCancelada, Notafiscal, Data, dataentrada, chave, operacao, vProd, "
                                  "Valor, totalfrete, vTotTrib, vNF FROM nota WHERE Codigofornecedor = :CodigoFornecedor ORDER BY Codigonota"));
    // Each move in tbFornecedor feeds its CodigoFornecedor into this query's parameter.
    qryNota.setMaster(&tbFornecedor, {QStringLiteral("CodigoFornecedor")});
    qryItens.setSql(QStringLiteral("SELECT Contador, NFCancelada, importacao, Codigonota, notafiscal, Codigoproduto, produto, Preco, Qt "
                                   "FROM itensnota WHERE Codigonota = :Codigonota AND notafiscal = :Notafiscal ORDER BY Contador"));
    // An item belongs to an invoice only by both numbers, so each qryNota row supplies Codigonota
    // and Notafiscal to the two parameters.
    qryItens.setMaster(&qryNota, {QStringLiteral("Codigonota"), QStringLiteral("Notafiscal")});
    // Both detail queries only display purchases, so they are read-only. Each also gets a detail
    // delay of 150.
    for (data::Dataset *d : {&qryNota, &qryItens}) {
        d->setReadOnly(true);
        d->setDetailDelay(150);
    }
    // Sources of cbTipo and cbGerencial, ordered by their descriptions. They only feed the lists,
    // so they are read-only.
    tbTipos.setSql(QStringLiteral("SELECT CODIGOTIPO, DESCTIPO FROM tipos ORDER BY DESCTIPO"));
    tbGerencial.setSql(QStringLiteral("SELECT codigogerencial, Gerencial FROM contagerencial ORDER BY Gerencial"));
    tbTipos.setReadOnly(true);
    tbGerencial.setReadOnly(true);

    barras = new ui::RegisterToolbars(&tbFornecedor, this);
    barras->addMain(QStringLiteral("Incluir"), [this] { incluir(); });
    barras->addMain(QStringLiteral("Atualizar"), [this] { atualizar(); });
    barras->addMain(QStringLiteral("Excluir"), [this] { excluir(); });
    btnRelatorio = barras->addMain(QStringLiteral("Relatório"), [] {});
    btnRelatorio->setEnabled(false); // no supplier report exists
    barras->addMain(QStringLiteral("   Fechar   "), [this] { close(); });
    barras->addEdit(QStringLiteral("Salvar"), [this] { salvar(); });
    barras->addEdit(QStringLiteral(" Cancelar  "), [this] { cancelar(); });
    barras->addMoves({QStringLiteral("Primeiro"), QStringLiteral("Anterior"), QStringLiteral("Próximo"), QStringLiteral("   Último   ")});

    auto *binder = new ui::FieldBinder(&tbFornecedor, this);
    auto *cabecalho = new QGridLayout;
    // Makes one header edit: it is bound to the field, named "edt" plus the field, lets Enter move
    // on, is placed at (linha, coluna) under its caption, and is registered in campos so code can
    // focus it by field name.
    auto caixa = [this, binder](QWidget *pai, QGridLayout *g, int linha, int coluna, const QString &caption, const char *field,
                                const ui::EditOptions &o = {}, int largura = 0) {
        QLineEdit *e = binder->addLineEdit(pai, QStringLiteral("edt") + QLatin1String(field), QLatin1String(field), o);
        if (largura > 0)
            e->setFixedWidth(largura);
        ui::enterAsTab(this, e);
        ui::FormGrid(pai, g).put(linha, coluna, caption, e);
        campos.insert(QLatin1String(field), e);
        return e;
    };
    // The key is shown but can neither be typed in nor reached with Tab.
    QLineEdit *codigo = caixa(this, cabecalho, 0, 0, QStringLiteral("Código"), "CodigoFornecedor", {.readOnly = true}, 90);
    codigo->setFocusPolicy(Qt::NoFocus);
    caixa(this, cabecalho, 0, 2, QStringLiteral("Razão Social do Fornecedor"), "Nome", {.upperCase = true});
    caixa(this, cabecalho, 1, 2, QStringLiteral("Nome Fantasia do Fornecedor"), "nomefan", {.upperCase = true});

    pesquisa = new ui::SearchBox(QStringLiteral("Digite os Dados para a Consulta:"), this);
    // Only the code search passes true. Its SQL takes a generated condition at %1, while the other
    // three bind :texto.
    pesquisaPor(QStringLiteral("&Codigo"), QStringLiteral("SELECT * FROM fornecedor WHERE %1 ORDER BY CodigoFornecedor"),
                QStringLiteral("Codigo do Fornecedor em Branco !!!"), true);
    pesquisaPor(QStringLiteral("&Razão Social"), QStringLiteral("SELECT * FROM fornecedor WHERE Nome LIKE(:texto) ORDER BY Nome"),
                QStringLiteral("Razão Social do Fornecedor em Branco !!!"));
    pesquisaPor(QStringLiteral("&Nome Fantasia"), QStringLiteral("SELECT * FROM fornecedor WHERE Nomefan LIKE(:texto) ORDER BY Nomefan"),
                QStringLiteral("Nome Fanatasia do Fornecedor em Branco !!!"));
    pesquisaPor(QStringLiteral("Por Cnp&j"), QStringLiteral("SELECT * FROM fornecedor WHERE Cgccpf LIKE(:texto) ORDER BY Cgccpf"),
                QStringLiteral("Cnpj do Fornecedor em Branco !!!"));
    grdFornecedor = ui::dataGrid(this, QStringLiteral("grdFornecedor"), &tbFornecedor,
                                 {{QStringLiteral("CodigoFornecedor"), QStringLiteral("Codigo"), {}, 70},
                                  {QStringLiteral("Nome"), QStringLiteral("Razão Social do Fornecedor"), {}, 280},
                                  {QStringLiteral("nomefan"), QStringLiteral("Nome Fantasia"), {}, 200},
                                  {QStringLiteral("Cgccpf"), QStringLiteral("Cnpj"), {}, 150},
                                  {QStringLiteral("ie"), QStringLiteral("Insc.Estadual"), {}, 120},
                                  {QStringLiteral("Telefone1"), QStringLiteral("Telefone"), {}, 110}});
    // Double-clicking a supplier in the list opens its Dados page.
    connect(grdFornecedor, &QTableView::doubleClicked, this, [this] { paginas->setCurrentIndex(Dados); });
    auto *listagem = new QWidget(this);
    auto *l = new QVBoxLayout(listagem);
    l->addWidget(pesquisa);
    l->addWidget(grdFornecedor, 1);

    paginas = new QTabWidget(this);
    paginas->setObjectName(QStringLiteral("pgcFornecedor"));
    paginas->addTab(listagem, QStringLiteral("Listagem"));
    paginas->addTab(criaDados(binder), QStringLiteral("Dados"));
    paginas->addTab(criaEntrada(), QStringLiteral("Entrada"));
    // When the Entrada page is opened, the invoices grid gets focus.
    connect(paginas, &QTabWidget::currentChanged, this, [this](int pagina) {
        if (pagina == Entrada)
            grdNota->setFocus();
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(barras);
    layout->addLayout(cabecalho);
    layout->addWidget(paginas, 1);
    auto *teclas = new ui::KeyCommands(this);
    teclas->addDatasetKeys(&tbFornecedor, Qt::Key_C);
    // Ctrl+F closes the dialog, like the Fechar button.
    teclas->add(Qt::CTRL | Qt::Key_F, [this] { close(); });

    // Both combos are filled from their lookup queries before they are bound, so the codes of the
    // current row have items to match.
    ui::runCommand([this] {
        ui::fillCombo(cbTipo, tbTipos, QStringLiteral("DESCTIPO"), QStringLiteral("CODIGOTIPO"));
        ui::fillCombo(cbGerencial, tbGerencial, QStringLiteral("Gerencial"), QStringLiteral("codigogerencial"));
    });
    binder->bind(cbTipo, QStringLiteral("CodigoTipo"));
    binder->bind(cbGerencial, QStringLiteral("codigogerencial"));
    // The dialog opens on the list page with the cursor in the search text.
    paginas->setCurrentIndex(Listagem);
    pesquisa->edit->setFocus();
}

// Builds the Dados page. It holds the address, document and contact edits three pairs to a line,
// the type, cost-centre and contributor combos, the notes box, and a page-level Incluir button.
QWidget *TfrmFornecedor::criaDados(ui::FieldBinder *binder)
{
    auto *page = new QWidget(this);
    auto *g = new QGridLayout;
    ui::FormGrid form(page, g, 3);
    // By default the text is upper-cased; passing {} turns that off, as for the phones, e-mail and
    // contact. Each edit is also registered in campos.
    auto caixa = [&](const QString &caption, const char *field, const ui::EditOptions &o = {.upperCase = true}, int largura = 0) {
        QLineEdit *e = binder->addLineEdit(page, QStringLiteral("edt") + QLatin1String(field), QLatin1String(field), o);
        if (largura > 0)
            e->setFixedWidth(largura);
        ui::enterAsTab(this, e);
        campos.insert(QLatin1String(field), e);
        form.add(caption, e);
        return e;
    };
    caixa(QStringLiteral("Endereço"), "Endereco");
    caixa(QStringLiteral("Numero"), "Numero", {.upperCase = true}, 90);
    caixa(QStringLiteral("Complemento"), "ICompletCliFor");
    caixa(QStringLiteral("Bairro"), "Bairro");
    caixa(QStringLiteral("Cidade"), "Cidade");
    caixa(QStringLiteral("Estado"), "Estado", {.upperCase = true}, 40);
    caixa(QStringLiteral("Cep"), "Cep", {.upperCase = true}, 100);
    caixa(QStringLiteral("Telefone "), "Telefone1", {}, 130);
    caixa(QStringLiteral("Telefone"), "Telefone2", {}, 130);
    // Allows 18 characters, as many as a punctuated CNPJ such as 12.345.678/0001-90 has.
    caixa(QStringLiteral("Cnpj / Cpf"), "Cgccpf", {.upperCase = true, .maxLength = 18}, 170);
    caixa(QStringLiteral("Insc.Estadual"), "ie", {.upperCase = true}, 150);
    caixa(QStringLiteral("Rg"), "rg", {.upperCase = true}, 150);
    // Creates an empty combo. cbTipo and cbGerencial are filled later by the constructor, and the
    // contributor list right below.
    auto lista = [&](const QString &caption, const char *name) {
        auto *c = new QComboBox(page);
        c->setObjectName(QLatin1String(name));
        ui::enterAsTab(this, c);
        form.add(caption, c);
        return c;
    };
    cbTipo = lista(QStringLiteral("Descrição do Tipo"), "cbTipo");
    cbGerencial = lista(QStringLiteral("Centro de Custo"), "cbGerencial");
    caixa(QStringLiteral("email"), "email", {});
    caixa(QStringLiteral("Contato"), "contato", {});
    caixa(QStringLiteral("Tel.Contato"), "Telcontato", {}, 130);
    auto *contribuinte = lista(QStringLiteral("Tipo Contribuinte"), "cbTipoContribuinte");
    // Each entry carries its code as item data (1, 2 or 9), and the combo is then bound to
    // TipoContribuinte.
    contribuinte->addItem(QStringLiteral("1 - CONTRIBUINTE ICMS"), 1);
    contribuinte->addItem(QStringLiteral("2 - ISENTO"), 2);
    contribuinte->addItem(QStringLiteral("9 - NÃO CONTRIBUINTE"), 9);
    binder->bind(contribuinte, QStringLiteral("TipoContribuinte"));
    auto *obs = new QPlainTextEdit(page);
    obs->setObjectName(QStringLiteral("memObs"));
    obs->setMaximumHeight(80);
    obs->setTabChangesFocus(true);
    binder->bind(obs, QStringLiteral("Obs"), true);
    // Obs starts a new row and spans five grid columns. The Incluir button goes in column 1 of the
    // row below it.
    form.newLine();
    const int linha = form.row();
    form.put(linha, 0, QStringLiteral("Obs"), obs, 5);
    // "&Incluir" on the page does what the toolbar's does.
    auto *incluirNaPagina = new QPushButton(QStringLiteral("&Incluir"), page);
    incluirNaPagina->setObjectName(QStringLiteral("btnIncluirDados"));
    // With auto-default off, the button never becomes the dialog's default button, so Enter does
    // not press it.
    incluirNaPagina->setAutoDefault(false);
    connect(incluirNaPagina, &QPushButton::clicked, this, [this] { ui::runCommand([this] { incluir(); }); });
    g->addWidget(incluirNaPagina, linha + 1, 1, Qt::AlignLeft);
    // Columns 1 and 3 take the spare width.
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    auto *v = new QVBoxLayout(page);
    v->addLayout(g);
    v->addStretch();
    return page;
}

// Builds the Entrada page: the supplier's invoices above the items of the invoice chosen, the two
// grids sharing the height equally.
QWidget *TfrmFornecedor::criaEntrada()
{
    auto *page = new QWidget(this);
    grdNota = ui::dataGrid(page, QStringLiteral("grdNota"), &qryNota,
                           {{QStringLiteral("NFCancelada"), QStringLiteral("Posição"), {}, 60},
                            {QStringLiteral("Codigonota"), QStringLiteral("Nº Controle"), {}, 80},
                            {QStringLiteral("Notafiscal"), QStringLiteral("Nº Nota Fiscal"), {}, 100},
                            {QStringLiteral("Data"), QStringLiteral("Data"), QStringLiteral("dd/mm/yyyy"), 85},
                            {QStringLiteral("dataentrada"), QStringLiteral("Dt.Entrada"), QStringLiteral("dd/mm/yyyy"), 85},
                            {QStringLiteral("chave"), QStringLiteral("Chave"), {}, 200},
                            {QStringLiteral("operacao"), QStringLiteral("Operação"), {}, 90},
                            {QStringLiteral("vProd"), QStringLiteral("Valor Produto"), Centavos::mascara(), 95},
                            {QStringLiteral("Valor"), QStringLiteral("Valor Nota R$"), Centavos::mascara(), 95},
                            {QStringLiteral("totalfrete"), QStringLiteral("Total Frete"), Centavos::mascara(), 85},
                            {QStringLiteral("vTotTrib"), QStringLiteral("Valor Tributos"), Centavos::mascara(), 95},
                            {QStringLiteral("vNF"), QStringLiteral("Valor Nota"), Centavos::mascara(), 95}});
    // Cancelled invoices get black text on kCancelada. All other rows keep the grid's own colours.
    static_cast<ui::DatasetModel *>(grdNota->model())->setRowColours([](const data::RowRef &row) -> std::optional<ui::RowColours> {
        if (row.value(QStringLiteral("NFCancelada")).toString() == QLatin1String("S"))
            return ui::RowColours{Qt::black, kCancelada};
        return std::nullopt;
    });
    grdItens = ui::dataGrid(page, QStringLiteral("grdItensNota"), &qryItens,
                            {{QStringLiteral("NFCancelada"), QStringLiteral("Posição"), {}, 60},
                             {QStringLiteral("Codigonota"), QStringLiteral("Nº Controle"), QStringLiteral("0"), 80},
                             {QStringLiteral("notafiscal"), QStringLiteral("Nº Nota Fiscal"), {}, 100},
                             {QStringLiteral("Codigoproduto"), QStringLiteral("Código"), QStringLiteral("0"), 70},
                             {QStringLiteral("produto"), QStringLiteral("Descrição do Produto"), {}, 320},
                             {QStringLiteral("Preco"), QStringLiteral("Preço"), Centavos::mascara(), 85},
                             {QStringLiteral("Qt"), QStringLiteral("Qtd."), Centavos::mascara(), 70}});
    // A non-imported item is yellow, even on a cancelled invoice.
    static_cast<ui::DatasetModel *>(grdItens->model())->setRowColours([](const data::RowRef &row) -> std::optional<ui::RowColours> {
        if (row.value(QStringLiteral("importacao")).toString() == QLatin1String("N"))
            return ui::RowColours{Qt::black, kNaoImportada};
        // An item that was imported but is on a cancelled invoice takes the cancelled colour.
        if (row.value(QStringLiteral("NFCancelada")).toString() == QLatin1String("S"))
            return ui::RowColours{Qt::black, kCancelada};
        return std::nullopt;
    });
    auto *v = new QVBoxLayout(page);
    v->addWidget(grdNota, 1);
    v->addWidget(grdItens, 1);
    return page;
}

// Adds one search button. The button reads the typed text, with emptyMessage passed to typed for
// empty input, then shows the list and reruns tbFornecedor with its own SQL.
void TfrmFornecedor::pesquisaPor(const QString &caption, const QString &sql, const QString &emptyMessage, bool codigo)
{
    pesquisa->addButton(caption, [this, sql, emptyMessage, codigo] {
        const QString texto = pesquisa->typed(emptyMessage);
        paginas->setCurrentIndex(Listagem);
        if (codigo) {
            // codePrefixSearch builds the condition on codigofornecedor and its parameters. The
            // condition replaces %1 and the parameters go to runSearch.
            const data::CodeSearch busca = data::codePrefixSearch(QStringLiteral("codigofornecedor"), texto);
            ui::runSearch(tbFornecedor, sql.arg(busca.condition), busca.params);
        } else {
            // Text searches match from the start of the column: the text, passed through likeText,
            // with a trailing %.
            ui::runSearch(tbFornecedor, sql, data::likeText(texto) + QLatin1Char('%'));
        }
        // The detail queries are opened once, after the first search, so the Entrada page follows
        // whichever supplier is current.
        for (data::Dataset *d : {&qryNota, &qryItens})
            if (!d->isOpen())
                d->open();
    });
}

// If no search has run yet, the suppliers are opened first. Then a blank row is appended and the
// Dados page is shown with focus on Nome, which sits in the header.
void TfrmFornecedor::incluir()
{
    if (!tbFornecedor.isOpen())
        tbFornecedor.open();
    tbFornecedor.append();
    paginas->setCurrentIndex(Dados);
    campos.value(QStringLiteral("Nome"))->setFocus();
}

void TfrmFornecedor::excluir()
{
    // Does nothing when the dataset is closed, or when it is empty and no new row is being edited.
    // Otherwise it asks before removing the row.
    if (!tbFornecedor.isOpen() || (tbFornecedor.isEmpty() && !tbFornecedor.isEditing()))
        return;
    if (ui::messages().confirm(QStringLiteral("Exclusão"), QStringLiteral("Deseja excluir o Registro do Fornecedor?")))
        tbFornecedor.remove();
}

// Only an open dataset is reread; before any search there is nothing to refresh.
void TfrmFornecedor::atualizar()
{
    if (tbFornecedor.isOpen())
        tbFornecedor.refresh();
}

// Posts only while editing. If beforePost throws, the exception leaves this method before the
// switch to Listagem, so the user stays on the field to correct.
void TfrmFornecedor::salvar()
{
    if (tbFornecedor.isEditing())
        tbFornecedor.post();
    paginas->setCurrentIndex(Listagem);
}

// Throws away pending changes and goes back to the list.
void TfrmFornecedor::cancelar()
{
    if (tbFornecedor.isEditing())
        tbFornecedor.cancel();
    paginas->setCurrentIndex(Listagem);
}

// Discards any unsaved edit, then closes the detail queries before their masters and finally the
// combo sources.
void TfrmFornecedor::done(int result)
{
    if (tbFornecedor.isEditing())
        tbFornecedor.cancel();
    for (data::Dataset *d : {&qryItens, &qryNota, &tbFornecedor, &tbTipos, &tbGerencial})
        d->close();
    QDialog::done(result);
}
