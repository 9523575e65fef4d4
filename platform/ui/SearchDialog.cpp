/*
 * Builds a modal look-up over a search statement. The typed text becomes the :texto pattern, the
 * grid shows the result, and OK or a double click copies the current row into a map. The dialog
 * searches either a dataset it owns or one it is handed, which then keeps the narrowed rows.
 * choose wraps construction, modal execution and the result for callers that need only the chosen
 * values.
 */
#include "platform/ui/SearchDialog.h"
#include "platform/core/SilentAbort.h"
#include "platform/ui/Command.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Widgets.h"
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

SearchDialog::SearchDialog(data::Connection &connection, const Options &options, QWidget *parent)
    : QDialog(parent),
      m_ownRows(std::make_unique<data::Dataset>(&connection, QStringLiteral("qryPesquisa"))),
      rows(*m_ownRows),
      m_options(options)
{
    rows.setSql(options.sql);
    build();
}

SearchDialog::SearchDialog(data::Dataset &rows, const Options &options, QWidget *parent)
    : QDialog(parent), rows(rows), m_options(options)
{
    build();
}

void SearchDialog::build()
{
    const Options &options = m_options;
    setObjectName(options.className);
    setWindowTitle(options.title);
    resize(640, 420);

    edtPesquisa = new QLineEdit(this);
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    btnLocalizar = new QPushButton(QStringLiteral("&Localizar"), this);
    btnLocalizar->setObjectName(QStringLiteral("btnLocalizar"));
    // Not auto-default, so Enter in the box runs the search once, through returnPressed, without
    // also clicking this button.
    btnLocalizar->setAutoDefault(false);
    QHBoxLayout *buttons = okCancelRow(this, btnOk, btnCancelar, QStringLiteral("&OK"), QStringLiteral("&Cancelar"));
    grid = dataGrid(this, QStringLiteral("grdPesquisa"), &rows, options.columns);

    connect(btnLocalizar, &QPushButton::clicked, this, [this] { runCommand([this] { search(); }); });
    connect(edtPesquisa, &QLineEdit::returnPressed, this, [this] { runCommand([this] { search(); }); });
    connect(btnOk, &QPushButton::clicked, this, &SearchDialog::accept);
    connect(grid, &QTableView::doubleClicked, this, &SearchDialog::accept);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(options.label, this));
    top->addWidget(edtPesquisa, 1);
    top->addWidget(btnLocalizar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    forceUpperCase(edtPesquisa);
}

void SearchDialog::search()
{
    // As in SearchBox::typed, emptiness is checked before trimming.
    if (edtPesquisa->text().isEmpty()) {
        showWarning(QStringLiteral("Atenção"), m_options.emptyMessage);
        edtPesquisa->setFocus();
        throw SilentAbort();
    }
    // The dataset is closed before its statement is set again. Typing " silva " binds
    // likeText("SILVA") followed by "%" to :texto.
    rows.close();
    rows.setSql(m_options.sql);
    rows.setParam(QStringLiteral("texto"), data::likeText(edtPesquisa->text().trimmed().toUpper()) + QLatin1Char('%'));
    rows.open();
    // Focus moves to the grid so the rows can be browsed by keyboard.
    grid->setFocus();
}

void SearchDialog::accept()
{
    // With no row to choose, OK leaves the dialog open and the previous choice untouched.
    if (!rows.isOpen() || rows.isEmpty())
        return;
    m_chosen.clear();
    // Copies every field of the current row, keyed by field name.
    for (const data::FieldInfo &f : rows.fields())
        m_chosen.insert(f.name, rows.value(f.name));
    QDialog::accept();
}

QVariantMap SearchDialog::choose(data::Connection &connection, const Options &options)
{
    SearchDialog dialog(connection, options, QApplication::activeWindow());
    // Any result other than Accepted, such as cancelling or closing, gives an empty map.
    if (messages().execModal(dialog) != QDialog::Accepted)
        return {};
    return dialog.chosen();
}

} // namespace ui
