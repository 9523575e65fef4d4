#pragma once
#include "common/OpcaoRelatorio.h"

class QComboBox;
class QRadioButton;

// "Relatorio de Rentabilidade da Loja": the period, one group or "GERAL", and
// the order (sale or group; none chosen at first).
class TOPVendaRentabilidadeGeral : public OpcaoRelatorio
{
    Q_OBJECT
public:
    explicit TOPVendaRentabilidadeGeral(QWidget *parent = nullptr);

protected:
    void imprime() override;
    void limpaEscolhas() override;
    void showEvent(QShowEvent *event) override;

private:
    QComboBox *cbGrupo;
    QRadioButton *rbOrdemVenda;
    QRadioButton *rbOrdemGrupo;
};
