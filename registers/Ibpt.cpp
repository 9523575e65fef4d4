/*
 * Imports a state's IBPT tax table from CSV files in a folder into the ibpt table and reads rates
 * back for a product. ArquivoIbptDoEstado picks the state's file with the highest version, read
 * from its first data line. ImportaIbpt compares that version with ibptversao and checks every
 * line. It then replaces the state's rows in batches and records the new version, all in one
 * retried transaction. AliquotasDoNcm looks up an NCM's rates, choosing the federal rate by the
 * CST's origin digit.
 */
#include "registers/Ibpt.h"
#include "platform/core/Errors.h"
#include "platform/data/Retry.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>

namespace {

// A line needs at least 13 semicolon-separated columns; any beyond those are ignored.
constexpr int kColunasIbpt = 13;
// Rows per multi-row INSERT, so a large table goes in a few statements of bounded size, with
// progress reported after each.
constexpr int kLote = 500;

// One parsed CSV line, fields in the file's column order.
struct LinhaIbpt
{
    QString codigo, ex, tipo, descricao;
    double nacional = 0, importado = 0, estadual = 0, municipal = 0;
    QDate inicio, fim;
    QString chave, versao, fonte;
};

QDate dataIbpt(const QString &texto)
{
    // Tries dd/MM/yyyy, then yyyy-MM-dd; text matching neither gives an invalid QDate, which makes
    // linhaIbpt refuse the line.
    for (const char *formato : {"dd/MM/yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(texto.trimmed(), QLatin1String(formato));
        if (d.isValid())
            return d;
    }
    return {};
}

bool numeroIbpt(const QString &texto, double *valor)
{
    QString t = texto.trimmed();
    // A decimal comma is accepted, so "4,5" reads as 4.5; values below 0 or above 100 are refused.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    *valor = t.toDouble(&ok);
    return ok && *valor >= 0 && *valor <= 100;
}

std::optional<LinhaIbpt> linhaIbpt(const QString &texto)
{
    const QStringList c = texto.split(QLatin1Char(';'));
    if (c.size() < kColunasIbpt)
        return std::nullopt;
    LinhaIbpt l;
    l.codigo = c.at(0).trimmed();
    l.ex = c.at(1).trimmed();
    l.tipo = c.at(2).trimmed();
    l.descricao = c.at(3).trimmed();
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,10}$"));
    // The code must be 1 to 10 digits, ex at most 3 characters and tipo one digit.
    if (!digitos.match(l.codigo).hasMatch() || l.ex.size() > 3 || l.tipo.size() != 1 || !l.tipo.at(0).isDigit())
        return std::nullopt;
    if (!numeroIbpt(c.at(4), &l.nacional) || !numeroIbpt(c.at(5), &l.importado) || !numeroIbpt(c.at(6), &l.estadual)
        || !numeroIbpt(c.at(7), &l.municipal))
        return std::nullopt;
    l.inicio = dataIbpt(c.at(8));
    l.fim = dataIbpt(c.at(9));
    l.chave = c.at(10).trimmed();
    l.versao = c.at(11).trimmed();
    l.fonte = c.at(12).trimmed();
    // Both dates must parse, the end may not come before the start, and a version is required.
    if (!l.inicio.isValid() || !l.fim.isValid() || l.fim < l.inicio || l.versao.isEmpty())
        return std::nullopt;
    return l;
}

// The file's lines after the header, as Latin-1 text.
QStringList linhasDoArquivo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw RuleError(QStringLiteral("O arquivo %1 não pôde ser lido: %2").arg(caminho, f.errorString()));
    // Split on '\n' with any '\r' chopped, so Unix and Windows line ends both work; trailing blank
    // lines go before the first line is dropped.
    QStringList linhas = QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'));
    for (QString &l : linhas)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    while (!linhas.isEmpty() && linhas.last().trimmed().isEmpty())
        linhas.removeLast();
    if (!linhas.isEmpty())
        linhas.removeFirst(); // the header
    return linhas;
}

} // namespace

int ComparaVersoesIbpt(const QString &a, const QString &b)
{
    // Dotted versions are compared part by part: numeric parts as numbers, others as
    // case-insensitive text, and a missing part is empty. "1.10" beats "1.9" since 10 > 9, and
    // "1.0" beats "1" because "0" sorts after "".
    const QStringList pa = a.trimmed().split(QLatin1Char('.'));
    const QStringList pb = b.trimmed().split(QLatin1Char('.'));
    for (qsizetype i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        const QString x = i < pa.size() ? pa.at(i) : QString();
        const QString y = i < pb.size() ? pb.at(i) : QString();
        bool nx = false, ny = false;
        const qlonglong vx = x.toLongLong(&nx), vy = y.toLongLong(&ny);
        const int c = nx && ny ? (vx < vy ? -1 : vx > vy ? 1 : 0) : x.compare(y, Qt::CaseInsensitive);
        if (c != 0)
            return c < 0 ? -1 : 1;
    }
    return 0;
}

std::optional<ArquivoIbpt> ArquivoIbptDoEstado(const QString &pasta, const QString &uf)
{
    // The state code must follow "ibptax" anywhere in the name, in any case, so
    // "TabelaIBPTaxSP.csv" matches for SP.
    const QRegularExpression nome(QStringLiteral("ibptax%1").arg(QRegularExpression::escape(uf.toLower())), QRegularExpression::CaseInsensitiveOption);
    std::optional<ArquivoIbpt> melhor;
    const QFileInfoList arquivos = QDir(pasta).entryInfoList({QStringLiteral("*.csv"), QStringLiteral("*.CSV")}, QDir::Files);
    for (const QFileInfo &info : arquivos) {
        if (!nome.match(info.fileName()).hasMatch())
            continue;
        QFile f(info.absoluteFilePath());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        f.readLine(); // the header
        // Only the first data line is parsed to learn version and validity; files that cannot be
        // opened or whose first line is invalid are skipped.
        const std::optional<LinhaIbpt> primeira = linhaIbpt(QString::fromLatin1(f.readLine()).trimmed());
        if (!primeira)
            continue;
        ArquivoIbpt a{info.absoluteFilePath(), uf.toUpper(), primeira->versao, primeira->inicio, primeira->fim, 0};
        // The highest version wins; on a tie the file listed first is kept.
        if (!melhor || ComparaVersoesIbpt(a.versao, melhor->versao) > 0)
            melhor = a;
    }
    return melhor;
}

std::optional<VersaoIbpt> VersaoIbptGravada(data::Connection &connection, const QString &uf)
{
    QSqlQuery q = connection.execute(QStringLiteral("SELECT versao, vigenciafim FROM ibptversao WHERE uf = :uf"), {{QStringLiteral("uf"), uf.toUpper()}});
    if (!q.next())
        return std::nullopt;
    return VersaoIbpt{q.value(0).toString(), q.value(1).toDate()};
}

ResultadoIbpt ImportaIbpt(data::Connection &connection, const QString &pasta, const QString &uf, const QDate &hoje,
                          const std::function<void(int, int)> &progresso)
{
    ResultadoIbpt r;
    const std::optional<VersaoIbpt> gravada = VersaoIbptGravada(connection, uf);
    if (gravada) {
        r.versaoAnterior = gravada->versao;
        r.vigenciaFim = gravada->vigenciaFim;
    }
    const std::optional<ArquivoIbpt> arquivo = ArquivoIbptDoEstado(pasta, uf);
    // With no file, the result only reports whether the stored table has expired; situacao keeps
    // its initial value.
    if (!arquivo) {
        r.vencida = gravada && gravada->vigenciaFim.isValid() && hoje > gravada->vigenciaFim;
        return r;
    }
    r.arquivo = *arquivo;
    if (gravada && ComparaVersoesIbpt(arquivo->versao, gravada->versao) <= 0) {
        r.situacao = ResultadoIbpt::Situacao::JaAtualizada;
        r.vencida = gravada->vigenciaFim.isValid() && hoje > gravada->vigenciaFim;
        return r;
    }
    // Every line checked before anything is written.
    const QStringList textos = linhasDoArquivo(arquivo->caminho);
    QList<LinhaIbpt> linhas;
    QStringList ruins;
    for (qsizetype i = 0; i < textos.size(); ++i) {
        const std::optional<LinhaIbpt> l = linhaIbpt(textos.at(i));
        // A line whose version differs from the file's first line is refused too, so one file
        // cannot mix versions.
        if (!l || l->versao != arquivo->versao)
            ruins << QString::number(i + 2); // the file's line number, the header being line 1
        else
            linhas << *l;
    }
    // One bad line refuses the whole file; at most 20 line numbers are listed, then "...".
    if (!ruins.isEmpty())
        throw RuleError(QStringLiteral("Tabela IBPT %1 recusada: linha(s) inválida(s) %2. Nada foi importado.")
                            .arg(QFileInfo(arquivo->caminho).fileName(), (ruins.size() > 20 ? ruins.mid(0, 20) << QStringLiteral("...") : ruins)
                                                                              .join(QStringLiteral(", "))));
    if (linhas.isEmpty())
        throw RuleError(QStringLiteral("Tabela IBPT %1 sem linhas: nada foi importado.").arg(QFileInfo(arquivo->caminho).fileName()));
    r.arquivo.linhas = int(linhas.size());
    // Delete, inserts and version record run together in one transaction through retryTransaction,
    // so the state's rows are replaced as a whole or left as they were.
    data::retryTransaction(connection, [&] {
        // The state's version read again under its lock: another run may have imported it meanwhile.
        const QVariant atual =
            connection.scalar(QStringLiteral("SELECT versao FROM ibptversao WHERE uf = :uf FOR UPDATE"), {{QStringLiteral("uf"), r.arquivo.uf}});
        // If another run stored this version or a newer one in the meantime, nothing is written
        // and the result is JaAtualizada.
        if (atual.isValid() && ComparaVersoesIbpt(r.arquivo.versao, atual.toString()) <= 0) {
            r.situacao = ResultadoIbpt::Situacao::JaAtualizada;
            return;
        }
        connection.execute(QStringLiteral("DELETE FROM ibpt WHERE uf = :uf"), {{QStringLiteral("uf"), r.arquivo.uf}});
        for (qsizetype i = 0; i < linhas.size(); i += kLote) {
            QStringList valores;
            QVariantMap p{{QStringLiteral("uf"), r.arquivo.uf}};
            for (qsizetype j = i; j < std::min(linhas.size(), i + kLote); ++j) {
                const LinhaIbpt &l = linhas.at(j);
                const QString n = QString::number(j - i);
                // Placeholders carry the row's index within the batch, so the third row uses :c2,
                // :x2 and so on, while :uf is shared by every row.
                valores << QStringLiteral("(:uf, :c%1, :x%1, :t%1, :d%1, :n%1, :i%1, :e%1, :m%1, :vi%1, :vf%1, :ch%1, :v%1, :f%1)").arg(n);
                p.insert(QStringLiteral("c") + n, l.codigo);
                p.insert(QStringLiteral("x") + n, l.ex.isEmpty() ? QStringLiteral("") : l.ex); // never NULL: part of the key
                p.insert(QStringLiteral("t") + n, l.tipo);
                // Text is cut to 255 (description), 10 (chave, versao) and 40 (fonte) characters
                // before binding.
                p.insert(QStringLiteral("d") + n, l.descricao.left(255));
                p.insert(QStringLiteral("n") + n, l.nacional);
                p.insert(QStringLiteral("i") + n, l.importado);
                p.insert(QStringLiteral("e") + n, l.estadual);
                p.insert(QStringLiteral("m") + n, l.municipal);
                p.insert(QStringLiteral("vi") + n, l.inicio);
                p.insert(QStringLiteral("vf") + n, l.fim);
                p.insert(QStringLiteral("ch") + n, l.chave.left(10));
                p.insert(QStringLiteral("v") + n, l.versao.left(10));
                p.insert(QStringLiteral("f") + n, l.fonte.left(40));
            }
            connection.execute(QStringLiteral("INSERT INTO ibpt (uf, codigo, ex, tipo, descricao, nacionalfederal, importadosfederal, estadual, "
                                              "municipal, vigenciainicio, vigenciafim, chave, versao, fonte) VALUES ")
                                   + valores.join(u','),
                               p);
            // Reports rows written so far and the total: with 1200 lines, 500, 1000, then 1200.
            if (progresso)
                progresso(int(std::min(linhas.size(), i + kLote)), int(linhas.size()));
        }
        // Inserts or updates the state's version record with this file's version, validity, name
        // cut to 100 characters, row count and import time.
        connection.execute(QStringLiteral("INSERT INTO ibptversao (uf, versao, vigenciainicio, vigenciafim, arquivo, linhas, importado) "
                                          "VALUES (:uf, :v, :vi, :vf, :a, :n, NOW()) ON DUPLICATE KEY UPDATE versao = VALUES(versao), "
                                          "vigenciainicio = VALUES(vigenciainicio), vigenciafim = VALUES(vigenciafim), arquivo = VALUES(arquivo), "
                                          "linhas = VALUES(linhas), importado = VALUES(importado)"),
                           {{QStringLiteral("uf"), r.arquivo.uf},
                            {QStringLiteral("v"), r.arquivo.versao},
                            {QStringLiteral("vi"), r.arquivo.vigenciaInicio},
                            {QStringLiteral("vf"), r.arquivo.vigenciaFim},
                            {QStringLiteral("a"), QFileInfo(r.arquivo.caminho).fileName().left(100)},
                            {QStringLiteral("n"), r.arquivo.linhas}});
        r.situacao = ResultadoIbpt::Situacao::Importada;
    });
    // The expiry comes from the new file when it was imported, otherwise from the version read at
    // the start.
    const QDate fim = r.situacao == ResultadoIbpt::Situacao::Importada ? r.arquivo.vigenciaFim : r.vigenciaFim;
    r.vigenciaFim = fim;
    r.vencida = fim.isValid() && hoje > fim;
    return r;
}

std::optional<AliquotasIbpt> AliquotasDoNcm(data::Connection &connection, const QString &uf, const QString &ncm, const QString &ex,
                                            const QString &cst)
{
    QString codigo = ncm;
    // Only the NCM's digits are used, so "8471.30.12" looks up "84713012"; no digits means no
    // rates.
    codigo.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    if (codigo.isEmpty())
        return std::nullopt;
    // Only rows of tipo '0' for the state, code and ex are read, and the first one returned is
    // used.
    QSqlQuery q = connection.execute(QStringLiteral("SELECT nacionalfederal, importadosfederal, estadual, municipal, versao, vigenciafim FROM ibpt "
                                                    "WHERE uf = :uf AND codigo = :codigo AND tipo = '0' AND ex = :ex"),
                                     {{QStringLiteral("uf"), uf.toUpper()}, {QStringLiteral("codigo"), codigo}, {QStringLiteral("ex"), ex.trimmed().isEmpty() ? QStringLiteral("") : ex.trimmed()}}); // never NULL: the key holds ''

    if (!q.next())
        return std::nullopt;
    // The CST's first character is taken as origin, with an empty CST counting as 0; origins 1, 2,
    // 6 and 7 take the imported federal rate instead of the national one.
    const QChar origem = cst.trimmed().isEmpty() ? QLatin1Char('0') : cst.trimmed().at(0);
    const bool importado = origem == QLatin1Char('1') || origem == QLatin1Char('2') || origem == QLatin1Char('6') || origem == QLatin1Char('7');
    return AliquotasIbpt{importado ? q.value(1).toDouble() : q.value(0).toDouble(), q.value(2).toDouble(), q.value(3).toDouble(),
                         q.value(4).toString(), q.value(5).toDate()};
}
