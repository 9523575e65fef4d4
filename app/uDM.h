#pragma once
#include "app/Configuracao.h"
#include "platform/data/Connection.h"
#include "platform/data/Dataset.h"
#include <QObject>

// The data module: both connections, the shared datasets and the
// configuration values. Created once, first of all objects.
class TDM : public QObject
{
    Q_OBJECT
public:
    explicit TDM(QObject *parent = nullptr);
    ~TDM() override;

    // Creation steps: backup program, Admin.ini, both connections, the store
    // record and the stock-snapshot table. An error ends the remaining steps and
    // is shown in the standard error box; the program goes on with what opened.
    // Returns the number of steps completed (6 when all went well).
    int create();

    const Configuracao &config() const { return m_config; }
    // Reads Admin.ini from the program's folder (step 2 alone).
    void readConfiguration();

    data::Connection MyConnection1;
    data::Connection MyLoja;

    // Tables of the main connection.
    data::Dataset *tbCliente, *tbClientes, *tbCliente1, *tbCliente01;
    data::Dataset *tbFornecedor;
    data::Dataset *tbProduto, *tbConsProduto, *tbReajuste;
    data::Dataset *tbUsuario, *tbPermissoes;
    data::Dataset *tbNota, *tbItensNota;
    data::Dataset *tbGrupo, *tbSubGrupo;
    data::Dataset *tbParcela, *tbFilial, *tbCartao, *tbTipoCartao;
    data::Dataset *tbPagar, *tbAxPagar;
    data::Dataset *tbContComissao, *AxtbContComissao;
    data::Dataset *tbDependente, *AxItensSaida;
    data::Dataset *tbComissao, *AxComissao;
    data::Dataset *tbLog, *tbReceb, *AxReceber;
    data::Dataset *tbConfiguracao, *tbCaixa, *tbCheque, *AxCheque02;
    data::Dataset *tbsetup_i, *tbAxFuncionario;

    // Queries of the main connection (windows that use the unnamed ones set their text).
    data::Dataset *QryVendasVeiculo, *QryReceberInd, *QryEtiFuncionario, *QryComfun, *GraficoVenda, *QryPagarAbertoG,
        *qryEtiCliente, *qryEtiFornecedor, *QryTotalEntrada, *Reftotal, *QryTotalSaida, *Caixa, *MesAniver,
        *QryComFunRes, *NotasAberto, *Lancamento, *QryPagarInd, *QryPagarPagoG, *ChequeVenc, *tbGrife, *ReceberPg,
        *QRY1, *tbFaturamento, *tbsaida, *MyCliente, *MyRecAberto, *tbConta, *tbCaixatemp, *tbGerencial,
        *tbContacorrente, *tbChequeCliente, *tbfechamento, *tbTipoDespesa, *tbGerenciais, *AxItensNota, *MyPagarAberto;

    // Datasets of the store connection.
    data::Dataset *tblancapagarfixa, *tbGruposNaoImpresso, *tbReltmemo;

    // The create-if-missing statement for the stock-snapshot table.
    static QString stockSnapshotStatement(const QString &tableName);

private:
    data::Dataset *table(const char *name, data::Connection &connection, const char *tableName, const char *orderBy = nullptr);
    data::Dataset *query(const char *name, data::Connection &connection, const QString &sql = {});
    void openConnection(data::Connection &connection, const QString &server, const QString &database, int port);

    Configuracao m_config;
};

// The program-wide data module.
extern TDM *DM;
