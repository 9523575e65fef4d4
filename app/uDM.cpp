#include "app/uDM.h"
#include "app/DatabaseDefaults.h"
#include "platform/core/SilentAbort.h"
#include "platform/system/IniFile.h"
#include "platform/system/ProgramFolder.h"
#include "platform/system/SiblingPrograms.h"
#include "platform/ui/MessageService.h"

TDM *DM = nullptr;

namespace {

QString lines(std::initializer_list<const char *> parts)
{
    QStringList list;
    for (const char *p : parts)
        list << QString::fromUtf8(p);
    return list.join(QLatin1Char('\n'));
}

} // namespace

TDM::TDM(QObject *parent)
    : QObject(parent), MyConnection1(QStringLiteral("MyConnection1")), MyLoja(QStringLiteral("MyLoja"))
{
    setObjectName(QStringLiteral("DM"));
    data::Connection &m = MyConnection1;

    tbCliente = table("tbCliente", m, "cliente");
    tbClientes = table("tbClientes", m, "cliente");
    tbCliente1 = table("tbCliente1", m, "cliente");
    tbCliente01 = table("tbCliente01", m, "cliente");
    tbFornecedor = table("tbFornecedor", m, "fornecedor", "Nome");
    tbProduto = table("tbProduto", m, "produto");
    tbConsProduto = table("tbConsProduto", m, "produto");
    tbGrupo = table("tbGrupo", m, "grupo");
    tbReajuste = table("tbReajuste", m, "produto");
    tbReajuste->setMaster(tbGrupo, {QStringLiteral("CodigoGrupo")});
    tbUsuario = table("tbUsuario", m, "usuario");
    tbPermissoes = table("tbPermissoes", m, "permissoes");
    tbPermissoes->setMaster(tbUsuario, {QStringLiteral("Login")});
    tbNota = table("tbNota", m, "nota");
    tbItensNota = table("tbItensNota", m, "itensnota");
    tbItensNota->setMaster(tbNota, {QStringLiteral("Codigonota")});
    tbSubGrupo = table("tbSubGrupo", m, "subgrupo");
    tbParcela = table("tbParcela", m, "parcela", "Descparcela");
    tbFilial = table("tbFilial", m, "filial");
    tbCartao = table("tbCartao", m, "cartao");
    tbTipoCartao = table("tbTipoCartao", m, "tipocartao", "NomeCartao");
    tbPagar = table("tbPagar", m, "pagar");
    tbAxPagar = table("tbAxPagar", m, "pagar");
    tbContComissao = table("tbContComissao", m, "contcomissao");
    AxtbContComissao = table("AxtbContComissao", m, "contcomissao");
    tbDependente = table("tbDependente", m, "dependente");
    AxItensSaida = table("AxItensSaida", m, "itenssaida");
    tbAxFuncionario = table("tbAxFuncionario", m, "funcionario");
    tbComissao = table("tbComissao", m, "comissao");
    AxComissao = table("AxComissao", m, "comissao");
    AxComissao->setMaster(tbAxFuncionario, {QStringLiteral("CodigoFuncionario")});
    tbLog = table("tbLog", m, "log");
    tbReceb = table("tbReceb", m, "receber");
    tbReceb->setMaster(tbCliente, {QStringLiteral("Codigocliente")});
    AxReceber = table("AxReceber", m, "receber");
    tbConfiguracao = table("tbConfiguracao", m, "configuracao");
    tbCaixa = table("tbCaixa", m, "caixa");
    tbCheque = table("tbCheque", m, "cheque");
    AxCheque02 = table("AxCheque02", m, "cheque");
    // The signed-in user's row (the login replaces its statement's parameter).
    tbsetup_i = query("tbsetup_i", m, QStringLiteral("select * from setup_i where (usuario=:Musu)"));

    // Another desktop editing the same client holds the row: tell and abandon.
    tbCliente->setRowLock(true);
    tbCliente->onEditError = [](data::Dataset &, const data::DatabaseError &) {
        ui::showMessage(QStringLiteral("Outro Usuário Modificando Este Registro"));
        return data::EditErrorAction::Abort;
    };

    QryVendasVeiculo = query("QryVendasVeiculo", m,
                             lines({"SELECT Codigonota, Contador, Codigoproduto, Qt, Preco,  CodigoFuncionario, Data,  Placa",
                                    "FROM ItensSaida",
                                    "WHERE  (Placa =:MPlaca)   AND  (Data >=:DataI)   AND  (Data <=:DataF)",
                                    "Order By Data"}));
    QryVendasVeiculo->addCalculatedField(QStringLiteral("Total"), QMetaType::fromType<double>(),
                                         [](const data::RowRef &r) { return r.number("Qt") * r.number("Preco"); });
    QryReceberInd = query("QryReceberInd", m);
    QryEtiFuncionario = query("QryEtiFuncionario", m);
    QryComfun = query("QryComfun", m);
    GraficoVenda = query("GraficoVenda", m);
    QryPagarAbertoG = query("QryPagarAbertoG", m);
    qryEtiCliente = query("qryEtiCliente", m,
                          lines({"SELECT CodigoCliente, Nome, Endereco, Bairro, Cidade, Estado, Cep", "FROM Cliente",
                                 "ORDER BY Estado, Cidade, Bairro, Endereco"}));
    qryEtiFornecedor = query("qryEtiFornecedor", m);
    QryTotalEntrada = query("QryTotalEntrada", m,
                            lines({"SELECT Codigonota, SUM(  Qt * Preco  ) Total", "FROM Itensnota",
                                   "WHERE  ItensNota.Codigonota = :Codigonota", "GROUP BY Codigonota"}));
    QryTotalEntrada->setMaster(tbNota, {QStringLiteral("Codigonota")});
    Reftotal = query("Reftotal", m);
    QryTotalSaida = query("QryTotalSaida", m);
    Caixa = query("Caixa", m);
    MesAniver = query("MesAniver", m, lines({"SELECT CodigoCliente, Nome, DataNasc, Tel1", "FROM Cliente",
                                             "ORDER BY DataNasc, Nome"}));
    QryComFunRes = query("QryComFunRes", m,
                         lines({"SELECT Codigonota, Contador, Codigoproduto, Qt, Preco, Historico, CodigoFuncionario, Data, Comissao",
                                "FROM Contcomissao",
                                "WHERE   (CodigoFuncionario =:MCodfun)  AND  (Data >=:DataI)   AND  (Data <=:DataF)"}));
    NotasAberto = query("NotasAberto", m);
    Lancamento = query("Lancamento", m,
                       lines({"SELECT Codigonota, Notafiscal, Data, Fechada, Tipo, CodigoFilial, DataVenc, DataPag, "
                              "CodigoFuncionario, CodigoFunc01, Codigocliente, Valor, Total, Condicao",
                              "FROM Saida", "WHERE   (Data >=:DataI)   AND  (Data <=:DataF)   AND  (Fechada = 'True')",
                              "Order By Tipo,Data"}));
    QryPagarInd = query("QryPagarInd", m);
    QryPagarPagoG = query("QryPagarPagoG", m);
    ChequeVenc = query("ChequeVenc", m);
    tbGrife = query("tbGrife", m);
    ReceberPg = query("ReceberPg", m,
                      lines({"SELECT * FROM  Receber",
                             "WHERE  (Dataquitacao >=:DataI)   AND  (Dataquitacao <=:DataF)   AND  (Dataquitacao IS NOT NULL)  "
                             "AND (CodigoCliente <> 6048)",
                             "Order By Dataquitacao,Nome"}));
    QRY1 = query("QRY1", m);
    tbFaturamento = query("tbFaturamento", m);
    tbsaida = query("tbsaida", m);
    MyCliente = query("MyCliente", m);
    MyRecAberto = query("MyRecAberto", m);
    tbConta = query("tbConta", m);
    tbCaixatemp = query("tbCaixatemp", m);
    tbGerencial = query("tbGerencial", m);
    tbContacorrente = query("tbContacorrente", m);
    tbChequeCliente = query("tbChequeCliente", m);
    tbfechamento = query("tbfechamento", m);
    tbTipoDespesa = query("tbTipoDespesa", m);
    tbGerenciais = query("tbGerenciais", m);
    AxItensNota = query("AxItensNota", m);
    MyPagarAberto = query("MyPagarAberto", m);

    tblancapagarfixa = query("tblancapagarfixa", MyLoja, lines({"select * from lancapagarfixa", "order by data"}));
    tbGruposNaoImpresso = table("tbGruposNaoImpresso", MyLoja, "gruposnaoimpresso");
    tbReltmemo = table("tbReltmemo", MyLoja, "relmemo");
}

TDM::~TDM()
{
    // Datasets release their row locks before the connections go.
    for (data::Dataset *d : findChildren<data::Dataset *>(QString(), Qt::FindDirectChildrenOnly))
        delete d;
}

data::Dataset *TDM::table(const char *name, data::Connection &connection, const char *tableName, const char *orderBy)
{
    auto *d = new data::Dataset(&connection, QString::fromLatin1(name), this);
    d->setTableName(QString::fromLatin1(tableName));
    if (orderBy)
        d->setOrderBy(QString::fromLatin1(orderBy));
    return d;
}

data::Dataset *TDM::query(const char *name, data::Connection &connection, const QString &sql)
{
    auto *d = new data::Dataset(&connection, QString::fromLatin1(name), this);
    d->setSql(sql);
    return d;
}

void TDM::readConfiguration()
{
    m_config = Configuracao::read(sys::IniFile(sys::programFilePath(QStringLiteral("Admin.ini"))));
}

void TDM::openConnection(data::Connection &connection, const QString &server, const QString &database, int port)
{
    connection.close();
    data::ConnectionSettings s;
    s.host = server;
    s.port = port;
    s.database = database;
    s.user = QString::fromLatin1(kDatabaseUser);
    s.password = QString::fromLatin1(kDatabasePassword);
    s.timeoutSeconds = 120;
    connection.setSettings(s);
    connection.open();
}

QString TDM::stockSnapshotStatement(const QString &tableName)
{
    return QStringLiteral("CREATE TABLE if not exists `%1` (\n"
                          "`Controle` INT(11) NOT NULL AUTO_INCREMENT,\n"
                          "`Codigoproduto` DOUBLE NULL DEFAULT NULL,\n"
                          "`Quantidade` DOUBLE NULL DEFAULT NULL,\n"
                          "`Data` DATE NULL DEFAULT NULL,\n"
                          "`Fechada` VARCHAR(3) NULL DEFAULT NULL,\n"
                          "`Hora` TIME NULL DEFAULT NULL,\n"
                          "`descricao` VARCHAR(100) NULL DEFAULT NULL,\n"
                          "`produto` VARCHAR(100) NULL DEFAULT NULL,\n"
                          "`codigofilial` FLOAT NULL DEFAULT NULL,\n"
                          "`custo` DECIMAL(10,2) NULL DEFAULT NULL,\n"
                          "`preco` DECIMAL(10,2) NULL DEFAULT NULL,\n"
                          "`ncm` VARCHAR(10) NULL DEFAULT NULL,\n"
                          "`cest` VARCHAR(10) NULL DEFAULT NULL,\n"
                          "PRIMARY KEY (`Controle`)\n"
                          ")\n"
                          "COLLATE='latin1_swedish_ci'\n"
                          "ENGINE=MyISAM\n"
                          "ROW_FORMAT=REDUNDANT\n"
                          "AUTO_INCREMENT=0;")
        .arg(tableName);
}

int TDM::create()
{
    int steps = 0;
    try {
        sys::startDetached(QStringLiteral("CadastroBackup.exe"));
        ++steps;
        readConfiguration();
        ++steps;
        openConnection(MyConnection1, m_config.local.servidor, m_config.local.banco, m_config.local.porta);
        ++steps;
        openConnection(MyLoja, m_config.loja.servidor, m_config.loja.banco, m_config.loja.porta);
        ++steps;
        tbConfiguracao->open();
        ++steps;
        MyLoja.execute(stockSnapshotStatement(m_config.loja.tabelaEstoque));
        ++steps;
    } catch (const data::DatabaseError &e) {
        ui::showError(e.text());
    } catch (const SilentAbort &) {
    } catch (const std::exception &e) {
        ui::showError(QString::fromLocal8Bit(e.what()));
    }
    return steps;
}
