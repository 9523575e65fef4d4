#pragma once
#include "platform/data/Connection.h"
#include <QString>

// The schema's version: the table files create the tables of a new database,
// and ordered upgrade steps (each idempotent) bring any database, new or old,
// to the version the programs are built for. The version is kept in the store
// database's `versaoesquema`.
constexpr int kVersaoEsquema = 13;

// The version a store database is at (0: never upgraded).
int VersaoDoEsquema(data::Connection &loja);

// Runs the steps after the database's version, in order, on a server
// connection that reaches both databases, and records the version reached.
// Returns the version reached.
int AtualizaEsquema(data::Connection &server, const QString &mainDb, const QString &storeDb);

// The programs refuse an older database with this message.
QString MensagemEsquemaDesatualizado();
