// Every command of the main window, and the toolbar buttons and Ctrl keys of
// the windows it opens, for each demo user: what the user meets.
#include "backup/uCadastroBackup.h"
#include "finance/uCadastroCaixa.h"
#include "finance/uCadastroPagar.h"
#include "finance/uCadastroReceber.h"
#include "movements/uCancelamento.h"
#include "movements/uFechamentoEstoque.h"
#include "registers/ProgramasDeCadastro.h"
#include "signin/uCadastroPermissoes.h"
#include "shell/uPrincipal.h"
#include "signin/ProgramaDaSuite.h"
#include "tests/support/ProgramaFixture.h"
#include <QAbstractButton>
#include <QAction>
#include <QTimer>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QLineEdit>

namespace {

// Fixture for the rights tests. Its SetUp sets two options, with the backup folder placed under
// the fixture's folder.
class DireitosTest : public ProgramaFixture
{
protected:
    void SetUp() override
    {
        ProgramaFixture::SetUp();
        configure(QStringLiteral("MOSTRAGRAFICO=S"), QStringLiteral("PASTABACKUP=") + folderPath() + QStringLiteral("/copias"));
        deixaParaOPrograma();
    }
    // What the last command showed: "negado" (the access-denied window),
    // "abre:<window>", "msg:<text>", or "nada".
    QString desfecho() const
    {
        // Order of precedence: the denial window wins even when other windows were also recorded,
        // then the first window opened, then the first message. For example, a command that shows
        // both TfrmAcessoNegado and another window yields "negado".
        if (messages->dialogs.contains(QStringLiteral("TfrmAcessoNegado")))
            return QStringLiteral("negado");
        if (!messages->dialogs.isEmpty())
            return QStringLiteral("abre:") + messages->dialogs.first();
        if (!messages->shown.isEmpty())
            return QStringLiteral("msg:") + messages->shown.first().text;
        return QStringLiteral("nada");
    }
    // Clears the three logs read by desfecho and the confirmations check. The window handlers stay
    // in place.
    void limpa()
    {
        messages->dialogs.clear();
        messages->shown.clear();
        messages->confirmations.clear();
    }
};

// One command of the main window with the exact outcome text expected for each demo user.
struct Comando
{
    const char *como;    // "menu:A|B" (clicked), "item:<objectName>" (a hidden item), "botao:<objectName>", "tecla:F1", "alt:<letter>"
    const char *caixa;   // outcome signed in as CAIXA
    const char *gerente; // outcome signed in as GERENTE
};

// Outcomes are compared verbatim, so trailing spaces in menu texts and double spaces in messages
// are part of the expected values.
const QList<Comando> kComandos = {
    {"menu:&Arquivo|Cadastro de &Cliente", "msg:Cadastro de Cliente não instalado", "msg:Cadastro de Cliente não instalado"},
    {"menu:&Arquivo|Cadastro de Funcionário", "negado", "abre:TfrmFuncionario"},
    {"menu:&Arquivo|Cadastro de Filial", "negado", "abre:TFrmFilial"},
    {"menu:&Arquivo|Cadastro de Fornecedor", "negado", "msg:Cadastro de Fornecedor não instalado"},
    {"menu:&Arquivo|Cadastro de Veiculos", "nada", "nada"},
    {"menu:&Arquivo|Manutenção de Produtos|Cadastro, Manutenção e Relatorios", "msg:Cadastro de Produtos não instalado",
     "msg:Cadastro de Produtos não instalado"},
    {"menu:&Arquivo|Manutenção de Produtos|Aliquota", "abre:TFrmTabela", "abre:TFrmTabela"},
    {"menu:&Arquivo|Manutenção de Produtos|Cadastro e Manuteção Entrada", "nada", "nada"},
    {"menu:&Arquivo|Manutenção de Produtos|Orçamento ", "nada", "nada"},
    {"menu:&Arquivo|Manutenção Financeira|Fornecedor|Cadastro e Manutenção", "nada", "nada"},
    {"menu:&Arquivo|Manutenção Financeira|Contas a Receber|Cadastro, Manutenção, Relatorio, Refinanciamento, e Baixa",
     "msg:Contas a Receber não instalado", "msg:Contas a Receber não instalado"},
    {"menu:&Arquivo|Manutenção Financeira|Contas a Pagar|Cadastro , Manutenção, Baixa e Relatorios", "negado",
     "msg:Contas a Pagar não instalado"},
    {"menu:&Arquivo|Manutenção Financeira|Cartão|Cadastro e Manutenção", "negado", "abre:TfrmCarto"},
    {"menu:&Arquivo|Manutenção Financeira|Cartão|Tipo", "negado", "abre:TfrmTipoCartao"},
    {"menu:&Arquivo|Manutenção Financeira|Caixa|Cadastro e Manutenção", "nada", "nada"},
    {"menu:&Arquivo|Manutenção Financeira|Condições de Pagamento|Cadastro e Manutenção", "negado", "abre:TfrmParcelas"},
    {"menu:&Arquivo|Manutenção Financeira|Cheque Empresa|Cadastro e Manutenção", "negado", "abre:TFrmChequeEmpresa"},
    {"menu:&Arquivo|Manutenção Financeira|Central de Custo|Cadastro e Manutenção", "nada", "nada"},
    {"menu:&Arquivo|Manutenção Financeira|Cheque Cliente|Cadastro e Manutenção", "abre:TFrmChequeCliente", "abre:TFrmChequeCliente"},
    {"menu:&Arquivo|Manutenção Financeira|Conta Corrente|Cadastro e Manutenção", "abre:TFrmContaCorrente", "abre:TFrmContaCorrente"},
    {"menu:&Arquivo|Manutenção Financeira|Conta|Cadastro de Manutenção", "abre:TFrmConta", "abre:TFrmConta"},
    {"menu:&Relatorios", "abre:TfrmSaida10ParcelaSEntrada", "abre:TfrmSaida10ParcelaSEntrada"},
    // Opening "&Utilitários" checks UTI 1 first: CAIXA never reaches its items.
    {"menu:&Utilitários|&Permissões", "negado", "msg:Cadastro e Manutenção Permissões não instalado"},
    {"menu:&Utilitários|Ca&lendário", "negado", "abre:TFrmCalendario"},
    {"menu:&Utilitários|Cancelamento de &Vendas", "negado", "msg:Cancelamento de Saida não instalado"},
    {"menu:&Utilitários|&Transferências", "negado", "abre:TFrmTransferencia01"},
    {"menu:&Utilitários|Alteração de &Estoque", "negado", "nada"},
    {"menu:&Utilitários|&Troca de Produtos", "negado", "abre:TFrmDevolucao"},
    {"menu:&Utilitários|Atualização de Preços|Geral/Margem", "negado", "abre:TFrmAlteracaoGeral"},
    {"menu:&Utilitários|Correção", "negado", "abre:TFrmCorrigir03"},
    {"menu:&Utilitários|Reimpressão de Notas", "negado", "abre:TFrmReimprimir"},
    {"menu:&Utilitários|Corrigir Base de Dados ", "negado", "abre:TFrmCorrigirReceber"},
    {"menu:E&xibir|Barra de &Status", "nada", "nada"},
    {"menu:F1- Consulta de Produtos", "abre:TFrmL_ProdutoP", "abre:TFrmL_ProdutoP"},
    {"tecla:F1", "abre:TFrmL_ProdutoP", "abre:TFrmL_ProdutoP"},
    {"menu:&Sobre", "abre:TFrmSobre", "abre:TFrmSobre"},
    {"item:mnuTransferenciaLojas", "negado", "abre:TFrmTransferencia01"},
    {"item:mnuRevelacaoServico", "nada", "nada"},
    {"item:mnuNfce", "abre:TFrmNfce", "abre:TFrmNfce"},
    {"item:mnuNfe", "abre:TFrmNfe", "abre:TFrmNfe"},
    {"item:mnuEntradaComNotas", "abre:TFrmEntradaComNotas", "abre:TFrmEntradaComNotas"},
    {"botao:btnCliente", "msg:Cadastro de Cliente não instalado", "msg:Cadastro de Cliente não instalado"},
    {"botao:btnModuloFiscal", "nada", "nada"},
    {"botao:btnContasReceber", "msg:Contas a Receber não instalado", "msg:Contas a Receber não instalado"},
    {"botao:btnFornecedor", "negado", "msg:Cadastro de Fornecedor não instalado"},
    {"botao:btnCaixa", "msg:Cadastro e Manutenção Caixa não instalado", "msg:Cadastro e Manutenção Caixa não instalado"},
    {"botao:btnPagar", "negado", "msg:Contas a Pagar não instalado"},
    {"botao:btnDashboard", "msg:Não tem acesso a este modulo  !!!", "abre:TFrmDascbord"},
    {"botao:btnProdutoGeral", "msg:Cadastro de Produtos Geral não instalado", "msg:Cadastro de Produtos Geral não instalado"},
    {"botao:btnPonto", "abre:TFrmPontootica", "abre:TFrmPontootica"},
    // Alt+letter runs the button carrying the letter, before a menu that carries it too.
    {"alt:X", "msg:Cadastro e Manutenção Caixa não instalado", "msg:Cadastro e Manutenção Caixa não instalado"},
    {"alt:R", "msg:Contas a Receber não instalado", "msg:Contas a Receber não instalado"},
    {"alt:C", "msg:Cadastro de Cliente não instalado", "msg:Cadastro de Cliente não instalado"},
    {"alt:P", "negado", "msg:Contas a Pagar não instalado"},
    // Last: the way out (Alt+S is "&Sair", not "&Sobre").
    {"alt:S", "abre:TfrmSair", "abre:TfrmSair"},
};

TEST_F(DireitosTest, CadaComandoDaJanelaPrincipalPorUsuario)
{
    // CAIXA runs first, then GERENTE. Each user gets a fresh start and sign-in before the whole
    // table is run again.
    for (const bool gerente : {false, true}) {
        ASSERT_TRUE(inicia());
        entraComo(gerente ? QStringLiteral("GERENTE") : QStringLiteral("CAIXA"), gerente ? QStringLiteral("1234") : QStringLiteral("4321"));
        TfrmPrincipal &principal = hub->principal();
        for (const Comando &c : kComandos) {
            limpa();
            const QString como = QString::fromUtf8(c.como);
            // The target is the text after the first colon: "menu:&Arquivo|Cadastro de Filial"
            // gives "&Arquivo|Cadastro de Filial".
            const QString alvo = como.section(QLatin1Char(':'), 1);
            if (como.startsWith(QLatin1String("menu:")))
                clicaMenu(alvo.split(QLatin1Char('|')));
            else if (como.startsWith(QLatin1String("item:")))
                principal.item(alvo)->trigger();
            else if (como.startsWith(QLatin1String("botao:")))
                QTest::mouseClick(principal.botao(alvo), Qt::LeftButton);
            else if (como.startsWith(QLatin1String("alt:"))) {
                ativa(principal);
                // The table's letters are upper-case, and Qt::Key_A to Key_Z share their codes
                // with upper-case letters, so "X" becomes Qt::Key_X.
                QTest::keyClick(&principal, Qt::Key(alvo.at(0).unicode()), Qt::AltModifier);
            }
            else
                QTest::keyClick(&principal, Qt::Key_F1);
            // Queued events are processed so late reactions to the command are logged before the
            // outcome is read.
            QCoreApplication::processEvents();
            EXPECT_EQ(desfecho(), QString::fromUtf8(gerente ? c.gerente : c.caixa))
                << (gerente ? "GERENTE " : "CAIXA ") << c.como;
        }
    }
}

// The windows' own buttons and Ctrl keys: a key runs its button's command
// (same right, same question) or, where the window has no such key, nothing.
TEST_F(DireitosTest, BotoesETeclasDasJanelas)
{
    // One window action for one user, with the window reached through its menu path.
    struct Caso
    {
        const char *usuario;
        const char *senha;
        const char *janela;  // reached through the menu path
        const char *menu;
        const char *acao;    // "botao:<objectName>" or "ctrl:<letter>"
        const char *esperado;
    };
    const QList<Caso> casos = {
        // The client register, from the quote's "Cadastro de Cliente".
        {"CAIXA", "4321", "TfrmCliente", "&Relatorios", "ctrl:E", "nada"},
        {"CAIXA", "4321", "TfrmCliente", "&Relatorios", "botao:btnExcluir", "negado"},
        {"GERENTE", "1234", "TfrmCliente", "&Relatorios", "ctrl:E", "nada"},
        {"GERENTE", "1234", "TfrmCliente", "&Relatorios", "botao:btnExcluir", "pergunta:Exclusão"},
        // Cheques: no Ctrl keys; deleting asks first.
        {"CAIXA", "4321", "TFrmChequeCliente", "&Arquivo|Manutenção Financeira|Cheque Cliente|Cadastro e Manutenção", "ctrl:E", "nada"},
        {"CAIXA", "4321", "TFrmChequeCliente", "&Arquivo|Manutenção Financeira|Cheque Cliente|Cadastro e Manutenção", "ctrl:A", "nada"},
        {"GERENTE", "1234", "TFrmChequeEmpresa", "&Arquivo|Manutenção Financeira|Cheque Empresa|Cadastro e Manutenção", "ctrl:E", "nada"},
        // The quote: no Ctrl keys (Ctrl+E used to delete the open quote's header).
        {"CAIXA", "4321", "TfrmSaida10ParcelaSEntrada", "&Relatorios", "ctrl:E", "nada"},
        {"CAIXA", "4321", "TfrmSaida10ParcelaSEntrada", "&Relatorios", "ctrl:I", "nada"},
        // Cards and conditions: Ctrl+F closes, nothing else.
        {"GERENTE", "1234", "TfrmParcelas", "&Arquivo|Manutenção Financeira|Condições de Pagamento|Cadastro e Manutenção", "ctrl:E", "nada"},
        {"GERENTE", "1234", "TfrmCarto", "&Arquivo|Manutenção Financeira|Cartão|Cadastro e Manutenção", "ctrl:E", "nada"},
        {"GERENTE", "1234", "TfrmTipoCartao", "&Arquivo|Manutenção Financeira|Cartão|Tipo", "ctrl:E", "nada"},
        // The rate table keeps the keys its description gives (Ctrl+E deletes at once).
        {"GERENTE", "1234", "TFrmTabela", "&Arquivo|Manutenção de Produtos|Aliquota", "ctrl:E", "apaga"},
    };
    // The program is restarted only when the user changes from one case to the next. Cases sharing
    // a user in a row share a session.
    QString usuarioAtual;
    for (const Caso &c : casos) {
        if (usuarioAtual != QLatin1String(c.usuario)) {
            ASSERT_TRUE(inicia());
            entraComo(QLatin1String(c.usuario), QLatin1String(c.senha));
            usuarioAtual = QLatin1String(c.usuario);
        }
        const QString janela = QLatin1String(c.janela);
        QString resultado = QStringLiteral("não abriu");
        int linhasAntes = -1;
        // Classifies an action. A confirmation asked gives "pergunta:<title>"; otherwise fewer
        // rows across the window's grids give "apaga"; otherwise the outcome from desfecho
        // applies.
        auto age = [&](QDialog &d) {
            ativa(d);
            // Every list shows its rows: the acting row is the first.
            for (QTableView *grade : d.findChildren<QTableView *>())
                if (grade->isVisible() && grade->model() && grade->model()->rowCount() > 0)
                    grade->setCurrentIndex(grade->model()->index(0, 0));
            // Counts the rows of every grid with a model, visible or not, before and after the
            // action.
            auto contaLinhas = [&d] {
                int n = 0;
                for (QTableView *grade : d.findChildren<QTableView *>())
                    if (grade->model())
                        n += grade->model()->rowCount();
                return n;
            };
            // Rows are counted after the first rows are made current but before the logs are
            // cleared.
            linhasAntes = contaLinhas();
            limpa();
            const QString acao = QString::fromUtf8(c.acao);
            // For "ctrl:E" the letter at index 5 is sent with Ctrl to the focused widget, or to
            // the dialog when nothing has focus.
            if (acao.startsWith(QLatin1String("botao:")))
                click(&d, acao.mid(6).toLatin1().constData());
            else
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &d, acao.at(5).toLatin1(), Qt::ControlModifier);
            QCoreApplication::processEvents();
            if (!messages->confirmations.isEmpty())
                resultado = QStringLiteral("pergunta:") + messages->confirmations.first().title;
            else if (contaLinhas() < linhasAntes)
                resultado = QStringLiteral("apaga");
            else
                resultado = desfecho();
            // Rejecting closes the window so the menu click can return and the result can be
            // compared.
            return int(QDialog::Rejected);
        };
        messages->handlers.insert(janela, age);
        // The client register is reached from the quote's client button. A MARIA search with
        // btnNome lists a row for the action to act on.
        if (janela == QLatin1String("TfrmCliente")) {
            // Reached from the quote's button, with a client listed.
            messages->handlers.insert(QStringLiteral("TfrmSaida10ParcelaSEntrada"), [](QDialog &d) {
                ativa(d);
                click(&d, "btnCadastroCliente");
                return int(QDialog::Rejected);
            });
            // Age is captured by value, so the handler keeps its own copy of the classifying
            // lambda.
            messages->handlers.insert(janela, [&, age](QDialog &d) {
                ativa(d);
                auto *pesquisa = d.findChild<QLineEdit *>(QStringLiteral("edtPesquisa"));
                type(pesquisa, QStringLiteral("MARIA"));
                click(&d, "btnNome");
                return age(d);
            });
        } else {
            // The quote's handler is removed before this window's handler is inserted. When the
            // window is the quote itself, the insert then leaves the classifier in place rather
            // than the client-button handler.
            messages->handlers.remove(QStringLiteral("TfrmSaida10ParcelaSEntrada"));
            messages->handlers.insert(janela, age);
        }
        clicaMenu(QString::fromUtf8(c.menu).split(QLatin1Char('|')));
        EXPECT_EQ(resultado, QString::fromUtf8(c.esperado)) << c.usuario << " " << c.janela << " " << c.acao;
        // The handler is removed after each case so a later case cannot reuse it by accident.
        messages->handlers.remove(janela);
    }
}

// Alt+letter in the windows opened from the main window: where two visible
// buttons share a letter, the first of them in tab order runs, once; the
// others stay on the mouse.
TEST_F(DireitosTest, AltRodaOPrimeiroBotaoDaLetraEmCadaJanela)
{
    // Returns the upper-cased character after the first '&', or a null QChar when there is no '&'
    // or it is last. For example, "&Imposto" gives 'I'.
    auto letraDe = [](const QString &rotulo) {
        const qsizetype i = rotulo.indexOf(QLatin1Char('&'));
        return i >= 0 && i + 1 < rotulo.size() ? rotulo.at(i + 1).toUpper() : QChar();
    };
    // The buttons a user sees, in tab order.
    auto botoesVisiveis = [](QWidget &janela) {
        // Walks the focus chain from the window until it returns to the window or ends, keeping
        // visible, enabled buttons in tab order.
        QList<QAbstractButton *> botoes;
        QWidget *w = &janela;
        do {
            if (auto *b = qobject_cast<QAbstractButton *>(w); b && b->isVisible() && b->isEnabled())
                botoes << b;
            w = w->nextInFocusChain();
        } while (w && w != &janela);
        return botoes;
    };
    // Caminho and botoes are paired by index. The window at position i is answered by clicking
    // botoes[i], found by object name or, failing that, by its text (as with "&Imposto").
    struct Janela
    {
        const char *nome;
        const char *menu;
        QStringList caminho; // the windows opened on the way, each by its button
        QStringList botoes;
    };
    // The quote's buttons lead to the product and client registers, so it opens the first step of
    // those paths.
    const QString orcamento = QStringLiteral("TfrmSaida10ParcelaSEntrada");
    const QList<Janela> janelas = {
        {"TfrmProduto", "&Relatorios", {orcamento}, {QStringLiteral("btnCadastroProduto")}},
        {"TFrmDadosFiscais", "&Relatorios", {orcamento, QStringLiteral("TfrmProduto")}, {QStringLiteral("btnCadastroProduto"), QStringLiteral("&Imposto")}},
        {"TfrmCliente", "&Relatorios", {orcamento}, {QStringLiteral("btnCadastroCliente")}},
        {"TfrmSaida10ParcelaSEntrada", "&Relatorios", {}, {}},
        {"TFrmChequeCliente", "&Arquivo|Manutenção Financeira|Cheque Cliente|Cadastro e Manutenção", {}, {}},
        {"TFrmContaCorrente", "&Arquivo|Manutenção Financeira|Conta Corrente|Cadastro e Manutenção", {}, {}},
        {"TFrmConta", "&Arquivo|Manutenção Financeira|Conta|Cadastro de Manutenção", {}, {}},
        {"TfrmParcelas", "&Arquivo|Manutenção Financeira|Condições de Pagamento|Cadastro e Manutenção", {}, {}},
        {"TfrmFuncionario", "&Arquivo|Cadastro de Funcionário", {}, {}},
        {"TFrmTransferencia01", "&Utilitários|&Transferências", {}, {}},
        {"TFrmDevolucao", "&Utilitários|&Troca de Produtos", {}, {}},
        {"TFrmL_ProdutoP", "F1- Consulta de Produtos", {}, {}},
    };
    for (const char *usuario : {"CAIXA", "GERENTE"}) {
        ASSERT_TRUE(inicia());
        entraComo(QLatin1String(usuario), QLatin1String(qstrcmp(usuario, "CAIXA") == 0 ? "4321" : "1234"));
        for (const Janela &j : janelas) {
            const QString nome = QLatin1String(j.nome);
            for (int i = 0; i < j.caminho.size(); ++i)
                messages->handlers.insert(j.caminho.at(i), [botao = j.botoes.at(i)](QDialog &d) {
                    ativa(d);
                    QAbstractButton *b = d.findChild<QAbstractButton *>(botao);
                    // The text fallback keeps the first button whose text matches, and only when
                    // no object name matched.
                    for (QAbstractButton *porRotulo : d.findChildren<QAbstractButton *>())
                        if (!b && porRotulo->text() == botao)
                            b = porRotulo;
                    if (b)
                        b->click();
                    return int(QDialog::Rejected);
                });
            // The letters two visible buttons share; each pressed in a window opened afresh.
            QList<QChar> repetidas;
            // This first opening only collects letters. ++quantas[l] == 2 adds a letter once even
            // when three buttons share it.
            messages->handlers.insert(nome, [&](QDialog &d) {
                QHash<QChar, int> quantas;
                for (QAbstractButton *b : botoesVisiveis(d))
                    if (const QChar l = letraDe(b->text()); !l.isNull() && ++quantas[l] == 2)
                        repetidas << l;
                return int(QDialog::Rejected);
            });
            const QStringList menu = QString::fromUtf8(j.menu).split(QLatin1Char('|'));
            clicaMenu(menu);
            // The product and fiscal-data windows must share at least one letter, so the
            // per-letter check below cannot pass with nothing tested there.
            if (nome == QLatin1String("TfrmProduto") || nome == QLatin1String("TFrmDadosFiscais")) {
                EXPECT_FALSE(repetidas.isEmpty()) << usuario << " " << j.nome;
            }
            // Each shared letter gets the window opened again through the menu, so one Alt press
            // cannot affect the next.
            for (const QChar letra : std::as_const(repetidas)) {
                QStringList rodaram;
                QString esperado; // the first button carrying the letter
                messages->handlers.insert(nome, [&](QDialog &d) {
                    ativa(d);
                    const QList<QAbstractButton *> botoes = botoesVisiveis(d);
                    for (QAbstractButton *b : botoes) {
                        if (letraDe(b->text()) != letra)
                            continue;
                        if (esperado.isEmpty())
                            esperado = b->text();
                        // Every button with the letter logs its own click. Only the first in tab
                        // order may appear, exactly once.
                        QObject::connect(b, &QAbstractButton::clicked, &d, [&rodaram, b] { rodaram << b->text(); });
                    }
                    // A button with a menu shows it: closed as a user would, with Esc.
                    QTimer::singleShot(200, [] {
                        if (QWidget *menu = QApplication::activePopupWidget())
                            menu->close();
                    });
                    // The timer above closes any popup menu a menu button opens on this key, so
                    // the key press can return and the test can go on.
                    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &d, Qt::Key(letra.unicode()), Qt::AltModifier);
                    QCoreApplication::processEvents();
                    return int(QDialog::Rejected);
                });
                clicaMenu(menu);
                // Esperado is only empty when the reopened window no longer shows a button with
                // the letter.
                ASSERT_FALSE(esperado.isEmpty()) << usuario << " " << j.nome;
                EXPECT_EQ(rodaram, QStringList{esperado}) << usuario << " " << j.nome << " Alt+" << QString(letra).toStdString();
            }
            // The handlers for this window and its path are removed so the next window starts with
            // none left over.
            messages->handlers.remove(nome);
            for (const QString &caminho : j.caminho)
                messages->handlers.remove(caminho);
        }
    }
}

// The suite's programs, each started as the hub starts it ("QOXsistemas
// USER"): every button of the strip and its Alt key, per demo user.
TEST_F(DireitosTest, BotoesDosProgramasDaSuitePorUsuario)
{
    // One action in one suite program, with the expected outcome per demo user.
    struct Caso
    {
        const char *programa;
        const char *acao; // "botao:<objectName>" or "alt:<letter>"
        const char *caixa;
        const char *gerente;
    };
    // Besides desfecho's values, "programa negado" means the start itself is refused and "janela"
    // means only that the window shows.
    const QList<Caso> casos = {
        {"CadastroCaixa", "botao:btnAbrir", "abre:TFrmAbreCaixa", "abre:TFrmAbreCaixa"},
        {"CadastroCaixa", "botao:btnSangria", "abre:TFrmSangria", "abre:TFrmSangria"},
        {"CadastroCaixa", "botao:btnSuprimento", "abre:TFrmSuprimento", "abre:TFrmSuprimento"},
        {"CadastroCaixa", "botao:btnFechar", "msg:O Caixa 001 não está aberto !!!", "msg:O Caixa 001 não está aberto !!!"},
        {"CadastroCaixa", "botao:btnAtualizar", "nada", "nada"},
        {"CadastroCaixa", "botao:btnTurnos", "negado", "abre:TFrmTurno"},
        {"CadastroCaixa", "botao:btnReimprimir", "abre:TFrmEscolheFechamento", "abre:TFrmEscolheFechamento"},
        {"CadastroCaixa", "botao:btnRelatorio", "abre:TfrmGeral", "abre:TfrmGeral"},
        {"CadastroCaixa", "alt:T", "negado", "abre:TFrmTurno"},
        {"CadastroCaixa", "alt:A", "abre:TFrmAbreCaixa", "abre:TFrmAbreCaixa"},
        {"CadastroReceber", "botao:btnReceber", "msg:Escolha as parcelas na lista !!!", "msg:Escolha as parcelas na lista !!!"},
        {"CadastroReceber", "botao:btnEstornar", "negado", "msg:Escolha as parcelas na lista !!!"},
        {"CadastroReceber", "botao:btnRefinanciar", "negado", "msg:Escolha as parcelas na lista !!!"},
        {"CadastroReceber", "botao:btnCarne", "abre:TFrmCarne", "abre:TFrmCarne"},
        {"CadastroReceber", "botao:btnEmAberto", "abre:TFrmVencimento", "abre:TFrmVencimento"},
        {"CadastroReceber", "botao:btnRecebidos", "abre:TfrmGeral", "abre:TfrmGeral"},
        {"CadastroReceber", "botao:btnExtrato", "abre:TFrmExtrato", "abre:TFrmExtrato"},
        {"CadastroReceber", "alt:F", "negado", "msg:Escolha as parcelas na lista !!!"},
        {"CadastroReceber", "alt:R", "msg:Escolha as parcelas na lista !!!", "msg:Escolha as parcelas na lista !!!"},
        {"Cancelamento", "botao:btnCancelarVenda", "programa negado", "msg:Escolha a venda na lista !!!"},
        {"Cancelamento", "alt:C", "programa negado", "msg:Escolha a venda na lista !!!"},
        // The program itself needs TSF 1: CAIXA never sees its window.
        {"CadastroPagar", "botao:btnIncluir", "programa negado", "abre:TFrmContaPagar"},
        {"CadastroPagar", "botao:btnNotaCompra", "programa negado", "abre:TFrmNotasCompra"},
        {"CadastroPagar", "botao:btnAlterar", "programa negado", "msg:Escolha uma conta na lista !!!"},
        {"CadastroPagar", "botao:btnExcluir", "programa negado", "msg:Escolha uma conta na lista !!!"},
        {"CadastroPagar", "botao:btnPagarConta", "programa negado", "msg:Escolha as contas na lista !!!"},
        {"CadastroPagar", "botao:btnEstornar", "programa negado", "msg:Escolha uma conta na lista !!!"},
        {"CadastroPagar", "botao:btnAPagar", "programa negado", "abre:TfrmGeral"},
        {"CadastroPagar", "botao:btnPagasCentro", "programa negado", "abre:TfrmGeral"},
        {"CadastroPagar", "botao:btnPagasFornecedor", "programa negado", "abre:TfrmGeral"},
        {"CadastroPagar", "alt:I", "programa negado", "abre:TFrmContaPagar"},
        {"CadastroPagar", "alt:G", "programa negado", "abre:TfrmGeral"},
        {"CadastroPermissoes", "botao:btnNovo", "programa negado", "nada"},
        {"CadastroPermissoes", "botao:btnExcluir", "programa negado", "nada"}, // asked first; the answer is no
        {"CadastroPermissoes", "alt:G", "programa negado", "msg:Usuário GERENTE gravado !!!"},
        {"Fechamento", "botao:btnComparar", "programa negado", "msg:Escolha dois dias na lista !!!"},
        {"Fechamento", "alt:C", "programa negado", "msg:Escolha dois dias na lista !!!"},
        // The backup's window is everyone's; copying and restoring are not.
        {"CadastroBackup", "botao:btnVerificar", "negado", "msg:Escolha a cópia na lista !!!"},
        {"CadastroBackup", "botao:btnRestaurar", "negado", "msg:Escolha a cópia na lista !!!"},
        {"CadastroBackup", "alt:R", "negado", "msg:Escolha a cópia na lista !!!"},
        // The register programs: their window, or the right they need refused.
        {"CadastroCliente", "janela", "janela", "janela"},
        {"CadastroFornecedor", "janela", "programa negado", "janela"},
        {"CadastroProduto", "janela", "janela", "janela"},
        {"CadastroProdutoNaoFiscal", "janela", "janela", "janela"},
    };
    // Maps each program name in the cases to its start function. A name missing here yields a
    // default-constructed start.
    const QHash<QString, InicioDoPrograma> inicios = {
        {QStringLiteral("CadastroCaixa"), TFrmCadastroCaixa::programa()},
        {QStringLiteral("CadastroReceber"), TFrmCadastroReceber::programa()},
        {QStringLiteral("Cancelamento"), TFrmCancelamento::programa()},
        {QStringLiteral("CadastroPagar"), TFrmCadastroPagar::programa()},
        {QStringLiteral("CadastroPermissoes"), TFrmCadastroPermissoes::programa()},
        {QStringLiteral("Fechamento"), TFrmFechamentoEstoque::programa()},
        {QStringLiteral("CadastroBackup"), TFrmCadastroBackup::programa()},
        {QStringLiteral("CadastroCliente"), ProgramaCadastroCliente()},
        {QStringLiteral("CadastroFornecedor"), ProgramaCadastroFornecedor()},
        {QStringLiteral("CadastroProduto"), ProgramaCadastroProduto({})},
        {QStringLiteral("CadastroProdutoNaoFiscal"), ProgramaCadastroProdutoGeral({})},
    };
    // No payables: the buttons that act on the chosen ones say so.
    db->main().execute(QStringLiteral("DELETE FROM pagar"));
    // Each program is started afresh for each case, with the launch arguments the hub uses: name,
    // QOXsistemas and the user.
    for (const bool gerente : {false, true}) {
        const QString usuario = gerente ? QStringLiteral("GERENTE") : QStringLiteral("CAIXA");
        for (const Caso &c : casos) {
            const QString nome = QString::fromUtf8(c.programa);
            const QString esperado = QString::fromUtf8(gerente ? c.gerente : c.caixa);
            ProgramaDaSuite programa({nome, QStringLiteral("QOXsistemas"), usuario});
            limpa();
            // Inicia returns false when the program refuses the user. That case expects the denial
            // window and skips the action.
            const bool iniciou = programa.inicia(inicios.value(nome));
            if (esperado == QLatin1String("programa negado")) {
                EXPECT_FALSE(iniciou) << usuario.toStdString() << " " << c.programa;
                EXPECT_EQ(desfecho(), QStringLiteral("negado")) << usuario.toStdString() << " " << c.programa;
                continue;
            }
            ASSERT_TRUE(iniciou) << usuario.toStdString() << " " << c.programa;
            // The register programs are only checked for a visible window.
            if (esperado == QLatin1String("janela")) {
                EXPECT_TRUE(programa.janela()->isVisible()) << c.programa;
                continue;
            }
            QMainWindow *janela = programa.janela();
            ativa(*janela);
            // The logs are cleared again after the start, so windows or messages shown while
            // starting are not taken as the action's outcome.
            limpa();
            const QString acao = QString::fromUtf8(c.acao);
            // "botao:" is stripped with mid(6); for "alt:T" the letter sits at index 4.
            if (acao.startsWith(QLatin1String("botao:")))
                QTest::mouseClick(janela->findChild<QToolButton *>(acao.mid(6)), Qt::LeftButton);
            else
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : janela, Qt::Key(acao.at(4).unicode()), Qt::AltModifier);
            QCoreApplication::processEvents();
            // The same per-user outcome text is compared as for the main window's commands.
            EXPECT_EQ(desfecho(), QString::fromUtf8(gerente ? c.gerente : c.caixa)) << usuario.toStdString() << " " << c.programa << " " << c.acao;
        }
    }
}

} // namespace
