#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// Starts a sibling program of the suite from the program's folder with the
// parameter line "QOXsistemas " + user name and waits for it while the window
// stays usable. A missing program shows "<name> não instalado" (title "ERRO")
// and abandons the calling command silently; a start that fails returns false.
bool Executa(const QString &fileName, const QString &userName, const QString &displayName);

// Runs the suite's programs in place of their files (the tests run them in
// their own process): true when it ran fileName with the arguments, false to
// leave it to the program folder. An empty one is none.
using LancadorDePrograma = std::function<bool(const QString &fileName, const QStringList &arguments)>;
void DefineLancador(LancadorDePrograma lancador);

// The user name of the suite's parameter line this program was started with
// ("QOXsistemas" and the name: the second word), or an empty text without one.
QString UsuarioDaLinhaDeParametros(const QStringList &arguments);
