/*
 * Implements the time clock's rules: taking a mark for a typed password, grouping marks into days
 * with their worked minutes, formatting the total, and filling the pontocontadortemp day sheet.
 * BatePonto runs the locked count-and-insert through data::retryTransaction. PreencheFolhaDePonto
 * reads one employee's marks, turns them into days with DiasDasMarcas, and rewrites the scratch
 * table under its guard. TextoDoTotal sums the minutes of the days these functions return.
 */
#include "timeclock/Ponto.h"
#include "platform/core/Errors.h"
#include "platform/data/Retry.h"
#include "platform/data/ScratchLock.h"
#include <QSqlQuery>

// One attempt at a mark, in one transaction. The employee rows matching the password are locked
// first, so a second desktop with the same password waits here until this one commits, and only
// then counts. The checks run in a fixed order: blank, then four marks already on that date for
// that password, then not exactly one employee. Every refusal throws before the insert, so a
// refused attempt stores nothing.
static MarcaPonto tentaBaterPonto(data::Connection &connection, const QString &senhaDigitada, const QDateTime &agora)
{
    // Marks are stored and counted by the trimmed password, so " 3333" and "3333" count together.
    const QString senha = senhaDigitada.trimmed();
    if (senhaDigitada.isEmpty())
        throw RuleError(QStringLiteral("Senha do Funcionario em Branco !!!"));
    const QDate data = agora.date();
    // Milliseconds are dropped so the stored hour is whole seconds; 08:03:05.789 becomes 08:03:05.
    const QTime hora = QTime(agora.time().hour(), agora.time().minute(), agora.time().second());
    data::Transaction transacao(connection);
    // The employee rows of the password stay locked until the mark is stored.
    QSqlQuery f = connection.execute(
        QStringLiteral("SELECT CodigoFuncionario, NomeFuncionario, Foto FROM funcionario WHERE senha = :senha FOR UPDATE"),
        {{QStringLiteral("senha"), senha}});
    QList<MarcaPonto> funcionarios;
    while (f.next())
        funcionarios.push_back({f.value(0).toDouble(), f.value(1).toString(), data, hora, f.value(2).toByteArray()});
    // The count is by date and password, not by employee code, so marks written without a password
    // are not counted.
    const int marcas = connection
                           .scalar(QStringLiteral("SELECT COUNT(*) FROM ponto WHERE data = :data AND senha = :senha"),
                                   {{QStringLiteral("data"), data}, {QStringLiteral("senha"), senha}})
                           .toInt();
    if (marcas >= 4)
        throw RuleError(QStringLiteral("Este Funcionario já tem 04 Registros Apontados, Nesta Data !!!"));
    // No match and two or more employees sharing the password both give this same message.
    if (funcionarios.size() != 1)
        throw RuleError(QStringLiteral("Senha do Funcionario não encontrada !!!"));
    const MarcaPonto &m = funcionarios.first();
    // An empty photo is stored as a typed null byte array, and the name is cut to 50 characters.
    connection.execute(QStringLiteral("INSERT INTO ponto (codigofuncionario, nomefuncionario, foto, data, hora, c, senha) "
                                      "VALUES (:codigo, :nome, :foto, :data, :hora, 1, :senha)"),
                       {{QStringLiteral("codigo"), m.codigoFuncionario},
                        {QStringLiteral("nome"), m.nome.left(50)},
                        {QStringLiteral("foto"), m.foto.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(m.foto)},
                        {QStringLiteral("data"), data},
                        {QStringLiteral("hora"), hora},
                        {QStringLiteral("senha"), senha}});
    transacao.commit();
    return m;
}

// Each retry calls tentaBaterPonto in full, so the lock, the count and the insert are redone
// together and a count from a failed try is never reused.
MarcaPonto BatePonto(data::Connection &connection, const QString &senhaDigitada, const QDateTime &agora)
{
    return data::retryTransaction(connection, [&] { return tentaBaterPonto(connection, senhaDigitada, agora); });
}

// Expects input sorted by date. A new day starts whenever the date differs from the previous
// mark's, so an unsorted list repeats dates. The minutes are recomputed after each placed mark:
// with two or three marks only t0 to t1 counts, and with four, t2 to t3 is added.
QList<DiaPonto> DiasDasMarcas(const QList<QPair<QDate, QTime>> &marcas)
{
    QList<DiaPonto> dias;
    // An invalid hour or midnight counts as no mark, so the pair it ends adds nothing.
    auto ausente = [](const QTime &t) { return !t.isValid() || t == QTime(0, 0); };
    // Gives whole minutes of the absolute difference, truncated: 08:00:05 to 12:00:00 is 14395
    // seconds, so 239 minutes.
    auto minutosEntre = [](const QTime &a, const QTime &b) { return std::abs(a.secsTo(b)) / 60; };
    for (const auto &[data, hora] : marcas) {
        if (dias.isEmpty() || dias.last().data != data)
            dias.push_back({data, {}, 0});
        DiaPonto &dia = dias.last();
        if (dia.marcas.size() >= 4)
            continue; // a fifth mark is listed elsewhere, never placed
        dia.marcas << hora;
        const QTime t0 = dia.marcas.value(0), t1 = dia.marcas.value(1), t2 = dia.marcas.value(2), t3 = dia.marcas.value(3);
        int m = 0;
        // For example, 13:30 and 18:00 as the third and fourth marks add 270 to the 240 of
        // 08:00-12:00, giving 510.
        if (dia.marcas.size() > 1 && !ausente(t1))
            m = minutosEntre(t0, t1);
        if (dia.marcas.size() > 3 && !ausente(t3))
            m += minutosEntre(t2, t3);
        dia.minutos = m;
    }
    return dias;
}

// An empty list gives an empty string, not 00:00:00; days that all have zero minutes give
// 00:00:00.
QString TextoDoTotal(const QList<DiaPonto> &dias)
{
    if (dias.isEmpty())
        return {};
    int minutos = 0;
    for (const DiaPonto &d : dias)
        minutos += d.minutos;
    // Hours are padded to two digits but never wrapped, so 2490 minutes gives 41:30:00. The
    // seconds are always 00.
    return QStringLiteral("%1:%2:00").arg(minutos / 60, 2, 10, QLatin1Char('0')).arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

// The marks are read before the guard and the transaction are taken. The scratch table is then
// emptied in full and refilled with one row per day. When the period has no marks, the table is
// left empty and an empty list is returned.
QList<DiaPonto> PreencheFolhaDePonto(data::Connection &connection, double codigoFuncionario, const QString &nome, const QDate &inicial,
                                     const QDate &final, bool withId)
{
    QList<QPair<QDate, QTime>> marcas;
    // withId adds id as the last sort key, so two marks with the same date and hour are ordered by
    // id.
    QSqlQuery q = connection.execute(QStringLiteral("SELECT data, hora FROM ponto WHERE data >= :inicial AND data <= :final "
                                                    "AND codigofuncionario = :codigo ORDER BY data, hora%1")
                                         .arg(withId ? QStringLiteral(", id") : QString()),
                                     {{QStringLiteral("inicial"), inicial}, {QStringLiteral("final"), final}, {QStringLiteral("codigo"), codigoFuncionario}});
    while (q.next())
        marcas.push_back({q.value(0).toDate(), q.value(1).toTime()});
    const QList<DiaPonto> dias = DiasDasMarcas(marcas);

    // Declared before the transaction, so it covers the delete, the inserts and the commit, and it
    // is released only after the transaction object is destroyed.
    data::ScratchLock guarda(connection, QStringLiteral("pontocontadortemp"));
    data::Transaction transacao(connection);
    // Removes every row, for all employees, not only this employee's rows.
    connection.execute(QStringLiteral("DELETE FROM pontocontadortemp"));
    for (const DiaPonto &d : dias) {
        // A QTime cannot pass 24 hours, so the stored total wraps: 1500 minutes (25 h) becomes
        // 01:00. TextoDoTotal works from the minutes and does not wrap.
        QVariantMap p = {{QStringLiteral("codigo"), codigoFuncionario},
                         {QStringLiteral("nome"), nome.left(50)},
                         {QStringLiteral("data"), d.data},
                         {QStringLiteral("total"), QTime(d.minutos / 60 % 24, d.minutos % 60)},
                         {QStringLiteral("c"), d.marcas.size()}};
        // h0 to h3 fill hora, hora01, hora02 and hora03. Missing marks become null times, so a day
        // with two marks leaves hora02 and hora03 empty.
        const char *colunas[] = {"h0", "h1", "h2", "h3"};
        for (int i = 0; i < 4; ++i)
            p.insert(QLatin1String(colunas[i]), i < d.marcas.size() ? QVariant(d.marcas.at(i)) : QVariant(QMetaType::fromType<QTime>()));
        connection.execute(QStringLiteral("INSERT INTO pontocontadortemp (codigofuncionario, nomefuncionario, data, hora, hora01, hora02, hora03, "
                                          "totalhoras, c) VALUES (:codigo, :nome, :data, :h0, :h1, :h2, :h3, :total, :c)"),
                           p);
    }
    transacao.commit();
    return dias;
}
