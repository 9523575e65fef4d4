// A date typed into an empty date box is kept, in every kind of window that has one.
#include "platform/ui/DateBox.h"
#include "tests/support/ProgramaFixture.h"
#include <QTest>

namespace {

using DatasDigitadasTest = ProgramaFixture;

TEST_F(DatasDigitadasTest, UmaDataDigitadaNumaCaixaVaziaFica)
{
    struct Caso
    {
        const char *menu;
        const char *janela;
        const char *caixa; // an empty date box of a new row
    };
    const QList<Caso> casos = {
        {"&Arquivo|Manutenção Financeira|Cheque Cliente|Cadastro e Manutenção", "TFrmChequeCliente", "dtpDatavencimento"},
        {"&Arquivo|Manutenção Financeira|Cheque Empresa|Cadastro e Manutenção", "TFrmChequeEmpresa", "dtpDataDevolucao"},
        {"&Arquivo|Manutenção Financeira|Cartão|Cadastro e Manutenção", "TfrmCarto", "dtpDataEmissao"},
        {"&Arquivo|Cadastro de Funcionário", "TfrmFuncionario", "dtpDatanasc"},
    };
    ASSERT_TRUE(inicia());
    entraComo(QStringLiteral("GERENTE"), QStringLiteral("1234"));
    for (const Caso &c : casos) {
        QString digitado = QStringLiteral("não abriu");
        messages->handlers.insert(QLatin1String(c.janela), [&](QDialog &d) {
            ativa(d);
            click(&d, "btnIncluir");
            auto *caixa = d.findChild<ui::DateBox *>(QLatin1String(c.caixa));
            if (!caixa)
                return int(QDialog::Rejected);
            EXPECT_TRUE(caixa->isEmpty()) << c.janela;
            caixa->setFocus();
            QTest::keyClicks(caixa, QStringLiteral("05032031"));
            QTest::keyClick(caixa, Qt::Key_Tab);
            digitado = caixa->isEmpty() ? QStringLiteral("vazia") : caixa->date().toString(Qt::ISODate);
            return int(QDialog::Rejected);
        });
        clicaMenu(QString::fromUtf8(c.menu).split(QLatin1Char('|')));
        EXPECT_EQ(digitado, QStringLiteral("2031-03-05")) << c.janela << " " << c.caixa;
    }
}

} // namespace
