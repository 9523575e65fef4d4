/*
 * Clears a cheque and books its cash entry. BaixaChequeNoCaixa runs tentaBaixar through
 * data::retryTransaction. tentaBaixar, inside one data::Transaction, first stamps DataBaixa with a
 * guarded UPDATE, then reads the cheque's issuer, sale code and value and hands a credit
 * LancamentoCaixa to LancaCaixa. The mark comes first so that a cheque already cleared stops the
 * work before any cash row is written. NumeroDaNota turns the stored sale code into the text the
 * cash row carries.
 */
#include "finance/BaixaCheque.h"
#include "finance/LancamentoCaixa.h"
#include "common/Filial.h"
#include "platform/core/Errors.h"
#include "platform/data/Retry.h"
#include <QSqlQuery>
#include <cmath>

QString NumeroDaNota(const QVariant &codigoNota)
{
    // A null or blank code gives an empty string, so a cheque without a sale leaves codigoNota
    // empty rather than "0".
    if (codigoNota.isNull() || codigoNota.toString().trimmed().isEmpty())
        return {};
    // Goes through a double and rounds to the nearest integer, so 806.0 or "806" both give "806".
    return QString::number(std::llround(codigoNota.toDouble()));
}

static void tentaBaixar(data::Connection &connection, int contador, const QString &usuario, const QDateTime &agora,
                        const QString &numCaixa)
{
    // Scopes the mark and the cash row together; commit() is reached only at the very end, so a
    // throw anywhere before it leaves the transaction uncommitted.
    data::Transaction transacao(connection);
    // The DataBaixa IS NULL condition makes the mark conditional: of two desktops clearing the
    // same cheque, only one updates the row and the other gets 0.
    const int marcados = connection.executeCommand(
        QStringLiteral("UPDATE cheque SET DataBaixa = :hoje WHERE Contador = :contador AND DataBaixa IS NULL"),
        {{QStringLiteral("hoje"), agora.date()}, {QStringLiteral("contador"), contador}});
    // Zero rows means the cheque is already cleared or the counter matches no row; the throw comes
    // before the cash row is built.
    if (marcados == 0)
        throw RuleError(QStringLiteral("Opps, Chque já baixado !!!"), QStringLiteral("Qox Sistemas, Atenção !!!"));

    // Read after the UPDATE, inside the same transaction; columns 0, 1 and 2 are issuer, sale code
    // and value.
    QSqlQuery cheque = connection.execute(QStringLiteral("SELECT Emitente, Codigonota, Valor FROM cheque WHERE Contador = :contador"),
                                          {{QStringLiteral("contador"), contador}});
    cheque.next();
    const Filial filial = PrimeiraFilial(connection);
    LancamentoCaixa l;
    // An incoming credit of species "Recebimento Cheque" for the cheque's value, with its issuer
    // as description, booked to the first branch and to register numCaixa.
    l.es = QStringLiteral("E");
    l.especie = QStringLiteral("Recebimento Cheque");
    l.condicao = QStringLiteral("CHEQUE");
    l.credito = cheque.value(2).toDouble();
    l.codigoNota = NumeroDaNota(cheque.value(1));
    l.descricao = cheque.value(0).toString();
    l.usuario = usuario;
    l.nomeFuncionario = usuario;
    l.codigoFilial = filial.codigo;
    l.filial = filial.nome;
    l.tipo = QStringLiteral("CREDITO");
    l.tp = QStringLiteral("1");
    l.opcao = QStringLiteral("2");
    LancaCaixa(connection, l, agora, numCaixa);
    transacao.commit();
}

void BaixaChequeNoCaixa(data::Connection &connection, int contador, const QString &usuario, const QDateTime &agora,
                        const QString &numCaixa)
{
    // The second callback asks whether the cheque already carries DataBaixa (the expression reads
    // as 1 when it does).
    return data::retryTransaction(connection, [&] { return tentaBaixar(connection, contador, usuario, agora, numCaixa); }, [&] {
        return connection.scalar(QStringLiteral("SELECT DataBaixa IS NOT NULL FROM cheque WHERE Contador = :c"), {{QStringLiteral("c"), contador}})
                   .toInt() == 1;
    });
}
