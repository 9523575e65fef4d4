/*
 * Guards the item writes of a movement document against its closing. Each of the four descriptors
 * gives a header table, an SQL condition that is true while the document is open, and the refusal
 * text. TravaDocumentoAberto locks the header row with FOR UPDATE inside the caller's transaction
 * and checks that condition. DocumentoFechado reads the same condition without a lock.
 * CabeNaColuna passes text straight to data::fittedText.
 */
#include "movements/DocumentoAberto.h"
#include "platform/core/Errors.h"
#include "platform/data/Dataset.h"

// The saida descriptors compare Fechada with the number 1, while nota and transferencia compare it
// with the string '1'. kOrcamentoDoc and kSaidaTrocaDoc differ only in their message.
const DocumentoMovimento kOrcamentoDoc{QStringLiteral("saida"), QStringLiteral("COALESCE(Fechada, 0) <> 1"),
                                       QStringLiteral("Orçamento Fechado !")};
const DocumentoMovimento kEntradaTrocaDoc{QStringLiteral("nota"), QStringLiteral("COALESCE(Fechada, '') <> '1'"),
                                          QStringLiteral("Nota já Foi Fechada")};
const DocumentoMovimento kSaidaTrocaDoc{QStringLiteral("saida"), QStringLiteral("COALESCE(Fechada, 0) <> 1"),
                                        QStringLiteral("Troca já Foi Fechada")};
const DocumentoMovimento kTransferenciaDoc{QStringLiteral("transferencia"), QStringLiteral("COALESCE(Fechada, '') <> '1'"),
                                           QStringLiteral("Pedido já Foi Fechada")};

void TravaDocumentoAberto(data::Connection &connection, const DocumentoMovimento &documento, const QVariant &codigoNota)
{
    if (!connection.inTransaction())
        throw ProgrammingError(QStringLiteral("TravaDocumentoAberto fora de uma transação"));
    if (codigoNota.isNull() || !codigoNota.isValid())
        throw RuleError(QStringLiteral("Grave o documento antes de seus itens."));
    // The open condition is selected as a column, so the scalar is 1 while the document is open
    // and 0 once it is closed. An invalid QVariant means that no header row matched.
    const QVariant aberto = connection.scalar(
        QStringLiteral("SELECT %1 FROM %2 WHERE Codigonota = :n FOR UPDATE").arg(documento.aberto, documento.cabecalho),
        {{QStringLiteral("n"), codigoNota}});
    if (!aberto.isValid())
        throw RuleError(QStringLiteral("O documento foi excluído em outro computador."));
    if (aberto.toInt() != 1)
        throw RuleError(documento.fechado);
}

bool DocumentoFechado(data::Connection &connection, const DocumentoMovimento &documento, const QVariant &codigoNota)
{
    const QVariant aberto = connection.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE Codigonota = :n").arg(documento.aberto, documento.cabecalho),
                                              {{QStringLiteral("n"), codigoNota}});
    // A missing row counts as not closed here, while TravaDocumentoAberto refuses one.
    return aberto.isValid() && aberto.toInt() != 1;
}

QString CabeNaColuna(data::Connection &connection, const char *tabela, const char *coluna, const QString &texto)
{
    return data::fittedText(connection, QLatin1String(tabela), QLatin1String(coluna), texto);
}
