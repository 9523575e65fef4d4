#pragma once
#include "backup/ManifestoDoDump.h"
#include "platform/data/Connection.h"
#include <QDateTime>
#include <QMap>
#include <QStringList>
#include <functional>
#include <optional>

// Copies of the store's two databases: one `mariadb-dump --single-transaction`
// of both (one snapshot while the desktops keep working), compressed, readable
// only by their owner; the password goes through an option file only its
// owner reads, never on a command line. Beside each copy, its manifest: each
// table's row count and checksum, read from the dump itself (the snapshot's
// own rows, with no more work for the server), which "verify" compares with
// the same figures of the copy restored into scratch databases and dumped
// again.

struct ServidorDaCopia
{
    data::ConnectionSettings conexao; // host, port, user and password of the server
    QString bancoPrincipal;
    QString bancoLoja;
};

struct Copia
{
    QString arquivo; // the compressed dump
    QDateTime quando;
    qint64 tamanho = 0;
    QStringList bancos;
    Manifesto manifesto;
    // 2: figures read from the dump; 1 (older copies): the server's CHECKSUM TABLE.
    int formato = 2;
};

// The manifest of the two databases as they are now, dumped in one snapshot.
Manifesto ManifestoDosBancos(const ServidorDaCopia &s, const QString &principal, const QString &loja);

// Makes a copy into the folder (created when missing, readable only by its
// owner); progresso gets a line of what is being done.
Copia FazCopia(const ServidorDaCopia &s, const QString &pasta, const QDateTime &agora,
               const std::function<void(const QString &)> &progresso = {});

// The copies of the folder, newest first.
QList<Copia> CopiasDaPasta(const QString &pasta);
// Keeps the newest `manter`; returns how many went.
int ApagaCopiasAntigas(const QString &pasta, int manter);

// Restores the copy into scratch databases, compares them with its manifest
// and drops them. Returns the differences (empty: the copy is good).
QStringList VerificaCopia(data::Connection &servidor, const ServidorDaCopia &s, const Copia &copia);

// The sessions of other desktops on the store's databases (user@host), which
// a restore must not pull the data from under.
// This program's own sessions (proprias) are not counted.
QStringList OutrasConexoes(data::Connection &servidor, const ServidorDaCopia &s, const QList<qint64> &proprias);

// Puts the copy back over the store's databases: refused while other
// desktops are connected (named); a safety copy of the current state first.
// Returns the safety copy.
// The copy is verified first; a restore that fails puts the safety copy back.
Copia RestauraCopia(data::Connection &servidor, const ServidorDaCopia &s, const Copia &copia, const QString &pasta, const QDateTime &agora,
                    const QList<qint64> &proprias);

// The day's automatic copy: claimed in `copiaseguranca` (one per store per
// day) and by a lock file in the folder (one per machine); keeps the newest
// `manter`. Nothing when the day is taken; a failure is recorded in the claim
// for the next start to say.
struct ResultadoCopiaDoDia
{
    enum class Situacao { Feita, JaFeita, EmAndamento };
    Situacao situacao = Situacao::JaFeita;
    Copia copia;
};
ResultadoCopiaDoDia CopiaAutomaticaDoDia(data::Connection &loja, const ServidorDaCopia &s, const QString &pasta,
                                         int manter, const QDateTime &agora, const QString &maquina);
// The last automatic copy that failed since the last one that worked, as the hub says it at start.
std::optional<QString> FalhaDaUltimaCopia(data::Connection &loja);
