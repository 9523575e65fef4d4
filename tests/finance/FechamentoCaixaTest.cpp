/*
 * Checks the daily cash closing against the database. Movements are inserted into the caixa table
 * for one day, then read by LinhasDoCaixa, summed by TotaisDoCaixa and laid out by
 * MontaCaixaDiario on a fixed character grid whose lines are compared text for text. Other tests
 * build the optional sections with SecoesDoCaixa, pick and close an open register with
 * AberturaDoTurno and FechaAbertura, and race two connections to close the same one. The rest map
 * clock times to shifts with TurnoDaHora and drive the TFechamentoCaixa window through its closing
 * button.
 */
#include "finance/FechamentoCaixa.h"
#include "finance/uFechamentoCaixa.h"
#include "platform/core/Errors.h"
#include "platform/system/Clock.h"
#include "tests/support/HubFixture.h"
#include "tests/support/Race.h"
#include <QPushButton>

namespace {

// Fixture helpers share the fixed day: movimento writes rows on it, report reads shift 1 of it,
// and valorDe pulls one labelled total out of the resulting lines.
class FechamentoCaixaTest : public HubFixture
{
protected:
    // Every movement and report here uses this one day, so rows from other days in the fixture
    // database never reach the report.
    const QDate dia{2031, 1, 10};
    // Inserts one caixa row on the fixture day, always with NfCancelada 'N'. Credit, debit and
    // change are stored as given, so each test sets the net effect itself. The shift defaults to
    // 1, which is the shift report reads, so passing another shift keeps a row out of the report.
    void movimento(const char *nota, const char *hora, const char *descricao, const char *especie, const char *es, double credito,
                   double debito, double troco, int turno = 1)
    {
        db->main().execute(QStringLiteral("INSERT INTO caixa (CodigoNota, Hora, Descricao, especie, es, Credito, Debito, troco, Data, NfCancelada, "
                                          "turno) VALUES (:n, :h, :d, :e, :es, :c, :db, :t, :dia, 'N', :turno)"),
                           {{QStringLiteral("n"), QLatin1String(nota)},     {QStringLiteral("h"), QLatin1String(hora)},
                            {QStringLiteral("d"), QLatin1String(descricao)}, {QStringLiteral("e"), QLatin1String(especie)},
                            {QStringLiteral("es"), QLatin1String(es)},       {QStringLiteral("c"), credito},
                            {QStringLiteral("db"), debito},                  {QStringLiteral("t"), troco},
                            {QStringLiteral("dia"), dia},                    {QStringLiteral("turno"), turno}});
    }
    // Builds the first page for shift 1 with a fixed store, user and closing hour so expected
    // lines can be literal. Trailing spaces are chopped from every line, so the expected strings
    // need not carry the grid's padding.
    QStringList report(const QList<SecaoCaixa> &secoes = {})
    {
        const QList<LinhaCaixa> linhas = LinhasDoCaixa(db->main(), dia, 1);
        const TotaisCaixa totais = TotaisDoCaixa(linhas, Centavos());
        const CabecalhoCaixa c{QStringLiteral("LOJA"), QStringLiteral("CAIXA1"), dia, dia, QStringLiteral("18:00:00")};
        QStringList l = MontaCaixaDiario(c, linhas, totais, secoes).pageLines(0);
        for (QString &s : l)
            while (s.endsWith(u' '))
                s.chop(1);
        return l;
    }
    // Returns the text after the first line starting with the label, trimmed. For example, a line
    // "SALDO DO DIA         R$      100,00" gives "100,00". A missing label yields "<ausente>", so
    // a failed comparison shows the absence rather than an empty string.
    static QString valorDe(const QStringList &l, const QString &rotulo)
    {
        for (const QString &s : l)
            if (s.startsWith(rotulo))
                return s.mid(rotulo.size()).trimmed();
        return QStringLiteral("<ausente>");
    }
};

// A cash sale of 120 with 20 change and an opening change of 50 must give the exact grid lines and
// totals below.
TEST_F(FechamentoCaixaTest, TheDaysCashOnTheCharacterGrid)
{
    movimento("1001", "09:00", "VENDA 1001", "DINHEIRO", "E", 120, 0, 20);
    // Inserted after the sale but expected on the earlier line, so the report orders rows by hour,
    // not by insertion.
    movimento("", "08:00", "ABERTURA", "AD.TROCO", "E", 0, 0, 50);
    const QStringList l = report();
    EXPECT_EQ(l.at(5), QStringLiteral("      08:00 ABERTURA       Troco CaixaE  50,00   0,00     50,00"));
    // The sale's money-in total is 100,00: its 120 credit less the 20 change given back.
    EXPECT_EQ(l.at(6), QStringLiteral("1001  09:00 VENDA 1001     Receb.DinheE 100,00  20,00    120,00"));
    EXPECT_EQ(valorDe(l, QStringLiteral("ENTRADA DE DINHEIRO............R$")), QStringLiteral("100,00"));
    EXPECT_EQ(valorDe(l, QStringLiteral("TROCO                R$")), QStringLiteral("50,00"));
    // 100 net cash plus the 50 opening change gives 150. The total without change and the day's
    // balance stay at 100.
    EXPECT_EQ(valorDe(l, QStringLiteral("TOTAL COM O TROCO    R$")), QStringLiteral("150,00"));
    EXPECT_EQ(valorDe(l, QStringLiteral("TOTAL SEM O TROCO    R$")), QStringLiteral("100,00"));
    EXPECT_EQ(valorDe(l, QStringLiteral("SALDO DO DIA         R$")), QStringLiteral("100,00"));
    // Blank lines are dropped so that the last filled line can be checked.
    QStringList preenchidas = l;
    preenchidas.removeAll(QString());
    EXPECT_TRUE(preenchidas.last().startsWith(QStringLiteral("SALDO EM DINHEIRO"))); // no optional section
    EXPECT_TRUE(l.at(0).startsWith(QStringLiteral("L O J A   -   C a i x a   D i a r i o"))); // double width
    // The scratch table caixalojatmp must hold no rows once the report has been built.
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM caixalojatmp")).toInt(), 0); // left empty
}

// Covers a withdrawal, a document-backed payment, a lower-case species and a row from another
// shift.
TEST_F(FechamentoCaixaTest, WithdrawalsDocumentsAndExactSpecies)
{
    movimento("1001", "09:00", "VENDA", "DINHEIRO", "E", 100, 0, 0);
    movimento("", "10:00", "SANGRIA", "SANGRIA", "S", 0, 30, 0);
    movimento("2002", "11:00", "PAGTO COM NOTA", "DINHEIRO", "S", 0, 40, 0); // money out with a document: not copied
    movimento("1003", "12:00", "VENDA MINUSCULA", "dinheiro", "E", 10, 0, 0);  // counts in no species line
    // Shift 2, so the shift-1 report must not list it or count its 500.
    movimento("1004", "12:30", "OUTRO TURNO", "DINHEIRO", "E", 500, 0, 0, 2);
    const QStringList l = report();
    EXPECT_FALSE(l.join(u'\n').contains(QStringLiteral("PAGTO COM NOTA")));
    EXPECT_FALSE(l.join(u'\n').contains(QStringLiteral("OUTRO TURNO")));
    EXPECT_EQ(valorDe(l, QStringLiteral("SAIDA SANGRIA..................R$")), QStringLiteral("30,00"));
    EXPECT_EQ(valorDe(l, QStringLiteral("TOTAL DE PAGAMENTOS  R$")), QStringLiteral("30,00"));
    EXPECT_EQ(valorDe(l, QStringLiteral("ENTRADA DE DINHEIRO............R$")), QStringLiteral("100,00"));
    // 100 cash in less the 30 withdrawal gives 70. The lower-case 10 sale counts toward the day's
    // balance but not toward the cash species.
    EXPECT_EQ(valorDe(l, QStringLiteral("SALDO EM DINHEIRO    R$")), QStringLiteral("70,00"));
    EXPECT_EQ(valorDe(l, QStringLiteral("SALDO DO DIA         R$")), QStringLiteral("80,00")); // 110 in - 30 out
    EXPECT_EQ(valorDe(l, QStringLiteral("TOTAL DE DEVOLUÇÃO   R$")), QStringLiteral("0,00"));  // never "-0,00"

    // The optional sections, each with its title.
    const QList<SecaoCaixa> secoes = SecoesDoCaixa(db->main(), dia, 1, OpcoesCaixa{});
    // Default options switch on all four sections, and the combined report must print each one's
    // title.
    ASSERT_EQ(secoes.size(), 4);
    const QString todo = report(secoes).join(u'\n');
    for (const char *titulo : {"Relatorio Geral de Produtos Vendidos", "Relatorio Totalizador de Vendas Por Vendedor",
                               "Relatorio Geral de Entrada Produtos", "Relatorio de Produtos Dentro do Estoque Minimo"})
        EXPECT_TRUE(todo.contains(QString::fromUtf8(titulo))) << titulo;
}

// Species left empty or NULL, a lower-case direction flag, a row netting to zero and a long
// species name must each land where the expectations below say.
TEST_F(FechamentoCaixaTest, EmptySpeciesLowerCaseEsNetZeroRowsAndLongSpecies)
{
    movimento("1001", "09:00", "SEM ESPECIE", "", "E", 40, 0, 0);
    // Written directly because movimento binds strings and cannot pass a NULL species.
    db->main().execute(QStringLiteral("INSERT INTO caixa (CodigoNota, Hora, Descricao, especie, es, Credito, Debito, troco, Data, NfCancelada, "
                                      "turno) VALUES ('1002', '09:10', 'ESPECIE NULA', NULL, 'E', 60, 0, 0, :dia, 'N', 1), "
                                      "('', '09:20', 'SAIDA NULA', NULL, 'S', 0, 15, 0, :dia, 'N', 1)"),
                       {{QStringLiteral("dia"), dia}});
    movimento("1003", "09:30", "ES MINUSCULO", "DINHEIRO", "e", 25, 0, 0);
    // Credit 30 with change 30 nets to zero.
    movimento("1004", "09:40", "TROCO INTEIRO", "DINHEIRO", "E", 30, 0, 30);
    // The long species text must be filed under the credit card entry line, which is expected at
    // 70,00.
    movimento("1005", "09:50", "CREDIARIO CARTAO", "Recebimento Crediario Cartao Credito", "E", 70, 0, 0);
    const QStringList l = report();
    const QString todo = l.join(u'\n');
    for (const char *linha : {"SEM ESPECIE", "ESPECIE NULA", "SAIDA NULA", "ES MINUSCULO"})
        EXPECT_TRUE(todo.contains(QLatin1String(linha))) << linha;
    EXPECT_FALSE(todo.contains(QStringLiteral("TROCO INTEIRO"))) << "a row that nets to zero leaves its line blank";
    EXPECT_EQ(valorDe(l, QStringLiteral("ENTRADA DE DINHEIRO............R$")), QStringLiteral("25,00")); // "e" is money in
    EXPECT_EQ(valorDe(l, QStringLiteral("ENTRADA DE CARTAO DE.CREDITO...R$")), QStringLiteral("70,00"));
    // Only the 15 from the NULL-species money-out row counts as a payment.
    EXPECT_EQ(valorDe(l, QStringLiteral("TOTAL DE PAGAMENTOS  R$")), QStringLiteral("15,00"));
    // All money in: 40 + 60 + 25 + 70, the zero row adding nothing.
    EXPECT_EQ(valorDe(l, QStringLiteral("SALDO DO DIA         R$")), QStringLiteral("180,00"));
}

// The products-sold section must take each item's own discount, and the report heading must carry
// the printer codes checked below.
TEST_F(FechamentoCaixaTest, SoldProductsCarryTheirOwnDiscountAndTheHeadingIsExpandedItalic)
{
    // The sale header holds a 6 discount that its items' 1, 2 and 3 already add up to, so counting
    // both would give 12.
    db->main().execute(QStringLiteral("INSERT INTO saida (Codigonota, Data, turno, NfCancelada, Desconto) VALUES (99001, :dia, '1', 'N', 6)"),
                       {{QStringLiteral("dia"), dia}});
    db->main().execute(QStringLiteral("INSERT INTO itenssaida (Codigonota, Codigoproduto, Produto, Qt, Preco, Desconto, Data, Turno, CodigoFuncionario) "
                                      "VALUES (99001, 1, 'A', 1, 10, 1, :dia, '1', 1), (99001, 2, 'B', 1, 20, 2, :dia, '1', 1), "
                                      "(99001, 3, 'C', 1, 30, 3, :dia, '1', 1)"),
                       {{QStringLiteral("dia"), dia}});
    OpcoesCaixa opcoes;
    // Turns off the other three sections so that only the products-sold section comes back.
    opcoes.vendasVendedor = opcoes.entradaProdutos = opcoes.estoqueMinimo = false;
    const QList<SecaoCaixa> secoes = SecoesDoCaixa(db->main(), dia, 1, opcoes);
    ASSERT_EQ(secoes.size(), 1);
    ASSERT_EQ(secoes.first().linhas.size(), 3);
    double descontos = 0;
    // The last field of each product row holds that item's discount.
    for (const QList<CampoCaixa> &linha : secoes.first().linhas)
        descontos += linha.last().valor;
    EXPECT_DOUBLE_EQ(descontos, 6.0); // 1 + 2 + 3, the sale's 6 once
    // The last field of the footer's last row carries the section's discount total.
    EXPECT_DOUBLE_EQ(secoes.first().rodape.last().last().valor, 6.0);

    const CabecalhoCaixa c{QStringLiteral("LOJA"), QStringLiteral("CAIXA1"), dia, dia, QStringLiteral("18:00:00")};
    // An empty report is enough to check the pitch and heading codes, which do not depend on any
    // rows.
    const textprint::TextDocument d = MontaCaixaDiario(c, {}, TotaisCaixa{}, {});
    EXPECT_EQ(d.charsPerInch(), 20);
    const QByteArray impressora = d.printerData();
    EXPECT_TRUE(impressora.startsWith(QByteArray("\x1b@\x1bM\x0f"))) << "elite and condensed: 20 characters per inch";
    EXPECT_TRUE(impressora.contains(QByteArray("\x1bW1\x1b" "4L"))) << "line 1 expanded and italic";
}

// With two registers open, the oldest must be the one returned and closed. A second close, whether
// sequential or concurrent, must be refused with the same message.
TEST_F(FechamentoCaixaTest, TheShownOpeningIsTheOneClosed)
{
    // Clears the fixture's open registers so only the two inserted below are candidates.
    db->main().execute(QStringLiteral("DELETE FROM abrefechacaixa WHERE DataFechamento IS NULL"));
    db->main().execute(QStringLiteral("INSERT INTO abrefechacaixa (Controle, NumCaixa, DataAbertura, UsuarioCaixa, turno, troco) VALUES "
                                      "(9001, '002', '2031-01-09', 'CAIXA2', 1, 50), (9002, '001', '2031-01-10', 'CAIXA1', 1, 50)"));
    // Asked for a later day, AberturaDoTurno is expected to return the oldest open register on
    // shift 1, even though it belongs to another register and user.
    const std::optional<AberturaCaixa> a = AberturaDoTurno(db->main(), 1, QDate(2031, 1, 11));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->controle, 9001); // the oldest
    // The closing user stored is the one passed in, here that register's own user.
    FechaAbertura(db->main(), a->controle, a->dataAbertura, QTime(18, 0), a->usuario, TotaisCaixa{});
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT UsuarioFechamento FROM abrefechacaixa WHERE Controle = 9001")).toString(),
              QStringLiteral("CAIXA2"));
    // Closing one opening must leave the other open.
    EXPECT_TRUE(db->main().scalar(QStringLiteral("SELECT DataFechamento FROM abrefechacaixa WHERE Controle = 9002")).isNull());
    // Closing an already closed opening must throw RuleError rather than write again.
    try {
        FechaAbertura(db->main(), 9001, a->dataAbertura, QTime(18, 0), a->usuario, TotaisCaixa{});
        ADD_FAILURE() << "closed twice";
    } catch (const RuleError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Este Data o Caixa já foi Fechado  !!!"));
    }

    // Two desktops closing the same opening: one does, the other is told.
    const QList<RaceOutcome> fim = raceDesktops(2, db->mainName(), [&](data::Connection &c, int) {
        const QList<LinhaCaixa> linhas = LinhasDoCaixa(c, dia, 1);
        FechaAbertura(c, 9002, dia, QTime(18, 0), QStringLiteral("CAIXA1"), TotaisDoCaixa(linhas, Centavos()));
    });
    EXPECT_EQ(doneCount(fim), 1);
    EXPECT_EQ(refusals(fim), QStringList{QStringLiteral("Este Data o Caixa já foi Fechado  !!!")});
}

TEST_F(FechamentoCaixaTest, ShiftsAcrossMidnightAndTheWindow)
{
    // Replaces the shift table with a day shift and a night shift that runs past midnight.
    db->main().execute(QStringLiteral("DELETE FROM turno"));
    db->main().execute(QStringLiteral("INSERT INTO turno (controle, descricao, horaabertura, horafechamento) VALUES "
                                      "(1, 'DIA', '06:00', '21:59'), (2, 'MADRUGADA', '22:00', '05:59')"));
    EXPECT_EQ(TurnoDaHora(db->main(), QTime(9, 0)).toInt(), 1);
    EXPECT_EQ(TurnoDaHora(db->main(), QTime(23, 30)).toInt(), 2);
    // 02:00 falls inside the 22:00 to 05:59 night range even though that range wraps past
    // midnight.
    EXPECT_EQ(TurnoDaHora(db->main(), QTime(2, 0)).toInt(), 2);

    // Leaves a single open register for the window to find.
    db->main().execute(QStringLiteral("DELETE FROM abrefechacaixa WHERE DataFechamento IS NULL"));
    db->main().execute(QStringLiteral("INSERT INTO abrefechacaixa (Controle, NumCaixa, DataAbertura, UsuarioCaixa, turno, troco) VALUES "
                                      "(9003, '001', '2031-01-10', 'CAIXA1', 1, 50)"));
    movimento("1001", "09:00", "VENDA", "DINHEIRO", "E", 80, 0, 0);
    // The clock stands on the following day, yet the window must still find and close the fixture
    // day's opening. The closing date written is that opening's day, not the clock's.
    sys::FixedClock relogio(QDateTime(QDate(2031, 1, 11), QTime(9, 30)));
    // Accepts the print preview without user input.
    messages->handlers.insert(QStringLiteral("TextPreviewDialog"), [](QDialog &) { return int(QDialog::Accepted); });
    TFechamentoCaixa janela;
    ASSERT_TRUE(janela.abertura());
    EXPECT_EQ(janela.abertura()->controle, 9003);
    child<QPushButton>(&janela, "btnFechamento")->click();
    EXPECT_EQ(messages->dialogs, QStringList{QStringLiteral("TextPreviewDialog")});
    // The 80 from the single cash sale is stored as the cash total.
    EXPECT_DOUBLE_EQ(db->main().scalar(QStringLiteral("SELECT TotalDineiro FROM abrefechacaixa WHERE Controle = 9003")).toDouble(), 80.0);
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT DataFechamento FROM abrefechacaixa WHERE Controle = 9003")).toDate(), dia);

    // Nothing open: refused, nothing written.
    TFechamentoCaixa outra;
    EXPECT_FALSE(outra.abertura());
    messages->shown.clear();
    child<QPushButton>(&outra, "btnFechamento")->click();
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Este Data o Caixa já foi Fechado  !!!")});
}

} // namespace
