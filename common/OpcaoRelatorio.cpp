/*
 * Builds report option dialogs. Subclasses add lists, search boxes, a period or other rows to a
 * form above OK and Cancel. Showing the dialog fills any empty list from its statement. OK runs
 * imprime and then closes the dialog or clears its lists. codigo and descricao read a list's
 * choice and fall back to the first row.
 */
#include "common/OpcaoRelatorio.h"
#include "common/ModuloDados.h"
#include "common/BuscaRegistro.h"
#include "common/Funcoes.h"
#include "platform/ui/ComboFill.h"
#include "platform/report/Preview.h"
#include "platform/system/Clock.h"
#include "platform/ui/Command.h"
#include "platform/ui/Widgets.h"
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

OpcaoRelatorio::OpcaoRelatorio(const QString &className, const QString &title, QWidget *parent, const QString &okCaption) : QDialog(parent)
{
    setObjectName(className);
    setWindowTitle(title);
    m_form = new QFormLayout;
    QHBoxLayout *botoes = ui::okCancelRow(this, btnOk, btnCancelar, okCaption);
    btnOk->setDefault(true);
    // If imprime throws, accept and limpaEscolhas are never reached, and the dialog stays as it
    // was.
    connect(btnOk, &QPushButton::clicked, this, [this] {
        ui::runCommand([this] {
            imprime();
            if (m_ficaAberta)
                limpaEscolhas();
            else
                accept();
        });
    });
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_form);
    layout->addLayout(botoes);
    resize(480, 160);
}

QComboBox *OpcaoRelatorio::addEscolha(const QString &rotulo, const QString &objectName, const QString &sql)
{
    auto *lista = new QComboBox(this);
    lista->setObjectName(objectName);
    // The list is editable but never inserts, so typing only finds existing rows. Inline
    // completion fills in a match regardless of case, and the text is kept in upper case.
    lista->setEditable(true);
    lista->setInsertPolicy(QComboBox::NoInsert);
    lista->completer()->setCompletionMode(QCompleter::InlineCompletion);
    lista->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    ui::forceUpperCase(lista->lineEdit());
    m_form->addRow(rotulo, lista);
    // The list is kept with its statement so showEvent can fill it later; the first control added
    // gets the focus.
    m_escolhas.push_back({lista, sql});
    if (!m_primeiraEscolha)
        m_primeiraEscolha = lista;
    return lista;
}

void OpcaoRelatorio::imprime()
{
    report::preview(relatorio());
}

BuscaRegistro *OpcaoRelatorio::addBusca(const QString &rotulo, const QString &objectName, const QString &sql)
{
    auto *caixa = new BuscaRegistro(rotulo, sql, this);
    caixa->setObjectName(objectName);
    m_form->addRow(rotulo, caixa);
    // Search boxes take part in the focus but not in m_escolhas, so showEvent does not fill them
    // and limpaEscolhas does not clear them.
    if (!m_primeiraEscolha)
        m_primeiraEscolha = caixa;
    return caixa;
}

void OpcaoRelatorio::addPeriodo()
{
    // Both dates start at today.
    dtpDataInicial = new QDateEdit(sys::today(), this);
    dtpDataInicial->setObjectName(QStringLiteral("dtpDataInicial"));
    dtpDataFinal = new QDateEdit(sys::today(), this);
    dtpDataFinal->setObjectName(QStringLiteral("dtpDataFinal"));
    for (QDateEdit *d : {dtpDataInicial, dtpDataFinal}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    m_form->addRow(QStringLiteral("Data Inicial"), dtpDataInicial);
    m_form->addRow(QStringLiteral("Data Final"), dtpDataFinal);
}

void OpcaoRelatorio::limpaEscolhas()
{
    for (const auto &escolha : std::as_const(m_escolhas)) {
        // Index -1 plus clearing the edit text leaves nothing picked, which codigo reads as the
        // first row.
        escolha.first->setCurrentIndex(-1);
        escolha.first->clearEditText();
    }
    if (m_primeiraEscolha)
        m_primeiraEscolha->setFocus();
}

OpcaoRelatorio::Trabalhando::Trabalhando(OpcaoRelatorio &dialogo) : m_dialogo(dialogo)
{
    // Trabalhando is a scope guard: building it hides both buttons under a busy cursor, and
    // destroying it brings them back, even when the work throws.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    m_dialogo.btnOk->hide();
    m_dialogo.btnCancelar->hide();
}

OpcaoRelatorio::Trabalhando::~Trabalhando()
{
    m_dialogo.btnOk->show();
    m_dialogo.btnCancelar->show();
    QApplication::restoreOverrideCursor();
}

void OpcaoRelatorio::addLinha(const QString &rotulo, QWidget *campo)
{
    m_form->addRow(rotulo, campo);
}

void OpcaoRelatorio::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ui::runCommand([this] {
        for (const auto &[lista, sql] : std::as_const(m_escolhas)) {
            // Lists that already hold rows are skipped, so showing the dialog again keeps their
            // rows and runs no new query.
            if (lista->count() > 0)
                continue;
            ui::fillCombo(lista, ModuloDados::atual()->conexaoPrincipal(), sql);
            // After filling, nothing is picked.
            lista->setCurrentIndex(-1);
        }
    });
    if (m_primeiraEscolha)
        m_primeiraEscolha->setFocus();
}

QVariant OpcaoRelatorio::codigo(const QComboBox *lista)
{
    // MatchFixedString compares regardless of case. Text that matches no row falls back to row 0,
    // so typing "XYZ" in a list of three rows gives row 0's data. An empty list gives an invalid
    // QVariant.
    const int escolhido = lista->findText(lista->currentText(), Qt::MatchFixedString);
    return lista->count() > 0 ? lista->itemData(escolhido >= 0 ? escolhido : 0) : QVariant();
}

QString OpcaoRelatorio::descricao(const QComboBox *lista)
{
    const int escolhido = lista->findText(lista->currentText(), Qt::MatchFixedString);
    return lista->count() > 0 ? lista->itemText(escolhido >= 0 ? escolhido : 0) : QString();
}
