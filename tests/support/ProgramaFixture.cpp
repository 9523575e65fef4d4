/*
 * Drives the whole program through real mouse and key events. SetUp leaves the data module and
 * sign-in to the program, fixes the clock at 10:00 today, empties three job and cash tables, and
 * records each text preview page in impressos. inicia then starts a fresh Hub, and entraComo,
 * clicaMenu and escolheComMouse act on its windows, which ativa first makes active so that their
 * clicks land. TearDown drops the hub before the base fixture tears down.
 */
#include "tests/support/ProgramaFixture.h"
#include "platform/system/Clock.h"
#include "shell/uPrincipal.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QWindow>

void ProgramaFixture::SetUp()
{
    HubFixture::SetUp();
    deixaParaOPrograma();
    addSibling(QStringLiteral("ImportaIbpt.exe"));
    hoje = QDate::currentDate();
    relogio(hoje);
    db->store().execute(QStringLiteral("DELETE FROM trabalhos"));
    db->main().execute(QStringLiteral("DELETE FROM abrefechacaixa"));
    db->main().execute(QStringLiteral("DELETE FROM caixa"));
    // Each page the text preview shows is read from its txtPagina label, and the preview is
    // accepted so that printing goes on without a person.
    messages->handlers.insert(QStringLiteral("TextPreviewDialog"), [this](QDialog &d) {
        impressos << d.findChild<QLabel *>(QStringLiteral("txtPagina"))->text();
        return int(QDialog::Accepted);
    });
}

void ProgramaFixture::TearDown()
{
    // The hub goes first, while everything HubFixture::TearDown takes down is still there.
    hub.reset();
    HubFixture::TearDown();
}

void ProgramaFixture::relogio(const QDate &dia)
{
    sys::setClock([dia] { return QDateTime(dia, QTime(10, 0)); });
}

bool ProgramaFixture::inicia()
{
    hub.reset();
    // The name carries this process's id, for example QoxPrograma-4242, so test processes running
    // at the same time get different names.
    hub = std::make_unique<Hub>(QStringLiteral("QoxPrograma-%1").arg(QCoreApplication::applicationPid()));
    return hub->start();
}

void ProgramaFixture::entraComo(const QString &nome, const QString &senha)
{
    // Cleared so that the wait below only sees a login window that opens after this call.
    messages->dialogs.clear();
    messages->handlers.insert(QStringLiteral("TfrmLogin"), [nome, senha](QDialog &d) {
        auto *usuario = d.findChild<QLineEdit *>(QStringLiteral("edtUsuario"));
        auto *campoSenha = d.findChild<QLineEdit *>(QStringLiteral("edtSenha"));
        type(usuario, nome);
        QTest::keyClick(usuario, Qt::Key_Return);
        type(campoSenha, senha);
        auto *entrada = d.findChild<QPushButton *>(QStringLiteral("btnEntrada"));
        entrada->setFocus();
        QTest::mouseClick(entrada, Qt::LeftButton);
        return d.result();
    });
    // The handler runs inside the program's modal call, so this waits until the program has asked
    // for the login window.
    ASSERT_TRUE(QTest::qWaitFor([&] { return messages->dialogs.contains(QStringLiteral("TfrmLogin")); }));
    QCoreApplication::processEvents();
    // Once the handler is removed, a later login window is answered with Rejected.
    messages->handlers.remove(QStringLiteral("TfrmLogin"));
}

void ProgramaFixture::clicaMenu(const QStringList &caminho)
{
    QMenuBar *barra = hub->principal().menuBar();
    QAction *acao = nullptr;
    for (QAction *a : barra->actions())
        if (a->text() == caminho.first())
            acao = a;
    ASSERT_TRUE(acao) << caminho.first().toStdString();
    // Any popup still open from an earlier path is closed so the click reaches the menu bar.
    while (QWidget *aberto = QApplication::activePopupWidget())
        aberto->close();
    ativa(hub->principal());
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->actionGeometry(acao).center());
    QMenu *menu = acao->menu();
    for (qsizetype i = 1; i < caminho.size(); ++i) {
        // A menu whose right was refused closes at once: the path ends there.
        if (!menu || !QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000))
            return;
        QAction *item = nullptr;
        for (QAction *a : menu->actions())
            if (a->text() == caminho.at(i))
                item = a;
        ASSERT_TRUE(item) << caminho.at(i).toStdString();
        const QPoint ponto = menu->actionGeometry(item).center();
        if (QMenu *sub = item->menu()) {
            // A submenu opens when its item is clicked, or under the pointer that rests on it.
            QTest::mouseClick(menu, Qt::LeftButton, {}, ponto);
            // If the submenu is not showing after 100 ms, the pointer is moved onto the item so
            // that it opens on hover.
            if (!QTest::qWaitFor([sub] { return sub->isVisible(); }, 100))
                QTest::mouseMove(menu, ponto);
        } else {
            QTest::mouseClick(menu, Qt::LeftButton, {}, ponto);
        }
        // After a plain item this is null, so any further step in the path returns at the check
        // above.
        menu = item->menu();
    }
}

void ProgramaFixture::escolheComMouse(QComboBox *lista, const QString &texto)
{
    const int indice = lista->findText(texto);
    ASSERT_GE(indice, 0) << texto.toStdString();
    ativa(*lista->window());
    QTest::mouseClick(lista, Qt::LeftButton);
    QAbstractItemView *popup = lista->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup->isVisible(); }));
    const QRect r = popup->visualRect(popup->model()->index(indice, 0));
    // A release right after the list opens belongs to the click that opened it.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    // Through the list's own window, as the platform delivers a click.
    QWindow *janela = popup->window()->windowHandle();
    // The point is 8 pixels into the item's row, mapped from the view's viewport into the popup
    // window's coordinates.
    const QPoint ponto = popup->viewport()->mapTo(popup->window(), QPoint(r.left() + 8, r.center().y()));
    QTest::mouseMove(janela, ponto);
    QTest::mouseClick(janela, Qt::LeftButton, {}, ponto);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !popup->isVisible(); }));
}

void ProgramaFixture::ativa(QWidget &janela)
{
    QCoreApplication::processEvents();
    janela.activateWindow();
    // EXPECT rather than ASSERT: a window still inactive after 2 seconds fails the test, names the
    // window by its objectName, and lets the test go on.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&janela, 2000)) << janela.objectName().toStdString();
}
