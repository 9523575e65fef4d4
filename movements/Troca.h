#pragma once
#include "common/Filial.h"
#include "platform/core/Centavos.h"
#include "platform/data/Connection.h"
#include "platform/textprint/TextDocument.h"
#include <QDate>
#include <QDateTime>
#include <QStringList>

// An exchange of goods: an entry note of what the client returns (marked
// "TROCA") and an exit of what the client takes, settled by a merchandise
// voucher or a cash entry, and always one settled receivable.

// The entry and exit totals of an exchange.
struct TotaisTroca
{
    Centavos entrada;
    Centavos saida;
    Centavos diferenca() const { return saida - entrada; }
};
TotaisTroca TotaisDaTroca(data::Connection &connection, const QVariant &codigoNota, const QVariant &codigoSaida);

struct FechamentoEntrada
{
    QStringList avisos; // "Erro Nº 50, Comunique ao Suporte" per item whose product was not found
    int codigoSaida = 0; // the exit created for the client
};

// Closes the entry note of an exchange in one transaction: the note marked
// closed only if still open ("Nota já Foi Fechada"), its items' stock back in,
// the note and items marked, and the client's exit created.
FechamentoEntrada FechaEntradaTroca(data::Connection &connection, int codigoNota);

struct FechamentoSaida
{
    QStringList avisos;
    TotaisTroca totais;
    int vale = 0;  // the voucher written (E >= S), else 0
    int caixa = 0; // the cash row written (E < S), else 0
};

struct AcertoTroca
{
    QString especie;        // payment species, required when the client pays
    QVariant funcionario;   // employee code, required when the client pays
    QString nomeFuncionario;
    QString usuario;
    QString numCaixa = QStringLiteral("001"); // this desktop's register
};

// Closes the exit of an exchange in one transaction: the exit marked closed
// only if still open ("Troca já Foi Fechada"), its items' stock out, then a
// voucher for E - S (E >= S) or a cash entry for S - E in the current shift
// and open register, and the settled receivable of S - E. When the client
// pays, the species and the employee are checked before anything is written.
FechamentoSaida FechaSaidaTroca(data::Connection &connection, int codigoSaida, const AcertoTroca &acerto, const QDateTime &agora);

// The items of an exchange entry carry its client and date (after the note is saved).
void CopiaClienteEDataParaItens(data::Connection &connection, const QVariant &codigoNota, const QVariant &cliente, const QVariant &data);

// Deletes an open exchange entry with its items ("Nota já Foi Fechada" when closed).
void ExcluiEntradaTroca(data::Connection &connection, int codigoNota);
// Deletes an open exchange exit's header; its items stay ("Troca já Foi Fechada" when closed).
void ExcluiSaidaTroca(data::Connection &connection, int codigoSaida);

// The merchandise voucher as stored, with the store's data.
struct ValeMercadoria
{
    int codigoSaida = 0;
    QDate data;
    QString hora;
    QString cliente;
    double valor = 0;
    QString filial;
    QString endereco, bairro, cidade, telefone;
};
ValeMercadoria LeValeMercadoria(data::Connection &connection, int controle);

// "VALE DE MERCADORIA" for the text printer: 48 columns, 20 characters per
// inch, 34 lines a page.
textprint::TextDocument MontaValeMercadoria(const ValeMercadoria &vale);
