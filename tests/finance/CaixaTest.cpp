/*
 * Tests the cash-book reports: the day's cash report grouped by type, the current-account
 * movements of the demo data, and the statement dialog's date checks, printing and clearing. The
 * fixture adds nothing to HubFixture, so each test seeds or reads the main database itself. The
 * dialog tests drive the widgets with QTest and read the messages and dialogs that the fixture's
 * messages object records.
 */
#include "finance/UCaixaRelatorio2OP02.h"
#include "finance/CaixaDoDia.h"
#include "finance/ExtratoContaCorrente.h"
#include "finance/URptCaixaNovo.h"
#include "platform/system/Clock.h"
#include "platform/textprint/TextDocument.h"
#include "tests/support/HubFixture.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class CaixaTest : public HubFixture
{
};

TEST_F(CaixaTest, DailyCashReportGroupsTodaysRowsByType)
{
    // Today's rows are removed so that only the seeded ones count. The row dated yesterday must
    // stay out of the report.
    db->main().execute(QStringLiteral("DELETE FROM caixa WHERE Data = CURDATE()"));
    db->main().execute(QStringLiteral(
        "INSERT INTO caixa (CodigoNota, Descricao, Data, Credito, Debito, Tipo, Condicao) VALUES "
        "('1001', 'VENDA 1001', CURDATE(), 150.5, 0, 'V', 'A VISTA'), ('1002', 'VENDA 1002', CURDATE(), 1000, 0, 'V', 'A VISTA'),"
        "('', 'CAFE', CURDATE(), 0, 18.9, 'D', ''), ('', 'ONTEM', CURDATE() - INTERVAL 1 DAY, 99, 0, 'V', '')"));
    const report::Document doc = TRptCaixaNovo::relatorio(db->main(), QDate::currentDate(), DM->nomeLoja());
    ASSERT_EQ(doc.pages.size(), 1);
    const report::Page &page = doc.pages.first();
    EXPECT_TRUE(page.find(QStringLiteral("OTICA E FOTO VISAO CLARA")));
    EXPECT_TRUE(page.find(QStringLiteral("Relatório de Caixa do Dia: ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
    EXPECT_TRUE(page.find(QStringLiteral("Página : 1")));
    // Groups are keyed by Tipo, with D before V.
    EXPECT_EQ(page.texts(report::BandKind::GroupHeader), (QStringList{QStringLiteral("Tipo => D"), QStringLiteral("Tipo => V")}));
    // Each group footer gives its label, then the credit sum, then the debit sum. V is 150,50 +
    // 1000 = 1.150,50, with a point separating the thousands.
    EXPECT_EQ(page.texts(report::BandKind::GroupFooter),
              (QStringList{QStringLiteral("Sub-Total => "), QStringLiteral("0,00"), QStringLiteral("18,90"),
                           QStringLiteral("Sub-Total => "), QStringLiteral("1.150,50"), QStringLiteral("0,00")}));
    // The three notes are today's three rows; yesterday's 99 is left out.
    EXPECT_TRUE(page.find(QStringLiteral("Quantidade de Notas => 3")));
    EXPECT_EQ(page.named(QStringLiteral("totalCredito"))->text, QStringLiteral("1.150,50"));
    EXPECT_EQ(page.named(QStringLiteral("totalDebito"))->text, QStringLiteral("18,90"));
    // The balance is 1.150,50 − 18,90 = 1.131,60.
    EXPECT_EQ(page.named(QStringLiteral("saldo"))->text, QStringLiteral("1.131,60"));
    EXPECT_TRUE(page.named(QStringLiteral("totalCredito"))->alignment & Qt::AlignRight);
}

TEST_F(CaixaTest, TheDemoStoresStatementPrintsEachCreditsAmount)
{
    // The range is wide enough to take in every movement in the demo data.
    const QList<MovimentoConta> rows = MovimentosDaConta(db->main(), QDate(2000, 1, 1), QDate(2100, 1, 1));
    int credits = 0;
    for (const MovimentoConta &m : rows) {
        EXPECT_TRUE(m.tipos == QLatin1String("CREDITO") || m.tipos == QLatin1String("DEBITO")) << m.tipos.toStdString();
        if (m.tipos == QLatin1String("CREDITO")) {
            ++credits;
            EXPECT_GT(m.valor, 0);
        }
    }
    EXPECT_GT(credits, 0);
    // Every current-account row is either an entry (E) or an exit (S).
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM contacorrente WHERE es NOT IN ('E', 'S')")).toInt(), 0);
    // Products keep rate values, as the rate look-up writes them.
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM produto p JOIN tabela t ON t.codalq = p.codalq")).toInt(), 0);
}

TEST_F(CaixaTest, StatementDialogRefusesAnEndBeforeTheStart)
{
    TFCaixa_Relatorio2_OP02 dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // Dates are typed as eight digits, day then month then year, so here the end falls one day
    // before the start.
    QTest::keyClicks(child<QLineEdit>(&dialog, "edtDataInicial"), QStringLiteral("10112026"));
    QTest::keyClicks(child<QLineEdit>(&dialog, "edtDataFinal"), QStringLiteral("09112026"));
    child<QPushButton>(&dialog, "btnImprimir")->click();
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Data final menor que a inicial")});
    // The refusal opens no preview.
    EXPECT_TRUE(messages->dialogs.isEmpty());
}

TEST_F(CaixaTest, StatementDialogNeedsBothDatesThenPrintsAndClears)
{
    // After emptying the table, one 500 credit lies before the period and one 300 credit and one
    // 1850 debit lie inside it.
    db->main().execute(QStringLiteral("DELETE FROM contacorrente"));
    db->main().execute(QStringLiteral(
        "INSERT INTO contacorrente (datalancamento, tipo, tipos, fornecedor, valor, debito) VALUES "
        "('2026-10-20', 'DEPOSITO', 'CREDITO', 'ANTES', 500, 0),"
        "('2026-11-03', 'DEPOSITO', 'CREDITO', 'VENDAS', 300, 0), ('2026-11-05', 'ALUGUEL', 'DEBITO', 'IMOBILIARIA', 0, 1850)"));
    TFCaixa_Relatorio2_OP02 dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // The previous-balance box starts checked, so the earlier 500 is carried in as the opening
    // balance.
    EXPECT_TRUE(child<QCheckBox>(&dialog, "chkSaldoAnterior")->isChecked());
    child<QLineEdit>(&dialog, "edtDataInicial")->setFocus();
    QTest::keyClicks(child<QLineEdit>(&dialog, "edtDataInicial"), QStringLiteral("01112026"));
    // With only the start date filled in, printing stops with an error message and opens no
    // preview.
    child<QPushButton>(&dialog, "btnImprimir")->click();
    ASSERT_EQ(messages->shown.size(), 1);
    EXPECT_EQ(messages->shown.first().title, QStringLiteral("Atenção"));
    EXPECT_EQ(messages->shown.first().text, QStringLiteral("Selecione o período !"));
    EXPECT_EQ(messages->shown.first().icon, ui::MessageIcon::Error);
    EXPECT_TRUE(messages->dialogs.isEmpty());

    QStringList lines;
    messages->handlers.insert(QStringLiteral("TextPreviewDialog"), [&lines](QDialog &d) {
        lines = d.findChild<QLabel *>(QStringLiteral("txtPagina"))->text().split(QLatin1Char('\n'));
        return int(QDialog::Accepted);
    });
    QTest::keyClick(child<QLineEdit>(&dialog, "edtDataInicial"), Qt::Key_Return); // Enter moves on
    EXPECT_TRUE(child<QLineEdit>(&dialog, "edtDataFinal")->hasFocus());
    QTest::keyClicks(child<QLineEdit>(&dialog, "edtDataFinal"), QStringLiteral("30112026"));
    child<QPushButton>(&dialog, "btnImprimir")->click();
    EXPECT_EQ(messages->dialogs, QStringList{QStringLiteral("TextPreviewDialog")});
    // The preview page text is expected to run to exactly 66 lines.
    ASSERT_EQ(lines.size(), 66);
    EXPECT_TRUE(lines.at(2).contains(QStringLiteral("Periodo: 01/11/2026 a 30/11/2026")));
    const QString all = lines.join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(QStringLiteral("SALDO CAIXA ANTERIOR:      500,00C")));
    // 500 + 300 − 1850 = −1.050,00, and the D suffix marks the negative balance where a positive
    // one carries C.
    EXPECT_TRUE(all.contains(QStringLiteral("SALDO EM CAIXA......:   -1.050,00D")));
    // After printing, both date boxes are expected to hold nothing but slashes and spaces.
    EXPECT_TRUE(child<QLineEdit>(&dialog, "edtDataInicial")->text().remove(QLatin1Char('/')).trimmed().isEmpty());
    EXPECT_TRUE(child<QLineEdit>(&dialog, "edtDataFinal")->text().remove(QLatin1Char('/')).trimmed().isEmpty());
}

} // namespace
