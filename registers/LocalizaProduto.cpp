/*
 * Builds the product search dialog and runs its queries. The constructor lays out the search box,
 * one radio button per option and a grid over qryProduto. Each show resets to the first option and
 * lists every product. Each edit of the box goes through pesquisa, which checks code input and
 * hands the text to lista, which chooses one of three SELECTs. limpa empties the box under
 * m_limpando so that clearing starts no search, and escolheu and escolhido read the accepted row
 * left current in qryProduto.
 */
#include "registers/LocalizaProduto.h"
#include "app/uDM.h"
#include "platform/ui/Command.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/SearchBox.h"
#include "platform/ui/Widgets.h"
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// What the grids show and the callers take, and the key.
const QString kColunasBusca = QStringLiteral("controle, CodigoProduto, Referencia, Descricao, Quantidade, PrecoVenda, PrecoCusto");
} // namespace

LocalizaProduto::LocalizaProduto(const Options &options, QWidget *parent)
    : QDialog(parent), qryProduto(&DM->relatorios(), QStringLiteral("qryProduto")), m_options(options)
{
    setObjectName(options.className);
    setWindowTitle(QStringLiteral("Localizar Produto"));
    resize(760, 480);
    qryProduto.setReadOnly(true);
    qryProduto.setPageSize(200);

    auto *digite = new QGroupBox(QStringLiteral("Digite os Dados"), this);
    edtPesquisa = new QLineEdit(digite);
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    ui::forceUpperCase(edtPesquisa);
    auto *por = new QGroupBox(QStringLiteral("Localizar Por:"), digite);
    auto *porLayout = new QHBoxLayout(por);
    auto *grupo = new QButtonGroup(this);
    // Button ids are the option indexes, so idClicked hands setOpcao the index it expects, and
    // m_opcao indexes m_options.opcoes.
    for (int i = 0; i < options.opcoes.size(); ++i) {
        auto *rb = new QRadioButton(options.opcoes.at(i).caption, por);
        rb->setObjectName(ui::objectNameFor(QStringLiteral("rb"), options.opcoes.at(i).caption));
        grupo->addButton(rb, i);
        porLayout->addWidget(rb);
        rbOpcoes << rb;
    }
    auto *digiteLayout = new QHBoxLayout(digite);
    digiteLayout->addWidget(edtPesquisa, 1);
    digiteLayout->addWidget(por);

    grdProduto = ui::dataGrid(this, QStringLiteral("grdProduto"), &qryProduto, options.columns);
    QHBoxLayout *botoes = ui::okCancelRow(this, btnOk, btnCancelar);
    btnOk->setDefault(true); // Enter in the box chooses the current product
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(grdProduto, &QTableView::doubleClicked, this, &QDialog::accept);
    connect(grupo, &QButtonGroup::idClicked, this, [this](int id) { ui::runCommand([&] { setOpcao(id); }); });
    // limpa's clear also emits textChanged; m_limpando makes that emission skip the search, so
    // emptying the box leaves the list as it is.
    connect(edtPesquisa, &QLineEdit::textChanged, this, [this](const QString &texto) {
        if (!m_limpando)
            ui::runCommand([&] { pesquisa(texto); });
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(digite);
    layout->addWidget(grdProduto, 1);
    layout->addLayout(botoes);
}

void LocalizaProduto::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    limpa();
    // Back to option 0, so the digits-only rule of the code search applies again.
    m_opcao = 0;
    if (!rbOpcoes.isEmpty())
        rbOpcoes.first()->setChecked(true);
    // The list opens in ordemInicial when it is set, otherwise in the first option's field, with
    // no filter.
    ui::runCommand([this] { lista(m_options.ordemInicial.isEmpty() ? m_options.opcoes.value(0).field : m_options.ordemInicial, {}); });
    edtPesquisa->setFocus();
}

void LocalizaProduto::setOpcao(int i)
{
    m_opcao = i;
    // i must be a valid index of rbOpcoes; setChecked keeps the buttons in step when called from
    // outside.
    rbOpcoes.at(i)->setChecked(true);
    limpa();
    lista(m_options.opcoes.at(i).field, {});
    edtPesquisa->setFocus();
}

void LocalizaProduto::limpa()
{
    m_limpando = true;
    edtPesquisa->clear();
    m_limpando = false;
}

void LocalizaProduto::pesquisa(const QString &texto)
{
    // The regex also matches "", so erasing the box lists everything. "12A" fails it: beep,
    // message, box emptied, and the list keeps the rows found for "12".
    const bool porCodigo = m_opcao == 0;
    static const QRegularExpression digitos(QStringLiteral("^\\d*$"));
    if (porCodigo && !digitos.match(texto).hasMatch()) {
        QApplication::beep();
        ui::showMessage(QStringLiteral("Caracter Inválido"));
        limpa();
        edtPesquisa->setFocus();
        return;
    }
    lista(m_options.opcoes.at(m_opcao).field, texto);
}

void LocalizaProduto::lista(const QString &campo, const QString &texto)
{
    if (texto.isEmpty()) {
        // Empty text: every product, ordered by the option's field. campo is placed into the SQL
        // text, so it must be a produto column.
        ui::runSearch(qryProduto, QStringLiteral("SELECT %1 FROM produto ORDER BY %2").arg(kColunasBusca, campo), QVariantMap{});
        return;
    }
    if (m_opcao == 0) {
        // The code search's condition and parameters come from data::codePrefixSearch; the order
        // is still by campo.
        const data::CodeSearch codigo = data::codePrefixSearch(campo, texto);
        ui::runSearch(qryProduto, QStringLiteral("SELECT %1 FROM produto WHERE %2 ORDER BY %3").arg(kColunasBusca, codigo.condition, campo),
                      codigo.params);
        return;
    }
    // Other options: a LIKE on the field with likeText's result plus '%', so "PARA" becomes
    // "PARA%" and matches from the start. %2 fills both WHERE and ORDER BY.
    ui::runSearch(qryProduto, QStringLiteral("SELECT %1 FROM produto WHERE %2 LIKE(:texto) ORDER BY %2").arg(kColunasBusca, campo),
                  data::likeText(texto) + QLatin1Char('%'));
}

bool LocalizaProduto::escolheu() const
{
    // Cancel, a closed query or an empty list (no current row) all give false.
    return result() == Accepted && qryProduto.isOpen() && qryProduto.currentRow() >= 0;
}

QVariant LocalizaProduto::escolhido(const QString &field) const
{
    // Reads the current row of qryProduto, so it means something only once escolheu() is true.
    return qryProduto.value(field);
}
