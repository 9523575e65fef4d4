/*
 * Builds the title band as a child of the dialog, wires its close button to the dialog's reject,
 * and hands back the title label through rotulo when asked.
 */
#include "common/FaixaTitulo.h"
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

QWidget *FaixaComFechar(QDialog *janela, const QString &titulo, QLabel **rotulo)
{
    auto *faixa = new QWidget(janela);
    faixa->setObjectName(QStringLiteral("pnlFaixa"));
    // Needed for a plain QWidget to paint the #pnlFaixa background from its style sheet.
    faixa->setAttribute(Qt::WA_StyledBackground);
    faixa->setStyleSheet(QStringLiteral("#pnlFaixa { background: #1c3f94; }"));
    auto *texto = new QLabel(titulo, faixa);
    texto->setStyleSheet(QStringLiteral("color: white; font-weight: bold; font-size: 14pt;"));
    auto *fechar = new QPushButton(QStringLiteral("X"), faixa);
    fechar->setObjectName(QStringLiteral("btnFechar"));
    fechar->setStyleSheet(QStringLiteral("background: #d01010; color: white; font-weight: bold;"));
    fechar->setFixedSize(28, 28);
    // Keeps Enter in the dialog from pressing the close button.
    fechar->setAutoDefault(false);
    QObject::connect(fechar, &QPushButton::clicked, janela, &QDialog::reject);
    auto *linha = new QHBoxLayout(faixa);
    linha->addWidget(texto, 1);
    linha->addWidget(fechar);
    if (rotulo)
        *rotulo = texto;
    return faixa;
}
