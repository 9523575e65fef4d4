/*
 * Builds and runs the program's main window. The constructor lays out the menus, the strip of
 * large buttons and the left information panel, registering every menu item and button as a named
 * command in m_comandos with its permission group, position and action; executa is the one path
 * that runs them. create runs the start-up steps, showEvent posts the sign-in once, and a
 * one-second timer refreshes the idle labels and closes the window after an hour idle. Every way
 * out goes through mostraSair, whose m_saindo flag also stops the sign-in and the idle close.
 */
#include "shell/uPrincipal.h"
#include "backup/CopiaSeguranca.h"
#include "app/uDM.h"
#include "common/Funcoes.h"
#include "common/Icones.h"
#include "common/Janelas.h"
#include "common/Permissao.h"
#include "common/UsuarioAtual.h"
#include "platform/core/SilentAbort.h"
#include "platform/system/Clock.h"
#include "platform/system/IdleTime.h"
#include "platform/system/MemoryTrim.h"
#include "platform/system/SiblingPrograms.h"
#include "platform/ui/Command.h"
#include "platform/ui/MessageService.h"
#include "finance/ContasFixas.h"
#include "shell/InicioDoDia.h"
#include "shell/EmailAbertura.h"
#include "common/Launcher.h"
#include "shell/uSair.h"
#include "shell/uSobre.h"
#include "signin/Autenticacao.h"
#include "signin/uLogin.h"
#include <QApplication>
#include <QCloseEvent>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QShortcut>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// Global pointer to the main window; the destructor clears it only while it still points at that
// window.
TfrmPrincipal *frmPrincipal = nullptr;

namespace {
const char kVersao[] = "QOX SISTEMAS - LOJA VERSÃO 27-01-2024 / 19:30";
}

TfrmPrincipal::TfrmPrincipal(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("TfrmPrincipal"));
    setWindowTitle(QStringLiteral("LOJA "));
    // Minimize and close buttons, but no maximize button.
    setWindowFlags(Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint);
    setStyleSheet(QStringLiteral("TfrmPrincipal { background: white; }"));
    // Kept as members, so signIn and mostraSair end the program and open the exit window through
    // them.
    encerraPrograma = [] { QApplication::exit(0); };
    abreSair = [this] {
        // Created on the stack and shown modally through the message service, so it is destroyed
        // once the window closes.
        TfrmSair sair(this);
        ui::messages().execModal(sair);
    };
    buildMenus();
    buildButtons();
    buildPanel();
    statusBar()->hide();

    // F1 from anywhere in the window.
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    // Window context: F1 works with focus in any widget of this window.
    f1->setContext(Qt::WindowShortcut);
    // Runs through executa, like the menu item of the same name, which has no permission group.
    connect(f1, &QShortcut::activated, this, [this] { executa(QStringLiteral("mnuConsultaProdutos")); });

    tmrOcioso = new QTimer(this);
    tmrOcioso->setObjectName(QStringLiteral("tmrOcioso"));
    // Fires once a second, since the idle labels count in seconds.
    tmrOcioso->setInterval(1000);
    connect(tmrOcioso, &QTimer::timeout, this, &TfrmPrincipal::verificaOcioso);
    tmrOcioso->start();
}

TfrmPrincipal::~TfrmPrincipal()
{
    if (frmPrincipal == this)
        frmPrincipal = nullptr;
}

QString TfrmPrincipal::nomeDiaSemana(const QDate &date)
{
    static const char *const names[] = {"Domingo",      "Segunda-feira", "Terça-feira", "Quarta-feira",
                                        "Quinta-feira", "Sexta-feira",   "Sábado"};
    // QDate::dayOfWeek gives 1 for Monday through 7 for Sunday; the remainder by 7 maps Sunday to
    // 0, "Domingo", and Monday to 1, "Segunda-feira".
    return QString::fromUtf8(names[date.dayOfWeek() % 7]);
}

// ---------------------------------------------------------------- layout

QAction *TfrmPrincipal::addItem(QMenu *menu, const QString &nome, const QString &caption, const QString &grupo,
                                int posicao, std::function<void()> acao)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(nome);
    // Kept by name for item(); the object name is also the command's key.
    m_items.insert(nome, action);
    // Registers the item's command under the action's name, so executa finds it by that name.
    addCommand(nome, grupo, posicao, std::move(acao));
    // nome is captured by value; the click never runs the action directly, so the command's
    // permission check always applies.
    connect(action, &QAction::triggered, this, [this, nome] { executa(nome); });
    return action;
}

void TfrmPrincipal::addCommand(const QString &nome, const QString &grupo, int posicao, std::function<void()> acao)
{
    // insert replaces any command already under that name.
    m_comandos.insert(nome, {grupo, posicao, std::move(acao)});
}

void TfrmPrincipal::launch(const QString &file, const QString &displayName)
{
    // Starts the sibling program with the signed-in user's name and a name to show.
    Executa(file, usuario::nome(), displayName);
}

void TfrmPrincipal::openWindow(const QString &className, bool trim)
{
    // Trims memory only when the window opened and trim is true; the correction and reprint items
    // pass false.
    if (janelas::open(className) && trim)
        sys::trimMemory();
}

bool TfrmPrincipal::executa(const QString &nome)
{
    const auto it = m_comandos.constFind(nome);
    // An unknown name runs nothing and returns false.
    if (it == m_comandos.constEnd())
        return false;
    // A copy: a command may rebuild the table while it runs.
    const Comando comando = *it; // NOLINT(performance-unnecessary-copy-initialization)
    // Returns what ui::runCommand reports for the run.
    return ui::runCommand([&comando] {
        // An empty group skips the permission check; otherwise VerificaPermissao runs with the
        // group's rights and the position before the action.
        if (!comando.grupo.isEmpty())
            VerificaPermissao(permissoes::get(comando.grupo), comando.posicao);
        // A command registered without an action only checks permission.
        if (comando.acao)
            comando.acao();
    });
}

QAction *TfrmPrincipal::item(const QString &nome) const
{
    return m_items.value(nome);
}

QToolButton *TfrmPrincipal::botao(const QString &nome) const
{
    return m_buttons.value(nome);
}

void TfrmPrincipal::buildMenus()
{
    QMenuBar *bar = menuBar();
    const auto none = std::function<void()>();

    QMenu *arquivo = bar->addMenu(QStringLiteral("&Arquivo"));
    arquivo->setObjectName(QStringLiteral("mnuArquivo"));
    addItem(arquivo, QStringLiteral("mnuCadastroCliente"), QStringLiteral("Cadastro de &Cliente"), QStringLiteral("CLI"), 1,
            [this] { launch(QStringLiteral("CadastroCliente.exe"), QStringLiteral("Cadastro de Cliente")); });
    addItem(arquivo, QStringLiteral("mnuCadastroFuncionario"), QStringLiteral("Cadastro de Funcionário"), QStringLiteral("FUN"), 1,
            [this] { openWindow(QStringLiteral("TfrmFuncionario")); });
    addItem(arquivo, QStringLiteral("mnuCadastroFilial"), QStringLiteral("Cadastro de Filial"), QStringLiteral("FIL"), 1,
            [this] { openWindow(QStringLiteral("TFrmFilial")); });
    addItem(arquivo, QStringLiteral("mnuCadastroFornecedor"), QStringLiteral("Cadastro de Fornecedor"), QStringLiteral("FOR_"), 1,
            [this] { launch(QStringLiteral("CadastroFornecedor.exe"), QStringLiteral("Cadastro de Fornecedor")); });
    // Called with three arguments, so it has no group and no action: choosing it runs nothing.
    addItem(arquivo, QStringLiteral("mnuCadastroVeiculos"), QStringLiteral("Cadastro de Veiculos"));

    QMenu *produtos = arquivo->addMenu(QStringLiteral("Manutenção de Produtos"));
    produtos->setObjectName(QStringLiteral("mnuManutencaoProdutos"));
    addItem(produtos, QStringLiteral("mnuProdutoCadastro"), QStringLiteral("Cadastro, Manutenção e Relatorios"),
            QStringLiteral("PRO"), 1, [this] { launch(QStringLiteral("CadastroProduto.exe"), QStringLiteral("Cadastro de Produtos")); });
    addItem(produtos, QStringLiteral("mnuAliquota"), QStringLiteral("Aliquota"), QStringLiteral("PRO"), 1,
            [this] { openWindow(QStringLiteral("TFrmTabela")); });
    addItem(produtos, QStringLiteral("mnuEntrada"), QStringLiteral("Cadastro e Manuteção Entrada"));
    addItem(produtos, QStringLiteral("mnuOrcamento"), QStringLiteral("Orçamento "));
    // Hidden items stay registered, so executa still runs them by name.
    addItem(produtos, QStringLiteral("mnuSubGrupo"), QStringLiteral("SubGrupo"))->setVisible(false);
    addItem(produtos, QStringLiteral("mnuGrupo"), QStringLiteral("Grupo"))->setVisible(false);
    // Hidden; mnuTransferencias in Utilitários opens the same window with the same group and
    // position.
    addItem(produtos, QStringLiteral("mnuTransferenciaLojas"), QStringLiteral("Transferencia de Produtos P/Lojas"),
            QStringLiteral("UTI"), 4, [this] { openWindow(QStringLiteral("TFrmTransferencia01")); })
        ->setVisible(false);

    QMenu *financeira = arquivo->addMenu(QStringLiteral("Manutenção Financeira"));
    financeira->setObjectName(QStringLiteral("mnuManutencaoFinanceira"));
    // Each call adds a submenu under Manutenção Financeira and returns it for addItem.
    auto sub = [financeira](const QString &caption) { return financeira->addMenu(caption); };
    addItem(sub(QStringLiteral("Fornecedor")), QStringLiteral("mnuFinFornecedor"), QStringLiteral("Cadastro e Manutenção"));
    addItem(sub(QStringLiteral("Contas a Receber")), QStringLiteral("mnuContasReceber"),
            QStringLiteral("Cadastro, Manutenção, Relatorio, Refinanciamento, e Baixa"), QStringLiteral("BAI"), 1,
            [this] { launch(QStringLiteral("CadastroReceber.exe"), QStringLiteral("Contas a Receber")); });
    addItem(sub(QStringLiteral("Contas a Pagar")), QStringLiteral("mnuContasPagar"),
            QStringLiteral("Cadastro , Manutenção, Baixa e Relatorios"), QStringLiteral("TSF"), 1,
            [this] { launch(QStringLiteral("CadastroPagar.exe"), QStringLiteral("Contas a Pagar")); });
    QMenu *cartao = sub(QStringLiteral("Cartão"));
    addItem(cartao, QStringLiteral("mnuCartao"), QStringLiteral("Cadastro e Manutenção"), QStringLiteral("CMOC"), 1,
            [this] { openWindow(QStringLiteral("TfrmCarto")); });
    addItem(cartao, QStringLiteral("mnuTipoCartao"), QStringLiteral("Tipo"), QStringLiteral("TCO"), 1,
            [this] { openWindow(QStringLiteral("TfrmTipoCartao")); });
    addItem(sub(QStringLiteral("Caixa")), QStringLiteral("mnuFinCaixa"), QStringLiteral("Cadastro e Manutenção"));
    addItem(sub(QStringLiteral("Condições de Pagamento")), QStringLiteral("mnuCondicoes"), QStringLiteral("Cadastro e Manutenção"),
            QStringLiteral("CPG"), 1, [this] { openWindow(QStringLiteral("TfrmParcelas")); });
    addItem(sub(QStringLiteral("Cheque Empresa")), QStringLiteral("mnuChequeEmpresa"), QStringLiteral("Cadastro e Manutenção"),
            QStringLiteral("CHQ"), 1, [this] { openWindow(QStringLiteral("TFrmChequeEmpresa")); });
    addItem(sub(QStringLiteral("Central de Custo")), QStringLiteral("mnuCentralCusto"), QStringLiteral("Cadastro e Manutenção"));
    // Empty group and position 0: the window opens with no permission check.
    addItem(sub(QStringLiteral("Cheque Cliente")), QStringLiteral("mnuChequeCliente"), QStringLiteral("Cadastro e Manutenção"), {},
            0, [this] { openWindow(QStringLiteral("TFrmChequeCliente")); });
    addItem(sub(QStringLiteral("Conta Corrente")), QStringLiteral("mnuContaCorrente"), QStringLiteral("Cadastro e Manutenção"), {},
            0, [this] { openWindow(QStringLiteral("TFrmContaCorrente")); });
    addItem(sub(QStringLiteral("Conta")), QStringLiteral("mnuConta"), QStringLiteral("Cadastro de Manutenção"), {}, 0,
            [this] { openWindow(QStringLiteral("TFrmConta")); });
    addItem(financeira, QStringLiteral("mnuEncontroContas"), QStringLiteral("Encontro de Contas"))->setVisible(false);
    arquivo->addSeparator();
    // Clicks the button, so leaving by this item takes btnSair's command; the button is made in
    // buildButtons, which the constructor runs right after this method.
    addItem(arquivo, QStringLiteral("mnuSair"), QStringLiteral("Sai&r                              Alt+F4"), {}, 0,
            [this] { botao(QStringLiteral("btnSair"))->click(); });

    // "&Relatorios": a menu bar item without sub-items.
    QAction *relatorios = bar->addAction(QStringLiteral("&Relatorios"));
    relatorios->setObjectName(QStringLiteral("mnuRelatorios"));
    m_items.insert(relatorios->objectName(), relatorios);
    // Registered by hand because addItem needs a menu; the check on group ORC, position 1, comes
    // before the window opens.
    addCommand(relatorios->objectName(), QStringLiteral("ORC"), 1,
               [this] { openWindow(QStringLiteral("TfrmSaida10ParcelaSEntrada")); });
    connect(relatorios, &QAction::triggered, this, [this] { executa(QStringLiteral("mnuRelatorios")); });

    QMenu *utilitarios = bar->addMenu(QStringLiteral("&Utilitários"));
    utilitarios->setObjectName(QStringLiteral("mnuUtilitarios"));
    // No action: the command is a permission check on group UTI, position 1, alone.
    addCommand(QStringLiteral("mnuUtilitarios"), QStringLiteral("UTI"), 1, {});
    connect(utilitarios, &QMenu::aboutToShow, this, [this, utilitarios] {
        // When executa returns false, the menu is closed just after it opens; the close is posted
        // with a zero timer instead of being made inside aboutToShow.
        if (!executa(QStringLiteral("mnuUtilitarios")))
            QTimer::singleShot(0, utilitarios, &QMenu::close);
    });
    // Group UTI, position 2, is checked before the permission program starts.
    addItem(utilitarios, QStringLiteral("mnuPermissoes"), QStringLiteral("&Permissões"), QStringLiteral("UTI"), 2, [this] {
        launch(QStringLiteral("CadastroPermissoes.exe"), QStringLiteral("Cadastro e Manutenção Permissões"));
        // The program may have changed this user's rights: read them again before checking.
        CarregaPermissoes(DM->MyConnection1, DM->tbsetup_i->value("Codigo"));
        // After reloading, group UTI, position 1, is checked again, the same check that guards
        // opening the menu.
        VerificaPermissao(permissoes::get(QStringLiteral("UTI")), 1);
    });
    addItem(utilitarios, QStringLiteral("mnuCalculadora"), QStringLiteral("&Calculadora"), {}, 0, [this] { calculadora(); });
    addItem(utilitarios, QStringLiteral("mnuCalendario"), QStringLiteral("Ca&lendário"), {}, 0, [this] {
        TFrmCalendario calendario(this);
        ui::messages().execModal(calendario);
        // Runs after the calendar has closed.
        sys::trimMemory();
    });
    addItem(utilitarios, QStringLiteral("mnuCancelamentoVendas"), QStringLiteral("Cancelamento de &Vendas"), QStringLiteral("UTI"), 2,
            [this] { launch(QStringLiteral("Cancelamento.exe"), QStringLiteral("Cancelamento de Saida")); });
    // The transfer window's own item is kept hidden; this visible one reaches it.
    addItem(utilitarios, QStringLiteral("mnuTransferencias"), QStringLiteral("&Transferências"), QStringLiteral("UTI"), 4,
            [this] { openWindow(QStringLiteral("TFrmTransferencia01")); });
    for (const auto &[nome, caption] : QList<QPair<QString, QString>>{
             {QStringLiteral("mnuAlteracaoEstoque"), QStringLiteral("Alteração de &Estoque")},
             {QStringLiteral("mnuExportaDados"), QStringLiteral("Exporta da Dados")},
             {QStringLiteral("mnuEtiquetaBarras"), QStringLiteral("Gerar Etiqueta de Codigo de Barra")},
             {QStringLiteral("mnuCancelamentoEntrada"), QStringLiteral("Cancelamento de Entrada de Nota")},
             {QStringLiteral("mnuRelatorioFiscal"), QStringLiteral("Relatorio Para Fiscal")}})
        addItem(utilitarios, nome, caption);
    addItem(utilitarios, QStringLiteral("mnuTrocaProdutos"), QStringLiteral("&Troca de Produtos"), QStringLiteral("UTI"), 6,
            [this] { openWindow(QStringLiteral("TFrmDevolucao")); });
    QMenu *precos = utilitarios->addMenu(QStringLiteral("Atualização de Preços"));
    addItem(precos, QStringLiteral("mnuAlteracaoGeral"), QStringLiteral("Geral/Margem"), {}, 0,
            [this] { openWindow(QStringLiteral("TFrmAlteracaoGeral")); });
    addItem(utilitarios, QStringLiteral("mnuCorrecao"), QStringLiteral("Correção"), {}, 0,
            [this] { openWindow(QStringLiteral("TFrmCorrigir03"), false); });
    addItem(utilitarios, QStringLiteral("mnuReimpressao"), QStringLiteral("Reimpressão de Notas"), {}, 0,
            [this] { openWindow(QStringLiteral("TFrmReimprimir"), false); });
    addItem(utilitarios, QStringLiteral("mnuCorrigirBase"), QStringLiteral("Corrigir Base de Dados "), {}, 0,
            [this] { openWindow(QStringLiteral("TFrmCorrigirReceber")); });

    QMenu *exibir = bar->addMenu(QStringLiteral("E&xibir"));
    exibir->setObjectName(QStringLiteral("mnuExibir"));
    QAction *status = addItem(exibir, QStringLiteral("mnuBarraStatus"), QStringLiteral("Barra de &Status"));
    status->setCheckable(true);
    status->setChecked(true);

    QAction *consulta = bar->addAction(QStringLiteral("F1- Consulta de Produtos"));
    consulta->setObjectName(QStringLiteral("mnuConsultaProdutos"));
    m_items.insert(consulta->objectName(), consulta);
    // Empty group: the product lookup opens with no permission check, whether from F1, this item
    // or a direct executa call.
    addCommand(consulta->objectName(), {}, 0, [this] { openWindow(QStringLiteral("TFrmL_ProdutoP")); });
    connect(consulta, &QAction::triggered, this, [this] { executa(QStringLiteral("mnuConsultaProdutos")); });

    QAction *sobre = bar->addAction(QStringLiteral("&Sobre"));
    sobre->setObjectName(QStringLiteral("mnuSobre"));
    m_items.insert(sobre->objectName(), sobre);
    // The About window is modal and local; memory is trimmed after it closes.
    addCommand(sobre->objectName(), {}, 0, [this] {
        TFrmSobre janela(this);
        ui::messages().execModal(janela);
        sys::trimMemory();
    });
    connect(sobre, &QAction::triggered, this, [this] { executa(QStringLiteral("mnuSobre")); });

    // The second "&Relatórios" menu is never visible; two of its items work.
    QMenu *ocultos = bar->addMenu(QStringLiteral("&Relatórios"));
    ocultos->setObjectName(QStringLiteral("mnuRelatoriosOcultos"));
    ocultos->menuAction()->setVisible(false);
    // Empty submenus, which cannot be reached because the whole menu is hidden.
    for (const char *caption : {"Entrada", "Contas a Receber", "Orçamento", "Cheques", "Transferências"})
        ocultos->addMenu(QString::fromUtf8(caption));
    QMenu *caixa = ocultos->addMenu(QStringLiteral("Cai&xa"));
    addItem(caixa, QStringLiteral("mnuCaixaDiario"), QStringLiteral("Diário"), {}, 0,
            [this] { openWindow(QStringLiteral("TRptCaixaNovo")); });
    QMenu *revelacao = ocultos->addMenu(QStringLiteral("Revelação"));
    // No group and no action.
    addItem(revelacao, QStringLiteral("mnuRevelacaoServico"), QStringLiteral("Por Serviço no Período"));
}

void TfrmPrincipal::buildButtons()
{
    auto *strip = new QToolBar(QStringLiteral("Botões"), this);
    strip->setObjectName(QStringLiteral("tbrBotoes"));
    strip->setMovable(false);
    strip->setIconSize(QSize(32, 32));
    strip->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    addToolBar(Qt::TopToolBarArea, strip);

    // Name, caption and icon are character literals, turned into QString in the loop below.
    struct Button
    {
        const char *name;
        const char *caption;
        const char *icon;
        QString grupo;
        int posicao;
        std::function<void()> acao;
    };
    const QList<Button> buttons = {
        {"btnCliente", "&Cliente", "clientes", QStringLiteral("CLI"), 1,
         [this] { launch(QStringLiteral("CadastroCliente.exe"), QStringLiteral("Cadastro de Cliente")); }},
        {"btnModuloFiscal", "&Modulo Fiscal", "fiscal", {}, 0, {}},
        {"btnContasReceber", "Contas &Receber", "receber", QStringLiteral("BAI"), 1,
         [this] { launch(QStringLiteral("CadastroReceber.exe"), QStringLiteral("Contas a Receber")); }},
        {"btnFornecedor", "&Fornecedor", "fornecedor", QStringLiteral("FOR_"), 1,
         [this] { launch(QStringLiteral("CadastroFornecedor.exe"), QStringLiteral("Cadastro de Fornecedor")); }},
        {"btnCaixa", "Cai&xa", "caixa", QStringLiteral("CAI"), 1,
         [this] { launch(QStringLiteral("CadastroCaixa.exe"), QStringLiteral("Cadastro e Manutenção Caixa")); }},
        {"btnPagar", "&Pagar", "pagar", QStringLiteral("TSF"), 1,
         [this] { launch(QStringLiteral("CadastroPagar.exe"), QStringLiteral("Contas a Pagar")); }},
        {"btnSair", "&Sair", "sair", {}, 0, [this] { mostraSair(); }},
        {"btnDashboard", "&Dashboard", "dashboard", {}, 0, [this] { dashboard(); }},
        {"btnProdutoGeral", "Produto &Geral", "produtos", QStringLiteral("PRO"), 1,
         [this] { launch(QStringLiteral("CadastroProdutoNaoFiscal.exe"), QStringLiteral("Cadastro de Produtos Geral")); }},
        {"btnPonto", "Ponto Funcionario", "ponto", {}, 0, [this] { openWindow(QStringLiteral("TFrmPontootica")); }},
    };
    for (const Button &b : buttons) {
        auto *button = new QToolButton(strip);
        const QString name = QLatin1String(b.name);
        button->setObjectName(name);
        // Read as UTF-8; the & marks the Alt-key letter.
        button->setText(QString::fromUtf8(b.caption));
        button->setIcon(Icone(QLatin1String(b.icon)));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setMinimumWidth(96);
        strip->addWidget(button);
        m_buttons.insert(name, button);
        // Registered under the button's object name, the key that botao and executa use.
        addCommand(name, b.grupo, b.posicao, b.acao);
        // A click runs the command by name, with its permission check.
        connect(button, &QToolButton::clicked, this, [this, name] { executa(name); });
    }
    auto *hint = new QLabel(QStringLiteral("F1-Consultar Produtos"), strip);
    hint->setObjectName(QStringLiteral("lblF1"));
    hint->setStyleSheet(QStringLiteral("color: #1c3f94; font-weight: bold; padding-left: 16px;"));
    strip->addWidget(hint);

    // "&Modulo Fiscal": the left click does nothing; the right click opens its menu.
    QToolButton *fiscal = m_buttons.value(QStringLiteral("btnModuloFiscal"));
    fiscal->setToolTip(QStringLiteral("Click com Botão direito para Acessar o modulo Fiscal"));
    // With a custom policy, the button emits customContextMenuRequested instead of showing a
    // default menu.
    fiscal->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *menu = new QMenu(fiscal);
    menu->setObjectName(QStringLiteral("pmnModuloFiscal"));
    addItem(menu, QStringLiteral("mnuNfce"), QStringLiteral("NFC-e"), {}, 0, [this] { openWindow(QStringLiteral("TFrmNfce")); });
    addItem(menu, QStringLiteral("mnuNfe"), QStringLiteral("NF-e"), {}, 0, [this] { openWindow(QStringLiteral("TFrmNfe")); });
    menu->addSeparator();
    addItem(menu, QStringLiteral("mnuEntradaComNotas"), QStringLiteral("Entrada de Produtos com Nota Fiscal"), {}, 0,
            [this] { openWindow(QStringLiteral("TFrmEntradaComNotas")); });
    // Hidden but still registered.
    addItem(menu, QStringLiteral("mnuSaidaComNotas"), QStringLiteral("Saida de Produtos com Nota Fiscal"))->setVisible(false);
    connect(fiscal, &QToolButton::customContextMenuRequested, this,
            [fiscal, menu](const QPoint &at) { menu->popup(fiscal->mapToGlobal(at)); });
}

void TfrmPrincipal::buildPanel()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("pnlCentral"));
    central->setStyleSheet(QStringLiteral("#pnlCentral { background: white; }"));
    setCentralWidget(central);
    auto *left = new QGroupBox(central);
    left->setObjectName(QStringLiteral("pnlEsquerdo"));
    // The panel keeps this width, and the stretch added after it in the row takes the rest.
    left->setFixedWidth(330);
    left->setStyleSheet(QStringLiteral("#pnlEsquerdo { background: #eef3fb; border: 1px solid #b9c8e4; border-radius: 6px; }"));
    imgPainel = new QLabel(left);
    imgPainel->setObjectName(QStringLiteral("imgPainel"));
    imgPainel->setPixmap(Figura(QStringLiteral("computador"), 96));
    imgPainel->setAlignment(Qt::AlignCenter);
    auto *logo = new QLabel(QStringLiteral("QOX"), left);
    logo->setAlignment(Qt::AlignCenter);
    logo->setStyleSheet(QStringLiteral("font-size: 28pt; font-weight: bold; color: #1c3f94;"));

    // Each label is a word-wrapped child of the panel, so long texts wrap within its fixed width.
    auto label = [left](const char *name) {
        auto *l = new QLabel(left);
        l->setObjectName(QLatin1String(name));
        l->setWordWrap(true);
        return l;
    };
    lblVersao = label("lblVersao");
    lblVersao->setStyleSheet(QStringLiteral("font-weight: bold;"));
    lblLoja = label("lblLoja");
    lblLoja->setStyleSheet(QStringLiteral("font-weight: bold; color: #1c3f94;"));
    lblInativo = label("lblInativo");
    lblTempoEstimado = label("lblTempoEstimado");
    lblTempoRestante = label("lblTempoRestante");
    lblUsuario = label("lblUsuario");
    auto *info = new QVBoxLayout;
    for (QLabel *l : {lblVersao, lblLoja, lblInativo, lblTempoEstimado, lblTempoRestante, lblUsuario})
        info->addWidget(l);
    // Hidden; primeiroInicioDoDia sets it to the month's first day.
    dtpMes = new QDateEdit(left);
    dtpMes->setObjectName(QStringLiteral("dtpMes"));
    dtpMes->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpMes->hide();

    auto *panel = new QVBoxLayout(left);
    panel->addWidget(logo);
    panel->addWidget(imgPainel);
    panel->addLayout(info);
    panel->addStretch();
    auto *layout = new QHBoxLayout(central);
    layout->addWidget(left);
    layout->addStretch();
}

// ---------------------------------------------------------------- creation

void TfrmPrincipal::create()
{
    // The start-up steps run under ui::runCommand, like every command.
    ui::runCommand([this] { runCreationSteps(); });
}

void TfrmPrincipal::runCreationSteps()
{
    // The backup program starts hidden, without waiting (the data module's
    // one deferred start).
    DM->iniciaCopiaDeSeguranca();
    sys::trimMemory();
    const QDate today = sys::today();
    // Example: the 17th of a month gives the 1st of that month, the month used for the fixed
    // payables.
    m_primeiroDia = QDate(today.year(), today.month(), 1);
    // Title and labels of the store.
    const QString loja = DM->nomeLoja();
    setWindowTitle(QStringLiteral("LOJA ") + loja);
    lblVersao->setText(QString::fromUtf8(kVersao));
    lblLoja->setText(loja);
    // The Portuguese name of today, kept for MarcaPrimeiroInicioDoDia.
    m_diaSemana = nomeDiaSemana(today);
    // Every start leaves its record.
    RegistraInicio(DM->MyLoja, usuario::maquina());
    // Checked after the record is written, so a start ended by an open register still appears in
    // numerocaixaloja.
    if (caixaAberto())
        return; // the program is ending: the day's work waits for the next start
    primeiroInicioDoDia();
}

bool TfrmPrincipal::caixaAberto()
{
    // The start time in HH:mm form, used to find the shift.
    m_horaInicio = sys::timeOfDay().toString(QStringLiteral("HH:mm"));
    if (!CaixaDoTurnoAberto(DM->MyConnection1, m_horaInicio))
        return false;
    ui::messages().show(QStringLiteral("Qox Sistemas, Atenção !!!"), QStringLiteral("O Caixa não foi Fechado  !!!"),
                        ui::MessageIcon::Warning);
    // The register closing window opens first; the main window's close then goes through
    // closeEvent to mostraSair, which sets m_saindo and so makes a later signIn return at once.
    janelas::open(QStringLiteral("TFechamentoCaixa"));
    sys::trimMemory();
    close();
    return true;
}

void TfrmPrincipal::primeiroInicioDoDia()
{
    // The day is marked first: steps skipped today wait for the next day.
    if (!MarcaPrimeiroInicioDoDia(DM->MyLoja, m_diaSemana, usuario::maquina()))
        return;
    // Only the day's first start prunes old records.
    LimpaRegistrosAntigos(DM->MyLoja);
    // A sibling program that is missing is said and the day's work goes on:
    // the day is marked already, so a step skipped now would never run.
    const auto mesmoSemOPrograma = [](const std::function<void()> &passo) {
        // Only SilentAbort is swallowed; any other exception stops the remaining steps and reaches
        // the runCommand around create.
        try {
            passo();
        } catch (const SilentAbort &) {
        }
    };
    // The stock closing, where the store asks for it; the tax table always.
    if (DM->config().local.transferi == QLatin1String("S"))
        mesmoSemOPrograma([] { Executa(QStringLiteral("Fechamento.exe"), QString(), QStringLiteral("Fechamento de Estoque")); });
    sys::startDetached(QStringLiteral("ImportaIbpt.exe"));
    mesmoSemOPrograma([] { Executa(QStringLiteral("ImportaIbpt.exe"), QString(), QStringLiteral("Atualização Tabela Ipbt")); });
    // The month's recurring payables, once a month.
    dtpMes->setDate(m_primeiroDia);
    GeraContasFixas(DM->MyConnection1, DM->MyLoja, m_primeiroDia, usuario::maquina());
    // Sends only when DeveEnviarEmailAbertura allows it; a send error shows a message and the
    // start goes on.
    EnviaEmailAbertura(DM->nomeLoja());
}

// ---------------------------------------------------------------- showing and sign-in

void TfrmPrincipal::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // m_shown limits this to the first show; the zero timer lets the window finish showing before
    // the login dialog opens.
    if (!m_shown) {
        m_shown = true;
        QTimer::singleShot(0, this, &TfrmPrincipal::signIn);
    }
}

void TfrmPrincipal::signIn()
{
    // If exit is already under way, for example after caixaAberto closed the window, no login is
    // asked.
    if (m_saindo)
        return;
    const bool ok = ui::runCommand([this] {
        const int result = ui::messages().execModal(*frmLogin);
        sys::trimMemory();
        // Any result other than Accepted ends the program.
        if (result != QDialog::Accepted) {
            encerraPrograma();
            return;
        }
        // Rights are loaded for the setup row's Codigo before any command can check them.
        CarregaPermissoes(DM->MyConnection1, DM->tbsetup_i->value("Codigo"));
        // The day's automatic copy runs hidden; its failure is said here, at the next start.
        if (const std::optional<QString> falha = FalhaDaUltimaCopia(DM->MyLoja))
            ui::showWarning(QStringLiteral("Cópia de Segurança"), *falha);
        // Fills the labels at once instead of waiting for the next tick.
        verificaOcioso();
    });
    // When the run reports failure, the program ends as well.
    if (!ok)
        encerraPrograma();
}

// ---------------------------------------------------------------- commands

void TfrmPrincipal::dashboard()
{
    // Only a store configured with exactly "S" gets the dashboard; otherwise the button does
    // nothing.
    if (DM->config().local.mostraGrafico != QLatin1String("S"))
        return;
    // The user's name is compared in upper case.
    if (UsuarioVeDashboard(DM->MyConnection1, usuario::nome().toUpper())) {
        janelas::open(QStringLiteral("TFrmDascbord"));
        return;
    }
    ui::messages().show(QStringLiteral("Atenção"), QStringLiteral("Não tem acesso a este modulo  !!!"), ui::MessageIcon::Warning);
}

void TfrmPrincipal::calculadora()
{
    // Tried in this order; the first one found on the search path is started on its own and the
    // search stops.
    for (const char *program : {"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc"}) {
        const QString path = QStandardPaths::findExecutable(QLatin1String(program));
        if (!path.isEmpty()) {
            QProcess::startDetached(path, {});
            return;
        }
    }
    // Shown only when none of the programs was found.
    ui::showMessage(QStringLiteral("Calculadora não instalada"));
}

void TfrmPrincipal::mostraSair()
{
    if (m_saindo)
        return;
    // Set before the exit window opens, so a close or an idle timeout while it is open does not
    // open it again.
    m_saindo = true;
    abreSair();
    sys::trimMemory();
}

QMenu *TfrmPrincipal::createPopupMenu()
{
    return nullptr; // the strip of big buttons and the menu bar cannot be hidden
}

void TfrmPrincipal::closeEvent(QCloseEvent *event)
{
    // The main window always agrees to close, and the way out is the exit window.
    event->accept();
    if (m_saindo)
        return;
    imgPainel->hide();
    mostraSair();
}

// ---------------------------------------------------------------- idle timer

void TfrmPrincipal::verificaOcioso()
{
    // Seconds since the last user input, as sys::idleSeconds reports them.
    const int segundos = sys::idleSeconds();
    lblInativo->setText(QStringLiteral("Máquina inativa por ") + QString::number(segundos) + QStringLiteral(" segundos"));
    lblTempoEstimado->setText(QStringLiteral("Tempo Estimado 1 horas minutos para Fechar o Sistema"));
    // Example: 600 idle seconds shows 3000; past an hour the value goes negative.
    lblTempoRestante->setText(QStringLiteral("Tempo Restante ") + QString::number(3600 - segundos));
    // Opened from its own event: a modal window opened inside this timer's
    // slot would stop the timer (and the labels) while it is open.
    if (segundos >= 3600 && !m_saindo && !m_fechandoPorOcioso) {
        // Stops later ticks from posting more closes while this one waits.
        m_fechandoPorOcioso = true;
        QTimer::singleShot(0, this, [this] {
            // Cleared before close; close leads to mostraSair, whose m_saindo then keeps later
            // ticks from closing again.
            m_fechandoPorOcioso = false;
            close();
        });
    }
    QString usuarioAtual;
    // Guards against a missing data module and an unopened or empty setup table, in which case the
    // name is left blank.
    if (DM && DM->tbsetup_i->isOpen() && !DM->tbsetup_i->isEmpty())
        usuarioAtual = DM->tbsetup_i->text("USUARIO");
    lblUsuario->setText(QStringLiteral("Usuario ") + usuarioAtual);
}
