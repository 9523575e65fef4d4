#pragma once
#include "platform/data/Connection.h"
#include <QStringList>

// Moves the stock of every item of a document (table of items by
// Codigonota): sinal +1 puts the quantities back, -1 takes them out, each
// product updated in place (stock may go below zero). Returns "Erro Nº 50,
// Comunique ao Suporte" for each item whose product is gone. Runs inside the
// caller's transaction.
QStringList MoveEstoqueDosItens(data::Connection &connection, const QString &tabelaItens, const QVariant &codigoNota, int sinal);
