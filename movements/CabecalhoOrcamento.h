#pragma once
#include "platform/data/Connection.h"

// What a quote's header carries from its payment condition, client and
// employee when it is saved.
struct CopiasDoCabecalho
{
    QString descParcela;
    QString controle;        // the client's file number, empty for an unknown client
    QVariant dataNascimento; // a null date for an unknown client
    QVariant comissao;
};
CopiasDoCabecalho LeCopiasDoCabecalho(data::Connection &connection, const QVariant &codigoParcela, const QVariant &codigoCliente,
                                      const QVariant &codigoFuncionario);
