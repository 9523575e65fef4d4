#pragma once
#include "platform/data/Connection.h"
#include <QDateTime>
#include <QString>
#include <QVariant>

// One money movement of the register, as every writer of the hub and the
// suite's programs hands it over.
struct LancamentoCaixa
{
    QString es;             // "E" money in, "S" money out
    QString especie;        // a species the closing counts ("DINHEIRO", "CHEQUE", "CARTAO CREDITO"...)
    double credito = 0;     // amount received (es "E")
    double debito = 0;      // amount paid out (es "S")
    double troco = 0;       // change handed back (money in)
    QString codigoNota;     // document number; empty for movements without one
    QString descricao;
    QString condicao;       // empty: the species
    QVariant codigoCliente;
    QVariant codigoFuncionario;
    QString nomeFuncionario;
    QString usuario;
    QVariant codigoFilial;
    QString filial;
    QString tipo;           // the columns some documents fill: Tipo, Tp, Opcao
    QString tp;
    QString opcao;
};

// The species a sale's down payment counts under, by the condition's
// application and, for a card, its card type: "CHEQUE", "CARTAO DEBITO",
// "CARTAO CREDITO", or "DINHEIRO" for anything else.
QString EspecieDaCondicao(const QString &aplicacao, const QString &tipoCartao);

// Writes one `caixa` row (the caller's transaction holds it): es, species,
// amounts, NFCancelada "N", Data and Hora now, the shift of the hour, and the
// opening of this desktop's register (numCaixa) when one is open. With none
// open the row carries no opening, and the closing still reads it by day and
// shift. Texts are cut to their columns. Returns the row's Controle.
int LancaCaixa(data::Connection &connection, const LancamentoCaixa &lancamento, const QDateTime &agora, const QString &numCaixa);
