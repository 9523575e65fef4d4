/*
 * Holds three windows: an employee register built by hand over the funcionario table, a branch
 * register described as data for RegisterWindow, and a lookup window for each. The employee window
 * checks rights of the FUN group before inserting and refreshing, and each time it is shown to
 * enable its two report menus. It calls ConfereSenhaDoPonto before each post, and keeps the photo
 * label in step with the dataset through three signals. A photo can be loaded from a file, or
 * cleared, only while a row is being edited.
 */
#include "registers/uFuncionario.h"
#include "registers/Funcionarios.h"
#include "app/uDM.h"
#include "common/Janelas.h"
#include "common/Permissao.h"
#include "platform/core/Errors.h"
#include "platform/ui/FormGrid.h"
#include "platform/ui/Command.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/KeyCommands.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/RegisterToolbars.h"
#include "platform/ui/Widgets.h"
#include <QButtonGroup>
#include <QDateEdit>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Permission groups passed to permissoes::get and permissoes::verificaGrupo.
const QString kGrupoFuncionario = QStringLiteral("FUN");
const QString kGrupoFilial = QStringLiteral("FIL");

// Radio group bound to the field, pairing captions[i] with values[i]; for example, Casado goes
// with "C".
QWidget *opcoes(QWidget *page, ui::FieldBinder *binder, const char *field, const QStringList &captions, const QVariantList &values)
{
    return binder->addRadioGroup(page, QLatin1String(field), captions, values);
}

} // namespace

// Builds the toolbars, the header, two tabbed pages and the photo label over tbFuncionario. The
// dataset is not opened here but by incluir or localizar.
TfrmFuncionario::TfrmFuncionario(QWidget *parent) : QDialog(parent), tbFuncionario(&DM->MyConnection1, QStringLiteral("tbFuncionario"))
{
    setObjectName(QStringLiteral("TfrmFuncionario"));
    setWindowTitle(QStringLiteral("Cadastro de Funcionário"));
    resize(960, 640);
    // Reads the whole funcionario table in code order.
    tbFuncionario.setTableName(QStringLiteral("funcionario"));
    tbFuncionario.setOrderBy(QStringLiteral("CodigoFuncionario"));
    tbFuncionario.setCheckUnchanged(true);
    // The password identifies the employee at the time clock: never two alike.
    tbFuncionario.beforePost = [](data::Dataset &d) {
        // Receives the typed password and the row's code. If the check throws, the post does not
        // go on.
        ConfereSenhaDoPonto(*d.connection(), d.text(QStringLiteral("senha")), d.value(QStringLiteral("CodigoFuncionario")));
    };

    barras = new ui::RegisterToolbars(&tbFuncionario, this);
    barras->addMain(QStringLiteral("Incluir"), [this] { incluir(); });
    barras->addMain(QStringLiteral("Atualizar"), [this] { atualizar(); });
    barras->addMain(QStringLiteral("Localizar"), [this] { localizar(); });
    // Adds a main button whose own click does nothing and whose one-entry menu opens the named
    // window through janelas::open inside runCommand.
    auto menu = [this](const QString &caption, const QString &entrada, const QString &janela) {
        QPushButton *b = barras->addMain(caption, [] {});
        auto *m = new QMenu(b);
        m->addAction(entrada, this, [janela] { ui::runCommand([janela] { janelas::open(janela); }); })
            ->setObjectName(ui::objectNameFor(QStringLiteral("mnu"), entrada));
        b->setMenu(m);
        return b;
    };
    btnRelatorio = menu(QStringLiteral("Relatório"), QStringLiteral("Valores Vendidos no Período"), QStringLiteral("TOpComissaoInd"));
    btnRelGer = menu(QStringLiteral("Rel. Ger."), QStringLiteral("Comissão de Produto no Periodo"), QStringLiteral("TOPComissaoFuncPro"));
    barras->addMain(QStringLiteral("   Fechar   "), [this] { close(); });
    // Save and Cancel come from the toolbar helper, so this window has no salvar or cancelar
    // methods.
    barras->addSaveCancel(QStringLiteral("Salvar"), QStringLiteral(" Cancelar  "));
    barras->addMoves({QStringLiteral("Primeiro"), QStringLiteral("Anterior"), QStringLiteral("Próximo"), QStringLiteral("   Último   ")});

    auto *binder = new ui::FieldBinder(&tbFuncionario, this);
    // By default the text is upper-cased; {} keeps it as typed. Each edit is registered in campos
    // so incluir can focus NomeFuncionario.
    auto caixa = [this, binder](QWidget *pai, const char *field, const ui::EditOptions &o = {.upperCase = true}, int largura = 0) {
        QLineEdit *e = binder->addLineEdit(pai, QStringLiteral("edt") + QLatin1String(field), QLatin1String(field), o);
        if (largura > 0)
            e->setFixedWidth(largura);
        ui::enterAsTab(this, e);
        campos.insert(QLatin1String(field), e);
        return e;
    };
    // Date pickers named "dtp" plus the field, made by optionalDateEdit and bound to that field.
    auto data = [this, binder](QWidget *pai, const char *field) {
        QDateEdit *d = ui::optionalDateEdit(pai, QStringLiteral("dtp") + QLatin1String(field));
        binder->bind(d, QLatin1String(field));
        ui::enterAsTab(this, d);
        return d;
    };

    ui::FormGrid cabecalho(this, new QGridLayout, 3); // three pairs to a line
    QLineEdit *codigo = caixa(this, "CodigoFuncionario", {.readOnly = true}, 90);
    codigo->setFocusPolicy(Qt::NoFocus);
    cabecalho.add(QStringLiteral("Código"), codigo);
    cabecalho.add(QStringLiteral("Nome"), caixa(this, "NomeFuncionario"));
    cabecalho.add(QStringLiteral("Apelido"), caixa(this, "apelido"));

    auto *pessoais = new QWidget(this);
    ui::FormGrid p(pessoais, new QGridLayout, 3); // three pairs to a line
    p.add(QStringLiteral("Endereço"), caixa(pessoais, "Endereco"), 2);
    p.add(QStringLiteral("Bairro"), caixa(pessoais, "Bairro"));
    p.add(QStringLiteral("Cidade"), caixa(pessoais, "Cidade"));
    p.add(QStringLiteral("Uf"), caixa(pessoais, "Estado", {.upperCase = true}, 40));
    p.add(QStringLiteral("Cep"), caixa(pessoais, "Cep", {.upperCase = true}, 100));
    p.add(QStringLiteral("Telefone"), caixa(pessoais, "Tel1", {}, 130));
    p.add(QStringLiteral("Telefone"), caixa(pessoais, "Tel2", {}, 130));
    p.add(QStringLiteral("Email"), caixa(pessoais, "Email", {}));
    p.add(QStringLiteral("Nascimento"), data(pessoais, "Datanasc"));
    p.add(QStringLiteral("Cpf"), caixa(pessoais, "Cpf", {.upperCase = true}, 150));
    p.add(QStringLiteral("Rg"), caixa(pessoais, "Rg", {.upperCase = true}, 150));
    p.add(QStringLiteral("Telefone Celular"), caixa(pessoais, "Telcel", {}, 130));
    p.add(QStringLiteral("Titulo"), caixa(pessoais, "Titulo", {.upperCase = true}, 150));
    p.add(QStringLiteral("Ctp"), caixa(pessoais, "Ctp", {.upperCase = true}, 110));
    p.add(QStringLiteral("Tiposangue"), caixa(pessoais, "Tiposangue", {.upperCase = true}, 50));
    p.add(QStringLiteral("Estado Civil"), opcoes(pessoais, binder, "EstCivil", {QStringLiteral("Casado"), QStringLiteral("Solteiro"), QStringLiteral("Outros")},
                                                 {QStringLiteral("C"), QStringLiteral("S"), QStringLiteral("O")}));
    p.add(QStringLiteral("Nome do Conjuge"), caixa(pessoais, "Conjuge"));
    p.add(QStringLiteral("Filhos"), caixa(pessoais, "Filhos", {.upperCase = true}, 40));
    p.add(QStringLiteral("Sexo"), opcoes(pessoais, binder, "Sexo", {QStringLiteral("Masculino"), QStringLiteral("Feminino")},
                                         {QStringLiteral("M"), QStringLiteral("F")}));
    p.add(QStringLiteral("Ativo"), opcoes(pessoais, binder, "Ativo", {QStringLiteral("Ativo"), QStringLiteral("Nâo Ativo")},
                                          {QStringLiteral("S"), QStringLiteral("N")}));
    // At most five characters, upper-cased and hidden as typed.
    QLineEdit *senha = caixa(pessoais, "senha", {.upperCase = true, .maxLength = 5}, 100);
    senha->setEchoMode(QLineEdit::Password);
    p.add(QStringLiteral("Senha"), senha);
    // A click on the label loads a photo (see eventFilter), and its context menu offers Limpar
    // Imagem.
    imgFoto = new QLabel(pessoais);
    imgFoto->setObjectName(QStringLiteral("imgFoto"));
    imgFoto->setFixedSize(120, 150);
    imgFoto->setFrameShape(QFrame::Box);
    imgFoto->setAlignment(Qt::AlignCenter);
    imgFoto->setToolTip(QStringLiteral("Clique para carregar a foto (em alteração)"));
    imgFoto->installEventFilter(this);
    imgFoto->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *limpar = new QAction(QStringLiteral("Limpar Imagem"), imgFoto);
    limpar->setObjectName(QStringLiteral("mnuLimparImagem"));
    connect(limpar, &QAction::triggered, this, [this] { ui::runCommand([this] { limpaFoto(); }); });
    imgFoto->addAction(limpar);
    auto *fotoLayout = new QVBoxLayout;
    fotoLayout->addWidget(new QLabel(QStringLiteral("Foto"), pessoais));
    fotoLayout->addWidget(imgFoto);
    fotoLayout->addStretch();
    auto *pl = new QHBoxLayout(pessoais);
    auto *pv = new QVBoxLayout;
    pv->addLayout(p.grid());
    pv->addStretch();
    pl->addLayout(pv, 1);
    pl->addLayout(fotoLayout);

    auto *complemento = new QWidget(this);
    ui::FormGrid c(complemento, new QGridLayout, 3); // three pairs to a line
    c.add(QStringLiteral("Nome da Mãe"), caixa(complemento, "Mae"), 2);
    c.add(QStringLiteral("Nome do Pai"), caixa(complemento, "Pai"), 2);
    c.add(QStringLiteral("Admissão"), data(complemento, "Dataadmissao"));
    c.add(QStringLiteral("Cargo"), caixa(complemento, "Cargo"));
    c.add(QStringLiteral("Setor"), caixa(complemento, "Setor"));
    c.add(QStringLiteral("Salário"), caixa(complemento, "Salario", {.displayMask = QStringLiteral("#,##0.00")}, 110));
    c.add(QStringLiteral("Comissão"), caixa(complemento, "Comissao", {.displayMask = QStringLiteral("#,##0.00")}, 80));
    c.newLine();
    auto *obs = new QPlainTextEdit(complemento);
    obs->setObjectName(QStringLiteral("memObs"));
    obs->setTabChangesFocus(true);
    obs->setMaximumHeight(90);
    binder->bind(obs, QStringLiteral("Obs"), true);
    c.add(QStringLiteral("Obs"), obs, 3);
    auto *cv = new QVBoxLayout(complemento);
    cv->addLayout(c.grid());
    cv->addStretch();

    paginas = new QTabWidget(this);
    paginas->setObjectName(QStringLiteral("pgcFuncionario"));
    paginas->addTab(pessoais, QStringLiteral("Dados Pessoais"));
    paginas->addTab(complemento, QStringLiteral("Complemento dos Dados"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(barras);
    layout->addLayout(cabecalho.grid());
    layout->addWidget(paginas, 1);

    // Repaints the photo when the row moves, when the row's values change, and when the state
    // changes, such as at the start of an insert.
    connect(&tbFuncionario, &data::Dataset::currentRowChanged, this, &TfrmFuncionario::mostraFoto);
    connect(&tbFuncionario, &data::Dataset::rowChanged, this, &TfrmFuncionario::mostraFoto);
    connect(&tbFuncionario, &data::Dataset::stateChanged, this, &TfrmFuncionario::mostraFoto);
}

// Rights are read again each time the dialog is shown: right 4 enables Relatório and right 5
// enables Rel. Ger.
void TfrmFuncionario::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    btnRelatorio->setEnabled(TemPermissao(permissoes::get(kGrupoFuncionario), 4));
    btnRelGer->setEnabled(TemPermissao(permissoes::get(kGrupoFuncionario), 5));
}

// Reads Foto from the current row, or from the row being edited. If the dataset is closed, the row
// is missing, or the bytes are not an image, the null pixmap clears the label. Otherwise the image
// is scaled to the label's 120x150 with its proportions kept.
void TfrmFuncionario::mostraFoto()
{
    QPixmap foto;
    if (tbFuncionario.isOpen() && (tbFuncionario.currentRow() >= 0 || tbFuncionario.isEditing()))
        foto.loadFromData(tbFuncionario.value(QStringLiteral("Foto")).toByteArray());
    imgFoto->setPixmap(foto.isNull() ? QPixmap() : foto.scaled(imgFoto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Takes the mouse release on the photo label and runs carregaFoto. Every other event goes on to
// the dialog's own handling.
bool TfrmFuncionario::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == imgFoto && event->type() == QEvent::MouseButtonRelease) {
        ui::runCommand([this] { carregaFoto(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Only acts while editing, and a cancelled file dialog changes nothing.
void TfrmFuncionario::carregaFoto()
{
    if (!tbFuncionario.isEditing())
        return;
    const QString arquivo = ui::messages().openFileName(QStringLiteral("Carrega Foto"), QStringLiteral("Imagens (*.png *.jpg *.jpeg *.bmp)"));
    if (arquivo.isEmpty())
        return;
    QFile f(arquivo);
    QPixmap teste;
    // peek reads the whole file without moving the read position, so readAll below still returns
    // every byte. A file that cannot be opened or decoded throws RuleError, and Foto stays as it
    // was.
    if (!f.open(QIODevice::ReadOnly) || !teste.loadFromData(f.peek(f.size())))
        throw RuleError(QStringLiteral("Arquivo de imagem inválido: ") + arquivo);
    tbFuncionario.setValue(QStringLiteral("Foto"), f.readAll());
}

// Only while editing, it writes a null byte-array value to Foto.
void TfrmFuncionario::limpaFoto()
{
    if (tbFuncionario.isEditing())
        tbFuncionario.setValue(QStringLiteral("Foto"), QVariant(QMetaType::fromType<QByteArray>()));
}

// Requires right 2 of the FUN group before the dataset is opened and a row appended.
void TfrmFuncionario::incluir()
{
    VerificaPermissao(permissoes::get(kGrupoFuncionario), 2);
    if (!tbFuncionario.isOpen())
        tbFuncionario.open();
    tbFuncionario.append();
    campos.value(QStringLiteral("NomeFuncionario"))->setFocus();
}

// Requires right 3 of the FUN group. A closed dataset is not reread.
void TfrmFuncionario::atualizar()
{
    VerificaPermissao(permissoes::get(kGrupoFuncionario), 3);
    if (tbFuncionario.isOpen())
        tbFuncionario.refresh();
}

// Opens the employees if they are closed and runs the lookup modally over this window's own
// dataset.
void TfrmFuncionario::localizar()
{
    if (!tbFuncionario.isOpen())
        tbFuncionario.open();
    TfrmL_Funcionario busca(&tbFuncionario, this);
    ui::messages().execModal(busca);
}

void TfrmFuncionario::done(int result)
{
    if (tbFuncionario.isEditing())
        tbFuncionario.cancel();
    tbFuncionario.close();
    QDialog::done(result);
}

// Lookup over the employee dataset passed in, with code and name as its two search items and start
// item 1. Double-click does not choose, the window does not close on exit, and restoreOnCancel and
// editOnChoose are set.
TfrmL_Funcionario::TfrmL_Funcionario(data::Dataset *funcionarios, QWidget *parent)
    : ui::LookupWindow(funcionarios,
                       {.className = QStringLiteral("TfrmL_Funcionario"),
                        .title = QStringLiteral("Localizar Funcionário"),
                        .columns = {{QStringLiteral("Sexo"), QStringLiteral("S"), {}, 30},
                                    {QStringLiteral("CodigoFuncionario"), QStringLiteral("Codigo"), {}, 70},
                                    {QStringLiteral("NomeFuncionario"), QStringLiteral("Nome do Funcionario"), {}, 260},
                                    {QStringLiteral("Cargo"), QStringLiteral("Cargo"), {}, 120},
                                    {QStringLiteral("Tel1"), QStringLiteral("Telefone"), {}, 110},
                                    {QStringLiteral("Telcel"), QStringLiteral("Telefone Celular"), {}, 110}},
                        .codeItem = QStringLiteral("Código"),
                        .descriptionItem = QStringLiteral("Nome"),
                        .codeField = QStringLiteral("CodigoFuncionario"),
                        .descriptionField = QStringLiteral("NomeFuncionario"),
                        .startItem = 1,
                        .doubleClickChooses = false,
                        .closeOnExit = false,
                        .restoreOnCancel = true,
                        .editOnChoose = true},
                       parent)
{
}

namespace {

// Describes the branch register as data: the filial table in code order, two header boxes, and
// four buttons. Insert and refresh check rights 2 and 3 against the FIL group, C is the cancel key
// and Ctrl+F closes, and the dataset opens on the first insert.
ui::RegisterDeclaration declaracaoFilial()
{
    using B = ui::RegisterButton;
    const auto topo = ui::RegisterBox::Header;
    return {.className = QStringLiteral("TFrmFilial"),
            .title = QStringLiteral("Cadastro de Filial"),
            .size = {640, 360},
            .table = QStringLiteral("filial"),
            .orderBy = QStringLiteral("Codigofilial"),
            .dataset = QStringLiteral("tbFilial"),
            .checkRight = permissoes::verificaGrupo(kGrupoFilial),
            .boxes = {ui::lineBoxAt(topo, 0, 0, QStringLiteral("Código"), QStringLiteral("Codigofilial"), {.readOnly = true}, 90),
                      ui::lineBoxAt(topo, 1, 0, QStringLiteral("Nome do Filial"), QStringLiteral("Nomefilial"), {.upperCase = true})},
            .buttons = {{.caption = QStringLiteral("Incluir"), .verb = B::Insert, .right = 2, .focus = QStringLiteral("edtNomefilial")},
                        {.caption = QStringLiteral("Atualizar"), .verb = B::Refresh, .right = 3},
                        {.caption = QStringLiteral("Localizar"),
                         .action =
                             [](ui::RegisterWindow &w) {
                                 // Localizar opens the window's dataset if it is closed, then runs
                                 // TfrmL_Filial over it.
                                 if (!w.dataset().isOpen())
                                     w.dataset().open();
                                 TfrmL_Filial busca(&w.dataset(), &w);
                                 ui::messages().execModal(busca);
                             }},
                        {.caption = QStringLiteral("   Fechar   "), .verb = B::Close}},
            .cancelKey = Qt::Key_C,
            .datasetKeys = true,
            .closeOnCtrlF = true,
            .cancelCaption = QStringLiteral(" Cancelar  "),
            .moves = {QStringLiteral("Primeiro"), QStringLiteral("Anterior"), QStringLiteral("Próximo"), QStringLiteral("   Último   ")},
            .dataPage = QStringLiteral("Dados"),
            .opening = ui::RegisterDeclaration::OnFirstInsert};
}

} // namespace

// Adds what the declaration does not cover: the key edit is skipped by focus, and the notes box
// goes on the data page, with its label at row 0 and the editor at row 1.
TFrmFilial::TFrmFilial(QWidget *parent) : ui::RegisterWindow(DM->MyConnection1, declaracaoFilial(), parent)
{
    field(QStringLiteral("Codigofilial"))->setFocusPolicy(Qt::NoFocus);
    auto *obs = new QPlainTextEdit(this);
    obs->setObjectName(QStringLiteral("memObs"));
    obs->setTabChangesFocus(true);
    obs->setMinimumHeight(160);
    binder()->bind(obs, QStringLiteral("Obs"));
    dataPageLayout()->addWidget(new QLabel(QStringLiteral("Observação:"), this), 0, 0);
    dataPageLayout()->addWidget(obs, 1, 0);
}

// Lookup over the branch dataset passed in, set up like TfrmL_Funcionario but with only code and
// name columns.
TfrmL_Filial::TfrmL_Filial(data::Dataset *filiais, QWidget *parent)
    : ui::LookupWindow(filiais,
                       {.className = QStringLiteral("TfrmL_Filial"),
                        .title = QStringLiteral("Localizar Filial"),
                        .columns = {{QStringLiteral("Codigofilial"), QStringLiteral("Codigo"), {}, 70},
                                    {QStringLiteral("Nomefilial"), QStringLiteral("Nome do Filial")}},
                        .codeItem = QStringLiteral("Código"),
                        .descriptionItem = QStringLiteral("Nome"),
                        .codeField = QStringLiteral("Codigofilial"),
                        .descriptionField = QStringLiteral("Nomefilial"),
                        .startItem = 1,
                        .doubleClickChooses = false,
                        .closeOnExit = false,
                        .restoreOnCancel = true,
                        .editOnChoose = true},
                       parent)
{
}
