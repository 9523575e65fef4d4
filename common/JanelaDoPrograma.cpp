/*
 * Builds the suite's program window and the widgets its pages share. JanelaDoPrograma lays a title
 * band, a button strip and a stretch in one column. adicionaBotao registers each button's command
 * by name, and a click or executa looks the command up, checks its right and runs it. setPagina
 * swaps the column's closing stretch for the program's page. JanelaDeDialogo embeds a dialog in a
 * main window and ties the closing of the two together.
 */
#include "common/JanelaDoPrograma.h"
#include <QHeaderView>
#include <QTableWidget>
#include <QTableWidgetItem>
#include "common/Icones.h"
#include "common/Permissao.h"
#include "platform/core/Errors.h"
#include "platform/ui/Command.h"
#include <QCloseEvent>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

JanelaDoPrograma::JanelaDoPrograma(const QString &objectName, const QString &titulo, QWidget *parent) : QMainWindow(parent)
{
    setObjectName(objectName);
    setWindowTitle(titulo);
    setWindowIcon(Icone(QStringLiteral("computador")));
    resize(1366, 768);

    auto *topo = new QWidget(this);
    auto *faixa = new QWidget(topo);
    faixa->setObjectName(QStringLiteral("pnlFaixa"));
    faixa->setAttribute(Qt::WA_StyledBackground);
    faixa->setStyleSheet(QStringLiteral("#pnlFaixa { background: #1c3f94; }"));
    auto *texto = new QLabel(titulo, faixa);
    texto->setObjectName(QStringLiteral("lblTitulo"));
    texto->setStyleSheet(QStringLiteral("color: white; font-weight: bold; font-size: 14pt;"));
    m_subtitulo = new QLabel(faixa);
    m_subtitulo->setObjectName(QStringLiteral("lblSubtitulo"));
    m_subtitulo->setStyleSheet(QStringLiteral("color: white;"));
    auto *linhaFaixa = new QHBoxLayout(faixa);
    linhaFaixa->addWidget(texto, 1);
    linhaFaixa->addWidget(m_subtitulo);

    m_faixaBotoes = new QWidget(topo);
    m_faixaBotoes->setObjectName(QStringLiteral("pnlBotoes"));
    auto *botoes = new QHBoxLayout(m_faixaBotoes);
    botoes->setContentsMargins(4, 2, 4, 2);
    botoes->addStretch();
    m_sair = new QToolButton(m_faixaBotoes);
    m_sair->setObjectName(QStringLiteral("btnSair"));
    m_sair->setText(QStringLiteral("&Sair"));
    m_sair->setIcon(Icone(QStringLiteral("sair")));
    m_sair->setIconSize(QSize(32, 32));
    m_sair->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_sair->setMinimumWidth(96);
    connect(m_sair, &QToolButton::clicked, this, &QWidget::close);
    botoes->addWidget(m_sair);

    auto *coluna = new QVBoxLayout(topo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    coluna->addWidget(faixa);
    coluna->addWidget(m_faixaBotoes);
    // This trailing stretch keeps the band and the strip at the top until setPagina replaces it.
    coluna->addStretch();
    setCentralWidget(topo);
}

QToolButton *JanelaDoPrograma::adicionaBotao(const QString &nome, const QString &caption, const QString &icone, const QString &grupo,
                                             int posicao, std::function<void()> acao)
{
    auto *botao = new QToolButton(m_faixaBotoes);
    botao->setObjectName(nome);
    botao->setText(caption);
    botao->setIcon(Icone(icone));
    botao->setIconSize(QSize(32, 32));
    botao->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    botao->setMinimumWidth(110);
    auto *botoes = static_cast<QHBoxLayout *>(m_faixaBotoes->layout());
    // With the strip as [stretch, Sair], indexOf returns 1 and the first button goes in at 0; the
    // next one goes in at 1, so buttons keep the order in which they were added.
    botoes->insertWidget(botoes->indexOf(m_sair) - 1, botao); // before the stretch that keeps "&Sair" at the right
    // QHash::insert replaces any command with the same name; the earlier button stays and then
    // runs the new command.
    m_comandos.insert(nome, {grupo, posicao, std::move(acao)});
    // The name is captured, not the command, so the lookup happens on each click.
    connect(botao, &QToolButton::clicked, this, [this, nome] { executa(nome); });
    return botao;
}

bool JanelaDoPrograma::executa(const QString &nome)
{
    const auto it = m_comandos.constFind(nome);
    if (it == m_comandos.constEnd())
        return false;
    const Comando comando = *it; // NOLINT(performance-unnecessary-copy-initialization): an action may add buttons
    return ui::runCommand([&comando] {
        // An empty group skips the permission check; otherwise the check runs before the action.
        if (!comando.grupo.isEmpty())
            VerificaPermissao(permissoes::get(comando.grupo), comando.posicao);
        if (comando.acao)
            comando.acao();
    });
}

void JanelaDoPrograma::setPagina(QWidget *pagina)
{
    auto *coluna = static_cast<QVBoxLayout *>(centralWidget()->layout());
    // Assumes the last item is the constructor's stretch, so the window takes a single page.
    coluna->takeAt(coluna->count() - 1); // the stretch
    pagina->setParent(centralWidget());
    coluna->addWidget(pagina, 1);
}

void JanelaDoPrograma::setSubtitulo(const QString &texto)
{
    m_subtitulo->setText(texto);
}

QTableWidgetItem *CelulaDaLista(const QString &texto, bool numero)
{
    auto *item = new QTableWidgetItem(texto);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (numero)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// Releases the unique_ptr and reparents the dialog to this window, so Qt's parent-child ownership
// deletes the dialog along with the window.
JanelaDeDialogo::JanelaDeDialogo(std::unique_ptr<QDialog> dialogo) : m_dialogo(dialogo.release())
{
    setObjectName(QStringLiteral("JanelaDe") + m_dialogo->objectName());
    setWindowTitle(m_dialogo->windowTitle());
    setWindowIcon(Icone(QStringLiteral("computador")));
    m_dialogo->setParent(this);
    // Qt::Widget turns the dialog from a top-level window into a child that fills the central
    // area.
    m_dialogo->setWindowFlags(Qt::Widget);
    setCentralWidget(m_dialogo);
    // When the dialog finishes through accept, reject or done, the program window closes too;
    // during closeEvent the flag keeps this close from re-entering.
    connect(m_dialogo, &QDialog::finished, this, [this] {
        if (!m_encerrando)
            close();
    });
}

void JanelaDeDialogo::closeEvent(QCloseEvent *event)
{
    if (m_dialogo->isVisible()) {
        m_encerrando = true;
        // The dialog's close goes through the dialog's own close handling, which may refuse, for
        // instance to ask about unsaved work.
        const bool fechou = m_dialogo->close();
        m_encerrando = false;
        if (!fechou) {
            // If the dialog refused, the program window stays open too.
            event->ignore();
            return;
        }
    }
    event->accept();
}

QLineEdit *CaixaDeValor(QWidget *pai, const QString &nome)
{
    auto *caixa = new QLineEdit(pai);
    caixa->setObjectName(nome);
    caixa->setAlignment(Qt::AlignRight);
    caixa->setMaxLength(18);
    caixa->setFixedWidth(140);
    return caixa;
}

Centavos ValorDaCaixa(QLineEdit *caixa)
{
    if (caixa->text().trimmed().isEmpty())
        return {};
    const std::optional<Centavos> v = Centavos::deTexto(caixa->text());
    // Text that deTexto cannot read, or a value below zero cents, is refused after the text is
    // selected for retyping.
    if (!v || *v < Centavos()) {
        caixa->setFocus();
        caixa->selectAll();
        throw RuleError(QStringLiteral("Valor inválido"));
    }
    return *v;
}

// The column count follows the header list; rows start at zero and the caller adds them.
QTableWidget *ListaDoPrograma(QWidget *pai, const QString &nome, const QStringList &colunas, bool variasLinhas)
{
    auto *lista = new QTableWidget(0, int(colunas.size()), pai);
    lista->setObjectName(nome);
    lista->setHorizontalHeaderLabels(colunas);
    lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista->setSelectionMode(variasLinhas ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista->verticalHeader()->hide();
    lista->setWordWrap(false);
    lista->verticalHeader()->setDefaultSectionSize(22);
    lista->horizontalHeader()->setStretchLastSection(true);
    return lista;
}
