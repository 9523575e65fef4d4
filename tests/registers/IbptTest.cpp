// The IBPT table: a file in the published format made here, imported once
// per version, bad lines refused whole, the rates by origin and "ex", the
// fiscal data window's line, and the small window the hub launches.
#include "registers/Ibpt.h"
#include "registers/uDadosFiscais.h"
#include "registers/uImportaIbpt.h"
#include "platform/core/Errors.h"
#include "platform/ui/SearchBox.h"
#include "tests/support/HubFixture.h"
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Every generated file starts with this header. Its thirteen semicolon-separated columns follow
// the same order as the fields in padrao()'s lines.
const QString kCabecalho = QStringLiteral("codigo;ex;tipo;descricao;nacionalfederal;importadosfederal;estadual;municipal;vigenciainicio;"
                                          "vigenciafim;chave;versao;fonte");

// ComparaVersoesIbpt returns -1, 0 or 1. The cases show how it compares. Parts are compared in
// turn, and numeric parts compare as numbers, so 24.10 comes after 24.9. Letters compare without
// case. A version with fewer parts comes before a longer one it begins.
TEST(ComparaVersoesIbpt, PartsInTurnNumbersAsNumbers)
{
    struct Caso
    {
        const char *a, *b;
        int esperado;
    } casos[] = {{"24.2.A", "24.2.B", -1}, {"24.2.B", "25.1.A", -1}, {"24.10.A", "24.9.A", 1}, {"25.1.A", "25.1.A", 0}, {"25.1.a", "25.1.A", 0},
                 {"25.1", "25.1.A", -1}};
    for (const Caso &c : casos)
        EXPECT_EQ(ComparaVersoesIbpt(QLatin1String(c.a), QLatin1String(c.b)), c.esperado) << c.a << " " << c.b;
}

class IbptTest : public HubFixture
{
protected:
    // Each test gets its own temporary folder, removed with the fixture, so one test's files never
    // reach another.
    QTemporaryDir pasta;
    // Validity is judged against this fixed day rather than the clock. The default end in arquivo
    // falls after it; the end used for version 25.1.A falls before it, which sets vencida.
    const QDate hoje{2031, 3, 10};
    void SetUp() override
    {
        HubFixture::SetUp();
        db->main().execute(QStringLiteral("UPDATE configuracao SET Estado = 'SP'"));
        // Emptying both tables means every test starts with no stored version and no rates.
        db->main().execute(QStringLiteral("DELETE FROM ibpt"));
        db->main().execute(QStringLiteral("DELETE FROM ibptversao"));
    }
    // A state's table in IBPT's format (Latin-1, semicolons, a header line).
    void arquivo(const QString &nome, const QString &versao, const QStringList &linhas, const QString &fim = QStringLiteral("30/06/2031"))
    {
        QFile f(QDir(pasta.path()).filePath(nome));
        // Truncate lets a second call with the same name, as for 25.1.A, replace the earlier file.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QString texto = kCabecalho + QStringLiteral("\r\n");
        for (const QString &l : linhas)
            texto += QString(l).replace(QStringLiteral("{v}"), versao).replace(QStringLiteral("{fim}"), fim) + QStringLiteral("\r\n");
        // Encoding as Latin-1 means the import must decode the accented descriptions; the check on
        // "Óculos de sol" catches a wrong decoding.
        f.write(texto.toLatin1());
    }
    QStringList padrao()
    {
        // Four data lines: one NCM without an ex and with ex "01", a second NCM, and a service
        // code of type 1. Only the service line has a municipal rate.
        return {QStringLiteral("90031100;;0;Armações de óculos de plástico;13.45;15.20;18.00;0.00;01/01/2031;{fim};A1B2C3;{v};IBPT/empresometro.com.br"),
                QStringLiteral("90031100;01;0;Armações ex 01;10.00;11.00;18.00;0.00;01/01/2031;{fim};A1B2C3;{v};IBPT"),
                QStringLiteral("90041000;;0;Óculos de sol;13.45;16.10;18.00;0.00;01/01/2031;{fim};A1B2C3;{v};IBPT"),
                QStringLiteral("0107;;1;Serviço de manutenção;13.45;0.00;0.00;2.90;01/01/2031;{fim};A1B2C3;{v};IBPT")};
    }
    // Counts SP rows only, the ones each SP import replaces.
    int linhas() { return db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM ibpt WHERE uf = 'SP'")).toInt(); }
};

TEST_F(IbptTest, ANewerVersionReplacesTheStatesRowsAndBadLinesWriteNothing)
{
    // Only SP's files are looked for, so a file named for RJ leaves the import with SemArquivo.
    arquivo(QStringLiteral("TabelaIBPTaxRJ24.2.A.csv"), QStringLiteral("24.2.A"), padrao()); // another state's
    ResultadoIbpt r = ImportaIbpt(db->main(), pasta.path(), QStringLiteral("SP"), hoje);
    EXPECT_EQ(r.situacao, ResultadoIbpt::Situacao::SemArquivo);

    arquivo(QStringLiteral("TabelaIBPTaxSP24.2.A.csv"), QStringLiteral("24.2.A"), padrao());
    int progresso = 0;
    // The callback's first argument is the count of lines done. Keeping the last value gives 4 for
    // four data lines; the header is not counted.
    r = ImportaIbpt(db->main(), pasta.path(), QStringLiteral("SP"), hoje, [&progresso](int feitas, int) { progresso = feitas; });
    EXPECT_EQ(r.situacao, ResultadoIbpt::Situacao::Importada);
    EXPECT_EQ(r.arquivo.linhas, 4);
    EXPECT_EQ(progresso, 4);
    EXPECT_EQ(linhas(), 4);
    EXPECT_FALSE(r.vencida);
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT descricao FROM ibpt WHERE codigo = '90041000'")).toString(), QStringLiteral("Óculos de sol"))
        << "read as Latin-1";
    // The same version again: nothing to do.
    EXPECT_EQ(ImportaIbpt(db->main(), pasta.path(), QStringLiteral("SP"), hoje).situacao, ResultadoIbpt::Situacao::JaAtualizada);

    // A newer file with two bad lines: refused naming them, the stored table untouched.
    QStringList ruim = padrao();
    // "dez" in a rate column makes this line unreadable.
    ruim[1] = QStringLiteral("90031100;01;0;Armações ex 01;dez;11.00;18.00;0.00;01/01/2031;{fim};A1B2C3;{v};IBPT");
    // Five columns instead of thirteen makes this appended line unreadable too.
    ruim << QStringLiteral("90049010;;0;faltam colunas;1.0");
    arquivo(QStringLiteral("TabelaIBPTaxSP25.1.A.csv"), QStringLiteral("25.1.A"), ruim);
    try {
        ImportaIbpt(db->main(), pasta.path(), QStringLiteral("SP"), hoje);
        ADD_FAILURE() << "bad lines accepted";
    } catch (const RuleError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("3, 6"))) << e.message().toStdString();
    }
    // Refusing the whole file leaves the stored version and all four rows unchanged.
    EXPECT_EQ(VersaoIbptGravada(db->main(), QStringLiteral("SP"))->versao, QStringLiteral("24.2.A"));
    EXPECT_EQ(linhas(), 4);

    // Corrected: the newest file wins, the state's rows replaced; past its validity, said.
    QStringList nova = padrao();
    // Dropping the service line leaves three, so the count shows the state's rows were replaced
    // rather than merged.
    nova.removeLast();
    arquivo(QStringLiteral("TabelaIBPTaxSP25.1.A.csv"), QStringLiteral("25.1.A"), nova, QStringLiteral("28/02/2031"));
    r = ImportaIbpt(db->main(), pasta.path(), QStringLiteral("SP"), hoje);
    EXPECT_EQ(r.situacao, ResultadoIbpt::Situacao::Importada);
    EXPECT_EQ(r.versaoAnterior, QStringLiteral("24.2.A"));
    EXPECT_EQ(linhas(), 3);
    // vencida is set because this file's validity end is before hoje.
    EXPECT_TRUE(r.vencida);
}

TEST_F(IbptTest, TheRatesOfAnNcmByOriginAndEx)
{
    arquivo(QStringLiteral("TabelaIBPTaxSP24.2.A.csv"), QStringLiteral("24.2.A"), padrao());
    ImportaIbpt(db->main(), pasta.path(), QStringLiteral("SP"), hoje);
    struct Caso
    {
        const char *ncm, *ex, *origem;
        double federal;
    } casos[] = {{"9003.11.00", "", "0", 13.45}, {"90031100", "", "2", 15.20}, {"90031100", "01", "0", 10.00}, {"90031100", "", "", 13.45},
                 {"90041000", "", "7", 16.10}};
    for (const Caso &c : casos) {
        const std::optional<AliquotasIbpt> a = AliquotasDoNcm(db->main(), QStringLiteral("sp"), QLatin1String(c.ncm), QLatin1String(c.ex), QLatin1String(c.origem));
        ASSERT_TRUE(a) << c.ncm;
        EXPECT_DOUBLE_EQ(a->federal, c.federal) << c.ncm << " " << c.origem;
        EXPECT_DOUBLE_EQ(a->estadual, 18.0);
    }
    // An unknown NCM, or a state with no rows, gives an empty optional.
    EXPECT_FALSE(AliquotasDoNcm(db->main(), QStringLiteral("SP"), QStringLiteral("11111111"), {}, {}));
    EXPECT_FALSE(AliquotasDoNcm(db->main(), QStringLiteral("RJ"), QStringLiteral("90031100"), {}, {}));
}

TEST_F(IbptTest, TheFiscalDataWindowShowsTheProductsApproximateTaxes)
{
    arquivo(QStringLiteral("TabelaIBPTaxSP24.2.A.csv"), QStringLiteral("24.2.A"), padrao());
    ImportaIbpt(db->main(), pasta.path(), QStringLiteral("SP"), hoje);
    // Product 2 gets the imported NCM and origin 1, so its line should show the imported federal
    // rate, 15.20, as origins 2 and 7 do above.
    db->main().execute(QStringLiteral("UPDATE produto SET ncm = '90031100', origemmercadoria = '1' WHERE CodigoProduto = 2"));
    // The rate is also looked up through DM->MyConnection1, so the rows are visible there before
    // the window is built.
    ASSERT_TRUE(AliquotasDoNcm(DM->MyConnection1, QStringLiteral("SP"), QStringLiteral("90031100"), {}, QStringLiteral("1")));
    TFrmDadosFiscais janela;
    janela.show();
    auto *pesquisa = janela.findChild<ui::SearchBox *>();
    type(pesquisa->edit, QStringLiteral("2"));
    // This search button is found by its caption, not by object name.
    for (QPushButton *b : janela.findChildren<QPushButton *>())
        if (b->text() == QLatin1String("Por &Codigo"))
            b->click();
    EXPECT_EQ(child<QLabel>(&janela, "lblIbpt")->text(),
              QStringLiteral("Impostos aproximados (IBPT 24.2.A): Federal 15,20 %   Estadual 18,00 %   Municipal 0,00 %"));
}

// The window the hub launches and waits for: it runs by itself and closes.
TEST_F(IbptTest, TheLaunchedWindowImportsAndClosesByItself)
{
    // PASTAIBPT points at this test's temporary folder before the window starts.
    configure({}, QStringLiteral("PASTAIBPT=") + pasta.path());
    arquivo(QStringLiteral("TabelaIBPTaxSP24.2.A.csv"), QStringLiteral("24.2.A"), padrao());
    TFrmImportaIbpt janela;
    janela.show();
    // No button is pressed. The window must import and hide itself within ten seconds.
    EXPECT_TRUE(QTest::qWaitFor([&janela] { return !janela.isVisible(); }, 10000));
    EXPECT_EQ(janela.situacao(), QStringLiteral("Tabela IBPT SP versão 24.2.A importada: 4 linhas."));
    EXPECT_EQ(child<QLabel>(&janela, "lblVersao")->text(), QStringLiteral("24.2.A"));
    EXPECT_EQ(linhas(), 4);
    // The hidden start afterwards finds the work done.
    EXPECT_TRUE(TFrmImportaIbpt::importaSemJanela());
    EXPECT_EQ(linhas(), 4);
}

} // namespace
