#pragma once
#include <QStringList>

namespace data {

class Connection;

// Splits a plain SQL script into statements at semicolons outside quotes and
// comments. Comments are dropped; empty statements are skipped.
QStringList splitSqlStatements(const QString &script);

// Runs every statement of a script file in order; throws DatabaseError naming
// the file and the failing statement's start.
void runSqlScriptFile(Connection &connection, const QString &path);
void runSqlScript(Connection &connection, const QString &script, const QString &origin = {});

} // namespace data
