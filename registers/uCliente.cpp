/*
 * Runs the client register window: a tab set with a search list, personal and work data bound to
 * tbCliente, and two read-only histories. tbCliente is the master: qryReceber and qryItens follow
 * its Codigocliente, and qryCaixa follows the current instalment. Searches replace tbCliente's SQL
 * and then open the detail sets. Edits go through the toolbar, with document checks before each
 * post and the code filled in after a new row's post. The city combo reloads from tbMunicipios
 * when the client's state changes, and the CEP and CPF lookups write back into the current row.
 */
#include "registers/uCliente.h"
#include "platform/core/Centavos.h"
#include "platform/ui/FormGrid.h"
#include "platform/ui/ComboFill.h"
#include "platform/ui/Background.h"
#include "app/uDM.h"
#include "common/Funcoes.h"
#include "common/Icones.h"
#include "common/Permissao.h"
#include "platform/core/SilentAbort.h"
#include "platform/report/Preview.h"
#include "platform/ui/Command.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/KeyCommands.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/RegisterToolbars.h"
#include "platform/ui/SearchBox.h"
#include "platform/ui/Widgets.h"
#include "registers/Documentos.h"
#include "registers/URptCliente2.h"
#include "registers/uConsultaCPF.h"
#include "registers/uEnderecosEncontrados.h"
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kDate = QStringLiteral("dd/mm/yyyy");
// This is the permission group of the window; the numbers passed with it to TemPermissao and
// VerificaPermissao choose which right is checked.
const QString kGrupo = QStringLiteral("CLI");

// Instalment colours: paid, inactive, overdue.
const QColor kQuitada(0xE4, 0xFE, 0xDA);
const QColor kInativa(0x38, 0xFF, 0xFF);
const QColor kAtrasada(0xFF, 0xA6, 0xA6);

// Returns true when the row's field holds a date as DataPreenchida judges it; the field name is
// taken as Latin-1.
bool temData(const data::RowRef &row, const char *field)
{
    return DataPreenchida(row.value(QLatin1String(field)));
}

} // namespace

// Every dataset shares DM's connection and gets its own name. tbCliente stays closed until a
// search or Incluir opens it.
TfrmCliente::TfrmCliente(QWidget *parent)
    : QDialog(parent),
      tbCliente(&DM->MyConnection1, QStringLiteral("tbCliente")),
      qryReceber(&DM->MyConnection1, QStringLiteral("qryReceber")),
      qryCaixa(&DM->MyConnection1, QStringLiteral("qryCaixa")),
      qryItens(&DM->MyConnection1, QStringLiteral("qryItens")),
      tbUf(&DM->MyConnection1, QStringLiteral("tbUf")),
      tbMunicipios(&DM->MyConnection1, QStringLiteral("tbMunicipios"))
{
    setObjectName(QStringLiteral("TfrmCliente"));
    setWindowTitle(QStringLiteral("Cadastro de Cliente"));
    resize(1000, 700);

    tbCliente.setSql(QStringLiteral("SELECT * FROM CLIENTE"));
    tbCliente.setUpdateTable(QStringLiteral("cliente"));
    tbCliente.setKeyFields({QStringLiteral("Contador")});
    tbCliente.setPageSize(200);
    TravaClienteAoEditar(tbCliente);
    // verificaDocumentos throws SilentAbort when a document is wrong, which stops the post before
    // the row reaches afterPost.
    tbCliente.beforePost = [this](data::Dataset &) { verificaDocumentos(); };
    // A new client takes its auto-increment key as code, in the same transaction.
    tbCliente.afterPost = [](data::Dataset &d) {
        // Only rows still at code 0 are filled in. The nested post calls afterPost again, and this
        // time it returns here because the code now holds Contador. beforePost also runs again, so
        // the documents are checked twice.
        if (d.number(QStringLiteral("Codigocliente")) != 0)
            return;
        d.edit();
        d.setValue(QStringLiteral("Codigocliente"), d.value(QStringLiteral("Contador")));
        d.post();
    };

    qryReceber.setSql(QStringLiteral(
        "SELECT Controle, CodigoNota, CodigoCliente, DataEmissao, DataVenc, DataQuitacao, dInativotLan, Data1carta, Total, Valor, "
        "TotalPg, Condicao, Condicaovenda FROM receber WHERE CodigoCliente = :Codigocliente ORDER BY DataVenc, Controle"));
    // These are the instalments of the current client; tbCliente's Codigocliente fills the
    // :Codigocliente parameter.
    qryReceber.setMaster(&tbCliente, {QStringLiteral("Codigocliente")});
    qryCaixa.setSql(QStringLiteral("SELECT Controle, CodigoNota, Data, Descricao, Condicao, Credito FROM caixa "
                                   "WHERE CodigoNota = :CodigoNota AND CodigoCliente = :CodigoCliente AND Data = :DataQuitacao"));
    // The cash entries shown belong to the current instalment's note and client and are dated on
    // its DataQuitacao. An instalment with a null quitação date matches no Data, so it lists none.
    qryCaixa.setMaster(&qryReceber, {QStringLiteral("CodigoNota"), QStringLiteral("CodigoCliente"), QStringLiteral("DataQuitacao")});
    qryItens.setSql(QStringLiteral("SELECT Contador, Codigonota, Data, Codigoproduto, Produto, Qt, Preco, Obs FROM itenssaida "
                                   "WHERE Codigocliente = :Codigocliente ORDER BY Data, Contador"));
    qryItens.setMaster(&tbCliente, {QStringLiteral("Codigocliente")});
    for (data::Dataset *d : {&qryReceber, &qryCaixa, &qryItens}) {
        d->setReadOnly(true);
        d->setDetailDelay(150); // read when the user stops on a row, not for each one passed
    }
    // States are listed by Sigla; the combo shows NomEst and stores Sigla.
    tbUf.setSql(QStringLiteral("Select Ucase(Nomest) AS Nome, NomEst, Sigla From Uf ORDER BY Sigla"));
    tbUf.setReadOnly(true);
    // carregaCidades sets :uf before each open or refresh.
    tbMunicipios.setSql(QStringLiteral("select UF, CODIGO, Ucase(nome) AS nome from municipios_ibge where (uf = :uf) order by nome"));
    tbMunicipios.setReadOnly(true);

    // Toolbars.
    barras = new ui::RegisterToolbars(&tbCliente, this);
    barras->addMain(QStringLiteral("Incluir"), [this] { incluir(); });
    barras->addMain(QStringLiteral("Excluir"), [this] { excluir(); });
    barras->addMain(QStringLiteral("Atualizar"), [this] { atualizar(); });
    // The button's own action does nothing; the report runs from its menu item, wrapped in
    // runCommand like the lookup buttons.
    btnRelatorio = barras->addMain(QStringLiteral("Relatório"), [] {});
    auto *menu = new QMenu(btnRelatorio);
    menu->setObjectName(QStringLiteral("mnuRelatorio"));
    menu->addAction(QStringLiteral("Em ordem Alfabética"), this, [this] { ui::runCommand([this] { relatorioAlfabetico(); }); })
        ->setObjectName(QStringLiteral("mnuOrdemAlfabetica"));
    btnRelatorio->setMenu(menu);
    barras->addMain(QStringLiteral("Fechar"), [this] { close(); });
    barras->addEdit(QStringLiteral("Salvar"), [this] { salvar(); });
    barras->addEdit(QStringLiteral("Cancelar"), [this] { cancelar(); });
    barras->addMoves({QStringLiteral("Primeiro"), QStringLiteral("Anterior"), QStringLiteral("Próximo"), QStringLiteral("Último")});

    // Listagem.
    pesquisa = new ui::SearchBox(QStringLiteral("Digite os Dados para a Consulta:"), this);
    pesquisa->addButton(QStringLiteral("&Nome"), [this] { porNome(); });
    pesquisa->addButton(QStringLiteral("&Apelido"), [this] { porApelido(); });
    pesquisa->addButton(QStringLiteral("&Codigo"), [this] { porCodigo(); });
    pesquisa->addLetterButtons([this](QChar letra) { porLetra(letra); });
    grdCliente = ui::dataGrid(this, QStringLiteral("grdCliente"), &tbCliente,
                              {{QStringLiteral("Codigocliente"), QStringLiteral("Codigo"), QStringLiteral("0"), 70},
                               {QStringLiteral("Nome"), QStringLiteral("Nome do Cliente"), {}, 330},
                               {QStringLiteral("Endereco"), QStringLiteral("Endereco"), {}, 300},
                               {QStringLiteral("Bairro"), QStringLiteral("Bairro"), {}, 180}});
    // A double-click switches to Dados Pessoais for the row in focus.
    connect(grdCliente, &QTableView::doubleClicked, this, [this] { paginas->setCurrentIndex(DadosPessoais); });
    auto *listagem = new QWidget(this);
    auto *l = new QVBoxLayout(listagem);
    l->addWidget(pesquisa);
    l->addWidget(grdCliente, 1);

    // One binder serves every tbCliente widget on both data tabs. It must exist before the cria
    // calls below, which bind through it.
    m_binder = new ui::FieldBinder(&tbCliente, this);
    paginas = new QTabWidget(this);
    paginas->setObjectName(QStringLiteral("pgcCliente"));
    paginas->addTab(listagem, QStringLiteral("Listagem"));
    paginas->addTab(criaDadosPessoais(), QStringLiteral("Dados Pessoais"));
    paginas->addTab(criaTrabalho(), QStringLiteral("Trabalho"));
    paginas->addTab(criaHistorico(), QStringLiteral("Histórico Contas"));
    paginas->addTab(criaProdutos(), QStringLiteral("Produtos Adquiridos"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(barras);
    layout->addWidget(paginas, 1);

    // The city list follows the current client's state.
    auto cidadesDoCliente = [this] {
        // This uses the same test as temClienteAtual, so a new row being edited also loads the
        // cities of its state; a closed set is skipped.
        if (tbCliente.isOpen() && (tbCliente.currentRow() >= 0 || tbCliente.isEditing()))
            ui::runCommand([this] { carregaCidades(tbCliente.text(QStringLiteral("Estado"))); });
    };
    connect(&tbCliente, &data::Dataset::currentRowChanged, this, cidadesDoCliente);
    connect(&tbCliente, &data::Dataset::stateChanged, this, cidadesDoCliente);

    // Fills the state combo once and leaves nothing selected until a client row sets it.
    ui::runCommand([this] {
        ui::fillCombo(cbEstado, tbUf, QStringLiteral("NomEst"), QStringLiteral("Sigla"));
        cbEstado->setCurrentIndex(-1);
    });
    paginas->setCurrentIndex(Listagem);
    pesquisa->edit->setFocus();
}

// Makes a line edit named edt plus the field, bound to that column, and records it in campos under
// the field name so that incluir and verificaDocumentos can focus it. A width of 0 or less leaves
// the width free.
QLineEdit *TfrmCliente::caixa(QWidget *page, ui::FieldBinder *binder, const char *field, bool upperCase, int width)
{
    QLineEdit *e = binder->addLineEdit(page, QStringLiteral("edt") + QLatin1String(field), QLatin1String(field), {.upperCase = upperCase});
    if (width > 0)
        e->setFixedWidth(width);
    ui::enterAsTab(this, e);
    campos.insert(QLatin1String(field), e);
    return e;
}

QWidget *TfrmCliente::criaDadosPessoais()
{
    auto *page = new QWidget(this);
    auto *g = new QGridLayout;
    // Boxes go left to right, four captioned boxes a line, in Tab order.
    ui::FormGrid form(page, g, 4);
    // opcoes makes radio buttons whose captions map, by position, to the values stored in the
    // field.
    auto opcoes = [this, page](const char *field, const QStringList &captions, const QVariantList &values) {
        return m_binder->addRadioGroup(page, QLatin1String(field), captions, values);
    };
    // lista makes a combo bound to a field, where Enter moves to the next widget; editable lets
    // the user type a value that is not in the list.
    auto lista = [this, page](const char *name, const char *field, bool editable = false) {
        auto *c = new QComboBox(page);
        c->setObjectName(QLatin1String(name));
        c->setEditable(editable);
        m_binder->bind(c, QLatin1String(field));
        ui::enterAsTab(this, c);
        return c;
    };
    auto data = [this, page](const char *name, const char *field) {
        QDateEdit *d = ui::optionalDateEdit(page, QLatin1String(name));
        m_binder->bind(d, QLatin1String(field));
        ui::enterAsTab(this, d);
        return d;
    };

    // The picture buttons at the top corners: CEP search and CPF query.
    btnCep = new QPushButton(Icone(QStringLiteral("cep")), QStringLiteral("Consulta CEP"), page);
    btnCep->setObjectName(QStringLiteral("btnCep"));
    btnConsultaCpf = new QPushButton(Icone(QStringLiteral("cpf")), QStringLiteral("Consulta CPF"), page);
    btnConsultaCpf->setObjectName(QStringLiteral("btnConsultaCpf"));
    // These buttons are kept out of Tab order and are never autoDefault, so Enter and Tab through
    // the form never start a lookup.
    for (QPushButton *b : {btnCep, btnConsultaCpf}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(btnCep, &QPushButton::clicked, this, [this] { ui::runCommand([this] { consultaCep(); }); });
    connect(btnConsultaCpf, &QPushButton::clicked, this, [this] { ui::runCommand([this] { consultaCpf(); }); });
    auto *topo = new QHBoxLayout;
    topo->addWidget(btnCep);
    topo->addStretch();
    topo->addWidget(new QLabel(QStringLiteral("Codigo"), page));
    // The code is display only, read-only and without focus; afterPost fills it in on a new row's
    // first save.
    QLineEdit *codigo = m_binder->addLineEdit(page, QStringLiteral("edtCodigocliente"), QStringLiteral("Codigocliente"), {.readOnly = true});
    codigo->setFixedWidth(90);
    codigo->setFocusPolicy(Qt::NoFocus);
    topo->addWidget(codigo);
    topo->addStretch();
    topo->addWidget(btnConsultaCpf);

    form.add(QStringLiteral("Cpf"), caixa(page, m_binder, "Cpf", true, 150));
    dtpNascimento = data("dtpDatanasc", "Datanasc");
    // Leaving the birth date fills Dia, Mes and Ano from it.
    connect(dtpNascimento, &QDateEdit::editingFinished, this, [this] { ui::runCommand([this] { separaNascimento(); }); });
    form.add(QStringLiteral("Data Nascimento"), dtpNascimento);
    form.add(QStringLiteral("Rg"), caixa(page, m_binder, "Rg", true, 150));
    QLineEdit *cnpj = caixa(page, m_binder, "Cgc", true, 170);
    cnpj->setMaxLength(18);
    form.add(QStringLiteral("Cnpj"), cnpj);
    form.add(QStringLiteral("Inscrição Estadual"), caixa(page, m_binder, "IE", true, 150));
    form.add(QStringLiteral("Cep"), caixa(page, m_binder, "Cep", true, 100));
    form.newLine();
    // The third argument is the number of grid cells spanned: 2 of the 4 that a line holds.
    form.add(QStringLiteral("Nome do Cliente"), caixa(page, m_binder, "Nome"), 2);
    form.add(QStringLiteral("Apelido"), caixa(page, m_binder, "apelido"), 2);
    form.add(QStringLiteral("Endereço"), caixa(page, m_binder, "Endereco"), 2);
    form.add(QStringLiteral("Complemento"), caixa(page, m_binder, "Complemento"), 2);
    form.add(QStringLiteral("Bairro"), caixa(page, m_binder, "Bairro"), 2);
    form.add(QStringLiteral("Número"), caixa(page, m_binder, "Numero", false, 90));
    form.newLine();
    cbEstado = lista("cbEstado", "Estado");
    // activated fires only on a user choice, so loading a row does not reload the list here; that
    // path goes through cidadesDoCliente.
    connect(cbEstado, qOverload<int>(&QComboBox::activated), this, [this](int) {
        ui::runCommand([this] { carregaCidades(cbEstado->currentData().toString()); });
    });
    form.add(QStringLiteral("Estado"), cbEstado);
    // The combo stores the city's CODIGO from tbMunicipios in codigocidade, so it can show a city
    // only after carregaCidades has loaded the client's state.
    cbCidade = lista("cbCidade", "codigocidade");
    form.add(QStringLiteral("Cidade"), cbCidade, 2);
    form.newLine();
    QComboBox *dia = lista("cbDia", "Dia", true);
    // The text is zero-padded but the stored value is not: day 5 shows as 05 and writes "5".
    for (int d = 1; d <= 31; ++d)
        dia->addItem(QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')), QString::number(d));
    form.add(QStringLiteral("Dia"), dia);
    QComboBox *mes = lista("cbMes", "Mes", true);
    for (int m = 1; m <= 12; ++m)
        mes->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')), QString::number(m));
    form.add(QStringLiteral("Mês"), mes);
    form.add(QStringLiteral("Ano"), caixa(page, m_binder, "Ano", true, 60));
    form.add(QStringLiteral("Sexo "), opcoes("Sexo", {QStringLiteral("Feminino"), QStringLiteral("Masculino")},
                                        {QStringLiteral("F"), QStringLiteral("M")}));
    form.add(QStringLiteral("Email"), caixa(page, m_binder, "Email", false), 2);
    form.add(QStringLiteral("Telefone"), caixa(page, m_binder, "Tel1", false, 130));
    form.add(QStringLiteral("Telefone"), caixa(page, m_binder, "Tel2", false, 130));
    form.add(QStringLiteral("Estado Civil"), opcoes("Estcivil", {QStringLiteral("Casado"), QStringLiteral("Solteiro"), QStringLiteral("Outros")},
                                               {QStringLiteral("C"), QStringLiteral("S"), QStringLiteral("O")}), 2);
    form.add(QStringLiteral("Nome da Mãe"), caixa(page, m_binder, "Mae"), 2);
    form.add(QStringLiteral("Nome do Pai"), caixa(page, m_binder, "Pai"), 2);
    form.add(QStringLiteral("Nome do Cônjuge"), caixa(page, m_binder, "Conjuge"), 2);
    form.add(QStringLiteral("T.de Residência"), caixa(page, m_binder, "strResidenciaTempotclifor", false, 130));
    // This is bound to Negativado as it stands, with A for Ativo and N for Não Ativo.
    form.add(QStringLiteral("Ativo"), opcoes("Negativado", {QStringLiteral("Ativo"), QStringLiteral("Não Ativo")},
                                        {QStringLiteral("A"), QStringLiteral("N")}));
    form.add(QStringLiteral("Data 1ª Compra"), data("dtpDtPrimeiraCompra", "DtPrimeiraCompra"));
    form.add(QStringLiteral("Data da Ultima Compra"), data("dtpDatacompra", "Datacompra"));
    // A money field shown with the Centavos mask. It is added to campos by hand because caixa does
    // not make it.
    QLineEdit *limite = m_binder->addLineEdit(page, QStringLiteral("edtlimitecompra"), QStringLiteral("limitecompra"), {.displayMask = Centavos::mascara()});
    limite->setFixedWidth(110);
    ui::enterAsTab(this, limite);
    campos.insert(QStringLiteral("limitecompra"), limite);
    form.add(QStringLiteral("Limite de Compra"), limite);
    form.newLine();
    // Written by the CPF query only.
    for (const auto &[caption, field] : {std::pair{"Captcha", "Captcha"}, std::pair{"Situação dp Cadastro", "situcaocadastro"},
                                         std::pair{"Comprovante", "comprovante"}, std::pair{"Data Iinscrição", "datainscricao"}}) {
        QLineEdit *e = m_binder->addLineEdit(page, QStringLiteral("edt") + QLatin1String(field), QLatin1String(field), {.readOnly = true});
        e->setFocusPolicy(Qt::NoFocus);
        campos.insert(QLatin1String(field), e);
        // Comparing through string_view matches by text, so only comprovante spans two cells.
        form.add(QString::fromUtf8(caption), e, field == std::string_view("comprovante") ? 2 : 1);
    }
    form.newLine();
    QComboBox *contribuinte = new QComboBox(page);
    contribuinte->setObjectName(QStringLiteral("cbTipoContribuinte"));
    // The item data (1, 2 or 9) is what the binder writes to TipoContribuinte.
    contribuinte->addItem(QStringLiteral("1 - Contribuinte ICMS"), 1);
    contribuinte->addItem(QStringLiteral("2 - Contribuinte ISENTO"), 2);
    contribuinte->addItem(QStringLiteral("9 - NÃO CONTRIBUINTE"), 9);
    m_binder->bind(contribuinte, QStringLiteral("TipoContribuinte"));
    ui::enterAsTab(this, contribuinte);
    form.add(QStringLiteral("Tipo Contribuinte"), contribuinte, 2);
    form.newLine();
    auto *obs = new QPlainTextEdit(page);
    obs->setObjectName(QStringLiteral("memObs"));
    obs->setMaximumHeight(60);
    // Tab leaves the memo instead of being typed into it.
    obs->setTabChangesFocus(true);
    m_binder->bind(obs, QStringLiteral("Obs"));
    // The memo spans all four cells of the line.
    form.add(QStringLiteral("Observação:"), obs, 4);

    auto *v = new QVBoxLayout(page);
    v->addLayout(topo);
    v->addLayout(g);
    v->addStretch();
    return page;
}

QWidget *TfrmCliente::criaTrabalho()
{
    auto *page = new QWidget(this);
    // This is the same binder as Dados Pessoais, so both tabs edit one row with one edit state.
    auto *binder = m_binder;
    auto *g = new QGridLayout;
    ui::FormGrid form(page, g);
    form.add(QStringLiteral("Empresa"), caixa(page, binder, "Empresa"));
    form.add(QStringLiteral("Endereço"), caixa(page, binder, "EnderecoEmpresa"));
    form.add(QStringLiteral("Complemento"), caixa(page, binder, "ComplemetoEndEmpresa"));
    form.add(QStringLiteral("Numero"), caixa(page, binder, "NumeroEmpresa", true, 90));
    form.add(QStringLiteral("Bairro"), caixa(page, binder, "BairroEmpresa"));
    form.add(QStringLiteral("Cidade"), caixa(page, binder, "CidadeEmpresa"));
    form.add(QStringLiteral("UF"), caixa(page, binder, "EstadoEmpresa", true, 40));
    form.add(QStringLiteral("Tel.Contato"), caixa(page, binder, "TelefoneContato", false, 150));
    QDateEdit *primeira = ui::optionalDateEdit(page, QStringLiteral("dtpDtPrimeiraCompraTrabalho"));
    // DtPrimeiraCompra is bound here as well as on Dados Pessoais, so both editors show and write
    // the same column.
    binder->bind(primeira, QStringLiteral("DtPrimeiraCompra"));
    ui::enterAsTab(this, primeira);
    form.add(QStringLiteral("Data 1º Compra"), primeira);
    form.add(QStringLiteral("Cargo"), caixa(page, binder, "Cargo"));
    QLineEdit *salario = binder->addLineEdit(page, QStringLiteral("edtSalario"), QStringLiteral("Salario"), {.displayMask = Centavos::mascara()});
    salario->setFixedWidth(110);
    ui::enterAsTab(this, salario);
    campos.insert(QStringLiteral("Salario"), salario);
    form.add(QStringLiteral("Salario"), salario);
    form.add(QStringLiteral("Tempo Serviço"), caixa(page, binder, "IEmpresaTempotCliFor", true, 150));
    auto *v = new QVBoxLayout(page);
    v->addLayout(g);
    v->addStretch();
    return page;
}

QWidget *TfrmCliente::criaHistorico()
{
    auto *page = new QWidget(this);
    grdReceber = ui::dataGrid(page, QStringLiteral("grdReceber"), &qryReceber,
                              {{QStringLiteral("CodigoNota"), QStringLiteral("Nº Nota"), {}, 70},
                               {QStringLiteral("DataEmissao"), QStringLiteral("Dt.Emissao"), kDate, 96},
                               {QStringLiteral("DataVenc"), QStringLiteral("Dt.Vencimento"), kDate, 96},
                               {QStringLiteral("DataQuitacao"), QStringLiteral("Dt.Quitação"), kDate, 96},
                               {QStringLiteral("dInativotLan"), QStringLiteral("Dt.Inativação"), kDate, 96},
                               {QStringLiteral("Data1carta"), QStringLiteral("Dt.1ª Carta"), kDate, 96},
                               {QStringLiteral("Total"), QStringLiteral("Vl.Nota"), Centavos::mascara(), 85},
                               {QStringLiteral("Valor"), QStringLiteral("Parcela R$"), Centavos::mascara(), 85},
                               {QStringLiteral("TotalPg"), QStringLiteral("Total Pagto."), Centavos::mascara(), 85},
                               {QStringLiteral("Condicao"), QStringLiteral("Condição"), {}, 120},
                               {QStringLiteral("Condicaovenda"), QStringLiteral("Tipo "), {}, 90}});
    // The order of the checks matters. A paid instalment stays green even if it is also inactive
    // or past due, and inactive beats overdue. Only an unpaid, active instalment whose due date is
    // before today turns red; all others keep the grid's own colours.
    static_cast<ui::DatasetModel *>(grdReceber->model())->setRowColours([](const data::RowRef &row) -> std::optional<ui::RowColours> {
        if (temData(row, "DataQuitacao"))
            return ui::RowColours{Qt::black, kQuitada};
        if (temData(row, "dInativotLan"))
            return ui::RowColours{Qt::black, kInativa};
        const QDate vencimento = row.value(QStringLiteral("DataVenc")).toDate();
        if (vencimento.isValid() && vencimento < QDate::currentDate())
            return ui::RowColours{Qt::black, kAtrasada};
        return std::nullopt;
    });
    // Lists the cash entries of the selected instalment through qryCaixa's master link.
    grdCaixa = ui::dataGrid(page, QStringLiteral("grdCaixa"), &qryCaixa,
                            {{QStringLiteral("CodigoNota"), QStringLiteral("Nº Nota"), {}, 80},
                             {QStringLiteral("Data"), QStringLiteral("Data"), kDate, 85},
                             {QStringLiteral("Descricao"), QStringLiteral("Descricao"), {}, 300},
                             {QStringLiteral("Condicao"), QStringLiteral("Condicao"), {}, 120},
                             {QStringLiteral("Credito"), QStringLiteral("Credito"), Centavos::mascara(), 90}});
    grdCaixa->setMaximumHeight(150);
    auto *legenda = new QHBoxLayout;
    // The legend labels use the same colour constants as the row rule above, so they always match.
    for (const auto &[texto, cor] : {std::pair{"Verde => Parcela está Quitada", kQuitada}, std::pair{"Azul => Parcela está Inativa", kInativa},
                                     std::pair{"Vermelha => Parcela está em Atraso", kAtrasada}}) {
        auto *l = new QLabel(QString::fromUtf8(texto), page);
        l->setStyleSheet(QStringLiteral("background: %1; color: black; padding: 2px 6px;").arg(cor.name()));
        legenda->addWidget(l);
    }
    legenda->addStretch();
    auto *v = new QVBoxLayout(page);
    v->addWidget(grdReceber, 1);
    v->addWidget(grdCaixa);
    v->addLayout(legenda);
    return page;
}

QWidget *TfrmCliente::criaProdutos()
{
    auto *page = new QWidget(this);
    grdItens = ui::dataGrid(page, QStringLiteral("grdItens"), &qryItens,
                            {{QStringLiteral("Codigonota"), QStringLiteral("Nº Nota"), QStringLiteral("0"), 80},
                             {QStringLiteral("Data"), QStringLiteral("Data"), kDate, 85},
                             {QStringLiteral("Codigoproduto"), QStringLiteral("Codigo"), QStringLiteral("0"), 70},
                             {QStringLiteral("Produto"), QStringLiteral("Descrição do Produto"), {}, 360},
                             {QStringLiteral("Qt"), QStringLiteral("Qtd."), Centavos::mascara(), 70},
                             {QStringLiteral("Preco"), QStringLiteral("Preço"), Centavos::mascara(), 85}});
    auto *obs = new QPlainTextEdit(page);
    obs->setObjectName(QStringLiteral("memObsItem"));
    obs->setReadOnly(true);
    obs->setMaximumHeight(80);
    (new ui::FieldBinder(&qryItens, page))->bind(obs, QStringLiteral("Obs"));
    auto *v = new QVBoxLayout(page);
    v->addWidget(grdItens, 1);
    v->addWidget(new QLabel(QStringLiteral("Observação :"), page));
    v->addWidget(obs);
    return page;
}

void TfrmCliente::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Re-checked each time the window is shown: right 4 of the CLI group enables the report
    // button.
    btnRelatorio->setEnabled(TemPermissao(permissoes::get(kGrupo), 4));
}

// Searches.

void TfrmCliente::pesquisaClientes(const QString &sql, const QVariantMap &params)
{
    // Switches to the list first so the results are visible.
    paginas->setCurrentIndex(Listagem);
    ui::runSearch(tbCliente, sql, params);
}

void TfrmCliente::abreListas()
{
    // Each detail set is opened once; after that, its master link keeps it in step with tbCliente.
    for (data::Dataset *d : {&qryReceber, &qryCaixa, &qryItens})
        if (!d->isOpen())
            d->open();
}

void TfrmCliente::porNome()
{
    const QString texto = pesquisa->typed(QStringLiteral("Nome do Cliente em Branco !!!"));
    // likeText prepares the typed text for LIKE, and the trailing % turns the search into a prefix
    // match on the name.
    pesquisaClientes(QStringLiteral("SELECT * FROM CLIENTE WHERE NOME LIKE(:texto) ORDER BY NOME"),
                     {{QStringLiteral("texto"), data::likeText(texto) + QLatin1Char('%')}});
    abreListas();
}

void TfrmCliente::porApelido()
{
    const QString texto = pesquisa->typed(QStringLiteral("Apelido do Cliente em Branco !!!"));
    pesquisaClientes(QStringLiteral("SELECT * FROM CLIENTE WHERE Apelido LIKE(:texto) ORDER BY Apelido"),
                     {{QStringLiteral("texto"), data::likeText(texto) + QLatin1Char('%')}});
    abreListas();
}

void TfrmCliente::porCodigo()
{
    const QString texto = pesquisa->typed(QStringLiteral("Nome do Cliente em Branco !!!"));
    // codePrefixSearch returns a WHERE condition and its parameters. Only the condition goes into
    // the SQL text; the values stay bound.
    const data::CodeSearch codigo = data::codePrefixSearch(QStringLiteral("CODIGOCLIENTE"), texto);
    pesquisaClientes(QStringLiteral("SELECT * FROM CLIENTE WHERE %1 ORDER BY CODIGOCLIENTE").arg(codigo.condition), codigo.params);
    abreListas();
}

void TfrmCliente::porLetra(QChar letra)
{
    const QString texto = pesquisa->typed(QStringLiteral("Nome do Cliente em Branco !!!"));
    Q_UNUSED(letra);
    // Letter searches browse names only: the histories stay hidden from then on.
    grdReceber->hide();
    grdItens->hide();
    // Unlike the other searches, this one does not call abreListas.
    pesquisaClientes(QStringLiteral("SELECT * FROM CLIENTE WHERE NOME LIKE(:texto) ORDER BY NOME"),
                     {{QStringLiteral("texto"), data::likeText(texto) + QLatin1Char('%')}});
}

// Commands.

void TfrmCliente::incluir()
{
    // The right is checked before the tab, the set or the row is touched.
    VerificaPermissao(permissoes::get(kGrupo), 2);
    paginas->setCurrentIndex(DadosPessoais);
    if (!tbCliente.isOpen())
        tbCliente.open();
    // The set is opened first if needed so append has somewhere to add the row; focus then goes to
    // the Nome box.
    tbCliente.append();
    campos.value(QStringLiteral("Nome"))->setFocus();
}

void TfrmCliente::excluir()
{
    VerificaPermissao(permissoes::get(kGrupo), 5);
    // There is nothing to delete when the set is closed, or when it has no rows and none is being
    // added.
    if (!tbCliente.isOpen() || (tbCliente.isEmpty() && !tbCliente.isEditing()))
        return;
    if (ui::messages().confirm(QStringLiteral("Exclusão"), QStringLiteral("Deseja excluir o Registro do Cliente?")))
        tbCliente.remove();
}

void TfrmCliente::atualizar()
{
    VerificaPermissao(permissoes::get(kGrupo), 3);
    if (tbCliente.isOpen())
        tbCliente.refresh();
}

void TfrmCliente::verificaDocumentos()
{
    // Checks Cpf, Cgc and IE against the state; a failure carries the message and the field to
    // return to.
    const std::optional<FalhaDocumento> falha =
        VerificaDocumentosCliente(tbCliente.text(QStringLiteral("Cpf")), tbCliente.text(QStringLiteral("Cgc")),
                                  tbCliente.text(QStringLiteral("IE")), tbCliente.text(QStringLiteral("Estado")));
    if (!falha)
        return;
    ui::showMessage(falha->mensagem);
    paginas->setCurrentIndex(DadosPessoais);
    // campos is keyed by field name, the same keys that caixa inserted.
    campos.value(falha->campo)->setFocus();
    // SilentAbort ends the command without a further message, after the user has been placed on
    // the failing field.
    throw SilentAbort();
}

void TfrmCliente::salvar()
{
    if (!tbCliente.isEditing())
        return;
    // post runs beforePost and afterPost, and the refresh then rereads the set so the list shows
    // the row as stored.
    tbCliente.post();
    tbCliente.refresh();
}

void TfrmCliente::cancelar()
{
    if (tbCliente.isEditing())
        tbCliente.cancel();
    paginas->setCurrentIndex(Listagem);
}

void TfrmCliente::separaNascimento()
{
    // Outside editing nothing is written, so browsing through birth dates leaves the row alone.
    if (!tbCliente.isEditing())
        return;
    const QDate data = tbCliente.value(QStringLiteral("Datanasc")).toDate();
    const PartesDaData partes = PartesDe(data);
    tbCliente.setValue(QStringLiteral("Dia"), partes.dia);
    tbCliente.setValue(QStringLiteral("Mes"), partes.mes);
    tbCliente.setValue(QStringLiteral("Ano"), partes.ano);
}

void TfrmCliente::carregaCidades(const QString &uf)
{
    // The reload is skipped when the state is unchanged and the list already has items; an empty
    // list is always reloaded.
    if (uf == m_ufDasCidades && cbCidade->count() > 0)
        return;
    m_ufDasCidades = uf;
    tbMunicipios.setParam(QStringLiteral("uf"), uf);
    if (tbMunicipios.isOpen())
        tbMunicipios.refresh();
    else
        tbMunicipios.open();
    ui::fillCombo(cbCidade, tbMunicipios, QStringLiteral("nome"), QStringLiteral("CODIGO"));
    // The binder re-reads the row so the new list shows the row's codigocidade.
    m_binder->refresh();
}

bool TfrmCliente::temClienteAtual() const
{
    // A client counts as current when the set is open and a row is either current or being edited.
    return tbCliente.isOpen() && (tbCliente.isEditing() || tbCliente.currentRow() >= 0);
}

void TfrmCliente::gravaEndereco(const EnderecoCep &endereco)
{
    if (!temClienteAtual())
        return;
    // The row is put into edit mode, so the address stays pending until the user saves or cancels.
    if (!tbCliente.isEditing())
        tbCliente.edit();
    // Upper case, as the boxes take these columns.
    data::setFittedText(tbCliente, QStringLiteral("Endereco"), endereco.logradouroCompleto().toUpper());
    data::setFittedText(tbCliente, QStringLiteral("Complemento"), endereco.complemento.toUpper());
    data::setFittedText(tbCliente, QStringLiteral("Bairro"), endereco.bairro.toUpper());
    data::setFittedText(tbCliente, QStringLiteral("Estado"), endereco.uf.toUpper());
    // An empty city code stores null; otherwise the code is read as an integer.
    tbCliente.setValue(QStringLiteral("codigocidade"), endereco.codigoCidade.isEmpty() ? QVariant() : QVariant(endereco.codigoCidade.toLongLong()));
    carregaCidades(endereco.uf);
}

void TfrmCliente::consultaCep()
{
    const QString digitado = campos.value(QStringLiteral("Cep"))->text();
    // Only an eight-digit result goes on to the service.
    const QString digitos = DigitosCep(digitado);
    if (digitos.size() != 8) {
        ui::showWarning(QStringLiteral("Qox Sistemas, Atenção !!!"), QStringLiteral("Preencher com Cep Valido !!!"));
        return;
    }
    // The service may be slow: the window goes on answering, and a second search waits for this one.
    ResultadoCep resultado;
    const QString base = DM->config().geral.urlCep;
    btnCep->setEnabled(false);
    // resultado is captured by reference and read only after this call returns; base and digitos
    // are copied into the lambda. The button stays disabled until the search ends.
    ui::runWithoutBlocking([&resultado, base, digitos] { resultado = BuscaCep(base, digitos); });
    btnCep->setEnabled(true);
    if (!isVisible())
        return; // closed meanwhile
    if (!resultado.falha.isEmpty()) {
        ui::showWarning(QStringLiteral("Atenção"), resultado.falha);
        return;
    }
    if (resultado.enderecos.isEmpty()) {
        ui::showMessage(QStringLiteral("Nenhum Endereço encontrado"));
        return;
    }
    // A single address asks for confirmation, while several open a chooser; a choice below 0
    // writes nothing.
    if (resultado.enderecos.size() == 1) {
        if (ui::messages().confirm(QStringLiteral("CONSULTA CEP"), PerguntaCep(digitado, resultado.enderecos.first())))
            gravaEndereco(resultado.enderecos.first());
        return;
    }
    TfrmEnderecosEncontrados janela(resultado.enderecos, this);
    if (ui::messages().execModal(janela) == QDialog::Accepted && janela.escolhido() >= 0)
        gravaEndereco(resultado.enderecos.at(janela.escolhido()));
}

void TfrmCliente::consultaCpf()
{
    // The query window gets the client set only when there is a current row to write into.
    TfrmConsultaCPF janela(temClienteAtual() ? &tbCliente : nullptr, this);
    ui::messages().execModal(janela);
}

void TfrmCliente::relatorioAlfabetico()
{
    report::preview(TRptCliente2::imprime(DM->MyConnection1, DM->nomeLoja()));
}

void TfrmCliente::done(int result)
{
    // Pending edits are dropped before closing, so closing the window never saves them; then all
    // six sets are closed.
    if (tbCliente.isEditing())
        tbCliente.cancel();
    for (data::Dataset *d : {&qryReceber, &qryCaixa, &qryItens, &tbCliente, &tbUf, &tbMunicipios})
        d->close();
    QDialog::done(result);
}
