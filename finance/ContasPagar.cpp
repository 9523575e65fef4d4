/*
 * Handles payables in pagar: search, entry in instalments, edit, deletion, payment, reversal,
 * entry from a purchase note, and report SQL. Every write runs inside data::retryTransaction.
 * Edits, deletions, payments and reversals guard their statement with the paid state
 * (Dataquitacao), so a change made first by another desktop becomes a RuleError. A payment locks
 * each payable, marks it paid, splits off an open rest when paid in part, and books the money as a
 * bank debit or a cash exit; EstornaPagamentoConta undoes these steps.
 */
#include "finance/ContasPagar.h"
#include "common/Funcoes.h"
#include "finance/LancamentoCaixa.h"
#include "platform/core/Errors.h"
#include "platform/data/Retry.h"
#include "platform/ui/Format.h"
#include <QSqlQuery>

namespace {

// Read by contaDaLinha by position, so order and count must match there. Name and heading prefer
// nomefornecedor and gerencial, falling back to Nome and gerenial when empty.
const QString kColunas = QStringLiteral(
    "p.Controle, p.CodigoFornecedor, COALESCE(NULLIF(p.nomefornecedor, ''), p.Nome), p.Nota, p.Dataemissao, p.Datavenc, p.Dataquitacao, "
    "p.Valor, p.totalpg, p.desconto, p.codigotipo, p.tipo, p.codigogerencial, COALESCE(NULLIF(p.gerencial, ''), p.gerenial), p.especie, "
    "p.Obs, p.controles");

// Written to especie at payment; EstornaPagamentoConta reads it back to choose between crediting
// the bank account and writing a cash entry.
const QString kEspecieCaixa = QStringLiteral("CAIXA");
const QString kEspecieBanco = QStringLiteral("BANCO");
// Marks the account movement of a payment, so that its cancellation finds the account.
const QString kSaidaDoPagamento = QStringLiteral("PAGAR %1");

// Positions 0 to 16 follow kColunas; money columns go through Centavos::deReais.
ContaPagar contaDaLinha(const QSqlQuery &q)
{
    ContaPagar c;
    c.controle = q.value(0).toInt();
    c.codigoFornecedor = q.value(1);
    c.fornecedor = q.value(2).toString();
    c.nota = q.value(3).toString();
    c.emissao = q.value(4).toDate();
    c.vencimento = q.value(5).toDate();
    c.quitacao = q.value(6).toDate();
    c.valor = Centavos::deReais(q.value(7));
    c.totalPago = Centavos::deReais(q.value(8));
    c.desconto = Centavos::deReais(q.value(9));
    c.codigoTipo = q.value(10);
    c.tipo = q.value(11).toString();
    c.codigoGerencial = q.value(12);
    c.gerencial = q.value(13).toString();
    c.especie = q.value(14).toString();
    c.obs = q.value(15).toString();
    c.origem = q.value(16).toString();
    return c;
}

// FOR UPDATE holds the payable until the transaction ends, so two desktops paying or reversing it
// take turns; a missing row is reported as deleted elsewhere.
ContaPagar contaTravada(data::Connection &connection, int controle)
{
    QSqlQuery q = connection.execute(QStringLiteral("SELECT %1 FROM pagar p WHERE p.Controle = :c FOR UPDATE").arg(kColunas),
                                     {{QStringLiteral("c"), controle}});
    if (!q.next())
        throw RuleError(QStringLiteral("Conta %1 não encontrada (excluída em outro terminal ?) !!!").arg(controle));
    return contaDaLinha(q);
}

// Label used in messages: the document number, or Controle when the document is empty.
QString rotulo(const ContaPagar &c)
{
    return c.nota.isEmpty() ? QString::number(c.controle) : c.nota;
}

// The supplier's name, a heading's or a type's description: the copies the
// table keeps beside the codes.
QString fornecedorDe(data::Connection &connection, const QVariant &codigo)
{
    // An unknown supplier code is refused with the same message as a missing one.
    QSqlQuery q = connection.execute(QStringLiteral("SELECT Nome FROM fornecedor WHERE CodigoFornecedor = :c"), {{QStringLiteral("c"), codigo}});
    if (!q.next())
        throw RuleError(QStringLiteral("Escolha o fornecedor !!!"));
    return q.value(0).toString();
}

QString descricaoDe(data::Connection &connection, const QString &sql, const QVariant &codigo)
{
    // A null or invalid code gives an empty description without querying; otherwise the scalar
    // result is read as text.
    if (codigo.isNull() || !codigo.isValid())
        return {};
    return connection.scalar(sql, {{QStringLiteral("c"), codigo}}).toString();
}

// Checks shared by entry and edit, all done before any transaction: supplier, document, both
// dates, due date not before issue, and a positive total.
void validaDados(const NovaContaPagar &d)
{
    if (!d.codigoFornecedor.isValid() || d.codigoFornecedor.isNull())
        throw RuleError(QStringLiteral("Escolha o fornecedor !!!"));
    if (d.nota.trimmed().isEmpty())
        throw RuleError(QStringLiteral("Informe o documento !!!"));
    if (!d.emissao.isValid() || !d.vencimento.isValid())
        throw RuleError(QStringLiteral("Informe as datas de emissão e de vencimento !!!"));
    if (d.vencimento < d.emissao)
        throw RuleError(QStringLiteral("O vencimento é anterior à emissão !!!"));
    if (d.total <= Centavos())
        throw RuleError(QStringLiteral("Informe um valor maior que zero !!!"));
}

// The columns a payable's entry and its edit write alike.
QVariantMap colunasDaConta(data::Connection &connection, const NovaContaPagar &d)
{
    // The supplier is looked up first, so an unknown supplier stops before the heading and type
    // lookups.
    const QString fornecedor = fornecedorDe(connection, d.codigoFornecedor);
    const QString gerencial =
        descricaoDe(connection, QStringLiteral("SELECT Gerencial FROM contagerencial WHERE codigogerencial = :c"), d.codigoGerencial);
    const QString tipo = descricaoDe(connection, QStringLiteral("SELECT DESCTIPO FROM tipos WHERE CODIGOTIPO = :c"), d.codigoTipo);
    // Texts are cut to 50 characters for names and 25 for the type; invalid codes are bound as
    // null.
    return {{QStringLiteral("fornecedor"), d.codigoFornecedor},
            {QStringLiteral("nome"), fornecedor.left(50)},
            {QStringLiteral("emissao"), d.emissao},
            {QStringLiteral("codigogerencial"), d.codigoGerencial.isValid() ? d.codigoGerencial : QVariant()},
            {QStringLiteral("gerencial"), gerencial.left(50)},
            {QStringLiteral("codigotipo"), d.codigoTipo.isValid() ? d.codigoTipo : QVariant()},
            {QStringLiteral("tipo"), tipo.left(25)},
            {QStringLiteral("obs"), d.obs}};
}

// Copies the row as a new open payable for the rest: same document, supplier, dates and headings,
// with Valor set to the rest, pago 'N', posicao 'A', and the original Controle as text in
// controles, which is how EstornaPagamentoConta finds it. Owing 300,00 and paying 120,00 gives a
// copy of 180,00.
int copiaResto(data::Connection &connection, const ContaPagar &c, Centavos resto)
{
    QSqlQuery q = connection.execute(
        QStringLiteral("INSERT INTO pagar (Nota, CodigoFornecedor, Nome, nomefornecedor, Dataemissao, Datavenc, Valor, total, Codigofilial, "
                       "filial, nomefilial, Obs, pago, posicao, usuario, codigogerencial, gerencial, gerenial, codigotipo, tipo, condicao, "
                       "parcelas, notacontrole, codigoparcela, descparcela, aplicacao, codigonota, controles, dataproc, horalanc) "
                       "SELECT Nota, CodigoFornecedor, Nome, nomefornecedor, Dataemissao, Datavenc, :resto, total, Codigofilial, filial, "
                       "nomefilial, Obs, 'N', 'A', usuario, codigogerencial, gerencial, gerenial, codigotipo, tipo, condicao, parcelas, "
                       "notacontrole, codigoparcela, descparcela, aplicacao, codigonota, :origem, dataproc, horalanc FROM pagar WHERE Controle = :c"),
        {{QStringLiteral("resto"), resto.reais()}, {QStringLiteral("origem"), QString::number(c.controle)}, {QStringLiteral("c"), c.controle}});
    return q.lastInsertId().toInt();
}

struct Conta
{
    QVariant codigo;
    QString conta, banco, agencia;
};

// An unknown account code refuses the whole payment.
Conta contaBancaria(data::Connection &connection, const QVariant &codigo)
{
    QSqlQuery q = connection.execute(QStringLiteral("SELECT codigoconta, conta, banco, agencia FROM conta WHERE codigoconta = :c"),
                                     {{QStringLiteral("c"), codigo}});
    if (!q.next())
        throw RuleError(QStringLiteral("Escolha a conta bancária !!!"));
    return {q.value(0), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
}

// One movement of a bank account: a debit when paying, a credit when a payment
// is cancelled; the statement lists it by its date and description.
int lancaContaCorrente(data::Connection &connection, const Conta &conta, const ContaPagar &c, Centavos valor, bool debito, const QDate &data,
                       const QString &usuario)
{
    // A debit puts the value in debito and 0 in credito, with es "S" and tipos "DEBITO"; a
    // reversal swaps them, with es "E" and tipos "CREDITO", and prefixes the name with "ESTORNO ".
    // Both dates take the movement date, and tiposaida carries "PAGAR <Controle>".
    QSqlQuery q = connection.execute(
        QStringLiteral("INSERT INTO contacorrente (codigoconta, conta, banco, agencia, datalancamento, dataquitacao, datavencimento, valor, "
                       "debito, codigofornecedor, fornecedor, codigogerencial, gerencial, codigotipo, tipo, es, tipos, tiposaida, usuario) "
                       "VALUES (:codigo, :conta, :banco, :agencia, :data, :data, :venc, :credito, :debito, :fornecedor, :nome, :gerencial, "
                       ":nomegerencial, :tipo, :nometipo, :es, :tipos, :saida, :usuario)"),
        {{QStringLiteral("codigo"), conta.codigo},
         {QStringLiteral("conta"), conta.conta.left(50)},
         {QStringLiteral("banco"), conta.banco.left(20)},
         {QStringLiteral("agencia"), conta.agencia.left(4)},
         {QStringLiteral("data"), data},
         {QStringLiteral("venc"), c.vencimento},
         {QStringLiteral("credito"), debito ? 0.0 : valor.reais()},
         {QStringLiteral("debito"), debito ? valor.reais() : 0.0},
         {QStringLiteral("fornecedor"), c.codigoFornecedor},
         {QStringLiteral("nome"), ((debito ? QString() : QStringLiteral("ESTORNO ")) + c.fornecedor).left(50)},
         {QStringLiteral("gerencial"), c.codigoGerencial},
         {QStringLiteral("nomegerencial"), c.gerencial.left(50)},
         {QStringLiteral("tipo"), c.codigoTipo},
         {QStringLiteral("nometipo"), c.tipo.left(30)},
         {QStringLiteral("es"), debito ? QStringLiteral("S") : QStringLiteral("E")},
         {QStringLiteral("tipos"), debito ? QStringLiteral("DEBITO") : QStringLiteral("CREDITO")},
         {QStringLiteral("saida"), kSaidaDoPagamento.arg(c.controle)},
         {QStringLiteral("usuario"), usuario.left(30)}});
    return q.lastInsertId().toInt();
}

} // namespace

ContaPagar::Situacao ContaPagar::situacao(const QDate &hoje) const
{
    // Any filled payment date means paid, whatever the due date.
    if (DataPreenchida(quitacao))
        return Situacao::Paga;
    // Overdue only when due strictly before hoje: a payable due today, or one without a valid due
    // date, is open.
    return vencimento.isValid() && vencimento < hoje ? Situacao::Vencida : Situacao::Aberta;
}

QString ContaPagar::textoDaSituacao(Situacao s)
{
    switch (s) {
    case Situacao::Aberta:
        return QStringLiteral("Em aberto");
    case Situacao::Vencida:
        return QStringLiteral("Vencida");
    case Situacao::Paga:
        return QStringLiteral("Paga");
    }
    return {};
}

// Builds the WHERE from the filter, the date range and the optional codes, binding every value
// except the row limit.
QList<ContaPagar> BuscaContasPagar(data::Connection &connection, const BuscaPagar &b, const QDate &hoje)
{
    QStringList condicoes;
    QVariantMap params;
    // The paid filter ranges and sorts on the payment date; every other filter, Todas included,
    // uses the due date.
    const bool pagas = b.filtro == FiltroPagar::Pagas;
    const QString data = pagas ? QStringLiteral("p.Dataquitacao") : QStringLiteral("p.Datavenc");
    switch (b.filtro) {
    case FiltroPagar::Abertas:
        condicoes << QStringLiteral("p.Dataquitacao IS NULL");
        break;
    case FiltroPagar::Vencidas:
        // Unpaid and due strictly before hoje, the same rule as situacao().
        condicoes << QStringLiteral("p.Dataquitacao IS NULL") << QStringLiteral("p.Datavenc < :hoje");
        params.insert(QStringLiteral("hoje"), hoje);
        break;
    case FiltroPagar::Pagas:
        condicoes << QStringLiteral("p.Dataquitacao IS NOT NULL");
        break;
    case FiltroPagar::Todas:
        break;
    }
    if (b.de.isValid()) {
        condicoes << data + QStringLiteral(" >= :de");
        params.insert(QStringLiteral("de"), b.de);
    }
    if (b.ate.isValid()) {
        condicoes << data + QStringLiteral(" <= :ate");
        params.insert(QStringLiteral("ate"), b.ate);
    }
    // Supplier and heading filters apply only when a code was given; a null or invalid code means
    // any.
    if (b.codigoFornecedor.isValid() && !b.codigoFornecedor.isNull()) {
        condicoes << QStringLiteral("p.CodigoFornecedor = :fornecedor");
        params.insert(QStringLiteral("fornecedor"), b.codigoFornecedor);
    }
    if (b.codigoGerencial.isValid() && !b.codigoGerencial.isNull()) {
        condicoes << QStringLiteral("p.codigogerencial = :gerencial");
        params.insert(QStringLiteral("gerencial"), b.codigoGerencial);
    }
    // With no conditions at all there is no WHERE.
    const QString onde = condicoes.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    QSqlQuery q = connection.execute(
        QStringLiteral("SELECT %1 FROM pagar p%2 ORDER BY %3, p.Controle LIMIT %4").arg(kColunas, onde, data).arg(b.limite), params);
    QList<ContaPagar> contas;
    while (q.next())
        contas << contaDaLinha(q);
    return contas;
}

QList<int> LancaContaPagar(data::Connection &connection, const NovaContaPagar &d, const QDateTime &agora)
{
    validaDados(d);
    // Between 1 and 120 instalments.
    if (d.parcelas < 1 || d.parcelas > 120)
        throw RuleError(QStringLiteral("Informe de 1 a 120 parcelas !!!"));
    // The total is split into d.parcelas amounts by Centavos::partes before the transaction;
    // instalment i takes the amount at index i.
    const QList<Centavos> partes = d.total.partes(d.parcelas);
    return data::retryTransaction(connection, [&] {
        // The lookups run inside the retried work, so a retry reads them again.
        QVariantMap p = colunasDaConta(connection, d);
        p.insert(QStringLiteral("total"), d.total.reais());
        p.insert(QStringLiteral("parcelas"), d.parcelas);
        // The same map is reused for every instalment; its per-instalment keys are overwritten on
        // each pass.
        p.insert(QStringLiteral("usuario"), d.usuario.left(15));
        p.insert(QStringLiteral("agora"), agora);
        p.insert(QStringLiteral("hora"), agora.time().toString(QStringLiteral("HH:mm:ss")));
        QList<int> controles;
        for (int i = 0; i < d.parcelas; ++i) {
            const QString sufixo = QStringLiteral("/%1").arg(i + 1);
            // The document is cut so that it plus its suffix fits 10 characters: "ABCDEFGHIJ"
            // gives "ABCDEFGH/1" for the first instalment and "ABCDEFG/10" for the tenth.
            p.insert(QStringLiteral("nota"), d.nota.trimmed().left(10 - int(sufixo.size())) + sufixo);
            // Due dates step by d.dias, at least 1: with 30 days, the first falls on vencimento
            // and the third on vencimento + 60 days.
            p.insert(QStringLiteral("venc"), d.vencimento.addDays(qint64(i) * std::max(1, d.dias)));
            p.insert(QStringLiteral("valor"), partes.at(i).reais());
            p.insert(QStringLiteral("condicao"), QStringLiteral("%1ª PARCELA").arg(i + 1));
            // Bound to notacontrole as "i/n", for example "2/3".
            p.insert(QStringLiteral("controles"), QStringLiteral("%1/%2").arg(i + 1).arg(d.parcelas));
            QSqlQuery q = connection.execute(
                QStringLiteral("INSERT INTO pagar (Nota, CodigoFornecedor, Nome, nomefornecedor, Dataemissao, Datavenc, Valor, total, Obs, pago, "
                               "posicao, usuario, codigogerencial, gerencial, gerenial, codigotipo, tipo, condicao, parcelas, notacontrole, "
                               "dataproc, horalanc) VALUES (:nota, :fornecedor, :nome, :nome, :emissao, :venc, :valor, :total, :obs, 'N', 'A', "
                               ":usuario, :codigogerencial, :gerencial, :gerencial, :codigotipo, :tipo, :condicao, :parcelas, :controles, "
                               ":agora, :hora)"),
                p);
            // Keys are returned in instalment order.
            controles << q.lastInsertId().toInt();
        }
        return controles;
    });
}

// Rewrites a single unpaid row: document cut to 10 characters with no suffix, and the total as its
// Valor.
void AlteraContaPagar(data::Connection &connection, int controle, const NovaContaPagar &d)
{
    validaDados(d);
    data::retryTransaction(connection, [&] {
        QVariantMap p = colunasDaConta(connection, d);
        p.insert(QStringLiteral("nota"), d.nota.trimmed().left(10));
        p.insert(QStringLiteral("venc"), d.vencimento);
        p.insert(QStringLiteral("valor"), d.total.reais());
        p.insert(QStringLiteral("c"), controle);
        const int feitas = connection.executeCommand(
            QStringLiteral("UPDATE pagar SET Nota = :nota, CodigoFornecedor = :fornecedor, Nome = :nome, nomefornecedor = :nome, "
                           "Dataemissao = :emissao, Datavenc = :venc, Valor = :valor, codigogerencial = :codigogerencial, gerencial = :gerencial, "
                           "gerenial = :gerencial, codigotipo = :codigotipo, tipo = :tipo, Obs = :obs WHERE Controle = :c AND Dataquitacao IS NULL"),
            p);
        // Zero rows means the payable was paid or deleted in the meantime, or the Controle does
        // not exist.
        if (feitas == 0)
            throw RuleError(QStringLiteral("Esta conta já foi paga ou excluída (outro terminal ?): não pode ser alterada !!!"));
    });
}

void ExcluiContaPagar(data::Connection &connection, int controle)
{
    data::retryTransaction(connection, [&] {
        // Only an unpaid payable is deleted; a paid one is refused.
        const int feitas = connection.executeCommand(QStringLiteral("DELETE FROM pagar WHERE Controle = :c AND Dataquitacao IS NULL"),
                                                     {{QStringLiteral("c"), controle}});
        if (feitas == 0)
            throw RuleError(QStringLiteral("Esta conta já foi paga ou excluída (outro terminal ?): não pode ser excluída !!!"));
    });
}

ResultadoPagamento PagaContas(data::Connection &connection, const PagamentoContas &pg, const QDateTime &agora)
{
    if (pg.contas.isEmpty())
        throw RuleError(QStringLiteral("Escolha as contas a pagar !!!"));
    // Every item needs a positive value and non-negative interest and discount; one bad item
    // refuses them all before any transaction.
    for (const PagamentoConta &c : pg.contas)
        if (c.valor <= Centavos() || c.juros < Centavos() || c.desconto < Centavos())
            throw RuleError(QStringLiteral("Informe um valor maior que zero !!!"));
    // The payment date defaults to today; the cash row uses it with the current time.
    const QDate data = pg.data.isValid() ? pg.data : agora.date();
    const QString hora = agora.time().toString(QStringLiteral("HH:mm:ss"));
    return data::retryTransaction(connection, [&] {
        ResultadoPagamento res;
        std::optional<Conta> conta;
        // A bank origin reads the account once for all items; with conta left empty, the money
        // comes from the register.
        if (pg.origem == OrigemPagamento::Banco)
            conta = contaBancaria(connection, pg.codigoConta);
        for (const PagamentoConta &item : pg.contas) {
            // Each payable is locked in item order, inside the one transaction.
            const ContaPagar c = contaTravada(connection, item.controle);
            // The paid state is checked on the locked row, so one paid by another desktop is
            // refused.
            if (c.situacao(data) == ContaPagar::Situacao::Paga)
                throw RuleError(QStringLiteral("A conta %1 já foi paga em %2 (outro terminal ?) !!!").arg(rotulo(c), ui::formatDate(c.quitacao)));
            // Paying more than is due is refused; paying less leaves a rest.
            if (item.valor > c.valor)
                throw RuleError(QStringLiteral("O valor pago da conta %1 (R$ %2) é maior que o devido (R$ %3) !!!")
                                    .arg(rotulo(c), item.valor.texto(), c.valor.texto()));
            // The discount may not exceed value plus interest, so saiu is never negative.
            if (item.desconto > item.valor + item.juros)
                throw RuleError(QStringLiteral("O desconto da conta %1 é maior que o valor pago !!!").arg(rotulo(c)));
            // Money that leaves: value + interest − discount, for example 120,00 + 5,00 − 10,00 =
            // 115,00.
            const Centavos saiu = item.valor + item.juros - item.desconto;
            // Valor is overwritten with the amount paid. ROUND(Valor * 100) = :lido compares in
            // cents and also requires the amount read under the lock to be unchanged.
            const int feitas = connection.executeCommand(
                QStringLiteral("UPDATE pagar SET Dataquitacao = :dia, Valor = :valor, valorpg = :valor, totalpg = :saiu, desconto = :desconto, "
                               "especie = :especie, pago = 'S', posicao = 'P', usuario = :usuario, horalanc = :hora "
                               "WHERE Controle = :c AND Dataquitacao IS NULL AND ROUND(Valor * 100) = :lido"),
                {{QStringLiteral("dia"), data},
                 {QStringLiteral("valor"), item.valor.reais()},
                 {QStringLiteral("saiu"), saiu.reais()},
                 {QStringLiteral("desconto"), item.desconto.reais()},
                 {QStringLiteral("especie"), conta ? kEspecieBanco : kEspecieCaixa},
                 {QStringLiteral("usuario"), pg.usuario.left(15)},
                 {QStringLiteral("hora"), hora},
                 {QStringLiteral("c"), c.controle},
                 {QStringLiteral("lido"), c.valor.valor()}});
            if (feitas == 0)
                throw RuleError(QStringLiteral("A conta %1 já foi paga em outro terminal !!!").arg(rotulo(c)));
            res.quitadas << c.controle;
            res.total += saiu;
            // A part payment: the rest goes into a new open payable, whose Controle is returned in
            // restantes.
            if (item.valor < c.valor)
                res.restantes << copiaResto(connection, c, c.valor - item.valor);
            // When nothing leaves (discount equal to value plus interest), no bank or cash row is
            // written.
            if (saiu <= Centavos())
                continue;
            if (conta) {
                res.linhasConta << lancaContaCorrente(connection, *conta, c, saiu, true, data, pg.usuario);
            } else {
                LancamentoCaixa l;
                l.es = QStringLiteral("S");
                l.especie = QStringLiteral("DINHEIRO");
                l.debito = saiu.reais();
                l.descricao = QStringLiteral("PAGTO ") + rotulo(c) + QLatin1Char(' ') + c.fornecedor;
                l.usuario = pg.usuario;
                // A cash exit in DINHEIRO on the payment date at the current time, in register
                // pg.numCaixa.
                res.linhasCaixa << LancaCaixa(connection, l, QDateTime(data, agora.time()), pg.numCaixa);
            }
        }
        return res;
    });
}

// Reopens a paid payable: merges back its open rests, clears the payment columns, and returns the
// money to the account or the register.
void EstornaPagamentoConta(data::Connection &connection, int controle, const QString &usuario, const QString &numCaixa, const QDateTime &agora)
{
    data::retryTransaction(connection, [&] {
        const ContaPagar c = contaTravada(connection, controle);
        if (!DataPreenchida(c.quitacao))
            throw RuleError(QStringLiteral("A conta %1 não está paga !!!").arg(rotulo(c)));
        // The open rest a part payment left goes back into the payable.
        Centavos devolvido;
        QList<int> restos;
        // Rests are the rows whose controles holds this Controle, locked as well; one already paid
        // stops the reversal.
        QSqlQuery resto = connection.execute(QStringLiteral("SELECT Controle, Valor, Dataquitacao FROM pagar WHERE controles = :origem FOR UPDATE"),
                                             {{QStringLiteral("origem"), QString::number(controle)}});
        while (resto.next()) {
            if (DataPreenchida(resto.value(2).toDate()))
                throw RuleError(QStringLiteral("O restante desta conta já foi pago: estorne-o primeiro !!!"));
            restos << resto.value(0).toInt();
            // The open rests are summed so that Valor returns to the amount before the part
            // payment: 120,00 paid plus a 180,00 rest gives back 300,00.
            devolvido += Centavos::deReais(resto.value(1));
        }
        // The rests are deleted before the payable is reopened.
        for (int r : restos)
            connection.executeCommand(QStringLiteral("DELETE FROM pagar WHERE Controle = :c"), {{QStringLiteral("c"), r}});
        // The IS NOT NULL condition lets only one reversal win; a second finds zero rows.
        const int feitas = connection.executeCommand(
            QStringLiteral("UPDATE pagar SET Valor = :valor, Dataquitacao = NULL, valorpg = NULL, totalpg = NULL, desconto = NULL, especie = NULL, "
                           "pago = 'N', posicao = 'A', usuario = :usuario, horalanc = :hora WHERE Controle = :c AND Dataquitacao IS NOT NULL"),
            {{QStringLiteral("valor"), (c.valor + devolvido).reais()},
             {QStringLiteral("usuario"), usuario.left(15)},
             {QStringLiteral("hora"), agora.time().toString(QStringLiteral("HH:mm:ss"))},
             {QStringLiteral("c"), controle}});
        if (feitas == 0)
            throw RuleError(QStringLiteral("O pagamento desta conta já foi estornado em outro terminal !!!"));
        // When totalpg is zero or less, nothing left the register or the account, so no money row
        // is reversed.
        if (c.totalPago <= Centavos())
            return;
        if (c.especie == kEspecieBanco) {
            // The account is taken from the latest debit carrying this payable's mark, then the
            // paid total is credited back to it today.
            const QVariant codigo = connection.scalar(
                QStringLiteral("SELECT codigoconta FROM contacorrente WHERE tiposaida = :saida AND tipos = 'DEBITO' ORDER BY controle DESC LIMIT 1"),
                {{QStringLiteral("saida"), kSaidaDoPagamento.arg(controle)}});
            if (!codigo.isValid())
                throw RuleError(QStringLiteral("O débito deste pagamento não foi encontrado na conta corrente !!!"));
            lancaContaCorrente(connection, contaBancaria(connection, codigo), c, c.totalPago, false, agora.date(), usuario);
        } else {
            // Any other especie returns the money to the register as an entry in DINHEIRO.
            LancamentoCaixa l;
            l.es = QStringLiteral("E");
            l.especie = QStringLiteral("DINHEIRO");
            l.credito = c.totalPago.reais();
            l.descricao = QStringLiteral("ESTORNO PAGTO ") + rotulo(c);
            l.usuario = usuario;
            LancaCaixa(connection, l, agora, numCaixa);
        }
    });
}

QList<NotaAPagar> NotasSemContasPagar(data::Connection &connection)
{
    // Purchase notes with a payment condition, not cancelled, and with no payable linked by
    // codigonota, newest first and at most 500. The amount prefers vNF, then total, then Valor,
    // skipping zeros, and the date prefers dataentrada.
    QSqlQuery q = connection.execute(QStringLiteral(
        "SELECT n.Codigonota, n.Notafiscal, COALESCE(NULLIF(n.NomeFornecedor, ''), f.Nome), COALESCE(n.dataentrada, n.Data), "
        "COALESCE(NULLIF(n.vNF, 0), NULLIF(n.total, 0), n.Valor), COALESCE(c.Descparcela, n.descparcela) "
        "FROM nota n LEFT JOIN fornecedor f ON f.CodigoFornecedor = n.Codigofornecedor LEFT JOIN parcela c ON c.CodigoParcela = n.CodigoParcela "
        "WHERE COALESCE(n.NFCancelada, 'N') <> 'S' AND n.CodigoParcela IS NOT NULL AND n.CodigoParcela <> 0 "
        "AND NOT EXISTS (SELECT 1 FROM pagar p WHERE p.codigonota = n.Codigonota) ORDER BY n.Codigonota DESC LIMIT 500"));
    QList<NotaAPagar> notas;
    while (q.next())
        notas << NotaAPagar{q.value(0), q.value(1).toString(), q.value(2).toString(), q.value(3).toDate(), Centavos::deReais(q.value(4)),
                            q.value(5).toString()};
    return notas;
}

QList<int> LancaContasDaNota(data::Connection &connection, const QVariant &codigoNota, const QString &usuario, const QDateTime &agora)
{
    return data::retryTransaction(connection, [&] {
        // The note's row held: a second desktop entering the same note waits, then finds it done.
        QSqlQuery n = connection.execute(
            QStringLiteral("SELECT n.Notafiscal, n.Codigofornecedor, COALESCE(n.dataentrada, n.Data), COALESCE(NULLIF(n.vNF, 0), NULLIF(n.total, 0), "
                           "n.Valor), n.CodigoParcela, COALESCE(n.NFCancelada, 'N') FROM nota n WHERE n.Codigonota = :nota FOR UPDATE"),
            {{QStringLiteral("nota"), codigoNota}});
        if (!n.next())
            throw RuleError(QStringLiteral("Nota %1 não encontrada !!!").arg(codigoNota.toString()));
        if (n.value(5).toString() == QLatin1String("S"))
            throw RuleError(QStringLiteral("A nota %1 está cancelada !!!").arg(n.value(0).toString()));
        // Any payable already linked to the note refuses the entry; it is checked after the note
        // row is locked, so a second desktop sees the first one's rows.
        if (connection.scalar(QStringLiteral("SELECT 1 FROM pagar WHERE codigonota = :nota LIMIT 1"), {{QStringLiteral("nota"), codigoNota}}).isValid())
            throw RuleError(QStringLiteral("As contas da nota %1 já foram lançadas !!!").arg(n.value(0).toString()));
        QSqlQuery plano = connection.execute(QStringLiteral("SELECT Descparcela, Quantidade, dias, Entrada FROM parcela WHERE CodigoParcela = :c"),
                                             {{QStringLiteral("c"), n.value(4)}});
        if (!plano.next())
            throw RuleError(QStringLiteral("A nota %1 não tem condição de pagamento !!!").arg(n.value(0).toString()));
        const QString notaFiscal = n.value(0).toString();
        const QVariant codigoParcela = n.value(4);
        const QString descricao = plano.value(0).toString();
        NovaContaPagar d;
        d.codigoFornecedor = n.value(1);
        // The document is the fiscal number, or the note code when that is empty.
        d.nota = notaFiscal.isEmpty() ? codigoNota.toString() : notaFiscal;
        d.emissao = n.value(2).toDate();
        d.total = Centavos::deReais(n.value(3));
        // A Quantidade below 1 counts as one instalment, and dias of 0 or less counts as 30.
        d.parcelas = std::max(1, plano.value(1).toInt());
        d.dias = plano.value(2).toInt() > 0 ? plano.value(2).toInt() : 30;
        // With a down payment ("Entrada" "S") the first part is due on the entry day.
        d.vencimento = plano.value(3).toString() == QLatin1String("S") ? d.emissao : d.emissao.addDays(d.dias);
        d.usuario = usuario;
        d.obs = QStringLiteral("NOTA %1").arg(notaFiscal);
        // The instalments are entered through LancaContaPagar, which validates and splits the
        // total. Each row is then tagged with the note, its condition and aplicacao 'COMPRA'; the
        // codigonota tag is what NotasSemContasPagar and the check above look for.
        const QList<int> controles = LancaContaPagar(connection, d, agora);
        for (int controle : controles)
            connection.executeCommand(QStringLiteral("UPDATE pagar SET codigonota = :nota, codigoparcela = :plano, descparcela = :descricao, "
                                                     "aplicacao = 'COMPRA' WHERE Controle = :c"),
                                      {{QStringLiteral("nota"), codigoNota},
                                       {QStringLiteral("plano"), codigoParcela},
                                       {QStringLiteral("descricao"), descricao.left(50)},
                                       {QStringLiteral("c"), controle}});
        return controles;
    });
}

QString SqlDasContasAPagar()
{
    // Unpaid payables due between :inicio and :fim, by due date.
    return QStringLiteral("SELECT Controle, Datavenc, Nota, COALESCE(NULLIF(nomefornecedor, ''), Nome) AS Fornecedor, "
                          "COALESCE(NULLIF(gerencial, ''), gerenial) AS Centro, Valor FROM pagar WHERE Dataquitacao IS NULL "
                          "AND Datavenc BETWEEN :inicio AND :fim ORDER BY Datavenc, Controle");
}

QString SqlDasContasPagasPorGerencial()
{
    // Paid between :inicio and :fim, grouped by heading, with rows lacking one under 'SEM CENTRO
    // DE CUSTO'; totalpg is the money that left.
    return QStringLiteral("SELECT Controle, COALESCE(NULLIF(gerencial, ''), NULLIF(gerenial, ''), 'SEM CENTRO DE CUSTO') AS Centro, Dataquitacao, "
                          "Nota, COALESCE(NULLIF(nomefornecedor, ''), Nome) AS Fornecedor, especie, totalpg FROM pagar "
                          "WHERE Dataquitacao BETWEEN :inicio AND :fim ORDER BY Centro, Dataquitacao, Controle");
}

QString SqlDasContasPagasPorFornecedor()
{
    // The same paid range, grouped by supplier name, then payment date.
    return QStringLiteral("SELECT Controle, COALESCE(NULLIF(nomefornecedor, ''), Nome) AS Fornecedor, Dataquitacao, Nota, "
                          "COALESCE(NULLIF(gerencial, ''), gerenial) AS Centro, especie, totalpg FROM pagar "
                          "WHERE Dataquitacao BETWEEN :inicio AND :fim ORDER BY Fornecedor, Dataquitacao, Controle");
}
