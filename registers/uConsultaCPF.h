#pragma once
#include "registers/ConsultaCpf.h"
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
namespace data {
class Dataset;
}

// "Consulta CPF (Receita Fazenda)": the CPF registration query behind its
// captcha. A found person is written into the client given (put into
// editing, saved only by the register); without a client the result is
// only shown.
class TfrmConsultaCPF : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmConsultaCPF(data::Dataset *cliente, QWidget *parent = nullptr);

    // Fetches a new captcha picture, keeps it as captch.png in the program's
    // folder and shows it; the captcha box is emptied, the cursor goes to the CPF.
    void atualizaCaptcha();
    void consultar();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *edtCpf;
    QLineEdit *edtNascimento;
    QLabel *imgCaptcha;
    QLabel *lblAtualizaCaptcha;
    QLineEdit *edtCaptcha;
    QPushButton *btnConsultar;
    QLineEdit *edtNome;
    QLineEdit *edtSituacao;
    QLineEdit *edtDigito;
    QLineEdit *edtComprovante;
    QLineEdit *edtEmitidoAs;
    QLineEdit *edtDataInscricao;

    void gravaNoCliente(const ConsultaCpf::Resultado &resultado, const QDate &nascimento);

    data::Dataset *m_cliente;
    ConsultaCpf m_servico;
    bool m_captchaPedido = false;
};
