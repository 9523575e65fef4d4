#include "common/uAcessoNegado.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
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
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(40, 40));
    auto *title = new QLabel(QStringLiteral("Acesso Negado"), header);
    title->setObjectName(QStringLiteral("lblTitulo"));
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    title->setFont(big);
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->addWidget(picture);
    headerLayout->addWidget(title, 1);

    // The picture pulses gently while the window is open.
    auto *effect = new QPropertyAnimation(picture, "maximumWidth", this);
    effect->setStartValue(34);
    effect->setEndValue(44);
    effect->setDuration(700);
    effect->setLoopCount(-1);
    effect->start();

    auto *text = new QLabel(QStringLiteral("Usuário não possui acesso a este módulo do sistema."), this);
    text->setObjectName(QStringLiteral("lblMensagem"));
    text->setWordWrap(true);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    layout->addWidget(header);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 8, 16, 0);
    body->addWidget(text);
    body->addWidget(ok, 0, Qt::AlignHCenter);
    layout->addLayout(body);
    setFixedWidth(380);
}
