/*
 * Tests the commission reports and the commission option dialog against the test database. The
 * fixture clears employee 9's receivables and adds that employee. settled() inserts one receivable
 * row for employee 9, with an optional settlement date. commission() builds the November 2026
 * commission report for employee 9 and returns its first page. Each test seeds rows, then builds a
 * report or drives the dialog. It then checks printed texts, named totals or the titles of the
 * previews that were opened.
 */
#include "reports/Comissoes.h"
#include "tests/support/HubFixture.h"
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>

namespace {

class ComissaoTest : public HubFixture
{
protected:
    void SetUp() override
    {
        HubFixture::SetUp();
        // Removes rows left by earlier runs, so only this test's receivables enter the totals.
        db->main().execute(QStringLiteral("DELETE FROM receber WHERE CodigoFuncionario = 9"));
        db->main().execute(QStringLiteral("INSERT INTO funcionario (CodigoFuncionario, NomeFuncionario) VALUES (9, 'ZELIA COMISSAO')"));
    }
    // A null quitacao stores a null date, the case of a receivable not yet settled. Every row
    // shares client 1, note '9900' and condition 'COND', and differs only in control, instalment
    // and amount paid.
    void settled(const char *ficha, int parcela, double pago, const char *quitacao)
    {
        db->main().execute(QStringLiteral("INSERT INTO receber (CodigoCliente, Nome, Controles, CodigoFuncionario, CodigoParcela, TotalPg, "
                                          "DataQuitacao, Condicao, CodigoNota) VALUES (1, 'JOSE CARLOS PEREIRA', :f, 9, :p, :v, :q, 'COND', '9900')"),
                           {{QStringLiteral("f"), QLatin1String(ficha)},
                            {QStringLiteral("p"), parcela},
                            {QStringLiteral("v"), pago},
                            {QStringLiteral("q"), quitacao ? QVariant(QDate::fromString(QLatin1String(quitacao), Qt::ISODate))
                                                           : QVariant(QMetaType::fromType<QDate>())}});
    }
    // The period runs from 01/11/2026 to 30/11/2026. The tests place dates on the 30th, which is
    // inside it, and on 1 December, which is outside it.
    report::Page commission(const QString &nome = QStringLiteral("ZELIA COMISSAO"))
    {
        const report::Document d = TRptComissaoPro(db->main(), 9, nome, QDate(2026, 11, 1), QDate(2026, 11, 30), DM->nomeLoja());
        return d.pages.value(0);
    }
};

TEST_F(ComissaoTest, CommissionOfSettledReceivables)
{
    settled("F1", 11, 100.00, "2026-11-05");
    settled("F2", 3, 50.00, "2026-11-30"); // settled on the end date
    settled("F3", 3, 70.00, nullptr);      // not settled: never listed
    settled("F4", 3, 80.00, "2026-12-01"); // after the period
    const report::Page p = commission();
    EXPECT_TRUE(p.find(QStringLiteral("Relatório Comissão no Período: 01/11/2026 à 30/11/2026")));
    EXPECT_TRUE(p.find(QStringLiteral("Nome do Funcionário => ZELIA COMISSAO")));
    const QStringList linhas = p.texts(report::BandKind::Detail);
    EXPECT_TRUE(linhas.contains(QStringLiteral("F1")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("F2")));
    EXPECT_FALSE(linhas.contains(QStringLiteral("F3")));
    EXPECT_FALSE(linhas.contains(QStringLiteral("F4")));
    // The commission is 1% of each amount paid, as these expectations show: 100,00 gives 1,00 and
    // 50,00 gives 0,50.
    for (const char *t : {"100,00", "50,00", "1,00", "0,50"})
        EXPECT_TRUE(linhas.contains(QLatin1String(t))) << t;
    EXPECT_EQ(p.named(QStringLiteral("totalPago"))->text, QStringLiteral("150,00"));
    EXPECT_EQ(p.named(QStringLiteral("totalComissao"))->text, QStringLiteral("1,50"));
    EXPECT_TRUE(p.find(QStringLiteral("Total a Vista => 100,00")));
    // F1, instalment 11, lands in the cash total and F2, instalment 3, lands in the credit total.
    EXPECT_TRUE(p.find(QStringLiteral("Total a Prazo => 50,00")));
}

TEST_F(ComissaoTest, PrintedCommissionsAddUpToThePrintedTotal)
{
    // Each 0,505 paid gives a commission of 0,00505, printed as 0,01. The total must be the sum of
    // the three printed figures, 0,03, and not the exact sum 0,01515, which would round to 0,02.
    for (const char *ficha : {"A", "B", "C"})
        settled(ficha, 3, 0.505, "2026-11-10");
    const report::Page p = commission();
    EXPECT_EQ(p.texts(report::BandKind::Detail).count(QStringLiteral("0,01")), 3);
    EXPECT_EQ(p.named(QStringLiteral("totalComissao"))->text, QStringLiteral("0,03"));
}

TEST_F(ComissaoTest, DialogsReportOnThePickedOrTheFirstEmployee)
{
    settled("F1", 11, 100.00, "2026-11-05");
    TOPComissaoFuncPro dialogo;
    dialogo.show();
    auto *funcionario = child<QComboBox>(&dialogo, "cbFuncionario");
    // More than three employees are listed, ordered by name, so index 0 is the alphabetically
    // first employee.
    ASSERT_GT(funcionario->count(), 3);
    EXPECT_EQ(funcionario->itemText(0), QStringLiteral("ANA PAULA RIBEIRO")); // by name
    QStringList paginas;
    messages->handlers.insert(QStringLiteral("PreviewDialog"), [&paginas](QDialog &d) {
        paginas << d.windowTitle();
        return int(QDialog::Accepted);
    });
    // None picked: the first by name, and its name on the employee line.
    EXPECT_EQ(dialogo.codigoFuncionario(), 1);
    EXPECT_EQ(dialogo.nomeFuncionario(), QStringLiteral("ANA PAULA RIBEIRO"));
    // Typing the name in lower case still resolves to employee 9.
    funcionario->setEditText(QStringLiteral("zelia comissao"));
    EXPECT_EQ(dialogo.codigoFuncionario(), 9);
    child<QDateEdit>(&dialogo, "dtpDataInicial")->setDate(QDate(2026, 11, 1));
    child<QDateEdit>(&dialogo, "dtpDataFinal")->setDate(QDate(2026, 11, 30));
    // OK must open exactly one preview, which the handler records by its window title and accepts.
    child<QPushButton>(&dialogo, "btnOk")->click();
    EXPECT_EQ(paginas, QStringList{QStringLiteral("Relatorio de Comissão de Funcionario Por Produto no Periodo")});
    EXPECT_EQ(dialogo.result(), QDialog::Accepted); // one report per opening
}

TEST_F(ComissaoTest, SalesOfAnEmployeeWithTheFirstReceivablesNumber)
{
    db->main().execute(QStringLiteral("INSERT INTO saida (Codigonota, Data, CodigoFuncionario, Codigocliente, Condicao, Total) VALUES "
                                      "(99001, '2026-11-03', 9, 1, 'A VISTA', 120.5), (99002, '2026-11-04', 9, 2, 'CREDIARIO', 300)"));
    // Sale 99002 has two receivables and sale 99001 has none.
    db->main().execute(QStringLiteral("INSERT INTO receber (CodigoNota, Controles, CodigoCliente) VALUES "
                                      "('99002', 'P1', 2), ('99002', 'P2', 2)"));
    const report::Document d = TRptComissaoInd(db->main(), 9, QDate(2026, 11, 1), QDate(2026, 11, 30), DM->nomeLoja());
    ASSERT_EQ(d.pages.size(), 1);
    const report::Page &p = d.pages.first();
    EXPECT_TRUE(p.find(QStringLiteral("Por Funcionário Individual no Período: 01/11/2026 à 30/11/2026")));
    EXPECT_TRUE(p.find(QStringLiteral(" Nome do Funcionario => 9-ZELIA COMISSAO")));
    const QStringList linhas = p.texts(report::BandKind::Detail);
    EXPECT_EQ(linhas.count(QStringLiteral("99002")), 1); // once, with its first receivable
    EXPECT_TRUE(linhas.contains(QStringLiteral("P1")));
    EXPECT_FALSE(linhas.contains(QStringLiteral("P2")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("JOSE CARLOS PEREIRA")));
    // Both sales are counted, and the total is 120,50 + 300,00 = 420,50.
    EXPECT_TRUE(p.find(QStringLiteral("Quantidades de Itens => 2")));
    EXPECT_EQ(p.named(QStringLiteral("total"))->text, QStringLiteral("420,50"));
}

} // namespace
