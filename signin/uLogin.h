#pragma once
#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// Sign-in: user name and password checked against setup_i. Created at start-up,
// hidden after the sign-in; its name field holds the user for the run.
class TfrmLogin : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmLogin(QWidget *parent = nullptr);

    bool senhaConfere() const { return m_senhaConfere; }
    // Escape ends the program; tests replace the ending.
    std::function<void()> encerraPrograma;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void done(int result) override;

private:
    QLabel *lblTitulo;
    QLineEdit *edtUsuario;
    QLineEdit *edtSenha;
    QPushButton *btnEntrada;
    QPushButton *btnSair;
    void entrada();
    void saiDaSenha();

    bool m_senhaConfere = false;
    bool m_saindo = false;
    QString m_nomeAoSair;
};

extern TfrmLogin *frmLogin;
