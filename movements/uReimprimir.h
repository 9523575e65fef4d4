#pragma once
#include "platform/data/Dataset.h"
#include <QDialog>

class QCheckBox;
class QLabel;
class QTableView;
namespace ui {
class SearchBox;
}
struct VendaReimpressa;

// "Formulario de Reimpressão de Orçamento": finds a sale by number or client
// and prints a copy of it. It changes nothing.
class TFrmReimprimir : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmReimprimir(QWidget *parent = nullptr);

    void porNumero();
    void porCliente();
    void imprimir();
    // The current sale with its items and receivables, as the copy prints it.
    VendaReimpressa vendaAtual() const;

protected:
    void done(int result) override;

private:
    data::Dataset qrySaida;
    data::Dataset qryItens;
    data::Dataset qryReceber;
    ui::SearchBox *pesquisa;
    QTableView *grdSaida;
    QTableView *grdItens;
    QTableView *grdReceber;
    QCheckBox *chkFechada;
    QLabel *lblTotal;
    void mostraCabecalho();
    QHash<QString, QLabel *> m_cabecalho;
};
