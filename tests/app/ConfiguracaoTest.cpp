/*
 * Checks that Configuracao::read turns an Admin.ini, reached through sys::IniFile, into its typed
 * sections local, loja and geral. A path with no file gives the built-in defaults; a file given as
 * text gives the keys it names, and a number that does not parse falls back to its default. The
 * SSL, TLS and TSL flags are each read by one rule, checked case by case.
 */
#include "app/Configuracao.h"
#include "platform/system/IniFile.h"
#include <gtest/gtest.h>

namespace {

TEST(ConfiguracaoTest, DefaultsWithoutAdminIni)
{
    // The path is never created, so every field comes from read's defaults: empty text and zeros
    // for the connection data, fixed letters for the flags.
    const Configuracao c = Configuracao::read(sys::IniFile(QStringLiteral("/nonexistent/Admin.ini")));
    EXPECT_EQ(c.local.servidor, QString());
    EXPECT_EQ(c.local.banco, QString());
    EXPECT_EQ(c.local.porta, 0);
    EXPECT_EQ(c.loja.tabelaEstoque, QString());
    EXPECT_EQ(c.local.transferi, QStringLiteral("N"));
    EXPECT_EQ(c.local.imprimir, QStringLiteral("A"));
    EXPECT_EQ(c.local.filtroRelatorioFiscal, QStringLiteral("N"));
    EXPECT_EQ(c.local.relatoriosComVendasFiscais, QStringLiteral("S"));
    EXPECT_EQ(c.local.mostraGrafico, QStringLiteral("S"));
    EXPECT_EQ(c.local.codigoGrupoNaoSaiGrafico, 0);
    EXPECT_EQ(c.geral.enviaEmail, QStringLiteral("S"));
    EXPECT_EQ(c.geral.porta, QStringLiteral("587"));
    EXPECT_TRUE(c.geral.ssl);
    EXPECT_TRUE(c.geral.tls);
    EXPECT_TRUE(c.geral.tsl);
    EXPECT_EQ(c.geral.relatorioMinimo, QStringLiteral("S"));
    EXPECT_EQ(c.local.numCaixa, QStringLiteral("001"));
    EXPECT_EQ(c.local.vendaVistaPreco, QStringLiteral("PRAZO"));
    EXPECT_EQ(c.local.mTipoImpressora, QStringLiteral("1"));
    EXPECT_EQ(c.local.ativo, QStringLiteral("T"));
    EXPECT_EQ(c.local.transferencia, QStringLiteral("S"));
    // The sale and pre-sale passwords share one default, checked only by its shape: five
    // characters, already upper case.
    EXPECT_EQ(c.local.senhaVenda, c.local.senhaPrevenda);
    EXPECT_EQ(c.local.senhaVenda.size(), 5);
    EXPECT_EQ(c.local.senhaVenda, c.local.senhaVenda.toUpper());
    EXPECT_DOUBLE_EQ(c.local.troco, 0);
    EXPECT_EQ(c.geral.urlCep, QStringLiteral("https://viacep.com.br"));
    EXPECT_TRUE(c.geral.urlCpf.isEmpty()); // no CPF service until the store names one
    EXPECT_TRUE(c.geral.urlCpfCaptcha.isEmpty());
}

TEST(ConfiguracaoTest, PartialFileAndTypedKeys)
{
    // PORTA appears in all three sections and each lands in its own section's field. LOCAL gets
    // 3307 and LOJA gets 3308, both as integers, and GERAL gets "465" as text. The two keys ending
    // in a lower-case l are still read, so key case does not count here.
    const Configuracao c = Configuracao::read(sys::IniFile::fromText(QStringLiteral(
        "[LOCAL]\nSERVIDOR=192.168.0.10\nBANCO=loja\nPORTA=3307\nTRANSFERI=S\nCODIGOGRUPONAOSAIGRAFICO=x12\n"
        "TROCO=50,25\nMAXIMODESCONTO=abc\nPREVENDADESCONTOFINAl=S\nVENDADESCONTOFINAl=S\n"
        "[LOJA]\nPORTA=3308\nTABELAESTOQUE=estoque2026\n[GERAL]\nPORTA=465\nEMAIL1=gerente@loja.com\n")));
    EXPECT_EQ(c.local.servidor, QStringLiteral("192.168.0.10"));
    EXPECT_EQ(c.local.porta, 3307);
    EXPECT_EQ(c.local.transferi, QStringLiteral("S"));
    EXPECT_EQ(c.local.codigoGrupoNaoSaiGrafico, 0); // not a number: the default
    EXPECT_DOUBLE_EQ(c.local.troco, 50.25);         // the system's decimal separator
    // MAXIMODESCONTO=abc falls back to 0, as the integer key does.
    EXPECT_DOUBLE_EQ(c.local.maximoDesconto, 0);
    EXPECT_EQ(c.local.prevendaDescontoFinal, QStringLiteral("S"));
    EXPECT_EQ(c.local.vendaDescontoFinal, QStringLiteral("S"));
    // LOJA names no SERVIDOR and gets empty text, not LOCAL's value.
    EXPECT_EQ(c.loja.servidor, QString());
    EXPECT_EQ(c.loja.porta, 3308);
    EXPECT_EQ(c.loja.tabelaEstoque, QStringLiteral("estoque2026"));
    EXPECT_EQ(c.geral.porta, QStringLiteral("465"));
    EXPECT_EQ(c.geral.email1, QStringLiteral("gerente@loja.com"));
    EXPECT_EQ(c.geral.contato1, QString());
}

TEST(ConfiguracaoTest, SslTlsAndTslAreYesOnlyForTheTextOne)
{
    // Only "1", after trimming spaces, counts as yes. "01", "true", "S", "yes" and empty text are
    // all no, so the read is a compare against that one text, not a number or boolean parse.
    const QList<QPair<QString, bool>> cases = {{"1", true},     {"0", false},  {"true", false}, {"", false},
                                               {" 1 ", true},   {"S", false},  {"01", false},   {"yes", false}};
    for (const auto &[text, yes] : cases) {
        const Configuracao c = Configuracao::read(sys::IniFile::fromText(
            QStringLiteral("[GERAL]\nSSL=%1\nTLS=%1\nTSL=%1\n").arg(text)));
        EXPECT_EQ(c.geral.ssl, yes) << qPrintable(text);
        EXPECT_EQ(c.geral.tls, yes) << qPrintable(text);
        EXPECT_EQ(c.geral.tsl, yes) << qPrintable(text);
    }
}

} // namespace
