/*
 * Base dialog shared by the paged finance registers. The constructor binds a paged dataset over
 * the whole table and builds the toolbars, the search box and the two tab pages. A derived
 * window's constructor then adds the grid, searches and bound boxes through the protected
 * builders. Showing the window opens the table once. The toolbar actions check rights in the `CHQ`
 * group and then drive append, edit, remove, post or cancel on `tabela`. `done` closes the table,
 * so the next show reads it again.
 */
#include "finance/RegistroComPaginas.h"
#include "common/Permissao.h"
#include "platform/ui/FormGrid.h"
#include "platform/ui/Command.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/KeyCommands.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/RegisterToolbars.h"
#include "platform/ui/SearchBox.h"
#include "platform/ui/Widgets.h"
#include "app/uDM.h"
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Permission group read for every right check in this dialog: Incluir, Alterar, Excluir and the
// Relatórios button.
const QString kGrupoCheques = QStringLiteral("CHQ");
}

RegistroComPaginas::RegistroComPaginas(const Opcoes &opcoes, QWidget *parent)
    : QDialog(parent), tabela(&DM->MyConnection1, opcoes.dataset), m_opcoes(opcoes)
{
    setObjectName(opcoes.className);
    setWindowTitle(opcoes.title);
    resize(900, 600);
    // The update table is lowercased while the SELECT keeps the caller's casing.
    tabela.setSql(QStringLiteral("SELECT * FROM ") + opcoes.table);
    tabela.setUpdateTable(opcoes.table.toLower());
    tabela.setKeyFields({opcoes.key});
    tabela.setPageSize(200);
    // `setCheckUnchanged(true)` makes the dataset verify that a row still matches what was read
    // before it writes that row.
    tabela.setCheckUnchanged(true); // a row another desktop changed meanwhile is not overwritten

    barras = new ui::RegisterToolbars(&tabela, this);
    barras->addMain(QStringLiteral("Incluir"), [this] { incluir(); });
    barras->addMain(QStringLiteral("Alterar"), [this] { alterar(); });
    barras->addMain(QStringLiteral("Excluir"), [this] { excluir(); });
    // The Relatórios button has an empty action. It only pops up `mnuRelatorios`, which derived
    // windows fill.
    btnRelatorios = barras->addMain(QStringLiteral("Relatórios"), [] {});
    mnuRelatorios = new QMenu(btnRelatorios);
    mnuRelatorios->setObjectName(QStringLiteral("mnuRelatorios"));
    btnRelatorios->setMenu(mnuRelatorios);
    barras->addMain(QStringLiteral("   Fechar   "), [this] { close(); });
    barras->addEdit(QStringLiteral("Salvar"), [this] { salvar(); });
    barras->addEdit(QStringLiteral("  Cancelar  "), [this] { cancelar(); });
    barras->addMoves({QStringLiteral("Primeiro"), QStringLiteral("Anterior"), QStringLiteral("Próximo"), QStringLiteral("   Último   ")});

    m_binder = new ui::FieldBinder(&tabela, this);
    m_cabecalho = new QGridLayout;
    pesquisa = new ui::SearchBox(QStringLiteral("Digite os Dados para a Consulta:"), this);
    m_listagem = new QWidget(this);
    auto *l = new QVBoxLayout(m_listagem);
    l->addWidget(pesquisa);
    auto *paginaDados = new QWidget(this);
    m_dados = new QGridLayout;
    auto *d = new QVBoxLayout(paginaDados);
    d->addLayout(m_dados);
    d->addStretch();
    paginas = new QTabWidget(this);
    paginas->setObjectName(QStringLiteral("pgcRegistro"));
    paginas->addTab(m_listagem, QStringLiteral("Listagem"));
    paginas->addTab(paginaDados, opcoes.paginaDados);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(barras);
    layout->addLayout(m_cabecalho);
    layout->addWidget(paginas, 1);
}

void RegistroComPaginas::montaGrade(const QList<ui::GridColumn> &colunas)
{
    // Call this once from the derived constructor. The grid goes below the search box on the
    // Listagem page, and a double click switches to the data page.
    grade = ui::dataGrid(m_listagem, QStringLiteral("grdRegistro"), &tabela, colunas);
    m_listagem->layout()->addWidget(grade);
    connect(grade, &QTableView::doubleClicked, this, &RegistroComPaginas::mostraDados);
}

void RegistroComPaginas::adicionaPesquisa(const Pesquisa &p)
{
    pesquisa->addButton(p.caption, [this, p] {
        const QString texto = pesquisa->typed(p.mensagemVazia);
        // The typed text goes through `likeText` and gets a trailing '%', so "Jo" searches as a
        // prefix, "Jo%".
        ui::runSearch(tabela, p.sql, data::likeText(texto) + QLatin1Char('%'));
        if (m_opcoes.pesquisaMostraDados)
            mostraDados();
    });
}

QLineEdit *RegistroComPaginas::caixa(QGridLayout *grid, int linha, int coluna, const QString &caption, const QString &field,
                                     const ui::EditOptions &options, int largura)
{
    // While the grid is not yet installed in a widget, it has no parent widget, so the dialog
    // becomes the parent of the new box.
    QWidget *pai = grid->parentWidget() ? grid->parentWidget() : this;
    QLineEdit *e = m_binder->addLineEdit(pai, QStringLiteral("edt") + field, field, options);
    if (largura > 0)
        e->setFixedWidth(largura);
    ui::enterAsTab(this, e);
    ui::FormGrid(pai, grid).put(linha, coluna, caption, e);
    // Boxes are keyed by column. Adding the same column twice replaces the earlier entry, which is
    // what `focoEdicao` then finds.
    campos.insert(field, e);
    return e;
}

QDateEdit *RegistroComPaginas::data(QGridLayout *grid, int linha, int coluna, const QString &caption, const QString &field)
{
    QWidget *pai = grid->parentWidget() ? grid->parentWidget() : this;
    QDateEdit *e = ui::optionalDateEdit(pai, QStringLiteral("dtp") + field);
    m_binder->bind(e, field);
    ui::enterAsTab(this, e);
    ui::FormGrid(pai, grid).put(linha, coluna, caption, e, 1, Qt::AlignLeft);
    campos.insert(field, e);
    return e;
}

void RegistroComPaginas::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The right is re-evaluated on every show, so a changed permission applies the next time the
    // window opens.
    btnRelatorios->setEnabled(TemPermissao(permissoes::get(kGrupoCheques), 5));
    paginas->setCurrentIndex(0);
    // The table is opened only if it is closed. A reshow while it is still open keeps the current
    // rows and position.
    if (!tabela.isOpen())
        ui::runCommand([this] { tabela.open(); });
    pesquisa->edit->setFocus();
}

void RegistroComPaginas::mostraDados()
{
    paginas->setCurrentIndex(1);
}

void RegistroComPaginas::incluir()
{
    // A `direitoIncluir` of 0 skips the check. Otherwise the check runs before the page switches
    // or a row is appended.
    if (m_opcoes.direitoIncluir > 0)
        VerificaPermissao(permissoes::get(kGrupoCheques), m_opcoes.direitoIncluir);
    if (m_opcoes.incluirMostraDados)
        mostraDados();
    // The table can still be closed when Incluir runs before the window was ever shown.
    if (!tabela.isOpen())
        tabela.open();
    tabela.append();
    // If `focoEdicao` is empty or names no bound box, `value` returns null and the focus stays
    // where it is.
    if (QWidget *foco = campos.value(m_opcoes.focoEdicao))
        foco->setFocus();
}

void RegistroComPaginas::alterar()
{
    VerificaPermissao(permissoes::get(kGrupoCheques), 3);
    if (!tabela.isOpen() || tabela.isEmpty())
        return;
    tabela.edit();
    if (QWidget *foco = campos.value(m_opcoes.focoEdicao))
        foco->setFocus();
}

void RegistroComPaginas::excluir()
{
    VerificaPermissao(permissoes::get(kGrupoCheques), 4);
    // Returns when the table is closed, or when it is empty and not editing. A pending insert on
    // an empty table can therefore still be removed.
    if (!tabela.isOpen() || (tabela.isEmpty() && !tabela.isEditing()))
        return;
    if (ui::messages().confirm(QStringLiteral("Exclusão"), QStringLiteral("Deseja excluir o cheque?")))
        tabela.remove();
}

void RegistroComPaginas::salvar()
{
    // Post and cancel only act while a row is being edited, so pressing them in browse mode does
    // nothing.
    if (tabela.isEditing())
        tabela.post();
}

void RegistroComPaginas::cancelar()
{
    if (tabela.isEditing())
        tabela.cancel();
    paginas->setCurrentIndex(0);
}

void RegistroComPaginas::done(int result)
{
    // Going back to Listagem and closing the table means the next `showEvent` opens it again and
    // reads fresh rows.
    paginas->setCurrentIndex(0);
    tabela.close();
    QDialog::done(result);
}
