/*
 * Widget tests for the shared windows: the number prompt, the period chooser, the frameless base
 * window, the access-denied window and the bundled icons. ScriptedMessages runs a handler, chosen
 * by the dialog's class name, in place of the user. The handler's return value becomes the
 * dialog's result, and message boxes are recorded in shown. Children are found by object name, so
 * renaming a child in a form breaks these tests. FixedClock sets the date the period chooser
 * starts from.
 */
#include "common/Icones.h"
#include "common/uAcessoNegado.h"
#include "common/uDigiteNum.h"
#include "common/uGeral.h"
#include "common/uPadrao1.h"
#include "platform/core/SilentAbort.h"
#include "platform/system/Clock.h"
#include "tests/support/Child.h"
#include "tests/support/ScriptedMessages.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QDateEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(DigiteNumTest, OkEnterVoltarAndTheCloseBox)
{
    struct Case
    {
        const char *name;
        std::function<void(TfrmDigiteNum &)> act;
        int expected;
    };
    // Typing "1.2,5" gives 125, so the separator characters never reach the number. Every way out
    // other than Ok or Enter gives 0, even after 42 was typed.
    const Case cases[] = {
        {"typed then Enter",
         [](TfrmDigiteNum &d) { QTest::keyClicks(d.edit(), "1.2,5"); QTest::keyClick(d.edit(), Qt::Key_Return); }, 125},
        {"typed then Ok",
         [](TfrmDigiteNum &d) {
             QTest::keyClicks(d.edit(), "42");
             d.findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
         },
         42},
        {"Voltar", [](TfrmDigiteNum &d) { QTest::keyClicks(d.edit(), "42"); d.findChild<QPushButton *>(QStringLiteral("btnVoltar"))->click(); }, 0},
        {"Escape", [](TfrmDigiteNum &d) { QTest::keyClicks(d.edit(), "42"); QTest::keyClick(d.edit(), Qt::Key_Escape); }, 0},
        {"close box", [](TfrmDigiteNum &d) { QTest::keyClicks(d.edit(), "42"); d.close(); }, 0},
    };
    for (const Case &c : cases) {
        ScriptedMessages messages;
        // The handler first checks that activation selected the whole text, so typed digits
        // replace it rather than append.
        messages.handlers.insert(QStringLiteral("TfrmDigiteNum"), [&c](QDialog &dialog) {
            auto &d = static_cast<TfrmDigiteNum &>(dialog);
            EXPECT_EQ(d.edit()->selectedText(), d.edit()->text()) << "whole content selected on activation";
            c.act(d);
            return d.result();
        });
        // A previous OK must not leak into a later close-box exit.
        TfrmDigiteNum::outcome = TfrmDigiteNum::Outcome::Ok;
        // The last argument is false, so leaving the prompt returns 0 instead of aborting; the
        // next test sets it to true.
        EXPECT_EQ(TfrmDigiteNum::ask(QStringLiteral("Cliente"), QStringLiteral("Código:"), 6, false), c.expected) << c.name;
    }
}

TEST(DigiteNumTest, AbortIfZeroStopsTheCommandSilently)
{
    ScriptedMessages messages;
    messages.handlers.insert(QStringLiteral("TfrmDigiteNum"), [](QDialog &dialog) {
        dialog.findChild<QPushButton *>(QStringLiteral("btnVoltar"))->click();
        return dialog.result();
    });
    // With abort-if-zero on, Voltar throws SilentAbort instead of returning 0, and no message box
    // appears.
    EXPECT_THROW(TfrmDigiteNum::ask(QStringLiteral("Venda"), {}, 6, true), SilentAbort);
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST(DigiteNumTest, LabelAndMaximumDigits)
{
    // Before any setter, the label reads "Código:" and the edit takes at most six characters; the
    // two setters replace both.
    TfrmDigiteNum d;
    EXPECT_EQ(d.findChild<QLabel *>(QStringLiteral("lblCodigo"))->text(), QStringLiteral("Código:"));
    EXPECT_EQ(d.edit()->maxLength(), 6);
    d.setMaxDigits(3);
    d.setLabelText(QStringLiteral("Nota:"));
    EXPECT_EQ(d.edit()->maxLength(), 3);
    EXPECT_EQ(d.findChild<QLabel *>(QStringLiteral("lblCodigo"))->text(), QStringLiteral("Nota:"));
}

TEST(GeralTest, PeriodKeepsTheDatesChosenEarlierInTheRun)
{
    sys::FixedClock clock(QDateTime(QDate(2026, 12, 11), QTime(10, 0)));
    TfrmGeral geral;
    ScriptedMessages messages;
    int heightWhileShown = 0;
    messages.handlers.insert(QStringLiteral("TfrmGeral"), [&](QDialog &dialog) {
        auto &g = static_cast<TfrmGeral &>(dialog);
        EXPECT_TRUE(child<QFrame>(&g, "pnlPeriodo")->isVisible());
        EXPECT_TRUE(child<QFrame>(&g, "pnlBotoes")->isVisible());
        EXPECT_FALSE(child<QFrame>(&g, "pnlTexto")->isVisible());
        EXPECT_FALSE(child<QFrame>(&g, "pnlEscolha")->isVisible());
        // The height is taken while the dialog is shown, with only the period and button panels
        // visible, and compared with the bound below.
        heightWhileShown = g.height();
        EXPECT_EQ(child<QDateEdit>(&g, "dtpDataInicial")->date(), QDate(2026, 12, 11)); // today on the first use
        child<QDateEdit>(&g, "dtpDataInicial")->setDate(QDate(2026, 11, 1));
        child<QDateEdit>(&g, "dtpDataFinal")->setDate(QDate(2026, 11, 30));
        child<QPushButton>(&g, "btnOk")->click();
        return g.result();
    });
    QDate first, last;
    ASSERT_TRUE(geral.choosePeriod(first, last));
    EXPECT_EQ(first, QDate(2026, 11, 1));
    EXPECT_EQ(last, QDate(2026, 11, 30));
    // After an accepted choice the tag is 1, and the period panel is hidden again once the dialog
    // closes.
    EXPECT_EQ(geral.tag(), 1);
    EXPECT_FALSE(child<QFrame>(&geral, "pnlPeriodo")->isVisible());
    EXPECT_LT(heightWhileShown, 4 * 56);

    // The next day on the clock shows that a second use in the same run does not reset the start
    // to today. Cancelling then makes choosePeriod return false.
    clock.set(QDateTime(QDate(2026, 12, 12), QTime(9, 0)));
    messages.handlers.insert(QStringLiteral("TfrmGeral"), [](QDialog &dialog) {
        auto &g = static_cast<TfrmGeral &>(dialog);
        EXPECT_EQ(child<QDateEdit>(&g, "dtpDataInicial")->date(), QDate(2026, 11, 1)); // the dates chosen the first time
        EXPECT_EQ(child<QDateEdit>(&g, "dtpDataFinal")->date(), QDate(2026, 11, 30));
        child<QPushButton>(&g, "btnCancelar")->click();
        return g.result();
    });
    EXPECT_FALSE(geral.choosePeriod(first, last));

    // An end before the start is refused, and the window stays for a new end.
    messages.handlers.insert(QStringLiteral("TfrmGeral"), [&messages](QDialog &dialog) {
        auto &g = static_cast<TfrmGeral &>(dialog);
        child<QDateEdit>(&g, "dtpDataInicial")->setDate(QDate(2026, 12, 10));
        child<QDateEdit>(&g, "dtpDataFinal")->setDate(QDate(2026, 12, 9));
        child<QPushButton>(&g, "btnOk")->click();
        // The first Ok keeps the dialog open with a single warning titled Atenção. The second Ok,
        // after the end is corrected, closes it and hands back the new end.
        EXPECT_TRUE(g.isVisible());
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Data final menor que a inicial")});
        EXPECT_EQ(messages.shown.last().title, QStringLiteral("Atenção"));
        child<QDateEdit>(&g, "dtpDataFinal")->setDate(QDate(2026, 12, 10));
        child<QPushButton>(&g, "btnOk")->click();
        return g.result();
    });
    ASSERT_TRUE(geral.choosePeriod(first, last));
    EXPECT_EQ(last, QDate(2026, 12, 10));
}

TEST(PadraoTest, CaptionRepeatsTheTitle)
{
    // Setting the window title also sets the caption label, and the window has no system frame.
    TfrmPadrao1 window;
    window.setWindowTitle(QStringLiteral("Consulta"));
    EXPECT_EQ(window.lblCaption()->text(), QStringLiteral("Consulta"));
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
}

TEST(AcessoNegadoTest, TextsAndDefaultButton)
{
    TfrmAcessoNegado window;
    EXPECT_EQ(window.findChild<QLabel *>(QStringLiteral("lblTitulo"))->text(), QStringLiteral("Acesso Negado"));
    EXPECT_EQ(window.findChild<QLabel *>(QStringLiteral("lblMensagem"))->text(),
              QStringLiteral("Usuário não possui acesso a este módulo do sistema."));
    auto *ok = window.findChild<QPushButton *>(QStringLiteral("btnOK"));
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));

    // The picture is an animation of bundled pictures.
    auto *picture = window.findChild<QLabel *>(QStringLiteral("imgAnimacao"));
    // The window is shown before sampling so the animation runs. The test waits up to two seconds
    // for a frame different from the first.
    window.show();
    const QImage first = picture->pixmap().toImage();
    EXPECT_FALSE(first.isNull());
    EXPECT_GT(window.quadros(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return picture->pixmap().toImage() != first; }, 2000));
}

TEST(IconesTest, EveryBundledPictureIsDrawn)
{
    // Each named picture is drawn at 32 pixels and must have more than 20 pixels with any opacity,
    // which catches a name that draws nothing.
    for (const char *nome : {"clientes", "fiscal", "receber", "fornecedor", "caixa", "pagar", "sair", "dashboard", "produtos",
                             "ponto", "computador", "backup", "sobre", "negado", "cadeado"}) {
        const QImage image = Figura(QLatin1String(nome), 32).toImage();
        int painted = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                painted += qAlpha(image.pixel(x, y)) > 0;
        EXPECT_GT(painted, 20) << nome;
    }
}

} // namespace
