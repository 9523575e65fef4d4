/*
 * Loads the Admin.ini values into a Configuracao. read starts from a default-constructed struct
 * and asks the IniFile for each field, passing the field's own value as the fallback, so a missing
 * key leaves the member initialiser in place. Text, integer and floating-point keys go through
 * three small lambdas over readString, readInteger and readFloat. The yes/no keys go through flag,
 * which ignores the struct's defaults. The result is returned by value and nothing else is kept.
 */
#include "app/Configuracao.h"
#include "platform/system/IniFile.h"

namespace {

// Yes exactly when the text is "1".
bool flag(const sys::IniFile &ini, const char *section, const char *key)
{
    // The fallback is "1", so a missing key reads as yes. Only the exact text "1" is yes, so "0",
    // "S" or "true" all read as no.
    return ini.readString(QLatin1String(section), QLatin1String(key), QStringLiteral("1")) == QLatin1String("1");
}

} // namespace

Configuracao Configuracao::read(const sys::IniFile &ini)
{
    Configuracao c;
    // Each lambda wraps the section and key names in QLatin1String and forwards the default
    // unchanged to the IniFile reader of its type.
    const auto s = [&ini](const char *section, const char *key, const QString &def) {
        return ini.readString(QLatin1String(section), QLatin1String(key), def);
    };
    const auto i = [&ini](const char *section, const char *key, int def) {
        return ini.readInteger(QLatin1String(section), QLatin1String(key), def);
    };
    const auto f = [&ini](const char *section, const char *key, double def) {
        return ini.readFloat(QLatin1String(section), QLatin1String(key), def);
    };

    // Keys the program uses, in the order of the configuration table.
    Local &l = c.local;
    // Passing the field as its own default keeps the struct's value when the key is absent. For
    // example, with no PORTA key l.porta stays 0, and with no TRANSFERI key l.transferi stays "N".
    l.servidor = s("LOCAL", "SERVIDOR", l.servidor);
    l.banco = s("LOCAL", "BANCO", l.banco);
    l.porta = i("LOCAL", "PORTA", l.porta);
    l.usuario = s("LOCAL", "USUARIO", l.usuario);
    l.senha = s("LOCAL", "SENHA", l.senha);
    l.servidorRelatorios = s("LOCAL", "SERVIDORRELATORIOS", l.servidorRelatorios);
    Loja &j = c.loja;
    j.servidor = s("LOJA", "SERVIDOR", j.servidor);
    j.banco = s("LOJA", "BANCO", j.banco);
    j.porta = i("LOJA", "PORTA", j.porta);
    j.usuario = s("LOJA", "USUARIO", j.usuario);
    j.senha = s("LOJA", "SENHA", j.senha);
    j.tabelaEstoque = s("LOJA", "TABELAESTOQUE", j.tabelaEstoque);
    // RETENCAOESTOQUE falls back to 24 months when absent, and the value read is taken as is, with
    // no range check here.
    j.retencaoEstoqueMeses = i("LOJA", "RETENCAOESTOQUE", j.retencaoEstoqueMeses);
    l.transferi = s("LOCAL", "TRANSFERI", l.transferi);
    l.imprimir = s("LOCAL", "IMPRIMIR", l.imprimir);
    l.filtroRelatorioFiscal = s("LOCAL", "FILTRORELATORIOFISCAL", l.filtroRelatorioFiscal);
    l.relatoriosComVendasFiscais = s("LOCAL", "RELATORIOSCOMVENDASFISCAIS", l.relatoriosComVendasFiscais);
    l.mostraGrafico = s("LOCAL", "MOSTRAGRAFICO", l.mostraGrafico);
    l.codigoGrupoNaoSaiGrafico = i("LOCAL", "CODIGOGRUPONAOSAIGRAFICO", l.codigoGrupoNaoSaiGrafico);
    Geral &g = c.geral;
    g.enviaEmail = s("GERAL", "ENVIAEMAIL", g.enviaEmail);
    g.email1 = s("GERAL", "EMAIL1", g.email1);
    g.email2 = s("GERAL", "EMAIL2", g.email2);
    g.email3 = s("GERAL", "EMAIL3", g.email3);
    g.contato1 = s("GERAL", "CONTATO1", g.contato1);
    g.contato2 = s("GERAL", "CONTATO2", g.contato2);
    g.contato3 = s("GERAL", "CONTATO3", g.contato3);
    g.relatorioProdutosVendidos = s("GERAL", "RELATORIOPRODUTOSVENDIDOS", g.relatorioProdutosVendidos);
    g.relatorioMinimo = s("GERAL", "RELATORIOMINIMO", g.relatorioMinimo);
    g.relatorioVendasVendedor = s("GERAL", "RELATORIOVENDASVENDEDOR", g.relatorioVendasVendedor);
    g.porta = s("GERAL", "PORTA", g.porta);
    // SSL, TLS and TSL use flag rather than the struct default: a file with SSL=0 gives false, and
    // one without SSL gives true.
    g.ssl = flag(ini, "GERAL", "SSL");
    g.pastaIbpt = s("GERAL", "PASTAIBPT", g.pastaIbpt);
    g.pastaBackup = s("GERAL", "PASTABACKUP", g.pastaBackup);
    g.copiasBackup = i("GERAL", "COPIASBACKUP", g.copiasBackup);
    g.esperaBackup = i("GERAL", "ESPERABACKUP", g.esperaBackup);
    g.tls = flag(ini, "GERAL", "TLS");

    // Keys held for the run that no operation consults.
    l.email4 = s("LOCAL", "EMAIL4", l.email4);
    l.impressora = s("LOCAL", "IMPRESSORA", l.impressora);
    l.portaImp = s("LOCAL", "PORTAIMP", l.portaImp);
    l.troco = f("LOCAL", "TROCO", l.troco);
    // NumCaixa is passed with this mixed case, so it is looked up under that spelling.
    l.numCaixa = s("LOCAL", "NumCaixa", l.numCaixa);
    l.cartaoCreditoPercentual = s("LOCAL", "CARTAOCREDITOPERCENTUAL", l.cartaoCreditoPercentual);
    l.baixaCartaoDebito = s("LOCAL", "BAIXACARTAODEBITO", l.baixaCartaoDebito);
    l.vendaVistaPreco = s("LOCAL", "VENDAVISTAPRECO", l.vendaVistaPreco);
    l.prevendaDescontoProduto = s("LOCAL", "PREVENDADESCONTOPRODUTO", l.prevendaDescontoProduto);
    l.vendaDescontoProduto = s("LOCAL", "VENDADESCONTOPRODUTO", l.vendaDescontoProduto);
    l.senhaPrevenda = s("LOCAL", "SENHAPREVENDA", l.senhaPrevenda);
    l.maximoDesconto = f("LOCAL", "MAXIMODESCONTO", l.maximoDesconto);
    l.senhaVenda = s("LOCAL", "SENHAVENDA", l.senhaVenda);
    l.prevendaDescontoFinal = s("LOCAL", "PREVENDADESCONTOFINAl", l.prevendaDescontoFinal);
    l.vendaDescontoFinal = s("LOCAL", "VENDADESCONTOFINAl", l.vendaDescontoFinal);
    l.mostraPrecoCustoF1 = s("LOCAL", "MOSTRAPRECOCUSTOF1", l.mostraPrecoCustoF1);
    l.mTipoImpressora = s("LOCAL", "MTIPOIMPRESSORA", l.mTipoImpressora);
    l.ativo = s("LOCAL", "ATIVO", l.ativo);
    l.lancaPagarFixa = s("LOCAL", "LANCAPAGARFIXA", l.lancaPagarFixa);
    l.transferencia = s("LOCAL", "TRANSFERENCIA", l.transferencia);
    g.entradaProdutos = s("GERAL", "ENTRADAPRODUTOS", g.entradaProdutos);
    g.tsl = flag(ini, "GERAL", "TSL");
    g.smtpServidor = s("GERAL", "SMTPSERVIDOR", g.smtpServidor);
    g.smtpRemetente = s("GERAL", "SMTPREMETENTE", g.smtpRemetente);
    g.smtpUsuario = s("GERAL", "SMTPUSUARIO", g.smtpUsuario);
    g.smtpSenha = s("GERAL", "SMTPSENHA", g.smtpSenha);
    g.urlCep = s("GERAL", "URLCEP", g.urlCep);
    g.urlCpf = s("GERAL", "URLCPF", g.urlCpf);
    g.urlCpfCaptcha = s("GERAL", "URLCPFCAPTCHA", g.urlCpfCaptcha);
    // Every field of the three sections is assigned once above, so the copy returned reflects the
    // file as of this single read.
    return c;
}
