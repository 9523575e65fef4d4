/*
 * Runs the payment conditions dialog on table parcela. One editable dataset is bound to the boxes
 * and the grid, and two read-only lookup datasets fill the application and card type combos. The
 * constructor builds, in order, the datasets, toolbars, edit area, species wiring, list and
 * searches, then opens the conditions. The species box is not bound like the other boxes: it
 * follows the current row, starts editing when the user types in it, and is written by beforePost
 * together with the chosen type's and application's names. The include, change and delete commands
 * each check a permission level of group CPG. done closes all three datasets.
 */
#include "finance/uParcelas.h"
#include "finance/CondicoesPagamento.h"
#include "app/uDM.h"
#include "common/Janelas.h"
#include "common/Permissao.h"
#include "platform/ui/FormGrid.h"
#include "platform/ui/ComboFill.h"
#include "platform/ui/Command.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/KeyCommands.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/RegisterToolbars.h"
#include "platform/ui/SearchBox.h"
#include "platform/ui/Widgets.h"
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The permission group checked by incluir, alterar and excluir, at levels 2, 3 and 4.
const QString kGrupoParcelas = QStringLiteral("CPG");
// The columns a duplicate carries over.
QString textoEscolhido(const QComboBox *combo)
{
    // Gives an empty text when no item is chosen (index -1).
    return combo->currentIndex() >= 0 ? combo->currentText() : QString();
}

} // namespace

TfrmParcelas::TfrmParcelas(QWidget *parent)
    : QDialog(parent),
      tbParcela(&DM->MyConnection1, QStringLiteral("tbParcela")),
      tbTipoCartao(&DM->MyConnection1, QStringLiteral("tbTipoCartao")),
      tbAplicacao(&DM->MyConnection1, QStringLiteral("tbAplicacao"))
{
    setObjectName(QStringLiteral("TfrmParcelas"));
    setWindowTitle(QStringLiteral("Condições de Pagamento"));
    resize(1000, 640);

    // This order matters. montaEdicao creates the combos that ligaEspecie wires, and it fills
    // campos, which incluir and alterar use for focus. montaPesquisas creates pesquisa, which the
    // layout below adds.
    declaraTabelas();
    montaBarras();
    QGridLayout *area = montaEdicao();
    ligaEspecie();
    QLayout *listagem = montaLista();
    montaPesquisas();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(barras);
    layout->addLayout(area);
    layout->addWidget(pesquisa);
    layout->addLayout(listagem, 1);

    auto *teclas = new ui::KeyCommands(this);
    // Ctrl+F closes the dialog.
    teclas->add(Qt::CTRL | Qt::Key_F, [this] { close(); });
    // The conditions are opened last, so every binding and signal connection above is already in
    // place when they load.
    ui::runCommand([this] { tbParcela.open(); });
}

void TfrmParcelas::declaraTabelas()
{
    tbParcela.setSql(QStringLiteral("SELECT * FROM parcela ORDER BY Descparcela"));
    // Saved changes go to table parcela, with each row found by CodigoParcela.
    tbParcela.setUpdateTable(QStringLiteral("parcela"));
    tbParcela.setKeyFields({QStringLiteral("CodigoParcela")});
    tbParcela.setCheckUnchanged(true);
    tbTipoCartao.setSql(QStringLiteral("SELECT CodigoCartao, NomeCartao FROM tipocartao ORDER BY NomeCartao"));
    // The card types and applications are read only to fill lists, so their datasets are opened
    // read-only.
    tbTipoCartao.setReadOnly(true);
    tbAplicacao.setSql(QStringLiteral("SELECT id, aplicacao FROM aplicacao ORDER BY aplicacao"));
    tbAplicacao.setReadOnly(true);
}

void TfrmParcelas::montaBarras()
{
    barras = new ui::RegisterToolbars(&tbParcela, this);
    barras->addMain(QStringLiteral("Incluir"), [this] { incluir(); });
    barras->addMain(QStringLiteral("Alterar"), [this] { alterar(); });
    barras->addMain(QStringLiteral("Excluir"), [this] { excluir(); });
    barras->addMain(QStringLiteral("   Fechar   "), [this] { close(); });
    barras->addSaveCancel(QStringLiteral("Salvar"), QStringLiteral("  Cancelar  "));
    barras->addMoves({QStringLiteral("Primeiro"), QStringLiteral("Anterior"), QStringLiteral("Próximo"), QStringLiteral("   Último   ")});
}

// The edit area: the condition's boxes, the application and card type lists.
QGridLayout *TfrmParcelas::montaEdicao()
{
    auto *binder = new ui::FieldBinder(&tbParcela, this);
    auto *area = new QGridLayout;
    // Makes a line edit bound to the given column and named "edt" plus that column. A width of 0
    // leaves the box free to stretch. Each box is also kept in campos under its column name, so
    // the commands can focus it.
    auto caixa = [this, binder, area](int linha, int coluna, const QString &caption, const char *field, const ui::EditOptions &o, int largura) {
        QLineEdit *e = binder->addLineEdit(this, QStringLiteral("edt") + QLatin1String(field), QLatin1String(field), o);
        if (largura > 0)
            e->setFixedWidth(largura);
        ui::enterAsTab(this, e);
        ui::FormGrid(this, area).put(linha, coluna, caption, e);
        campos.insert(QLatin1String(field), e);
        return e;
    };
    // The lists are not bound here. The application and type lists are bound after they are
    // filled, and the species list is handled by ligaEspecie.
    auto lista = [this, area](int linha, int coluna, const QString &caption, const char *name) {
        auto *c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        ui::enterAsTab(this, c);
        ui::FormGrid(this, area).put(linha, coluna, caption, c);
        return c;
    };
    caixa(0, 0, QStringLiteral("Código"), "CodigoParcela", {}, 80);
    caixa(0, 2, QStringLiteral("Descrição da Parcela"), "Descparcela", {.upperCase = true, .maxLength = 30}, 0);
    caixa(1, 0, QStringLiteral("Parcelas"), "Quantidade", {}, 60);
    QWidget *opcao = binder->addRadioGroup(this, QStringLiteral("Entrada"), {QStringLiteral("Com Entrada"), QStringLiteral("Sem Entrada")},
                                           {QStringLiteral("S"), QStringLiteral("N")});
    area->addWidget(new QLabel(QStringLiteral("Opção"), this), 1, 2);
    area->addWidget(opcao, 1, 3);
    cbAplicacao = lista(2, 0, QStringLiteral("Aplicação"), "cbAplicacao");
    cbEspecie = lista(2, 2, QStringLiteral("Especie"), "cbEspecie");
    // The species list accepts free text as well as the four listed species, and it is forced to
    // upper case.
    cbEspecie->setEditable(true);
    cbEspecie->setMinimumWidth(180);
    cbEspecie->addItems({QStringLiteral("DINHEIRO"), QStringLiteral("CHEQUE"), QStringLiteral("CARTÃO"), QStringLiteral("BOLETO")});
    ui::forceUpperCase(cbEspecie->lineEdit());
    cbTipo = lista(3, 0, QStringLiteral("Descrição do Tipo"), "cbTipo");
    caixa(3, 2, QStringLiteral("Percetual"), "percentual", {.displayMask = QStringLiteral("#,##0.00")}, 100);
    QLineEdit *banco = caixa(4, 0, QStringLiteral("Banco"), "Banco", {.upperCase = true, .maxLength = 15}, 160);
    Q_UNUSED(banco);
    auto *incBanco = new QPushButton(QStringLiteral("&Inc.Banco"), this);
    incBanco->setObjectName(QStringLiteral("btnIncBanco"));
    incBanco->setAutoDefault(false);
    connect(incBanco, &QPushButton::clicked, this, [this] { ui::runCommand([this] { incluiBanco(); }); });
    area->addWidget(incBanco, 4, 2);
    caixa(5, 0, QStringLiteral("Intervado de Dias"), "dias", {}, 60);
    area->setColumnStretch(3, 1);

    // The lists are filled once, when the dialog is built, with names as text and codes as values.
    // Binding follows, so each list's value is stored in codigoaplicacao or codigotipo.
    ui::runCommand([this] {
        ui::fillCombo(cbTipo, tbTipoCartao, QStringLiteral("NomeCartao"), QStringLiteral("CodigoCartao"));
        ui::fillCombo(cbAplicacao, tbAplicacao, QStringLiteral("aplicacao"), QStringLiteral("id"));
    });
    binder->bind(cbAplicacao, QStringLiteral("codigoaplicacao"));
    binder->bind(cbTipo, QStringLiteral("codigotipo"));
    return area;
}

// The species box shows the row's species; typing or picking in it edits the row.
void TfrmParcelas::ligaEspecie()
{
    // Shows the row's Especie when there is a current row or a row being inserted or edited, and
    // clears the box otherwise.
    auto mostraEspecie = [this] {
        const bool temLinha = tbParcela.isOpen() && (tbParcela.currentRow() >= 0 || tbParcela.isEditing());
        cbEspecie->setEditText(temLinha ? tbParcela.text(QStringLiteral("Especie")) : QString());
    };
    connect(&tbParcela, &data::Dataset::currentRowChanged, this, mostraEspecie);
    connect(&tbParcela, &data::Dataset::rowsReset, this, mostraEspecie);
    // On a state change the box is refreshed only when editing is not under way, as after a save
    // or cancel. Starting an edit therefore never overwrites what is being typed.
    connect(&tbParcela, &data::Dataset::stateChanged, this, [this, mostraEspecie] {
        if (!tbParcela.isEditing())
            mostraEspecie();
    });
    // Typing in the box or picking from it starts editing the current row. This happens only when
    // the dataset is open, not already editing and not empty, so with no rows the user must use
    // Incluir first.
    auto editaPorEspecie = [this] {
        ui::runCommand([this] {
            if (tbParcela.isOpen() && !tbParcela.isEditing() && !tbParcela.isEmpty())
                tbParcela.edit();
        });
    };
    connect(cbEspecie->lineEdit(), &QLineEdit::textEdited, this, editaPorEspecie);
    connect(cbEspecie, qOverload<int>(&QComboBox::activated), this, editaPorEspecie);
    // Species, type and application are stored as text, each cut to its column. The species is
    // trimmed and upper-cased, so " cheque " is saved as CHEQUE.
    tbParcela.beforePost = [this](data::Dataset &d) {
        data::setFittedText(d, QStringLiteral("Especie"), cbEspecie->currentText().trimmed().toUpper());
        data::setFittedText(d, QStringLiteral("tipo"), textoEscolhido(cbTipo));
        data::setFittedText(d, QStringLiteral("Aplicacao"), textoEscolhido(cbAplicacao));
    };
}

// The list and its duplicate command, with the explanation beside it.
QLayout *TfrmParcelas::montaLista()
{
    grdParcela = ui::dataGrid(this, QStringLiteral("grdParcela"), &tbParcela,
                              {{QStringLiteral("CodigoParcela"), QStringLiteral("Codigo"), {}, 60},
                               {QStringLiteral("Descparcela"), QStringLiteral("Descrição"), {}, 220},
                               {QStringLiteral("Aplicacao"), QStringLiteral("Aplicacao"), {}, 120},
                               {QStringLiteral("Entrada"), QStringLiteral("Entrada(S/N)"), {}, 85},
                               {QStringLiteral("Quantidade"), QStringLiteral("Qtd.Parcelas"), {}, 85},
                               {QStringLiteral("Especie"), QStringLiteral("Especie"), {}, 100},
                               {QStringLiteral("tipo"), QStringLiteral("Tipo"), {}, 100},
                               {QStringLiteral("percentual"), QStringLiteral("Percentual %"), QStringLiteral("#,##0.00"), 90}});
    grdParcela->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *menu = new QMenu(grdParcela);
    menu->setObjectName(QStringLiteral("mnuGrade"));
    menu->addAction(QStringLiteral("Duplicar Registro"), this, [this] { ui::runCommand([this] { duplicaRegistro(); }); })
        ->setObjectName(QStringLiteral("mnuDuplicar"));
    // A right click opens the grid menu at the clicked point, mapped from the grid's viewport to
    // screen coordinates.
    connect(grdParcela, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &at) { menu->popup(grdParcela->viewport()->mapToGlobal(at)); });
    auto *explicacao = new QVBoxLayout;
    for (const char *linha : {"Para Duplicar um Registro, Selecione a opção que se parece",
                              "com a nova que irá criar, click com o botão direito do mouse",
                              "e confirme, localize o novo registro e faça a alteração e Salve"}) {
        auto *texto = new QLabel(QString::fromUtf8(linha), this);
        texto->setWordWrap(true);
        texto->setFixedWidth(190);
        explicacao->addWidget(texto);
    }
    explicacao->addStretch();
    auto *listagem = new QHBoxLayout;
    listagem->addWidget(grdParcela, 1);
    listagem->addLayout(explicacao);
    return listagem;
}

void TfrmParcelas::montaPesquisas()
{
    pesquisa = new ui::SearchBox(QStringLiteral("Digite os Dados para a Consulta:"), this);
    // Each button searches one column; its ordering column and blank-text message come from the
    // arguments.
    pesquisaPor(QStringLiteral("&Codigo"), QStringLiteral("CodigoParcela"), QStringLiteral("CodigoParcela"),
                QStringLiteral("Codigo do Parecla em Branco !!!"));
    pesquisaPor(QStringLiteral("&Descrição"), QStringLiteral("DescParcela"), QStringLiteral("DescParcela"),
                QStringLiteral("Descrição da Parcela em Branco !!!"));
    pesquisaPor(QStringLiteral("&Aplicação"), QStringLiteral("Aplicacao"), QStringLiteral("Entrada"),
                QStringLiteral("Descrição da Aplicacao em Branco !!!"));
    pesquisaPor(QStringLiteral("&Entrada(S/N)"), QStringLiteral("Entrada"), QStringLiteral("Entrada"), QStringLiteral("Entrada em Branco !!!"));
    pesquisaPor(QStringLiteral("&Qtd.Parcelas"), QStringLiteral("Quantidade"), QStringLiteral("Quantidade"),
                QStringLiteral("Quantidade em Branco !!!"));
    pesquisaPor(QStringLiteral("&Por Tipo"), QStringLiteral("Tipo"), QStringLiteral("Tipo"), QStringLiteral("Tipo em Branco !!!"));
}

// Binds the typed text, passed through data::likeText with % appended, to :texto, so the search
// matches values that start with it. Example: typing 3 on Qtd.Parcelas finds rows whose Quantidade
// begins with 3. Column and orderBy are inserted into the SQL text itself.
void TfrmParcelas::pesquisaPor(const QString &caption, const QString &column, const QString &orderBy, const QString &emptyMessage)
{
    pesquisa->addButton(caption, [this, column, orderBy, emptyMessage] {
        const QString texto = pesquisa->typed(emptyMessage);
        ui::runSearch(tbParcela, QStringLiteral("SELECT * FROM Parcela WHERE %1 LIKE(:texto) ORDER BY %2").arg(column, orderBy),
                      data::likeText(texto) + QLatin1Char('%'));
    });
}

void TfrmParcelas::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The search box gets focus each time the dialog is shown.
    pesquisa->edit->setFocus();
}

void TfrmParcelas::incluir()
{
    VerificaPermissao(permissoes::get(kGrupoParcelas), 2);
    tbParcela.append();
    // Focus goes to the code box of the new row.
    campos.value(QStringLiteral("CodigoParcela"))->setFocus();
}

void TfrmParcelas::alterar()
{
    VerificaPermissao(permissoes::get(kGrupoParcelas), 3);
    // With no rows there is nothing to change. Otherwise focus goes to the description, not the
    // code.
    if (tbParcela.isEmpty())
        return;
    tbParcela.edit();
    campos.value(QStringLiteral("Descparcela"))->setFocus();
}

void TfrmParcelas::excluir()
{
    VerificaPermissao(permissoes::get(kGrupoParcelas), 4);
    // Goes on when there is a row, or a row being inserted. The removal happens only after the
    // user confirms.
    if (tbParcela.isEmpty() && !tbParcela.isEditing())
        return;
    if (ui::messages().confirm(QStringLiteral("Exclusão"), QStringLiteral("Deseja excluir a condição de Pagamento?")))
        tbParcela.remove();
}

void TfrmParcelas::incluiBanco()
{
    // Adding a bank or card type needs level 1 of group TCO. That window opens separately.
    VerificaPermissao(permissoes::get(QStringLiteral("TCO")), 1);
    janelas::open(QStringLiteral("TfrmTipoCartao"));
}

void TfrmParcelas::duplicaRegistro()
{
    // Does nothing while a row is being edited or when there is no current row.
    if (tbParcela.isEditing() || tbParcela.currentRow() < 0)
        return;
    // DuplicaCondicaoPagamento copies the current condition on the dataset's connection and
    // returns the copy's code. The rows are reloaded so the copy appears, and the cursor is then
    // moved onto it so it can be changed and saved.
    const QVariant novo = DuplicaCondicaoPagamento(*tbParcela.connection(), tbParcela.value(QStringLiteral("CodigoParcela")));
    tbParcela.refresh();
    tbParcela.locate(QStringLiteral("CodigoParcela"), novo);
}

void TfrmParcelas::done(int result)
{
    // All three datasets are closed before the dialog ends.
    for (data::Dataset *d : {&tbParcela, &tbTipoCartao, &tbAplicacao})
        d->close();
    QDialog::done(result);
}
