/*
 * Generates the month's fixed payables. GeraContasFixas claims the month in the store database,
 * reads every supplier with a fixed amount and a due day from the main database, and writes one
 * pagar row per supplier inside a main-database transaction. The main transaction commits before
 * the store one, so the claim stays held until the payables are in. dueDate turns a supplier's
 * due-day text into a date within the month.
 */
#include "finance/ContasFixas.h"
#include "common/Filial.h"
#include "common/Funcoes.h"
#include "platform/core/Errors.h"

namespace {

// The supplier's due day in the month; a day the month does not have falls on
// its last day, so that no supplier is skipped.
QDate dueDate(const QString &diavenc, const QDate &firstDay, const QString &supplier)
{
    bool ok = false;
    const int day = diavenc.trimmed().toInt(&ok);
    // Non-numeric text or a day outside 1..31 stops the whole generation with an error naming the
    // supplier; the throw comes before either commit().
    if (!ok || day < 1 || day > 31)
        throw RuleError(QStringLiteral("Dia de vencimento \"%1\" inválido no fornecedor %2").arg(diavenc, supplier), QStringLiteral("ERRO"));
    // The day is capped at the month's length: day 31 in a 30-day month gives the 30th, and day 30
    // in a 28-day February gives the 28th.
    return QDate(firstDay.year(), firstDay.month(), std::min(day, firstDay.daysInMonth()));
}

struct Fornecedor
{
    QVariant codigo, nome, codigoGerencial, gerencial;
    double valor;
    QString diavenc;
};

} // namespace

int GeraContasFixas(data::Connection &principal, data::Connection &loja, const QDate &primeiroDiaDoMes, const QString &maquina)
{
    // The store transaction holds the claim until the payables are committed;
    // another desktop's claim of the same month waits on it, then finds it taken.
    data::Transaction storeWork(loja);
    // INSERT IGNORE against lancapagarfixa's unique date returns 1 when this desktop takes the
    // month and 0 when it is already claimed.
    const int claimed = loja.executeCommand(QStringLiteral("INSERT IGNORE INTO lancapagarfixa (data, hora, usuario) "
                                                           "VALUES (:data, :hora, :usuario)"),
                                            {{QStringLiteral("data"), primeiroDiaDoMes},
                                             {QStringLiteral("hora"), HoraAtual()},
                                             {QStringLiteral("usuario"), maquina}});
    // Already claimed: nothing is read or written and 0 is returned.
    if (claimed == 0)
        return 0;

    const Filial filial = PrimeiraFilial(principal);
    const QVariant codigoFilial = filial.codigo;
    const QString nomeFilial = filial.nome;
    QList<Fornecedor> fornecedores;
    {
        // Only suppliers with a non-zero amount and a non-blank due day, read in full before the
        // main transaction starts.
        QSqlQuery q = principal.execute(QStringLiteral("SELECT CodigoFornecedor, Nome, codigogerencial, gerencial, valor, diavenc "
                                                       "FROM fornecedor WHERE valor <> 0 AND TRIM(diavenc) <> '' "
                                                       "ORDER BY CodigoFornecedor"));
        while (q.next())
            fornecedores.push_back({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4).toDouble(), q.value(5).toString()});
    }

    // The payables go to the main connection in their own transaction, separate from the store one
    // holding the claim.
    data::Transaction mainWork(principal);
    // Saved empty first for its Controle, then completed: two statements per
    // payable, each prepared once.
    data::PreparedStatement inclui(principal, QStringLiteral("INSERT INTO pagar () VALUES ()"));
    data::PreparedStatement completa(
        principal, QStringLiteral("UPDATE pagar SET Nota = :nota, Codigofilial = :codigofilial, filial = :filial, "
                                  "nomefilial = :filial, CodigoFornecedor = :fornecedor, Nome = :nome, nomefornecedor = :nome, "
                                  "codigogerencial = :codigogerencial, gerencial = :gerencial, gerenial = :gerencial, "
                                  "codigotipo = 2, tipo = 'FIXA', parcelas = 1, condicao = '1ª PARCELA', "
                                  "Obs = 'LANÇAMENTO AUTOMATICO', pago = 'N', Dataemissao = :emissao, Valor = :valor, "
                                  "Datavenc = :vencimento, horalanc = :hora WHERE Controle = :controle"));
    int written = 0;
    for (const Fornecedor &f : std::as_const(fornecedores)) {
        // The due date is computed before the empty row is inserted, so a bad due day throws
        // before that supplier's row exists.
        const QDate vencimento = dueDate(f.diavenc, primeiroDiaDoMes, f.nome.toString());
        inclui.run({});
        const QVariant controle = inclui.lastInsertId();
        // Nota is the new Controle followed by "/1" (Controle 512 gives "512/1"); the issue date
        // is the month's first day, and the supplier's name fills both name columns.
        completa.run({{QStringLiteral("nota"), controle.toString() + QStringLiteral("/1")},
                      {QStringLiteral("codigofilial"), codigoFilial},
                      {QStringLiteral("filial"), nomeFilial},
                      {QStringLiteral("fornecedor"), f.codigo},
                      {QStringLiteral("nome"), f.nome},
                      {QStringLiteral("codigogerencial"), f.codigoGerencial},
                      {QStringLiteral("gerencial"), f.gerencial},
                      {QStringLiteral("emissao"), primeiroDiaDoMes},
                      {QStringLiteral("valor"), f.valor},
                      {QStringLiteral("vencimento"), vencimento},
                      {QStringLiteral("hora"), HoraAtual()},
                      {QStringLiteral("controle"), controle}});
        ++written;
    }
    // Main first, then the claim: the claim is released only after the payables are committed.
    mainWork.commit();
    storeWork.commit();
    return written;
}
