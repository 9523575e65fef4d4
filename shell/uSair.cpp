/*
 * Shows the modal exit window: a backup reminder, a picture, a greeting that follows the time of
 * day, and two buttons. "Copia dos Dados" starts the backup program and leaves the window open.
 * "Sair Sem Backup" closes the data connections and accepts. The greeting timer runs from each
 * show until the window closes. Every way of closing passes through done, which ends the program
 * once through the replaceable encerraPrograma.
 */
#include "shell/uSair.h"
#include "app/uDM.h"
#include "common/Icones.h"
#include "common/UsuarioAtual.h"
#include "platform/system/Clock.h"
#include "platform/ui/Command.h"
#include "common/Launcher.h"
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

// With only the title hint customized, the title bar has no close, minimize or maximize buttons,
// so the window closes only through its buttons or keys.
TfrmSair::TfrmSair(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("TfrmSair"));
    setWindowTitle(QStringLiteral("Sistema para Comércio em Geral"));
    setModal(true);
    setStyleSheet(QStringLiteral("TfrmSair { background: white; }"));
    // This is the default way out, exit code 0; done calls it after the dialog has closed.
    encerraPrograma = [] { QApplication::exit(0); };

    auto *layout = new QVBoxLayout(this);
    for (const char *line : {"Não Esqueça de efetuar o Backup  após a utilização do Sistema.",
                             "A não execução desse procedimento pode causar muitas dores ", "de cabeça para você, usuário."}) {
        auto *label = new QLabel(QString::fromUtf8(line), this);
        label->setStyleSheet(QStringLiteral("font-weight: bold; color: #1c3f94;"));
        layout->addWidget(label);
    }
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgBackup"));
    picture->setPixmap(Figura(QStringLiteral("backup"), 96));
    picture->setAlignment(Qt::AlignCenter);
    layout->addWidget(picture);
    lblSaudacao = new QLabel(this);
    lblSaudacao->setObjectName(QStringLiteral("lblSaudacao"));
    lblSaudacao->setAlignment(Qt::AlignCenter);
    lblSaudacao->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold; color: #0b6b2e;"));
    layout->addWidget(lblSaudacao);

    btnCopia = new QPushButton(QStringLiteral("Copia dos Dados"), this);
    btnCopia->setObjectName(QStringLiteral("btnCopia"));
    btnCopia->setToolTip(QStringLiteral("Efetua a Copia do Dados do Sistema"));
    btnSairSemBackup = new QPushButton(QStringLiteral("Sair Sem Backup"), this);
    btnSairSemBackup->setObjectName(QStringLiteral("btnSairSemBackup"));
    btnSairSemBackup->setToolTip(QStringLiteral("Sair do Sistema sem Fazer Copia dos Dados"));
    // No button is auto-default, so Enter does not press the backup button.
    for (QPushButton *b : {btnCopia, btnSairSemBackup})
        b->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnCopia);
    buttons->addStretch();
    buttons->addWidget(btnSairSemBackup);
    layout->addLayout(buttons);
    setFixedSize(460, 300);

    // The 10 ms interval lets the greeting change right after the hour crosses a boundary while
    // the window stays open.
    tmrSaudacao = new QTimer(this);
    tmrSaudacao->setInterval(10);
    connect(tmrSaudacao, &QTimer::timeout, this, &TfrmSair::atualizaSaudacao);

    // The backup runs without closing this window, so the user can still leave afterwards.
    connect(btnCopia, &QPushButton::clicked, this, [] {
        ui::runCommand([] {
            Executa(QStringLiteral("CadastroBackup.exe"), usuario::nome(), QStringLiteral("Copia de Segurança dos Dados"));
        });
    });
    // DM may be null, so the connections are closed only when it exists.
    connect(btnSairSemBackup, &QPushButton::clicked, this, [this] {
        if (DM) {
            DM->MyLoja.close();
            DM->MyConnection1.close();
        }
        accept();
    });
}

// Before 7:00 the result is empty. Boundaries are inclusive: 12:00 gives the morning text and
// 18:00 the afternoon text, while 18:00:01 gives the evening text.
QString TfrmSair::saudacao(const QTime &time)
{
    const QTime seven(7, 0), noon(12, 0), six(18, 0);
    const QTime &t = time;
    if (t < seven)
        return {};
    if (t <= noon)
        return QStringLiteral("Tenha um Bom Dia!");
    if (t <= six)
        return QStringLiteral("Tenha uma Boa Tarde!");
    return QStringLiteral("Tenha uma Boa Noite!");
}

void TfrmSair::atualizaSaudacao()
{
    const QString text = saudacao(sys::timeOfDay());
    // An empty greeting before 7:00 leaves the label as it was, which is blank on the first show.
    if (!text.isEmpty())
        lblSaudacao->setText(text);
}

void TfrmSair::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred on the desktop, also when the main window is not shown yet.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    tmrSaudacao->start();
}

void TfrmSair::keyPressEvent(QKeyEvent *event)
{
    // Escape is accepted like Enter, so either key ends the program through done.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmSair::done(int result)
{
    tmrSaudacao->stop();
    QDialog::done(result);
    // Any closing of this window ends the program.
    if (!m_encerrado && encerraPrograma) {
        m_encerrado = true;
        encerraPrograma();
    }
}
