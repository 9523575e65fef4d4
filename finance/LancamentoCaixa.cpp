/*
 * Writes cash-register movements and maps a payment condition to the species the closing counts.
 * `LancaCaixa` checks its input, finds the shift of the given time and the newest open register
 * opening for `numCaixa`, then inserts one `caixa` row. It turns empty texts and blank values into
 * typed NULLs through the two helpers. `EspecieDaCondicao` is a pure text classification that
 * shares no state with the writer.
 */
#include "finance/LancamentoCaixa.h"
#include "finance/FechamentoCaixa.h"
#include "platform/core/Errors.h"
#include <QSqlQuery>

namespace {

// An empty text becomes a typed null string, so the column stores NULL rather than ''. Any other
// text is cut to `largura` characters, so "ABCDEFGHIJKL" with 10 is stored as "ABCDEFGHIJ".
QVariant textoOuNulo(const QString &texto, int largura)
{
    return texto.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(texto.left(largura));
}

// A value counts as blank when it is invalid or its string form is empty. Such a value is bound as
// a typed null double, and anything else is passed through unchanged.
QVariant valorOuNulo(const QVariant &valor)
{
    return valor.isValid() && !valor.toString().isEmpty() ? valor : QVariant(QMetaType::fromType<double>());
}

} // namespace

// The application is trimmed and uppercased before comparing, so " cheque " gives "CHEQUE". Any
// text not matched below, including an empty one, falls through to "DINHEIRO".
QString EspecieDaCondicao(const QString &aplicacao, const QString &tipoCartao)
{
    const QString a = aplicacao.trimmed().toUpper();
    if (a == QLatin1String("CHEQUE"))
        return QStringLiteral("CHEQUE");
    // The "CART" prefix matches both the accented and the plain spelling. Debit is detected in the
    // application in either spelling, but in the card type only without the accent; otherwise the
    // card counts as credit.
    if (a.startsWith(QStringLiteral("CART"))) {
        const bool debito = a.contains(QStringLiteral("DEBITO")) || a.contains(QStringLiteral("DÉBITO"))
                            || tipoCartao.toUpper().contains(QStringLiteral("DEBITO"));
        return debito ? QStringLiteral("CARTAO DEBITO") : QStringLiteral("CARTAO CREDITO");
    }
    return QStringLiteral("DINHEIRO");
}

int LancaCaixa(data::Connection &connection, const LancamentoCaixa &l, const QDateTime &agora, const QString &numCaixa)
{
    // A wrong `es` is a programming error, while a blank species is a rule error. Both throw
    // before any query runs, so nothing is written.
    if (l.es != QLatin1String("E") && l.es != QLatin1String("S"))
        throw ProgrammingError(QStringLiteral("LancaCaixa: es deve ser E ou S"));
    if (l.especie.trimmed().isEmpty())
        throw RuleError(QStringLiteral("Espécie em Branco !!!"));
    // The shift is looked up from the time part of `agora` only. The insert stores just its first
    // character.
    const QVariant turno = TurnoDaHora(connection, agora.time());
    // Only an opening with no closing date counts. When several are open, the latest DataAbertura
    // wins, and the higher Controle breaks ties.
    QSqlQuery abertura = connection.execute(
        QStringLiteral("SELECT Controle, NumCaixa FROM abrefechacaixa WHERE NumCaixa = :caixa AND DataFechamento IS NULL "
                       "ORDER BY DataAbertura DESC, Controle DESC LIMIT 1"),
        {{QStringLiteral("caixa"), numCaixa}});
    // `aberto` decides below whether the row carries the opening's Controle and NumCaixa or typed
    // NULLs.
    const bool aberto = abertura.next();
    // NomeFuncionario and NomeFunciionario both receive the same :nomefuncionario value. Condicao
    // falls back to the species when empty. Valor is the credit for "E" and the debit for "S".
    QSqlQuery q = connection.execute(
        QStringLiteral("INSERT INTO caixa (es, Especie, Condicao, Credito, Debito, troco, valor, CodigoNota, Descricao, CodigoCliente, "
                       "CodigoFuncionario, NomeFuncionario, NomeFunciionario, Usuario, CodigoFilial, filial, Tipo, Tp, Opcao, Data, Hora, Turno, NFCancelada, "
                       "idAberturaCaixa, NumCaixa) VALUES (:es, :especie, :condicao, :credito, :debito, :troco, :valor, :nota, :descricao, "
                       ":cliente, :funcionario, :nomefuncionario, :nomefuncionario, :usuario, :cf, :filial, :tipo, :tp, :opcao, :data, :hora, :turno, 'N', "
                       ":abertura, :numcaixa)"),
        {{QStringLiteral("es"), l.es},
         {QStringLiteral("especie"), l.especie.left(50)},
         {QStringLiteral("condicao"), (l.condicao.isEmpty() ? l.especie : l.condicao).left(25)},
         {QStringLiteral("credito"), l.credito},
         {QStringLiteral("debito"), l.debito},
         {QStringLiteral("troco"), l.troco},
         {QStringLiteral("valor"), l.es == QLatin1String("E") ? l.credito : l.debito},
         {QStringLiteral("nota"), textoOuNulo(l.codigoNota, 10)},
         {QStringLiteral("descricao"), textoOuNulo(l.descricao, 50)},
         {QStringLiteral("cliente"), valorOuNulo(l.codigoCliente)},
         {QStringLiteral("funcionario"), valorOuNulo(l.codigoFuncionario)},
         {QStringLiteral("nomefuncionario"), textoOuNulo(l.nomeFuncionario, 30)},
         {QStringLiteral("usuario"), textoOuNulo(l.usuario, 50)},
         {QStringLiteral("cf"), valorOuNulo(l.codigoFilial)},
         {QStringLiteral("filial"), textoOuNulo(l.filial, 50)},
         {QStringLiteral("tipo"), textoOuNulo(l.tipo, 10)},
         {QStringLiteral("tp"), textoOuNulo(l.tp, 1)},
         {QStringLiteral("opcao"), textoOuNulo(l.opcao, 1)},
         {QStringLiteral("data"), agora.date()},
         {QStringLiteral("hora"), agora.time().toString(QStringLiteral("HH:mm:ss"))},
         {QStringLiteral("turno"), turno.toString().left(1)},
         {QStringLiteral("abertura"), aberto ? abertura.value(0) : QVariant(QMetaType::fromType<int>())},
         {QStringLiteral("numcaixa"), aberto ? abertura.value(1) : QVariant(QMetaType::fromType<QString>())}});
    // If the driver reports no inserted id, toInt on the empty variant returns 0.
    return q.lastInsertId().toInt();
}
