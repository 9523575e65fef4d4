#pragma once
#include "platform/data/Dataset.h"
#include <QDialog>
#include <QHash>

class QButtonGroup;
class QDateEdit;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QWidget;
namespace ui {
class FieldBinder;
}

// "Cadastro de Receita ": the optical job with the client's prescription.
class TfrmControle : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmControle(QWidget *parent = nullptr);

    // The jobs of one client (what "Localizar" loads after choosing the titular).
    void carregaCliente(const QVariant &codigoCliente);
    void localizaTitular();
    void localizaFuncionario();
    void localizaDependente();
    void atualizaBotoes();

protected:
    void done(int result) override;

private:
    data::Dataset tbControle;
    QHash<QString, QLineEdit *> campos;   // bound boxes by column
    QHash<QString, QPushButton *> botoes; // by caption
    QDateEdit *dtpEntrada;
    QDateEdit *dtpEntrega;
    QDateEdit *dtpDataEntrega;
    QPlainTextEdit *memObs;
    QButtonGroup *grpLancamento;
    QToolButton *btnRelatorio;

    QLineEdit *caixa(const char *field, bool upper = true, int width = 0, bool readOnly = false, const QString &mask = QString());
    QDateEdit *campoData(const char *field);
    QWidget *montaTitular();
    QWidget *montaDados();
    QWidget *montaReceita();
    QWidget *montaLancamento();
    QWidget *montaObservacao();
    QLayout *montaBarra();
    void preencheTitular(const QVariantMap &cliente);

    ui::FieldBinder *m_binder = nullptr;
};
