/*
 * Builds the program's data module. The constructor names the three connections and creates the
 * client and setup_i datasets as children. create() then reads Admin.ini, opens the connections
 * and makes the stock-snapshot table in a fixed order, counting the finished steps. The destructor
 * removes the datasets ahead of the connections.
 */
#include "app/uDM.h"
#include <QTimer>
#include "app/DatabaseDefaults.h"
#include "platform/data/ClusterLocks.h"
#include "platform/core/SilentAbort.h"
#include "platform/system/IniFile.h"
#include "platform/system/ProgramFolder.h"
#include "platform/system/SiblingPrograms.h"
#include "platform/ui/Command.h"
#include "platform/ui/MessageService.h"

TDM *DM = nullptr;

TDM::TDM(QObject *parent)
    : QObject(parent), MyConnection1(QStringLiteral("MyConnection1")), MyLoja(QStringLiteral("MyLoja")),
      MyRelatorios(QStringLiteral("MyRelatorios"))
{
    setObjectName(QStringLiteral("DM"));
    tbCliente = new data::Dataset(&MyConnection1, QStringLiteral("tbCliente"), this);
    tbCliente->setTableName(QStringLiteral("cliente"));
    // The locking rules are set at construction, before any caller can open the dataset.
    TravaClienteAoEditar(*tbCliente);
    tbsetup_i = new data::Dataset(&MyConnection1, QStringLiteral("tbsetup_i"), this);
    tbsetup_i->setSql(QStringLiteral("select * from setup_i where (usuario=:Musu)"));
}

// Members are destroyed before ~QObject deletes the children, so the datasets are deleted here
// while their connections still exist.
TDM::~TDM()
{
    // Datasets release their row locks before the connections go.
    for (data::Dataset *d : findChildren<data::Dataset *>(QString(), Qt::FindDirectChildrenOnly))
        delete d;
}

void TDM::readConfiguration()
{
    m_config = Configuracao::read(sys::IniFile(sys::configFilePath(QStringLiteral("Admin.ini"))));
}

void TDM::openConnection(data::Connection &connection, const QString &server, const QString &database, int port,
                         const QString &user, const QString &password)
{
    // Closing first lets a reconnect take new settings. With an empty user, the given password is
    // ignored as well.
    connection.close();
    data::ConnectionSettings s;
    s.host = server;
    s.port = port;
    s.database = database;
    s.user = user.isEmpty() ? QString::fromLatin1(kDatabaseUser) : user;
    s.password = user.isEmpty() ? QString::fromLatin1(kDatabasePassword) : password;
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
                          "ENGINE=InnoDB\n"
                          "ROW_FORMAT=REDUNDANT\n"
                          "AUTO_INCREMENT=0;")
        .arg(tableName);
}

void TDM::iniciaCopiaDeSeguranca()
{
    // The flag is set before scheduling, so the second request returns here. The timer's context
    // is this, so a data module destroyed during the wait never starts the program.
    if (!m_iniciaCopia || m_copiaPedida)
        return;
    m_copiaPedida = true;
    QTimer::singleShot(kEsperaParaIniciarACopiaMs, this, [] { sys::startDetached(QStringLiteral("CadastroBackup.exe")); });
}

int TDM::create()
{
    // Example: Admin.ini read and the main connection open, but MyLoja refused, gives 3 and the
    // error box.
    int steps = 0;
    try {
        iniciaCopiaDeSeguranca();
        ++steps;
        readConfiguration();
        ++steps;
        openConnection(MyConnection1, m_config.local.servidor, m_config.local.banco, m_config.local.porta, m_config.local.usuario,
                       m_config.local.senha);
        ++steps;
        openConnection(MyLoja, m_config.loja.servidor, m_config.loja.banco, m_config.loja.porta, m_config.loja.usuario, m_config.loja.senha);
        // The reports server reuses the local database, port and account, with only the host
        // changed. Its failure also stops at 3.
        if (!m_config.local.servidorRelatorios.isEmpty()) {
            openConnection(MyRelatorios, m_config.local.servidorRelatorios, m_config.local.banco, m_config.local.porta, m_config.local.usuario,
                           m_config.local.senha);
            // A node that the counters do not write to: its reads wait for what
            // they committed, so that a report right after a closing shows it.
            try {
                MyRelatorios.execute(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
            } catch (const data::DatabaseError &) {
                // A server without replication.
            }
        }
        ++steps;
        m_nomeLoja = MyConnection1.scalar(QStringLiteral("SELECT Nome FROM configuracao ORDER BY Controle LIMIT 1")).toString();
        // Edit locks and scratch-table guards that hold across a cluster's nodes.
        data::useClusterLocksWhenReplicated(MyConnection1);
        ++steps;
        // Runs on MyLoja, so the table named by Admin.ini is made in the store's database when
        // missing.
        MyLoja.execute(stockSnapshotStatement(m_config.loja.tabelaEstoque));
        ++steps;
    } catch (...) {
        ui::showException(std::current_exception());
    }
    return steps;
}

void TravaClienteAoEditar(data::Dataset &clientes)
{
    clientes.setRowLock(true);
    clientes.setCheckUnchanged(true); // a client another desktop changed meanwhile is not overwritten
    // Abort ends the edit after the message, so the change is not retried.
    clientes.onEditError = [](data::Dataset &, const data::DatabaseError &) {
        ui::showMessage(QStringLiteral("Outro Usuário Modificando Este Registro"));
        return data::EditErrorAction::Abort;
    };
}
