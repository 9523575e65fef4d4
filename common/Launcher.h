#pragma once
#include <QString>
#include <QStringList>

// Starts a sibling program of the suite from the program's folder with the
// parameter line "QOXsistemas " + user name and waits for it while the window
// stays usable. A missing program shows "<name> não instalado" (title "ERRO")
// and abandons the calling command silently; a start that fails returns false.
bool Executa(const QString &fileName, const QString &userName, const QString &displayName);

// The user name of the suite's parameter line this program was started with
// ("QOXsistemas" and the name: the second word), or an empty text without one.
QString UsuarioDaLinhaDeParametros(const QStringList &arguments);
