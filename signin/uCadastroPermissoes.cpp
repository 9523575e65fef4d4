/*
 * Edits the system's users and their rights, the store's record and the list of payment-condition
 * applications, on three tabs beside a list of users. The constructor builds the widgets and wires
 * them to the private methods, then loads all three parts. Selecting a user reads it with
 * LeUsuario, and mostraUsuario fills the form and keeps the record as read in m_atual. On save,
 * usuarioDaTela rebuilds a record from the widgets and gravar writes it. gravar depends on m_atual
 * for the user's code and for spotting rights the signed-in user takes from itself, so
 * mostraUsuario must have run first. Most handlers run through ui::runCommand and stop with
 * RuleError when input is refused.
 */
#include "signin/uCadastroPermissoes.h"
#include "app/uDM.h"
#include "common/DireitosDoSistema.h"
#include "common/PermissionGroups.h"
#include "common/UsuarioAtual.h"
#include "platform/core/Errors.h"
#include "platform/ui/Command.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/FormGrid.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Widgets.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The same module name and level 2 go to programa() and to every toolbar button, so the buttons
// share one access check with the window.
const QString kUti = QStringLiteral("UTI");
// There are eight rights positions per group; grid columns 0 to 7 hold positions 1 to 8, so
// position p always lives in column p - 1.
constexpr int kPosicoes = 8;
constexpr int kColunaTodos = kPosicoes;
constexpr int kColunaNenhum = kPosicoes + 1;

// The store's record: column, caption, width.
struct CampoDaLoja
{
    const char *coluna;
    const char *rotulo;
    int largura;
};
// The order of this table matters: carregaLoja selects the columns in this order and reads them
// back by index, and gravaLoja builds its INSERT or UPDATE from it. The third field becomes the
// box's maximum length.
const CampoDaLoja kCamposDaLoja[] = {
    {"Nome", "&Nome da Loja", 50},        {"nomefantasia", "Nome &Fantasia", 30}, {"Endereco", "&Endereço", 50},
    {"Bairro", "&Bairro", 40},            {"Cidade", "Ci&dade", 40},              {"Estado", "E&stado", 2},
    {"Cep", "C&ep", 8},                   {"Tel1", "&Telefone", 15},              {"Tel2", "Telefone &2", 15},
    {"Email", "E-&mail", 50},             {"Cnpj", "CN&PJ", 15},                  {"Insc", "&Insc. Estadual", 15},
    {"NomeResponsavel", "&Responsável", 50}, {"diascarencia", "Dias de &carência", 3}, {"multaatraso", "Multa por &atraso %", 6},
};

// autoDefault is off, so a focused button does not make itself the default button that Enter would
// press.
QPushButton *botao(QWidget *pai, const QString &nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    return b;
}

// The width becomes the maximum length. Upper case is forced unless maiusculas is false, which
// this file passes only for the store's Email.
QLineEdit *caixa(QWidget *pai, const QString &nome, int largura, bool maiusculas = true)
{
    auto *c = new QLineEdit(pai);
    c->setObjectName(nome);
    c->setMaxLength(largura);
    if (maiusculas)
        ui::forceUpperCase(c);
    return c;
}

} // namespace

InicioDoPrograma TFrmCadastroPermissoes::programa()
{
    // The factory builds a fresh window each time the program is started.
    return {[] { return std::make_unique<TFrmCadastroPermissoes>(); }, kUti, 2};
}

TFrmCadastroPermissoes::TFrmCadastroPermissoes(QWidget *parent)
    : JanelaDoPrograma(QStringLiteral("TFrmCadastroPermissoes"), QStringLiteral("Cadastro e Manutenção Permissões"), parent)
{
    // The subtitle is set once, with the store name and signed-in user current at construction.
    setSubtitulo(QStringLiteral("%1  -  Usuário: %2").arg(DM->nomeLoja(), usuario::nome()));
    adicionaBotao(QStringLiteral("btnNovo"), QStringLiteral("&Novo Usuário"), QStringLiteral("clientes"), kUti, 2, [this] { novo(); });
    adicionaBotao(QStringLiteral("btnGravar"), QStringLiteral("&Gravar"), QStringLiteral("cadeado"), kUti, 2, [this] { gravar(); });
    adicionaBotao(QStringLiteral("btnExcluir"), QStringLiteral("E&xcluir Usuário"), QStringLiteral("excluir"), kUti, 2, [this] { excluir(); });

    auto *pagina = new QWidget;
    lstUsuarios = new QListWidget(pagina);
    lstUsuarios->setObjectName(QStringLiteral("lstUsuarios"));
    lstUsuarios->setFixedWidth(140);
    paginas = new QTabWidget(pagina);
    paginas->setObjectName(QStringLiteral("pgcPaginas"));

    // The user and the rights, on one page: what a manager edits together.
    auto *usuario = new QWidget;
    auto *grade = new QGridLayout;
    ui::FormGrid form(usuario, grade, 3);
    edtNome = caixa(usuario, QStringLiteral("edtNome"), 15);
    form.add(QStringLiteral("&Usuário"), edtNome);
    edtSenha = caixa(usuario, QStringLiteral("edtSenha"), 15);
    edtSenha->setEchoMode(QLineEdit::Password);
    form.add(QStringLiteral("&Senha"), edtSenha);
    edtConfirmacao = caixa(usuario, QStringLiteral("edtConfirmacao"), 15);
    edtConfirmacao->setEchoMode(QLineEdit::Password);
    form.add(QStringLiteral("&Confirme a Senha"), edtConfirmacao);
    cboFuncionario = new QComboBox(usuario);
    cboFuncionario->setObjectName(QStringLiteral("cboFuncionario"));
    // A blank first entry with empty data stands for "no employee". mostraUsuario falls back to it
    // when a code is not found, and usuarioDaTela then saves an empty string.
    cboFuncionario->addItem(QString(), QString());
    // Only employees with a code below 1000 are offered. Each item's data is the code as text,
    // which usuarioDaTela writes back as the user's employee.
    QSqlQuery funcionarios = DM->MyConnection1.execute(
        QStringLiteral("SELECT CodigoFuncionario, NomeFuncionario FROM funcionario WHERE CodigoFuncionario < 1000 ORDER BY NomeFuncionario"));
    while (funcionarios.next())
        cboFuncionario->addItem(QStringLiteral("%1 - %2").arg(funcionarios.value(0).toString(), funcionarios.value(1).toString()),
                                funcionarios.value(0).toString());
    form.add(QStringLiteral("&Funcionário"), cboFuncionario);
    chkAlteraEstoque = new QCheckBox(QStringLiteral("Altera &estoque"), usuario);
    chkAlteraEstoque->setObjectName(QStringLiteral("chkAlteraEstoque"));
    chkPrecoCusto = new QCheckBox(QStringLiteral("Vê preço de cus&to"), usuario);
    chkPrecoCusto->setObjectName(QStringLiteral("chkPrecoCusto"));
    chkGrafico = new QCheckBox(QStringLiteral("Abre o &dashboard"), usuario);
    chkGrafico->setObjectName(QStringLiteral("chkGrafico"));
    chkGraficoInicio = new QCheckBox(QStringLiteral("Dash&board ao entrar"), usuario);
    chkGraficoInicio->setObjectName(QStringLiteral("chkGraficoInicio"));
    auto *flags = new QHBoxLayout;
    for (QCheckBox *c : {chkAlteraEstoque, chkPrecoCusto, chkGrafico, chkGraficoInicio})
        flags->addWidget(c);
    flags->addStretch();

    // There is one row per entry of kPermissionGroups, in the same order that mostraUsuario,
    // usuarioDaTela and copiaDireitos use, plus two action columns after the eight positions.
    grdDireitos = new QTableWidget(int(kPermissionGroups.size()), kPosicoes + 2, usuario);
    grdDireitos->setObjectName(QStringLiteral("grdDireitos"));
    QStringList cabecalho;
    for (int p = 1; p <= kPosicoes; ++p)
        cabecalho << QString::number(p);
    cabecalho << QStringLiteral("Todos") << QStringLiteral("Nenhum");
    grdDireitos->setHorizontalHeaderLabels(cabecalho);
    QStringList grupos;
    for (int g = 0; g < kPermissionGroups.size(); ++g) {
        const QString &grupo = kPermissionGroups.at(g);
        grupos << QStringLiteral("%1 - %2").arg(grupo, DescricaoDoGrupo(grupo));
        for (int p = 1; p <= kPosicoes; ++p) {
            const QString rotulo = RotuloDoDireito(grupo, p);
            // A position with no label stays checkable but shows "(sem uso)" in gray. The tooltip
            // joins group, position and text, e.g. group G position 3 gives "G 3: (sem uso)".
            auto *item = new QTableWidgetItem(rotulo.isEmpty() ? QStringLiteral("(sem uso)") : rotulo);
            // There is no ItemIsEditable flag, and edit triggers are off below, so a click only
            // toggles the check box.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            item->setCheckState(Qt::Unchecked);
            item->setToolTip(QStringLiteral("%1 %2: %3").arg(grupo).arg(p).arg(item->text()));
            if (rotulo.isEmpty())
                item->setForeground(Qt::gray);
            grdDireitos->setItem(g, p - 1, item);
        }
        for (int c : {kColunaTodos, kColunaNenhum}) {
            auto *item = new QTableWidgetItem(c == kColunaTodos ? QStringLiteral("Todos") : QStringLiteral("Nenhum"));
            // The action cells are only enabled, with no check box; their effect comes from the
            // cellClicked handler.
            item->setFlags(Qt::ItemIsEnabled);
            item->setTextAlignment(Qt::AlignCenter);
            item->setForeground(QColor(0x1c, 0x3f, 0x94));
            grdDireitos->setItem(g, c, item);
        }
    }
    grdDireitos->setVerticalHeaderLabels(grupos);
    grdDireitos->verticalHeader()->setDefaultSectionSize(20);
    grdDireitos->horizontalHeader()->setDefaultSectionSize(104);
    grdDireitos->setColumnWidth(kColunaTodos, 54);
    grdDireitos->setColumnWidth(kColunaNenhum, 58);
    grdDireitos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDireitos->setWordWrap(false);
    connect(grdDireitos, &QTableWidget::cellClicked, this, [this](int linha, int coluna) {
        if (coluna == kColunaTodos || coluna == kColunaNenhum)
            marcaGrupo(linha, coluna == kColunaTodos);
    });
    cboCopiar = new QComboBox(usuario);
    cboCopiar->setObjectName(QStringLiteral("cboCopiar"));
    cboCopiar->setMinimumWidth(180);
    auto *btnCopiar = botao(usuario, QStringLiteral("btnCopiar"), QStringLiteral("C&opiar Direitos de"));
    // Copying only changes the grid on screen; nothing is stored until Gravar.
    connect(btnCopiar, &QPushButton::clicked, this, [this] { ui::runCommand([this] { copiaDireitos(); }); });
    auto *copia = new QHBoxLayout;
    copia->addWidget(new QLabel(QStringLiteral("Direitos (clique para marcar; \"Todos\"/\"Nenhum\" por grupo):"), usuario), 1);
    copia->addWidget(btnCopiar);
    copia->addWidget(cboCopiar);
    auto *colunaUsuario = new QVBoxLayout(usuario);
    colunaUsuario->addLayout(grade);
    colunaUsuario->addLayout(flags);
    colunaUsuario->addLayout(copia);
    colunaUsuario->addWidget(grdDireitos, 1);
    paginas->addTab(usuario, QStringLiteral("Usuário e Direitos"));
    // Only the three text boxes turn Enter into Tab; the combo, check boxes and grid keep their
    // usual keys.
    for (QWidget *w : std::initializer_list<QWidget *>{edtNome, edtSenha, edtConfirmacao})
        ui::enterAsTab(this, w);

    // The store's record.
    auto *loja = new QWidget;
    auto *gradeLoja = new QGridLayout;
    ui::FormGrid formLoja(loja, gradeLoja, 2);
    for (const CampoDaLoja &c : kCamposDaLoja) {
        const QString coluna = QLatin1String(c.coluna);
        // Each box is named after its column, e.g. "edtLojaCidade". Email is the only store field
        // not forced to upper case.
        QLineEdit *e = caixa(loja, QStringLiteral("edtLoja") + coluna, c.largura, coluna != QLatin1String("Email"));
        // Keyed by column name, so carregaLoja and gravaLoja can find each box from kCamposDaLoja
        // alone.
        m_loja.insert(coluna, e);
        formLoja.add(QString::fromUtf8(c.rotulo), e);
        ui::enterAsTab(this, e);
    }
    auto *btnGravaLoja = botao(loja, QStringLiteral("btnGravaLoja"), QStringLiteral("Gravar &Loja"));
    connect(btnGravaLoja, &QPushButton::clicked, this, [this] { ui::runCommand([this] { gravaLoja(); }); });
    auto *colunaLoja = new QVBoxLayout(loja);
    colunaLoja->addLayout(gradeLoja);
    colunaLoja->addWidget(btnGravaLoja, 0, Qt::AlignLeft);
    colunaLoja->addStretch();
    paginas->addTab(loja, QStringLiteral("Dados da Loja"));

    // The applications of the payment conditions.
    auto *aplicacoes = new QWidget;
    lstAplicacoes = new QListWidget(aplicacoes);
    lstAplicacoes->setObjectName(QStringLiteral("lstAplicacoes"));
    lstAplicacoes->setFixedWidth(260);
    edtAplicacao = caixa(aplicacoes, QStringLiteral("edtAplicacao"), 15);
    auto *btnIncluiAplicacao = botao(aplicacoes, QStringLiteral("btnIncluiAplicacao"), QStringLiteral("&Incluir"));
    auto *btnAlteraAplicacao = botao(aplicacoes, QStringLiteral("btnAlteraAplicacao"), QStringLiteral("&Alterar"));
    auto *btnExcluiAplicacao = botao(aplicacoes, QStringLiteral("btnExcluiAplicacao"), QStringLiteral("E&xcluir"));
    connect(btnIncluiAplicacao, &QPushButton::clicked, this, [this] { ui::runCommand([this] { gravaAplicacao(true); }); });
    connect(btnAlteraAplicacao, &QPushButton::clicked, this, [this] { ui::runCommand([this] { gravaAplicacao(false); }); });
    connect(btnExcluiAplicacao, &QPushButton::clicked, this, [this] { ui::runCommand([this] { excluiAplicacao(); }); });
    // Picking an application copies its name into the edit box, so Alterar starts from the current
    // text and Incluir can reuse it.
    connect(lstAplicacoes, &QListWidget::currentTextChanged, edtAplicacao, &QLineEdit::setText);
    auto *ladoAplicacao = new QVBoxLayout;
    ladoAplicacao->addWidget(new QLabel(QStringLiteral("Aplicação (usada pelas condições de pagamento)"), aplicacoes));
    ladoAplicacao->addWidget(edtAplicacao);
    auto *botoesAplicacao = new QHBoxLayout;
    for (QPushButton *b : {btnIncluiAplicacao, btnAlteraAplicacao, btnExcluiAplicacao})
        botoesAplicacao->addWidget(b);
    ladoAplicacao->addLayout(botoesAplicacao);
    ladoAplicacao->addStretch();
    auto *linhaAplicacoes = new QHBoxLayout(aplicacoes);
    linhaAplicacoes->addWidget(lstAplicacoes);
    linhaAplicacoes->addLayout(ladoAplicacao, 1);
    paginas->addTab(aplicacoes, QStringLiteral("Aplicações"));

    auto *linha = new QHBoxLayout(pagina);
    linha->addWidget(lstUsuarios);
    linha->addWidget(paginas, 1);
    setPagina(pagina);
    // The tab order runs from the user list through the first page; the other two pages keep Qt's
    // default order.
    QWidget *anterior = lstUsuarios;
    for (QWidget *w : std::initializer_list<QWidget *>{edtNome, edtSenha, edtConfirmacao, cboFuncionario, chkAlteraEstoque, chkPrecoCusto,
                                                       chkGrafico, chkGraficoInicio, btnCopiar, cboCopiar, grdDireitos}) {
        setTabOrder(anterior, w);
        anterior = w;
    }

    // A negative row means no current item and is ignored. carregaUsuarios and novo block this
    // signal and show the user themselves, so each user is read only once.
    connect(lstUsuarios, &QListWidget::currentRowChanged, this, [this](int linha) {
        if (linha < 0)
            return;
        ui::runCommand([this, linha] { mostraUsuario(LeUsuario(DM->MyConnection1, lstUsuarios->item(linha)->data(Qt::UserRole))); });
    });
    // The initial load selects the signed-in user, whose Codigo TfrmLogin::entrada left in
    // tbsetup_i.
    ui::runCommand([this] {
        carregaUsuarios(DM->tbsetup_i->value("Codigo"));
        carregaLoja();
        carregaAplicacoes();
    });
    lstUsuarios->setFocus();
}

// Fills both the user list and the copy combo from one ListaUsuarios read. The row to show is
// found by comparing codes as integers; with no valid escolher, or no match, the first row is
// shown. For example, codes 3, 7 and 9 with escolher 7 select row 1. With duplicate codes, the
// last match wins.
void TFrmCadastroPermissoes::carregaUsuarios(const QVariant &escolher)
{
    const QList<UsuarioNaLista> usuarios = ListaUsuarios(DM->MyConnection1);
    // Signals are blocked so that clearing and refilling does not fire currentRowChanged and read
    // users one by one; the chosen user is shown explicitly at the end.
    const QSignalBlocker bloqueio(lstUsuarios);
    lstUsuarios->clear();
    cboCopiar->clear();
    int escolhido = 0;
    for (const UsuarioNaLista &u : usuarios) {
        auto *item = new QListWidgetItem(u.nome, lstUsuarios);
        item->setData(Qt::UserRole, u.codigo);
        cboCopiar->addItem(u.nome, u.codigo);
        if (escolher.isValid() && u.codigo.toInt() == escolher.toInt())
            escolhido = lstUsuarios->count() - 1;
    }
    // With no users at all, the form opens blank, as a new user.
    if (usuarios.isEmpty()) {
        novo();
        return;
    }
    lstUsuarios->setCurrentRow(escolhido);
    mostraUsuario(LeUsuario(DM->MyConnection1, lstUsuarios->item(escolhido)->data(Qt::UserRole)));
}

// m_atual keeps the record exactly as read; gravar takes its code from it and compares its rights
// against the edited ones.
void TFrmCadastroPermissoes::mostraUsuario(const UsuarioDoCadastro &u)
{
    m_atual = u;
    edtNome->setText(u.nome);
    // The password boxes are always cleared. For a stored user, the placeholder tells the manager
    // that leaving them blank keeps the current password.
    edtSenha->clear();
    edtConfirmacao->clear();
    edtSenha->setPlaceholderText(u.codigo.isValid() ? QStringLiteral("(sem alteração)") : QString());
    const int funcionario = cboFuncionario->findData(u.codigoFuncionario);
    // A missing employee code makes findData return -1; std::max turns that into index 0, the
    // blank entry.
    cboFuncionario->setCurrentIndex(std::max(0, funcionario));
    chkAlteraEstoque->setChecked(u.alteraEstoque);
    chkPrecoCusto->setChecked(u.vePrecoCusto);
    chkGrafico->setChecked(u.mostraGrafico);
    chkGraficoInicio->setChecked(u.graficoNoInicio);
    for (int g = 0; g < kPermissionGroups.size(); ++g)
        for (int p = 1; p <= kPosicoes; ++p)
            grdDireitos->item(g, p - 1)->setCheckState(u.tem(kPermissionGroups.at(g), p) ? Qt::Checked : Qt::Unchecked);
}

// Builds the record to save from the widgets. The code comes from m_atual, so a new user keeps an
// invalid code. The name is trimmed and upper-cased. Each group becomes eight S/N letters in
// position order; e.g. positions 1 and 3 checked give "SNSNNNNN". The password is not part of the
// result; gravar handles it on its own.
UsuarioDoCadastro TFrmCadastroPermissoes::usuarioDaTela() const
{
    UsuarioDoCadastro u;
    u.codigo = m_atual.codigo;
    u.nome = edtNome->text().trimmed().toUpper();
    u.codigoFuncionario = cboFuncionario->currentData().toString();
    u.alteraEstoque = chkAlteraEstoque->isChecked();
    u.vePrecoCusto = chkPrecoCusto->isChecked();
    u.mostraGrafico = chkGrafico->isChecked();
    u.graficoNoInicio = chkGraficoInicio->isChecked();
    for (int g = 0; g < kPermissionGroups.size(); ++g) {
        QString direitos;
        for (int p = 1; p <= kPosicoes; ++p)
            direitos += grdDireitos->item(g, p - 1)->checkState() == Qt::Checked ? QLatin1Char('S') : QLatin1Char('N');
        u.direitos << direitos;
    }
    return u;
}

// Builds a blank user with one "NNNNNNNN" string per group, the same shape usuarioDaTela produces.
// Its invalid code makes gravar treat it as new and require a password.
void TFrmCadastroPermissoes::novo()
{
    UsuarioDoCadastro u;
    for (int g = 0; g < kPermissionGroups.size(); ++g)
        u.direitos << QStringLiteral("NNNNNNNN");
    // Blocking signals keeps the deselection from firing currentRowChanged. m_atual is then
    // replaced by the blank record.
    const QSignalBlocker bloqueio(lstUsuarios);
    lstUsuarios->clearSelection();
    lstUsuarios->setCurrentRow(-1);
    mostraUsuario(u);
    paginas->setCurrentIndex(0);
    edtNome->setFocus();
}

// Validates and stores the user on screen, then reloads the list on the saved code, which also
// refreshes m_atual from the database.
void TFrmCadastroPermissoes::gravar()
{
    const UsuarioDoCadastro u = usuarioDaTela();
    std::optional<QString> senha;
    // A password is checked and sent only if either box was typed in or the user is new. Otherwise
    // senha stays empty and GravaUsuario receives no new password.
    if (!edtSenha->text().isEmpty() || !edtConfirmacao->text().isEmpty() || !u.codigo.isValid()) {
        try {
            ValidaSenha(edtSenha->text(), edtConfirmacao->text());
        } catch (const RuleError &) {
            edtSenha->setFocus();
            edtSenha->selectAll();
            throw;
        }
        senha = edtSenha->text();
    }
    // The signed-in user's own rights taken away: asked first.
    if (u.codigo.isValid() && u.codigo.toInt() == DM->tbsetup_i->value("Codigo").toInt()) {
        const QStringList retirados = DireitosRetirados(m_atual, u);
        if (!retirados.isEmpty()
            && !ui::messages().confirm(QStringLiteral("Atenção"), QStringLiteral("Você está retirando direitos do seu próprio usuário (%1). Continuar ?")
                                                                      .arg(retirados.join(QStringLiteral(", ")))))
            return;
    }
    const QVariant codigo = GravaUsuario(DM->MyConnection1, u, senha);
    carregaUsuarios(codigo);
    ui::showMessage(QStringLiteral("Usuário %1 gravado !!!").arg(u.nome));
}

// A blank or new form has an invalid code and is refused. Deleting the signed-in user gets a
// stronger question. After deleting, the list reloads with no choice, so its first user is shown.
void TFrmCadastroPermissoes::excluir()
{
    if (!m_atual.codigo.isValid())
        throw RuleError(QStringLiteral("Escolha o usuário na lista !!!"));
    const bool proprio = m_atual.codigo.toInt() == DM->tbsetup_i->value("Codigo").toInt();
    const QString pergunta = proprio ? QStringLiteral("Excluir o seu próprio usuário %1 ? Você não poderá mais entrar com ele.").arg(m_atual.nome)
                                     : QStringLiteral("Excluir o usuário %1 ?").arg(m_atual.nome);
    if (!ui::messages().confirm(QStringLiteral("Excluir"), pergunta))
        return;
    ExcluiUsuario(DM->MyConnection1, m_atual.codigo);
    carregaUsuarios();
}

// currentIndex is negative only when the combo is empty. The source user is read fresh from the
// database. Only the grid changes; name, password, employee and flags stay as they are.
void TFrmCadastroPermissoes::copiaDireitos()
{
    if (cboCopiar->currentIndex() < 0)
        throw RuleError(QStringLiteral("Escolha o usuário de quem copiar os direitos !!!"));
    const UsuarioDoCadastro origem = LeUsuario(DM->MyConnection1, cboCopiar->currentData());
    for (int g = 0; g < kPermissionGroups.size(); ++g)
        for (int p = 1; p <= kPosicoes; ++p)
            grdDireitos->item(g, p - 1)->setCheckState(origem.tem(kPermissionGroups.at(g), p) ? Qt::Checked : Qt::Unchecked);
}

// Sets all eight position cells of the row, including the "(sem uso)" ones. The action columns are
// left untouched.
void TFrmCadastroPermissoes::marcaGrupo(int linha, bool marcado)
{
    for (int p = 0; p < kPosicoes; ++p)
        grdDireitos->item(linha, p)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
}

// Reads the row with the lowest Controle, the same row gravaLoja later updates. If the table has
// no rows, every box is cleared. Value i belongs to column i because both come from kCamposDaLoja.
void TFrmCadastroPermissoes::carregaLoja()
{
    QStringList colunas;
    for (const CampoDaLoja &c : kCamposDaLoja)
        colunas << QLatin1String(c.coluna);
    QSqlQuery q = DM->MyConnection1.execute(QStringLiteral("SELECT %1 FROM configuracao ORDER BY Controle LIMIT 1").arg(colunas.join(QStringLiteral(", "))));
    const bool tem = q.next();
    for (int i = 0; i < colunas.size(); ++i)
        m_loja.value(colunas.at(i))->setText(tem ? q.value(i).toString() : QString());
}

// The store name is required. All fields are stored trimmed, and each column becomes a named
// parameter of the same name, e.g. :Cidade.
void TFrmCadastroPermissoes::gravaLoja()
{
    if (m_loja.value(QStringLiteral("Nome"))->text().trimmed().isEmpty()) {
        m_loja.value(QStringLiteral("Nome"))->setFocus();
        throw RuleError(QStringLiteral("Informe o nome da loja !!!"));
    }
    QVariantMap params;
    QStringList atribuicoes, colunas, valores;
    for (const CampoDaLoja &c : kCamposDaLoja) {
        const QString coluna = QLatin1String(c.coluna);
        const QString texto = m_loja.value(coluna)->text().trimmed();
        QVariant valor = texto;
        // The two numeric fields are parsed in the current locale, so with a comma decimal
        // separator "2,5" gives 2.5. Empty text is stored as 0.0; text that does not parse, or a
        // negative number, is refused with the box focused.
        if (coluna == QLatin1String("diascarencia") || coluna == QLatin1String("multaatraso")) {
            bool ok = texto.isEmpty();
            const double numero = QLocale().toDouble(texto, &ok);
            if (!texto.isEmpty() && (!ok || numero < 0)) {
                m_loja.value(coluna)->setFocus();
                throw RuleError(QStringLiteral("Valor inválido"));
            }
            valor = texto.isEmpty() ? 0.0 : numero;
        }
        params.insert(coluna, valor);
        atribuicoes << QStringLiteral("%1 = :%1").arg(coluna);
        colunas << coluna;
        valores << QLatin1Char(':') + coluna;
    }
    data::Connection &c = DM->MyConnection1;
    // With no row in configuracao, MIN returns NULL and a new row is inserted. Otherwise the row
    // with the lowest Controle is updated, matching what carregaLoja shows.
    const QVariant controle = c.scalar(QStringLiteral("SELECT MIN(Controle) FROM configuracao"));
    if (controle.isNull() || !controle.isValid()) {
        c.execute(QStringLiteral("INSERT INTO configuracao (%1) VALUES (%2)").arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))), params);
    } else {
        // :controle is added only for the UPDATE; the INSERT uses just the field parameters.
        params.insert(QStringLiteral("controle"), controle);
        c.execute(QStringLiteral("UPDATE configuracao SET %1 WHERE Controle = :controle").arg(atribuicoes.join(QStringLiteral(", "))), params);
    }
    ui::showMessage(QStringLiteral("Dados da loja gravados !!!"));
}

void TFrmCadastroPermissoes::carregaAplicacoes()
{
    lstAplicacoes->clear();
    // Each item keeps the application's id under Qt::UserRole, which Alterar and Excluir send
    // back.
    for (const Aplicacao &a : ListaAplicacoes(DM->MyConnection1)) {
        auto *item = new QListWidgetItem(a.nome, lstAplicacoes);
        item->setData(Qt::UserRole, a.id);
    }
}

// Incluir passes an invalid id and Alterar the selected item's id. The name goes as typed in the
// box, which caixa forces to upper case. The list is reloaded afterwards, so the selection is
// lost.
void TFrmCadastroPermissoes::gravaAplicacao(bool nova)
{
    QVariant id;
    if (!nova) {
        if (!lstAplicacoes->currentItem())
            throw RuleError(QStringLiteral("Escolha a aplicação na lista !!!"));
        id = lstAplicacoes->currentItem()->data(Qt::UserRole);
    }
    GravaAplicacao(DM->MyConnection1, id, edtAplicacao->text());
    carregaAplicacoes();
}

// Needs a selected item. The question names it, and the item's id under Qt::UserRole is what gets
// deleted.
void TFrmCadastroPermissoes::excluiAplicacao()
{
    if (!lstAplicacoes->currentItem())
        throw RuleError(QStringLiteral("Escolha a aplicação na lista !!!"));
    if (!ui::messages().confirm(QStringLiteral("Excluir"), QStringLiteral("Excluir a aplicação %1 ?").arg(lstAplicacoes->currentItem()->text())))
        return;
    ExcluiAplicacao(DM->MyConnection1, lstAplicacoes->currentItem()->data(Qt::UserRole));
    carregaAplicacoes();
}
