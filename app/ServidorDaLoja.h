#pragma once
#include "platform/data/Connection.h"
#include <QString>

// A store's own database server, prepared once through an administrator's
// account: both databases with their tables and reference data (the demo
// store only when asked), the store's record, its branch and a shift, the
// first administrator of the programs, and the database account the
// programs connect with. The server's own accounts (root among them) are
// never changed.
class ServidorDaLoja
{
public:
    struct Loja
    {
        QString bancoPrincipal = QStringLiteral("qoxloja");
        QString bancoLoja = QStringLiteral("qoxlojaestoque");
        QString nome;          // the store's record
        QString estado;        // its state (the tax table's file)
        QString usuario;       // the first administrator of the programs
        QString senha;
        QString conta = QStringLiteral("qox"); // the programs' database account
        QString senhaDaConta;
        bool demo = false;
    };

    explicit ServidorDaLoja(data::Connection &administrador);

    // The programs name their tables in any case: a server that tells
    // table names apart by case is refused, with the fix.
    void verificaServidor();
    // Refused when the main database exists (an existing store is upgraded
    // instead); a failure on the way leaves no database behind.
    void prepara(const Loja &loja);
    // The rights of the programs' account (when the server has it) on the
    // store's databases and their scratch ones: at creation and on upgrade.
    bool concedeDireitos(const Loja &loja);
    // The values Admin.ini needs to reach this server with the programs' account.
    static QString secoesDoAdminIni(const QString &servidor, int porta, const Loja &loja);
    // A random password for the programs' account.
    static QString novaSenha();

private:
    void criaConta(const Loja &loja);

    data::Connection &m_servidor;
};
