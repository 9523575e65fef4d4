#pragma once
#include "platform/data/Connection.h"
#include <QList>
#include <QStringList>
#include <QVariant>
#include <optional>

// The users of setup_i as the rights program keeps them: names unique and
// upper case, passwords stored scrambled as the sign-in reads them, the 24
// permission strings, and the guard that some user can always reach the
// rights program (UTI 1 and 2).

struct UsuarioDoCadastro
{
    QVariant codigo; // invalid: a new user
    QString nome;
    QString codigoFuncionario;
    QStringList direitos; // 24 strings of 8 "S"/"N", in the groups' order
    bool alteraEstoque = false;
    bool vePrecoCusto = false;
    bool mostraGrafico = false;
    bool graficoNoInicio = false;

    bool tem(const QString &grupo, int posicao) const;
};

struct UsuarioNaLista
{
    QVariant codigo;
    QString nome;
    QString codigoFuncionario;
};
QList<UsuarioNaLista> ListaUsuarios(data::Connection &connection);
UsuarioDoCadastro LeUsuario(data::Connection &connection, const QVariant &codigo);

// Checks of a typed password: given, typed the same twice, at most 15
// characters (Latin-1). Upper case is the caller's (the boxes turn it so).
void ValidaSenha(const QString &senha, const QString &confirmacao);

// Saves in one transaction holding every user row: the name upper case and
// unique among the other users (also where the table already holds a
// duplicate), the new password when given (a new user needs one). Refused
// when no user would be left holding UTI 1 and 2. Returns the row's Codigo.
QVariant GravaUsuario(data::Connection &connection, const UsuarioDoCadastro &usuario, const std::optional<QString> &novaSenha);
// Deletes a user, with the same guard.
void ExcluiUsuario(data::Connection &connection, const QVariant &codigo);

// The positions the user held in antes and no longer holds in depois:
// "GRUPO n" each (what the program asks about before a user's own save).
QStringList DireitosRetirados(const UsuarioDoCadastro &antes, const UsuarioDoCadastro &depois);

// The store's applications of the payment conditions (`aplicacao`): added,
// renamed (the conditions' copies of the text follow) and deleted while no
// condition uses them.
struct Aplicacao
{
    QVariant id;
    QString nome;
};
QList<Aplicacao> ListaAplicacoes(data::Connection &connection);
QVariant GravaAplicacao(data::Connection &connection, const QVariant &id, const QString &nome);
void ExcluiAplicacao(data::Connection &connection, const QVariant &id);
