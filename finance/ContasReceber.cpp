/*
 * Implements the store's receivables (`receber`): finding instalments, working out late interest
 * and fine, spreading a payment over chosen instalments, settling them in one retried transaction
 * with register rows, reversing a payment, refinancing open instalments into a new plan, and
 * printing a receipt and a payment booklet. Instalment reads share one column list and one row
 * mapper, so each yields the same ParcelaReceber fields. DistribuiPagamento splits an amount using
 * EncargosDeAtraso's charges. RecebeParcelas then locks each row, settles it only while it is
 * still open with the amount read, and copies any unpaid rest into a new row linked through Cont,
 * which EstornaPagamento follows to merge that rest back. Refinancing marks the old rows inactive
 * through dInativotLan and copies the first one into the new instalments.
 */
#include "finance/ContasReceber.h"
#include "common/Funcoes.h"
#include "finance/LancamentoCaixa.h"
#include "platform/core/Errors.h"
#include "platform/data/Retry.h"
#include "platform/ui/Format.h"
#include <QRegularExpression>
#include <QSqlQuery>
#include <cmath>
#include <map>

namespace {

// The position of each column here is the index parcelaDaLinha reads (0 Controle through 15
// CodigoParcela), so a new column must be appended here and read there at the same index; the
// alias r must exist in every query using it.
const QString kColunasParcela = QStringLiteral(
    "r.Controle, r.CodigoCliente, r.Nome, r.CodigoNota, r.Controles, r.Condicao, r.DataEmissao, r.DataVenc, r.DataQuitacao, r.dInativotLan, "
    "r.Valor, r.TotalPg, r.Juros, r.Desconto, r.especie, r.CodigoParcela");

// Maps by position only; the money columns arrive in reais and become Centavos through deReais.
ParcelaReceber parcelaDaLinha(const QSqlQuery &q)
{
    ParcelaReceber p;
    p.controle = q.value(0).toInt();
    p.codigoCliente = q.value(1);
    p.nome = q.value(2).toString();
    p.codigoNota = q.value(3).toString();
    p.controles = q.value(4).toString();
    p.condicao = q.value(5).toString();
    p.emissao = q.value(6).toDate();
    p.vencimento = q.value(7).toDate();
    p.quitacao = q.value(8).toDate();
    p.inativacao = q.value(9).toDate();
    p.valor = Centavos::deReais(q.value(10));
    p.totalPago = Centavos::deReais(q.value(11));
    p.juros = Centavos::deReais(q.value(12));
    p.desconto = Centavos::deReais(q.value(13));
    p.especie = q.value(14).toString();
    p.codigoParcela = q.value(15);
    return p;
}

// An instalment read inside the payment's transaction, its row locked.
ParcelaReceber parcelaTravada(data::Connection &connection, int controle)
{
    // FOR UPDATE holds the row until the caller's transaction ends, so two desktops paying or
    // refinancing the same instalment queue instead of both reading it open; every caller runs
    // this inside retryTransaction.
    QSqlQuery q = connection.execute(QStringLiteral("SELECT %1 FROM receber r WHERE r.Controle = :c FOR UPDATE").arg(kColunasParcela),
                                     {{QStringLiteral("c"), controle}});
    // A missing row throws, which rolls back everything already written in the same transaction.
    if (!q.next())
        throw RuleError(QStringLiteral("Parcela %1 não encontrada !!!").arg(controle));
    return parcelaDaLinha(q);
}

// Label used in messages and printouts: the instalment's Controles when filled, else the sale
// number.
QString rotuloDaParcela(const ParcelaReceber &p)
{
    return p.controles.isEmpty() ? p.codigoNota : p.controles;
}

// Controles of a row derived from another (a part payment's rest, a new plan),
// unique among the sale's rows and within the column.
QString controlesDerivado(data::Connection &connection, const QString &base, const QString &sufixo, const QString &codigoNota)
{
    // Tries the suffix with 1, 2, … until no row of the same sale carries that Controles, cutting
    // the base so the result keeps to 20 characters: base "12345/2" with "-R" gives "12345/2-R1",
    // then "12345/2-R2" if that one is taken; a 19-character base with "-R1" keeps only its first
    // 17.
    for (int n = 1;; ++n) {
        const QString marca = sufixo + QString::number(n);
        const QString candidato = base.left(20 - int(marca.size())) + marca;
        // `<=>` is MySQL's null-safe equality, so rows without a sale number match when codigoNota
        // is empty (sent as NULL); an invalid result means no row matched and the candidate is
        // free.
        const QVariant existe = connection.scalar(QStringLiteral("SELECT 1 FROM receber WHERE CodigoNota <=> :nota AND Controles = :controles LIMIT 1"),
                                                  {{QStringLiteral("nota"), codigoNota.isEmpty() ? QVariant() : QVariant(codigoNota)},
                                                   {QStringLiteral("controles"), candidato}});
        if (!existe.isValid())
            return candidato;
    }
}

// The columns a new row copies from the instalment it comes from.
const QString kColunasCopiadas = QStringLiteral(
    "Tipo, CodigoCliente, Contro, DataEmissao, DataVenc, Condicao, CodigoNota, Total, Condicaovenda, Nome, CodigoFuncionario, Comissao, "
    "NomeFuncionario, Fechada, DataNascimento, Ncartao, Ro, CodigoParcela, DescParcela, Impinvativo, CodigoFilial, filial");

// INSERT … SELECT copies kColunasCopiadas from the origin row and sets the new Controles, the
// amount and the open state ('A Quitar', Pago 'N'); an empty cont is stored as NULL. Returns the
// new row's Controle. RecebeParcelas passes the origin's Controle as cont so a reversal can find
// the rest; RefinanciaParcelas passes none.
int copiaParcela(data::Connection &connection, int origem, const QString &controles, Centavos valor, const QString &cont)
{
    QSqlQuery q = connection.execute(QStringLiteral("INSERT INTO receber (%1, Controles, Valor, Opcao, Pago, Cont) SELECT %1, :controles, :valor, "
                                                    "'A Quitar', 'N', :cont FROM receber WHERE Controle = :origem")
                                         .arg(kColunasCopiadas),
                                     {{QStringLiteral("controles"), controles},
                                      {QStringLiteral("valor"), valor.reais()},
                                      {QStringLiteral("cont"), cont.isEmpty() ? QVariant() : QVariant(cont)},
                                      {QStringLiteral("origem"), origem}});
    return q.lastInsertId().toInt();
}

// Register kind for a reversal's money-out row from the kind stored on the instalment: "PIX"
// becomes "BANCO", empty becomes "DINHEIRO", any other text is kept.
QString especieDeSaida(const QString &especieReceber)
{
    if (especieReceber == QLatin1String("PIX"))
        return QStringLiteral("BANCO");
    if (especieReceber.isEmpty())
        return QStringLiteral("DINHEIRO");
    return especieReceber;
}

} // namespace

// Order matters: a payment date wins over inactivation, and inactivation over the due date.
// Overdue needs a due date strictly before hoje, so an instalment due on the 10th is open on the
// 10th and overdue on the 11th.
ParcelaReceber::Situacao ParcelaReceber::situacao(const QDate &hoje) const
{
    if (DataPreenchida(quitacao))
        return Situacao::Paga;
    if (DataPreenchida(inativacao))
        return Situacao::Inativa;
    if (vencimento.isValid() && vencimento < hoje)
        return Situacao::Vencida;
    return Situacao::Aberta;
}

QString ParcelaReceber::textoDaSituacao(Situacao s)
{
    switch (s) {
    case Situacao::Aberta:
        return QStringLiteral("Em aberto");
    case Situacao::Vencida:
        return QStringLiteral("Em atraso");
    case Situacao::Paga:
        return QStringLiteral("Quitada");
    case Situacao::Inativa:
        return QStringLiteral("Inativa");
    }
    return {};
}

// Blank text is refused before any query; each search kind builds its own filter and parameters.
QList<ParcelaReceber> BuscaParcelas(data::Connection &connection, BuscaReceber por, const QString &texto, bool todas, int limite)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        throw RuleError(QStringLiteral("Digite o que procurar !!!"));
    QString filtro;
    QVariantMap p;
    switch (por) {
    case BuscaReceber::Nome:
        // Prefix match on the name; % and _ are escaped with a backslash so typed wildcards match
        // literally, and "Jo" finds every name starting with "Jo".
        filtro = QStringLiteral("r.Nome LIKE :t");
        p.insert(QStringLiteral("t"), QString(t).replace(QLatin1Char('%'), QStringLiteral("\\%")).replace(QLatin1Char('_'), QStringLiteral("\\_")) +
                                          QLatin1Char('%'));
        break;
    case BuscaReceber::Codigo: {
        bool ok = false;
        const double codigo = t.toDouble(&ok);
        if (!ok)
            throw RuleError(QStringLiteral("Código do cliente inválido !!!"));
        filtro = QStringLiteral("r.CodigoCliente = :t");
        p.insert(QStringLiteral("t"), codigo);
        break;
    }
    case BuscaReceber::Cpf: {
        QString digitos = t;
        // Keeps digits only and needs exactly 11, then matches the cliente row whether its Cpf is
        // stored bare or as "ddd.ddd.ddd-dd".
        digitos.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        if (digitos.size() != 11)
            throw RuleError(QStringLiteral("CPF inválido: digite os 11 números !!!"));
        const QString formatado =
            QStringLiteral("%1.%2.%3-%4").arg(digitos.mid(0, 3), digitos.mid(3, 3), digitos.mid(6, 3), digitos.mid(9, 2));
        filtro = QStringLiteral("r.CodigoCliente IN (SELECT c.Codigocliente FROM cliente c WHERE c.Cpf IN (:cpf, :formatado))");
        p.insert(QStringLiteral("cpf"), digitos);
        p.insert(QStringLiteral("formatado"), formatado);
        break;
    }
    case BuscaReceber::Venda: {
        bool ok = false;
        // Only a positive integer is accepted and it is rewritten by QString::number, so "0042"
        // searches sale "42".
        const qlonglong numero = t.toLongLong(&ok);
        if (!ok || numero <= 0)
            throw RuleError(QStringLiteral("Número da venda inválido !!!"));
        filtro = QStringLiteral("r.CodigoNota = :t");
        p.insert(QStringLiteral("t"), QString::number(numero));
        break;
    }
    }
    // Without todas only rows neither paid nor inactive come back; overdue ones are included.
    if (!todas)
        filtro += QStringLiteral(" AND r.DataQuitacao IS NULL AND r.dInativotLan IS NULL");
    p.insert(QStringLiteral("limite"), limite);
    // Sorted by client and then due date; limite caps the rows read.
    QSqlQuery q = connection.execute(
        QStringLiteral("SELECT %1 FROM receber r WHERE %2 ORDER BY r.Nome, r.CodigoCliente, r.DataVenc, r.Controle LIMIT :limite")
            .arg(kColunasParcela, filtro),
        p);
    QList<ParcelaReceber> parcelas;
    while (q.next())
        parcelas.push_back(parcelaDaLinha(q));
    return parcelas;
}

// Reads the first configuration row: grace days below 0 become 0 and the fine percentage is held
// between 0 and 2; with no row the RegraAtraso defaults stay.
RegraAtraso RegraAtrasoDaLoja(data::Connection &connection)
{
    QSqlQuery q = connection.execute(QStringLiteral("SELECT diascarencia, multaatraso FROM configuracao LIMIT 1"));
    RegraAtraso r;
    if (q.next()) {
        r.diasCarencia = std::max(0, q.value(0).toInt());
        r.multaPercentual = std::clamp(q.value(1).toDouble(), 0.0, 2.0);
    }
    return r;
}

// A null condition or a missing parcela row leaves the defaults. TipoJuros "C" (trimmed, any case)
// means compound; JurosMensal is used when positive, else JurosAM, and a negative rate becomes 0.
JurosDaCondicao JurosDaParcela(data::Connection &connection, const QVariant &codigoParcela)
{
    JurosDaCondicao j;
    if (codigoParcela.isNull())
        return j;
    QSqlQuery q = connection.execute(QStringLiteral("SELECT TipoJuros, JurosMensal, JurosAM FROM parcela WHERE CodigoParcela = :c"),
                                     {{QStringLiteral("c"), codigoParcela}});
    if (q.next()) {
        j.composto = q.value(0).toString().trimmed().toUpper() == QLatin1String("C");
        const double mensal = q.value(1).toDouble();
        j.taxaMensal = std::max(0.0, mensal > 0 ? mensal : q.value(2).toDouble());
    }
    return j;
}

// Charges stay zero when either date is invalid or the amount is not positive.
Encargos EncargosDeAtraso(Centavos valor, const QDate &vencimento, const QDate &pagamento, const JurosDaCondicao &juros,
                          const RegraAtraso &regra)
{
    Encargos e;
    if (!vencimento.isValid() || !pagamento.isValid() || valor <= Centavos())
        return e;
    // Days late count from the due date to the payment date and never go below 0.
    e.diasAtraso = int(std::max<qint64>(0, vencimento.daysTo(pagamento)));
    // Within the grace days nothing is charged, though diasAtraso is still filled; past them,
    // interest runs over every late day, not only those after the grace.
    if (e.diasAtraso <= regra.diasCarencia)
        return e;
    const double base = valor.reais();
    const double taxa = juros.taxaMensal / 100.0;
    // Example at R$100, 3% a month, 45 days late: simple gives 0.03 × 45 / 30 = 0.045, R$4.50;
    // compound gives 1.03^1.5 − 1 ≈ 0.0453.
    const double fator = juros.composto ? std::pow(1.0 + taxa, e.diasAtraso / 30.0) - 1.0 : taxa * e.diasAtraso / 30.0;
    e.juros = Centavos::deReais(base * fator);
    // The fine is a flat percentage of the amount, capped at 2% here again whatever the rule
    // holds; at 2% on R$100 it is R$2.00.
    e.multa = Centavos::deReais(base * std::min(regra.multaPercentual, 2.0) / 100.0);
    return e;
}

// Built once on first call. Each form carries the text written on the instalment and the text of
// its register row; the list order is the order DadosDe searches.
const QList<DadosDaForma> &FormasDeRecebimento()
{
    static const QList<DadosDaForma> formas = {
        {FormaRecebimento::Dinheiro, QStringLiteral("Dinheiro"), QStringLiteral("DINHEIRO"), QStringLiteral("Recebimento Crediario Dinheiro")},
        {FormaRecebimento::CartaoDebito, QStringLiteral("Cartão de Débito"), QStringLiteral("CARTAO DEBITO"),
         QStringLiteral("Recebimento Crediario Cartao Debito")},
        {FormaRecebimento::CartaoCredito, QStringLiteral("Cartão de Crédito"), QStringLiteral("CARTAO CREDITO"),
         QStringLiteral("Recebimento Crediario Cartao Credito")},
        {FormaRecebimento::Cheque, QStringLiteral("Cheque"), QStringLiteral("CHEQUE"), QStringLiteral("CHEQUE")},
        {FormaRecebimento::Pix, QStringLiteral("PIX / Transferência"), QStringLiteral("PIX"), QStringLiteral("BANCO")},
    };
    return formas;
}

// An unmatched form falls back to the first entry, Dinheiro.
const DadosDaForma &DadosDe(FormaRecebimento forma)
{
    for (const DadosDaForma &d : FormasDeRecebimento())
        if (d.forma == forma)
            return d;
    return FormasDeRecebimento().first();
}

// Greedy over the list order. A missing entry in encargos counts as no charges, since QList::value
// returns a default Encargos. The discount must lie between zero and the whole debt, and the
// payment must be positive and no more than the debt less the discount.
QList<PagamentoParcela> DistribuiPagamento(const QList<ParcelaReceber> &parcelas, const QList<Encargos> &encargos, Centavos valorPago,
                                           Centavos desconto)
{
    Centavos devido;
    for (int i = 0; i < parcelas.size(); ++i)
        devido += parcelas.at(i).valor + encargos.value(i).total();
    if (desconto < Centavos() || desconto > devido)
        throw RuleError(QStringLiteral("Desconto inválido !!!"));
    if (valorPago <= Centavos())
        throw RuleError(QStringLiteral("Informe um valor maior que zero !!!"));
    if (valorPago > devido - desconto)
        throw RuleError(QStringLiteral("O valor pago (R$ %1) é maior que o devido (R$ %2) !!!").arg(valorPago.texto(), (devido - desconto).texto()));
    QList<PagamentoParcela> pagamentos;
    Centavos restaPagar = valorPago, restaDesconto = desconto;
    // The discount is used up by the earliest instalments, each taking at most its own amount plus
    // charges; each instalment then takes the least of what remains paid and what it owes after
    // discount, and the loop stops once the payment runs out.
    for (int i = 0; i < parcelas.size() && restaPagar > Centavos(); ++i) {
        const ParcelaReceber &p = parcelas.at(i);
        const Centavos juros = encargos.value(i).total();
        const Centavos desc = std::min(restaDesconto, p.valor + juros);
        restaDesconto -= desc;
        const Centavos devidoDaParcela = p.valor + juros - desc;
        const Centavos pago = std::min(restaPagar, devidoDaParcela);
        // A part payment must leave something for the principal once interest is covered: with
        // instalments of R$100 (charges R$5) and R$80, paying R$130 settles the first with R$105
        // and gives R$25 to the second, but paying R$3 is refused because 3 − 5 leaves nothing.
        if (pago < devidoDaParcela && pago - juros + desc <= Centavos())
            throw RuleError(QStringLiteral("O valor pago não cobre os juros da parcela %1 (R$ %2) !!!").arg(rotuloDaParcela(p), juros.texto()));
        restaPagar -= pago;
        // Instalments reached after the money ran out are left out of the result.
        if (pago > Centavos())
            pagamentos.push_back({p.controle, pago, juros, desc});
    }
    return pagamentos;
}

ResultadoRecebimento RecebeParcelas(data::Connection &connection, const Recebimento &r, const QDateTime &agora)
{
    // These checks run before the transaction: every share must be positive, the money received
    // must cover the sum, and only cash may exceed it; R$150 received on R$130 owed in cash gives
    // R$20 change, by card it is refused.
    if (r.parcelas.isEmpty())
        throw RuleError(QStringLiteral("Escolha as parcelas a receber !!!"));
    Centavos devido;
    for (const PagamentoParcela &p : r.parcelas) {
        if (p.pago <= Centavos() || p.juros < Centavos() || p.desconto < Centavos())
            throw RuleError(QStringLiteral("Informe um valor maior que zero !!!"));
        devido += p.pago;
    }
    if (r.recebido < devido)
        throw RuleError(QStringLiteral("O valor recebido (R$ %1) é menor que o total a pagar (R$ %2) !!!").arg(r.recebido.texto(), devido.texto()));
    if (r.recebido > devido && r.forma != FormaRecebimento::Dinheiro)
        throw RuleError(QStringLiteral("Troco só em dinheiro: receba exatamente R$ %1 !!!").arg(devido.texto()));
    // The payment date defaults to today; the time is always the current one.
    const QDate data = r.data.isValid() ? r.data : agora.date();
    const QString hora = agora.time().toString(QStringLiteral("HH:mm:ss"));
    // The whole body runs as one transaction retried whole; any throw rolls it back, so a refusal
    // on the third instalment undoes the first two.
    return data::retryTransaction(connection, [&] {
        ResultadoRecebimento res;
        res.total = devido;
        res.troco = r.recebido - devido;
        // Keyed by sale number; std::map iterates in key order, which decides which sale's row
        // comes last and carries the change.
        std::map<QString, std::pair<Centavos, ParcelaReceber>> porVenda; // what each sale's cash row takes
        for (const PagamentoParcela &pg : r.parcelas) {
            const ParcelaReceber p = parcelaTravada(connection, pg.controle);
            // The state is judged on the payment date; a paid instalment is refused with its
            // payment date, an inactive one as refinanced.
            if (p.situacao(data) == ParcelaReceber::Situacao::Paga)
                throw RuleError(QStringLiteral("A parcela %1 já foi paga em %2 (outro terminal ?) !!!").arg(rotuloDaParcela(p), ui::formatDate(p.quitacao)));
            if (p.situacao(data) == ParcelaReceber::Situacao::Inativa)
                throw RuleError(QStringLiteral("A parcela %1 está inativa (refinanciada) !!!").arg(rotuloDaParcela(p)));
            const Centavos devidoDaParcela = p.valor + pg.juros - pg.desconto;
            if (pg.desconto > p.valor + pg.juros)
                throw RuleError(QStringLiteral("O desconto da parcela %1 é maior que o seu valor !!!").arg(rotuloDaParcela(p)));
            if (pg.pago > devidoDaParcela)
                throw RuleError(QStringLiteral("O valor pago da parcela %1 (R$ %2) é maior que o devido (R$ %3) !!!")
                                    .arg(rotuloDaParcela(p), pg.pago.texto(), devidoDaParcela.texto()));
            // Interest and discount settle first; the rest of the payment goes to the instalment.
            const Centavos principal = pg.pago - pg.juros + pg.desconto;
            if (principal <= Centavos())
                throw RuleError(QStringLiteral("O valor pago da parcela %1 não cobre os juros (R$ %2) !!!").arg(rotuloDaParcela(p), pg.juros.texto()));
            // Example: Valor 100, charges 5, discount 0, paid 60 gives principal 55 and a rest of
            // 45.
            const Centavos resto = p.valor - principal;
            // Guarded on the row still being open, not inactive and holding, in cents, the amount
            // read; otherwise nothing is updated. Valor is overwritten with the principal, so a
            // paid row holds only the part it settled.
            const int feitas = connection.executeCommand(
                QStringLiteral("UPDATE receber SET DataQuitacao = :dia, DataPago = :dia, Valor = :principal, TotalPg = :pago, Valorpg = :pago, "
                               "Juros = :juros, Desconto = :desconto, especie = :especie, Pago = 'S', Opcao = 'Quitado', usuario = :usuario, "
                               "hora = :hora WHERE Controle = :c AND DataQuitacao IS NULL AND dInativotLan IS NULL AND ROUND(Valor * 100) = :lido"),
                {{QStringLiteral("dia"), data},
                 {QStringLiteral("principal"), principal.reais()},
                 {QStringLiteral("pago"), pg.pago.reais()},
                 {QStringLiteral("juros"), pg.juros.reais()},
                 {QStringLiteral("desconto"), pg.desconto.reais()},
                 {QStringLiteral("especie"), DadosDe(r.forma).especie},
                 {QStringLiteral("usuario"), r.usuario.left(30)},
                 {QStringLiteral("hora"), hora},
                 {QStringLiteral("c"), p.controle},
                 {QStringLiteral("lido"), p.valor.valor()}});
            // No row changed means another desktop got there first; the throw rolls back this
            // whole payment.
            if (feitas == 0)
                throw RuleError(QStringLiteral("A parcela %1 já foi paga em outro terminal !!!").arg(rotuloDaParcela(p)));
            res.quitadas << p.controle;
            // An unpaid rest becomes a new open row copied from this one, labelled with "-R<n>"
            // and with Cont set to this Controle, which is how EstornaPagamento finds it.
            if (resto > Centavos())
                res.restantes << copiaParcela(connection, p.controle, controlesDerivado(connection, rotuloDaParcela(p), QStringLiteral("-R"), p.codigoNota),
                                              resto, QString::number(p.controle));
            // Sums what each sale received and keeps its last instalment, whose label and client
            // go on that sale's register row.
            auto &venda = porVenda[p.codigoNota];
            venda.first += pg.pago;
            venda.second = p;
        }
        // One money-in row per sale; only the last carries the change, both added to credito and
        // as troco, so the credits add up to the money handed over: sales of 60 and 70 with 150
        // received give 60, then 90 with troco 20.
        int n = 0;
        for (const auto &[nota, parte] : porVenda) {
            const bool ultima = ++n == int(porVenda.size());
            LancamentoCaixa l;
            l.es = QStringLiteral("E");
            l.especie = DadosDe(r.forma).especieDoCaixa;
            l.credito = (parte.first + (ultima ? res.troco : Centavos())).reais();
            l.troco = ultima ? res.troco.reais() : 0.0;
            l.codigoNota = nota;
            l.descricao = kDescricaoRecebimento + rotuloDaParcela(parte.second);
            l.condicao = DadosDe(r.forma).especie;
            l.codigoCliente = parte.second.codigoCliente;
            l.usuario = r.usuario;
            // Dated on the payment date at the current time, in the register named by numCaixa.
            res.linhasCaixa << LancaCaixa(connection, l, QDateTime(data, agora.time()), r.numCaixa);
        }
        return res;
    });
}

void EstornaPagamento(data::Connection &connection, int controle, const QString &usuario, const QString &numCaixa, const QDateTime &agora)
{
    // Locks the paid row; an unpaid one is refused.
    data::retryTransaction(connection, [&] {
        const ParcelaReceber p = parcelaTravada(connection, controle);
        if (!DataPreenchida(p.quitacao))
            throw RuleError(QStringLiteral("A parcela %1 não está paga !!!").arg(rotuloDaParcela(p)));
        // The open rest a part payment left goes back into the instalment.
        Centavos devolvido;
        // Rows created by a part payment of this instalment carry its Controle in Cont; they are
        // locked, and if any was already paid or refinanced the reversal is refused until that one
        // is undone.
        QSqlQuery resto = connection.execute(
            QStringLiteral("SELECT Controle, Valor, DataQuitacao, dInativotLan FROM receber WHERE Cont = :origem FOR UPDATE"),
            {{QStringLiteral("origem"), QString::number(controle)}});
        QList<int> restos;
        while (resto.next()) {
            if (DataPreenchida(resto.value(2).toDate()) || DataPreenchida(resto.value(3).toDate()))
                throw RuleError(QStringLiteral("O restante desta parcela já foi pago ou refinanciado: estorne-o primeiro !!!"));
            restos << resto.value(0).toInt();
            devolvido += Centavos::deReais(resto.value(1));
        }
        // The rest rows are deleted and their amounts added back, so a payment of 55 that left a
        // rest of 45 reopens the instalment at 100.
        for (int r : restos)
            connection.executeCommand(QStringLiteral("DELETE FROM receber WHERE Controle = :c"), {{QStringLiteral("c"), r}});
        // The DataQuitacao IS NOT NULL guard detects a reversal done on another desktop since the
        // read.
        const int feitas = connection.executeCommand(
            QStringLiteral("UPDATE receber SET Valor = :valor, DataQuitacao = NULL, DataPago = NULL, TotalPg = NULL, Valorpg = NULL, Juros = NULL, "
                           "Desconto = NULL, especie = NULL, Pago = 'N', Opcao = 'A Quitar', usuario = :usuario, hora = :hora "
                           "WHERE Controle = :c AND DataQuitacao IS NOT NULL"),
            {{QStringLiteral("valor"), (p.valor + devolvido).reais()},
             {QStringLiteral("usuario"), usuario.left(30)},
             {QStringLiteral("hora"), agora.time().toString(QStringLiteral("HH:mm:ss"))},
             {QStringLiteral("c"), controle}});
        if (feitas == 0)
            throw RuleError(QStringLiteral("O pagamento desta parcela já foi estornado em outro terminal !!!"));
        // Money goes out of the register only when something was paid, for TotalPg (interest in,
        // discount out), with the kind from especieDeSaida and dated now rather than on the
        // payment date.
        if (p.totalPago > Centavos()) {
            LancamentoCaixa l;
            l.es = QStringLiteral("S");
            l.especie = especieDeSaida(p.especie);
            l.debito = p.totalPago.reais();
            l.descricao = QStringLiteral("ESTORNO PARC. ") + rotuloDaParcela(p);
            l.codigoCliente = p.codigoCliente;
            l.usuario = usuario;
            LancaCaixa(connection, l, agora, numCaixa);
        }
    });
}

QList<int> RefinanciaParcelas(data::Connection &connection, const QList<int> &controles, const QVariant &codigoParcela,
                              const QDate &primeiroVencimento, const QString &usuario, const QDate &hoje)
{
    if (controles.isEmpty())
        throw RuleError(QStringLiteral("Escolha as parcelas a refinanciar !!!"));
    if (!primeiroVencimento.isValid())
        throw RuleError(QStringLiteral("Informe o primeiro vencimento !!!"));
    // The plan is read before the transaction: at least one instalment, and 30 days apart when
    // dias is not positive.
    QSqlQuery plano = connection.execute(QStringLiteral("SELECT Descparcela, Quantidade, dias FROM parcela WHERE CodigoParcela = :c"),
                                         {{QStringLiteral("c"), codigoParcela}});
    if (!plano.next())
        throw RuleError(QStringLiteral("Escolha a condição de pagamento do novo plano !!!"));
    const QString descricao = plano.value(0).toString();
    const int quantidade = std::max(1, plano.value(1).toInt());
    const int dias = plano.value(2).toInt() > 0 ? plano.value(2).toInt() : 30;
    return data::retryTransaction(connection, [&] {
        Centavos total;
        QVariant cliente;
        ParcelaReceber primeira;
        // Each row is locked and must be open or overdue; every row must belong to the client of
        // the first, which serves as template, Controle 0 meaning none chosen yet. Only Valor is
        // summed, with no interest or fine.
        for (int controle : controles) {
            const ParcelaReceber p = parcelaTravada(connection, controle);
            if (p.situacao(hoje) == ParcelaReceber::Situacao::Paga || p.situacao(hoje) == ParcelaReceber::Situacao::Inativa)
                throw RuleError(QStringLiteral("A parcela %1 não está em aberto !!!").arg(rotuloDaParcela(p)));
            if (primeira.controle == 0)
                primeira = p;
            else if (p.codigoCliente != cliente)
                throw RuleError(QStringLiteral("Refinancie as parcelas de um cliente por vez !!!"));
            cliente = p.codigoCliente;
            total += p.valor;
        }
        const QString obs = QStringLiteral("Refinanciada em %1 por %2 no plano %3").arg(ui::formatDate(hoje), usuario, descricao);
        // The old rows become inactive today with a remark naming the plan; a paid row is skipped
        // by the guard.
        for (int controle : controles)
            connection.executeCommand(QStringLiteral("UPDATE receber SET dInativotLan = :hoje, Obs = :obs WHERE Controle = :c AND DataQuitacao IS NULL"),
                                      {{QStringLiteral("hoje"), hoje}, {QStringLiteral("obs"), obs}, {QStringLiteral("c"), controle}});
        // New labels start from the sale number, or the first instalment's Controle when it has
        // none.
        const QString base = primeira.codigoNota.isEmpty() ? QString::number(primeira.controle) : primeira.codigoNota;
        // One suffix per refinancing of the sale: "R1", "R2"...
        QString sufixo;
        // Picks the first "R<n>" whose pattern "%/%R<n>" no row of the sale matches: a first
        // refinancing of sale 500 writes 500/1R1, 500/2R1, a second one R2.
        for (int n = 1;; ++n) {
            sufixo = QStringLiteral("R%1").arg(n);
            const QVariant existe = connection.scalar(
                QStringLiteral("SELECT 1 FROM receber WHERE CodigoNota <=> :nota AND Controles LIKE :padrao LIMIT 1"),
                {{QStringLiteral("nota"), primeira.codigoNota.isEmpty() ? QVariant() : QVariant(primeira.codigoNota)},
                 {QStringLiteral("padrao"), QStringLiteral("%/%1%2").arg(QLatin1String("%"), sufixo)}});
            if (!existe.isValid())
                break;
        }
        QList<int> novas;
        // The sum is split into quantidade parts by Centavos::partes; each new row copies the
        // first old one and then gets today's issue date, its own due date, condition and plan.
        // Three parts 30 days apart from 10 March fall on 10 March, 9 April and 9 May.
        const QList<Centavos> partes = total.partes(quantidade);
        for (int i = 0; i < quantidade; ++i) {
            const QString controlesNovo = QStringLiteral("%1/%2%3").arg(base.left(12)).arg(i + 1).arg(sufixo);
            const int nova = copiaParcela(connection, primeira.controle, controlesNovo, partes.at(i), {});
            connection.executeCommand(
                QStringLiteral("UPDATE receber SET DataEmissao = :hoje, DataVenc = :venc, Condicao = :condicao, CodigoParcela = :plano, "
                               "DescParcela = :descricao, Total = :total, Obs = :obs, usuario = :usuario WHERE Controle = :c"),
                {{QStringLiteral("hoje"), hoje},
                 {QStringLiteral("venc"), primeiroVencimento.addDays(qint64(i) * dias)},
                 {QStringLiteral("condicao"), QStringLiteral("%1a PARCELA").arg(i + 1)},
                 {QStringLiteral("plano"), codigoParcela},
                 {QStringLiteral("descricao"), descricao.left(50)},
                 {QStringLiteral("total"), total.reais()},
                 {QStringLiteral("obs"), QStringLiteral("Refinanciamento de %1 parcela(s) em %2").arg(controles.size()).arg(ui::formatDate(hoje))},
                 {QStringLiteral("usuario"), usuario.left(30)},
                 {QStringLiteral("c"), nova}});
            novas << nova;
        }
        return novas;
    });
}

// A 40-column slip that rereads each settled row, skipping any gone, so it prints the stored
// amounts; the rests of part payments are not listed. Client, date and form come from the first
// row.
textprint::TextDocument ReciboDePagamento(data::Connection &connection, const ResultadoRecebimento &resultado, const QString &nomeLoja)
{
    using textprint::Style;
    textprint::TextDocument doc(40, 0, 12);
    int linha = 1;
    doc.centered(linha++, 20, nomeLoja.left(40));
    doc.centered(linha++, 20, QStringLiteral("RECIBO DE PAGAMENTO"), Style::DoubleWidth);
    doc.rule(linha++, QLatin1Char('-'));
    QList<ParcelaReceber> pagas;
    for (int controle : resultado.quitadas) {
        QSqlQuery q = connection.execute(QStringLiteral("SELECT %1 FROM receber r WHERE r.Controle = :c").arg(kColunasParcela),
                                         {{QStringLiteral("c"), controle}});
        if (q.next())
            pagas << parcelaDaLinha(q);
    }
    if (!pagas.isEmpty()) {
        doc.text(linha++, 1, QStringLiteral("Cliente: %1 %2").arg(pagas.first().codigoCliente.toString(), pagas.first().nome).left(40));
        doc.text(linha++, 1, QStringLiteral("Data: %1  Forma: %2").arg(ui::formatDate(pagas.first().quitacao), pagas.first().especie));
    }
    doc.rule(linha++, QLatin1Char('-'));
    doc.text(linha++, 1, QStringLiteral("Parcela      Venc.    Juros Desc.  Pago"));
    for (const ParcelaReceber &p : pagas) {
        doc.field(linha, 1, 12, rotuloDaParcela(p));
        doc.text(linha, 14, p.vencimento.toString(QStringLiteral("dd/MM/yy")));
        doc.number(linha, 23, p.juros.reais(), QStringLiteral("##0.00"));
        doc.number(linha, 29, p.desconto.reais(), QStringLiteral("##0.00"));
        doc.number(linha, 32, p.totalPago.reais(), QStringLiteral("#,##0.00"));
        ++linha;
    }
    doc.rule(linha++, QLatin1Char('-'));
    doc.text(linha, 1, QStringLiteral("TOTAL PAGO"));
    doc.number(linha++, 30, resultado.total.reais(), QStringLiteral("##,##0.00"));
    if (resultado.troco > Centavos()) {
        doc.text(linha, 1, QStringLiteral("TROCO"));
        doc.number(linha++, 30, resultado.troco.reais(), QStringLiteral("##,##0.00"));
    }
    // What the client still owes on the sales paid.
    if (!pagas.isEmpty()) {
        Centavos aberto;
        int quantas = 0;
        // Counts every open, active row of the client across all sales, including any rest this
        // payment just created.
        QSqlQuery q = connection.execute(QStringLiteral("SELECT COUNT(*), SUM(Valor) FROM receber WHERE CodigoCliente <=> :cliente "
                                                        "AND DataQuitacao IS NULL AND dInativotLan IS NULL"),
                                         {{QStringLiteral("cliente"), pagas.first().codigoCliente}});
        if (q.next()) {
            quantas = q.value(0).toInt();
            aberto = Centavos::deReais(q.value(1));
        }
        doc.text(linha, 1, QStringLiteral("EM ABERTO: %1 parcela(s)").arg(quantas));
        doc.number(linha++, 30, aberto.reais(), QStringLiteral("##,##0.00"));
    }
    // Two blank lines leave room above the signature rule.
    linha += 2;
    doc.rule(linha++, QLatin1Char('_'), 5, 32);
    doc.centered(linha, 20, QStringLiteral("Assinatura"));
    return doc;
}

textprint::TextDocument CarneDaVenda(data::Connection &connection, const QString &codigoNota, const QString &nomeLoja)
{
    // Every active row of the sale except 'ENTRADA', paid ones included, in due-date order; a sale
    // with none is refused.
    QSqlQuery q = connection.execute(QStringLiteral("SELECT %1 FROM receber r WHERE r.CodigoNota = :nota AND r.dInativotLan IS NULL "
                                                    "AND r.Condicao <> 'ENTRADA' ORDER BY r.DataVenc, r.Controle")
                                         .arg(kColunasParcela),
                                     {{QStringLiteral("nota"), codigoNota.trimmed()}});
    QList<ParcelaReceber> parcelas;
    while (q.next())
        parcelas << parcelaDaLinha(q);
    if (parcelas.isEmpty())
        throw RuleError(QStringLiteral("A venda %1 não tem parcelas a receber !!!").arg(codigoNota));
    // Each slip: the client's part (left) and the store's counterfoil (right), 11 lines.
    constexpr int kLinhas = 11;
    textprint::TextDocument doc(80, 0, 12);
    int linha = 1;
    const int total = int(parcelas.size());
    for (int i = 0; i < total; ++i) {
        const ParcelaReceber &p = parcelas.at(i);
        const QString nN = QStringLiteral("%1/%2").arg(i + 1).arg(total);
        doc.text(linha, 1, nomeLoja.left(44));
        doc.text(linha, 48, QStringLiteral("CANHOTO DA LOJA"));
        doc.text(linha + 1, 1, QStringLiteral("CARNE DE PAGAMENTO  Parcela %1").arg(nN));
        doc.text(linha + 1, 48, QStringLiteral("Parcela %1").arg(nN));
        doc.text(linha + 2, 1, QStringLiteral("Cliente: %1").arg(p.nome).left(44));
        doc.text(linha + 2, 48, p.nome.left(32));
        doc.text(linha + 3, 1, QStringLiteral("Venda Nº %1   Cód. Cliente %2").arg(p.codigoNota, p.codigoCliente.toString()).left(44));
        doc.text(linha + 3, 48, QStringLiteral("Venda Nº %1").arg(p.codigoNota));
        doc.text(linha + 4, 1, QStringLiteral("Vencimento: %1").arg(ui::formatDate(p.vencimento)));
        doc.text(linha + 4, 48, QStringLiteral("Venc.: %1").arg(ui::formatDate(p.vencimento)));
        doc.text(linha + 5, 1, QStringLiteral("Valor R$"));
        doc.number(linha + 5, 12, p.valor.reais(), QStringLiteral("###,##0.00"));
        doc.text(linha + 5, 48, QStringLiteral("Valor R$"));
        doc.number(linha + 5, 57, p.valor.reais(), QStringLiteral("###,##0.00"));
        doc.text(linha + 6, 1, QStringLiteral("Após o vencimento: juros e multa."));
        doc.text(linha + 7, 1, QStringLiteral("Pago em ___/___/______"));
        doc.text(linha + 7, 48, QStringLiteral("Pago em ___/___/______"));
        doc.rule(linha + 9, QLatin1Char('-'));
        linha += kLinhas;
    }
    return doc;
}

// Open, active rows due on or before :vencimento, grouped by client.
QString SqlDasParcelasEmAberto()
{
    return QStringLiteral("SELECT Controle, Nome, CodigoCliente, CodigoNota, Controles, DataEmissao, DataVenc, Valor FROM receber "
                          "WHERE DataQuitacao IS NULL AND dInativotLan IS NULL AND DataVenc <= :vencimento "
                          "ORDER BY Nome, CodigoCliente, DataVenc, Controle");
}

// Rows paid between :inicio and :fim inclusive, ordered by kind; a NULL Condicao counts as not
// 'ENTRADA'.
QString SqlDosRecebimentosDoPeriodo()
{
    return QStringLiteral("SELECT Controle, especie, DataQuitacao, Nome, CodigoNota, Controles, Valor, Juros, Desconto, TotalPg FROM receber "
                          "WHERE DataQuitacao >= :inicio AND DataQuitacao <= :fim AND COALESCE(Condicao, '') <> 'ENTRADA' "
                          "ORDER BY especie, DataQuitacao, Controle");
}

// Every row of the client, paid and inactive ones included, by due date.
QString SqlDoExtratoDoCliente()
{
    return QStringLiteral("SELECT Controle, CodigoNota, Controles, DataEmissao, DataVenc, DataQuitacao, dInativotLan, Valor, Juros, Desconto, "
                          "TotalPg, especie FROM receber WHERE CodigoCliente = :cliente ORDER BY DataVenc, Controle");
}
