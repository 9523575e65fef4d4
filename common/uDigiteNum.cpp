/*
 * Asks for one whole number in a small modal window and hands it back through two static fields
 * rather than through the dialog object. The constructor builds a white heading, a digits-only box
 * and the "&Ok"/"&Voltar" buttons, and an event filter on the box turns Enter and Escape into
 * accept and reject. Every way of closing ends in done(), which writes outcome and number from
 * m_okPressed and the result code. ask() resets both statics, runs the dialog, reads number after
 * it closes and can throw SilentAbort on a zero.
 */
#include "common/uDigiteNum.h"
#include "common/Funcoes.h"
#include "platform/core/SilentAbort.h"
#include "platform/ui/MessageService.h"
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

// Shared by every use of the dialog: done() writes them on each close and ask() resets them before
// each run.
TfrmDigiteNum::Outcome TfrmDigiteNum::outcome = TfrmDigiteNum::Outcome::Voltar;
int TfrmDigiteNum::number = 0;

TfrmDigiteNum::TfrmDigiteNum(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmDigiteNum"));
    setModal(true);

    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("pnlCabecalho"));
    header->setStyleSheet(QStringLiteral("#pnlCabecalho { background: white; }"));
    header->setAutoFillBackground(true);
    auto *picture = new QLabel(header);
    picture->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32, 32));
    auto *title = new QLabel(QStringLiteral("Digite"), header);
    title->setObjectName(QStringLiteral("lblDigite"));
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    title->setFont(big);
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->addWidget(picture);
    headerLayout->addWidget(title, 1);

    m_label = new QLabel(QStringLiteral("Código:"), this);
    m_label->setObjectName(QStringLiteral("lblCodigo"));
    m_edit = new QLineEdit(QStringLiteral("0"), this);
    m_edit->setObjectName(QStringLiteral("edtNumero"));
    m_edit->setAlignment(Qt::AlignRight);
    // "\d*" lets through digits only and also allows an empty box, which done() reads as 0.
    m_edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), m_edit));
    // Routes the box's key presses through eventFilter before the line edit sees them.
    m_edit->installEventFilter(this);
    m_label->setBuddy(m_edit);
    setMaxDigits(6);

    auto *ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    auto *back = new QPushButton(QStringLiteral("&Voltar"), this);
    back->setObjectName(QStringLiteral("btnVoltar"));
    // With auto-default off, neither button becomes the dialog's default, so Enter in the box is
    // left to eventFilter.
    ok->setAutoDefault(false);
    back->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] {
        // m_okPressed must be set before accept(), because done() reads it to tell Ok from any
        // other close.
        m_okPressed = true;
        accept();
    });
    connect(back, &QPushButton::clicked, this, [this] {
        m_okPressed = false;
        reject();
    });

    auto *row = new QHBoxLayout;
    row->addWidget(m_label);
    row->addWidget(m_edit, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(back);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);
    layout->addWidget(header);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(14, 6, 14, 0);
    body->addLayout(row);
    body->addLayout(buttons);
    layout->addLayout(body);
    setTabOrder(m_edit, ok);
    setTabOrder(ok, back);
    setFixedWidth(320);
}

void TfrmDigiteNum::setLabelText(const QString &text)
{
    m_label->setText(text);
}

void TfrmDigiteNum::setMaxDigits(int digits)
{
    // Zero or a negative count falls back to 6; for example setMaxDigits(4) caps the box at 4
    // characters, so at most 9999.
    m_edit->setMaxLength(digits > 0 ? digits : 6);
}

void TfrmDigiteNum::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus and a full selection let the first digit typed replace the starting "0".
    m_edit->setFocus();
    m_edit->selectAll();
}

bool TfrmDigiteNum::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses on the number box are handled here; everything else goes to the base
    // filter.
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Period:
        case Qt::Key_Comma:
            // Returning true swallows the key, so the line edit never receives it.
            return true; // no decimals
        case Qt::Key_Return:
        case Qt::Key_Enter:
            m_okPressed = true;
            accept();
            return true;
        case Qt::Key_Escape:
            m_okPressed = false;
            reject();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmDigiteNum::done(int result)
{
    // The close box counts as "&Voltar".
    outcome = m_okPressed && result == QDialog::Accepted ? Outcome::Ok : Outcome::Voltar;
    // An empty box converts to 0. Text beyond the int range also gives 0, because QString::toInt
    // reports failure with 0.
    number = outcome == Outcome::Ok ? m_edit->text().toInt() : 0;
    // Cleared so that a later close of the same dialog starts as Voltar again.
    m_okPressed = false;
    QDialog::done(result);
}

int TfrmDigiteNum::ask(const QString &title, const QString &label, int maxDigits, bool abortIfZero)
{
    int result = 0;
    {
        // The dialog lives only inside this block, so it is destroyed before LiberaMemoria runs
        // and before anything is thrown.
        TfrmDigiteNum dialog(QApplication::activeWindow());
        dialog.setWindowTitle(title);
        dialog.setLabelText(label.isEmpty() ? QStringLiteral("Código:") : label);
        dialog.setMaxDigits(maxDigits);
        // Reset before running, so a value left by an earlier dialog cannot leak into this answer.
        outcome = Outcome::Voltar;
        number = 0;
        ui::messages().execModal(dialog);
        result = number;
    }
    LiberaMemoria();
    // A typed "0" confirmed with Ok aborts just as "&Voltar" does, because only the returned value
    // is tested.
    if (result == 0 && abortIfZero)
        throw SilentAbort();
    return result;
}
