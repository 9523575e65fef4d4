// The store's money day through the suite's programs: the register opened
// with its fund, a sale with a down payment, an older sale's instalment paid
// late, a withdrawal, a sale cancelled, the register counted and closed; the
// daily cash report and the closing row hold every amount to the cent.
#include "finance/uCadastroCaixa.h"
#include "finance/uCadastroReceber.h"
#include "movements/FechamentoOrcamento.h"
#include "movements/uCancelamento.h"
#include "platform/system/Clock.h"
#include "signin/ProgramaDaSuite.h"
#include "tests/support/HubFixture.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

namespace {

// Fixture that replays one business day against the database. It fixes the clock, empties the cash
// tables, sets up the instalment plan the sales use, and keeps each printed preview so a test can
// read the report text.
class DiaDoDinheiroTest : public HubFixture
{
protected:
    const QDate hoje{2031, 7, 14};
    void SetUp() override
    {
        HubFixture::SetUp();
        deixaParaOPrograma();
        // The clock reads agora on every call, so a test moves time forward by assigning agora
        // before it acts: 9:00 for the first sale, 18:00 for closing.
        sys::setClock([this] { return QDateTime(hoje, agora); });
        // These tables are emptied so that row counts and totals hold only what this test
        // produces; saida is cleared only for the simulated day.
        for (const char *t : {"abrefechacaixa", "caixa", "receber", "contagemcaixa", "log"})
            db->main().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        db->main().execute(QStringLiteral("DELETE FROM saida WHERE Data = :d"), {{QStringLiteral("d"), hoje}});
        // With no grace days and a 2 percent fine, a late instalment pays 2,00 on 100,00 from its
        // first overdue day.
        db->main().execute(QStringLiteral("UPDATE configuracao SET diascarencia = 0, multaatraso = 2"));
        // Plan 920 is a down payment plus two instalments at 3 percent monthly interest. The
        // upsert resets the interest and the count even if the row already exists with other
        // values.
        db->main().execute(QStringLiteral("INSERT INTO parcela (CodigoParcela, Descparcela, Quantidade, Entrada, Aplicacao, JurosMensal) "
                                          "VALUES (920, 'ENTRADA + 2X DIA', 2, 'S', 'CREDIARIO', 3) ON DUPLICATE KEY UPDATE JurosMensal = 3, Quantidade = 2"));
        // Every print preview is accepted after its page text is stored in impressos, which is how
        // the closing report is read back.
        messages->handlers.insert(QStringLiteral("TextPreviewDialog"), [this](QDialog &d) {
            impressos << d.findChild<QLabel *>(QStringLiteral("txtPagina"))->text();
            return int(QDialog::Accepted);
        });
    }
    QMainWindow *programa(const QString &nome, const ProgramaDaSuite::CriaJanela &cria)
    {
        // The previous program is destroyed before the next one is built, so at most one program
        // is alive at a time.
        atual.reset();
        atual = std::make_unique<ProgramaDaSuite>(QStringList{nome, QStringLiteral("QOXsistemas"), QStringLiteral("GERENTE")});
        EXPECT_TRUE(atual->inicia(cria));
        return atual->janela();
    }
    void TearDown() override
    {
        atual.reset();
        HubFixture::TearDown();
    }
    // Answers the dialog whose class name is janela by clearing and typing each value into the
    // named line edit, then pressing Confirm. The dialog's own result after that click is
    // returned.
    void responde(const QString &janela, const QList<QPair<QString, QString>> &digitado)
    {
        messages->handlers.insert(janela, [digitado](QDialog &d) {
            for (const auto &[caixa, texto] : digitado) {
                auto *e = d.findChild<QLineEdit *>(caixa);
                e->clear();
                type(e, texto);
            }
            d.findChild<QPushButton *>(QStringLiteral("btnConfirmar"))->click();
            return d.result();
        });
    }
    // A sale of 90,00 closed now: 30,00 down, two instalments of 30,00.
    int venda()
    {
        // The sale is inserted open (Fechada 0) with plan 920, so FechaOrcamento, not the insert,
        // produces the down payment and the instalments.
        db->main().execute(QStringLiteral("INSERT INTO saida (Data, Fechada, Codigocliente, Cliente, Controle, CodigoFuncionario, Comissao, "
                                          "Codigoparcela) VALUES (:hoje, 0, 1, 'JOSE CARLOS PEREIRA', '000001', 1, 3, 920)"),
                           {{QStringLiteral("hoje"), hoje}});
        const int nota = db->main().scalar(QStringLiteral("SELECT MAX(Codigonota) FROM saida")).toInt();
        db->main().execute(QStringLiteral("INSERT INTO itenssaida (Codigonota, Codigoproduto, Qt, Preco, Produto) VALUES (:n, 2, 1, 90, 'ARMACAO')"),
                           {{QStringLiteral("n"), nota}});
        FechaOrcamento(db->main(), nota, {}, hoje, QStringLiteral("001"));
        return nota;
    }
    QString linha(const QString &sql) { return db->main().scalar(sql).toString(); }

    QTime agora{8, 0};
    std::unique_ptr<ProgramaDaSuite> atual;
    QStringList impressos;
};

// The day's cash sums to 100,00 fund, 30,00 down payment (the second sale is cancelled), 105,00
// instalment and 50,00 withdrawn, so 185,00 is expected and counting 180,00 leaves -5.
TEST_F(DiaDoDinheiroTest, EveryTotalOfTheDailyReportMatchesTheRows)
{
    // An earlier sale's instalment of 100,00, due 30 days ago.
    db->main().execute(QStringLiteral("INSERT INTO receber (Tipo, CodigoCliente, Nome, DataEmissao, DataVenc, Condicao, CodigoNota, Controles, Total, "
                                      "Valor, CodigoParcela, Opcao) VALUES ('2', 5, 'ANA LUCIA', '2031-05-15', '2031-06-14', '1º PARCELA', '77', "
                                      "'77/1', 200, 100, 920, 'A Quitar')"));

    // 8:00 the register opens with 100,00.
    QMainWindow *caixa = programa(QStringLiteral("CadastroCaixa"), [] { return std::make_unique<TFrmCadastroCaixa>(); });
    responde(QStringLiteral("TFrmAbreCaixa"), {{QStringLiteral("edtTroco"), QStringLiteral("100,00")}});
    child<QToolButton>(caixa, "btnAbrir")->click();

    // 9:00 a sale with its down payment; 9:30 another that will be cancelled.
    agora = QTime(9, 0);
    venda();
    agora = QTime(9, 30);
    const int cancelada = venda();

    // 10:00 the older instalment paid in cash: 100,00 + 3,00 interest + 2,00 fine, with 120,00 handed over.
    agora = QTime(10, 0);
    QMainWindow *receber = programa(QStringLiteral("CadastroReceber"), [] { return std::make_unique<TFrmCadastroReceber>(); });
    child<QComboBox>(receber, "cboBusca")->setCurrentIndex(3);
    type(child<QLineEdit>(receber, "edtBusca"), QStringLiteral("77"));
    child<QPushButton>(receber, "btnBuscar")->click();
    ASSERT_EQ(child<QTableWidget>(receber, "grdParcelas")->rowCount(), 1);
    // Handing over 120,00 on a 105,00 debt leaves 15,00 of change, which must not reach the
    // recorded payment or the report.
    responde(QStringLiteral("TFrmRecebimento"), {{QStringLiteral("edtRecebido"), QStringLiteral("120,00")}});
    child<QToolButton>(receber, "btnReceber")->click();
    // Juros holds interest and fine together. 100,00 at 3 percent for 30 days is 3,00, plus a 2
    // percent fine of 2,00, so Juros is 5 and TotalPg is 105.
    EXPECT_EQ(linha(QStringLiteral("SELECT CONCAT(TotalPg, '|', Juros) FROM receber WHERE Controles = '77/1'")), QStringLiteral("105|5"));

    // 11:00 a withdrawal of 50,00; 12:00 the second sale cancelled.
    agora = QTime(11, 0);
    caixa = programa(QStringLiteral("CadastroCaixa"), [] { return std::make_unique<TFrmCadastroCaixa>(); });
    responde(QStringLiteral("TFrmSangria"), {{QStringLiteral("edtValor"), QStringLiteral("50")}, {QStringLiteral("edtMotivo"), QStringLiteral("banco")}});
    child<QToolButton>(caixa, "btnSangria")->click();
    agora = QTime(12, 0);
    QMainWindow *cancelamento = programa(QStringLiteral("Cancelamento"), [] { return std::make_unique<TFrmCancelamento>(); });
    type(child<QLineEdit>(cancelamento, "edtNumero"), QString::number(cancelada));
    child<QPushButton>(cancelamento, "btnBuscar")->click();
    messages->answers = {true};
    responde(QStringLiteral("TFrmMotivoCancelamento"), {{QStringLiteral("edtMotivo"), QStringLiteral("desistiu")}});
    child<QToolButton>(cancelamento, "btnCancelarVenda")->click();
    EXPECT_EQ(linha(QStringLiteral("SELECT NFCancelada FROM caixa WHERE CodigoNota = '%1'").arg(cancelada)), QStringLiteral("S"));

    // 18:00 counted (5,00 short in cash) and closed.
    agora = QTime(18, 0);
    caixa = programa(QStringLiteral("CadastroCaixa"), [] { return std::make_unique<TFrmCadastroCaixa>(); });
    // The cancelled sale's down payment is absent, so the list holds four rows.
    EXPECT_EQ(child<QTableWidget>(caixa, "grdMovimentos")->rowCount(), 4); // fund, down payment, instalment, withdrawal
    responde(QStringLiteral("TFrmContagemCaixa"), {{QStringLiteral("edtDinheiro"), QStringLiteral("180,00")}});
    messages->handlers.insert(QStringLiteral("TFechamentoCaixa"), [](QDialog &d) {
        d.findChild<QPushButton *>(QStringLiteral("btnFechamento"))->click();
        return d.result();
    });
    // Cleared so that the single captured page is the closing report and not an earlier print.
    impressos.clear();
    child<QToolButton>(caixa, "btnFechar")->click();
    ASSERT_EQ(impressos.size(), 1);
    const QString relatorio = impressos.first();
    // Returns the last space-separated word after the first line that holds rotulo, e.g. "30,00"
    // from a line ending in "R$      30,00". Returns "?" when no line matches.
    auto valorDe = [&relatorio](const QString &rotulo) {
        for (const QString &l : relatorio.split(QLatin1Char('\n')))
            if (l.contains(rotulo))
                return l.mid(l.indexOf(rotulo) + rotulo.size()).trimmed().split(QLatin1Char(' ')).last();
        return QStringLiteral("?");
    };
    EXPECT_EQ(valorDe(QStringLiteral("ENTRADA DE DINHEIRO............R$")), QStringLiteral("30,00"));
    EXPECT_EQ(valorDe(QStringLiteral("ENTRADA DO CREDIARIO DINHEIRO .R$")), QStringLiteral("105,00"));
    EXPECT_EQ(valorDe(QStringLiteral("SAIDA SANGRIA..................R$")), QStringLiteral("50,00"));
    // 235,00 is the 100,00 fund plus the 30,00 down payment and the 105,00 instalment, before the
    // withdrawal; the next total is the same without the fund.
    EXPECT_EQ(valorDe(QStringLiteral("TOTAL COM O TROCO    R$")), QStringLiteral("235,00"));
    EXPECT_EQ(valorDe(QStringLiteral("TOTAL SEM O TROCO    R$")), QStringLiteral("135,00"));
    EXPECT_TRUE(relatorio.contains(QStringLiteral("185,00"))) << "cash expected: 100 + 30 + 105 - 50";
    EXPECT_EQ(linha(QStringLiteral("SELECT CONCAT(esperado, '|', contado, '|', diferenca) FROM contagemcaixa WHERE especie = 'DINHEIRO'")),
              QStringLiteral("185|180|-5"));
    // TotalDineiro holds only the 30,00 of sales cash, not the instalment; a set HoraFechamento
    // yields 1 and the closing user comes from the program's start arguments.
    EXPECT_EQ(linha(QStringLiteral("SELECT CONCAT(TotalDineiro, '|', HoraFechamento IS NOT NULL, '|', UsuarioFechamento) FROM abrefechacaixa")),
              QStringLiteral("30|1|GERENTE"));
}

} // namespace
