/*
 * Runs a modal search over a dataset owned by its opener. The constructor builds the header, the
 * search box, the "Localizar Por:" radio pair, the grid and the OK/Cancel row. Each showing opens
 * the dataset, runs onShow, remembers the starting key and applies the start item. Each edit of
 * the box runs an incremental search. OK and double click call onChoose. done then restores or
 * keeps the row, and either closes the dataset or drops its sort. Every dataset action goes
 * through runCommand.
 */
#include "platform/ui/LookupWindow.h"
#include "platform/ui/Command.h"
#include "platform/ui/Format.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Widgets.h"
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

namespace {

// An empty result means no key field, which turns off both the restore on cancel and the
// relocation after the sort is dropped.
QString firstKeyField(const data::Dataset &d)
{
    const QStringList keys = d.keyFields();
    return keys.isEmpty() ? QString() : keys.first();
}

} // namespace

LookupWindow::LookupWindow(data::Dataset *rows, const Options &options, QWidget *parent)
    : QDialog(parent), m_rows(rows), m_options(options)
{
    setObjectName(options.className);
    setWindowTitle(options.title);
    resize(680, 460);

    lblCabecalho = new QLabel(options.header, this);
    lblCabecalho->setObjectName(QStringLiteral("lblCabecalho"));
    lblCabecalho->setStyleSheet(QStringLiteral("background: #1c3f94; color: white; font-size: 13pt; font-weight: bold; padding: 6px;"));
    lblCabecalho->setVisible(!options.header.isEmpty());

    auto *digite = new QGroupBox(QStringLiteral("Digite os Dados"), this);
    edtPesquisa = new QLineEdit(digite);
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    forceUpperCase(edtPesquisa);
    auto *por = new QGroupBox(QStringLiteral("Localizar Por:"), digite);
    rbCodigo = new QRadioButton(options.codeItem, por);
    rbCodigo->setObjectName(QStringLiteral("rbCodigo"));
    rbDescricao = new QRadioButton(options.descriptionItem, por);
    rbDescricao->setObjectName(QStringLiteral("rbDescricao"));
    auto *porLayout = new QHBoxLayout(por);
    porLayout->addWidget(rbCodigo);
    porLayout->addWidget(rbDescricao);
    auto *items = new QButtonGroup(this);
    // Button ids 0 and 1 are the item numbers that setSearchItem and Options::startItem use.
    items->addButton(rbCodigo, 0);
    items->addButton(rbDescricao, 1);
    rbCodigo->setChecked(true);
    auto *digiteLayout = new QHBoxLayout(digite);
    digiteLayout->addWidget(edtPesquisa, 1);
    digiteLayout->addWidget(por);

    grid = dataGrid(this, QStringLiteral("grdLocalizar"), rows, options.columns);

    QHBoxLayout *buttons = okCancelRow(this, btnOk, btnCancelar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblCabecalho);
    layout->addWidget(digite);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);

    // Empty text never searches, so emptying the box leaves the current row where it is.
    connect(edtPesquisa, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Moving to the row found may post a pending edit of the rows.
        if (!m_clearing && !text.isEmpty())
            runCommand([&] { incrementalSearch(text); });
    });
    connect(items, &QButtonGroup::idClicked, this, [this](int id) { runCommand([&] { setSearchItem(id); }); });
    connect(btnOk, &QPushButton::clicked, this, [this] {
        // The window closes only when runCommand returns true, so if it returns false the dialog
        // stays open.
        if (runCommand([this] { choose(); }))
            accept();
    });
    // A double click chooses but does not close the window; only OK accepts.
    connect(grid, &QTableView::doubleClicked, this, [this] {
        if (m_options.doubleClickChooses)
            runCommand([this] { choose(); });
    });
}

QString LookupWindow::searchField() const
{
    return rbDescricao->isChecked() ? m_options.descriptionField : m_options.codeField;
}

void LookupWindow::setSearchItem(int item)
{
    (item == 1 ? rbDescricao : rbCodigo)->setChecked(true);
    // A closed dataset is not sorted; showEvent opens it before calling this.
    if (m_rows->isOpen())
        m_rows->setSort(searchField());
    clearSearch();
    edtPesquisa->setFocus();
}

// This runs on every showing, so a dataset closed by closeOnExit is opened again here.
void LookupWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    runCommand([this] {
        if (!m_rows->isOpen())
            m_rows->open();
        if (onShow)
            onShow(*m_rows);
        if (m_options.restoreOnCancel) {
            const QString key = firstKeyField(*m_rows);
            // The start key stays null when there is no key field or no current row, and done then
            // skips the restore.
            m_startKey = key.isEmpty() || m_rows->currentRow() < 0 ? QVariant() : m_rows->value(key);
        }
        // The item is applied after open and onShow, so its sort and empty box are set on the
        // dataset as onShow left it.
        setSearchItem(m_options.startItem);
    });
}

void LookupWindow::clearSearch()
{
    m_clearing = true;
    edtPesquisa->clear();
    m_clearing = false;
}

void LookupWindow::incrementalSearch(const QString &text)
{
    const QString field = searchField();
    const int index = m_rows->fieldIndex(field);
    // No search when the dataset is closed or the chosen field does not exist.
    if (!m_rows->isOpen() || index < 0)
        return;
    const bool byCode = !rbDescricao->isChecked();
    // Only digits (and a decimal point or comma) can be compared with a numeric code.
    static const QRegularExpression number(QStringLiteral("^-?\\d*[.,]?\\d*$"));
    if (isNumericType(m_rows->fields().at(index).type.id()) && !number.match(text).hasMatch()) {
        QApplication::beep();
        showMessage(QStringLiteral("Caracter Inválido"));
        // clearSearch sets m_clearing, so the textChanged fired by emptying the box from inside
        // this handler does not search again.
        clearSearch();
        return;
    }
    const Qt::CaseSensitivity cs = byCode ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // A decimal point and a decimal comma are one mark: "12.0" and "12,0" both find "12.00".
    const QString typed = QString(text).replace(QLatin1Char('.'), QLatin1Char(','));
    // This is a linear scan in the dataset's current order and stops at the first prefix match.
    // For example, with rows "100", "102" and 12.5 and the code item chosen, "10" stops on "100",
    // while "12." becomes "12," and matches 12.5's "12,5".
    for (int row = 0; row < m_rows->recordCount(); ++row) {
        if (plainText(m_rows->valueAt(row, field)).replace(QLatin1Char('.'), QLatin1Char(',')).startsWith(typed, cs)) {
            m_rows->moveTo(row);
            return;
        }
    }
}

void LookupWindow::choose()
{
    // Choosing does nothing without an open dataset and a current row; onChoose is optional.
    if (!m_rows->isOpen() || m_rows->currentRow() < 0)
        return;
    if (onChoose)
        onChoose(*m_rows);
}

void LookupWindow::done(int result)
{
    runCommand([&] {
        // The key is left empty only when the dataset will be closed and no restore is wanted,
        // since nothing is located afterwards.
        const QString key = m_options.closeOnExit && !m_options.restoreOnCancel ? QString() : firstKeyField(*m_rows);
        // Only a non-accepted close restores the starting row, and only if a key field and a valid
        // start key exist.
        if (result != Accepted && m_options.restoreOnCancel && m_rows->isOpen() && !key.isEmpty() && m_startKey.isValid())
            m_rows->locate(key, m_startKey);
        if (m_options.closeOnExit) {
            m_rows->close();
        } else if (m_rows->isOpen()) {
            // The current row's key is read before the sort is dropped and located again
            // afterwards, so the row the user stood on stays current in the unsorted order.
            const QVariant current = key.isEmpty() || m_rows->currentRow() < 0 ? QVariant() : m_rows->value(key);
            m_rows->setSort(QString());
            if (current.isValid())
                m_rows->locate(key, current);
        }
        // Editing starts once the sort is dropped (dropping it would save the edit).
        if (result == Accepted && m_options.editOnChoose && m_rows->isOpen() && m_rows->currentRow() >= 0 && !m_rows->isEditing())
            m_rows->edit();
    });
    // The base close runs after the command, whatever runCommand returned.
    QDialog::done(result);
}

} // namespace ui
