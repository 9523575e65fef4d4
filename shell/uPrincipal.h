#pragma once
#include <QDate>
#include <QHash>
#include <QMainWindow>
#include <functional>

class QAction;
class QDateEdit;
class QLabel;
class QMenu;
class QTimer;
class QToolButton;

// The hub's main window: the daily housekeeping when it is created, the
// sign-in when it is first shown, the menus and big buttons, the idle timer
// and the way out through the exit window.
class TfrmPrincipal : public QMainWindow
{
    Q_OBJECT
public:
    // A command of the menus and buttons: the permission it checks first (group
    // empty: none) and what it does.
    struct Comando
    {
        QString grupo;
        int posicao = 0;
        std::function<void()> acao;
    };

    explicit TfrmPrincipal(QWidget *parent = nullptr);
    ~TfrmPrincipal() override;

    // Creation steps (start-up housekeeping). Errors are shown and end the steps.
    void create();
    // Show step: the sign-in and the user's permission strings.
    void signIn();
    // Runs the command of a menu item or button by its objectName.
    bool executa(const QString &nome);
    const QHash<QString, Comando> &comandos() const { return m_comandos; }
    QAction *item(const QString &nome) const;
    QToolButton *botao(const QString &nome) const;
    // One tick of the idle timer.
    void verificaOcioso();
    // Shows the exit window (the program ends when it closes).
    void mostraSair();

    QString horaInicio() const { return m_horaInicio; }
    QString diaSemana() const { return m_diaSemana; }
    // Ends the program without the exit window (failed sign-in).
    std::function<void()> encerraPrograma;
    // Builds the exit window (tests replace how it ends the program).
    std::function<void()> abreSair;

    static QString nomeDiaSemana(const QDate &date);
    // True once the way out has begun (the exit window was shown).
    bool encerrando() const { return m_saindo; }

    QMenu *createPopupMenu() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QLabel *lblVersao;
    QLabel *lblLoja;
    QLabel *lblInativo;
    QLabel *lblTempoEstimado;
    QLabel *lblTempoRestante;
    QLabel *lblUsuario;
    QLabel *imgPainel;
    QDateEdit *dtpMes;
    QTimer *tmrOcioso;

    void runCreationSteps();
    bool caixaAberto(); // a register of this shift left open before today: closed, then the way out
    void primeiroInicioDoDia();
    void buildMenus();
    void buildButtons();
    void buildPanel();
    QAction *addItem(QMenu *menu, const QString &nome, const QString &caption, const QString &grupo = {}, int posicao = 0,
                     std::function<void()> acao = {});
    void addCommand(const QString &nome, const QString &grupo, int posicao, std::function<void()> acao);
    void launch(const QString &file, const QString &displayName);
    void openWindow(const QString &className, bool trim = true);
    void dashboard();
    void calculadora();

    QHash<QString, Comando> m_comandos;
    QHash<QString, QAction *> m_items;
    QHash<QString, QToolButton *> m_buttons;
    QDate m_primeiroDia;
    QString m_horaInicio;
    QString m_diaSemana;
    bool m_shown = false;
    bool m_saindo = false;
    bool m_fechandoPorOcioso = false;
};

extern TfrmPrincipal *frmPrincipal;
