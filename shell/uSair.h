#pragma once
#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QTimer;

// The last window of a run: reminds the user to copy the data, offers the
// backup program and ends the program when it closes.
class TfrmSair : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSair(QWidget *parent = nullptr);

    // The greeting for a time of day; an empty text keeps the last one.
    static QString saudacao(const QTime &time);
    void atualizaSaudacao();

    // Ends the program (replaced in tests).
    std::function<void()> encerraPrograma;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void done(int result) override;

private:
    QLabel *lblSaudacao;
    QPushButton *btnCopia;
    QPushButton *btnSairSemBackup;
    QTimer *tmrSaudacao;
    bool m_encerrado = false;
};
