/*
 * Makes, lists, verifies, restores and prunes compressed dumps of the store's two databases, each
 * with a JSON manifest beside it. Every server job is a bash pipeline started by executaPipeline,
 * which gets the credentials through a temporary option file and the database names through
 * nomeSeguro. The manifest figures come from streaming a dump through ManifestoDoDump, so making a
 * copy and verifying it measure the data the same way. Verifying restores into scratch databases
 * and compares their figures with the manifest. RestauraCopia then chains the steps: check for
 * other sessions, verify, take a safety copy, drop, restore, and roll back to the safety copy on
 * failure.
 */
#include "backup/CopiaSeguranca.h"
#include "platform/core/Errors.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryFile>

namespace {

// The suffix both names and finds the dumps; arquivoManifesto swaps it for kSufixoManifesto to get
// the manifest's path.
const QString kSufixo = QStringLiteral(".sql.gz");
const QString kSufixoManifesto = QStringLiteral(".json");
// Read and write for the owner only. Set on the option file, the dumps and the manifests; the
// folder also gets the owner's execute bit.
constexpr auto kSoDoDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// A database name as the shell pipelines may carry it.
QString nomeSeguro(const QString &banco)
{
    // Letters, digits and underscore, 1 to 64 characters. Names that pass can go unescaped into
    // backticks, sed expressions and shell arguments. Anything else throws RuleError and the name
    // is never used.
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    if (!valido.match(banco).hasMatch())
        throw RuleError(QStringLiteral("O nome do banco \"%1\" não pode ser copiado por este programa.").arg(banco));
    return banco;
}

// The server's credentials in a file only its owner reads, for the client programs.
class ArquivoDeOpcoes
{
public:
    // QTemporaryFile removes the file when the object is destroyed, so the object must outlive the
    // pipeline that reads caminho().
    explicit ArquivoDeOpcoes(const data::ConnectionSettings &c)
    {
        m_arquivo.setFileTemplate(QDir::temp().filePath(QStringLiteral("qox-copia-XXXXXX.cnf")));
        if (!m_arquivo.open())
            throw RuleError(QStringLiteral("Não foi possível criar o arquivo de opções da cópia: %1").arg(m_arquivo.errorString()));
        // The permissions are narrowed before the password is written.
        m_arquivo.setPermissions(kSoDoDono);
        QString texto = QStringLiteral("[client]\nuser=%1\npassword=%2\n").arg(c.user, c.password);
        if (!c.socket.isEmpty())
            texto += QStringLiteral("socket=%1\n").arg(c.socket);
        else
            texto += QStringLiteral("host=%1\nport=%2\nprotocol=TCP\n").arg(c.host.isEmpty() ? QStringLiteral("127.0.0.1") : c.host).arg(c.port);
        m_arquivo.write(texto.toUtf8());
        m_arquivo.flush();
    }
    QString caminho() const { return m_arquivo.fileName(); }

private:
    QTemporaryFile m_arquivo;
};

// Runs a shell pipeline (bash, failing when any part fails) with its
// arguments apart from the script; the events keep flowing while it runs.
// Its output, when wanted, comes line by line as it is written.
void executaPipeline(const QString &script, const QStringList &argumentos, const QString &oQueFaz,
                     const std::function<void(QByteArrayView)> &porLinha = {})
{
    QProcess p;
    p.setProgram(QStringLiteral("bash"));
    // Under `bash -c`, the word after the script becomes $0 ("copia"), and the arguments become
    // $1, $2, … . Scripts therefore quote "$1" and so on and never splice values into their text.
    // pipefail makes the exit code non-zero when any stage fails, not only the last.
    p.setArguments(QStringList{QStringLiteral("-o"), QStringLiteral("pipefail"), QStringLiteral("-c"), script, QStringLiteral("copia")} + argumentos);
    // No stage can wait for input. Without a per-line callback, stdout is discarded so its buffer
    // cannot fill up.
    p.setStandardInputFile(QProcess::nullDevice());
    if (!porLinha)
        p.setStandardOutputFile(QProcess::nullDevice());
    // Reads only whole lines. A trailing piece without a newline stays buffered until the process
    // ends.
    const auto leSaida = [&] {
        if (porLinha)
            while (p.canReadLine())
                porLinha(p.readLine());
    };
    p.start();
    if (!p.waitForStarted())
        throw RuleError(QStringLiteral("%1: o programa não pôde ser iniciado.").arg(oQueFaz));
    // The events may see it finish (waitForFinished() is then false for good).
    while (p.state() != QProcess::NotRunning) {
        // Waits at most 100 ms per turn, so the interface gets processEvents about ten times a
        // second during a long dump.
        p.waitForFinished(100);
        leSaida();
        QCoreApplication::processEvents();
    }
    leSaida();
    // The last output, if it does not end in a newline, goes to the callback as one piece.
    if (porLinha && p.bytesAvailable() > 0)
        porLinha(p.readAll());
    // A crash or any non-zero exit becomes a RuleError carrying the first 500 characters of
    // stderr, which stays in its own channel until this point.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw RuleError(QStringLiteral("%1 falhou: %2").arg(oQueFaz, QString::fromLocal8Bit(p.readAllStandardError()).trimmed().left(500)));
}

// Assumes the name ends in kSufixo. For example, "copia_X_db.sql.gz" loses its 7-character suffix
// and becomes "copia_X_db.json".
QString arquivoManifesto(const QString &copia)
{
    return copia.left(copia.size() - kSufixo.size()) + kSufixoManifesto;
}

// The copy restored into the given databases (its own names rewritten).
void restaura(const ServidorDaCopia &s, const QString &arquivo, const QString &principal, const QString &loja)
{
    // Created before the pipeline and kept alive until it returns, because the client reads the
    // credentials from this file.
    const ArquivoDeOpcoes opcoes(s.conexao);
    // The dump names its source databases in CREATE DATABASE and USE lines. The sed expressions
    // rename them, for example `qox` to `qox_verifica`, so the same file restores under other
    // names. All four names go through nomeSeguro, so none can break the sed syntax.
    const QString troca = QStringLiteral("s/^\\(CREATE DATABASE .*\\)`%1`/\\1`%2`/;s/^USE `%1`;$/USE `%2`;/;"
                                         "s/^\\(CREATE DATABASE .*\\)`%3`/\\1`%4`/;s/^USE `%3`;$/USE `%4`;/")
                              .arg(nomeSeguro(s.bancoPrincipal), nomeSeguro(principal), nomeSeguro(s.bancoLoja), nomeSeguro(loja));
    executaPipeline(QStringLiteral("gzip -dc \"$1\" | sed -e \"$2\" | mariadb --defaults-extra-file=\"$3\""), {arquivo, troca, opcoes.caminho()},
                    QStringLiteral("A restauração da cópia"));
}

void apagaBanco(data::Connection &servidor, const QString &banco)
{
    // IF EXISTS lets the scratch databases be dropped before and after use without failing when
    // they are absent.
    servidor.execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(nomeSeguro(banco)));
}

// The manifest of a copy, read from its own file.
Manifesto manifestoDoArquivo(const ServidorDaCopia &s, const QString &arquivo)
{
    // The dump still carries the source names, so those names are mapped to the keys "principal"
    // and "loja" that the manifests compare by.
    ManifestoDoDump leitor({{s.bancoPrincipal, QStringLiteral("principal")}, {s.bancoLoja, QStringLiteral("loja")}});
    executaPipeline(QStringLiteral("gzip -dc \"$1\""), {arquivo}, QStringLiteral("A conferência da cópia"),
                    [&](QByteArrayView linha) { leitor.linha(linha); });
    return leitor.resultado();
}

// Row counts and CHECKSUM TABLE of every table of a database: the figures of
// the copies made before the manifest was read from the dump.
QMap<QString, QString> contaTabelas(data::Connection &servidor, const QString &banco)
{
    // Only base tables are listed, in name order. Views have no rows of their own to count.
    QStringList tabelas;
    QSqlQuery q = servidor.execute(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = :b AND TABLE_TYPE = 'BASE TABLE' "
                                                  "ORDER BY TABLE_NAME"),
                                   {{QStringLiteral("b"), banco}});
    while (q.next())
        tabelas << q.value(0).toString();
    QMap<QString, QString> contas;
    const QString b = nomeSeguro(banco);
    for (const QString &t : std::as_const(tabelas)) {
        QString nome = t;
        // A backtick in a table name is doubled so it cannot close the quoted identifier.
        nome.replace(QLatin1Char('`'), QStringLiteral("``"));
        const qint64 linhas = servidor.scalar(QStringLiteral("SELECT COUNT(*) FROM `%1`.`%2`").arg(b, nome)).toLongLong();
        QSqlQuery soma = servidor.execute(QStringLiteral("CHECKSUM TABLE `%1`.`%2` EXTENDED").arg(b, nome));
        // CHECKSUM TABLE returns the table in column 0 and the checksum in column 1. With no row,
        // the checksum is left empty.
        const QString checksum = soma.next() ? soma.value(1).toString() : QString();
        // Keys are lowercased, as ManifestoDoDump does, and values use its format "rows:checksum",
        // so both manifest formats compare key by key.
        contas.insert(t.toLower(), QStringLiteral("%1:%2").arg(linhas).arg(checksum));
    }
    return contas;
}

void gravaManifesto(const QString &arquivo, const Copia &c)
{
    QJsonObject bancos;
    for (auto b = c.manifesto.constBegin(); b != c.manifesto.constEnd(); ++b) {
        QJsonObject tabelas;
        for (auto t = b.value().constBegin(); t != b.value().constEnd(); ++t)
            tabelas.insert(t.key(), t.value());
        bancos.insert(b.key(), tabelas);
    }
    // Layout: quando (ISO time), formato, bancos (the two names), and tabelas as key → table →
    // "rows:checksum". leCopia reads back this same shape.
    QJsonObject raiz{{QStringLiteral("quando"), c.quando.toString(Qt::ISODate)},
                     {QStringLiteral("formato"), c.formato},
                     {QStringLiteral("bancos"), QJsonArray::fromStringList(c.bancos)},
                     {QStringLiteral("tabelas"), bancos}};
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw RuleError(QStringLiteral("O manifesto da cópia não pôde ser gravado: %1").arg(f.errorString()));
    // open has already created or truncated the file, so the permissions apply before any figures
    // are written.
    f.setPermissions(kSoDoDono);
    f.write(QJsonDocument(raiz).toJson());
}

std::optional<Copia> leCopia(const QString &arquivo)
{
    // A dump with no readable manifest yields nullopt. It is then neither listed nor pruned by
    // ApagaCopiasAntigas.
    QFile f(arquivoManifesto(arquivo));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Invalid JSON gives an empty object, so the fields below fall back to defaults: an invalid
    // time, formato 1, and an empty manifest.
    const QJsonObject raiz = QJsonDocument::fromJson(f.readAll()).object();
    Copia c;
    c.arquivo = arquivo;
    c.quando = QDateTime::fromString(raiz.value(QStringLiteral("quando")).toString(), Qt::ISODate);
    // The size comes from the dump itself, not from the manifest.
    c.tamanho = QFileInfo(arquivo).size();
    // A manifest without formato is treated as an older copy (1), whose verification uses
    // contaTabelas.
    c.formato = raiz.value(QStringLiteral("formato")).toInt(1);
    for (const QJsonValue &b : raiz.value(QStringLiteral("bancos")).toArray())
        c.bancos << b.toString();
    const QJsonObject bancos = raiz.value(QStringLiteral("tabelas")).toObject();
    for (auto b = bancos.constBegin(); b != bancos.constEnd(); ++b) {
        const QJsonObject tabelas = b.value().toObject();
        for (auto t = tabelas.constBegin(); t != tabelas.constEnd(); ++t)
            c.manifesto[b.key()].insert(t.key(), t.value().toString());
    }
    return c;
}

} // namespace

Manifesto ManifestoDosBancos(const ServidorDaCopia &s, const QString &principal, const QString &loja)
{
    // The same dump options as FazCopia, minus routines and triggers. The output is only read as
    // it streams and is never written to disk.
    const ArquivoDeOpcoes opcoes(s.conexao);
    // The given names are mapped to the fixed keys, so scratch databases measure under the same
    // keys as the live ones.
    ManifestoDoDump leitor({{principal, QStringLiteral("principal")}, {loja, QStringLiteral("loja")}});
    executaPipeline(QStringLiteral("mariadb-dump --defaults-extra-file=\"$1\" --single-transaction --hex-blob --databases \"$2\" \"$3\""),
                    {opcoes.caminho(), nomeSeguro(principal), nomeSeguro(loja)}, QStringLiteral("A leitura dos bancos"),
                    [&](QByteArrayView linha) { leitor.linha(linha); });
    return leitor.resultado();
}

Copia FazCopia(const ServidorDaCopia &s, const QString &pasta, const QDateTime &agora,
               const std::function<void(const QString &)> &progresso)
{
    // mkpath succeeds when the folder already exists. Its permissions are narrowed to the owner on
    // every call.
    if (!QDir().mkpath(pasta))
        throw RuleError(QStringLiteral("A pasta das cópias %1 não pôde ser criada.").arg(pasta));
    QFile::setPermissions(pasta, kSoDoDono | QFileDevice::ExeOwner);
    Copia c;
    c.quando = agora;
    // Both names are checked here, before any file is created, so the file name and the shell
    // arguments below only ever see valid names.
    c.bancos = {nomeSeguro(s.bancoPrincipal), nomeSeguro(s.bancoLoja)};
    // For example: copia_<yyyyMMdd_HHmmss>_<main database>.sql.gz. CopiasDaPasta finds copies by
    // the "copia_" prefix and the suffix.
    c.arquivo = QDir(pasta).filePath(QStringLiteral("copia_%1_%2%3").arg(agora.toString(QStringLiteral("yyyyMMdd_HHmmss")), s.bancoPrincipal, kSufixo));
    {
        // Created first, so that the dump never exists readable by others.
        QFile vazio(c.arquivo);
        if (!vazio.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw RuleError(QStringLiteral("A cópia %1 não pôde ser criada: %2").arg(c.arquivo, vazio.errorString()));
        // The shell's `>` truncates an existing file but keeps its mode, so the dump is written
        // into this owner-only file.
        vazio.setPermissions(kSoDoDono);
    }
    if (progresso)
        progresso(QStringLiteral("Copiando os bancos %1 e %2...").arg(s.bancoPrincipal, s.bancoLoja));
    try {
        const ArquivoDeOpcoes opcoes(s.conexao);
        executaPipeline(QStringLiteral("mariadb-dump --defaults-extra-file=\"$1\" --single-transaction --routines --triggers --hex-blob "
                                       "--databases \"$2\" \"$3\" | gzip -c > \"$4\""),
                        {opcoes.caminho(), s.bancoPrincipal, s.bancoLoja, c.arquivo}, QStringLiteral("A cópia dos dados"));
        // The copy's own counts and checksums, read back from its file.
        if (progresso)
            progresso(QStringLiteral("Conferindo a cópia..."));
        // The figures are taken from the file just written, so they describe the compressed copy
        // itself rather than a second read of the server.
        c.manifesto = manifestoDoArquivo(s, c.arquivo);
        gravaManifesto(arquivoManifesto(c.arquivo), c);
    } catch (...) {
        QFile::remove(c.arquivo);
        QFile::remove(arquivoManifesto(c.arquivo));
        throw;
    }
    c.tamanho = QFileInfo(c.arquivo).size();
    return c;
}

QList<Copia> CopiasDaPasta(const QString &pasta)
{
    QList<Copia> copias;
    // Name order reversed puts the newest timestamps first. The stable sort below then orders by
    // the manifest's time, and ties keep this name order.
    const QFileInfoList arquivos = QDir(pasta).entryInfoList({QStringLiteral("copia_*") + kSufixo}, QDir::Files, QDir::Name | QDir::Reversed);
    for (const QFileInfo &a : arquivos)
        if (const std::optional<Copia> c = leCopia(a.absoluteFilePath()))
            copias << *c;
    std::stable_sort(copias.begin(), copias.end(), [](const Copia &a, const Copia &b) { return a.quando > b.quando; });
    return copias;
}

int ApagaCopiasAntigas(const QString &pasta, int manter)
{
    const QList<Copia> copias = CopiasDaPasta(pasta);
    int apagadas = 0;
    // Index 0, the newest, is always kept, even when manter is 0 or negative. For example, with 5
    // copies and manter 3, the copies at indices 3 and 4 go and 2 is returned. A removal that
    // fails is still counted.
    for (qsizetype i = std::max(1, manter); i < copias.size(); ++i) {
        QFile::remove(copias.at(i).arquivo);
        QFile::remove(arquivoManifesto(copias.at(i).arquivo));
        ++apagadas;
    }
    return apagadas;
}

QStringList VerificaCopia(data::Connection &servidor, const ServidorDaCopia &s, const Copia &copia)
{
    // The name is cut to 40 characters so that, with "_verifica" added, it stays within the 64
    // that nomeSeguro allows.
    const QString principal = s.bancoPrincipal.left(40) + QStringLiteral("_verifica");
    const QString loja = s.bancoLoja.left(40) + QStringLiteral("_verifica");
    // Scratch databases left over from an interrupted run are cleared first, so the restore starts
    // empty.
    apagaBanco(servidor, principal);
    apagaBanco(servidor, loja);
    QStringList diferencas;
    try {
        restaura(s, copia.arquivo, principal, loja);
        // Format 2 measures the restored data the way the copy was measured, by dumping it. Format
        // 1 falls back to server row counts and CHECKSUM TABLE.
        const Manifesto agora = copia.formato >= 2
                                    ? ManifestoDosBancos(s, principal, loja)
                                    : Manifesto{{QStringLiteral("principal"), contaTabelas(servidor, principal)},
                                                {QStringLiteral("loja"), contaTabelas(servidor, loja)}};
        // Compares in both directions. A table the manifest expects but the restore lacks shows as
        // "ausente", and a table only in the restore is listed as extra.
        for (const QString &banco : {QStringLiteral("principal"), QStringLiteral("loja")}) {
            const QMap<QString, QString> esperado = copia.manifesto.value(banco);
            const QMap<QString, QString> achado = agora.value(banco);
            for (auto t = esperado.constBegin(); t != esperado.constEnd(); ++t)
                if (achado.value(t.key()) != t.value())
                    diferencas << QStringLiteral("%1.%2: esperado %3, restaurado %4").arg(banco, t.key(), t.value(), achado.value(t.key(), QStringLiteral("ausente")));
            for (auto t = achado.constBegin(); t != achado.constEnd(); ++t)
                if (!esperado.contains(t.key()))
                    diferencas << QStringLiteral("%1.%2: tabela a mais na cópia").arg(banco, t.key());
        }
        // An empty manifest would match nothing, so it is reported as a difference on its own.
        if (copia.manifesto.isEmpty())
            diferencas << QStringLiteral("a cópia não tem manifesto");
    } catch (const RuleError &e) {
        // A RuleError from the restore or the measuring becomes one more difference instead of
        // propagating, so the scratch databases below are still dropped.
        diferencas << e.message();
    }
    apagaBanco(servidor, principal);
    apagaBanco(servidor, loja);
    return diferencas;
}

QStringList OutrasConexoes(data::Connection &servidor, const ServidorDaCopia &s, const QList<qint64> &proprias)
{
    // Any session whose current database is one of the two, except the one running this query, is
    // listed. The caller's other connections are removed through proprias.
    QSqlQuery q = servidor.execute(QStringLiteral("SELECT ID, USER, HOST FROM information_schema.PROCESSLIST WHERE DB IN (:p, :l) "
                                                  "AND ID <> CONNECTION_ID() ORDER BY HOST"),
                                   {{QStringLiteral("p"), s.bancoPrincipal}, {QStringLiteral("l"), s.bancoLoja}});
    QStringList outras;
    while (q.next())
        if (!proprias.contains(q.value(0).toLongLong()))
            outras << QStringLiteral("%1@%2").arg(q.value(1).toString(), q.value(2).toString());
    return outras;
}

Copia RestauraCopia(data::Connection &servidor, const ServidorDaCopia &s, const Copia &copia, const QString &pasta, const QDateTime &agora,
                    const QList<qint64> &proprias)
{
    // A session using the databases would have them dropped under it, so any such session refuses
    // the restore before anything is touched.
    const QStringList outras = OutrasConexoes(servidor, s, proprias);
    if (!outras.isEmpty())
        throw RuleError(QStringLiteral("Feche o sistema nos outros terminais antes de restaurar a cópia. Conectados: %1").arg(outras.join(QStringLiteral(", "))));
    const QStringList diferencas = VerificaCopia(servidor, s, copia);
    if (!diferencas.isEmpty())
        throw RuleError(QStringLiteral("A cópia não confere e não será restaurada: %1").arg(diferencas.join(QStringLiteral("; "))));
    // The state of now, to come back to.
    const Copia seguranca = FazCopia(s, pasta, agora);
    try {
        apagaBanco(servidor, s.bancoPrincipal);
        apagaBanco(servidor, s.bancoLoja);
        restaura(s, copia.arquivo, s.bancoPrincipal, s.bancoLoja);
    } catch (...) {
        apagaBanco(servidor, s.bancoPrincipal);
        apagaBanco(servidor, s.bancoLoja);
        restaura(s, seguranca.arquivo, s.bancoPrincipal, s.bancoLoja);
        servidor.execute(QStringLiteral("USE `%1`").arg(s.bancoPrincipal));
        throw;
    }
    // The session's database was dropped under it: back on the restored one.
    servidor.execute(QStringLiteral("USE `%1`").arg(s.bancoPrincipal));
    return seguranca;
}

// Guarded twice. The lock file allows one run per machine, and the copiaseguranca row allows one
// run per day across all machines. The lock is released when trava goes out of scope on return or
// throw.
ResultadoCopiaDoDia CopiaAutomaticaDoDia(data::Connection &loja, const ServidorDaCopia &s, const QString &pasta,
                                         int manter, const QDateTime &agora, const QString &maquina)
{
    ResultadoCopiaDoDia r;
    if (!QDir().mkpath(pasta))
        throw RuleError(QStringLiteral("A pasta das cópias %1 não pôde ser criada.").arg(pasta));
    // One copy running on this machine.
    QLockFile trava(QDir(pasta).filePath(QStringLiteral(".copia.lock")));
    // Does not wait: a copy already running on this machine returns EmAndamento.
    if (!trava.tryLock(0)) {
        r.situacao = ResultadoCopiaDoDia::Situacao::EmAndamento;
        return r;
    }
    // One copy per store per day: the first desktop's claim.
    const QDate dia = agora.date();
    // When the day's row already exists, the INSERT IGNORE affects 0 rows and r keeps its default
    // situation, JaFeita.
    if (loja.executeCommand(QStringLiteral("INSERT IGNORE INTO copiaseguranca (dia, inicio, maquina, situacao) VALUES (:dia, :agora, :maquina, 'EM ANDAMENTO')"),
                            {{QStringLiteral("dia"), dia}, {QStringLiteral("agora"), agora}, {QStringLiteral("maquina"), maquina.left(50)}})
        == 0)
        return r;
    try {
        r.copia = FazCopia(s, pasta, agora);
        ApagaCopiasAntigas(pasta, manter);
        // The claim row records success and the file name, without the folder and cut to 200
        // characters.
        loja.executeCommand(QStringLiteral("UPDATE copiaseguranca SET fim = NOW(), arquivo = :a, situacao = 'FEITA' WHERE dia = :dia"),
                            {{QStringLiteral("a"), QFileInfo(r.copia.arquivo).fileName().left(200)}, {QStringLiteral("dia"), dia}});
    } catch (const std::exception &e) {
        // RuleError carries its own message. Other std::exception types give what().
        const QString erro = dynamic_cast<const RuleError *>(&e) ? static_cast<const RuleError &>(e).message() : QString::fromLocal8Bit(e.what());
        loja.executeCommand(QStringLiteral("UPDATE copiaseguranca SET fim = NOW(), situacao = 'ERRO', erro = :e WHERE dia = :dia"),
                            {{QStringLiteral("e"), erro.left(1000)}, {QStringLiteral("dia"), dia}});
        throw;
    }
    r.situacao = ResultadoCopiaDoDia::Situacao::Feita;
    return r;
}

std::optional<QString> FalhaDaUltimaCopia(data::Connection &loja)
{
    // Only the newest day counts: a successful copy after a failure hides that failure.
    QSqlQuery q = loja.execute(QStringLiteral("SELECT dia, situacao, erro FROM copiaseguranca ORDER BY dia DESC LIMIT 1"));
    if (!q.next() || q.value(1).toString() != QLatin1String("ERRO"))
        return std::nullopt;
    return QStringLiteral("A cópia de segurança de %1 falhou: %2").arg(q.value(0).toDate().toString(QStringLiteral("dd/MM/yyyy")), q.value(2).toString());
}
