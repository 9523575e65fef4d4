/*
 * Closes a quote into a sale in one transaction, and deletes open quotes. FechaOrcamento retries
 * tentaFecharOrcamento through data::retryTransaction, with DocumentoFechado as the check that
 * settles an attempt whose outcome was lost. Each attempt locks and reads the header and sums the
 * items into a total split into parts. It takes the items out of stock and marks the sale closed.
 * It then writes one receivable per part: a paid down payment, optionally registered in the cash
 * register, followed by monthly instalments. CHEQUE conditions also get one cheque row per part.
 */
#include "movements/FechamentoOrcamento.h"
#include "movements/DocumentoAberto.h"
#include "movements/Estoque.h"
#include "finance/FechamentoCaixa.h"
#include "finance/LancamentoCaixa.h"
#include "platform/core/Centavos.h"
#include "platform/core/Errors.h"
#include "platform/data/Dataset.h"
#include "platform/data/Retry.h"
#include "platform/system/Clock.h"
#include <QSqlQuery>
#include <QVariantMap>

namespace {

const QString kJaFechada = QStringLiteral("Venda já Foi Fechada");

QVariant textoOuNulo(const QString &texto)
{
    // Blank or whitespace-only text becomes a NULL of type QString. Any other text is stored
    // trimmed.
    return texto.trimmed().isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(texto.trimmed());
}

} // namespace

namespace {

// The quote's header and its condition, read under the header's lock.
struct Orcamento
{
    int codigo = 0;
    QString numero;
    QDate data;
    QVariant cliente, controle, nascimento, funcionario, comissao, ncartao, ro, codigoParcela, codigoFilial;
    QString nomeCliente, nomeFuncionario, filial;
    QString descParcela, aplicacao, tipoCondicao;
    bool comEntrada = false;
    int parcelas = 0;
    // The number of receivables. Three instalments with a down payment give 4 parts. No
    // instalments and no down payment give 0, which leOrcamentoAberto refuses.
    int partes() const { return parcelas + (comEntrada ? 1 : 0); }
};

// Locks the header to the commit (an item written meanwhile by another desktop
// waits for the closing and then finds the quote closed) and checks it: open,
// with a condition of at least one part and at least one item.
Orcamento leOrcamentoAberto(data::Connection &connection, int codigoNota)
{
    const QVariantMap nota = {{QStringLiteral("nota"), codigoNota}};
    // FOR UPDATE holds the header row until the commit. COALESCE makes a NULL Fechada read as
    // open. No row gives an invalid QVariant, which is reported as not found.
    const QVariant fechada = connection.scalar(QStringLiteral("SELECT COALESCE(Fechada, 0) FROM saida WHERE Codigonota = :nota FOR UPDATE"), nota);
    if (!fechada.isValid())
        throw RuleError(QStringLiteral("Orçamento não encontrado"));
    if (fechada.toInt() == 1)
        throw RuleError(kJaFechada);
    // Through the LEFT JOIN, a sale whose Codigoparcela has no parcela row reads
    // CondicaoCadastrada as NULL, and that case is refused below.
    QSqlQuery q = connection.execute(
        QStringLiteral("SELECT s.Data, s.Codigocliente, s.Cliente, s.Controle, s.DataNascimento, s.CodigoFuncionario, s.Comissao, "
                       "s.Codigoparcela, s.Ncartao, s.Ro, s.CodigoFilial, s.filial, p.Descparcela, p.Quantidade AS Parcelas, "
                       "p.Entrada, p.Aplicacao, p.CodigoParcela AS CondicaoCadastrada, p.tipo AS TipoCondicao, "
                       "(SELECT f.NomeFuncionario FROM funcionario f WHERE f.CodigoFuncionario = s.CodigoFuncionario LIMIT 1) AS NomeFuncionario "
                       "FROM saida s LEFT JOIN parcela p ON p.CodigoParcela = s.Codigoparcela WHERE s.Codigonota = :nota"),
        nota);
    // The row was just locked in this transaction, so the result of next() is not checked.
    q.next();
    auto campo = [&q](const char *nome) { return q.value(QLatin1String(nome)); };
    Orcamento o;
    o.codigo = codigoNota;
    o.numero = QString::number(codigoNota);
    o.data = campo("Data").toDate();
    o.cliente = campo("Codigocliente");
    o.nomeCliente = campo("Cliente").toString();
    o.controle = campo("Controle");
    o.nascimento = campo("DataNascimento");
    o.funcionario = campo("CodigoFuncionario");
    o.nomeFuncionario = campo("NomeFuncionario").toString();
    o.comissao = campo("Comissao");
    o.codigoParcela = campo("Codigoparcela");
    o.ncartao = campo("Ncartao");
    o.ro = campo("Ro");
    o.codigoFilial = campo("CodigoFilial");
    o.filial = campo("filial").toString();
    o.descParcela = campo("Descparcela").toString();
    o.aplicacao = campo("Aplicacao").toString();
    o.tipoCondicao = campo("TipoCondicao").toString();
    // Only Entrada 'S' counts as a down payment.
    o.comEntrada = campo("Entrada").toString() == QLatin1String("S");
    o.parcelas = campo("Parcelas").toInt();
    // Refuses a missing condition, a negative instalment count, or zero parts.
    if (campo("CondicaoCadastrada").isNull() || o.partes() <= 0 || o.parcelas < 0)
        throw RuleError(QStringLiteral("Condição de Pagamento em Branco !!!"));
    // At least one item must exist.
    if (!connection.scalar(QStringLiteral("SELECT 1 FROM itenssaida WHERE Codigonota = :nota LIMIT 1"), nota).isValid())
        throw RuleError(QStringLiteral("Produtos em Branco !!!"));
    return o;
}

// Takes the items out of stock and marks the sale closed (only if no other
// desktop closed it), with the shift of the hour on the sale and its items.
QStringList marcaVenda(data::Connection &connection, const Orcamento &o, const FechamentoOrcamento &r, const QString &turno, const QDate &hoje)
{
    // With sinal -1, each item's Qt leaves stock before the close update runs. Warnings for
    // products that are gone are returned to the caller.
    const QStringList avisos = MoveEstoqueDosItens(connection, QStringLiteral("itenssaida"), o.codigo, -1);
    // The COALESCE condition repeats the lock check, so a sale already closed changes 0 rows.
    // Total and Valor both get r.total. Condicao and Descparcela both take the condition's
    // description, each cut to its own column width.
    const int fechadas = connection.executeCommand(
        QStringLiteral("UPDATE saida SET Fechada = 1, Tipo = '2', Condicao = :condicao, Aplicacao = :aplicacao, Total = :total, "
                       "Valor = :total, Parcela = :parcela, Descparcela = :descparcela, turno = :turno "
                       "WHERE Codigonota = :nota AND COALESCE(Fechada, 0) <> 1"),
        {{QStringLiteral("condicao"), CabeNaColuna(connection, "saida", "Condicao", o.descParcela)},
         {QStringLiteral("aplicacao"), CabeNaColuna(connection, "saida", "Aplicacao", o.aplicacao)},
         {QStringLiteral("total"), r.total},
         {QStringLiteral("parcela"), r.parcela},
         {QStringLiteral("descparcela"), CabeNaColuna(connection, "saida", "Descparcela", o.descParcela)},
         {QStringLiteral("turno"), turno},
         {QStringLiteral("nota"), o.codigo}});
    if (fechadas == 0)
        throw RuleError(kJaFechada); // another desktop closed it meanwhile
    // The same shift is stamped on every item of the sale.
    connection.executeCommand(QStringLiteral("UPDATE itenssaida SET Turno = :turno WHERE Codigonota = :nota"),
                              {{QStringLiteral("turno"), turno}, {QStringLiteral("nota"), o.codigo}});
    // Datacompra is updated only when the sale has a client.
    if (!o.cliente.isNull())
        connection.executeCommand(QStringLiteral("UPDATE cliente SET Datacompra = :hoje WHERE Codigocliente = :cliente"),
                                  {{QStringLiteral("hoje"), hoje}, {QStringLiteral("cliente"), o.cliente}});
    return avisos;
}

// One part of the sale to receive: a receivable and, for a cheque condition, its cheque.
void recebimento(data::Connection &connection, const Orcamento &o, const DadosCheque &cheque, double total, const QString &condicao,
                 const QString &controles, const QDate &vencimento, const QDate &quitadoEm, Centavos valor)
{
    // A valid quitadoEm marks the part paid now: DataQuitacao is set, TotalPg equals the value and
    // Opcao is "Quitado". Otherwise both fields are NULL and Opcao is "A Quitar".
    const bool quitado = quitadoEm.isValid();
    connection.executeCommand(
        QStringLiteral("INSERT INTO receber (Tipo, CodigoCliente, Contro, DataEmissao, DataVenc, DataQuitacao, Condicao, CodigoNota, "
                       "Controles, Total, TotalPg, Valor, Condicaovenda, Nome, CodigoFuncionario, Comissao, NomeFuncionario, Fechada, "
                       "Opcao, DataNascimento, Ncartao, Ro, CodigoParcela, DescParcela, Impinvativo) VALUES ('2', :cliente, :contro, "
                       ":emissao, :venc, :quitacao, :condicao, :nota, :controles, :total, :pago, :valor, :aplicacao, :nome, "
                       ":funcionario, :comissao, :nomefuncionario, '0', :opcao, :nascimento, :ncartao, :ro, :codigoparcela, "
                       ":descparcela, 'N')"),
        {{QStringLiteral("cliente"), o.cliente},
         {QStringLiteral("contro"), o.controle},
         {QStringLiteral("emissao"), o.data},
         {QStringLiteral("venc"), vencimento},
         {QStringLiteral("quitacao"), quitado ? QVariant(quitadoEm) : QVariant(QMetaType::fromType<QDate>())},
         {QStringLiteral("condicao"), condicao},
         {QStringLiteral("nota"), o.numero},
         {QStringLiteral("controles"), controles},
         {QStringLiteral("total"), total},
         {QStringLiteral("pago"), quitado ? QVariant(valor.reais()) : QVariant(QMetaType::fromType<double>())},
         {QStringLiteral("valor"), valor.reais()},
         {QStringLiteral("aplicacao"), CabeNaColuna(connection, "receber", "Condicaovenda", o.aplicacao)},
         {QStringLiteral("nome"), CabeNaColuna(connection, "receber", "Nome", o.nomeCliente)},
         {QStringLiteral("funcionario"), o.funcionario},
         {QStringLiteral("comissao"), o.comissao},
         {QStringLiteral("nomefuncionario"), CabeNaColuna(connection, "receber", "NomeFuncionario", o.nomeFuncionario)},
         {QStringLiteral("opcao"), quitado ? QStringLiteral("Quitado") : QStringLiteral("A Quitar")},
         {QStringLiteral("nascimento"), o.nascimento},
         {QStringLiteral("ncartao"), o.ncartao},
         {QStringLiteral("ro"), o.ro},
         {QStringLiteral("codigoparcela"), o.codigoParcela},
         {QStringLiteral("descparcela"), CabeNaColuna(connection, "receber", "DescParcela", o.descParcela)}});
    // Cheque rows are written only when Aplicacao is exactly "CHEQUE". Every part reuses the same
    // DadosCheque fields, with its own value, due date and Controles.
    if (o.aplicacao != QLatin1String("CHEQUE"))
        return;
    // Each cheque text is cut to its column and then turned to NULL when blank.
    auto texto = [&connection](const char *coluna, const QString &t) { return textoOuNulo(CabeNaColuna(connection, "cheque", coluna, t)); };
    connection.executeCommand(
        QStringLiteral("INSERT INTO cheque (Codigonota, Controles, Emitente, DataEmissao, Datavencimento, Valor, Banco, Agencia, Conta, "
                       "Cheque, Cpf, Cnpj, DataBaixa) VALUES (:nota, :controles, :emitente, :emissao, :venc, :valor, :banco, :agencia, "
                       ":conta, :cheque, :cpf, :cnpj, :baixa)"),
        {{QStringLiteral("nota"), o.codigo},
         {QStringLiteral("controles"), controles},
         {QStringLiteral("emitente"), CabeNaColuna(connection, "cheque", "Emitente", o.nomeCliente)},
         {QStringLiteral("emissao"), o.data},
         {QStringLiteral("venc"), vencimento},
         {QStringLiteral("valor"), valor.reais()},
         {QStringLiteral("banco"), texto("Banco", cheque.banco)},
         {QStringLiteral("agencia"), texto("Agencia", cheque.agencia)},
         {QStringLiteral("conta"), texto("Conta", cheque.conta)},
         {QStringLiteral("cheque"), texto("Cheque", cheque.cheque)},
         {QStringLiteral("cpf"), texto("Cpf", cheque.cpf)},
         {QStringLiteral("cnpj"), texto("Cnpj", cheque.cnpj)},
         {QStringLiteral("baixa"), quitado ? QVariant(quitadoEm) : QVariant(QMetaType::fromType<QDate>())}});
}

// The down payment received now: a money-in row of this desktop's register.
int lancaEntrada(data::Connection &connection, const Orcamento &o, Centavos entrada, const QDateTime &agora, const QString &numCaixa)
{
    LancamentoCaixa l;
    l.es = QStringLiteral("E");
    // The cash kind is derived from the condition's Aplicacao and tipo.
    l.especie = EspecieDaCondicao(o.aplicacao, o.tipoCondicao);
    l.credito = entrada.reais();
    l.codigoNota = o.numero;
    l.descricao = QStringLiteral("VENDA ") + o.numero;
    l.codigoCliente = o.cliente;
    l.codigoFuncionario = o.funcionario;
    l.nomeFuncionario = o.nomeFuncionario;
    l.codigoFilial = o.codigoFilial;
    l.filial = o.filial;
    // LancaCaixa's return value becomes r.caixa.
    return LancaCaixa(connection, l, agora, numCaixa);
}

FechamentoOrcamento tentaFecharOrcamento(data::Connection &connection, int codigoNota, const DadosCheque &cheque, const QDate &hoje,
                                         const QString &numCaixa)
{
    // Every write of this attempt runs inside this transaction and is committed only at the end.
    data::Transaction transacao(connection);
    const Orcamento o = leOrcamentoAberto(connection, codigoNota);
    // The total is SUM(Qt * Preco) over the items, read as 0 when there are none, and converted to
    // Centavos before splitting.
    const Centavos total = Centavos::deReais(connection.scalar(
        QStringLiteral("SELECT COALESCE(SUM(Qt * Preco), 0) FROM itenssaida WHERE Codigonota = :nota"), {{QStringLiteral("nota"), codigoNota}}));
    // valores is indexed in part order, down payment first and then instalments 1..parcelas. Its
    // first value is reported as r.parcela.
    const QList<Centavos> valores = total.partes(o.partes());
    FechamentoOrcamento r;
    r.total = total.reais();
    r.parcela = valores.first().reais();
    r.partes = o.partes();

    // agora combines the given day with the clock's time of day. It picks the shift and stamps the
    // cash entry.
    const QDateTime agora(hoje, sys::timeOfDay());
    // The shift is cut to the width of saida.turno, and the same value is also written to the
    // items.
    r.avisos = marcaVenda(connection, o, r, CabeNaColuna(connection, "saida", "turno", TurnoDaHora(connection, agora.time()).toString()), hoje);
    int parte = 0;
    // The down payment takes the first part and is due and paid today. A cash entry is written
    // only when it is not zero cents.
    if (o.comEntrada) {
        const Centavos entrada = valores.at(parte++);
        recebimento(connection, o, cheque, r.total, QStringLiteral("ENTRADA"), o.numero + QStringLiteral("Entr."), hoje, hoje, entrada);
        if (entrada != Centavos())
            r.caixa = lancaEntrada(connection, o, entrada, agora, numCaixa);
    }
    // Instalment n is due 30·n days after hoje and is left unpaid. The 2nd is due at hoje+60 with
    // Controles "123/2" for quote 123, where the down payment reads "123Entr.".
    for (int n = 1; n <= o.parcelas; ++n)
        recebimento(connection, o, cheque, r.total, QString::number(n) + QStringLiteral("º PARCELA"), o.numero + QLatin1Char('/') + QString::number(n),
                    hoje.addDays(30 * n), QDate(), valores.at(parte++));
    transacao.commit();
    return r;
}

} // namespace

FechamentoOrcamento FechaOrcamento(data::Connection &connection, int codigoNota, const DadosCheque &cheque, const QDate &hoje,
                                   const QString &numCaixa)
{
    // Each retry runs a whole fresh attempt, reading the header and total again.
    return data::retryTransaction(connection, [&] { return tentaFecharOrcamento(connection, codigoNota, cheque, hoje, numCaixa); },
                                  [&] { return DocumentoFechado(connection, kOrcamentoDoc, codigoNota); });
}

void ExcluiOrcamento(data::Connection &connection, int codigoNota)
{
    const QVariantMap nota = {{QStringLiteral("n"), codigoNota}};
    data::Transaction transacao(connection);
    // Only an open header is deleted. If 0 rows are deleted and the row still exists, the quote is
    // closed and refused. If no row exists, it goes on to clear the items.
    if (connection.executeCommand(QStringLiteral("DELETE FROM saida WHERE Codigonota = :n AND %1").arg(kOrcamentoDoc.aberto), nota) == 0
        && connection.scalar(QStringLiteral("SELECT 1 FROM saida WHERE Codigonota = :n"), nota).isValid())
        throw RuleError(kOrcamentoDoc.fechado);
    // The items are deleted even when the header was already gone.
    connection.executeCommand(QStringLiteral("DELETE FROM itenssaida WHERE Codigonota = :n"), nota);
    transacao.commit();
}
