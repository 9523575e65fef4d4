#pragma once
#include <QIcon>
#include <QPixmap>

// The program's pictures by name ("clientes", "sair", "computador", ...): one
// icon set, bundled with the program.
QIcon Icone(const QString &nome);
QPixmap Figura(const QString &nome, int lado);
