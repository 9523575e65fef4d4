#pragma once
#include "common/OpcaoRelatorio.h"
#include "platform/data/Dataset.h"

class QComboBox;
class QRadioButton;
class QTableView;

// "Relatorio de Rentabilidade da Loja": the period, one group or "GERAL", and
// the order (sale or group; none chosen at first).
class TOPVendaRentabilidadeGeral : public OpcaoRelatorio
{
    Q_OBJECT
public:
    explicit TOPVendaRentabilidadeGeral(QWidget *parent = nullptr);

    QComboBox *cbGrupo;
    QRadioButton *rbOrdemVenda;
    QRadioButton *rbOrdemGrupo;
    QTableView *grdItens; // the lines copied
    data::Dataset qryItens;

protected:
    report::Document relatorio() override;
    void showEvent(QShowEvent *event) override;
};
