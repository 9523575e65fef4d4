/*
 * Edits the prescription jobs of one client at a time. tbControle holds only the rows whose
 * Codigocliente matches its parameter, newest entry first, and carregaCliente reopens it for
 * another code. Every box built by caixa is bound to a column through m_binder and kept in campos.
 * atualizaBotoes runs on each state or row change and after each toolbar command, enabling buttons
 * and boxes according to whether a row is being edited and whether any row exists. The search
 * dialogs fill the titular, employee and dependent columns; the titular search either fills the
 * row being written or loads that client's jobs.
 */
#include "registers/uControle.h"
#include "app/uDM.h"
#include "common/Janelas.h"
#include "common/Launcher.h"
#include "common/UsuarioAtual.h"
#include "platform/core/SilentAbort.h"
#include "platform/report/Preview.h"
#include "platform/system/Clock.h"
#include "platform/ui/FormGrid.h"
#include "platform/ui/Command.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Widgets.h"
#include "platform/ui/SearchDialog.h"
#include "registers/URptReceitaG.h"
#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Column names of the distance and near rows of the prescription grid, in the same order as the
// seven headings in montaReceita. Both lists must keep that length and order.
const QStringList kLonge = {"strLDPtCon", "strLODESFtCon", "strLODCILtCon", "strLODEIXOtCon", "strLOEESFtCon", "strLOECILtCon", "strLOEEIXOtCon"};
const QStringList kPerto = {"strPDPtCon", "strPODESFtCon", "strPODCILtCon", "strPODEIXOtCon", "strPOEESFtCon", "strPOECILtCon", "strPOEEIXOtCon"};

} // namespace

TfrmControle::TfrmControle(QWidget *parent) : QDialog(parent), tbControle(&DM->MyConnection1, QStringLiteral("tbControle"))
{
    setObjectName(QStringLiteral("TfrmControle"));
    setWindowTitle(QStringLiteral("Cadastro de Receita "));
    // Rows come newest first; jobs with the same entry date are ordered by Contador, highest
    // first.
    tbControle.setSql(QStringLiteral("SELECT * FROM controle WHERE Codigocliente = :Codigocliente ORDER BY Dataentrada DESC, Contador DESC"));
    tbControle.setKeyFields({QStringLiteral("Contador")});
    // New rows start dated today with Blancamentotcon "0", which the Lançamento group shows as CV.
    tbControle.onNewRecord = [](data::Dataset &d) {
        d.setValue(QStringLiteral("Dataentrada"), sys::today());
        d.setValue(QStringLiteral("Blancamentotcon"), QStringLiteral("0"));
    };
    // A job must have a client code and a non-blank name. Throwing SilentAbort after the warning
    // stops the post.
    tbControle.beforePost = [](data::Dataset &d) {
        if (d.value("Codigocliente").isNull() || d.text("NomeCliente").trimmed().isEmpty()) {
            ui::showWarning(QStringLiteral("Atenção"), QStringLiteral("Nome do Titular em Branco !!!"));
            throw SilentAbort();
        }
    };

    auto *heading = new QLabel(QStringLiteral("Cadastro de Receita "), this);
    heading->setObjectName(QStringLiteral("lblCabecalho"));
    heading->setStyleSheet(QStringLiteral("background: #1c3f94; color: white; font-size: 14pt; font-weight: bold; padding: 6px;"));

    // The binder must exist before the monta builders run, since caixa, campoData and the other
    // bindings use it. montaBarra fills botoes, which atualizaBotoes reads.
    m_binder = new ui::FieldBinder(&tbControle, this);
    QWidget *titular = montaTitular();
    QWidget *dados = montaDados();
    QWidget *receita = montaReceita();
    QWidget *lancamento = montaLancamento();
    QWidget *obsBox = montaObservacao();
    QLayout *bar = montaBarra();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(bar);
    layout->addWidget(titular);
    layout->addWidget(dados);
    layout->addWidget(receita);
    layout->addWidget(lancamento);
    layout->addWidget(obsBox);
    connect(&tbControle, &data::Dataset::stateChanged, this, &TfrmControle::atualizaBotoes);
    connect(&tbControle, &data::Dataset::currentRowChanged, this, &TfrmControle::atualizaBotoes);
    // At start the dataset is closed. This call leaves every field box disabled and enables only
    // the commands allowed outside editing, plus the reports button.
    atualizaBotoes();
}

QLineEdit *TfrmControle::caixa(const char *field, bool upper, int width, bool readOnly, const QString &mask)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(QStringLiteral("edt") + QLatin1String(field));
    if (width > 0)
        e->setFixedWidth(width);
    ui::enterAsTab(this, e);
    m_binder->bind(e, QLatin1String(field), {.upperCase = upper, .displayMask = mask, .readOnly = readOnly});
    // Registering the box in campos lets atualizaBotoes enable or disable it, and lets Incluir put
    // the cursor in NomeCliente by column name.
    campos.insert(QLatin1String(field), e);
    return e;
}

QDateEdit *TfrmControle::campoData(const char *field)
{
    QDateEdit *d = ui::optionalDateEdit(this, QStringLiteral("dtp") + QLatin1String(field));
    ui::enterAsTab(this, d);
    // Date boxes are not added to campos, so atualizaBotoes leaves their enabled state alone.
    m_binder->bind(d, QLatin1String(field));
    return d;
}

// The titular client.
QWidget *TfrmControle::montaTitular()
{
    auto *titular = new QGroupBox(QStringLiteral("Titular"), this);
    auto *t = new QGridLayout(titular);
    t->addWidget(new QLabel(QStringLiteral("Código"), titular), 0, 0);
    // The client code is read-only; it is set from the titular search.
    t->addWidget(caixa("Codigocliente", false, 80, true), 0, 1);
    t->addWidget(new QLabel(QStringLiteral("Nome do Titular"), titular), 0, 2);
    t->addWidget(caixa("NomeCliente"), 0, 3);
    auto *buscaTitular = new QPushButton(QStringLiteral("..."), titular);
    buscaTitular->setObjectName(QStringLiteral("btnBuscaTitular"));
    buscaTitular->setToolTip(QStringLiteral("Localizar o Titular"));
    t->addWidget(buscaTitular, 0, 4);
    connect(buscaTitular, &QPushButton::clicked, this, [this] { ui::runCommand([this] { localizaTitular(); }); });
    return titular;
}

// The job's data.
QWidget *TfrmControle::montaDados()
{
    auto *dados = new QGroupBox(QStringLiteral("Dados"), this);
    auto *g = new QGridLayout(dados);
    int row = 0;
    ui::FormGrid form(dados, g);
    // add places a caption and widget in the current row at the given column of the FormGrid; row
    // is advanced by hand between lines.
    auto add = [&form, &row](const QString &caption, QWidget *w, int column = 0) { form.put(row, column, caption, w); };
    add(QStringLiteral("Controle"), caixa("Controle", true, 100));
    add(QStringLiteral("Tratou"), caixa("Descricao"), 2);
    ++row;
    dtpEntrada = campoData("Dataentrada");
    dtpEntrega = campoData("Dataentrega");
    dtpDataEntrega = campoData("Datacomissao");
    add(QStringLiteral("Data Entrada"), dtpEntrada);
    add(QStringLiteral("Provável Entrega"), dtpEntrega, 2);
    ++row;
    add(QStringLiteral("Data de Entrega"), dtpDataEntrega);
    auto *valor = caixa("Valor", false, 110, false, QStringLiteral("#,##0.00"));
    valor->setAlignment(Qt::AlignRight);
    add(QStringLiteral("Valor"), valor, 2);
    ++row;
    add(QStringLiteral("Médico"), caixa("Medico"));
    add(QStringLiteral("Cons"), caixa("strConstCon"), 2);
    ++row;
    auto *vendedor = caixa("Vendedor");
    add(QStringLiteral("Nome do Funcionário"), vendedor);
    auto *buscaFuncionario = new QPushButton(QStringLiteral("..."), dados);
    buscaFuncionario->setObjectName(QStringLiteral("btnBuscaFuncionario"));
    // The employee search button sits in column 2 of the same row, placed directly in the grid
    // rather than through add.
    g->addWidget(buscaFuncionario, row, 2);
    connect(buscaFuncionario, &QPushButton::clicked, this, [this] { ui::runCommand([this] { localizaFuncionario(); }); });
    ++row;
    // The dependent code is read-only; localizaDependente writes it together with the name.
    auto *codigoDependente = caixa("CodigoDependente", false, 80, true);
    add(QStringLiteral("Nome do Dependente"), codigoDependente);
    g->addWidget(caixa("NomeDependente"), row, 2, 1, 2);
    auto *buscaDependente = new QPushButton(QStringLiteral("..."), dados);
    buscaDependente->setObjectName(QStringLiteral("btnBuscaDependente"));
    g->addWidget(buscaDependente, row, 4);
    connect(buscaDependente, &QPushButton::clicked, this, [this] { ui::runCommand([this] { localizaDependente(); }); });
    return dados;
}

// The prescription grid: distance and near vision.
QWidget *TfrmControle::montaReceita()
{
    auto *receita = new QGroupBox(QStringLiteral("Receita"), this);
    auto *r = new QGridLayout(receita);
    const QStringList heads = {QStringLiteral("D.P."), QStringLiteral("OD-ESF"), QStringLiteral("OD CIL"), QStringLiteral("OD EIXO"),
                               QStringLiteral("OE-ESF"), QStringLiteral("OE CIL"), QStringLiteral("OE EIXO")};
    for (int c = 0; c < heads.size(); ++c) {
        auto *h = new QLabel(heads.at(c), receita);
        h->setAlignment(Qt::AlignCenter);
        r->addWidget(h, 0, c + 1);
        // Column c of the distance and near rows binds kLonge[c] and kPerto[c]. The grid's first
        // column is left free for the Longe and Perto labels.
        r->addWidget(caixa(kLonge.at(c).toLatin1().constData(), true, 80), 1, c + 1);
        r->addWidget(caixa(kPerto.at(c).toLatin1().constData(), true, 80), 2, c + 1);
    }
    r->addWidget(new QLabel(QStringLiteral("Longe"), receita), 1, 0);
    r->addWidget(new QLabel(QStringLiteral("Perto"), receita), 2, 0);
    return receita;
}

// "Lançamento": CM, CV, LIV, EXT stand for 2, 0, 1, 3.
QWidget *TfrmControle::montaLancamento()
{
    auto *lancamento = new QGroupBox(QStringLiteral("Lançamento"), this);
    auto *l = new QHBoxLayout(lancamento);
    grpLancamento = new QButtonGroup(this);
    for (const char *caption : {"CM", "CV", "LIV", "EXT"}) {
        auto *radio = new QRadioButton(QLatin1String(caption), lancamento);
        radio->setObjectName(QStringLiteral("rad") + QLatin1String(caption));
        grpLancamento->addButton(radio);
        l->addWidget(radio);
    }
    // Buttons and values pair by position. The radios were added as CM, CV, LIV, EXT, so the value
    // list must follow that order.
    m_binder->bind(grpLancamento, QStringLiteral("Blancamentotcon"),
                 {QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("3")});
    return lancamento;
}

QWidget *TfrmControle::montaObservacao()
{
    auto *obsBox = new QGroupBox(QStringLiteral("Observação"), this);
    memObs = new QPlainTextEdit(obsBox);
    memObs->setObjectName(QStringLiteral("memObs"));
    memObs->setFixedHeight(60);
    m_binder->bind(memObs, QStringLiteral("Obs"), true);
    (new QVBoxLayout(obsBox))->addWidget(memObs);
    return obsBox;
}

// The tool bar: the register's commands, the reports menu and "Fechar".
QLayout *TfrmControle::montaBarra()
{
    auto *bar = new QHBoxLayout;
    // Each button is keyed in botoes by its trimmed caption, so "   Fechar   " is found as Fechar.
    // Its object name drops all spaces, giving for example btnCadastrodeCliente.
    auto button = [this, bar](const QString &caption, const std::function<void()> &action) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QStringLiteral("btn") + QString(caption).remove(QLatin1Char(' ')));
        b->setAutoDefault(false);
        bar->addWidget(b);
        botoes.insert(caption.trimmed(), b);
        // atualizaBotoes runs after every command, so a press that changes the dataset's state
        // leaves the bar and boxes matching it.
        connect(b, &QPushButton::clicked, this, [this, action] {
            ui::runCommand(action);
            atualizaBotoes();
        });
        return b;
    };
    button(QStringLiteral("Incluir"), [this] {
        // If no dataset is open, as before any client is chosen, it is opened with a null client
        // code so that append has a dataset to add to.
        if (!tbControle.isOpen())
            carregaCliente(QVariant());
        tbControle.append();
        campos.value(QStringLiteral("NomeCliente"))->setFocus();
    });
    button(QStringLiteral("Alterar"), [this] { tbControle.edit(); });
    button(QStringLiteral("Atualizar"), [this] {
        if (tbControle.isOpen())
            tbControle.refresh();
    });
    button(QStringLiteral("Localizar"), [this] { localizaTitular(); });
    button(QStringLiteral("Salvar"), [this] { tbControle.post(); });
    button(QStringLiteral("Cancelar"), [this] { tbControle.cancel(); });
    button(QStringLiteral("Primeiro"), [this] { tbControle.first(); });
    button(QStringLiteral("Anterior"), [this] { tbControle.prior(); });
    button(QStringLiteral("Próximo"), [this] { tbControle.next(); });
    button(QStringLiteral("Último"), [this] { tbControle.last(); });
    button(QStringLiteral("Dependente"), [this] {
        // The dependent window gets the current titular's code and name. It gets empty values when
        // the dataset is closed, or has no row and isn't being edited.
        const bool temTitular = tbControle.isOpen() && (tbControle.isEditing() || !tbControle.isEmpty());
        janelas::open(QStringLiteral("TfrmDependente"),
                      {{QStringLiteral("Codigocliente"), temTitular ? tbControle.value(QStringLiteral("Codigocliente")) : QVariant()},
                       {QStringLiteral("NomeCliente"), temTitular ? tbControle.text(QStringLiteral("NomeCliente")) : QString()}});
    });
    button(QStringLiteral("Cadastro de Cliente"), [] {
        Executa(QStringLiteral("CadastroCliente.exe"), usuario::nome(), QStringLiteral("Cadastro de Cliente"));
    });
    btnRelatorio = new QToolButton(this);
    btnRelatorio->setObjectName(QStringLiteral("btnRelatorio"));
    btnRelatorio->setText(QStringLiteral("Relatório"));
    btnRelatorio->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(btnRelatorio);
    QAction *periodo = menu->addAction(QStringLiteral("Por Data de Emissão"));
    periodo->setObjectName(QStringLiteral("mnuPorDataEmissao"));
    QAction *individual = menu->addAction(QStringLiteral("Receita Individual"));
    individual->setObjectName(QStringLiteral("mnuReceitaIndividual"));
    connect(periodo, &QAction::triggered, this, [] { ui::runCommand([] { TRptReceitaG::imprimePeriodo(); }); });
    connect(individual, &QAction::triggered, this, [this] {
        ui::runCommand([this] {
            // The individual report is built from the current job and the store name. It is
            // skipped when there is no row.
            if (tbControle.isOpen() && !tbControle.isEmpty())
                report::preview(ReceitaIndividual(tbControle, DM->nomeLoja()));
        });
    });
    btnRelatorio->setMenu(menu);
    bar->addWidget(btnRelatorio);
    button(QStringLiteral("   Fechar   "), [this] { close(); });
    return bar;
}

void TfrmControle::atualizaBotoes()
{
    const bool editing = tbControle.isEditing();
    const bool hasRow = tbControle.isOpen() && !tbControle.isEmpty();
    // Commands that would leave or replace the row are blocked while editing.
    for (const char *b : {"Incluir", "Localizar", "Dependente", "Cadastro de Cliente", "Fechar"})
        botoes.value(QLatin1String(b))->setEnabled(!editing);
    // These keys contain accented letters, so they are decoded as UTF-8 to match the keys made
    // from the QString captions. Latin-1 decoding would miss Próximo and Último.
    for (const char *b : {"Alterar", "Atualizar", "Primeiro", "Anterior", "Próximo", "Último"})
        botoes.value(QString::fromUtf8(b))->setEnabled(!editing && hasRow);
    for (const char *b : {"Salvar", "Cancelar"})
        botoes.value(QLatin1String(b))->setEnabled(editing);
    btnRelatorio->setEnabled(!editing);
    // Field boxes are usable only with an open dataset that has a row or is inserting one; a
    // closed or empty list leaves them disabled.
    for (QLineEdit *e : std::as_const(campos))
        e->setEnabled(tbControle.isOpen() && (hasRow || editing));
}

void TfrmControle::carregaCliente(const QVariant &codigoCliente)
{
    // The dataset is closed before the parameter changes, so the next open runs the query with the
    // new code. A null code is passed as it is.
    tbControle.close();
    tbControle.setParam(QStringLiteral("Codigocliente"), codigoCliente);
    tbControle.open();
    atualizaBotoes();
}

void TfrmControle::preencheTitular(const QVariantMap &c)
{
    const auto set = [this](const char *field, const QVariant &v) { tbControle.setValue(QLatin1String(field), v); };
    set("Codigocliente", c.value(QStringLiteral("Codigocliente")));
    set("NomeCliente", c.value(QStringLiteral("Nome")));
    set("Endereco", c.value(QStringLiteral("Endereco")));
    set("Numero", c.value(QStringLiteral("Numero")));
    set("Complemento", c.value(QStringLiteral("Complemento")));
    set("Cep", c.value(QStringLiteral("Cep")).toString().remove(QLatin1Char('-')).left(8));
    set("Bairro", c.value(QStringLiteral("Bairro")));
    set("Cidade", c.value(QStringLiteral("Cidade")));
    set("Uf", c.value(QStringLiteral("Estado")));
    const QDate nascimento = c.value(QStringLiteral("Datanasc")).toDate();
    // A missing or invalid birth date leaves Idade untouched.
    if (nascimento.isValid()) {
        const QDate hoje = sys::today();
        // Gives the age in whole years. With a year difference of 24 and the birthday not yet
        // reached this year, nascimento.addYears(24) falls after today, so the age becomes 23.
        int idade = hoje.year() - nascimento.year();
        if (hoje < nascimento.addYears(idade))
            --idade;
        set("Idade", idade);
    }
}

void TfrmControle::localizaTitular()
{
    const QVariantMap cliente = ui::SearchDialog::choose(
        DM->MyConnection1, {QStringLiteral("TFrmL_TitularCont"), QStringLiteral("Localizar Titular"), QStringLiteral("Nome do Titular"),
                            QStringLiteral("SELECT * FROM CLIENTE WHERE NOME LIKE(:texto) ORDER BY NOME"),
                            QStringLiteral("Nome do Titular em Branco !!!"),
                            {{QStringLiteral("Codigocliente"), QStringLiteral("Código"), QStringLiteral("0"), 70},
                             {QStringLiteral("Nome"), QStringLiteral("Nome"), {}, 280},
                             {QStringLiteral("Cidade"), QStringLiteral("Cidade")}}});
    // With no client chosen, nothing changes.
    if (cliente.isEmpty())
        return;
    if (tbControle.isEditing()) {
        preencheTitular(cliente); // the titular of the job being written
        return;
    }
    // The row is not being edited, so nothing is lost by reopening the dataset on the chosen
    // client's jobs.
    carregaCliente(cliente.value(QStringLiteral("Codigocliente")));
}

void TfrmControle::localizaFuncionario()
{
    // With no dataset open, there is no row to put the employee into.
    if (!tbControle.isOpen())
        return;
    const QVariantMap f = ui::SearchDialog::choose(
        DM->MyConnection1,
        {QStringLiteral("TFrmL_FuncionarioControle"), QStringLiteral("Localizar Funcionário"), QStringLiteral("Nome do Funcionário"),
         QStringLiteral("SELECT * FROM FUNCIONARIO WHERE NOMEFUNCIONARIO LIKE(:texto) ORDER BY NOMEFUNCIONARIO"),
         QStringLiteral("Nome do Funcionario em Branco !!!"),
         {{QStringLiteral("CodigoFuncionario"), QStringLiteral("Código"), QStringLiteral("0"), 70},
          {QStringLiteral("NomeFuncionario"), QStringLiteral("Nome")}}});
    if (f.isEmpty())
        return;
    // edit() puts the current row into editing before the code, name and Comissao are copied from
    // the chosen employee.
    tbControle.edit();
    tbControle.setValue(QStringLiteral("CodigoFuncionario"), f.value(QStringLiteral("CodigoFuncionario")));
    tbControle.setValue(QStringLiteral("Vendedor"), f.value(QStringLiteral("NomeFuncionario")));
    tbControle.setValue(QStringLiteral("Comissao"), f.value(QStringLiteral("Comissao")));
}

void TfrmControle::localizaDependente()
{
    if (!tbControle.isOpen())
        return;
    const QVariantMap d = ui::SearchDialog::choose(
        DM->MyConnection1,
        {QStringLiteral("TFrmL_ControleDependenteNome"), QStringLiteral("Localizar Dependente"), QStringLiteral("Nome do Dependente"),
         QStringLiteral("SELECT * FROM DEPENDENTE WHERE NomeDependente LIKE(:texto) ORDER BY NOMEDEPENDENTE"),
         QStringLiteral("Nome do Dependente em Branco !!!"),
         {{QStringLiteral("CodigoDependente"), QStringLiteral("Código"), QStringLiteral("0"), 70},
          {QStringLiteral("NomeDependente"), QStringLiteral("Dependente"), {}, 220},
          {QStringLiteral("NomeCliente"), QStringLiteral("Titular")}}});
    if (d.isEmpty())
        return;
    // The current row is put into editing before the chosen dependent's code and name are written.
    tbControle.edit();
    tbControle.setValue(QStringLiteral("CodigoDependente"), d.value(QStringLiteral("CodigoDependente")));
    tbControle.setValue(QStringLiteral("NomeDependente"), d.value(QStringLiteral("NomeDependente")));
}

void TfrmControle::done(int result)
{
    // Closing never leaves a half-written job behind.
    if (tbControle.isEditing() && !ui::messages().confirm(QStringLiteral("Atenção"),
                                                          QStringLiteral("Descartar as alterações da receita?")))
        return;
    // Declining the question returns without closing. Otherwise any edit is cancelled before the
    // dialog closes.
    tbControle.cancel();
    QDialog::done(result);
}
