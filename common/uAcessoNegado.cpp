/*
 * Builds the access-denied dialog: a white header with an animated picture and a large bold title,
 * then the message and an OK button that accepts. A timer steps the picture through ten prepared
 * frames every 120 ms for as long as the dialog exists.
 */
#include "common/uAcessoNegado.h"
#include "common/Icones.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TfrmAcessoNegado::TfrmAcessoNegado(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmAcessoNegado"));
    setWindowTitle(QStringLiteral("Acesso Negado"));
    setModal(true);

    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("pnlCabecalho"));
    header->setAutoFillBackground(true);
    header->setStyleSheet(QStringLiteral("#pnlCabecalho { background: white; }"));
    auto *picture = new QLabel(header);
    picture->setObjectName(QStringLiteral("imgAnimacao"));
    picture->setFixedSize(56, 56);
    picture->setAlignment(Qt::AlignCenter);
    auto *title = new QLabel(QStringLiteral("Acesso Negado"), header);
    title->setObjectName(QStringLiteral("lblTitulo"));
    QFont big = title->font();
    // The title is 6 points larger than the label's default font, and bold.
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    title->setFont(big);
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->addWidget(picture);
    headerLayout->addWidget(title, 1);

    // The animation: the error sign pulses and turns into a padlock, frame by frame.
    for (int lado : {40, 44, 48, 52, 48, 44})
        m_quadros << Figura(QStringLiteral("negado"), lado);
    for (int i = 0; i < 4; ++i)
        m_quadros << Figura(QStringLiteral("cadeado"), 48);
    picture->setPixmap(m_quadros.first());
    auto *animacao = new QTimer(this);
    animacao->setObjectName(QStringLiteral("tmrAnimacao"));
    connect(animacao, &QTimer::timeout, this, [this, picture] {
        // The index wraps by the frame count, so frame 0 follows frame 9 and the cycle restarts.
        m_quadro = (m_quadro + 1) % int(m_quadros.size());
        picture->setPixmap(m_quadros.at(m_quadro));
    });
    // The timer is a child of the dialog, so it goes away with the dialog.
    animacao->start(120);

    auto *text = new QLabel(QStringLiteral("Usuário não possui acesso a este módulo do sistema."), this);
    text->setObjectName(QStringLiteral("lblMensagem"));
    text->setWordWrap(true);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    // No top or side margin, so the white header reaches the dialog's edges; the body gets its own
    // margins below.
    layout->setContentsMargins(0, 0, 0, 12);
    layout->addWidget(header);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 8, 16, 0);
    body->addWidget(text);
    body->addWidget(ok, 0, Qt::AlignHCenter);
    layout->addLayout(body);
    // Only the width is fixed; the height follows the layout.
    setFixedWidth(380);
}
