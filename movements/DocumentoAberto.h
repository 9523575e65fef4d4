#pragma once
#include "platform/data/Connection.h"
#include <QString>
#include <QVariant>

// A movement's document as its item writes see it: the header table (keyed by
// Codigonota), the condition that holds while it is open, and the refusal when
// another desktop closed it.
struct DocumentoMovimento
{
    QString cabecalho;
    QString aberto;
    QString fechado;
};

extern const DocumentoMovimento kOrcamentoDoc;      // saida of a quote
extern const DocumentoMovimento kEntradaTrocaDoc;   // nota of an exchange
extern const DocumentoMovimento kSaidaTrocaDoc;     // saida of an exchange
extern const DocumentoMovimento kTransferenciaDoc;  // transferencia

// Inside the caller's transaction: locks the document's header row until the
// commit and refuses (RuleError) when it is closed or was deleted, so that an
// item written or deleted meanwhile by a window's stale copy never lands in a
// closed document. A closing takes the same row first, so the two serialize.
void TravaDocumentoAberto(data::Connection &connection, const DocumentoMovimento &documento, const QVariant &codigoNota);

// Whether the document is closed now (a closing whose answer was lost is
// settled by it).
bool DocumentoFechado(data::Connection &connection, const DocumentoMovimento &documento, const QVariant &codigoNota);

// A text cut to what table.coluna holds (the schema's width, not a literal).
QString CabeNaColuna(data::Connection &connection, const char *tabela, const char *coluna, const QString &texto);
