#pragma once
#include "app/Configuracao.h"
#include "common/ModuloDados.h"
#include "platform/data/Connection.h"
#include "platform/data/Dataset.h"
#include <QObject>

// The data module: both connections, the shared datasets and the
// configuration values. Created once, first of all objects.
class TDM : public QObject, public ModuloDados
{
    Q_OBJECT
public:
    explicit TDM(QObject *parent = nullptr);
    ~TDM() override;

    // Creation steps: backup program, Admin.ini, both connections, the store's
    // name and the stock-snapshot table. An error ends the remaining steps and
    // is shown in the standard error box; the program goes on with what opened.
    // Returns the number of steps completed (6 when all went well).
    int create();
    static constexpr int kEsperaParaIniciarACopiaMs = 5000;
    // The hub's data module starts the backup program hidden after its creation;
    // the suite's programs (the backup program among them) do not.
    void semCopiaDeSeguranca() { m_iniciaCopia = false; }
    // Starts the backup program hidden, kEsperaParaIniciarACopiaMs from the
    // first call (the login window is up by then), so that its start never
    // competes with the hub's own; the data module's creation and the main
    // window's both ask for it, and it starts once.
    void iniciaCopiaDeSeguranca();

    const Configuracao &config() const { return m_config; }
    // Reads Admin.ini: the program folder's, else the user's, else the machine's.
    void readConfiguration();

    data::Connection MyConnection1;
    data::Connection MyLoja;
    // The connection of the reports, the dashboard and the product
    // consultation: the reports server when Admin.ini names one, else the main one.
    data::Connection &relatorios() { return MyRelatorios.isOpen() ? MyRelatorios : MyConnection1; }

    // The store's name (configuracao), read once when the data module is created.
    const QString &nomeLoja() const { return m_nomeLoja; }

    // Shared datasets: the client being worked on (its row is locked while
    // edited, so two desktops never edit one client) and the signed-in
    // user's setup_i row (the login replaces its statement's parameter).
    data::Dataset *tbCliente;
    data::Dataset *tbsetup_i;

    // The create-if-missing statement for the stock-snapshot table.
    static QString stockSnapshotStatement(const QString &tableName);

    data::Connection &conexaoPrincipal() override { return MyConnection1; }
    void fechaCliente() override { tbCliente->close(); }

private:
    data::Connection MyRelatorios;
    bool m_iniciaCopia = true;
    bool m_copiaPedida = false;
    // user empty: the fixed account of the programs.
    void openConnection(data::Connection &connection, const QString &server, const QString &database, int port,
                        const QString &user, const QString &password);

    Configuracao m_config;
    QString m_nomeLoja;
};

// The program-wide data module.
extern TDM *DM;

// A client dataset's editing takes the row's lock; another desktop editing the
// same client is told "Outro Usuário Modificando Este Registro" and the edit is
// abandoned (so is a save after a reconnect when another desktop took the row
// meanwhile). A client changed by another desktop during the edit is not overwritten.
void TravaClienteAoEditar(data::Dataset &clientes);
