#pragma once
#include "platform/core/Centavos.h"
#include <QHash>
#include <QMainWindow>
#include <functional>
#include <memory>

class QDialog;
class QLabel;
class QLineEdit;
class QTableWidget;
class QTableWidgetItem;
class QToolButton;

// How a program of the suite starts: its main window, and the right the user
// needs to run it (grupo's position; none when grupo is empty).
struct InicioDoPrograma
{
    std::function<std::unique_ptr<QMainWindow>()> cria;
    QString grupo;
    int posicao = 0;
};

// The main window of a program of the suite: the dark-blue title band (the
// program's caption, the store and the user), a strip of big buttons each
// guarded by a position of a permission group, and the program's page below.
// A button's letter after "&" is its Alt key; "&Sair" closes the program.
class JanelaDoPrograma : public QMainWindow
{
    Q_OBJECT
public:
    JanelaDoPrograma(const QString &objectName, const QString &titulo, QWidget *parent = nullptr);

    // A button of the strip (before "&Sair"); grupo empty: no right checked.
    QToolButton *adicionaBotao(const QString &nome, const QString &caption, const QString &icone, const QString &grupo, int posicao,
                               std::function<void()> acao);
    // Runs a button's command as its click does: the right, then the action,
    // errors shown. False when the command did not run to its end.
    bool executa(const QString &nome);
    void setPagina(QWidget *pagina);
    // The line under the title (store and user), refreshed by the program.
    void setSubtitulo(const QString &texto);

private:
    struct Comando
    {
        QString grupo;
        int posicao = 0;
        std::function<void()> acao;
    };
    QHash<QString, Comando> m_comandos;
    QWidget *m_faixaBotoes = nullptr;
    QLabel *m_subtitulo = nullptr;
    QToolButton *m_sair = nullptr;
};

// A program's list: whole rows chosen (several with Ctrl/Shift when asked),
// read-only, one line per row, the last column stretched.
QTableWidget *ListaDoPrograma(QWidget *pai, const QString &nome, const QStringList &colunas, bool variasLinhas);

// A read-only cell of a program's list; a number is right-aligned.
QTableWidgetItem *CelulaDaLista(const QString &texto, bool numero = false);

// A box for an amount in reais (right-aligned), and the amount typed in it:
// zero when empty; a text that is not an amount of cents (or is negative)
// takes the focus and is refused with "Valor inválido".
QLineEdit *CaixaDeValor(QWidget *pai, const QString &nome);
Centavos ValorDaCaixa(QLineEdit *caixa);

// A window of the hub run as a program of its own (the register programs): the
// dialog fills the program's window and its caption titles it; the dialog's
// own way out ends the program, and closing the program's window asks the
// dialog first, so its questions about unsaved work still come.
class JanelaDeDialogo : public QMainWindow
{
    Q_OBJECT
public:
    explicit JanelaDeDialogo(std::unique_ptr<QDialog> dialogo);
    QDialog *dialogo() const { return m_dialogo; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QDialog *m_dialogo;
    bool m_encerrando = false;
};

// The start of a register program: its window (made when the program has its
// user) and the right it needs.
template <class Dialogo, class... Args>
InicioDoPrograma ProgramaDeJanela(const QString &grupo, int posicao, Args... args)
{
    return {[args...]() -> std::unique_ptr<QMainWindow> { return std::make_unique<JanelaDeDialogo>(std::make_unique<Dialogo>(args...)); },
            grupo, posicao};
}
