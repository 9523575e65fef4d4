#pragma once
#include <QString>

namespace sys {
class IniFile;
}

// Values of Admin.ini, read once at start-up and read-only afterwards.
struct Configuracao
{
    struct Local
    {
        QString servidor;
        QString banco;
        int porta = 0;
        // The database account of the programs (USUARIO, SENHA); empty: the fixed one.
        QString usuario;
        QString senha;
        // SERVIDORRELATORIOS: another server (a cluster's node) for the reports,
        // the dashboard and the product consultation; the same database, port
        // and account. Empty: the main connection.
        QString servidorRelatorios;
        QString transferi = QStringLiteral("N");
        QString imprimir = QStringLiteral("A");
        QString filtroRelatorioFiscal = QStringLiteral("N");
        QString relatoriosComVendasFiscais = QStringLiteral("S");
        QString mostraGrafico = QStringLiteral("S");
        int codigoGrupoNaoSaiGrafico = 0;
        // Held for the run; no operation of the hub consults them.
        QString email4;
        QString impressora;
        QString portaImp;
        double troco = 0;
        QString numCaixa = QStringLiteral("001");
        QString cartaoCreditoPercentual = QStringLiteral("N");
        QString baixaCartaoDebito = QStringLiteral("N");
        QString vendaVistaPreco = QStringLiteral("PRAZO");
        QString prevendaDescontoProduto = QStringLiteral("N");
        QString vendaDescontoProduto = QStringLiteral("N");
        QString senhaPrevenda = QStringLiteral("QOXAD");
        double maximoDesconto = 0;
        QString senhaVenda = QStringLiteral("QOXAD");
        QString prevendaDescontoFinal = QStringLiteral("N"); // key PREVENDADESCONTOFINAl
        QString vendaDescontoFinal = QStringLiteral("N");    // key VENDADESCONTOFINAl
        QString mostraPrecoCustoF1 = QStringLiteral("N");
        QString mTipoImpressora = QStringLiteral("1");
        QString ativo = QStringLiteral("T");
        QString lancaPagarFixa = QStringLiteral("N");
        QString transferencia = QStringLiteral("S");
    } local;

    struct Loja
    {
        QString servidor;
        QString banco;
        int porta = 0;
        QString usuario;
        QString senha;
        QString tabelaEstoque;
        int retencaoEstoqueMeses = 24; // RETENCAOESTOQUE: months of daily stock snapshots kept
    } loja;

    struct Geral
    {
        QString enviaEmail = QStringLiteral("S");
        QString email1, email2, email3;
        QString contato1, contato2, contato3;
        QString relatorioProdutosVendidos = QStringLiteral("S");
        QString relatorioMinimo = QStringLiteral("S");
        QString relatorioVendasVendedor = QStringLiteral("S");
        QString porta = QStringLiteral("587"); // SMTP port, kept as text
        bool ssl = true;
        bool tls = true;
        QString entradaProdutos = QStringLiteral("S");
        bool tsl = true;
        // Sending account of the opening e-mail (none built into the program).
        QString smtpServidor;
        QString smtpRemetente;
        QString smtpUsuario;
        QString smtpSenha;
        // Web look-ups of the client register (README): postal codes and the CPF query.
        QString urlCep = QStringLiteral("https://viacep.com.br");
        QString urlCpf, urlCpfCaptcha;
        // PASTAIBPT: where the IBPT tables are dropped (empty: "ibpt" beside the program).
        QString pastaIbpt;
        // PASTABACKUP: where the copies of the data go (empty: the user's data folder, qox/copias);
        // COPIASBACKUP: how many are kept.
        QString pastaBackup;
        int copiasBackup = 30;
        // ESPERABACKUP: seconds the hidden copy waits, at idle priority, for the hub's start to end.
        int esperaBackup = 15;
    } geral;

    static Configuracao read(const sys::IniFile &ini);
};
