/*
 * Holds one shared selection dialog whose four panels start hidden, plus the period check used by
 * its OK button. The layout's fixed-size constraint sizes the window to whichever panels a caller
 * shows. choosePeriod() shows the period and button panels, runs the dialog, copies the dates out
 * on OK and hides the panels again. m_tag records whether the dates were already initialised.
 * Every close, accepted or not, passes through done(), which first calls fechaCliente on the
 * current ModuloDados when there is one.
 */
#include "common/uGeral.h"
#include "common/ModuloDados.h"
#include "platform/system/Clock.h"
#include "platform/ui/MessageService.h"
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmGeral *frmGeral = nullptr;

namespace {

// Panels are created hidden and 56 pixels high, so a caller must show a panel for it to take any
// room.
QFrame *panel(QWidget *parent, const char *name)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFixedHeight(56);
    frame->hide();
    return frame;
}

QDateEdit *dateEdit(QWidget *parent, const char *name)
{
    auto *edit = new QDateEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return edit;
}

} // namespace

TfrmGeral::TfrmGeral(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmGeral"));
    setWindowTitle(QStringLiteral("Qox Sistemas"));
    setModal(true);

    pnlTexto = panel(this, "pnlTexto");
    lblDigite = new QLabel(QStringLiteral("Digite"), pnlTexto);
    edtTexto = new QLineEdit(pnlTexto);
    edtTexto->setObjectName(QStringLiteral("edtTexto"));
    auto *textLayout = new QHBoxLayout(pnlTexto);
    textLayout->addWidget(lblDigite);
    textLayout->addWidget(edtTexto, 1);

    pnlEscolha = panel(this, "pnlEscolha");
    cbxEscolha = new QComboBox(pnlEscolha);
    cbxEscolha->setObjectName(QStringLiteral("cbxEscolha"));
    auto *choiceLayout = new QHBoxLayout(pnlEscolha);
    choiceLayout->addWidget(cbxEscolha, 1);

    pnlPeriodo = panel(this, "pnlPeriodo");
    dtpDataInicial = dateEdit(pnlPeriodo, "dtpDataInicial");
    dtpDataFinal = dateEdit(pnlPeriodo, "dtpDataFinal");
    auto *periodLayout = new QHBoxLayout(pnlPeriodo);
    auto *first = new QLabel(QStringLiteral("Data Inicial"), pnlPeriodo);
    first->setBuddy(dtpDataInicial);
    auto *last = new QLabel(QStringLiteral("Data Final"), pnlPeriodo);
    last->setBuddy(dtpDataFinal);
    periodLayout->addWidget(first);
    periodLayout->addWidget(dtpDataInicial);
    periodLayout->addSpacing(12);
    periodLayout->addWidget(last);
    periodLayout->addWidget(dtpDataFinal);

    pnlBotoes = panel(this, "pnlBotoes");
    btnOk = new QPushButton(QStringLiteral("OK"), pnlBotoes);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), pnlBotoes);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    connect(btnOk, &QPushButton::clicked, this, [this] {
        // With the period panel hidden, OK accepts at once. Otherwise a refused period keeps the
        // window open and puts focus on the end date.
        if (pnlPeriodo->isHidden() || PeriodoValido(dtpDataInicial->date(), dtpDataFinal->date()))
            accept();
        else
            dtpDataFinal->setFocus();
    });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttonLayout = new QHBoxLayout(pnlBotoes);
    buttonLayout->addStretch();
    buttonLayout->addWidget(btnOk);
    buttonLayout->addWidget(btnCancelar);

    auto *layout = new QVBoxLayout(this);
    // SetFixedSize makes the window follow its visible panels; hidden ones take no space.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    for (QFrame *f : {pnlTexto, pnlEscolha, pnlPeriodo, pnlBotoes})
        layout->addWidget(f);
    setTabOrder(dtpDataInicial, dtpDataFinal);
    setTabOrder(dtpDataFinal, btnOk);
    setTabOrder(btnOk, btnCancelar);
}

bool PeriodoValido(const QDate &dataInicial, const QDate &dataFinal)
{
    // Equal dates pass, so a single-day period is allowed.
    if (dataFinal >= dataInicial)
        return true;
    ui::messages().show(QStringLiteral("Atenção"), QStringLiteral("Data final menor que a inicial"), ui::MessageIcon::Warning);
    return false;
}

bool TfrmGeral::choosePeriod(QDate &dataInicial, QDate &dataFinal)
{
    // Only the first call sets both dates to today. m_tag then stays 1, so later calls reopen with
    // the dates chosen last time.
    if (m_tag == 0) {
        m_tag = 1;
        dtpDataInicial->setDate(sys::today());
        dtpDataFinal->setDate(sys::today());
    }
    pnlPeriodo->show();
    pnlBotoes->show();
    const int result = ui::messages().execModal(*this);
    const bool ok = result == QDialog::Accepted;
    // The caller's dates are written only on OK; after a cancel they keep what they held.
    if (ok) {
        dataInicial = dtpDataInicial->date();
        dataFinal = dtpDataFinal->date();
    }
    // Hiding the panels again leaves the shared window blank for the next caller.
    pnlPeriodo->hide();
    pnlBotoes->hide();
    return ok;
}

void TfrmGeral::done(int result)
{
    // Runs on every close, including Cancelar and the close box, and is skipped when
    // ModuloDados::atual() returns null.
    if (ModuloDados *modulo = ModuloDados::atual())
        modulo->fechaCliente();
    QDialog::done(result);
}
