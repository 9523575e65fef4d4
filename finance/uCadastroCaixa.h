#pragma once
#include "common/JanelaDoPrograma.h"
#include "finance/CaixaRegistradora.h"
#include <optional>

class QLabel;
class QTableWidget;

// TFrmCadastroCaixa: "Cadastro e Manutenção Caixa", the main window of the
// cash register program: this desktop's register (LOCAL NumCaixa) opened with
// its change fund, withdrawals and supplies, the open opening's movements with
// running totals per species, the count and the closing, the shifts, a past
// closing reprinted and the openings of a period.
class TFrmCadastroCaixa : public JanelaDoPrograma
{
    Q_OBJECT
public:
    explicit TFrmCadastroCaixa(QWidget *parent = nullptr);
    // The program's start: this window, for a user with CAI 1.
    static InicioDoPrograma programa();

private:
    void atualiza();
    void abre();
    void sangria();
    void suprimento();
    void fecha();
    void reimprime();
    void relatorio();
    QDateTime agora() const;

    QString m_numCaixa;
    std::optional<AberturaCaixa> m_abertura;
    QLabel *lblSituacao;
    QTableWidget *grdMovimentos;
    QLabel *lblTotais;
};
