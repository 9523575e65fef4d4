#pragma once
#include "common/JanelaDoPrograma.h"
#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>

class TDM;
class TfrmGeral;
class TfrmLogin;

// The start of a program of the suite: its data module (the same Admin.ini,
// connections and connection-loss policy as the hub), a database not older
// than the program, its user and the user's rights, then its main window.
// The user comes from the parameter line "QOXsistemas USER"; without one, or
// with an empty or unknown user, the sign-in window comes first. Each
// program's main and its tests start it the same way. With "--smoke" on the
// line the program prints its window's title once the window is up and ends.
class ProgramaDaSuite
{
public:
    using CriaJanela = std::function<std::unique_ptr<QMainWindow>()>;

    explicit ProgramaDaSuite(const QStringList &arguments);
    ~ProgramaDaSuite();

    // Locale, Qt's own texts in Portuguese and the input watcher: what a
    // program's main sets before starting.
    static void preparaAplicacao();

    // False when the program ends instead (an older database, the sign-in
    // left, the user without the program's right: grupo's position, when
    // given); otherwise the main window is shown.
    bool inicia(const CriaJanela &cria, const QString &grupo = {}, int posicao = 0);
    bool inicia(const InicioDoPrograma &inicio) { return inicia(inicio.cria, inicio.grupo, inicio.posicao); }

    QMainWindow *janela() const { return m_janela.get(); }

    // The hub's launch with an empty user ("QOXsistemas" alone): the programs
    // that then work unattended (stock closing, backup, tax table).
    static bool semUsuarioPeloHub(const QStringList &arguments);
    // The unattended start: the data module and the database check as for a
    // window, every message written to the program's log instead of shown,
    // then the work (true when it did its job). Returns the exit code.
    int executaSemJanela(const QString &programa, const std::function<bool()> &trabalho);

private:
    bool usuarioDaLinha();
    bool entra();

    QStringList m_arguments;
    std::unique_ptr<TDM> m_dm;
    std::unique_ptr<TfrmLogin> m_login;
    std::unique_ptr<TfrmGeral> m_geral; // the shared period window of the reports
    std::unique_ptr<QMainWindow> m_janela;
};
