#pragma once
#include "platform/data/Dataset.h"
#include "platform/report/Report.h"
#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;
class QWidget;

// The employees' time clock: a mark per password typed, the day's marks of
// that password, and the way to corrections and the report.
class TFrmPontootica : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmPontootica(QWidget *parent = nullptr);

protected:
    void done(int result) override;

private:
    void bater();
    void mostraHora();

    data::Dataset qryMarcas;
    QLabel *lblCabecalho;
    QLineEdit *edtSenha;
    QPushButton *btnLocalizar;
    QWidget *pnlDetalhe;
    QLabel *lblNome, *lblData, *lblHora, *imgFoto;
    QTableView *grdMarcas;
    QTimer *relogio;
    QTimer *atualizacao;
};

// The active employees, by name, for a chooser.
void CarregaFuncionariosAtivos(QComboBox *combo);

// "Alteração Ponto do Funcionário": one employee's marks in a period, their
// correction and deletion, and the day sheet with the period's total.
class TFrmAlteracaoPonto : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmAlteracaoPonto(QWidget *parent = nullptr);

protected:
    void done(int result) override;

private:
    void pesquisa();
    void excluiRegistro();
    data::Dataset qryPonto;
    data::Dataset qryFolha;
    QDateEdit *dtpInicial;
    QDateEdit *dtpFinal;
    QComboBox *cbFuncionario;
    QTableView *grdPonto;
    QTableView *grdFolha;
    QLabel *lblTotalTitulo;
    QLabel *lblTotal;
};

// "Opção de Relatorio Funcionario no Periodo": the day sheet of one employee printed.
class TOpPontoFunc : public QDialog
{
    Q_OBJECT
public:
    explicit TOpPontoFunc(QWidget *parent = nullptr);
    void imprimir();

private:
    QComboBox *cbFuncionario;
    QDateEdit *dtpInicial;
    QDateEdit *dtpFinal;
    QPushButton *btnOk;
    QPushButton *btnCancelar;
};

// TRptPonto: the day sheet rows, the days counted and the period's total.
report::Document TRptPonto(const data::Dataset &folha, const QString &funcionario, const QDate &inicial, const QDate &final,
                           const QString &total, const QString &nomeLoja);
