#pragma once
#include <QDate>
#include <QDialog>

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The shared selection window: a text panel, a choice panel, a period panel and
// a button panel, all hidden until a caller shows the ones it needs. One
// instance lives for the whole run and keeps its dates between uses.
// The check of every period window: an end before the start is refused with
// "Data final menor que a inicial" (caption "Atenção"); true when the period stands.
bool PeriodoValido(const QDate &dataInicial, const QDate &dataFinal);

class TfrmGeral : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmGeral(QWidget *parent = nullptr);

    int tag() const { return m_tag; }

    // The calling convention of every period report: dates initialised to today
    // on the first use of the run, the period shown, and on OK the chosen dates.
    bool choosePeriod(QDate &dataInicial, QDate &dataFinal);

protected:
    void done(int result) override;

private:
    QFrame *pnlTexto;
    QFrame *pnlEscolha;
    QFrame *pnlPeriodo;
    QFrame *pnlBotoes;
    QLabel *lblDigite;
    QLineEdit *edtTexto;
    QComboBox *cbxEscolha;
    QDateEdit *dtpDataInicial;
    QDateEdit *dtpDataFinal;
    QPushButton *btnOk;
    QPushButton *btnCancelar;
    int m_tag = 0;
};

// The program-wide instance.
extern TfrmGeral *frmGeral;
