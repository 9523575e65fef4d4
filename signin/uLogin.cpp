/*
 * Frameless modal sign-in dialog. entrada loads tbsetup_i by the typed name, checks the password
 * with SenhaConfere, stores the user name, may open the dashboard window, and accepts. An override
 * of done refuses an accept without a matching password. m_senhaConfere and m_saindo are shared
 * with the exit button and the event filter on the two boxes, which handles Esc, Enter, a changed
 * name and leaving the password box.
 */
#include "signin/uLogin.h"
#include "platform/ui/Widgets.h"
#include "app/uDM.h"
#include "common/Icones.h"
#include "common/Janelas.h"
#include "common/UsuarioAtual.h"
#include "platform/ui/Command.h"
#include "platform/ui/MessageService.h"
#include "signin/Autenticacao.h"
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TfrmLogin *frmLogin = nullptr;

TfrmLogin::TfrmLogin(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("TfrmLogin"));
    setWindowTitle(QStringLiteral("Qox Sistemas"));
    setModal(true);
    setFixedSize(520, 300);
    // Esc in either box calls encerraPrograma; by default it ends the event loop with exit code 0.
    encerraPrograma = [] { QApplication::exit(0); };

    lblTitulo = new QLabel(QStringLiteral("QOX ADMIN - LOJA :"), this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setAlignment(Qt::AlignCenter);
    lblTitulo->setStyleSheet(QStringLiteral("color: white; font-size: 12pt; font-weight: bold;"));
    lblTitulo->setWordWrap(true);

    auto *usuarioLabel = new QLabel(QStringLiteral("&Usuário"), this);
    auto *senhaLabel = new QLabel(QStringLiteral("&Senha"), this);
    for (QLabel *l : {usuarioLabel, senhaLabel})
        l->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    edtUsuario = new QLineEdit(this);
    edtUsuario->setObjectName(QStringLiteral("edtUsuario"));
    edtUsuario->setMaxLength(15);
    // Both boxes force upper case, and entrada also upper-cases the name before the lookup.
    ui::forceUpperCase(edtUsuario);
    edtSenha = new QLineEdit(this);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setMaxLength(15);
    edtSenha->setEchoMode(QLineEdit::Password);
    ui::forceUpperCase(edtSenha);
    usuarioLabel->setBuddy(edtUsuario);
    senhaLabel->setBuddy(edtSenha);
    for (QLineEdit *e : {edtUsuario, edtSenha}) {
        e->setFixedWidth(220);
        // The dialog filters both boxes' events for Esc, Enter, key release and focus loss.
        e->installEventFilter(this);
    }

    btnEntrada = new QPushButton(QStringLiteral("&Entrada"), this);
    btnEntrada->setObjectName(QStringLiteral("btnEntrada"));
    btnEntrada->setDefault(true);
    btnEntrada->setAutoDefault(false);
    btnSair = new QPushButton(this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setIcon(Icone(QStringLiteral("sair")));
    btnSair->setIconSize(QSize(26, 26));
    btnSair->setToolTip(QStringLiteral("Sair"));
    btnSair->setFlat(true);
    btnSair->setFixedSize(32, 32);
    // With no focus, clicking exit does not pull focus out of the password box, so its focus-out
    // check does not run on the way out.
    btnSair->setFocusPolicy(Qt::NoFocus);

    connect(btnEntrada, &QPushButton::clicked, this, [this] { ui::runCommand([this] { entrada(); }); });
    connect(btnSair, &QPushButton::clicked, this, [this] {
        // Leaving is not a failed sign-in: the main window ends the program.
        m_senhaConfere = true;
        m_saindo = true;
        reject();
    });

    auto *form = new QGridLayout;
    form->addWidget(usuarioLabel, 0, 0);
    form->addWidget(edtUsuario, 0, 1);
    form->addWidget(senhaLabel, 1, 0);
    form->addWidget(edtSenha, 1, 1);
    form->addWidget(btnEntrada, 2, 1, Qt::AlignRight);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 16, 24, 16);
    layout->addWidget(lblTitulo);
    layout->addStretch();
    auto *row = new QHBoxLayout;
    row->addWidget(btnSair, 0, Qt::AlignBottom);
    row->addStretch();
    row->addLayout(form);
    layout->addLayout(row);
    setTabOrder(edtUsuario, edtSenha);
    setTabOrder(edtSenha, btnEntrada);
}

void TfrmLogin::paintEvent(QPaintEvent *event)
{
    // The window's background picture: a deep blue gradient with a light band.
    QPainter p(this);
    // A diagonal gradient from top-left to bottom-right, a translucent 4-pixel band at y 70, and
    // large translucent text, painted before the dialog's own painting.
    QLinearGradient g(0, 0, width(), height());
    g.setColorAt(0, QColor(0x0b, 0x2a, 0x5b));
    g.setColorAt(1, QColor(0x1f, 0x6f, 0xb2));
    p.fillRect(rect(), g);
    p.fillRect(QRect(0, 70, width(), 4), QColor(255, 255, 255, 90));
    p.setPen(QColor(255, 255, 255, 60));
    QFont f = font();
    f.setPointSize(40);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(16, 90, width(), 100), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("QOX"));
    QDialog::paintEvent(event);
}

void TfrmLogin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    QString loja;
    if (DM)
        loja = DM->nomeLoja();
    // The title is rebuilt on each show, so it picks up the store name current at that moment; it
    // is left empty when DM is null.
    lblTitulo->setText(QStringLiteral("QOX ADMIN - LOJA :") + loja);
    edtUsuario->setFocus();
}

bool TfrmLogin::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtUsuario || watched == edtSenha) {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            // Esc is consumed here, so QDialog never gets it to reject; the program ends instead.
            if (key->key() == Qt::Key_Escape) {
                if (encerraPrograma)
                    encerraPrograma();
                return true;
            }
            // Enter is consumed: in the name box it moves to the password, and in the password box
            // it clicks Entrada if enabled.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                if (watched == edtUsuario)
                    edtSenha->setFocus();
                else if (btnEntrada->isEnabled())
                    btnEntrada->click();
                return true;
            }
        } else if (event->type() == QEvent::KeyRelease && watched == edtUsuario) {
            auto *key = static_cast<QKeyEvent *>(event);
            // A changed name never keeps an old password.
            if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter && edtUsuario->text() != m_nomeAoSair)
                edtSenha->clear();
        } else if (event->type() == QEvent::FocusOut) {
            // Focus taken by a message box or another window is not the user
            // leaving the password box: an error just shown is not shown again.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (watched == edtUsuario)
                m_nomeAoSair = edtUsuario->text();
            else if (isVisible() && !m_saindo && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                ui::runCommand([this] { saiDaSenha(); });
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmLogin::saiDaSenha()
{
    // Without the data module, nothing is checked.
    if (!DM)
        return;
    if (!UsuarioCadastrado(DM->MyConnection1, edtUsuario->text()))
        ui::showMessage(QStringLiteral("Usuário não Cadastrado"));
}

void TfrmLogin::entrada()
{
    // Reset on each attempt, so a failed attempt can never be accepted by done.
    m_senhaConfere = false;
    data::Dataset *usuario = DM->tbsetup_i;
    usuario->close();
    // tbsetup_i stays open on the matched user's row; the permissions window later reads its
    // Codigo as the signed-in user.
    usuario->setParam(QStringLiteral("Musu"), edtUsuario->text().toUpper());
    usuario->open();
    // No row means an unknown name; m_senhaConfere stays false and the dialog stays open.
    if (!usuario->isEmpty())
        m_senhaConfere = SenhaConfere(DM->MyConnection1, usuario->value("Codigo"), edtSenha->text());
    // The dashboard opens only if the password matched, the local setting is "S", both user flags
    // are "S", exactly one row matched, and the window is registered.
    if (m_senhaConfere && DM->config().local.mostraGrafico == QLatin1String("S")
        && usuario->text("mostragraficoinicio") == QLatin1String("S") && usuario->text("mostragrafico") == QLatin1String("S")
        && usuario->recordCount() == 1 && janelas::isRegistered(QStringLiteral("TFrmDascbord")))
        janelas::open(QStringLiteral("TFrmDascbord")); // the hub's; the suite's other programs have none
    if (m_senhaConfere) {
        usuario::setNome(edtUsuario->text().toUpper());
        accept();
    }
}

// Ignores an accept without a matching password. m_saindo stays true while QDialog::done hides the
// dialog, so the focus loss this causes does not run saiDaSenha. It is reset afterwards so the
// dialog can be shown again.
void TfrmLogin::done(int result)
{
    // The window closes only with a matching password (or the exit button).
    if (result == QDialog::Accepted && !m_senhaConfere)
        return;
    m_saindo = true;
    QDialog::done(result);
    m_saindo = false;
}
