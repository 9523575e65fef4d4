#pragma once
#include "common/JanelaDoPrograma.h"
#include <QHash>
#include <QStringList>
#include <functional>

// The hub's launches of the suite's programs run in the test's process, each
// by its own start with the parameter line the hub gives; the test drives the
// program's window, the program ends, and the hub goes on with its data
// module, user and rights as they were. Installed for the object's life.
class ProgramasNoProcesso
{
public:
    ProgramasNoProcesso();
    ~ProgramasNoProcesso();
    ProgramasNoProcesso(const ProgramasNoProcesso &) = delete;
    ProgramasNoProcesso &operator=(const ProgramasNoProcesso &) = delete;

    // A program the hub finds under fileName ("CadastroCaixa.exe").
    void instala(const QString &fileName, const InicioDoPrograma &inicio);

    // What the user does in the program's window once it shows.
    std::function<void(QMainWindow &)> conduz;
    // Each launch: the file and its parameter line; whether the window showed.
    QStringList lancados;
    int janelasAbertas = 0;

private:
    bool executa(const QString &fileName, const QStringList &arguments);
    QHash<QString, InicioDoPrograma> m_programas;
};
